/*
 * Implements the database routines of the grant window's save as C++ functions over a RoutineCall.
 * Each body can be reached in two ways: by its registered name, where the arguments are read with
 * c.param, or through TamFelvRutin, where the caller's values are passed in directly. Both ways
 * share one body, so a change there affects both. The two queries leave a one-row result in
 * c.result(), the others set none, and the bodies return 0.
 */
#include "welfare/model/grants/TamFelvRoutines.h"

#include "database/Routines.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "platform/data/Dialect.h"

#include <QDateTime>

namespace {

// A result row is written even when there is no protected day; its value is then a null of string
// type. The day is stored as midnight in the engine's own date format.
int tamFelvVedettKoru(RoutineCall &c, const QVariant &ugyfelID)
{
    const QVariant szul = c.value(QStringLiteral("SELECT szulido FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfelID});
    const QDate nap = szul.isNull() ? QDate() : VedettKorNapja(c.dialect().dateFromSql(szul));
    RowSet out;
    out.columns = {QStringLiteral("VedettKor")};
    out.rows << QVariantList{nap.isValid() ? c.dialect().dateTimeToSql(QDateTime(nap, QTime(0, 0)))
                                           : QVariant(QMetaType::fromType<QString>())};
    c.result() = out;
    return 0;
}

int tamFelvKizaroEllatasok(RoutineCall &c, const QVariant &ellFormaID, const QVariant &ugyfelID, const QVariant &datum)
{
    // The pair is read in one direction: K.EllFormaID is the kind asked about and
    // K.KizaroEllFormaID the kind of the running grant. Grants that start or end on the day itself
    // count as running. The values are bound by position, the kind first because its mark stands
    // in the join, and the day twice.
    const RowSet rows = c.select(
        QStringLiteral("SELECT E.EllFormaTeljesNev, F.FelvUgyiratszam FROM EllFelvetel F"
                       " JOIN EllFormaKizaras K ON K.KizaroEllFormaID = F.EllFormaID AND K.EllFormaID = ?"
                       " JOIN EllForma E ON E.EllFormaID = F.EllFormaID"
                       " WHERE F.UgyfelID = ? AND F.FolyositasDatum <= ?"
                       " AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= ?)"
                       " ORDER BY F.FolyositasDatum, F.FelvetelID"),
        {ellFormaID, ugyfelID, datum, datum});
    QStringList sorok;
    for (const QVariantList &r : rows.rows)
        sorok << r.value(0).toString() + QStringLiteral(" - ") + r.value(1).toString();
    RowSet out;
    out.columns = {QStringLiteral("res")};
    // With no excluding grant the row is still there and holds an empty text, so callers test the
    // text and not the number of rows.
    out.rows << QVariantList{sorok.join(QStringLiteral("\r\n"))};
    c.result() = out;
    return 0;
}

int tamFelvInaktivTorles(RoutineCall &c, const QVariant &felvetelID, const QVariant &megszdatum)
{
    // An item due on the end day itself stays, because the comparison is strict. With a null day
    // the comparison is never true, so nothing is deleted.
    c.exec(QStringLiteral("DELETE FROM PugyPenzugy WHERE FelvetelID = ? AND Fizetve = 'N' AND EsedekesDatum > ?"),
           {felvetelID, megszdatum});
    return 0;
}

int tamFelvInsTrigPotlek(RoutineCall &)
{
    return 0;
}

} // namespace

namespace TamFelvRutin {

RoutineResult VedettKoru(const QSqlDatabase &db, const QVariant &ugyfelID)
{
    return RoutineRegistry::run(db, VedettKoruName, [&](RoutineCall &c) { return tamFelvVedettKoru(c, ugyfelID); });
}

RoutineResult KizaroEllatasok(const QSqlDatabase &db, const QVariant &ellFormaID, const QVariant &ugyfelID,
                              const QVariant &datum)
{
    return RoutineRegistry::run(db, CheckKizaroEllatasokName, [&](RoutineCall &c) {
        return tamFelvKizaroEllatasok(c, ellFormaID, ugyfelID, datum);
    });
}

RoutineResult InaktivOsszegekTorlese(const QSqlDatabase &db, const QVariant &felvetelID, const QVariant &megszdatum)
{
    return RoutineRegistry::run(db, InaktivEllatasOsszegekTorleseName,
                                [&](RoutineCall &c) { return tamFelvInaktivTorles(c, felvetelID, megszdatum); });
}

RoutineResult InsTrigPotlek(const QSqlDatabase &db, const QVariant &)
{
    return RoutineRegistry::run(db, EllfelvetelInsTrigPotlekName, tamFelvInsTrigPotlek);
}

} // namespace TamFelvRutin

QDate VedettKorNapja(const QDate &szulDatum)
{
    // The result is five calendar years earlier: a retirement day of 2030-06-15 gives 2025-06-15,
    // and 29 February falls back to 28 February when the earlier year has none. An invalid
    // retirement day is passed on as an invalid date.
    const QDate nyugdij = getNyugdijKorhatar(szulDatum);
    return nyugdij.isValid() ? nyugdij.addYears(-5) : QDate();
}

void registerTamFelvRoutines()
{
    // The names read with c.param have to match those given to setParameters for the same routine,
    // so a renamed parameter must be changed in both places.
    RoutineRegistry &r = RoutineRegistry::instance();
    r.add(VedettKoruName, [](RoutineCall &c) { return tamFelvVedettKoru(c, c.param(QStringLiteral("UgyfelID"))); });
    r.setParameters(VedettKoruName, {QStringLiteral("UgyfelID")});
    r.add(CheckKizaroEllatasokName, [](RoutineCall &c) {
        return tamFelvKizaroEllatasok(c, c.param(QStringLiteral("EllFormaID")), c.param(QStringLiteral("UgyfelID")),
                                      c.param(QStringLiteral("Datum")));
    });
    r.setParameters(CheckKizaroEllatasokName,
                    {QStringLiteral("EllFormaID"), QStringLiteral("UgyfelID"), QStringLiteral("Datum")});
    r.add(InaktivEllatasOsszegekTorleseName, [](RoutineCall &c) {
        return tamFelvInaktivTorles(c, c.param(QStringLiteral("FelvetelID")), c.param(QStringLiteral("megszdatum")));
    });
    r.setParameters(InaktivEllatasOsszegekTorleseName, {QStringLiteral("FelvetelID"), QStringLiteral("megszdatum")});
    r.add(EllfelvetelInsTrigPotlekName, tamFelvInsTrigPotlek);
    r.setParameters(EllfelvetelInsTrigPotlekName, {QStringLiteral("FelvetelID")});
}
