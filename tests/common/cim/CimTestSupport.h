/*
 * Writes address rows straight into the database, so a test can prepare its data without going
 * through a window. The add helpers name a table, its columns and its key column and hand the
 * values to insert(), whose int result the tests use as the key of the new row. Those keys chain
 * the rows together: a country's key goes into a settlement and a type's key into a street, so the
 * referred row has to be added first.
 */
#pragma once
// The fixture of the address register tests: the register fixture with countries, settlements,
// public-space types and streets added by statement, and the program type set per test.

#include "tests/common/administration/RegisterTestSupport.h"
#include "tests/support/TestLookup.h"
#include "tests/support/TestRows.h"

#include "common/model/base/ProgramIdentity.h"

namespace cimtest {

class CimTest : public admintest::RegisterTest {
protected:
    int insert(const QString &table, const QStringList &columns, const QVariantList &values, const QString &key)
    {
        return insertTestRow(conn(), table, columns, values, key);
    }
    int addOrszag(const QString &nev, const QString &kod)
    {
        return insert(QStringLiteral("CimOrszag"), {QStringLiteral("OrszagNev"), QStringLiteral("OrszagKod")},
                      {nev, kod}, QStringLiteral("OrszagID"));
    }
    // The country is a QVariant so that a null one can be passed, which stores a settlement
    // without a country.
    int addTelepules(const QString &nev, const QString &irSzam, const QVariant &orszag, bool aktiv = true)
    {
        return insert(QStringLiteral("CimTelepules"),
                      {QStringLiteral("TelepulesNev"), QStringLiteral("IrSzam"), QStringLiteral("OrszagID"),
                       QStringLiteral("Aktiv")},
                      {nev, irSzam, orszag, aktiv ? 1 : 0}, QStringLiteral("TelepulesID"));
    }
    // A type the database ships is taken as it is.
    int addJelleg(const QString &nev)
    {
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("SELECT KozJellegID FROM CimKozterJellege WHERE Megnevezes = ?"));
        q.addBindValue(nev);
        // EXPECT is used because ASSERT can't return from a function with an int result; a failed
        // query is reported and the test goes on.
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        if (q.next())
            return q.value(0).toInt();
        return insert(QStringLiteral("CimKozterJellege"), {QStringLiteral("Megnevezes")}, {nev},
                      QStringLiteral("KozJellegID"));
    }
    int addUtca(const QString &nev, int jelleg, const QString &jellegNev, bool aktiv = true)
    {
        // The full name is put together here, "Fő" and "utca" giving "Fő utca". Nothing compares
        // jellegNev with the type behind jelleg, so the caller must pass the two matching.
        return insert(QStringLiteral("CimUtca"),
                      {QStringLiteral("KozteruletNev"), QStringLiteral("JellegID"), QStringLiteral("UtcaNev"),
                       QStringLiteral("Aktiv")},
                      {nev, jelleg, nev + QLatin1Char(' ') + jellegNev, aktiv ? 1 : 0}, QStringLiteral("UtcaID"));
    }
    int addPTell(const QString &ertek, const QString &tipus)
    {
        return insert(QStringLiteral("PTell_Kodtabla"), {QStringLiteral("Ertek"), QStringLiteral("SzotarTipus")},
                      {ertek, tipus}, QStringLiteral("ID"));
    }
};

} // namespace cimtest
