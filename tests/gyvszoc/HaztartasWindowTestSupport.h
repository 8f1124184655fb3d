/*
 * Gives each window test a live session token on top of the base register fixture. SetUp registers
 * the token tables and takes a token over the test connection, and TearDown gives it back before
 * the base fixture's own TearDown runs. The query helpers use that same connection, so they need a
 * SetUp that ran to its end.
 */
#pragma once
// The fixture of the household dialogs' window tests: a register database with a session
// token (and the welfare routines unless a test opts out) and small statement helpers.

#include "common/model/base/SessionToken.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "tests/common/administration/RegisterTestSupport.h"

class FogyHaztartasTest : public admintest::RegisterTest {
protected:
    explicit FogyHaztartasTest(bool rutinok = true)
        : m_rutinok(rutinok)
    {
    }
    void SetUp() override
    {
        RegisterTest::SetUp();
        // A skip or fatal failure in the base returns here normally, so it must be tested before
        // the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        if (m_rutinok)
            registerGyvszocRoutines();
        registerSessionTokenTables();
        QSqlDatabase c = conn();
        currentSessionToken() = SessionToken::take(c);
    }
    void TearDown() override
    {
        if (DataModule1 && DataModule1->Connected()) {
            QSqlDatabase c = conn();
            currentSessionToken().release(c);
        }
        // Cleared even without a connection, or the next test would start with this one's token.
        currentSessionToken() = SessionToken();
        RegisterTest::TearDown();
    }
    QVariant one(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(conn());
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
    QVariant money(const char *text) const
    {
        return Dialect::of(conn()).currencyToSql(*Currency::parse(QString::fromLatin1(text)));
    }

private:
    bool m_rutinok;
};
