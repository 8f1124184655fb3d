// The invoicing tables on both engines: their shape, the rules the database keeps, the one
// counter of item ids, what goes with a deleted row, and the seed rows with their rights.

#include "invoicing/model/invoices/SzlaTetelID.h"
#include "platform/core/Currency.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "tests/database/SchemaStepsTestSupport.h"
#include "tests/support/TestSchemaDb.h"
#include "tests/support/TestSchemaShape.h"
#include "tests/support/TestText.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <latch>
#include <thread>
#include <vector>

namespace {

// The invoicing program's seed rows and rights as text, a line per row (rows a later step adds
// beside them are not these).
QStringList seedRows(QSqlDatabase &db)
{
    // The list is pasted into the two rights queries below, so both look at the same 18 rights. It
    // must agree with the list the seed test builds from 4, 22, 4010, 4012 and 5001 to 5014.
    const QString rights = str("(4, 22, 4010, 4012, 5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009, 5010, "
                               "5011, 5012, 5013, 5014)");
    // Selecting by fixed keys in a fixed order makes two readings comparable line by line, so a
    // changed or deleted row shows as a difference.
    const QString queries[] = {
        str("SELECT SzlaTipusID, SzlaTipus FROM SzlaSzamlaTipus WHERE SzlaTipusID IN (1, 2, 3) ORDER BY 1"),
        str("SELECT ID, Megnevezes FROM SzlaFizetesiMod WHERE ID IN (1, 2) ORDER BY 1"),
        str("SELECT ID, Megnevezes, aktiv FROM SzlaPeldany WHERE ID IN (1, 2, 3) ORDER BY 1"),
        str("SELECT AfaKulcsID, Megnevezes, Kulcs, RovidNev, Aktiv FROM AfaKulcs WHERE AfaKulcsID IN (15, 1001) "
            "ORDER BY 1"),
        str("SELECT TipusID, TipusNev, PrgName, Modul, Visible FROM AdmTipus WHERE TipusID = 6"),
        str("SELECT JogID, JogMegnevezes, TipusID, Modul, Visible FROM AdmJog WHERE JogID IN %1 ORDER BY 1")
            .arg(rights),
        str("SELECT CsoportID, JogID FROM AdmJogCsop WHERE TipusID = 6 AND JogID IN %1 ORDER BY 1, 2").arg(rights),
    };
    QStringList rows;
    for (const QString &sql : queries) {
        QSqlQuery q = runTestSql(db, sql);
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
        // An empty line closes each query. Every query has at least two columns, so a row always
        // contains a bar and cannot be mistaken for this line; the seed test counts seven of them.
        rows << QString();
    }
    return rows;
}

} // namespace

