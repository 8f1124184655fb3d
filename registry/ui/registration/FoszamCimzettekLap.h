#pragma once
// FoszamCimzettekLap: the page "Címzettek" of the registration window: the recipients of the
// current document. They are edited in the window's own recipient table, loaded for the document
// the list stands on and written back inside the document's save. A recipient is edited one at a
// time: "Új" or "Módosítás" starts it, the "..." menu chooses who it is, "Ment" puts it into the
// table and "Mégse" drops it; the grid is disabled meanwhile.

#include <QWidget>

#include <functional>
#include <memory>

class DBGrid;
class DataSource;
class Dataset;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class TfrmFoszamosIktatas;
struct Cimzett;
enum class CimzettFajta;

namespace Ui {
class FoszamCimzettekLap;
}

class FoszamCimzettekLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamCimzettekLap(QWidget *parent = nullptr);
    ~FoszamCimzettekLap() override;

    const Ui::FoszamCimzettekLap &ui() const { return *m_ui; }

    // Binds the page to the window's document list and recipient table; its save writes the
    // table back through the document list's CimzettekVisszairasa.
    void bind(TfrmFoszamosIktatas *ablak);

    // The rows of the recipient table not marked deleted, by position.
    Dataset *qukapjak = nullptr;
    DataSource *dskapjak = nullptr;
    DBGrid *dbgKapjak = nullptr;
    QLineEdit *edKapjakNev = nullptr, *edKapjakIrszam = nullptr, *edKapjakTelepules = nullptr, *edKapjakUtca = nullptr,
              *edKapjakHazszam = nullptr;
    QLabel *lbKapjakFajta = nullptr;
    QWidget *plKapjakCim = nullptr;
    QMenu *popupKapjakUgyfelek = nullptr, *popupKapjak = nullptr;
    QAction *Actkapjakinsert = nullptr, *actKapjakModosit = nullptr, *actKapjakDelete = nullptr,
            *actKapjakPost = nullptr, *actKapjakCancel = nullptr, *Actkapjakugyfelek = nullptr,
            *Actkapjakfrissites = nullptr, *Actkimenolevelmegtekintese = nullptr,
            *ActBelsolevelezesmegtekintese = nullptr, *ActBelsolevelezesmegtekintese_szervezet = nullptr;
    // The entries of the "..." menu.
    QAction *ActKapjakUgyfel = nullptr, *ActKapjakJogiSzemely = nullptr, *ActKapjakEloado = nullptr,
            *ActKapjakSzervezet = nullptr;

    // A recipient is being edited (a new one or a changed one, not yet saved into the table).
    bool KapjakSzerkesztes() const { return m_cimzett != nullptr; }
    // The recipient being edited; null while browsing.
    const Cimzett *SzerkesztettCimzett() const { return m_cimzett.get(); }
    // The largest position and key of the table.
    int KapjakMaxSorszam() const { return m_kapjakMaxSorszam; }
    qint64 KapjakMaxKulcs() const { return m_kapjakMaxKulcs; }
    // The table loaded for the current document (IktkapjaktempCreate mode 1).
    void CimzettekBetoltese();
    void KapjakUj();
    void KapjakModosit();
    void KapjakTorol();
    void KapjakMent();
    void KapjakMegse();
    void KapjakValasztas(CimzettFajta fajta);
    // The recipient pickers (client, legal person, officer, unit) on value; tests replace them.
    static inline std::function<int(QWidget *owner, int user, CimzettFajta fajta, QVariant &value)> CimzettValaszto;

private:
    void cimzettekKapuzas();
    void cimzettMutat();
    void cimzettSzerkesztesVege();
    qint64 cimzettAlszamID() const;
    // Inside the document's save: a recipient still in edit into the table, then the table onto
    // the saved document.
    void visszairas(qint64 alszamID);

    std::unique_ptr<Ui::FoszamCimzettekLap> m_ui;
    TfrmFoszamosIktatas *m_ablak = nullptr;
    Dataset *quDetail = nullptr;
    DataSource *dsDetail = nullptr;
    std::shared_ptr<Cimzett> m_cimzett; // the recipient being edited
    bool m_cimzettUj = false; // it is a new one: cancelling takes the counters back
    int m_kapjakMaxSorszam = 0;
    qint64 m_kapjakMaxKulcs = 0;
};
