/*
 * Works out the amount due for a grant in a month and registers the routines for prescriptions.
 * The routine and the C++ function for the monthly amount both build a HaviOsszegOlvaso, whose
 * constructor prepares one statement and whose Olvas binds and runs it. A failure in the
 * constructor is kept and returned by Olvas as a code. The frame move takes its table and columns
 * from one shared description, whether it is called by name or from C++.
 */
#include "welfare/model/grants/EloirasRoutines.h"

#include "database/Routines.h"
#include "platform/data/Dialect.h"
#include "common/model/base/DataModuleOn.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QVariant elIdopont(const Dialect &d, const QDate &day)
{
    return d.dateTimeToSql(QDateTime(day, QTime(0, 0)));
}

// Turns the call's parameters into a HaviOsszegKeres and the answer into one row. On a non-zero
// code it returns before setting a result.
int ellGetHaviOsszeg(RoutineCall &c)
{
    const Dialect &d = c.dialect();
    HaviOsszegKeres k;
    k.FelvetelID = c.param(QStringLiteral("FELVETELID"));
    k.Datum = d.dateFromSql(c.param(QStringLiteral("DATUM")));
    k.EloirasTable = c.param(QStringLiteral("ELOIRASTABLE")).toString();
    k.KiegeszitesTable = c.param(QStringLiteral("KIEGESZITESTABLE")).toString();
    k.FolyositasDatum = d.dateFromSql(c.param(QStringLiteral("FOLYOSITASDATUM")));
    k.MegszunesDatuma = d.dateFromSql(c.param(QStringLiteral("MEGSZUNESDATUMA")));
    HaviOsszegOlvaso olvaso(c.db(), k.EloirasTable, k.KiegeszitesTable);
    const HaviOsszeg h = olvaso.Olvas(k);
    if (h.code != 0)
        return h.code;
    RowSet out;
    out.columns = {QStringLiteral("PENZOSSZEG"), QStringLiteral("PENZNEMID"), QStringLiteral("Kieg"),
                   QStringLiteral("Kiegeszitesosszeg")};
    out.rows = {QVariantList{QVariant::fromValue(h.PenzOsszeg), h.PenznemID, h.Kieg,
                             QVariant::fromValue(h.Kiegeszitesosszeg)}};
    c.result() = out;
    return 0;
}

int ellGetFunctionValue(RoutineCall &c, const QVariant &keplet)
{
    RowSet out;
    out.columns = {QStringLiteral("VALUE")};
    out.rows = {QVariantList{QVariant()}};
    c.result() = out;
    return keplet.isNull() || !keplet.isValid() ? 2 : 1;
}

} // namespace

