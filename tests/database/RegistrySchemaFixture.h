#pragma once
// The registry schema's test fixture: a unit, an officer and a book of 2026 on a fresh database
// of either engine, with helpers that add bands, cases, collectives and documents.

#include "database/Schema.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestSchemaDb.h"
#include "tests/support/TestText.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

// The registry's tables on both engines: their columns and keys, the rules the
// database keeps for bands, collectives, archive items and lending items, the
// keys that keep numbers single and the reference rows.
class RegistrySchema : public SchemaDbTest {
protected:
    RegistrySchema()
        : SchemaDbTest(QStringLiteral("registry"))
    {
    }
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        runTestSql(conn,
                   str("INSERT INTO IktSzervEgyseg (SzervprnID, SzervNev) "
                       "VALUES (0, 'Titkárság')"));
        szerv = one(str("SELECT MAX(SzervID) FROM IktSzervEgyseg")).toInt();
        runTestSql(conn,
                   str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES "
                       "('Kiss Anna', 1)"));
        dolgozo = one(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
        konyv = book(2026);
    }

    const Dialect &d() const { return Dialect::of(conn); }

    // The error number the program reports for a statement (0: it ran).
    int code(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(conn);
        if (!q.prepare(sql))
            return d().errorCode(q.lastError());
        for (const QVariant &v : values)
            q.addBindValue(v);
        q.exec();
        return d().errorCode(q.lastError());
    }

    int book(int year)
    {
        runTestSql(conn,
                   str("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID) "
                       "VALUES ('PH', 'Polgármesteri', ?, ?)"),
                   {year, szerv});
        return one(str("SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv")).toInt();
    }
    // A band from lo to hi (0: no upper limit); the error number of the insert.
    int band(const QString &name, int lo, int hi)
    {
        return code(
            str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, "
                "SavFelsohatar, SavKovetkezo, "
                "SavKellFelsohatar, SzervEgysegID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {name, konyv, lo, hi > 0 ? QVariant(hi) : QVariant(QMetaType::fromType<int>()), lo, hi > 0 ? 1 : 0, szerv});
    }
    int bandId(const QString &name)
    {
        return one(str("SELECT SavID FROM IktSavok WHERE SavMegnev = ?"), {name}).toInt();
    }
    int caseOf(int sav, int foszam)
    {
        runTestSql(conn,
                   str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, "
                       "IFSavID, IFSzervEgysegID, IFTargy) "
                       "VALUES (?, 2026, ?, ?, ?, 'Tárgy')"),
                   {foszam, konyv, sav, szerv});
        return one(str("SELECT MAX(IktFoszamID) FROM IktFoszam")).toInt();
    }
    int collective(int gyujto)
    {
        return code(str("INSERT INTO IktFoszam (IFFoGyujto, IFEv, IFIktatoKonyvID, "
                        "IFSzervEgysegID, IFTargy) "
                        "VALUES (?, 2026, ?, ?, 'Gyűjtő')"),
                    {gyujto, konyv, szerv});
    }
    int document(int foszamId, int alszam)
    {
        const int id = one(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toInt();
        runTestSql(conn,
                   str("INSERT INTO IktElintezesiIdo (Megnevezes, "
                       "NapokSzama) VALUES ('30 nap', 30)"));
        const QVariant elint = one(str("SELECT MAX(ID) FROM IktElintezesiIdo"));
        const QVariant irany = one(str("SELECT ID FROM IratIranya WHERE Megnevezes = 'Bejövő külső'"));
        runTestSql(conn,
                   str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, "
                       "IATargy, IranyID, IAElintIdo) "
                       "VALUES (?, ?, ?, 'Kérelem', ?, ?)"),
                   {id, foszamId, alszam, irany, elint});
        return id;
    }

    // A table's columns in order: "+" an identity key, "*" a key given by the program, "!"
    // required.
    void expectColumns(const char *name, const char *columnList)
    {
        const QString table = str(name);
        QList<CatalogColumn> columns;
        ASSERT_TRUE(d().tableColumns(conn, table, &columns)) << name;
        QStringList expected;
        for (QString c : str(columnList).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QChar mark = c.back();
            const bool identity = mark == QLatin1Char('+');
            const bool key = identity || mark == QLatin1Char('*');
            const bool required = key || mark == QLatin1Char('!');
            if (required)
                c.chop(1);
            expected << c.toLower();
            const auto found = std::find_if(columns.cbegin(), columns.cend(), [&](const CatalogColumn &col) {
                return col.name.compare(c, Qt::CaseInsensitive) == 0;
            });
            ASSERT_NE(found, columns.cend()) << name << "." << c.toStdString();
            EXPECT_EQ(found->key, key) << name << "." << c.toStdString();
            // a key is required by being one (the engines' catalogues tell it apart differently)
            if (!key) {
                EXPECT_EQ(found->required, required) << name << "." << c.toStdString();
            }
            if (identity) {
                EXPECT_TRUE(found->autoIncrement) << name << "." << c.toStdString();
            }
        }
        QStringList actual;
        for (const CatalogColumn &col : columns)
            actual << col.name.toLower();
        EXPECT_EQ(actual, expected) << name;
    }

    int szerv = 0;
    int dolgozo = 0;
    int konyv = 0;
};
