/*
 * Finds the pension minimum in KedvOsszeg that applies to a given day or moment, or the newest one
 * recorded. The public lookups differ in their condition and in how they treat a missing amount:
 * some return nullopt, one falls back to a default, and those ending in Kell throw KedvOsszegHiany
 * with the text of HianyUzenet. Most of them go through osszeg, which picks a single row.
 */
#include "welfare/model/catalogue/KedvOsszegService.h"
#include "common/model/base/DataModuleOn.h"

#include "platform/data/Dialect.h"

#include <QSqlError>
#include <QSqlQuery>

KedvOsszegService::KedvOsszegService(const QSqlDatabase &db)
    : m_db(db)
{
}

// The where text carries its own WHERE keyword, or is empty for the whole table, and its
// placeholders must match binds in order. Among rows with the same start, the highest KedvOsszegID
// wins.
std::optional<Currency> KedvOsszegService::osszeg(const QString &where, const QVariantList &binds) const
{
    const Dialect &d = Dialect::of(m_db);
    QSqlQuery q = RunQueryOn(
        m_db,
        d.limit(QStringLiteral("SELECT Osszeg FROM KedvOsszeg %1 ORDER BY Kezdete DESC, KedvOsszegID DESC").arg(where),
                1),
        binds);
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return d.currencyFromSql(q.value(0));
}

std::optional<Currency> KedvOsszegService::SzamoloNyugdijminimum(const QDate &datum) const
{
    const Dialect &d = Dialect::of(m_db);
    // The comparison includes the start itself, so an amount starting at midnight of datum already
    // applies on that day.
    return osszeg(QStringLiteral("WHERE KedvValtozoID = ? AND Kezdete <= ?"),
                  {KedvValtozoOregsegiNyugdijminimum, d.dateTimeToSql(QDateTime(datum, QTime(0, 0)))});
}

Currency KedvOsszegService::SzamoloNyugdijminimumKell(const QDate &datum) const
{
    const auto value = SzamoloNyugdijminimum(datum);
    if (!value)
        throw KedvOsszegHiany(HianyUzenet(datum));
    return *value;
}

Currency KedvOsszegService::JogcimHatarNyugdijminimum(const QDateTime &most) const
{
    // Here the start must lie strictly before the moment; an amount starting exactly at most is
    // not used yet.
    return osszeg(QStringLiteral("WHERE Kezdete < ?"), {Dialect::of(m_db).dateTimeToSql(most)})
        .value_or(JogcimHatarAlapNyugdijminimum);
}

std::optional<Currency> KedvOsszegService::JogcimOsszegNyugdijminimum(const QDateTime &kezdete) const
{
    return osszeg(QStringLiteral("WHERE Kezdete < ?"), {Dialect::of(m_db).dateTimeToSql(kezdete)});
}

std::optional<Currency> KedvOsszegService::LegutolsoKedvOsszeg() const
{
    return osszeg(QString(), {});
}

Currency KedvOsszegService::LegutolsoKedvOsszegKell() const
{
    const auto value = LegutolsoKedvOsszeg();
    // No day is involved, so an invalid date is passed and the message leaves out its day part.
    if (!value)
        throw KedvOsszegHiany(HianyUzenet(QDate()));
    return *value;
}

QDateTime KedvOsszegService::LegutolsoEvKezdete() const
{
    const Dialect &d = Dialect::of(m_db);
    QSqlQuery q = RunQueryOn(m_db, QStringLiteral("SELECT MAX(Kezdete) FROM KedvOsszeg"));
    if (!q.next() || q.value(0).isNull())
        return {};
    const QDateTime latest = d.dateTimeFromSql(q.value(0));
    // Only the year of the latest start is kept: 15 March 2024 gives 1 January 2024, 00:00. An
    // empty table gives an invalid QDateTime, which callers have to check.
    return latest.isValid() ? QDateTime(QDate(latest.date().year(), 1, 1), QTime(0, 0)) : QDateTime();
}

QString KedvOsszegService::HianyUzenet(const QDate &datum)
{
    const QString mikorra = datum.isValid()
        ? QStringLiteral(" %1 napra").arg(datum.toString(QStringLiteral("yyyy.MM.dd")))
        : QString();
    return QStringLiteral("Nincs rögzítve öregségi nyugdíjminimum%1.\r"
                          "Töltse ki az \"Öregségi nyugdíjminimum\" táblát (Kedvezmény összegek, VáltozóAzonosító 1)!")
        .arg(mikorra);
}
