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

// A database taken through every built-in step before one step of a series: the ground that
// step's upgrade test fills with rows of the old shape before taking it through the step.
class StepUpgradeDbTest : public SchemaStepsDbTest {
protected:
    StepUpgradeDbTest(const char *series, const char *step)
        : m_series(QString::fromLatin1(series)),
          m_step(QString::fromLatin1(step))
    {
    }
    void SetUp() override
    {
        SchemaStepsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QList<SchemaStep> steps;
        for (const SchemaStep &s : Schema::builtInSteps()) {
            if (s.series == m_series && s.name == m_step)
                break;
            steps << s;
        }
        openWithSteps(m_step, steps);
    }
    // Runs an insert and answers the largest key of its table: the row just made.
    qint64 beszur(const QString &sql, const char *key, const char *table, const QVariantList &binds = {})
    {
        runTestSql(conn, sql, binds);
        return one(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(key), QLatin1String(table))).toLongLong();
    }

private:
    QString m_series, m_step;
};
