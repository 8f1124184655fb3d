#pragma once
// The list builder window "Listák" without widgets: the five list types and their field tables,
// collecting the ticked field items into a statement (RefreshSQL), assembling the whole statement
// from the items and the criteria frames' pieces (GetSQLText), the note of the printed lists,
// the money columns of the result, the statement editor's check and the letters' addressees.

#include "welfare/model/lists/FrameListaTamogatasService.h"
#include "common/model/lists/PrintSQLService.h"
#include "welfare/model/lists/SQLParams.h"
#include "common/model/base/ProgramIdentity.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

class Dataset;
class Dialect;

namespace ListaService {

// The list types by their index in the type box.
enum Tipus { IDX_Nincs = -1, IDX_Nevsor = 0, IDX_EgyszLista = 1, IDX_ReszlLista = 2, IDX_KerelemLista = 3,
             IDX_KerelemLFT = 4 };
// Items of "Részletes lista" the first choice in a window unticks.
enum EgyszListaTetel { IDX_EgyszLista_ESEDEKES = 6, IDX_EgyszLista_OSSZEG = 9, IDX_EgyszLista_FOGYSZAMA = 10,
                       IDX_EgyszLista_TTLFTOSSZEG = 16 };

inline const QString IDS_NINCS = QStringLiteral("Nincs");
inline const QString IDS_NOVEKVO = QStringLiteral("Növekvő");
inline const QString IDS_CSOKKENO = QStringLiteral("Csökkenő");
inline const QString IDS_RI_CHECKED = QStringLiteral("_checked");
inline const QString IDS_RI_ORDERBY = QStringLiteral("_orderby");

inline const QString NincsEllatas = QStringLiteral("Nincs kiválasztva ellátás!");
inline const QString NincsTetel = QStringLiteral("Nincs kiválasztva tétel!");
using FrameListaTamogatas::NemSzamOsszeg;
inline const QString NincsSor = QStringLiteral("Nincsennek a feltételeknek eleget tevő tételek.");
inline const QString CsakLekerdezes = PrintSQLService::OnlyQueryMessage;
inline const QString NevsorLevelezes = QStringLiteral("\r\nA levelezés nem működik ezzel a listatípussal: névsor.");
inline const QString LevelekKesz = QStringLiteral("A körlevelek nyomtatása elkészült!");
inline const QString TempFajl = QStringLiteral("TfrmLista.GetSQLText.sql");

// The type captions of the window, by index.
QStringList tipusok();

// One row of a field table. A row whose join is outer (Kulso) carries its whole join as From
// ("LEFT JOIN H2H3VIEW H3 ON ..."), placed after the source it joins, and no Where.
struct Mezo {
    QString Caption;
    QString Select;
    QString From;
    QString Where;
    bool Kulso = false;
};
// The type's field table (type 0: aCsakNevsor when csakUgyfel, else aNevsor); empty for no type.
QList<Mezo> mezoTabla(int tipus, bool csakUgyfel);
// The table as the flat list TSQLGroupParams::AddItems reads.
QStringList mezoTablaLista(const QList<Mezo> &tabla);
// The default tick and sort text of an item.
inline bool alapChecked() { return true; }
QString alapOrderBy(const QString &caption);

// A field item of the list.
struct Tetel {
    bool Checked = true;
    QString Caption;
    QString OrderBy; // IDS_NINCS, IDS_NOVEKVO or IDS_CSOKKENO
    std::shared_ptr<TSQLParams> SQL;
};
Tetel ujTetel(const Mezo &m, bool checked, const QString &orderBy);

// The base from part of a type: the application, for type 4 with its latest housing
// parameter row as "LP" (left join), the client for a client-only names list, else the grant.
QString alapFrom(int tipus, bool csakUgyfel);
// Rebuilds sql from the ticked items in their order.
void RefreshSQL(TSQLParams &sql, int tipus, bool csakUgyfel, const QList<Tetel> &tetelek);

// The source an outer join is placed after, with its join to the base source.
struct KulsoHelye {
    QString Forras; // "EllUgyfelListView UV"
    QString Where; // "F.UgyfelID=UV.UgyfelID"
};
// Rebuilds sql from alapFrom and the ticked items in their order: each select item, source and
// join once (without regard to case), the order-by items without their alias. The outer joins
// of the ticked items follow hely.Forras, which is added with its join when no ticked item
// brought it.
void RefreshSQL(TSQLParams &sql, const QString &alapFrom, const QList<Tetel> &tetelek,
                const KulsoHelye &hely = KulsoHelye());

// What the window's statement is made of.
struct Osszeallitas {
    int Tipus = IDX_Nincs;
    int ProgramType = 14;
    const TSQLParams *Beallitas = nullptr; // the settings frame's collected items
    bool EllatasShown = false;
    bool TamogatasShown = false;
    bool KerelemShown = false;
    QString EllatasWhere; // the benefit frame's condition
    QString UgyfelWhere;
    QString KerelemWhere;
    FrameListaTamogatas::Feltetel Tamogatas;
    QString TamogatasWhere;
    bool OsszevontEnabled = false;
    bool Osszevont = false;
    bool Osszeg = false;
    QString OsszegTol;
    QString OsszegIg;
    bool VizsgaltIdoszak = false;
    QDate VizsgaltTol;
    QDate VizsgaltIg;
    bool Jogeros = false;
    bool NemJogeros = false;
    // Type 1: the ticked function columns, items 10 to 16 in item order.
    bool FunkcioTickelt[7] = {false, false, false, false, false, false, false};
    // The column that stands for "F.UgyfelID" in the items' conditions (the listed person is
    // another client of the row); empty keeps the client.
    QString UgyfelHelyett;
    // Aliases left out of a grouped list's group-by part.
    QStringList GroupByNelkul;
    // Conditions joined with " and " after the legal-force conditions, whatever pages show.
    QStringList VegsoFeltetelek;
};
// The statement's text; empty with the message in hiba when an amount limit is no whole number.
QString GetSQLText(const Dialect &d, const Osszeallitas &o, QString *hiba = nullptr);

// The note of the printed lists (m_szWhat).
struct Megjegyzes {
    QString Memo;
    bool EllatastKap = false;
    bool Penzugy = false;
    int UtalasTipusID = FrameListaTamogatas::MindenUtalasTipus;
    QString UtalasTipus;
    bool Folyositas = false;
    QDate FolyositasTol;
    QDate FolyositasIg;
    bool EgyebIntezkedes = false;
    int IntezkedesID = 0;
    QString Intezkedes;
};
QString What(const Megjegyzes &m);

// The money columns of the lists' results.
QStringList penzOszlopok();
// Opens ds on sql with the money columns it delivers declared Currency (the other columns keep
// their place and kind). Raises DatasetError when the statement fails.
void openPenzzel(Dataset &ds, const QString &sql);

// Whether an edited statement is one SELECT as the engine reads it (nothing else runs from the
// editor).
bool EgyLekerdezes(const QSqlDatabase &db, const QString &sql);
// Whether the statement returns a row; run in a read-only transaction. False with the error in
// hiba when it fails.
bool VanSora(const QSqlDatabase &db, const QString &sql, QString *hiba = nullptr);

// One form letter: the grant or the application merged and its addressee.
struct Level {
    int FelvetelID = 0;
    int KerelemID = 0;
    int CimzettID = 0;
};
// The rows of the statement and whether each is merged: with egyszer (setting 0) a row whose
// addressee is the same as the last merged one's is not. The addressee is a grant's client
// (its representative in other programs than 14), an application's client (its applicant in
// other programs, else its client). Rows with neither key are left out.
struct LevelSor {
    Level L;
    bool Nyomtat = false;
};
QList<LevelSor> Levelek(const QSqlDatabase &db, const QString &sql, int programType, bool egyszer);
// The template kind the letters are picked for: 4001 in the welfare program, 4002 elsewhere.
inline int LevelEllatas(int programType)
{
    return ProgramIdentity::ofType(programType).IsSocialPolicy() ? 4001 : 4002;
}

} // namespace ListaService
