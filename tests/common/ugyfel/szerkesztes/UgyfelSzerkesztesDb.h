/*
 * Gives each test an open, named connection to the test database and short helpers for running
 * statements, reading one value and adding rows. SetUp opens the connection, and conn() finds it
 * again by name, so the helpers and a session built on conn() work on the same one.
 */
#pragma once
// A database of each engine with the whole schema on a connection of the test's own, and the
// statement and client helpers of the client's edit session tests.

#include "platform/data/Dialect.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestRows.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

class UgyfelSzerkesztesDbTest : public DbTest {
protected:
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString hiba;
        ASSERT_TRUE(db->open(Kapcsolat, &hiba)) << hiba.toStdString();
    }

    static constexpr const char *Kapcsolat = "ugyfel_szerkesztes";
    // The false keeps the lookup from opening the connection, which is left to SetUp.
    QSqlDatabase conn() const { return QSqlDatabase::database(QString::fromLatin1(Kapcsolat), false); }

    void exec(const QString &sql, const QVariantList &binds = {}) { runTestSql(conn(), sql, binds); }
    // First column of the first row. With no row the result is an invalid QVariant, which count()
    // turns into 0, so there a missing row and a stored 0 look alike.
    QVariant value(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q = runTestSql(conn(), sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    int count(const QString &sql, const QVariantList &binds = {}) { return value(sql, binds).toInt(); }
    int insert(const QString &table, const QStringList &columns, const QVariantList &values, const QString &key)
    {
        return insertTestRow(conn(), table, columns, values, key);
    }
    int addUgyfel(const QString &vez, const QString &uto, const QVariant &szulido = {}, const QString &anyja = {},
                  bool aktiv = true, const QString &tipus = QStringLiteral("J"), const QVariant &kepviselo = {})
    {
        return insertTestUgyfel(conn(), vez, uto, szulido, anyja, aktiv, tipus, kepviselo);
    }
};
