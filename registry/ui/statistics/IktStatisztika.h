#pragma once
// TfrmIktStatisztika "Iktató modul - Statisztika": the registry's half-yearly or yearly authority
// statistics. Five pages with hidden tabs, walked by "Tovább - F12   >>" and "<<   Vissza - F11":
// the settings (year, book, period, tables, export), the query (the "A" sheets' list and the
// run), and the three result tables, read-only. Leaving the settings runs the checks
// (IktStatisztikaService); the run ("Statisztika elkészítése - Shift+F9") takes the database's
// run lock, starts the worker (TstatisztikaszamolSzal, its own connection) and polls the progress
// row every 50 ms on the window's connection while the window keeps painting; closing and a
// second run are refused until the worker has finished.

#include "common/ui/base/DBBaseForm.h"
#include "registry/model/statistics/IktStatisztikaService.h"

#include <QDate>
#include <QPointer>
#include <atomic>
#include <functional>

class DBGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TstatisztikaszamolSzal;

class TfrmIktStatisztika : public TfrmDBBase {
    Q_OBJECT
public:
    enum Lap { LapBeallitas, LapLekeres, LapTabla1, LapTabla21, LapTabla22 };
    static constexpr int HelpContext = 11903;

    TfrmIktStatisztika(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmIktStatisztika() override;

    // Today for the defaults (the tests' clock); the system date when none is set.
    static inline std::function<QDate()> MaiNap;
    // The "A" data-sheet list of the query page (ShowAdatlapkarbantartFrm: owner, user, year);
    // its button stays hidden while none is registered.
    static inline std::function<void(QObject *owner, int user, int ev)> AdatlapKarbantartas;

    // No book for the preset year: the window closed at once.
    bool NincsKonyv() const { return m_nincsKonyv; }
    int Lap() const;
    int Ev() const;
    IktStatParameterek Parameterek() const;
    QString CimSzoveg() const { return m_cim; }
    bool Fut() const { return m_szal != nullptr; }
    // The polls of the progress row during the current or last run.
    int Lekerdezesek() const { return m_lekerdezesek.load(); }
    int ParancsIdo() const { return m_parancsIdo; }

    void Tovabb();
    void Vissza();
    void StatisztikaKeszites();

    // --- design ---
    QTabWidget *pgcLapok = nullptr;
    QLabel *lbStatusz = nullptr, *lbIktatokonyv = nullptr, *lbAgazat = nullptr, *lbCim1 = nullptr,
           *lbCim21 = nullptr, *lbCim22 = nullptr;
    QComboBox *edtTargyev = nullptr, *dblcIktatokonyv = nullptr;
    QCheckBox *cbxIktatokonyvenkent = nullptr;
    QGroupBox *rbFelev = nullptr, *RGrp_tablazat = nullptr, *RGp_save = nullptr;
    QRadioButton *rbTeljes = nullptr, *rbElsoFelev = nullptr, *rbMasodikFelev = nullptr, *rbOsszesTabla = nullptr,
                 *rbTabla1 = nullptr, *rbTabla21 = nullptr, *rbTabla22 = nullptr, *rbExcel = nullptr, *rbCsv = nullptr;
    QWidget *plCsv = nullptr;
    QLineEdit *estatcsvpath = nullptr;
    QPushButton *btnFoszamBesorolas = nullptr, *btnGyujtoBesorolas = nullptr, *btnIrattariJelek = nullptr,
                *btnAdatlapok = nullptr, *btnStatisztika = nullptr;
    QToolButton *btnVissza = nullptr, *btnTovabb = nullptr, *btnBezar = nullptr, *btnSegitseg = nullptr,
                *btnCsvPath = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    DBGrid *dbgTabla1 = nullptr, *dbgTabla21 = nullptr, *dbgTabla22 = nullptr;
    QAction *ActTovabb = nullptr, *ActVissza = nullptr, *ActBezar = nullptr, *ActSegitseg = nullptr,
            *ActStatisztika = nullptr, *ActAdatlapok = nullptr, *ActCsvPath = nullptr;
    Dataset *quTabla1 = nullptr, *quTabla21 = nullptr, *quTabla22 = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

private:
    void lapra(int lap);
    void fokusz();
    void evValtas();
    bool konyvek(bool letrehozas);
    bool ellenorzes();
    void tablakMegnyitasa();
    void cimKeszites();
    void tabla(Dataset *ds);
    void futas();
    IktStatisztikaService service() const;

    bool m_nincsKonyv = false;
    QString m_cim;
    int m_parancsIdo = 3000;
    int m_beallitottIdo = 3000;
    TstatisztikaszamolSzal *m_szal = nullptr;
    std::atomic<int> m_lekerdezesek{0};
};

// The window as a child of the main window; with bOneFrm an open one comes to the front. None
// when the preset year has no book (the message was shown).
TfrmIktStatisztika *ShowIktStatisztikaFrm(QObject *pOwner, int nUser, bool bOneFrm);
