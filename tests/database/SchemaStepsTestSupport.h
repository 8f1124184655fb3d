#pragma once
// A database taken through a chosen part of the built-in schema steps on a connection of its own,
// with the statement helpers the schema tests read and write it through.

#include "database/Schema.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestDb.h"

#include <QSqlError>
#include <QSqlQuery>

class SchemaStepsDbTest : public DbTest {
protected:
    // Opens the connection name and takes it through steps (from SetUp, under ASSERT_NO_FATAL_FAILURE).
    void openWithSteps(const QString &name, const QList<SchemaStep> &steps)
    {
        QString error;
        ASSERT_TRUE(db->open(name, &error)) << error.toStdString();
        conn = QSqlDatabase::database(name, false);
        ASSERT_TRUE(Schema::update(conn, steps, &error)) << error.toStdString();
    }
    void TearDown() override
    {
        conn = QSqlDatabase();
        DbTest::TearDown();
    }

    const Dialect &d() const { return Dialect::of(conn); }

    QSqlError run(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(conn);
        if (!q.prepare(sql))
            return q.lastError();
        for (const QVariant &v : values)
            q.addBindValue(v);
        q.exec();
        return q.lastError();
    }
    // The error number the program reports for a statement (0: it ran).
    int code(const QString &sql, const QVariantList &values = {}) { return d().errorCode(run(sql, values)); }
    QVariant one(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(conn);
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    QSqlDatabase conn;
};
