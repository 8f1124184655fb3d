/*
 * Adapts the shared client register to natural-person customers of invoicing: it normalises and
 * counts tax identifiers, builds registry numbers, extends the shared list statement and registers
 * the address move routine. UjTorzsszam with a prefix also serves the legal entities.
 */
#include "invoicing/model/customers/UgyfelSzamlazoService.h"

#include "common/model/clients/UgyfelRoutines.h"
#include "common/model/clients/UgyfelService.h"
#include "database/Routines.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

namespace UgyfelSzamlazoService {

namespace {
constexpr int AdoszamHossz = 10;
constexpr int TorzsszamHossz = 7;
} // namespace

// The two kinds of emptiness differ: a null QVariant is a valid "no identifier", nullopt is a
// refusal. "812 345 6789" is stored as "8123456789"; nine characters are refused.
std::optional<QVariant> TaroltAdoszam(const QString &typed)
{
    QString digits;
    for (const QChar c : typed)
        if (!c.isSpace())
            digits += c;
    if (digits.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    if (digits.size() != AdoszamHossz)
        return std::nullopt;
    return QVariant(digits);
}

int AzonosAdoszamSzama(const QSqlDatabase &db, const QString &adoszam, const QVariant &exceptId)
{
    return runScalar(db,
                     QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel WHERE aktiv = 1 AND Adoszam = ? AND UgyfelID <> ?"),
                     {adoszam, exceptId.isNull() ? 0 : exceptId.toInt()})
        .toInt();
}

QString UjTorzsszam(const QString &telepulesKod)
{
    return UjTorzsszam(QStringLiteral("1"), telepulesKod);
}

QString UjTorzsszam(const QString &elotag, const QString &telepulesKod)
{
    return (elotag + telepulesKod.trimmed()).left(TorzsszamHossz);
}

QStringList ListSql()
{
    QStringList sql = UgyfelService::listSql();
    // The lookup needs the shared statement to hold exactly this line as an element of its own;
    // the new column goes in just before it, at the end of the select list.
    const qsizetype from = sql.indexOf(QStringLiteral("FROM SzeUgyfel SZ"));
    Q_ASSERT(from > 0);
    sql.insert(from, QStringLiteral(", SZ.torzsszam"));
    return sql;
}

// The key settles the order of customers with the same name, so the list does not shuffle between
// reads.
QString NevSzerintiRendezes(const QSqlDatabase &db)
{
    return QStringLiteral(" ORDER BY ") + Dialect::of(db).collateHu(QStringLiteral("(SZ.vez_nev || ' ' || SZ.uto_nev)"))
        + QStringLiteral(", SZ.UgyfelID");
}

void registerRoutines()
{
    // The same copy as the client register's move: the window's table has its shape.
    RoutineRegistry::instance().add(CimMoveName, [](RoutineCall &c) {
        return SzeUgyfelCimMoveTorzs(c, c.param(QStringLiteral("TablaNev")).toString(),
                                     c.param(QStringLiteral("UgyfelID")), c.param(QStringLiteral("NSTATE")).toInt());
    });
}

} // namespace UgyfelSzamlazoService
