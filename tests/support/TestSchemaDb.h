#pragma once
// A throwaway database of each engine, open on a named connection, with the whole schema.

#include "database/Schema.h"
#include "tests/support/TestDb.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <utility>

class SchemaDbTest : public DbTest {
protected:
    explicit SchemaDbTest(QString connectionName)
        : m_connectionName(std::move(connectionName))
    {
    }
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(db->open(m_connectionName, &error)) << error.toStdString();
        conn = QSqlDatabase::database(m_connectionName, false);
        ASSERT_TRUE(Schema::update(conn, &error)) << error.toStdString();
    }
    void TearDown() override
    {
        conn = QSqlDatabase();
        DbTest::TearDown();
    }

    // The first column of the first row; null without a row. A failing statement fails the test.
    QVariant one(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q = runTestSql(conn, sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }

    QSqlDatabase conn;

private:
    QString m_connectionName;
};
