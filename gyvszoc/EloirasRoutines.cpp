/*
 * Works out the amount for one month from dated prescriptions and supplements, and registers this
 * and two related routines by name in the RoutineRegistry. Callers use EllGetHaviOsszeg, which
 * packs the request into named parameters, calls the registry and unpacks the single result row;
 * the queries run in ellGetHaviOsszeg behind it. registerEloirasRoutines therefore has to run
 * before the first such call. Both sides rely on the same column order of that row.
 */
#include "gyvszoc/EloirasRoutines.h"

#include "database/Routines.h"
#include "platform/data/Dialect.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// A table name goes into the statements' text: only a work table of this program.
bool elTablaNev(const QString &name)
{
    // At least one character must follow the prefix: "temp_12" passes, "temp_" and "EllEloiras" do
    // not. The permanent tables are chosen by an empty name instead.
    static const QRegularExpression pattern(QStringLiteral("^temp_[A-Za-z0-9_]{1,100}$"));
    return pattern.match(name).hasMatch();
}

// Gives an invalid QDate for a null or missing value, which the callers read as "no date".
QDate elNap(const QVariant &v, const Dialect &d)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return d.dateFromSql(v);
}

QVariant elIdopont(const Dialect &d, const QDate &day)
{
    return d.dateTimeToSql(QDateTime(day, QTime(0, 0)));
}

// Returns 0 with one result row, 1 when DATUM is no date and 2 when a table name is refused; on 1
// and 2 no row is set. A month without a prescription is a zero row with code 0, not an error.
int ellGetHaviOsszeg(RoutineCall &c)
{
    const Dialect &d = c.dialect();
    RowSet out;
    out.columns = {QStringLiteral("PENZOSSZEG"), QStringLiteral("PENZNEMID"), QStringLiteral("Kieg"),
                   QStringLiteral("Kiegeszitesosszeg")};
    const auto eredmeny = [&](Currency osszeg, const QVariant &penznem, int kieg, Currency kiegOsszeg) {
        out.rows = {QVariantList{QVariant::fromValue(osszeg), penznem, kieg, QVariant::fromValue(kiegOsszeg)}};
        c.result() = out;
        return 0;
    };

    const QDate datum = elNap(c.param(QStringLiteral("DATUM")), d);
    if (!datum.isValid())
        return 1;
    const QString eloirasTabla = c.param(QStringLiteral("ELOIRASTABLE")).toString();
    const QString kiegTabla = c.param(QStringLiteral("KIEGESZITESTABLE")).toString();
    if ((!eloirasTabla.isEmpty() && !elTablaNev(eloirasTabla)) || (!kiegTabla.isEmpty() && !elTablaNev(kiegTabla)))
        return 2;
    const QVariant felvetel = c.param(QStringLiteral("FELVETELID"));
    // A day stands for its whole month: 2024-05-17 gives 2024-05-01 here and 2024-06-01 as the
    // excluded end.
    const QDate honap(datum.year(), datum.month(), 1);
    const QDate kovetkezo = honap.addMonths(1);

    const QDate folyositas = elNap(c.param(QStringLiteral("FOLYOSITASDATUM")), d);
    const QDate megszunes = elNap(c.param(QStringLiteral("MEGSZUNESDATUMA")), d);
    // Whole months count at both ends. A start on 2024-05-20 gives zero for April but leaves May
    // unreduced; an end on 2024-04-30 gives zero for May, an end on 2024-05-01 does not.
    if (folyositas.isValid() && honap < QDate(folyositas.year(), folyositas.month(), 1))
        return eredmeny(Currency(), QVariant(), 0, Currency());
    if (megszunes.isValid() && megszunes < honap)
        return eredmeny(Currency(), QVariant(), 0, Currency());

    // The prescription in force: the latest one dated before the next month's first day.
    QString eloirasSql = QStringLiteral("SELECT PenzOsszeg, PenznemID, kiegeszites FROM %1 WHERE EloirasDatum < ?");
    QVariantList binds{elIdopont(d, kovetkezo)};
    // Only the permanent table is filtered by FelvetelID; a work table is read whole, so it must
    // hold the rows of a single FelvetelID. The binds follow the order of the question marks, the
    // date first.
    if (eloirasTabla.isEmpty()) {
        eloirasSql = eloirasSql.arg(QStringLiteral("EllEloiras")) + QStringLiteral(" AND FelvetelID = ?");
        binds << felvetel;
    } else {
        eloirasSql = eloirasSql.arg(d.quoteIdentifier(eloirasTabla));
    }
    const RowSet eloiras = c.select(d.limit(eloirasSql + QStringLiteral(" ORDER BY EloirasDatum DESC"), 1), binds);
    if (eloiras.isEmpty())
        return eredmeny(Currency(), QVariant(), 0, Currency());
    const Currency osszeg = d.currencyFromSql(eloiras.value(0, 0));
    const QVariant penznem = eloiras.value(0, 1);
    const Currency sajatKieg = eloiras.value(0, 2).isNull() ? Currency() : d.currencyFromSql(eloiras.value(0, 2));

    // Supplements covering the month.
    QString kiegSql = QStringLiteral("SELECT SUM(PenzOsszeg) FROM %1 WHERE KiegeszitesKezdete < ? "
                                     "AND (KiegeszitesVege IS NULL OR KiegeszitesVege >= ?)");
    // For May 2024 a supplement ending on 2024-05-01 still counts and one ending on 2024-04-30
    // does not; a null KiegeszitesVege is an open end.
    QVariantList kiegBinds{elIdopont(d, kovetkezo), elIdopont(d, honap)};
    if (kiegTabla.isEmpty()) {
        kiegSql = kiegSql.arg(QStringLiteral("EllKiegeszites")) + QStringLiteral(" AND FelvetelID = ?");
        kiegBinds << felvetel;
    } else {
        kiegSql = kiegSql.arg(d.quoteIdentifier(kiegTabla));
    }
    const QVariant kiegOsszeg = c.value(kiegSql, kiegBinds);
    // SUM over no rows is NULL, which here means no supplement.
    const Currency kiegeszitesek = kiegOsszeg.isNull() ? Currency() : d.currencyFromSql(kiegOsszeg);
    // The prescription's own kiegeszites enters the reported supplement but is not added to the
    // amount: PenzOsszeg 10000 with kiegeszites 2000 and supplements of 3000 gives 13000, Kieg 1
    // and Kiegeszitesosszeg 5000.
    const Currency kiegOssz = sajatKieg + kiegeszitesek;
    if (kiegOssz > Currency())
        return eredmeny(osszeg + kiegeszitesek, penznem, 1, kiegOssz);
    return eredmeny(osszeg + kiegeszitesek, penznem, 0, Currency());
}

