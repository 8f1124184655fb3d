#pragma once
// TfrmIktStatisztika "Iktató modul - Statisztika": the registry's half-yearly or yearly authority
// statistics. Five pages with hidden tabs, walked by "Tovább - F12   >>" and "<<   Vissza - F11":
// the settings (year, book, period, tables, export), the query (the "A" sheets' list and the
// run), and the three result tables, read-only. Leaving the settings runs the checks
// (IktStatisztikaService); the run ("Statisztika elkészítése - Shift+F9") takes the database's
// run lock, starts the worker (TstatisztikaszamolSzal, its own connection) and polls the progress
// row every 50 ms on the window's connection while the window keeps painting; closing and a
// second run are refused until the worker has finished.
//
// The table pages show the last run's results (StatisztikaTablakService): table I lists the
// cases behind a row, a cell of table II/1 or II/2 is recounted from the "A" sheets' list or
// zeroed through the "..." button's menu (Enter, and a double click in II/2, recounts with the
// cell's condition alone). The results go out as table I's print, the filler's cell list and
// CSV files.

#include "common/ui/base/DBBaseForm.h"
#include "registry/model/statistics/IktStatisztikaService.h"
#include "registry/model/statistics/StatisztikaTablakService.h"

#include <QDate>
#include <QPointer>
#include <atomic>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_IktStatisztika.h"

class DBGrid;
class QMenu;
class QToolButton;
class TstatisztikaszamolSzal;
class TTulvoEdit;

class TfrmIktStatisztika : public TfrmDBBase, public DesignerForm<Ui::TfrmIktStatisztika> {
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

    // The recounts of a table II cell (2: II/1, 3: II/2): with the cell's condition alone
    // (Enter), the nature of procedure and the cell's condition, or the nature and the branch.
    enum Ujraszamolas { CsakCella, JellegCella, JellegAgazat };
    void CellaUjraszamolas(int tabla, int mod);
    void CellaNullazas(int tabla);
    // Table I's row: the cases of its branch, of the statistics' branch list, or outside it.
    enum Ugyiratok { AgazatUgyiratai, Szereplo, NemSzereplo };
    void TablaIUgyiratok(int mod);
    void Nyomtatas();
    void ExcelMentes();
    void CsvMentes();
    void CsvTablaI();
    // Table II/2's cells are typed in place: a digit, a sign, a comma or F2 opens the editor on
    // the current cell; Enter or leaving it writes the value, Esc drops it.
    void CellaSzerkesztes(const QString &kezdet);
    // The page's table (1, 2 or 3); 0 outside the table pages.
    int LapTabla() const;
    // The hint of a value grid's cell of the page's table (empty outside the rows).
    QString CellaTipp(int tabla, const QModelIndex &index) const;

    // --- design ---
    TTulvoEdit *edtCella22 = nullptr;
    QToolButton *btnPont1 = nullptr, *btnPont21 = nullptr, *btnPont22 = nullptr;
    QMenu *pmTabla1 = nullptr, *pmTabla21 = nullptr, *pmTabla22 = nullptr, *pmTablak = nullptr;
    QAction *ActAgazatUgyiratai = nullptr, *ActSzereplo = nullptr, *ActNemSzereplo = nullptr;
    QAction *ActFigyelembe21 = nullptr, *ActAgazatAdatlapok21 = nullptr, *ActNullazas21 = nullptr,
            *ActFigyelembe22 = nullptr, *ActAgazatAdatlapok22 = nullptr, *ActNullazas22 = nullptr;
    Dataset *quTabla1 = nullptr, *quTabla21 = nullptr, *quTabla22 = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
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
    StatisztikaTablakService tablak() const;
    void tablaLapok();
    void mentesKotes();
    Dataset *tablaAdatok(int tabla) const;
    DBGrid *ertekRacs(int tabla) const;
    void cellaIras(int tabla, qint64 ertek);
    void ujranyitas(int tabla, const QVariant &agazatID, int oszlop);
    void cellaLista(int tabla);
    void csvII(int tabla);
    void szerkesztesVege(bool ment);

    bool m_nincsKonyv = false;
    QString m_cim;
    int m_parancsIdo = 3000;
    int m_beallitottIdo = 3000;
    TstatisztikaszamolSzal *m_szal = nullptr;
    std::atomic<int> m_lekerdezesek{0};
    // The definitions of the year preset at creation, by lower-case field name (tables II).
    QHash<QString, StatisztikaTablakService::Definicio> m_definiciok;
    // The table II/2 cell being typed in.
    QString m_szerkMezo;
    int m_szerkOszlop = -1;
    QVariant m_szerkAgazat;
};

// The window as a child of the main window; with bOneFrm an open one comes to the front. None
// when the preset year has no book (the message was shown).
TfrmIktStatisztika *ShowIktStatisztikaFrm(QObject *pOwner, int nUser, bool bOneFrm);