const FrameMoveLeiras &EloirasMoveLeiras()
{
    // Built once on the first call, so the returned reference stays valid for later callers.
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

struct HaviOsszegOlvaso::Adat {
    QSqlDatabase db;
    const Dialect *d = nullptr;
    // This flag and kiegTarolt decide both whether the SQL has a FelvetelID placeholder and
    // whether Olvas binds a value for it; the two places must change together.
    bool eloirasTarolt = false; // the grant's stored rows: the grant is bound
    bool kiegTarolt = false;
    // The constructor's failure, 0 when there was none. It may be set while q is still null, so
    // Olvas must test it before touching q.
    int hiba = 0;
    std::unique_ptr<QSqlQuery> q;
};

HaviOsszegOlvaso::HaviOsszegOlvaso(const QSqlDatabase &db, const QString &eloirasTable, const QString &kiegeszitesTable)
    : m(std::make_unique<Adat>())
{
    m->db = db;
    m->d = &Dialect::of(db);
    const Dialect &d = *m->d;
    // Table names cannot be bound and go into the SQL text itself, so a given name must pass
    // IsWorkTableName before any statement is built.
    if ((!eloirasTable.isEmpty() && !IsWorkTableName(eloirasTable))
        || (!kiegeszitesTable.isEmpty() && !IsWorkTableName(kiegeszitesTable))) {
        m->hiba = 2;
        return;
    }
    // The stored tables are narrowed to one grant by FelvetelID, while a work table is read whole,
    // without a grant condition.
    m->eloirasTarolt = eloirasTable.isEmpty();
    m->kiegTarolt = kiegeszitesTable.isEmpty();
    const QString eloiras = m->eloirasTarolt ? QStringLiteral("EllEloiras") : d.quoteIdentifier(eloirasTable);
    const QString kieg = kiegeszitesTable.isEmpty() ? QStringLiteral("EllKiegeszites")
                                                    : d.quoteIdentifier(kiegeszitesTable);
    // The prescription dated latest before the next month, and the supplements covering the month.
    const QString belso = d.limit(QStringLiteral("SELECT PenzOsszeg, PenznemID, kiegeszites FROM %1 WHERE %2"
                                                 "EloirasDatum < ? ORDER BY EloirasDatum DESC")
                                      .arg(eloiras, m->eloirasTarolt ? QStringLiteral("FelvetelID = ? AND ") : QString()),
                                  1);
    // The supplements are summed in a column of the row that the inner query finds, so without a
    // prescription there is no row and the supplements do not count either. SUM gives null when no
    // supplement covers the month.
    const QString sql = QStringLiteral("SELECT E.PenzOsszeg, E.PenznemID, E.kiegeszites, (SELECT SUM(K.PenzOsszeg) "
                                       "FROM %1 K WHERE %2K.KiegeszitesKezdete < ? AND (K.KiegeszitesVege IS NULL OR "
                                       "K.KiegeszitesVege >= ?)) FROM (%3) E")
                            .arg(kieg, m->kiegTarolt ? QStringLiteral("K.FelvetelID = ? AND ") : QString(), belso);
    m->q = std::make_unique<QSqlQuery>(db);
    m->q->setForwardOnly(true);
    if (!m->q->prepare(sql))
        m->hiba = d.errorCode(m->q->lastError());
}

// Defined here because unique_ptr needs the complete Adat to delete it, and the header only
// declares that type.
HaviOsszegOlvaso::~HaviOsszegOlvaso() = default;

HaviOsszeg HaviOsszegOlvaso::Olvas(const HaviOsszegKeres &k)
{
    HaviOsszeg h;
    if (m->hiba != 0) {
        h.code = m->hiba;
        return h;
    }
    if (!k.Datum.isValid()) {
        h.code = 1;
        return h;
    }
    const Dialect &d = *m->d;
    // The whole calculation works on the month: 17 February 2024 becomes 1 February, and the
    // exclusive upper bound below becomes 1 March.
    const QDate honap(k.Datum.year(), k.Datum.month(), 1);
    // The start is compared by month, so a start on 20 February still gives the full February
    // amount. A month before it returns zero amounts with code 0, which is no error.
    if (k.FolyositasDatum.isValid() && honap < QDate(k.FolyositasDatum.year(), k.FolyositasDatum.month(), 1))
        return h;
    // The end is compared by day with the first of the month: an end on 1 February still gives
    // February, one on 31 January gives zero.
    if (k.MegszunesDatuma.isValid() && k.MegszunesDatuma < honap)
        return h;
    // Comparing with less than the next month's first midnight also takes in rows that carry a
    // time on the last day of the month.
    const QVariant kovetkezo = elIdopont(d, honap.addMonths(1));
    QSqlQuery &q = *m->q;
    // The values in the statement's order: the supplements', then the prescription's.
    if (m->kiegTarolt)
        q.addBindValue(k.FelvetelID);
    q.addBindValue(kovetkezo);
    q.addBindValue(elIdopont(d, honap));
    if (m->eloirasTarolt)
        q.addBindValue(k.FelvetelID);
    q.addBindValue(kovetkezo);
    if (!q.exec()) {
        h.code = d.errorCode(q.lastError());
        // A failed statement must not return 0, which callers read as success, so 3 stands in when
        // the dialect has no code for the error.
        if (h.code == 0)
            h.code = 3;
        return h;
    }
    // No row means no prescription dated before the next month; the amounts stay zero and the code
    // 0.
    if (q.next()) {
        const Currency osszeg = d.currencyFromSql(q.value(0));
        const Currency sajatKieg = q.value(2).isNull() ? Currency() : d.currencyFromSql(q.value(2));
        const Currency kiegeszitesek = q.value(3).isNull() ? Currency() : d.currencyFromSql(q.value(3));
        // The prescription's own kiegeszites is not added to the amount, only reported below. With
        // an amount of 30000, its own kiegeszites 2000 and supplements of 5000, PenzOsszeg is
        // 35000 and Kiegeszitesosszeg 7000.
        h.PenzOsszeg = osszeg + kiegeszitesek;
        h.PenznemID = q.value(1);
        if (sajatKieg + kiegeszitesek > Currency()) {
            h.Kieg = 1;
            h.Kiegeszitesosszeg = sajatKieg + kiegeszitesek;
        }
    }
    // Releases the result set but keeps the statement prepared for the next Olvas.
    q.finish();
    return h;
}

// Prepares the statement anew on each call; a loop over many grants or months does better to keep
// one HaviOsszegOlvaso.
HaviOsszeg EllGetHaviOsszeg(const QSqlDatabase &db, const HaviOsszegKeres &k)
{
    HaviOsszegOlvaso olvaso(db, k.EloirasTable, k.KiegeszitesTable);
    return olvaso.Olvas(k);
}
// The time is ignored, and the formula id reaches the routine's body directly instead of through a
// named parameter.
RoutineResult KepletErtek(const QSqlDatabase &db, const QVariant &kepletID, const QDateTime &)
{
    return RoutineRegistry::run(db, QStringLiteral("EllGetFunctionValue"),
                                [&](RoutineCall &c) { return ellGetFunctionValue(c, kepletID); });
}

RoutineResult EloirasMozgatas(const QSqlDatabase &db, const QString &tabla, const QVariant &felvetelID, int allapot)
{
    return FrameMoveFuttatas(db, QStringLiteral("EllEloirasMove"), EloirasMoveLeiras(), tabla, felvetelID, allapot);
}

void registerEloirasRoutines()
{
    auto &r = RoutineRegistry::instance();
    // Takes the same description as EloirasMozgatas, so a column added there reaches both ways of
    // calling.
    r.add(QStringLiteral("EllEloirasMove"), [](RoutineCall &c) { return FrameMove(c, EloirasMoveLeiras()); });
    r.setParameters(QStringLiteral("EllEloirasMove"),
                    {QStringLiteral("SZTABLE"), QStringLiteral("NFELVETELID"), QStringLiteral("NSTATE")});
    r.add(QStringLiteral("EllGetFunctionValue"),
          [](RoutineCall &c) { return ellGetFunctionValue(c, c.param(QStringLiteral("KEPLETID"))); });
    r.setParameters(QStringLiteral("EllGetFunctionValue"), {QStringLiteral("KEPLETID"), QStringLiteral("DATUM")});
    r.add(QStringLiteral("EllGetHaviOsszeg"), ellGetHaviOsszeg);
}
