/*
 * Opens a test database under the connection name "catalogue", brings its schema up to date and
 * lets derived fixtures write and read catalogue rows through conn. SetUp must have succeeded
 * before conn, dialect() or a helper is used, and TearDown lets go of conn before the base class
 * cleans up. Dates and amounts pass through dialect() on their way into a statement, so one insert
 * serves each engine.
 */
#pragma once
// A database of each engine with the whole schema, and helpers that write catalogue rows in
// the engine's own form.

#include "database/Schema.h"
#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestDb.h"

#include <QDateTime>
#include <QSqlQuery>

class CatalogueDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base class only leaves that function, so it has to be
        // checked here before db is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(db->open(QStringLiteral("catalogue"), &error)) << error.toStdString();
        // The false argument keeps Qt from opening the connection again; db has just opened it.
        conn = QSqlDatabase::database(QStringLiteral("catalogue"), false);
        ASSERT_TRUE(Schema::update(conn, &error)) << error.toStdString();
    }
    void TearDown() override
    {
        // Qt expects no handle to be held when a connection is removed, so the copy is cleared
        // before the base class's teardown.
        conn = QSqlDatabase();
        DbTest::TearDown();
    }

    const Dialect &dialect() const { return Dialect::of(conn); }
    static QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

    void addKedvOsszeg(const QDateTime &kezdete, qint64 osszeg, int valtozo)
    {
        runTestSql(
            conn,
            QStringLiteral("INSERT INTO KedvOsszeg (Kezdete, Osszeg, PenznemID, KedvValtozoID) VALUES (?, ?, 1, ?)"),
            {dialect().dateTimeToSql(kezdete), dialect().currencyToSql(Currency::fromInt(osszeg)), valtozo});
    }
    int addJogcim(int ellForma, const QString &nev)
    {
        // The insert below takes the lowest SzamolasModID. On an empty table MIN would still
        // return one row, with NULL, so one mode is created first.
        if (one(QStringLiteral("SELECT COUNT(*) FROM EllSzamolasMod")).toInt() == 0)
            runTestSql(conn, QStringLiteral("INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Havi')"));
        runTestSql(conn,
                   QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) "
                                  "SELECT ?, ?, MIN(SzamolasModID), 'R' FROM EllSzamolasMod"),
                   {nev, ellForma});
        // The highest key is that of the row just inserted, as long as keys ascend and nothing
        // else writes to the table.
        return one(QStringLiteral("SELECT MAX(JogcimID) FROM EllJogcim")).toInt();
    }
    void addJogcimOsszeg(int jogcim, const QDateTime &kezdete, qint64 osszeg)
    {
        runTestSql(
            conn,
            QStringLiteral("INSERT INTO EllJogcimOsszeg (JogcimID, Kezdete, Osszeg, PenznemID) VALUES (?, ?, ?, 1)"),
            {jogcim, dialect().dateTimeToSql(kezdete), dialect().currencyToSql(Currency::fromInt(osszeg))});
    }
    // Gives the first column of the first row. Without a row the result is an invalid QVariant,
    // which toInt() turns into 0.
    QVariant one(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q = runTestSql(conn, sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }

    QSqlDatabase conn;
};
