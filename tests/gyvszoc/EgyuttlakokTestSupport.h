/*
 * Adds families and stored income rows to the fixture it extends. A test writes the members, puts
 * earlier calculations into SzeUgyfelJov with jovSor, runs the service and reads the table back
 * through count. The persons made by szemely are input for the service and touch no table, so
 * their ids must belong to clients created before if they are to be stored.
 */
#pragma once
// Households, families and income rows of the co-residents' calculation on each engine.

#include "welfare/model/meanstest/EgyuttlakokService.h"
#include "tests/gyvszoc/FogyEgysegTestSupport.h"

class EgyuttlakokDbTest : public FogyEgysegDbTest {
protected:
    int csalad(const QList<QPair<int, bool>> &tagok)
    {
        runTestSql(conn, QStringLiteral("INSERT INTO SzeCsalad (Megjegyzes) VALUES ('c')"));
        const int id = one(QStringLiteral("SELECT MAX(ID) FROM SzeCsalad")).toInt();
        for (const auto &[ugyfel, egyutt] : tagok)
            csaladTag(id, ugyfel, egyutt);
        return id;
    }
    void csaladTag(int csaladId, int ugyfel, bool egyutt = true)
    {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO SzeCsaladTag (CsaladID, UgyfelID, CsaladdalEgyuttEl) VALUES (?, ?, ?)"),
                   {csaladId, ugyfel, int(egyutt)});
    }
    // An income row of a calculation.
    void jovSor(int ugyfel, int joinType, const QDateTime &joinDate, qint64 income, const QVariant &kerelem = {},
                const QVariant &felvetel = {}, const QVariant &handle = {}, const QVariant &kell = {})
    {
        // An argument left out is bound as a typed null, which lets a test tell a missing flag or
        // key from 0. Handle is typed as a 64-bit integer because tokens are that wide. The amount
        // goes into both Income and IncomeWage, so the total agrees with its one component.
        runTestSql(conn,
                   QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, KerelemID, FelvetelID, JoinType, JoinDate, "
                                  "Income, IncomeWage, Handle, Kell) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {ugyfel, kerelem.isValid() ? kerelem : nullInt(), felvetel.isValid() ? felvetel : nullInt(),
                    joinType, dialect().dateTimeToSql(joinDate), money(income), money(income),
                    handle.isValid() ? handle : QVariant(QMetaType::fromType<qlonglong>()),
                    kell.isValid() ? kell : nullInt()});
    }
    // The condition becomes part of the statement as text. Its values belong in binds, in the
    // order of the question marks.
    int count(const QString &where, const QVariantList &binds = {})
    {
        return one(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE ") + where, binds).toInt();
    }
    // The whole income is entered as wage, and the other components keep their defaults.
    static EgyuttlakTag szemely(int id, qint64 jovedelem, bool kell = true)
    {
        EgyuttlakTag t;
        t.TagID = id;
        t.ugyfelnev = QStringLiteral("Tag %1").arg(id);
        t.kell = kell;
        t.Jovedelem = Currency::fromInt(jovedelem);
        t.IncomeWage = Currency::fromInt(jovedelem);
        return t;
    }
};
