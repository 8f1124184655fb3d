/*
 * Prepares a database for the registry tests and fills it with linked rows by plain SQL, past the
 * registry's own routines. The schema fixture is set up first, and the routines are registered
 * only when it neither skipped nor failed. The builders feed one another: a book with its band
 * comes first, a case takes its book and unit from the band, and a document hangs on a case. New
 * ids are mostly read back as the highest key straight after the insert, so a builder must not be
 * interrupted by another insert into the same table.
 */
#pragma once
// A database of each engine with the whole schema and the registry's routines, and small
// builders of the registry's rows: a year, a unit, a book with a band, cases and documents.

#include "registry/model/numbering/IktatoRoutines.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestSchemaDb.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

class RegistryDbTest : public SchemaDbTest {
protected:
    RegistryDbTest()
        : SchemaDbTest(QStringLiteral("regviews"))
    {
    }
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Tests call the routines by name, so they have to be registered before any test body
        // runs.
        registerIktatoRoutines();
    }

    const Dialect &dialect() const { return Dialect::of(conn); }
    // The two helpers turn Qt dates into the form the connected engine expects, so the same test
    // text runs on both.
    QVariant date(int y, int m, int d) const { return dialect().dateToSql(QDate(y, m, d)); }
    QVariant dateTime(const QDateTime &value) const { return dialect().dateTimeToSql(value); }

    // Right only when keys grow and the wanted row was the last one inserted. On an empty table
    // MAX is NULL, which reads as 0.
    int lastId(const QString &table, const QString &key)
    {
        return one(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)).toInt();
    }

    // A year record with a registration-number mask; returns the year.
    int addYear(int year, const QString &mask = QStringLiteral("<Foszam>-<alszam>/<ev>"), int alszamKezdo = 1,
                bool letakar = false, const QString &egyedi = QString(), bool onkormanyzati = true)
    {
        // The first year also makes the handling type that the insert below looks up with MIN(ID);
        // later years reuse it.
        if (one(QStringLiteral("SELECT COUNT(*) FROM IktIratkezelesTipus")).toInt() == 0)
            runTestSql(conn,
                       QStringLiteral("INSERT INTO IktIratkezelesTipus (Azonosito, Megnevezes, Iktatoszammaszk) "
                                      "VALUES ('A', 'Alap', '<Foszam>-<alszam>/<ev>')"));
        // A null egyedi is bound as a typed NULL, while an empty but non-null string is stored as
        // it is. Flags are bound as 1 or 0, and the masks that callers cannot choose get fixed
        // texts.
        runTestSql(
            conn,
            QStringLiteral("INSERT INTO IktEvek (IKtEv, Alszamkezdosorszama, Onkormanyzati, Irattaritetelszammaszk, "
                           "Erkeztetoszammaszk, Erkeztetosorszammaszk, Erkkonyvazmaszk, Iratkezeles, "
                           "Iktatoszammaszk, IKtElsoalszamletakar, KimenoIratAzonmaszk, egyedi_azonosito) "
                           "VALUES (?, ?, ?, '<Focsoport><Ugykorszam><Selejtev>', 'x', 'x', 'x', "
                           "(SELECT MIN(ID) FROM IktIratkezelesTipus), ?, ?, 'x', ?)"),
            {year, alszamKezdo, onkormanyzati ? 1 : 0, mask, letakar ? 1 : 0,
             egyedi.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(egyedi)});
        return year;
    }
    int addUnit()
    {
        runTestSql(conn, QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Titkárság')"));
        return lastId(QStringLiteral("IktSzervEgyseg"), QStringLiteral("SzervID"));
    }
    // A book of the year with one band from lower (its collectives below); returns the band's id (the book in *book).
    int addBookWithBand(int year, const QString &code, int lower, int *book)
    {
        // Each book gets a new unit, so two books never share one, though the units have the same
        // name.
        const int unit = addUnit();
        // Collective numbers 1 .. lower - 1 lie below the band.
        runTestSql(conn,
                   QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {code.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(code),
                    QStringLiteral("Könyv ") + code, year, unit, lower - 1});
        *book = lastId(QStringLiteral("IktIktatoKonyv"), QStringLiteral("IktatoKonyvID"));
        // The next number starts at the lower bound: for lower 301 the band gives 301 first and
        // the book's collective limit is 300; for lower 1 the limit is 0.
        runTestSql(conn,
                   QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, "
                                  "SzervEgysegID) VALUES ('Sáv', ?, ?, ?, ?)"),
                   {*book, lower, lower, unit});
        return lastId(QStringLiteral("IktSavok"), QStringLiteral("SavID"));
    }
    // A case (foszam) or, with foszam 0, a collective (gyujto) of the band's book.
    int addCase(int year, int band, int foszam, int gyujto = 0)
    {
        // The row is built by a SELECT on the band, so the band must exist or nothing is inserted.
        // Collectives need the band too, to find book and unit, though their own IFSavID stays
        // NULL. For example foszam 0 with gyujto 3 stores NULL, 3 and no band.
        runTestSql(conn,
                   QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFFoGyujto, IFIktatoKonyvID, IFSavID, "
                                  "IFSzervEgysegID, IFTargy, IktAllapotID) "
                                  "SELECT ?, ?, ?, SavIktatoKonyv, ?, SzervEgysegID, 'Tárgy', 1 FROM IktSavok "
                                  "WHERE SavID = ?"),
                   {foszam > 0 ? QVariant(foszam) : QVariant(QMetaType::fromType<int>()), year,
                    gyujto > 0 ? QVariant(gyujto) : QVariant(QMetaType::fromType<int>()),
                    foszam > 0 ? QVariant(band) : QVariant(QMetaType::fromType<int>()), band});
        return lastId(QStringLiteral("IktFoszam"), QStringLiteral("IktFoszamID"));
    }
    int addDocument(int foszamId, int alszam)
    {
        if (one(QStringLiteral("SELECT COUNT(*) FROM IratIranya")).toInt() == 0)
            runTestSql(conn, QStringLiteral("INSERT INTO IratIranya (Megnevezes) VALUES ('Bejövő külső')"));
        // The key is not generated but given here as the highest id plus one, which is 1 in an
        // empty table.
        const int id = one(QStringLiteral("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toInt();
        // The row starts with IALogolas 1, so a later update is flagged for logging unless it
        // writes 0 itself.
        runTestSql(conn,
                   QStringLiteral("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, "
                                  "IAElintIdo, IALogolas) VALUES (?, ?, ?, 'Irat', (SELECT MIN(ID) FROM IratIranya), "
                                  "?, 1)"),
                   {id, foszamId, alszam, elintIdo()});
        return id;
    }
    // A processing time for documents: the first one there is, else a new one of 30 days.
    int elintIdo()
    {
        if (one(QStringLiteral("SELECT COUNT(*) FROM IktElintezesiIdo")).toInt() == 0)
            return addElintIdo(30, 0, false);
        return one(QStringLiteral("SELECT MIN(ID) FROM IktElintezesiIdo")).toInt();
    }
    // The name comes from the number of days, so 30 gives "30 nap". The row is stored as not being
    // the default.
    int addElintIdo(int napok, int munkanapok, bool egyedi)
    {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama, Munkanapokszama, Egyedi, "
                                  "Alapertelmezett) VALUES (?, ?, ?, ?, 0)"),
                   {QStringLiteral("%1 nap").arg(napok), napok, munkanapok, egyedi ? 1 : 0});
        return lastId(QStringLiteral("IktElintezesiIdo"), QStringLiteral("ID"));
    }
};
