/*
 * Supplies the fixed values and the lookups needed to open a registry year. The default masks and
 * the macro lists are constants in code, while the document-handling type, its mask and the two
 * year checks are read from the database on each call. Nothing here writes: the caller puts the
 * values into the new record and acts on the answers. The functions share no state beyond the
 * constant texts.
 */
#include "registry/model/registers/EvkezdesService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

namespace EvkezdesService {

// These constants are visible to other units because the header declares them extern; a const at
// namespace scope would otherwise be local to this file.
const QString MarRogzitve = QStringLiteral("A megadott adat már rögzítve lett!");
const QString VanIktatottUgyirat = QStringLiteral(
    "Az évben már van iktatott ügyirat, a számképzés adatai nem módosíthatók.");
const QString OnkormanyzatiIrattariMaszk = QStringLiteral("<Focsoport><Ugykorszam><Selejtev>");
const QString IrattariMaszk = QStringLiteral("<Focsoport><Csoport><Ugykorszam><Selejtkod><Leveltarkod>");

QList<Alapertek> UjEvAlapertekek()
{
    // Iktatoszammaszk is absent because it comes from the document-handling type, through
    // ElsoIratkezeles or IratkezelesMaszk. Onkormanyzati starts as false, which is why the archive
    // mask is IrattariMaszk; the two entries belong together. A default may differ from the first
    // macro Makrok offers: Erkkonyvazmaszk starts as "<Azonosito>/<Ev>", while its first macro
    // also has "<Szervezetneve>-" in front.
    return {
        {"Erkeztetosorszam", 1},
        {"Iktatokonyvsorszam", 1},
        {"Kimenosorszam", 1},
        {"Onkormanyzati", false},
        {"Kozpontierkeztetosorszam", false},
        {"IKtElsoalszamletakar", false},
        {"IFLezart", false},
        {"Irattaritetelszammaszk", IrattariMaszk},
        {"Erkkonyvazmaszk", QStringLiteral("<Azonosito>/<Ev>")},
        {"Erkeztetosorszammaszk", QStringLiteral("<Sorszam>/<Ev>")},
        {"Erkeztetoszammaszk", QStringLiteral("<KSH><yy><mm><dd><oo><pp><sorszam>")},
        {"Iktatokonyvmaszk", QStringLiteral("<iktatokonyvMegnevezese>/<ev>/")},
        {"egyedi_azonosito", QStringLiteral("<iktatokonyvsorszam>")},
        {"KimenoIratAzonmaszk", QStringLiteral("K<KSH><yy><mm><dd><oo><pp><sorszam>")},
        {"Ugytargymaszk", QStringLiteral("<UgyfelNev>, <Irattargya>")},
        {"Targyszavakmaszk", QStringLiteral("<UgyfelNev>, <Irattargya>, <Irattaritetel_megnevezese>")},
    };
}

QStringList Makrok(const QString &oszlop)
{
    // Column names are compared in lower case, so the literals below must be written in lower case
    // too or their branch never matches.
    const QString o = oszlop.toLower();
    // The single parts shared by the two masks built from date and time pieces; each branch puts
    // its own whole pattern in front.
    const QStringList datum = {QStringLiteral("<KSH>"),    QStringLiteral("<yy>"), QStringLiteral("<mm>"),
                               QStringLiteral("<dd>"),     QStringLiteral("<oo>"), QStringLiteral("<pp>"),
                               QStringLiteral("<sorszam>")};
    if (o == QLatin1String("erkkonyvazmaszk"))
        return {QStringLiteral("<Szervezetneve>-<Azonosito>/<Ev>"), QStringLiteral("<Szervezetneve>"),
                QStringLiteral("<Azonosito>"), QStringLiteral("<Ev>")};
    // Macro spelling differs between masks: "<Sorszam>" and "<Ev>" here, "<sorszam>" in the list
    // above and "<ev>" further down. Keep each as it stands in its own mask.
    if (o == QLatin1String("erkeztetosorszammaszk"))
        return {QStringLiteral("<Sorszam>/<Ev>"), QStringLiteral("<Sorszam>"), QStringLiteral("<Ev>")};
    if (o == QLatin1String("erkeztetoszammaszk"))
        return QStringList{QStringLiteral("<KSH><yy><mm><dd><oo><pp><sorszam>")} + datum;
    if (o == QLatin1String("iktatoszammaszk"))
        return {QStringLiteral("<Foszam>-<alszam>/<ev>"),
                QStringLiteral("<iktatohely>-<iktatokonyvsorszam>/<Foszam>-<alszam>/<ev>/<egyediazonosito>"),
                QStringLiteral("<iktatohely>"),
                QStringLiteral("<iktatokonyvsorszam>"),
                QStringLiteral("<Foszam>"),
                QStringLiteral("<alszam>"),
                QStringLiteral("<ev>"),
                QStringLiteral("<egyediazonosito>")};
    // Both whole patterns are offered whatever kind of registry the year has, followed by the
    // parts of either.
    if (o == QLatin1String("irattaritetelszammaszk"))
        return {IrattariMaszk,
                OnkormanyzatiIrattariMaszk,
                QStringLiteral("<Focsoport>"),
                QStringLiteral("<Csoport>"),
                QStringLiteral("<Ugykorszam>"),
                QStringLiteral("<Selejtkod>"),
                QStringLiteral("<Leveltarkod>"),
                QStringLiteral("<Selejtev>")};
    if (o == QLatin1String("iktatokonyvmaszk"))
        return {
            QStringLiteral("<iktatohely>-<iktatokonyvsorszam>/<ev>/<iktatokonyvazonosito>-<iktatokonyvMegnevezese>"),
            QStringLiteral("<iktatohely>"),
            QStringLiteral("<iktatokonyvsorszam>"),
            QStringLiteral("<iktatokonyvMegnevezese>"),
            QStringLiteral("<ev>"),
            QStringLiteral("<iktatokonyvazonosito>")};
    if (o == QLatin1String("egyedi_azonosito"))
        return {QStringLiteral("<iktatokonyvsorszam>"), QStringLiteral("<Rovid_megnevezes>")};
    if (o == QLatin1String("kimenoiratazonmaszk"))
        return QStringList{QStringLiteral("K<KSH><yy><mm><dd><oo><pp><sorszam>")} + datum;
    if (o == QLatin1String("ugytargymaszk") || o == QLatin1String("targyszavakmaszk"))
        return {QStringLiteral("<UgyfelNev>, <Irattargya>, <Irattaritetel_megnevezese>"),
                QStringLiteral("<UgyfelNevcim>"),
                QStringLiteral("<UgyfelNev>"),
                QStringLiteral("<Irattaritetelszam>"),
                QStringLiteral("<Irattaritetel_megnevezese>"),
                QStringLiteral("<ugytipus_megnevezese>"),
                QStringLiteral("<Irattargya>")};
    return {};
}

QString MakroBeszurasa(const QString &szoveg, int pozicio, const QString &makro)
{
    QString eredmeny = szoveg;
    // QString::insert pads with spaces when the position is past the end, so the position is
    // bounded first. With the text "<Ev>" (4 characters), position 9 becomes 4 and -1 becomes 0.
    eredmeny.insert(qBound(0, pozicio, szoveg.size()), makro);
    return eredmeny;
}

std::optional<Iratkezeles> ElsoIratkezeles(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // The name is ordered by Hungarian collation and ID breaks ties, so equal names still give the
    // same first row every time.
    const auto rows = runRows(
        db,
        d.limit(QStringLiteral("SELECT ID, Iktatoszammaszk FROM IktIratkezelesTipus ORDER BY %1, ID")
                    .arg(d.collateHu(QStringLiteral("Megnevezes"))),
                1));
    if (rows.isEmpty())
        return std::nullopt;
    // The mask is passed on as stored, so it can be null even though a type was found.
    return Iratkezeles{rows.first().value(0), rows.first().value(1)};
}

QVariant IratkezelesMaszk(const QSqlDatabase &db, const QVariant &id)
{
    if (id.isNull())
        return {};
    return runScalar(db, QStringLiteral("SELECT Iktatoszammaszk FROM IktIratkezelesTipus WHERE ID = ?"), {id});
}

bool VanEv(const QSqlDatabase &db, const QVariant &ev)
{
    // A year not filled in yet is no duplicate, and the query is spared.
    if (ev.isNull())
        return false;
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM IktEvek WHERE IKtEv = ?"), {ev}).toInt() > 0;
}

bool VanUgyirat(const QSqlDatabase &db, const QVariant &ev)
{
    if (ev.isNull())
        return false;
    // One row is enough to prove the year is in use, so the search stops at the first instead of
    // counting. A hit returns 1 and no hit returns null, hence the negation.
    return !runScalar(db, Dialect::of(db).limit(QStringLiteral("SELECT 1 FROM IktFoszam WHERE IFEv = ?"), 1), {ev})
                .isNull();
}

} // namespace EvkezdesService
