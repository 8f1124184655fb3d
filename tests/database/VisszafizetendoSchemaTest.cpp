/*
 * Checks the repayment tables' columns, keys and delete rules by running plain SQL and comparing
 * the error numbers that come back. SetUp lays down one client, one grant and two payment items
 * and keeps their keys in the fixture; the tests hang obligations on these through obligation()
 * and upsertS(). Statements expected to be refused go through code(), which returns a number
 * instead of stopping the test. Rows pile up within a test, so the order of its statements matters
 * to the later counts and MAX lookups.
 */
#include "platform/data/Dialect.h"
#include "tests/support/TestSchemaDb.h"
#include "tests/support/TestText.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

// The repayment obligations' tables on both engines: one type-'S' obligation per payment item,
// instalments going with their obligation, repayments keeping it.
class VisszafizetendoSchema : public SchemaDbTest {
protected:
    VisszafizetendoSchema()
        : SchemaDbTest(QStringLiteral("vfizschema"))
    {
    }
    void SetUp() override
    {
        // The base comes first because everything below needs its open conn.
        SchemaDbTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own SetUp, so it has
        // to be checked here before conn is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(d().setProgramType(conn, 14, &error)) << error.toStdString();
        runTestSql(conn, str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kovács Éva')"));
        // The new row's key is read back as the highest one, which relies on keys growing with
        // each insert. The other lookups here work the same way.
        ugyfel = one(str("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
        runTestSql(conn, str("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Posta')"));
        runTestSql(conn, str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"));
        runTestSql(conn, str("INSERT INTO EllSzamolasMod (SzamolasMod, Aktiv) VALUES ('Kézi', 1)"));
        runTestSql(conn,
                   str("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) "
                       "SELECT 'Próba', 2116, MAX(SzamolasModID), 'R' FROM EllSzamolasMod"));
        // The MAX calls fold the cross join of the three tables into one row carrying the newest
        // key of each. If one of the tables were empty, the join would be empty too and all three
        // keys would come out NULL.
        runTestSql(conn,
                   str("INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, "
                       "EllFormaID, JogcimID, UgyintezoID, UtalasTipusID) "
                       "SELECT ?, ?, ?, 'H-1/2025', 2116, MAX(J.JogcimID), MAX(D.DolgozoID), MAX(U.PugyUtalasTipusID) "
                       "FROM EllJogcim J, Dolgozo D, PugyUtalasTipus U"),
                   {ugyfel, date(2025, 1, 1), date(2025, 1, 1)});
        felvetel = one(str("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt();
        // Two items of the same grant, due 1 July and 1 August 2025. Each insert selects from
        // Penznem, so without a 'HUF' row it would add nothing and raise no error.
        for (int honap : {7, 8}) {
            runTestSql(conn,
                       str("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, "
                           "UtalasPenznemID, PugyUtalasTipusID) "
                           "SELECT ?, ?, ?, 'F', PenznemID, "
                           "(SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus) FROM Penznem WHERE RovidNev = 'HUF'"),
                       {felvetel, date(2025, honap, 1), money(40000)});
        }
        // July's item went in first and has the lower key, August's the higher. The uniqueness
        // test needs two different items.
        pugy = one(str("SELECT MIN(PugyID) FROM PugyPenzugy")).toInt();
        masikPugy = one(str("SELECT MAX(PugyID) FROM PugyPenzugy")).toInt();
    }

    const Dialect &d() const { return Dialect::of(conn); }
    // Midnight of the given day, in the form the engine at hand stores, so the same test text
    // serves each dialect.
    QVariant date(int y, int m, int day) const { return d().dateTimeToSql(QDateTime(QDate(y, m, day), QTime(0, 0))); }
    QVariant money(qint64 forint) const { return d().currencyToSql(Currency::fromInt(forint)); }
    // The error number the program reports for a statement (0: it ran).
    int code(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(conn);
        // When prepare fails, exec is skipped and lastError still holds the prepare error, so a
        // statement that can't be parsed also gives a non-zero number.
        if (q.prepare(sql)) {
            for (const QVariant &v : values)
                q.addBindValue(v);
            q.exec();
        }
        return d().errorCode(q.lastError());
    }
    int obligation(const char *tipus, const QVariant &pugyId)
    {
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value. After a failed insert the function therefore still returns, with the key of an
        // older row, or 0 if the table is empty.
        EXPECT_EQ(code(str("INSERT INTO ELL_Visszafizetendo (FelvetelID, UgyfelID, EV, HONAP, OSSZEG, Tipus, PugyID) "
                           "VALUES (?, ?, 2025, 7, ?, ?, ?)"),
                       {felvetel, ugyfel, money(1000), str(tipus), pugyId}),
                  0);
        return one(str("SELECT MAX(VisszafizetendoID) FROM ELL_Visszafizetendo")).toInt();
    }
    // The statement the writers of type-'S' obligations use: an insert, or the amount of the
    // item's obligation.
    void upsertS(int pugyId, int honap, qint64 forint)
    {
        // The conflict target repeats the condition Tipus = 'S', so it needs a unique index on
        // PugyID limited to those rows. On conflict only OSSZEG is overwritten; the year, month
        // and grant of the first insert stay.
        runTestSql(conn,
                   str("INSERT INTO ELL_Visszafizetendo (FelvetelID, EV, HONAP, OSSZEG, Tipus, PugyID) "
                       "VALUES (?, 2025, ?, ?, 'S', ?) ON CONFLICT (PugyID) WHERE Tipus = 'S' "
                       "DO UPDATE SET OSSZEG = excluded.OSSZEG"),
                   {felvetel, honap, money(forint), pugyId});
    }
    // A NULL that still carries the int type, for binding to key columns.
    static QVariant null() { return QVariant(QMetaType::fromType<int>()); }

    // Keys of the rows SetUp made: the client, the grant, the July item and the August item.
    int ugyfel = 0, felvetel = 0, pugy = 0, masikPugy = 0;
};

TEST_P(VisszafizetendoSchema, TablesHaveTheirColumns)
{
    struct Shape {
        const char *table;
        const char *columns;
    };
    const Shape shapes[] = {
        {"ELL_Visszafizetendo",
         "visszafizetendoid felvetelid ugyfelid osszeg ev honap tipus pugyid ugyiratszam nyilvdatum hatjogeros "
         "visszafizvege tudomasszerzes jogosulatlanigenybevetel eredetiosszeg egyfojov toke kamat meltanyossag "
         "rendszeresseg rendszegyeb dologijavak mennyiseg me"},
        {"EllVisszafizetendoReszletek", "id visszafizetendoid kezdete vege osszeg kezdeteshow vegeshow"},
        {"Ell_visszafizetve", "visszafizetveid ugyfelid osszeg visszafizetendoid datum dologijavak mennyiseg me"},
        {"EllDologiJavak", "id nev"},
        {"EllVisszafizME", "id nev"},
    };
    // Names are lowered and joined in the order the catalogue gives them, so an extra, missing or
    // moved column fails the comparison. An unreadable table ends the test, while a mismatch lets
    // the remaining tables be checked.
    for (const Shape &s : shapes) {
        QList<CatalogColumn> columns;
        ASSERT_TRUE(d().tableColumns(conn, str(s.table), &columns)) << s.table;
        QStringList names;
        for (const CatalogColumn &c : columns)
            names << c.name.toLower();
        EXPECT_EQ(names.join(QLatin1Char(' ')), str(s.columns)) << s.table;
    }
    // the code-table editor lists both code tables; they ship empty
    EXPECT_EQ(
        one(str("SELECT COUNT(*) FROM KodTabla WHERE KOD_TABLANEV IN ('EllDologiJavak', 'EllVisszaFizME')")).toInt(),
        2);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllDologiJavak")).toInt(), 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllVisszafizME")).toInt(), 0);
}

TEST_P(VisszafizetendoSchema, OneTypeSObligationPerPaymentItem)
{
    // Takes the item's single 'S' place, so the first case below collides with it.
    obligation("S", pugy);
    struct Case {
        const char *what;
        const char *tipus;
        QVariant pugyId;
        int code;
    };
    // The cases run in order against the same table, and accepted rows stay for the next case. The
    // two rows without an item both pass because NULL keys don't count as equal in the unique
    // index.
    const Case cases[] = {
        {"second 'S' of the item", "S", pugy, DbError::UniqueKey},
        {"'S' of another item", "S", masikPugy, 0},
        {"another type on the same item", "K", pugy, 0},
        {"a second of another type", "K", pugy, 0},
        {"'S' without an item", "S", null(), 0},
        {"a second 'S' without an item", "S", null(), 0},
        {"a missing item", "S", 999999, DbError::ForeignKey},
    };
    for (const Case &c : cases)
        EXPECT_EQ(code(str("INSERT INTO ELL_Visszafizetendo (FelvetelID, OSSZEG, Tipus, PugyID) VALUES (?, ?, ?, ?)"),
                       {felvetel, money(5), str(c.tipus), c.pugyId}),
                  c.code)
            << c.what;

    // the writers' upsert: 12,000 makes the item's obligation, 15,000 changes its amount
    runTestSql(conn, str("DELETE FROM ELL_Visszafizetendo WHERE PugyID = ?"), {masikPugy});
    // The 'S' row the loop left on this item has just been deleted; otherwise this call would
    // update that row, which was inserted without a year or month, instead of inserting.
    upsertS(masikPugy, 8, 12000);
    upsertS(masikPugy, 8, 15000);
    // COUNT must be 1 for the MAX values to describe a single row. They should show 2025, month 8
    // and the grant from the first call, with 15,000 from the second.
    QSqlQuery q = runTestSql(conn,
                             str("SELECT COUNT(*), MAX(EV), MAX(HONAP), MAX(OSSZEG), MAX(FelvetelID) "
                                 "FROM ELL_Visszafizetendo WHERE Tipus = 'S' AND PugyID = ?"),
                             {masikPugy});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 2025);
    EXPECT_EQ(q.value(2).toInt(), 8);
    EXPECT_EQ(d().currencyFromSql(q.value(3)), Currency::fromInt(15000));
    EXPECT_EQ(q.value(4).toInt(), felvetel);
}

TEST_P(VisszafizetendoSchema, BrokenRowsAreRefused)
{
    // The updates below have no WHERE, so at least one row must exist: on an empty table they
    // would change nothing and report 0.
    const int v = obligation("X", null());
    struct Case {
        const char *what;
        const char *sql;
        QVariantList values;
        int code;
    };
    // Month 13 is expected to fail as a foreign key error, like the unknown decision and rhythm,
    // so a range check on the column would not satisfy this case.
    const Case cases[] = {
        {"unknown equity decision", "UPDATE ELL_Visszafizetendo SET Meltanyossag = 'D'", {}, DbError::ForeignKey},
        {"unknown rhythm", "UPDATE ELL_Visszafizetendo SET Rendszeresseg = 'Y'", {}, DbError::ForeignKey},
        {"month 13", "UPDATE ELL_Visszafizetendo SET HONAP = 13", {}, DbError::ForeignKey},
        {"missing goods", "UPDATE ELL_Visszafizetendo SET DologiJavak = 77", {}, DbError::ForeignKey},
        {"missing unit", "UPDATE ELL_Visszafizetendo SET ME = 77", {}, DbError::ForeignKey},
        {"missing grant", "UPDATE ELL_Visszafizetendo SET FelvetelID = 999999", {}, DbError::ForeignKey},
        {"instalment without start",
         "INSERT INTO EllVisszafizetendoReszletek (VisszafizetendoID, Vege, Osszeg) VALUES (?, ?, 100)",
         {v, date(2025, 3, 1)},
         DbError::NotNull},
        {"instalment without amount",
         "INSERT INTO EllVisszafizetendoReszletek (VisszafizetendoID, Kezdete, Vege) VALUES (?, ?, ?)",
         {v, date(2025, 3, 1), date(2025, 3, 1)},
         DbError::NotNull},
        {"instalment of a missing obligation",
         "INSERT INTO EllVisszafizetendoReszletek (VisszafizetendoID, Kezdete, Vege, Osszeg) VALUES (999999, ?, ?, 1)",
         {date(2025, 3, 1), date(2025, 3, 1)},
         DbError::ForeignKey},
        {"repayment without date",
         "INSERT INTO Ell_visszafizetve (VisszafizetendoID, Osszeg) VALUES (?, 100)",
         {v},
         DbError::NotNull},
        {"repayment without amount",
         "INSERT INTO Ell_visszafizetve (VisszafizetendoID, Datum) VALUES (?, ?)",
         {v, date(2025, 3, 1)},
         DbError::NotNull},
    };
    for (const Case &c : cases)
        EXPECT_EQ(code(str(c.sql), c.values), c.code) << c.what;
    // the value lists' keys are taken
    EXPECT_EQ(code(str("UPDATE ELL_Visszafizetendo SET Meltanyossag = 'C', Rendszeresseg = 'X', "
                       "RendszEgyeb = 'kéthavonta'")),
              0);
}

TEST_P(VisszafizetendoSchema, InstalmentsGoWithTheirObligationRepaymentsKeepIt)
{
    // Gets two instalments, for March and April. Their shown month is built with a fixed zero, 3
    // giving 2025.03, which suits one-digit months only.
    const int v = obligation("X", null());
    for (int honap : {3, 4})
        runTestSql(conn,
                   str("INSERT INTO EllVisszafizetendoReszletek (VisszafizetendoID, Kezdete, Vege, Osszeg, "
                       "KezdeteShow, VegeShow) VALUES (?, ?, ?, ?, ?, ?)"),
                   {v, date(2025, honap, 1), date(2025, honap, 1), money(500), str("2025.0%1").arg(honap),
                    str("2025.0%1").arg(honap)});
    // Only the obligation is deleted; the count of 0 after it shows that both instalments went
    // along.
    runTestSql(conn, str("DELETE FROM ELL_Visszafizetendo WHERE VisszafizetendoID = ?"), {v});
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllVisszafizetendoReszletek")).toInt(), 0);

    // A fresh obligation, as the first is gone. The repayment tied to it must block its deletion.
    const int w = obligation("X", null());
    runTestSql(conn,
               str("INSERT INTO Ell_visszafizetve (UgyfelID, Osszeg, VisszafizetendoID, Datum) VALUES (?, ?, ?, ?)"),
               {ugyfel, money(300), w, date(2025, 5, 2)});
    EXPECT_EQ(code(str("DELETE FROM ELL_Visszafizetendo WHERE VisszafizetendoID = ?"), {w}), DbError::ForeignKey);
    // an obligation keeps its grant and its payment item
    obligation("S", pugy);
    EXPECT_EQ(code(str("DELETE FROM EllFelvetel WHERE FelvetelID = ?"), {felvetel}), DbError::ForeignKey);
    EXPECT_EQ(code(str("DELETE FROM PugyPenzugy WHERE PugyID = ?"), {pugy}), DbError::ForeignKey);
    // The two left are w and the 'S' obligation; v was deleted above, and the refused deletes
    // removed nothing.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM ELL_Visszafizetendo")).toInt(), 2);
}

KALVORA_DB_TEST_SUITE(VisszafizetendoSchema);
