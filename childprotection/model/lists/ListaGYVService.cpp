/*
 * Describes the columns each list type can show and hands the chosen ones to the list builder.
 * mezoTabla picks a table, RefreshSQL turns the ticked rows into statement parts on the base
 * source from alapFrom, and GetSQLText adds the representative, holiday-meal and status choices
 * before the builder writes the statement. The pieces fit together only through shared aliases: F
 * is the grant or application, SU the client base, UV the client, KV the representative, P the
 * payments and H3 the status. Row positions are part of the contract, as the header's constants
 * point at them.
 */
#include "childprotection/model/lists/ListaGYVService.h"

#include "childprotection/model/lists/FrameListaGYVUgyfelService.h"

namespace ListaGYV {

namespace {

using ListaService::Mezo;

// Rows that use the same source share these texts, so their source and condition strings are
// identical.
const QString GyvUV = QStringLiteral("EllUgyfelListView UV");
// The same view as UV under a second alias, so that client and representative can appear in one
// statement.
const QString GyvKV = QStringLiteral("EllUgyfelListView KV");
const QString GyvF = QStringLiteral("EllFelvetel F");
const QString GyvP = QStringLiteral("PugyPenzugy P");
const QString GyvFU = QStringLiteral("F.UgyfelID=UV.UgyfelID");
const QString GyvFK = QStringLiteral("F.KepviseloID=KV.UgyfelID");
const QString GyvFP = QStringLiteral("F.FelvetelID=P.FelvetelID");
// The ON clause names UV, so this join has to stand after the client view in the FROM part.
const QString GyvH3 = QStringLiteral("LEFT JOIN H2H3VIEW H3 ON H3.UgyfelID = UV.UgyfelID");

Mezo gyvJogcim()
{
    return {QStringLiteral("Támogatás/jogcím"), QStringLiteral("EV.EllatasJogcim"),
            QStringLiteral("EllatasJogcimListView EV"), QStringLiteral("F.JogcimID=EV.JogcimID")};
}

Mezo gyvUgyfel(const char *caption, const char *select, const QString &where = GyvFU)
{
    return {QString::fromUtf8(caption), QString::fromUtf8(select), GyvUV, where};
}

// For columns read straight from the base source: nothing is joined, hence the empty condition.
Mezo gyvSajat(const char *caption, const char *select, const QString &from)
{
    return {QString::fromUtf8(caption), QString::fromUtf8(select), from, QString()};
}

// The source is a whole join clause with its own ON, so the condition stays empty; the closing
// true is set for the status rows alone.
Mezo gyvStatusz(const char *caption, const char *select)
{
    return {QString::fromUtf8(caption), QString::fromUtf8(select), GyvH3, QString(), true};
}

// The status rows in their usual order; which of them a table shows is its own.
Mezo gyvH2VH3()
{
    return gyvStatusz("Hátrányos/Halmozottan hátrányos h.", "H3.H2VH3");
}
Mezo gyvKezdete()
{
    return gyvStatusz("Hátrányos/Halmozottan hátrányos h. kezdete", "H3.ErvenyessegKezdete");
}
Mezo gyvVege()
{
    return gyvStatusz("Hátrányos/Halmozottan hátrányos h. vége", "H3.ErvenyessegVege");
}
Mezo gyvOka()
{
    return gyvStatusz("Hátrányos/Halmozottan hátrányos h. oka", "H3.HHHOK2");
}
Mezo gyvIntezmeny()
{
    return gyvStatusz("Hátrányos/Halmozottan hátrányos h. intézmény", "H3.Jogiszemely");
}

// The order name, birth date, mother's name, address matters: callers pick these rows by index,
// and the positions of the rows after them depend on there being four.
QList<Mezo> gyvUgyfelMezok(const QString &where = GyvFU)
{
    return {gyvUgyfel("Ügyfél neve", "UV.UgyfelNev", where), gyvUgyfel("Ügyfél születési dátuma", "UV.SzulIdo", where),
            gyvUgyfel("Anyja neve", "UV.AnyjaNeve", where), gyvUgyfel("Ügyfél címe", "UV.Cim", where)};
}

QList<Mezo> gyvNevsor()
{
    return QList<Mezo>{gyvJogcim()} + gyvUgyfelMezok()
        + QList<Mezo>{gyvH2VH3(), gyvKezdete(), gyvVege(), gyvOka(), gyvIntezmeny()};
}

QList<Mezo> gyvCsakNevsor()
{
    const QString su = QStringLiteral("Szeugyfel SU");
    QList<Mezo> t = gyvUgyfelMezok(QStringLiteral("SU.UgyfelID=UV.UgyfelID"));
    // The client-only table has no grant behind it, so its rows link to SU instead of F. The test
    // for active clients is carried by the name row alone.
    t[0].Where = QStringLiteral("SU.UgyfelID=UV.UgyfelID and SU.aktiv=1");
    return t
        + QList<Mezo>{gyvSajat("TAJ száma", "SU.Tajszam", su),
                      gyvSajat("Adó száma", "SU.Adoszam", su),
                      gyvH2VH3(),
                      gyvKezdete(),
                      gyvVege(),
                      gyvOka(),
                      gyvIntezmeny()};
}

QList<Mezo> gyvReszlLista()
{
    const QList<Mezo> u = gyvUgyfelMezok();
    // The two decision columns come from function calls on F and need no table. Their one-row
    // sources W and W2, with conditions that are true for that row, fill the source and condition
    // without changing the number of rows; separate aliases let both be ticked together. They must
    // stay at positions 10 and 11, followed by the status at 12, to agree with the Reszl
    // constants.
    return {gyvJogcim(),
            gyvSajat("Határozatszám", "F.FelvUgyiratszam", GyvF),
            u[0],
            u[1],
            u[2],
            u[3],
            {QStringLiteral("Esedékes"), QStringLiteral("P.EsedekesDatum"), GyvP, GyvFP},
            gyvSajat("Folyosítás kezdete", "F.FolyositasDatum", GyvF),
            gyvSajat("Megszüntetés dátuma", "F.MegszunesDatuma", GyvF),
            {QStringLiteral("Összeg"), QStringLiteral("P.UtalasOsszeg"), GyvP, GyvFP},
            {QStringLiteral("Megállapítás elbírálása"),
             QStringLiteral("GetListaElbiralasAzon(F.FelvetelID) YYElbiralasAzon"),
             QStringLiteral("(select 1 as XX) W"), QStringLiteral("(W.XX = 1)")},
            {QStringLiteral("Megszüntetés elbírálása"),
             QStringLiteral("GetListaMegszElbiralasAzon(F.FelvetelID) YYMegszAzon"),
             QStringLiteral("(select 1 as XX2) W2"), QStringLiteral("(W2.XX2 = 1)")},
            gyvH2VH3()};
}

QList<Mezo> gyvEgyszLista()
{
    // One row, four client rows, four more and two payment rows put the status at position 11,
    // which is Egysz_Statusz.
    return QList<Mezo>{gyvJogcim()} + gyvUgyfelMezok()
        + QList<Mezo>{gyvUgyfel("Születési név", "UV.SzuletesiNev"),
                      gyvUgyfel("Személyi igazolvány szám", "UV.SzemIgSzam"),
                      gyvUgyfel("Adószám", "UV.Adoszam"),
                      gyvUgyfel("TAJ szám", "UV.TajSzam"),
                      {QStringLiteral("Összeg"), QStringLiteral("P.UtalasOsszeg"), GyvP, GyvFP},
                      {QStringLiteral("Esedékes"), QStringLiteral("P.EsedekesDatum"), GyvP, GyvFP},
                      gyvH2VH3()};
}

QList<Mezo> gyvKepviseloLista()
{
    // Most of these selects carry a column alias, because KV and UV are the same view and would
    // otherwise give equal column names for two different persons.
    auto kv = [](const char *caption, const char *select) {
        return Mezo{QString::fromUtf8(caption), QString::fromUtf8(select), GyvKV, GyvFK};
    };
    // Inserting a row before the status block moves it away from Kepv_Statusz (16), and moving the
    // amount breaks IDX_Kikapcsolt (10). KepvRendezett also counts positions in this table.
    return {gyvJogcim(),
            kv("Képviselő neve", "KV.UgyfelNev KepviseloNev"),
            kv("Képviselő születési dátuma", "KV.SzulIdo KepvSzulIdo"),
            kv("Képviselő születési hely", "KV.SzulHely KepvSzulHely"),
            kv("Képviselő anyja neve", "KV.AnyjaNeve KepvAnyjaNeve"),
            kv("Képviselő címe", "KV.Cim Kepvcime"),
            gyvUgyfel("Ügyfél neve", "UV.UgyfelNev"),
            gyvUgyfel("Ügyfél születési dátuma", "UV.SzulIdo"),
            gyvUgyfel("Születési hely", "UV.SzulHely"),
            gyvUgyfel("Anyja neve", "UV.AnyjaNeve"),
            {QStringLiteral("Összeg"), QStringLiteral("P.UtalasOsszeg"), GyvP, GyvFP},
            gyvSajat("Hat.szám", "F.FelvUgyiratszam", GyvF),
            gyvSajat("Kezdete", "F.FolyositasDatum", GyvF),
            gyvSajat("Vége", "F.MegszunesDatuma", GyvF),
            kv("Képviselő TAJ", "TAJ_Tagol(KV.TajSzam) TajSzam"),
            gyvUgyfel("Gyermek TAJ", "TAJ_Tagol(UV.TajSzam) TajSzamGY"),
            gyvH2VH3(),
            gyvKezdete(),
            gyvVege(),
            gyvOka(),
            gyvIntezmeny()};
}

QList<Mezo> gyvKerelem()
{
    // The application takes the alias F too, so the legal-title and client rows work unchanged.
    // Only the link to the representative differs: an application names its person in KerelmezoID,
    // not KepviseloID.
    const QString k = QStringLiteral("EllKerelem F");
    const QString fk = QStringLiteral("F.KerelmezoID=KV.UgyfelID");
    return QList<Mezo>{gyvJogcim()} + gyvUgyfelMezok()
        + QList<Mezo>{
            gyvSajat("Beadás dátuma", "F.BeadasDatuma", k),
            gyvSajat("Iktatószám", "F.Ugyiratszam", k),
            gyvSajat("Összeg", "F.Osszeg", k),
            {QStringLiteral("Képviselő neve"), QStringLiteral("KV.UgyfelNev KepviseloNev"), GyvKV, fk},
            {QStringLiteral("Képviselő születési dátuma"), QStringLiteral("KV.SzulIdo KepvSzulIdo"), GyvKV, fk},
            gyvH2VH3(),
            gyvKezdete(),
            gyvVege(),
            gyvIntezmeny()};
}

} // namespace

QStringList tipusok()
{
    // The order has to follow the Tipus values, since the index of a caption is the type.
    return {QStringLiteral("Névsor"), QStringLiteral("Részletes lista"), QStringLiteral("Egyszerű lista"),
            QStringLiteral("Képviselő - képviselt lista"), QStringLiteral("Kérelem")};
}

QList<Mezo> mezoTabla(int tipus, bool csakUgyfel)
{
    switch (tipus) {
    case IDX_Nevsor: return csakUgyfel ? gyvCsakNevsor() : gyvNevsor();
    case IDX_ReszlLista: return gyvReszlLista();
    case IDX_EgyszLista: return gyvEgyszLista();
    case IDX_KepviseloLista: return gyvKepviseloLista();
    case IDX_Kerelem: return gyvKerelem();
    default: return {};
    }
}

QString alapFrom(int tipus, bool csakUgyfel)
{
    if (tipus == IDX_Kerelem)
        return QStringLiteral("EllKerelem F");
    // csakUgyfel counts for the names list alone; with the other types it is ignored here and in
    // mezoTabla.
    if (tipus == IDX_Nevsor && csakUgyfel)
        return QStringLiteral("SzeUgyfel SU");
    return GyvF;
}

void RefreshSQL(TSQLParams &sql, int tipus, bool csakUgyfel, const QList<ListaService::Tetel> &tetelek)
{
    // Must be the same test as in alapFrom: the link given for the client view has to name the
    // alias of the base source, SU or F.
    const bool su = tipus == IDX_Nevsor && csakUgyfel;
    ListaService::RefreshSQL(sql, alapFrom(tipus, csakUgyfel), tetelek,
                             {GyvUV, su ? QStringLiteral("SU.UgyfelID=UV.UgyfelID") : GyvFU});
}

// o is taken by value, so the additions below do not reach the caller's copy and a repeated call
// does not pile them up.
QString GetSQLText(const Dialect &d, ListaService::Osszeallitas o, const Valasztas &v, QString *hiba)
{
    if (v.Kepviselo)
        o.UgyfelHelyett = o.Tipus == IDX_Kerelem ? QStringLiteral("F.KerelmezoID") : QStringLiteral("F.KepviseloID");
    // These names are the column aliases that gyvReszlLista gives the two decision columns;
    // renaming them there means renaming them here.
    if (o.Tipus == IDX_ReszlLista) {
        if (v.Elbiralas)
            o.GroupByNelkul << QStringLiteral("YYElbiralasAzon");
        if (v.Megszuntetes)
            o.GroupByNelkul << QStringLiteral("YYMegszAzon");
    }
    // A choice that is not made adds an empty string, so the list handed on can hold empty
    // entries.
    o.VegsoFeltetelek << FrameListaGYV::szunEtkWhereStr(v.TamogatasSzunEtk, false)
                      << FrameListaGYV::szunEtkWhereStr(v.KerelemSzunEtk, true)
                      << FrameListaGYVUgyfel::statuszFeltetel(v.Statusz);
    return ListaService::GetSQLText(d, o, hiba);
}

} // namespace ListaGYV
