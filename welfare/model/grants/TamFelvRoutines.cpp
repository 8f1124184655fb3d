#include "welfare/model/grants/TamFelvRoutines.h"

#include "database/Routines.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "platform/data/Dialect.h"

#include <QDateTime>

namespace {

int tamFelvVedettKoru(RoutineCall &c)
{
    const QVariant szul = c.value(QStringLiteral("SELECT szulido FROM SzeUgyfel WHERE UgyfelID = ?"),
                                  {c.param(QStringLiteral("UgyfelID"))});
    const QDate nap = szul.isNull() ? QDate() : VedettKorNapja(c.dialect().dateFromSql(szul));
    RowSet out;
    out.columns = {QStringLiteral("VedettKor")};
    out.rows << QVariantList{nap.isValid() ? c.dialect().dateTimeToSql(QDateTime(nap, QTime(0, 0)))
                                           : QVariant(QMetaType::fromType<QString>())};
    c.result() = out;
    return 0;
}

int tamFelvKizaroEllatasok(RoutineCall &c)
{
    const QVariant datum = c.param(QStringLiteral("Datum"));
    const RowSet rows = c.select(
        QStringLiteral("SELECT E.EllFormaTeljesNev, F.FelvUgyiratszam FROM EllFelvetel F"
                       " JOIN EllFormaKizaras K ON K.KizaroEllFormaID = F.EllFormaID AND K.EllFormaID = ?"
                       " JOIN EllForma E ON E.EllFormaID = F.EllFormaID"
                       " WHERE F.UgyfelID = ? AND F.FolyositasDatum <= ?"
                       " AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= ?)"
                       " ORDER BY F.FolyositasDatum, F.FelvetelID"),
        {c.param(QStringLiteral("EllFormaID")), c.param(QStringLiteral("UgyfelID")), datum, datum});
    QStringList sorok;
    for (const QVariantList &r : rows.rows)
        sorok << r.value(0).toString() + QStringLiteral(" - ") + r.value(1).toString();
    RowSet out;
    out.columns = {QStringLiteral("res")};
    out.rows << QVariantList{sorok.join(QStringLiteral("\r\n"))};
    c.result() = out;
    return 0;
}

int tamFelvInaktivTorles(RoutineCall &c)
{
    c.exec(QStringLiteral("DELETE FROM PugyPenzugy WHERE FelvetelID = ? AND Fizetve = 'N' AND EsedekesDatum > ?"),
           {c.param(QStringLiteral("FelvetelID")), c.param(QStringLiteral("megszdatum"))});
    return 0;
}

int tamFelvInsTrigPotlek(RoutineCall &)
{
    return 0;
}

} // namespace

QDate VedettKorNapja(const QDate &szulDatum)
{
    const QDate nyugdij = getNyugdijKorhatar(szulDatum);
    return nyugdij.isValid() ? nyugdij.addYears(-5) : QDate();
}

void registerTamFelvRoutines()
{
    RoutineRegistry &r = RoutineRegistry::instance();
    r.add(VedettKoruName, tamFelvVedettKoru);
    r.setParameters(VedettKoruName, {QStringLiteral("UgyfelID")});
    r.add(CheckKizaroEllatasokName, tamFelvKizaroEllatasok);
    r.setParameters(CheckKizaroEllatasokName,
                    {QStringLiteral("EllFormaID"), QStringLiteral("UgyfelID"), QStringLiteral("Datum")});
    r.add(InaktivEllatasOsszegekTorleseName, tamFelvInaktivTorles);
    r.setParameters(InaktivEllatasOsszegekTorleseName, {QStringLiteral("FelvetelID"), QStringLiteral("megszdatum")});
    r.add(EllfelvetelInsTrigPotlekName, tamFelvInsTrigPotlek);
    r.setParameters(EllfelvetelInsTrigPotlekName, {QStringLiteral("FelvetelID")});
}
