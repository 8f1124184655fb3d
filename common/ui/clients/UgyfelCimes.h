#pragma once
// A reduced client window whose "Cím" page is the shared address frame TframeUgyfelCim over the
// window's own work table: the page, its loading as the list moves, its checks before the save
// and its write-back inside the client's transaction. The registry's clients and the invoicing
// customers are such windows.

#include "common/ui/clients/UgyfelAlap.h"

#include <functional>

class DBMemo;
class TframeUgyfelCim;

class TfrmUgyfelCimes : public TfrmUgyfelAlap {
    Q_OBJECT
public:
    TfrmUgyfelCimes(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmUgyfelCimes() override;

    TframeUgyfelCim *CimFrame() const { return m_cim; }

    // --- design ---
    QWidget *tsMegjegyzes = nullptr;
    DBMemo *edMegjegyzes = nullptr;

protected:
    // The list's fields: title and names (the family name's caption given), the window's own grid
    // columns (elol), the address columns, the client's other columns both windows carry and the
    // window's own (sajat). The joins' display columns are read-only, the names required; the
    // shared field rules follow.
    void cimesMezok(const char *csaladiNev, std::span<const Mezo> elol, std::span<const Mezo> sajat);
    // The window's pages from its form ui (a Designer class), called by its constructor: the shared
    // controls (the contacts on its page or panel elerhetoseg), the window's own (sajatVezerlok
    // takes them from ui), the remark page bound, the pages of forras onto the window, the address
    // page (moveRoutine: see cimLapKeszites), the look-up lists, then the window's own bindings
    // and actions.
    template <class Lapok, class Forma, class Elerhetoseg>
    void lapokKeszitese(Lapok &ui, Elerhetoseg *Forma::*elerhetoseg, QTabWidget *Forma::*forras,
                        const QString &moveRoutine = QString(), const std::function<void()> &sajatVezerlok = {})
    {
        auto *lapok = new QWidget(this);
        ui.setupUi(lapok);
        kozosVezerlok(ui, ui.tsSzemelyi, ui.tsCim, ui.*elerhetoseg);
        tsMegjegyzes = ui.tsMegjegyzes;
        edMegjegyzes = ui.edMegjegyzes;
        if (sajatVezerlok)
            sajatVezerlok();
        lapokBeillesztese(lapok, ui.*forras, moveRoutine);
        kozosListak();
        bindControls();
        createActions();
    }
    virtual void bindControls() = 0;
    virtual void createActions() = 0;
    void lapokBeillesztese(QWidget *lapok, QTabWidget *forras, const QString &moveRoutine);
    // Puts the address frame on the "Cím" page (tsCim, after kozosVezerlok); moveRoutine, when
    // given, moves an address to another client. Leaving the page is refused while an address is
    // edited; choosing it while a client is browsed loads that client's addresses.
    void cimLapKeszites(const QString &moveRoutine = QString());
    // Opens the frame's work table (in FormCreate).
    void cimMegnyitas();
    // The addresses of the current client into the work table (none for a new one).
    void loadCim();
    // At least one address, one primary (the only one becomes it); stops the save otherwise.
    void cimEllenorzes();
    // Called once, at the first showing, after the family-name filter took the focus.
    virtual void elsoMegjelenes() { }

    // FormCreate's steps of the window: the list's row count and order; what it reads after the
    // address table; its look-up lists (after the list).
    virtual void listaBeallitasok() = 0;
    virtual void cimUtan() { }
    virtual void openLookups() = 0;
    // What the window shows of a field that changed (of every such field when name is empty, the
    // list having moved); the tax identifier's colour is the base's.
    virtual void mezoFrissites(const QString &name) { Q_UNUSED(name); }

    // The "Személyi" page in front, the list's settings, the address table, the list, its look-ups.
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void showEvent(QShowEvent *event) override;
    void ListAfterOpen(ListPane &pane) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void dsMasterDataChange(Field *field) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void MasterPostInTransaction() override;
    bool cimSzerkesztesben() const override;
    bool cimFuggoMentese() override;
    void cimKotelezoSzinez(bool red) override;

private:
    TframeUgyfelCim *m_cim = nullptr;
    int m_lap = -1;
    bool m_shown = false;
};
