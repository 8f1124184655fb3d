#pragma once
// A database of each engine with the whole schema on a connection of the test's own, and the
// statement and client helpers of the client's edit session tests.

#include "platform/data/Dialect.h"
#include "tests/support/TestDb.h"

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
    QSqlDatabase conn() const { return QSqlDatabase::database(QString::fromLatin1(Kapcsolat), false); }

    void exec(const QString &sql, const QVariantList &binds = {}) { runTestSql(conn(), sql, binds); }
    QVariant value(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q = runTestSql(conn(), sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    int count(const QString &sql, const QVariantList &binds = {}) { return value(sql, binds).toInt(); }
    int insert(const QString &table, const QStringList &columns, const QVariantList &values, const QString &key)
    {
        QSqlDatabase c = conn();
        QSqlQuery q(c);
        q.prepare(Dialect::of(c).insertReturning(table, columns, key));
        for (const QVariant &v : values)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
        return q.value(0).toInt();
    }
    int addUgyfel(const QString &vez, const QString &uto, const QVariant &szulido = {}, const QString &anyja = {},
                  bool aktiv = true, const QString &tipus = QStringLiteral("J"), const QVariant &kepviselo = {})
    {
        const Dialect &d = Dialect::of(conn());
        return insert(QStringLiteral("SzeUgyfel"),
                      {QStringLiteral("UgyfelNev"), QStringLiteral("vez_nev"), QStringLiteral("uto_nev"),
                       QStringLiteral("szulido"), QStringLiteral("anyjaneve"), QStringLiteral("aktiv"),
                       QStringLiteral("TipusID"), QStringLiteral("KepviseloID")},
                      {vez + QLatin1Char(' ') + uto, vez, uto,
                       szulido.isValid() ? d.dateToSql(szulido.toDate()) : QVariant(QMetaType::fromType<QString>()),
                       anyja.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(anyja), aktiv ? 1 : 0,
                       tipus, kepviselo.isValid() ? kepviselo : QVariant(QMetaType::fromType<int>())},
                      QStringLiteral("UgyfelID"));
    }
};