// Tries the invoicing tables by direct statements. working and item prepare rows and return their
// ids, which tie a header and its items together, while code and issue hand back the error number,
// so that a refusal can be an expected result.
class SzlaSchema : public SchemaDbTest {
protected:
    SzlaSchema()
        : SchemaDbTest(QStringLiteral("szlaschema"))
    {
    }
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A fatal failure in the base does not stop this body by itself, and conn cannot be relied
        // on after one.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Suppliers 3 and 4.
        for (int id : {3, 4})
            runTestSql(conn,
                       str("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
                           "SzallitoSzamlaszam) VALUES (?, ?, 1, '12345678-1-12', '11111111-22222222-33333333')"),
                       {id, str("Szállító %1").arg(id)});
    }

    const Dialect &d() const { return Dialect::of(conn); }
    // The text is scaled to ten-thousandths and 0.5 is added before the cut to a whole number, so
    // 13.25 becomes 132500, and a double lying slightly below its decimal value still comes out
    // right. This rounding suits amounts of zero or more, which is what the callers pass.
    QVariant money(const char *text) const
    {
        return d().currencyToSql(Currency::fromRaw(qint64(QString::fromLatin1(text).toDouble() * 10000 + 0.5)));
    }
    QVariant date(int y, int m, int day) const { return d().dateToSql(QDate(y, m, day)); }
    QVariant dateTime(int y, int m, int day, int hour = 0) const
    {
        return d().dateTimeToSql(QDateTime(QDate(y, m, day), QTime(hour, 0)));
    }
    // The null carries the type int, for the whole-number columns that may be empty, such as
    // SzamlaEv, UgyfelID and DolgozoID.
    static QVariant null() { return QVariant(QMetaType::fromType<int>()); }
    // The error number the program reports for a statement (0: it ran).
    int code(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(conn);
        // A statement the engine refuses at prepare is not executed; its error stays in q, so the
        // number returned below covers both stages.
        if (q.prepare(sql)) {
            for (const QVariant &v : values)
                q.addBindValue(v);
            q.exec();
        }
        return d().errorCode(q.lastError());
    }
    int count(const char *table, const char *where, const QVariantList &values = {})
    {
        // Table and condition are pasted into the text, since a table name cannot be bound; values
        // belong in the list.
        return one(str("SELECT COUNT(*) FROM %1 WHERE %2").arg(str(table), str(where)), values).toInt();
    }

    // A working invoice of a supplier; its id.
    int working(int supplier = 3)
    {
        runTestSql(conn,
                   str("INSERT INTO SzlaSzamlaFej (SzallitoID, SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, "
                       "KerekitesMerteke) VALUES (?, ?, ?, ?, ?)"),
                   {supplier, date(2026, 3, 2), date(2026, 3, 2), date(2026, 3, 10), money("5")});
        // The database assigns the key, and the newest row has the highest one. This holds as long
        // as no other connection adds working invoices meanwhile.
        return one(str("SELECT MAX(SzamlaID) FROM SzlaSzamlaFej")).toInt();
    }
    // An item of a working (issued false) or issued invoice with an id from the counter; its id.
    qint64 item(int szamla, bool issued)
    {
        // Both item tables draw on this counter, and neither generates an id itself. The quantity
        // of 2.5 also satisfies the working table, which refuses 0.
        const qint64 id = SzlaTetelID::next(conn);
        runTestSql(conn,
                   str("INSERT INTO %1 (TetelID, SzamlaID, AruCikkNev, EgysegAr, AfaTartalom, Mennyiseg) "
                       "VALUES (?, ?, 'Bérleti díj', ?, ?, ?)")
                       .arg(issued ? str("SzlaKimentSzamlaTetel") : str("SzlaSzamlaTetel")),
                   {id, szamla, money("1000.5"), money("27"), money("2.5")});
        return id;
    }
    // An issued invoice of a supplier, year and serial, keyed by the working invoice's id.
    int issue(int szamla, int supplier, const QVariant &year, int serial)
    {
        // The working id is given explicitly because the issued table does not generate one. No
        // reference ties the two headers together, so an issued invoice outlives the working one
        // and may be given any free id.
        return code(
            str("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, SzallitoID, SzamlaEv, SzamlaSorszam, SzamlaKelte, "
                "TeljesitesIdeje, FizetesiHatarido, KerekitesMerteke) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {szamla, supplier, year, serial, date(2026, 3, 2), date(2026, 3, 2), date(2026, 3, 10), money("5")});
    }
    // A connection of its own on the same database.
    QSqlDatabase second(const QString &name)
    {
        QString error;
        EXPECT_TRUE(db->open(name, &error)) << error.toStdString();
        return QSqlDatabase::database(name, false);
    }
};

TEST_P(SzlaSchema, TablesHaveTheirColumnsKeysChecksIndexesAndReferences)
{
    // The two header tables share most of their columns. The four places take what the issued one
    // has in addition at those positions, so a shared column is listed once.
    const QString header = str(
        "SzamlaID Szamlaszam %1SzallitoID SzallitoNev SzallitoIrsz SzallitoTelepules SzallitoUtca SzallitoHazszam "
        "SzallitoHrsz SzallitoAdoszam SzallitoSzamlaszam SzallitoBank UgyfelID JogiszemelyID DolgozoID VevoNev %2"
        "VevoIrsz VevoTelepules VevoUtca VevoHazszam VevoHrsz VevoAdoszam VevoSzamlaszam FizetesiMod SzamlaKelte "
        "TeljesitesIdeje FizetesiHatarido Peldanyszam Nyomtatva UjraNyomtatva Fizetve DatumFizetve StornoSzamla "
        "StornoKeszult EredetiSzamla %3Megjegyzes PenzNemRovidNev Tipus MegrendelesSzama KerekitesMerteke%4");
    // These byte arrays must outlive the tables array, because the shapes in it are given bare
    // pointers into them.
    const QByteArray workingHeader = header.arg(QString(), QString(), QString(), QString()).toUtf8();
    const QByteArray issuedHeader = header
                                        .arg(str("SzamlaSorszam SzamlaEv "), str("VevoRovidNev "),
                                             str("JovairoSzamla JovairoKeszult JovairoEredetiSzamla "),
                                             str(" ModulID GyujtoTranzID PrintSorszam"))
                                        .toUtf8();
    const char *items = "TetelID SzamlaID AruCikkID AruCikkNev SZJ EgysegAr AfaID AfaTartalom Mennyiseg MEgyseg "
                        "Kedvezmeny";
    const QByteArray issuedItems = QByteArray(items)
        + " Netto AfaErtek Brutto KedvezmenyEgysegAr KedvezmenyNetto KedvezmenyAfa KedvezmenyBrutto BaseNetto BaseAfa "
          "BaseBrutto";
    struct Table {
        TableShape shape;
        QStringList checks; // named checks
        QStringList references; // "column>parent", " cascade" when the row goes with its parent
        const char *money; // columns of exact four-decimal amounts
    };
    // An index written with u: is a unique one, as refusals in the next test confirm. The buyer
    // columns of the two headers have checks but no references, so an invoice may name a client,
    // legal person or employee id that no row has.
    const Table tables[] = {
        {{"SzlaSzamlaFej", workingHeader.constData(), "SzamlaID", {}},
         {str("szlaszamlafej_egyvevo"), str("szlaszamlafej_kerekites"), str("szlaszamlafej_nyomtatva")},
         {},
         "KerekitesMerteke"},
        {{"SzlaKimentSzamlaFej",
          issuedHeader.constData(),
          "SzamlaID",
          {"u:szallitoid,szamlaev,szamlasorszam", "teljesitesideje", "szamlakelte", "szallitoid,szamlakelte",
           "fizetesihatarido,fizetve",
           "ugyfelid", "jogiszemelyid", "vevonev,vevoirsz"}},
         {str("szlakimentszamlafej_egyvevo"), str("szlakimentszamlafej_kerekites"),
          str("szlakimentszamlafej_nyomtatva"), str("szlakimentszamlafej_stornojovairo")},
         {str("szallitoid>szlaszallito")},
         "KerekitesMerteke"},
        {{"SzlaSzamlaTetel", items, "TetelID", {"szamlaid"}},
         {str("szlaszamlatetel_mennyiseg")},
         {str("szamlaid>szlaszamlafej cascade")},
         "EgysegAr AfaTartalom Mennyiseg Kedvezmeny"},
        {{"SzlaKimentSzamlaTetel", issuedItems.constData(), "TetelID", {"szamlaid"}},
         {},
         {str("szamlaid>szlakimentszamlafej cascade")},
         "EgysegAr AfaTartalom Mennyiseg Kedvezmeny Netto AfaErtek Brutto KedvezmenyEgysegAr KedvezmenyNetto "
         "KedvezmenyAfa KedvezmenyBrutto BaseNetto BaseAfa BaseBrutto"},
        {{"SzlaSzallitoSzamlaszam", "SzallitoID Ev KovetkezoSzamlaSzam Elotag", "SzallitoID Ev", {}},
         {},
         {str("szallitoid>szlaszallito")},
         ""},
        {{"SzlaSzamlaTipus", "SzlaTipusID SzlaTipus", "SzlaTipusID", {}}, {}, {}, ""},
        {{"SzlaSzallito",
          "SzallitoID SzallitoNev SzallitoTelepulesID SzallitoUtcaID SzallitoHazszam Hrsz CimBeallitas SzallitoAdoszam "
          "SzallitoSzamlaszam SzallitoBank Telefon Fax Email Megjegyzes Peldanyszam FizetesiHatarido FizetesiModID "
          "SzamlaTipus Aktiv RogzitoID RogzitesDatuma",
          "SzallitoID",
          {}},
         {str("szlaszallito_cimbeallitas")},
         {},
         ""},
        {{"SzlaSzallitoSzamlaszami",
          "SzallitoSzamlaszamiID SzallitoID SzallitoBank Szamlaszam",
          "SzallitoSzamlaszamiID",
          {"szallitoid"}},
         {},
         {str("szallitoid>szlaszallito cascade")},
         ""},
        {{"SzlaFizetesiMod", "ID Megnevezes", "ID", {}}, {}, {}, ""},
        {{"SzlaArucikk", "AruCikkID AruCikkNev SZJ AfaID Egysegar MEgysegID PenzNemID Aktiv Tipus", "AruCikkID", {}},
         {},
         {str("afaid>afakulcs"), str("megysegid>mennyisegiegyseg"), str("penznemid>penznem")},
         "Egysegar"},
        {{"AfaKulcs", "AfaKulcsID Megnevezes Kulcs Aktiv RovidNev", "AfaKulcsID", {"u:megnevezes,kulcs"}},
         {},
         {},
         "Kulcs"},
        {{"MennyisegiEgyseg", "MEgysegID MEgyseg MEgysegNev Aktiv", "MEgysegID", {"u:megysegnev,megyseg"}}, {}, {}, ""},
        {{"SzlaPeldany", "ID Megnevezes aktiv", "ID", {}}, {}, {}, ""},
        {{"SzlaReszfizetes", "SzlaReszfizetesID SzamlaID Osszeg Datum", "SzlaReszfizetesID", {"szamlaid"}},
         {},
         {str("szamlaid>szlakimentszamlafej cascade")},
         "Osszeg"},
        {{"SzlaFizetesiFelszolitasok", "FelszolitasID SzamlaID Datum Megjegyzes", "FelszolitasID", {"szamlaid"}},
         {},
         {str("szamlaid>szlakimentszamlafej cascade")},
         ""},
        {{"szlaert", "ErtesitesID UgyfelID ertesit honap szoveg", "ErtesitesID", {}},
         {},
         {str("ugyfelid>jogiszemely")},
         ""},
        {{"SzlaVevoGyujtoMaster",
          "GyujtoMasterID GyujtoMasterNev RogzitoID RogzitesDatuma",
          "GyujtoMasterID",
          {"u:gyujtomasternev"}},
         {},
         {},
         ""},
        {{"SzlaVevoGyujto",
          "GyujtoID UgyfelID JogiszemelyID DolgozoID VevoNev VevoIrsz VevoTelepules VevoUtca VevoHazszam "
          "GyujtoMasterID",
          "GyujtoID",
          {"gyujtomasterid"}},
         {str("szlavevogyujto_egyvevo")},
         {str("gyujtomasterid>szlavevogyujtomaster cascade")},
         ""},
        {{"SzlaPotlekMerteke", "PotlekMertekeID Kezdete Mertek Tipus", "PotlekMertekeID", {"tipus,kezdete", "u:*"}},
         {},
         {},
         "Mertek"},
    };
    for (const Table &t : tables) {
        expectTableShape(conn, t.shape);
        const QString table = QString::fromLatin1(t.shape.table);
        SCOPED_TRACE(t.shape.table);
        // The expected lists are sorted as copies, since the case itself is constant, and they are
        // compared whole: a check or reference too many fails just like a missing one.
        QStringList checks = t.checks, references = t.references;
        std::sort(checks.begin(), checks.end());
        std::sort(references.begin(), references.end());
        EXPECT_EQ(tableChecks(conn, table), checks);
        EXPECT_EQ(tableReferences(conn, table), references);
        QList<CatalogColumn> columns;
        ASSERT_TRUE(d().tableColumns(conn, table, &columns));
        // Currency columns are gathered in the order the catalogue gives them, so the money text
        // of a case must follow the column order of its table.
        QStringList exact;
        for (const CatalogColumn &c : columns)
            if (c.kind == FieldKind::Currency)
                exact << c.name.toLower();
        EXPECT_EQ(exact, shapeWords(t.money));
        // Binary floating point cannot hold most decimal fractions exactly, so no column of these
        // tables may be of that kind.
        for (const CatalogColumn &c : columns)
            EXPECT_NE(c.kind, FieldKind::Float) << c.name.toStdString();
    }
}

TEST_P(SzlaSchema, BrokenRulesAreRefusedWithTheEngineConstraintCode)
{
    // These rows are what the cases below collide with. Each must be accepted, hence ASSERT: were
    // one missing, its duplicate would go in as the first of its kind and the case would blame the
    // wrong rule.
    ASSERT_EQ(code(str("INSERT INTO SzlaSzallitoSzamlaszam (SzallitoID, Ev, KovetkezoSzamlaSzam, Elotag) "
                       "VALUES (3, 2026, 1, 'A')")),
              0);
    ASSERT_EQ(issue(working(), 3, 2026, 41), 0);
    ASSERT_EQ(code(str("INSERT INTO SzlaPotlekMerteke (Kezdete, Mertek, Tipus) VALUES (?, ?, 1)"),
                   {dateTime(2026, 1, 1), money("13.25")}),
              0);
    ASSERT_EQ(code(str("INSERT INTO SzlaVevoGyujtoMaster (GyujtoMasterNev) VALUES ('Bérlők')")), 0);
    const int gyujto = one(str("SELECT MAX(GyujtoMasterID) FROM SzlaVevoGyujtoMaster")).toInt();
    ASSERT_EQ(code(str("INSERT INTO AfaKulcs (Megnevezes, Kulcs) VALUES ('Általános', ?)"), {money("27")}), 0);
    ASSERT_EQ(code(str("INSERT INTO MennyisegiEgyseg (MEgysegNev, MEgyseg) VALUES ('darab', 'db')")), 0);
    const int w = working();
    const QString newWorking = str("INSERT INTO SzlaSzamlaFej (SzallitoID, SzamlaKelte, TeljesitesIdeje, "
                                   "FizetesiHatarido, KerekitesMerteke, UgyfelID, JogiszemelyID, DolgozoID, "
                                   "Nyomtatva) VALUES (3, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The list has to follow the placeholders of newWorking one for one. A case varies the step,
    // the three buyer kinds and the print count; the dates are fixed and valid, so they cannot be
    // the cause of a refusal.
    auto workingValues = [&](const char *step, const QVariant &ugyfel, const QVariant &jogi, const QVariant &dolgozo,
                             int nyomtatva = 0) {
        return QVariantList{date(2026, 3, 2), date(2026, 3, 2), date(2026, 3, 2), money(step), ugyfel, jogi,
                            dolgozo,          nyomtatva};
    };
    const QString newIssued = str("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, SzallitoID, SzamlaEv, SzamlaSorszam, "
                                  "SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, KerekitesMerteke, StornoSzamla, "
                                  "JovairoSzamla) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The order follows the placeholders of newIssued. The step of 1 and the dates are valid,
    // which leaves the id, supplier, year, serial and the two kind flags as possible causes of a
    // refusal.
    auto issuedValues = [&](int id, int supplier, const QVariant &year, int serial, int storno = 0, int jovairo = 0) {
        return QVariantList{id,         supplier, year,   serial, date(2026, 3, 2), date(2026, 3, 2), date(2026, 3, 2),
                            money("1"), storno,   jovairo};
    };
    // A code of 0 means the statement must be accepted. Broken checks, such as a rounding step of
    // 0 or a working quantity of 0, are reported under the same ForeignKey number as a missing
    // parent row, so the text in what tells which rule is meant.
    struct Case {
        const char *what;
        QString sql;
        QVariantList values;
        int code;
    };
    // The cases run in this order on one database and build on each other: invoice 902, accepted
    // early, is later updated and given an item. Limits are tried from both sides: steps 0.0001
    // and 1000000 pass, 0 and 1000000.0001 do not. Serial 41 without a year is accepted twice
    // because NULL years do not count as equal in the unique index. Late-payment rates are unique
    // by the day they start, so one at 10:00 on 2026-01-01 is refused, and so is one of another
    // kind.
    const Case cases[] = {
        {"second numbering row of supplier 3 for 2026",
         str("INSERT INTO SzlaSzallitoSzamlaszam (SzallitoID, Ev, KovetkezoSzamlaSzam) VALUES (3, 2026, 5)"),
         {},
         DbError::UniqueKey},
        {"numbering row of supplier 3 for 2027",
         str("INSERT INTO SzlaSzallitoSzamlaszam (SzallitoID, Ev) VALUES (3, 2027)"),
         {},
         0},
        {"numbering row of a missing supplier",
         str("INSERT INTO SzlaSzallitoSzamlaszam (SzallitoID, Ev) VALUES (99, 2026)"),
         {},
         DbError::ForeignKey},
        {"second serial 41 of supplier 3 in 2026", newIssued, issuedValues(901, 3, 2026, 41), DbError::UniqueKey},
        {"serial 41 of supplier 4 in 2026", newIssued, issuedValues(902, 4, 2026, 41), 0},
        {"serial 41 of supplier 3 in 2025", newIssued, issuedValues(903, 3, 2025, 41), 0},
        {"serial 41 of supplier 3 without a year", newIssued, issuedValues(904, 3, null(), 41), 0},
        {"again serial 41 of supplier 3 without a year", newIssued, issuedValues(905, 3, null(), 41), 0},
        {"issued invoice of a missing supplier", newIssued, issuedValues(906, 99, 2026, 1), DbError::ForeignKey},
        {"issued invoice both storno and credit", newIssued, issuedValues(907, 3, 2026, 42, 1, 1), DbError::ForeignKey},
        {"storno invoice", newIssued, issuedValues(908, 3, 2026, 43, 1, 0), 0},
        {"credit invoice", newIssued, issuedValues(909, 3, 2026, 44, 0, 1), 0},
        {"working invoice of a client and a legal person", newWorking, workingValues("5", 1, 1, null()),
         DbError::ForeignKey},
        {"working invoice of a client and an employee", newWorking, workingValues("5", 1, null(), 1),
         DbError::ForeignKey},
        {"working invoice of a legal person", newWorking, workingValues("5", null(), 1, null()), 0},
        {"issued invoice of a client and a legal person",
         str("UPDATE SzlaKimentSzamlaFej SET UgyfelID = 1, JogiszemelyID = 1 WHERE SzamlaID = 902"),
         {},
         DbError::ForeignKey},
        {"buyer of a collection both client and legal person",
         str("INSERT INTO SzlaVevoGyujto (GyujtoMasterID, UgyfelID, JogiszemelyID) VALUES (?, 1, 1)"),
         {gyujto},
         DbError::ForeignKey},
        {"rounding step 0", newWorking, workingValues("0", null(), null(), null()), DbError::ForeignKey},
        {"rounding step 0.0001", newWorking, workingValues("0.0001", null(), null(), null()), 0},
        {"rounding step 1000000", newWorking, workingValues("1000000", null(), null(), null()), 0},
        {"rounding step 1000000.0001", newWorking, workingValues("1000000.0001", null(), null(), null()),
         DbError::ForeignKey},
        {"issued rounding step 0",
         str("UPDATE SzlaKimentSzamlaFej SET KerekitesMerteke = ? WHERE SzamlaID = 902"),
         {money("0")},
         DbError::ForeignKey},
        {"printed -1 times", newWorking, workingValues("5", null(), null(), null(), -1), DbError::ForeignKey},
        {"issued printed -1 times",
         str("UPDATE SzlaKimentSzamlaFej SET Nyomtatva = -1 WHERE SzamlaID = 902"),
         {},
         DbError::ForeignKey},
        {"second rate starting 2026-01-01 of another kind",
         str("INSERT INTO SzlaPotlekMerteke (Kezdete, Mertek, Tipus) VALUES (?, ?, 2)"),
         {dateTime(2026, 1, 1), money("10")},
         DbError::UniqueKey},
        {"second rate later on 2026-01-01",
         str("INSERT INTO SzlaPotlekMerteke (Kezdete, Mertek, Tipus) VALUES (?, ?, 1)"),
         {dateTime(2026, 1, 1, 10), money("10")},
         DbError::UniqueKey},
        {"rate starting 2026-01-02 of another kind",
         str("INSERT INTO SzlaPotlekMerteke (Kezdete, Mertek, Tipus) VALUES (?, ?, 2)"),
         {dateTime(2026, 1, 2), money("10")},
         0},
        {"second collection of the name",
         str("INSERT INTO SzlaVevoGyujtoMaster (GyujtoMasterNev) VALUES ('Bérlők')"),
         {},
         DbError::UniqueKey},
        {"second VAT rate of the name and percentage",
         str("INSERT INTO AfaKulcs (Megnevezes, Kulcs) VALUES ('Általános', ?)"),
         {money("27")},
         DbError::UniqueKey},
        {"VAT rate of the name with another percentage",
         str("INSERT INTO AfaKulcs (Megnevezes, Kulcs) VALUES ('Általános', ?)"),
         {money("27.5")},
         0},
        {"second unit of the name and abbreviation",
         str("INSERT INTO MennyisegiEgyseg (MEgysegNev, MEgyseg) VALUES ('darab', 'db')"),
         {},
         DbError::UniqueKey},
        {"supplier in lot-number mode 2",
         str("UPDATE SzlaSzallito SET CimBeallitas = 2 WHERE SzallitoID = 4"),
         {},
         DbError::ForeignKey},
        {"supplier in lot-number mode", str("UPDATE SzlaSzallito SET CimBeallitas = 1 WHERE SzallitoID = 4"), {}, 0},
        {"working item of quantity 0",
         str("INSERT INTO SzlaSzamlaTetel (TetelID, SzamlaID, EgysegAr, AfaTartalom, Mennyiseg) VALUES (?, ?, ?, ?, "
             "?)"),
         {9001, w, money("100"), money("27"), money("0")},
         DbError::ForeignKey},
        {"issued item of quantity 0",
         str("INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, Mennyiseg) VALUES (?, 902, ?)"),
         {9002, money("0")},
         0},
        {"working item without an id",
         str("INSERT INTO SzlaSzamlaTetel (SzamlaID, EgysegAr, AfaTartalom, Mennyiseg) VALUES (?, ?, ?, ?)"),
         {w, money("100"), money("27"), money("1")},
         DbError::NotNull},
        {"issued item without an id",
         str("INSERT INTO SzlaKimentSzamlaTetel (SzamlaID) VALUES (902)"),
         {},
         DbError::NotNull},
        {"issued invoice without the working id",
         str("INSERT INTO SzlaKimentSzamlaFej (SzallitoID, SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, "
             "KerekitesMerteke) VALUES (4, ?, ?, ?, ?)"),
         {date(2026, 3, 2), date(2026, 3, 2), date(2026, 3, 2), money("1")},
         DbError::NotNull},
    };
    // No transaction is open, so each statement stands alone. Inside one, PostgreSQL would refuse
    // whatever follows the first failure, and the later codes would be wrong.
    for (const Case &c : cases)
        EXPECT_EQ(code(c.sql, c.values), c.code) << c.what;
}

TEST_P(SzlaSchema, WorkingAndIssuedItemsTakeTheirIdsFromOneCounter)
{
    const int w = working();
    // The database is new, so the counter starts at 1 and exact ids can be expected.
    EXPECT_EQ(item(w, false), 1);
    EXPECT_EQ(item(w, false), 2);
    EXPECT_EQ(item(w, false), 3);
    // issued as the finishing routine does it: the header and its items keep their ids
    ASSERT_EQ(issue(w, 3, 2026, 1), 0);
    // The copy carries TetelID over instead of drawing new ids, so the counter does not move and
    // its next value is still 4.
    runTestSql(conn,
               str("INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, AruCikkNev, EgysegAr, AfaTartalom, "
                   "Mennyiseg) SELECT TetelID, SzamlaID, AruCikkNev, EgysegAr, AfaTartalom, Mennyiseg "
                   "FROM SzlaSzamlaTetel WHERE SzamlaID = ?"),
               {w});
    // The items in the working table go with their header. That table is then empty, so a next id
    // worked out from its highest row would start at 1 again and repeat the ids of the issued
    // items.
    runTestSql(conn, str("DELETE FROM SzlaSzamlaFej WHERE SzamlaID = ?"), {w});
    // the register's new item on another workstation, then the editor's next item
    QSqlDatabase other = second(QStringLiteral("szlaschema2"));
    EXPECT_EQ(SzlaTetelID::next(other), 4);
    // The 4 taken above was not stored in a row, yet it is not given again: the next item gets 5.
    EXPECT_EQ(item(working(), false), 5);
    EXPECT_EQ(count("SzlaKimentSzamlaTetel", "SzamlaID = ?", {w}), 3);
    // a new working invoice takes a header id no issued invoice has
    EXPECT_GT(working(), w);
}

TEST_P(SzlaSchema, TheItemCounterIsSafeUnderConcurrentUsers)
{
    constexpr int users = 2, each = 25;
    // Each thread waits here until the other has its connection too, so their draws overlap rather
    // than run one after the other.
    std::latch start(users);
    // The vectors have their full size before a thread starts, and each thread writes just to its
    // own index, so no lock is needed.
    std::vector<std::vector<qint64>> taken(users);
    std::vector<QString> errors(users);
    std::vector<std::thread> threads;
    // Qt allows a connection to be used only from the thread that created it, so each thread gets
    // the connection string and opens its own.
    const QString cs = db->connectionString();
    for (int i = 0; i < users; ++i) {
        threads.emplace_back([&, i]() {
            const QString name = QStringLiteral("szlaschema_user%1").arg(i);
            {
                if (!ConnectionString::parse(cs).open(name, &errors[i])) {
                    // A thread that cannot connect still counts down, or the other one would wait
                    // at the latch for ever.
                    start.count_down();
                    return;
                }
                QSqlDatabase own = QSqlDatabase::database(name, false);
                start.arrive_and_wait();
                try {
                    for (int n = 0; n < each; ++n)
                        taken[i].push_back(SzlaTetelID::next(own));
                } catch (const DatasetError &e) {
                    // An exception leaving the thread would end the whole program, so its text is
                    // kept here and checked after the join.
                    errors[i] = e.message();
                }
                own.close();
            }
            // The inner block has ended by now and taken own with it; Qt wants no copy of the
            // connection left when its name is removed.
            QSqlDatabase::removeDatabase(name);
        });
    }
    // Joining comes before the results are read, since the threads write them without a lock.
    for (std::thread &t : threads)
        t.join();
    QSet<qint64> all;
    for (int i = 0; i < users; ++i) {
        EXPECT_TRUE(errors[i].isEmpty()) << i << ": " << errors[i].toStdString();
        for (qint64 v : taken[i])
            all.insert(v);
    }
    // A set drops repeats, so 50 values mean that no id was given twice; with the lowest at 1 and
    // the highest at 50 there are no gaps either.
    EXPECT_EQ(all.size(), users * each);
    EXPECT_EQ(*std::min_element(all.cbegin(), all.cend()), 1);
    EXPECT_EQ(*std::max_element(all.cbegin(), all.cend()), users * each);

    // A value taken inside a transaction: another connection goes on past it without waiting on
    // PostgreSQL, and it is never handed out again; on SQLite, where the other writer waits for
    // the lock, a rolled-back value was written by nobody and comes again.
    const qint64 next = users * each + 1;
    QSqlDatabase other = second(QStringLiteral("szlaschema2"));
    ASSERT_TRUE(conn.transaction());
    EXPECT_EQ(SzlaTetelID::next(conn), next);
    if (!d().isSQLite()) {
        EXPECT_EQ(SzlaTetelID::next(other), next + 1);
    }
    ASSERT_TRUE(conn.rollback());
    // With 50 ids given, PostgreSQL hands 51 to conn and 52 to the other connection, and the
    // rollback returns neither, so 53 follows. On SQLite the other connection takes none and 51
    // comes again.
    EXPECT_EQ(SzlaTetelID::next(conn), d().isSQLite() ? next : next + 2);
}

TEST_P(SzlaSchema, DependentRowsGoWithTheirRowOrKeepItInPlace)
{
    // an issued invoice with its items, partial payments and reminders; another one of supplier 3
    const int w = working();
    item(w, false);
    // The issued invoice takes the id of the working one, so w now names a row in both header
    // tables; masik is the control whose rows must survive.
    ASSERT_EQ(issue(w, 3, 2026, 1), 0);
    const int masik = working();
    ASSERT_EQ(issue(masik, 3, 2026, 2), 0);
    for (int szamla : {w, masik}) {
        item(szamla, true);
        runTestSql(conn, str("INSERT INTO SzlaReszfizetes (SzamlaID, Osszeg, Datum) VALUES (?, ?, ?)"),
                   {szamla, money("1500"), dateTime(2026, 4, 1)});
        runTestSql(conn,
                   str("INSERT INTO SzlaFizetesiFelszolitasok (SzamlaID, Datum, Megjegyzes) VALUES (?, ?, 'Első')"),
                   {szamla, dateTime(2026, 5, 1)});
    }
    EXPECT_EQ(code(str("DELETE FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"), {w}), 0);
    // Each table held one row per invoice, so 0 for w and 1 for masik shows that the deletion took
    // its own rows and no others.
    for (const char *table : {"SzlaKimentSzamlaTetel", "SzlaReszfizetes", "SzlaFizetesiFelszolitasok"}) {
        EXPECT_EQ(count(table, "SzamlaID = ?", {w}), 0) << table;
        EXPECT_EQ(count(table, "SzamlaID = ?", {masik}), 1) << table;
    }
    // a working invoice's items go with it
    EXPECT_EQ(count("SzlaSzamlaTetel", "SzamlaID = ?", {w}), 1);
    EXPECT_EQ(code(str("DELETE FROM SzlaSzamlaFej WHERE SzamlaID = ?"), {w}), 0);
    EXPECT_EQ(count("SzlaSzamlaTetel", "SzamlaID = ?", {w}), 0);

    // suppliers: with invoices or a numbering row they stay; with further accounts only they go
    runTestSql(conn, str("INSERT INTO SzlaSzallitoSzamlaszam (SzallitoID, Ev) VALUES (4, 2026)"));
    runTestSql(conn,
               str("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
                   "SzallitoSzamlaszam) VALUES (5, 'Szállító 5', 1, '1', '2')"));
    runTestSql(conn,
               str("INSERT INTO SzlaSzallitoSzamlaszami (SzallitoID, SzallitoBank, Szamlaszam) "
                   "VALUES (5, 'Bank', '11111111-22222222-00000000')"));
    // Supplier 3 is held by the issued invoice masik, the one of w being gone; a working invoice
    // would not hold it, as that table has no reference to suppliers. Supplier 4 is held by its
    // numbering row for 2026.
    EXPECT_EQ(code(str("DELETE FROM SzlaSzallito WHERE SzallitoID = 3")), DbError::ForeignKey);
    EXPECT_EQ(code(str("DELETE FROM SzlaSzallito WHERE SzallitoID = 4")), DbError::ForeignKey);
    // Supplier 5 has one further account, whose reference cascades, so the deletion passes and
    // takes the account along.
    EXPECT_EQ(code(str("DELETE FROM SzlaSzallito WHERE SzallitoID = 5")), 0);
    EXPECT_EQ(count("SzlaSzallito", "SzallitoID IN (3, 4)"), 2);
    EXPECT_EQ(count("SzlaSzallitoSzamlaszami", "SzallitoID = 5"), 0);

    // a VAT rate, unit or currency named by goods stays
    runTestSql(conn, str("INSERT INTO AfaKulcs (Megnevezes, Kulcs) VALUES ('Általános', ?)"), {money("27")});
    runTestSql(conn, str("INSERT INTO MennyisegiEgyseg (MEgysegNev, MEgyseg) VALUES ('darab', 'db')"));
    const int afa = one(str("SELECT MAX(AfaKulcsID) FROM AfaKulcs")).toInt();
    const int egyseg = one(str("SELECT MAX(MEgysegID) FROM MennyisegiEgyseg")).toInt();
    const int huf = one(str("SELECT PenzNemID FROM Penznem WHERE RovidNev = 'HUF'")).toInt();
    // The one article names the rate, the unit and the currency together, so each of the three
    // deletions that follow has a row standing against it.
    runTestSql(conn,
               str("INSERT INTO SzlaArucikk (AruCikkNev, AfaID, Egysegar, MEgysegID, PenzNemID, Tipus) "
                   "VALUES ('Terembérlet', ?, ?, ?, ?, 6)"),
               {afa, money("12000"), egyseg, huf});
    EXPECT_EQ(code(str("DELETE FROM AfaKulcs WHERE AfaKulcsID = ?"), {afa}), DbError::ForeignKey);
    EXPECT_EQ(code(str("DELETE FROM MennyisegiEgyseg WHERE MEgysegID = ?"), {egyseg}), DbError::ForeignKey);
    EXPECT_EQ(code(str("DELETE FROM Penznem WHERE PenzNemID = ?"), {huf}), DbError::ForeignKey);
    // The unit and currency exist, so the refusal can come just from the missing rate 4242.
    EXPECT_EQ(code(str("INSERT INTO SzlaArucikk (AruCikkNev, AfaID, Egysegar, MEgysegID, PenzNemID) "
                       "VALUES ('Semmi', 4242, 1, ?, ?)"),
                   {egyseg, huf}),
              DbError::ForeignKey);
    // With the goods gone the same deletions of the rate and the unit pass, which shows it was the
    // article that held them.
    runTestSql(conn, str("DELETE FROM SzlaArucikk"));
    EXPECT_EQ(code(str("DELETE FROM AfaKulcs WHERE AfaKulcsID = ?"), {afa}), 0);
    EXPECT_EQ(code(str("DELETE FROM MennyisegiEgyseg WHERE MEgysegID = ?"), {egyseg}), 0);

    // a collection's buyers go with it
    for (const char *nev : {"Bérlők", "Piac"})
        runTestSql(conn, str("INSERT INTO SzlaVevoGyujtoMaster (GyujtoMasterNev) VALUES (?)"), {str(nev)});
    const int berlok = one(str("SELECT GyujtoMasterID FROM SzlaVevoGyujtoMaster WHERE GyujtoMasterNev = 'Bérlők'"))
                           .toInt();
    const int piac = one(str("SELECT GyujtoMasterID FROM SzlaVevoGyujtoMaster WHERE GyujtoMasterNev = 'Piac'")).toInt();
    // Two buyers go into the first collection and one into the second: the deletion must take both
    // and leave the one.
    for (int gyujto : {berlok, berlok, piac})
        runTestSql(conn, str("INSERT INTO SzlaVevoGyujto (GyujtoMasterID, VevoNev) VALUES (?, 'Kovács Éva')"),
                   {gyujto});
    EXPECT_EQ(code(str("DELETE FROM SzlaVevoGyujtoMaster WHERE GyujtoMasterID = ?"), {berlok}), 0);
    EXPECT_EQ(count("SzlaVevoGyujto", "GyujtoMasterID = ?", {berlok}), 0);
    EXPECT_EQ(count("SzlaVevoGyujto", "GyujtoMasterID = ?", {piac}), 1);

    // a legal person with notifications stays
    runTestSql(conn, str("INSERT INTO JogiSzemely (Nev) VALUES ('Példa Kft.')"));
    const int jogi = one(str("SELECT MAX(JogiSzemelyID) FROM JogiSzemely")).toInt();
    // Despite its name, UgyfelID of szlaert refers to a legal person, so the key from JogiSzemely
    // belongs here.
    runTestSql(conn, str("INSERT INTO szlaert (UgyfelID, ertesit, honap, szoveg) VALUES (?, ?, 3, 'Bérleti díj')"),
               {jogi, dateTime(2026, 6, 1)});
    EXPECT_EQ(code(str("DELETE FROM JogiSzemely WHERE JogiSzemelyID = ?"), {jogi}), DbError::ForeignKey);
    EXPECT_EQ(code(str("INSERT INTO szlaert (UgyfelID) VALUES (4242)")), DbError::ForeignKey);
}

TEST_P(SzlaSchema, SeedRowsAndTheRightsOfTheInvoicingProgramAreThere)
{
    const QStringList rows = seedRows(conn);
    auto has = [&rows](const char *row) { return rows.contains(str(row)); };
    // A line is compared whole, with each selected column. The last one shows program type 6 with
    // module bit 32, which the rights check below relies on.
    for (const char *row :
         {"1|Számla", "2|Térítési díj készpénz befizetési számla", "3|Készpénzfizetési számla", "1|Készpénz",
          "2|Átutalás", "1|Eredeti|1", "2|1. másolat|1", "3|2. másolat|1", "6|billaro|Számlázás|32|1"})
        EXPECT_TRUE(has(row)) << row;
    // The totals rule out rows beyond the expected ones, which the reading by fixed keys would not
    // show.
    EXPECT_EQ(count("SzlaSzamlaTipus", "1 = 1"), 3);
    EXPECT_EQ(count("SzlaFizetesiMod", "1 = 1"), 2);
    EXPECT_EQ(count("SzlaPeldany", "aktiv = 1"), 3);
    EXPECT_EQ(rows.count(QString()), 7); // every query answered
    // the two fixed VAT rates, 0 %
    EXPECT_EQ(one(str("SELECT Megnevezes FROM AfaKulcs WHERE AfaKulcsID = 15")).toString(), str("Késedelmi pótlék"));
    EXPECT_EQ(one(str("SELECT Megnevezes FROM AfaKulcs WHERE AfaKulcsID = 1001")).toString(), str("Fordított adózás"));
    EXPECT_EQ(count("AfaKulcs", "Kulcs = 0 AND Aktiv = 1"), 2);
    // Two rates in total, and two active ones at 0 %, mean that no other rate is shipped.
    EXPECT_EQ(count("AfaKulcs", "1 = 1"), 2);

    // the rights of the invoicing program, held by the administrators and offered in its rights
    // window (their Modul carries its bit)
    QList<int> rights = {4, 22, 4010, 4012};
    for (int j = 5001; j <= 5014; ++j)
        rights << j;
    for (int jog : rights) {
        // Exactly one grant per right is wanted: 0 would leave the administrators without it, 2
        // would be a duplicate.
        EXPECT_EQ(count("AdmJogCsop", "CsoportID = 2 AND TipusID = 6 AND JogID = ?", {jog}), 1) << jog;
        // Modul can hold the bits of several programs, so bit 32 is tested on its own rather than
        // the whole value compared.
        EXPECT_EQ(count("AdmJog", "JogID = ? AND (Modul & 32) <> 0 AND Visible = 1", {jog}), 1) << jog;
    }
    EXPECT_EQ(one(str("SELECT JogMegnevezes FROM AdmJog WHERE JogID = 5014")).toString(),
              str("23/2014.(VI.30) NGM rendelet szerinti XML export"));
    // right 22 stays with the welfare programs as well
    EXPECT_EQ(count("AdmJogCsop", "CsoportID = 2 AND JogID = 22 AND TipusID IN (13, 14, 15)"), 3);

    // keys the office adds follow the shipped ones
    runTestSql(conn, str("INSERT INTO AfaKulcs (Megnevezes, Kulcs) VALUES ('Általános', ?)"), {money("27")});
    runTestSql(conn, str("INSERT INTO SzlaFizetesiMod (Megnevezes) VALUES ('Bankkártya')"));
    runTestSql(conn, str("INSERT INTO SzlaPeldany (Megnevezes) VALUES ('3. másolat')"));
    // The shipped rows have fixed keys, and on PostgreSQL an insert with an explicit key does not
    // advance the generator. It has to stand past them, or a row added without a key could
    // collide. So 1001 is followed by 1002, 2 by 3 and 3 by 4.
    EXPECT_EQ(one(str("SELECT MAX(AfaKulcsID) FROM AfaKulcs")).toInt(), 1002);
    EXPECT_EQ(one(str("SELECT MAX(ID) FROM SzlaFizetesiMod")).toInt(), 3);
    EXPECT_EQ(one(str("SELECT MAX(ID) FROM SzlaPeldany")).toInt(), 4);
}

KALVORA_DB_TEST_SUITE(SzlaSchema);

// The seed rows as the invoicing step leaves them are the rows of a database through every step.
class SzlaSeedSteps : public SchemaStepsDbTest { };

TEST_P(SzlaSeedSteps, LaterStepsChangeNoSeedRow)
{
    // Gathers the steps from the first up to and including the one that writes the seed rows.
    // Series and name are both compared, since a name alone might occur in another series.
    QList<SchemaStep> steps;
    for (const SchemaStep &s : Schema::builtInSteps()) {
        steps << s;
        if (s.series == QLatin1String("invoicing") && s.name == QLatin1String("torzsadatok"))
            break;
    }
    // If no step matched, the loop would have taken the whole list and the comparison below would
    // prove nothing, so the last name is checked first.
    ASSERT_EQ(steps.last().name, str("torzsadatok"));
    // A fatal failure inside the helper would just return from the helper; the macro makes it end
    // the test.
    ASSERT_NO_FATAL_FAILURE(openWithSteps(QStringLiteral("szlaseed"), steps));
    const QStringList afterStep = seedRows(conn);
    // One known line, right 5014 held by group 2, guards against two readings that agree because
    // both are empty.
    EXPECT_TRUE(afterStep.contains(str("2|5014")));
    QString error;
    ASSERT_TRUE(Schema::update(conn, &error)) << error.toStdString();
    EXPECT_EQ(seedRows(conn), afterStep);
}

KALVORA_DB_TEST_SUITE(SzlaSeedSteps);

// VAT rates and units the benefit catalogue made before the invoicing step: their rows, keys and
// the references to them stay, the percentage exact.
class SzlaTorzsadatokUpgrade : public StepUpgradeDbTest {
protected:
    SzlaTorzsadatokUpgrade()
        : StepUpgradeDbTest("invoicing", "torzsadatok")
    {
    }
};

TEST_P(SzlaTorzsadatokUpgrade, KeepsTheRatesAndUnitsAndWhatNamesThem)
{
    // The percentage goes in as the double 27.5; after the update it has to read as exactly 275000
    // ten-thousandths.
    const qint64 afa = beszur(str("INSERT INTO AfaKulcs (Megnevezes, Kulcs, Aktiv) VALUES ('Általános', ?, 1)"),
                              "AfakulcsID", "AfaKulcs", {QVariant(27.5)});
    // The unit is given just its MEgyseg here. After the update darab must also stand in
    // MEgysegNev and Aktiv must be 1, though this insert sets neither.
    const qint64 egyseg = beszur(str("INSERT INTO MennyisegiEgyseg (MEgyseg) VALUES ('darab')"), "MEgysegID",
                                 "MennyisegiEgyseg");
    // This benefit amount names both rows by key, so it shows whether the references survive the
    // step.
    const qint64 kedv = beszur(str("INSERT INTO KedvOsszeg (Kezdete, Osszeg, PenznemID, MEgysegID, AfakulcsID) "
                                   "VALUES (?, ?, 1, ?, ?)"),
                               "KedvOsszegID", "KedvOsszeg",
                               {d().dateTimeToSql(QDateTime(QDate(2025, 1, 1), QTime(0, 0))),
                                d().currencyToSql(Currency::fromInt(1000)), egyseg, afa});
    QString error;
    ASSERT_TRUE(Schema::update(conn, &error)) << error.toStdString();

    EXPECT_EQ(d().currencyFromSql(one(str("SELECT Kulcs FROM AfaKulcs WHERE AfaKulcsID = ?"), {afa})),
              Currency::fromRaw(27'5000));
    EXPECT_EQ(one(str("SELECT Megnevezes FROM AfaKulcs WHERE AfaKulcsID = ?"), {afa}).toString(), str("Általános"));
    EXPECT_EQ(one(str("SELECT MEgysegNev FROM MennyisegiEgyseg WHERE MEgysegID = ?"), {egyseg}).toString(),
              str("darab"));
    EXPECT_EQ(one(str("SELECT Aktiv FROM MennyisegiEgyseg WHERE MEgysegID = ?"), {egyseg}).toInt(), 1);
    // The rate must keep its key: a row rewritten under a new one would leave this benefit amount
    // pointing elsewhere.
    EXPECT_EQ(one(str("SELECT AfakulcsID FROM KedvOsszeg WHERE KedvOsszegID = ?"), {kedv}).toLongLong(), afa);
    // the reference holds toward the table as it is now
    EXPECT_EQ(code(str("DELETE FROM AfaKulcs WHERE AfaKulcsID = ?"), {afa}), DbError::ForeignKey);
    // The deletions test the reference from the parent's side, this update from the child's: a
    // rate that does not exist cannot be named.
    EXPECT_EQ(code(str("UPDATE KedvOsszeg SET AfakulcsID = 4242 WHERE KedvOsszegID = ?"), {kedv}), DbError::ForeignKey);
    EXPECT_EQ(code(str("DELETE FROM MennyisegiEgyseg WHERE MEgysegID = ?"), {egyseg}), DbError::ForeignKey);
    // the fixed rates came beside it, and the office's next one follows them
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM AfaKulcs")).toInt(), 3);
    runTestSql(conn, str("INSERT INTO AfaKulcs (Megnevezes, Kulcs) VALUES ('Kedvezményes', ?)"),
               {d().currencyToSql(Currency::fromInt(5))});
    // The new key follows 1001, the higher of the two fixed ones, and not the lower key of the
    // rate made before the step.
    EXPECT_EQ(one(str("SELECT MAX(AfaKulcsID) FROM AfaKulcs")).toInt(), 1002);
}

KALVORA_DB_TEST_SUITE(SzlaTorzsadatokUpgrade);
