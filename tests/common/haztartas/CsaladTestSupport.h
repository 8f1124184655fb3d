/*
 * Puts family rows into the household fixture's database by direct insert and reads them back as
 * text for comparison. A test creates a family with addCsalad, hands its ID and a client's ID to
 * addCsaladTag, and compares the outcome through tagok. SetUp has to finish first, because it
 * registers the family routines on top of what the base fixture prepares.
 */
#pragma once
// The fixture of the family tests: the household fixture with the family routine registered and
// family memberships added by statement.

#include "HaztartasTestSupport.h"

#include "common/model/households/CsaladService.h"

namespace csaladtest {

class CsaladTest : public haztartastest::HaztartasTest {
protected:
    void SetUp() override
    {
        HaztartasTest::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function, so the state is
        // tested here before the routines are registered.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerCsaladRoutines();
    }

    int addCsalad()
    {
        return insert(QStringLiteral("SzeCsalad"), {QStringLiteral("Megjegyzes")}, {QString()}, QStringLiteral("ID"));
    }
    // A membership; invalid dates are left empty.
    int addCsaladTag(int csalad, int ugyfel, const QVariant &rokoniAg = {}, const QDate &kezdete = {},
                     const QDate &vege = {}, bool egyuttEl = true, const QVariant &osszetetel = {})
    {
        const Dialect &d = Dialect::of(conn());
        // An invalid date becomes a null QVariant that still carries the QDateTime type; a valid
        // day is bound as its midnight.
        auto nap = [&d](const QDate &day) {
            return day.isValid() ? d.dateTimeToSql(QDateTime(day, QTime(0, 0)))
                                 : QVariant(QMetaType::fromType<QDateTime>());
        };
        auto id = [](const QVariant &v) { return v.isValid() ? v : QVariant(QMetaType::fromType<int>()); };
        return insert(QStringLiteral("SzeCsaladTag"),
                      {QStringLiteral("CsaladID"), QStringLiteral("UgyfelID"), QStringLiteral("RokoniAgID"),
                       QStringLiteral("TagsagKezdete"), QStringLiteral("TagsagVege"),
                       QStringLiteral("CsaladdalEgyuttEl"), QStringLiteral("CsaladiOsszetetelID")},
                      {csalad, ugyfel, id(rokoniAg), nap(kezdete), nap(vege), egyuttEl ? 1 : 0, id(osszetetel)},
                      QStringLiteral("ID"));
    }
    int osszetetel(const QString &nev)
    {
        return value(QStringLiteral("SELECT ID FROM SzeCsaladiOsszetetel WHERE MEGNEVEZES = ?"), {nev}).toInt();
    }
    // The members of the family as "client:role:composition" lines by client, "-" for empty.
    QStringList tagok(int csalad)
    {
        // Ordering by client makes the lines independent of the order in which members were added.
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("SELECT UgyfelID, RokoniAgID, CsaladiOsszetetelID FROM SzeCsaladTag "
                                 "WHERE CsaladID = ? ORDER BY UgyfelID"));
        q.addBindValue(csalad);
        q.exec();
        QStringList out;
        auto text = [](const QVariant &v) { return v.isNull() ? QStringLiteral("-") : v.toString(); };
        while (q.next())
            out << QStringLiteral("%1:%2:%3").arg(text(q.value(0)), text(q.value(1)), text(q.value(2)));
        return out;
    }
};

} // namespace csaladtest
