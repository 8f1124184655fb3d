/*
 * Gives a payment test a schema database already filled with payment items, and short queries to
 * check what happened to their split rows. The base SetUp has to come first because it provides
 * conn, on which the fixture is then built; derived fixtures call this SetUp before adding rows of
 * their own. The readers return rows in key order or a single value, while attempt hands back the
 * error of a statement that a test expects to be refused.
 */
#pragma once
// A database with the schema and what payment items need (PugyFixture), and helpers that read
// the split rows of items.

#include "payments/model/splits/PugyBontas.h"
#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "tests/payments/PugyFixture.h"
#include "tests/support/TestSchemaDb.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

class PugyDbTest : public SchemaDbTest, protected PugyFixture {
protected:
    explicit PugyDbTest(QString connectionName)
        : SchemaDbTest(std::move(connectionName))
    {
    }

    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // asked for here before anything is built on conn.
        if (IsSkipped() || HasFatalFailure())
            return;
        buildPugyFixture(conn);
    }

    // The split rows of an item in key order: title ("U" the payee, "L" rent, "T" maintenance)
    // and amount in forints.
    QStringList sorok(int pugy)
    {
        QSqlQuery q = runTestSql(
            conn, QStringLiteral("SELECT BontasJogcimID, Osszeg FROM PugyPenzugyBontas WHERE PugyID = ? ORDER BY PugyBontasID"),
            {pugy});
        QStringList out;
        while (q.next()) {
            const int j = q.value(0).toInt();
            // The letters hide ids that the database hands out, so expected texts stay fixed. A
            // title outside the three shows as its number.
            const QString cim = j == PugyBontas::UgyfelnekJogcim ? QStringLiteral("U")
                : j == m_lakber                     ? QStringLiteral("L")
                : j == m_tartas                     ? QStringLiteral("T")
                                                    : QString::number(j);
            out << cim + QLatin1Char(' ') + d().currencyFromSql(q.value(1)).toPlainString(0, QLatin1Char('.'));
        }
        return out;
    }
    // Same filter and order as sorok, so the key at an index belongs to the text at that index.
    QList<int> kulcsok(int pugy)
    {
        QSqlQuery q = runTestSql(
            conn, QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE PugyID = ? ORDER BY PugyBontasID"),
            {pugy});
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    int sor(int pugy, int jogcim)
    {
        return one(QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE PugyID = ? AND BontasJogcimID = ?"),
                   {pugy, jogcim})
            .toInt();
    }
    QString allapot(int pugy) { return one(QStringLiteral("SELECT Fizetve FROM PugyPenzugy WHERE PugyID = ?"), {pugy}).toString(); }
    QString sorAllapot(int bontas)
    {
        return one(QStringLiteral("SELECT Fizetve FROM PugyPenzugyBontas WHERE PugyBontasID = ?"), {bontas}).toString();
    }

    // The statement's error; an empty one when it ran.
    QSqlError attempt(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(conn);
        // A refusal may come at prepare or only at exec, so both errors are handed back.
        if (!q.prepare(sql))
            return q.lastError();
        for (const QVariant &b : binds)
            q.addBindValue(b);
        q.exec();
        return q.lastError();
    }
};
