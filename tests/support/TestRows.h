#pragma once
// Fixture rows written by statement: a row with its generated key returned, and a client.

#include "platform/data/Dialect.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

// Inserts one row and returns the key the engine gave it.
inline int insertTestRow(const QSqlDatabase &c, const QString &table, const QStringList &columns,
                         const QVariantList &values, const QString &key)
{
    QSqlQuery q(c);
    q.prepare(Dialect::of(c).insertReturning(table, columns, key));
    for (const QVariant &v : values)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
    return q.value(0).toInt();
}

// A client row (family and given name, birth date, mother's name, active, type, representative).
inline int insertTestUgyfel(const QSqlDatabase &c, const QString &vez, const QString &uto, const QVariant &szulido,
                            const QString &anyja, bool aktiv, const QString &tipus, const QVariant &kepviselo)
{
    const Dialect &d = Dialect::of(c);
    return insertTestRow(c, QStringLiteral("SzeUgyfel"),
                         {QStringLiteral("UgyfelNev"), QStringLiteral("vez_nev"), QStringLiteral("uto_nev"),
                          QStringLiteral("szulido"), QStringLiteral("anyjaneve"), QStringLiteral("aktiv"),
                          QStringLiteral("TipusID"), QStringLiteral("KepviseloID")},
                         {vez + QLatin1Char(' ') + uto, vez, uto,
                          szulido.isValid() ? d.dateToSql(szulido.toDate()) : QVariant(QMetaType::fromType<QString>()),
                          anyja.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(anyja), aktiv ? 1 : 0,
                          tipus, kepviselo.isValid() ? kepviselo : QVariant(QMetaType::fromType<int>())},
                         QStringLiteral("UgyfelID"));
}
