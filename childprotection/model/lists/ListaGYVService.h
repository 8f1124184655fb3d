#pragma once
// The child-protection benefit listing's settings without widgets: its five list types, the
// column table of each (type 0 in two forms) and the statement parts the checked rows give.
// The rows are the list builder's (ListaService.h); the disadvantaged-status rows join the
// status view "H3" to the client view "UV" as an outer join, so clients without a status period
// are listed with those columns empty.

#include "childprotection/model/lists/FrameListaGYVService.h"
#include "welfare/model/lists/ListaService.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ListaGYV {

// The list types by their index in the type box.
enum Tipus {
    IDX_Nincs = -1,
    IDX_Nevsor = 0,
    IDX_ReszlLista = 1,
    IDX_EgyszLista = 2,
    IDX_KepviseloLista = 3,
    IDX_Kerelem = 4
};
// The row that types 1 and 3 load unchecked ("Megállapítás elbírálása", "Összeg").
inline constexpr int IDX_Kikapcsolt = 10;

// The type captions, by index.
QStringList tipusok();
// The type's column table (type 0: the client-only table when csakUgyfel); empty for no type.
QList<ListaService::Mezo> mezoTabla(int tipus, bool csakUgyfel);
// The base source of a type: the application for type 4, the client for a client-only names
// list, else the grant.
QString alapFrom(int tipus, bool csakUgyfel);
// Rebuilds sql from the ticked items in their order; the status view's join follows the client
// view, which it brings in (joined to the base source) when no ticked item did.
void RefreshSQL(TSQLParams &sql, int tipus, bool csakUgyfel, const QList<ListaService::Tetel> &tetelek);

// Rows of the column tables by their position, as the window's defaults and checks name them.
inline constexpr int Reszl_Elbiralas = 10;
inline constexpr int Reszl_Megszuntetes = 11;
inline constexpr int Reszl_Statusz = 12;
inline constexpr int Egysz_Statusz = 11;
inline constexpr int Kepv_Statusz = 16; // 16 to 20: status, start, end, reason, institution
inline constexpr int Kerelem_Statusz = 10;
inline constexpr int Nevsor_Statusz = 5; // 5 to 9
inline constexpr int CsakNevsor_Statusz = 6; // 6 to 10
// The representative report's rows ordered ascending when the type is first chosen and printed.
inline const QList<int> KepvRendezett{1, 2, 4, 6, 7};

inline const QString TanevHianyzik = QStringLiteral("Nincs kitöltve a tanév!");
inline const QString IdoszakHianyzik = QStringLiteral("Nincs kitöltve az időszak!");
inline const QString OsszevontLevel = QStringLiteral("Összevont listához nem készíthető körlevél.");
inline const QString TempFajl = QStringLiteral("TfrmListaGYV.GetSQLText.sql");

// What the child-protection listing adds to the list builder's statement.
struct Valasztas {
    // "Képviselő (Szülő)": the client columns describe the representative (the applicant in an
    // application list).
    bool Kepviselo = false;
    FrameListaGYV::SzunEtk TamogatasSzunEtk;
    FrameListaGYV::SzunEtk KerelemSzunEtk;
    // The client filter's status choice (FrameListaGYVUgyfelService.h).
    int Statusz = 0;
    // Type 1: "Megállapítás elbírálása" and "Megszüntetés elbírálása" ticked.
    bool Elbiralas = false;
    bool Megszuntetes = false;
};
// The statement of the listing: o as the list builder assembles it (the pages shown, the
// frames' pieces, the amount limits, the combined list) with v's additions. Empty with the
// message in hiba when an amount limit is no whole number.
QString GetSQLText(const Dialect &d, ListaService::Osszeallitas o, const Valasztas &v, QString *hiba = nullptr);

} // namespace ListaGYV
