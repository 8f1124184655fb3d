/*
 * Writes households and memberships straight into the database and reads them back, so that a test
 * can prepare its data without the window and check what was really saved. Households and clients
 * come first, because a membership row refers to both by id. The small readers return plain
 * numbers or text that can be compared in one step.
 */
#pragma once
// The fixture of the household tests: the client fixture with households and members added by
// statement, the household routines registered and the roles by name.

#include "tests/common/ugyfel/UgyfelTestSupport.h"

#include "common/model/households/HaztartasService.h"

namespace haztartastest {

class HaztartasTest : public ugyfeltest::UgyfelTest {
protected:
    void SetUp() override
    {
        UgyfelTest::SetUp();
        // The base may have skipped or failed, and that ends its own function alone; the routines
        // are registered only when its setup went through.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerHaztartasRoutines();
    }

    int addHaztartas(bool aktiv = true, const QVariant &egyuttlakok = {}, const QVariant &gyermekek = {})
    {
        // A count that was not given is bound as a null of integer type, so it is stored as NULL
        // and not as 0.
        return insert(QStringLiteral("SzeHaztartas"),
                      {QStringLiteral("Aktiv"), QStringLiteral("Egyuttlakok"), QStringLiteral("GyermekekSzama")},
                      {aktiv ? 1 : 0, egyuttlakok.isValid() ? egyuttlakok : QVariant(QMetaType::fromType<int>()),
                       gyermekek.isValid() ? gyermekek : QVariant(QMetaType::fromType<int>())},
                      QStringLiteral("HaztartasID"));
    }
    void addTag(int haztartas, int ugyfel, const QVariant &rokoniAg = {}, const QString &egyeb = {})
    {
        // The date is fixed and goes through the dialect of the current connection, so the same
        // statement works with the date form of either engine. An empty wording is stored as NULL.
        exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum, RokoniAgID, SzerepkorEgyeb) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {haztartas, ugyfel, Dialect::of(conn()).dateTimeToSql(QDateTime(QDate(2024, 1, 1), QTime(0, 0))),
              rokoniAg.isValid() ? rokoniAg : QVariant(QMetaType::fromType<int>()),
              egyeb.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(egyeb)});
    }
    int szerepkor(const QString &nev)
    {
        // An unknown name gives 0 and no error, so a misspelt role shows up later as a wrong id.
        return value(QStringLiteral("SELECT ID FROM SzeRokoniAg WHERE MEGNEVEZES = ?"), {nev}).toInt();
    }
    int lakHasznalat(const QString &nev)
    {
        return value(QStringLiteral("SELECT ID FROM SzeLakHasznalat WHERE Megnevezes = ?"), {nev}).toInt();
    }
    // The household of the client; 0 when none.
    int haztartasa(int ugyfel)
    {
        return value(QStringLiteral("SELECT HaztartasID FROM SzeTag WHERE TagID = ?"), {ugyfel}).toInt();
    }
    // "Egyuttlakok|GyermekekSzama" of the household, "NULL" for an empty count.
    QString szamok(int haztartas)
    {
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("SELECT Egyuttlakok, GyermekekSzama FROM SzeHaztartas WHERE HaztartasID = ?"));
        q.addBindValue(haztartas);
        // A missing household or a failed query gives "none", which cannot be confused with
        // "NULL|NULL" for a household whose counts are empty.
        if (!q.exec() || !q.next())
            return QStringLiteral("none");
        auto text = [](const QVariant &v) { return v.isNull() ? QStringLiteral("NULL") : v.toString(); };
        return text(q.value(0)) + QLatin1Char('|') + text(q.value(1));
    }
};

} // namespace haztartastest
