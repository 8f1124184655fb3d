#pragma once
// TfrmCsoportosiktatas "Csoportos Iktatás" (right 11050): the group registration wizard. Eight
// pages with hidden tabs walked by "Tovább - F12" and "Vissza - F11": the main template (mode
// 1), the sub-template, the cases (modes 2 and 3), the import, the clients, the settings, the
// summary and the run. The clients and the cases are chosen in working tables of the wizard's
// own (CsoportosiktatasService); nothing reaches the registry before the run, which the run
// registered at program start does. Every list has a filter row built from its visible
// columns, title-click sorting and the record count as its hint.

#include "common/ui/base/DBBaseForm.h"
#include "registry/ui/base/CommfuncFilter.h"
#include "registry/model/registration/CsoportosiktatasService.h"

#include <QList>
#include <QPixmap>
#include <functional>
#include <memory>
#include "platform/ui/DesignerForm.h"
#include "ui_Csoportosiktatas.h"

class CsoportosImport;
class CsoportosUgyfelek;
class DBGrid;
class QLabel;
class QMenu;
class QTimer;

class TfrmCsoportosiktatas : public TfrmDBBase, public DesignerForm<Ui::TfrmCsoportosiktatas> {
    Q_OBJECT
public:
    enum Lap { LapFoszamSablon, LapAlszamSablon, LapUgyiratok, LapImport, LapUgyfelek, LapBeallitasok, LapOsszegzes,
               LapFolyamat, LapokSzama };

    TfrmCsoportosiktatas(QObject *AOwner, int nUser, qint64 iktFoszamID, int mod, int ev, qint64 iktatoKonyvID);

    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

    int Mod() const { return m_mod; }
    int Lap() const;
    // "Tovább" and "Vissza".
    void Tovabb();
    void Vissza();
    // Toggles the current row of the client list (or of the case list).
    void UgyfelValt();
    void FoszamValt();
    // "Mindet kijelöl" and "Egyiket sem jelöli ki" on the page shown.
    void Mindet();
    void Egyiksem();
    // "Természetes személy..." and "Jogi személy...": persons recorded meanwhile become choosable.
    void UgyfelPicker(bool jogi);
    // What the run gets.
    CsoportosBeallitas Beallitas() const;
    CsoportosiktatasService &Service() { return *m_service; }
    // A main template whose archive item is not of the processing year (drawn red).
    bool FoszamSablonMasEvu(int row) const;
    // The filter timers fire now (tests wait for the list instead).
    void SzuresMost();

    // The import page's widget (placed into plImport) reports its chosen rows and whether
    // "Tovább" may leave the page; without one: no rows, and it may.
    std::function<int()> ImportKijelolt;
    std::function<bool()> ImportTovabb;

    // Pickers; tests replace them (the modal result).
    static inline std::function<int(QWidget *owner, int user, QVariant &value)> UgyfelValaszto;
    static inline std::function<int(QWidget *owner, int user, QVariant &value)> JogiSzemelyValaszto;

    // --- design ---
    QMenu *popupUgyfel = nullptr;
    Dataset *quFoszamsablon = nullptr, *quAlszamsablon = nullptr, *qufoszammegjelen = nullptr, *quUgyfelek = nullptr,
            *quIktatoKonyv = nullptr, *quSavok = nullptr, *quSzervEgyseg = nullptr, *quIrattariJel = nullptr;
    // The "Import" page's widget, and the "Folyamat" page's log and gauges (case gauge above
    // the run gauge).
    CsoportosImport *Import = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;
    void FormDestroy(QObject *Sender) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One filterable list: its dataset, grid, filter panel, label, timer and sort.
    struct Lista {
        Dataset *ds = nullptr;
        DBGrid *grid = nullptr;
        QWidget *panel = nullptr;
        QLabel *label = nullptr;
        QTimer *timer = nullptr;
        CommfuncFilter filter;
        bool torlo = false; // a clear button after the last control
    };
    void listaKeszit(Lista &l, Dataset *ds, DBGrid *grid, QWidget *panel, QLabel *label, bool torlo);
    void szuroEpit(Lista &l);
    void szur(Lista &l);
    void rendez(Lista &l, int oszlop);
    QString rendTag(Lista &l) const;
    // Toggles the current row of a list in its working table.
    void valt(Lista &l, Dataset *ds, const char *kulcsMezo);
    // The list of the page shown (clients or cases; none on the other pages) and its working table.
    Lista *lapLista();
    const CsoportosTabla &tabla(const Lista &l) const;
    // Moves to a page (leaving the clients hides the choosing actions).
    void lapra(int lap);
    void lapBeallit();
    void foszamSablonTovabb();
    void osszegzes();
    void futtatas();
    void szervEgysegBeallit();

    qint64 m_iktFoszamID = 0;
    int m_mod = 1;
    int m_ev = 0;
    qint64 m_iktatoKonyvID = 0;
    int m_iktatasEve = 0;
    bool m_korlatozott = false;
    bool m_egyIktatoKonyvLatszodik = false;
    bool m_ujFoszamUjalszam = false;
    int m_ujalszamUgyiratHelye = 0;
    bool m_futott = false;
    std::unique_ptr<CsoportosiktatasService> m_service;
    std::shared_ptr<CsoportosUgyfelek> m_importUgyfelek;
    std::unique_ptr<SettingsKey> m_importBeallitas;
    Lista m_lFoszamSablon, m_lAlszamSablon, m_lFoszam, m_lUgyfelek;
    QList<QPixmap> m_rendKepek;
};

// The wizard as a modal dialog for the user; the modal result (1 after a completed run).
int ShowCsoportosiktatasDlg(QObject *pOwner, int nUser, qint64 nIktFoszamID, int nMod, int nEv, qint64 nIktatoKonyvID);

// The run of the wizard, registered at program start: the "… kötegelt iktatás" entries of the
// registration and collective windows open the wizard while one is registered (none: hidden).
void RegisterCsoportosFuttato(std::shared_ptr<CsoportosFuttato> futtato);
// The run on the wizard's own pages: the settings, the chosen persons, cases and import rows,
// logged on the "Folyamat" page with its two gauges.
std::shared_ptr<CsoportosFuttato> CsoportosFuttatoAblak();