int ellGetFunctionValue(RoutineCall &c)
{
    RowSet out;
    out.columns = {QStringLiteral("VALUE")};
    out.rows = {QVariantList{QVariant()}};
    c.result() = out;
    const QVariant keplet = c.param(QStringLiteral("KEPLETID"));
    return keplet.isNull() || !keplet.isValid() ? 2 : 1;
}

// The routine's row carries Currency inside the QVariant, so nothing is converted; a value of
// another type gives zero.
Currency elPenz(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>() : Currency();
}

} // namespace

const FrameMoveLeiras &EloirasMoveLeiras()
{
    static const FrameMoveLeiras leiras{
        QStringLiteral("EllEloiras"),
        QString(),
        QStringLiteral("FelvetelID"),
        {QStringLiteral("EloirasDatum"), QStringLiteral("PenzOsszeg"), QStringLiteral("PenznemID"),
         QStringLiteral("IntezkedesId"), QStringLiteral("kiegeszites"), QStringLiteral("EgyeniGyogyKeret"),
         QStringLiteral("EsetiGyogyKeret")},
        QStringLiteral("EloirasDatum"),
    };
    return leiras;
}

// After a failed call only the code is filled in and the amounts keep their defaults, so callers
// must check the code first. Null identifiers go out as 0 and invalid dates as null values, which
// elNap turns back into "no date".
HaviOsszeg EllGetHaviOsszeg(const QSqlDatabase &db, const HaviOsszegKeres &k)
{
    const auto nap = [](const QDate &day) { return day.isValid() ? QVariant(day) : QVariant(); };
    QVariantMap p;
    p.insert(QStringLiteral("FELVETELID"), k.FelvetelID.isNull() ? QVariant(0) : k.FelvetelID);
    p.insert(QStringLiteral("DATUM"), nap(k.Datum.isValid() ? QDate(k.Datum.year(), k.Datum.month(), 1) : QDate()));
    p.insert(QStringLiteral("ELOIRASTABLE"), k.EloirasTable);
    p.insert(QStringLiteral("SZAMOLASMODID"), k.SzamolasModID.isNull() ? QVariant(0) : k.SzamolasModID);
    p.insert(QStringLiteral("FOLYOSITASDATUM"), nap(k.FolyositasDatum));
    p.insert(QStringLiteral("ELLFORMAID"), k.EllFormaID.isNull() ? QVariant(0) : k.EllFormaID);
    p.insert(QStringLiteral("SZUNETTABLE"), k.SzunetTable);
    p.insert(QStringLiteral("KIEGESZITESTABLE"), k.KiegeszitesTable);
    p.insert(QStringLiteral("MEGSZUNESDATUMA"), nap(k.MegszunesDatuma));
    const RoutineResult r = RoutineRegistry::instance().call(db, QStringLiteral("EllGetHaviOsszeg"), p);
    HaviOsszeg h;
    h.code = r.code;
    if (r.code != 0 || r.rows.isEmpty())
        return h;
    h.PenzOsszeg = elPenz(r.rows.value(0, 0));
    h.PenznemID = r.rows.value(0, 1);
    h.Kieg = r.rows.value(0, 2).isNull() ? 0 : r.rows.value(0, 2).toInt();
    h.Kiegeszitesosszeg = elPenz(r.rows.value(0, 3));
    return h;
}

void registerEloirasRoutines()
{
    auto &r = RoutineRegistry::instance();
    r.add(QStringLiteral("EllEloirasMove"), [](RoutineCall &c) { return FrameMove(c, EloirasMoveLeiras()); });
    r.setParameters(QStringLiteral("EllEloirasMove"),
                    {QStringLiteral("SZTABLE"), QStringLiteral("NFELVETELID"), QStringLiteral("NSTATE")});
    r.add(QStringLiteral("EllGetFunctionValue"), ellGetFunctionValue);
    r.setParameters(QStringLiteral("EllGetFunctionValue"), {QStringLiteral("KEPLETID"), QStringLiteral("DATUM")});
    // The name must stay the one EllGetHaviOsszeg passes to the registry.
    r.add(QStringLiteral("EllGetHaviOsszeg"), ellGetHaviOsszeg);
}
