// Group recording without its window, on both engines: the table of the register's ordinary
// invoices filled from the list statement with its bound filter, and SzlaCsoportFelv making a
// working invoice of each row (the three dates, the source's items at its prices, a client's
// current address, a buyer without one kept), refusing a missing source and an invoice date
// before a supplier's latest, all or nothing, and the table put back after an unfinished batch.

#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/model/register/CsoportFelv.h"
#include "invoicing/model/register/SzamlakService.h"
#include "platform/data/SqlRun.h"
#include "tests/invoicing/engine/SzlaEngineTestSupport.h"

using namespace szlatest;

// Builds issued invoices in a test database, gathers them into a group table and checks what the
// batch run does to that table and to the working invoices. A test writes its sources with
// szamla(), then calls tabla(), which stores the new table's name in m_tabla; idk() and vanTabla()
// depend on that name, so they come after it. The table's SzamlaID column carries the state:
// source ids after filling, working invoice ids after a successful SzlaCsoportFelv, source ids
// again after Visszaallitas. Suppliers 3 and 4 and client 801 are on file before a test body
// starts.
class CsoportFelv_ : public SchemaDbTest {
protected:
    CsoportFelv_()
        : SchemaDbTest(QStringLiteral("csoportfelv"))
    {
    }
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves that function alone, not this one, so
        // without the check the inserts below would run on a connection that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        addSzallito(conn, 3);
        addSzallito(conn, 4);
        runTestSql(conn,
                   str("INSERT INTO CimTelepules (TelepulesID, IrSzam, TelepulesNev) VALUES (901, '3300', 'Eger')"));
        runTestSql(conn,
                   str("INSERT INTO CimUtca (UtcaID, TelepulesID, KozteruletNev, UtcaNev) "
                       "VALUES (905, 901, 'Vár', 'Vár utca')"));
        runTestSql(conn, str("INSERT INTO SzeUgyfel (UgyfelID, UgyfelNev) VALUES (801, 'Kovács Anna')"));
        // MIN without GROUP BY picks one existing address type, so the test depends on no
        // particular CimTipus id. Elsodleges 1 marks this as the client's primary address, and it
        // differs from the address szamla() prints on invoices.
        runTestSql(conn,
                   str("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, "
                       "Hazszam) SELECT 801, MIN(ID), 1, 901, 905, '7' FROM CimTipus"));
    }
    void TearDown() override
    {
        // Runs before the base TearDown, while the connection is still in use. A test may have
        // dropped the table itself, or tabla() may have returned 0, and m_tabla is still set then,
        // so Eldobas also gets names whose table is gone.
        if (!m_tabla.isEmpty())
            CsoportFelv::Eldobas(conn, m_tabla);
        SchemaDbTest::TearDown();
    }
    const Dialect &d() const { return Dialect::of(conn); }

    // One source invoice header, meant for designated initializers, which must follow the order of
    // the fields. With the four flags at 0 the invoice is an ordinary one; setting one of them to
    // 1 gives one of the other kinds.
    struct Fej {
        int id;
        int szallito = 3;
        QVariant ugyfel = QVariant();
        const char *vevo = "Erdei Kft.";
        int storno = 0, stornozva = 0, jovairo = 0, jovairva = 0;
        QDate kelte = QDate(2026, 5, 4);
    };
    // Writes a header and two items. The id doubles as SzamlaSorszam and is padded in the number,
    // so 101 becomes E-0101/2026. SzamlaEv stays 2026 whatever kelte says, and the due date is
    // eight days after it, 2026-05-12 by default.
    void szamla(const Fej &f)
    {
        runTestSql(
            conn,
            str("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, Szamlaszam, SzamlaSorszam, SzamlaEv, SzallitoID, "
                "SzallitoNev, UgyfelID, VevoNev, VevoIrsz, VevoTelepules, VevoUtca, VevoHazszam, FizetesiMod, "
                "SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, Peldanyszam, Megjegyzes, PenzNemRovidNev, Tipus, "
                "KerekitesMerteke, StornoSzamla, StornoKeszult, JovairoSzamla, JovairoKeszult) VALUES (?, ?, ?, "
                "2026, ?, 'Városgondnokság', ?, ?, '8000', 'Erdőfalva', 'Kert utca', '5.', 'Átutalás', ?, ?, ?, 2, "
                "'Havi díj', 'HUF', 1, ?, ?, ?, ?, ?)"),
            {f.id, str("E-%1/2026").arg(f.id, 4, 10, QLatin1Char('0')), f.id, f.szallito, f.ugyfel, str(f.vevo),
             d().dateToSql(f.kelte), d().dateToSql(f.kelte), d().dateToSql(f.kelte.addDays(8)),
             d().currencyToSql(money("5")), f.storno, f.stornozva, f.jovairo, f.jovairva});
        // TetelID is drawn anew per item, so 1500 comes before 99.99 when sorted by it; the item
        // check of the working invoices counts on that order.
        for (const char *ar : {"1500", "99.99"})
            runTestSql(conn,
                       str("INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, AruCikkNev, EgysegAr, AfaTartalom, "
                           "Mennyiseg, MEgyseg, Netto) VALUES (?, ?, 'Bérleti díj', ?, ?, ?, 'hó', 0)"),
                       {SzlaTetelID::next(conn), f.id, d().currencyToSql(money(ar)), d().currencyToSql(money("27")),
                        d().currencyToSql(money("3"))});
    }
    // Returns the number of rows taken. The name is stored before the table is made, so TearDown
    // can still clean up if Letrehozas throws. A further call overwrites it, so the earlier table
    // has to be dropped first.
    int tabla(const SzamlakService::Szuro &szuro)
    {
        m_tabla = CsoportFelv::UjTablaNev();
        QList<Param> params = SzamlakService::ListaParameterek(d(), szuro);
        return CsoportFelv::Letrehozas(conn, m_tabla, SzamlakService::ListaSql(), params);
    }
    // Reads in Sor order, so position i stands for the same row before and after a run, though the
    // id in it changes.
    QList<int> idk()
    {
        QList<int> out;
        QSqlQuery q = runTestSql(conn, str("SELECT SzamlaID FROM %1 ORDER BY Sor").arg(m_tabla));
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    // Counts the whole table, so an expected number holds only if no working invoices are left
    // from an earlier step.
    int munka() { return one(str("SELECT COUNT(*) FROM SzlaSzamlaFej")).toInt(); }
    bool vanTabla() { return runTestSql(conn, d().tempTableExists(), {m_tabla}).next(); }

    QString m_tabla;
};

// The ordinary invoices the filter lists, none of the other four kinds; a list without one
// leaves no table.
TEST_P(CsoportFelv_, TheTableHoldsTheListedOrdinaryInvoicesOnly)
{
    szamla({.id = 101});
    szamla({.id = 102, .szallito = 4});
    szamla({.id = 103, .storno = 1});
    szamla({.id = 104, .stornozva = 1});
    szamla({.id = 105, .jovairo = 1});
    szamla({.id = 106, .jovairva = 1});
    // Dated 2025 but stored with SzamlaEv 2026; it is expected to be missing below, so the year
    // filter has to go by a date and not by that column.
    szamla({.id = 107, .kelte = QDate(2025, 12, 1)});
    SzamlakService::Szuro szuro;
    szuro.ev = 2026;
    EXPECT_EQ(tabla(szuro), 2);
    EXPECT_EQ(idk(), (QList<int>{101, 102}));
    EXPECT_EQ(one(str("SELECT VevoNev FROM %1 WHERE SzamlaID = 102").arg(m_tabla)).toString(), str("Erdei Kft."));
    CsoportFelv::Eldobas(conn, m_tabla);

    szuro.szallitoID = 4;
    EXPECT_EQ(tabla(szuro), 1);
    EXPECT_EQ(idk(), QList<int>{102});
    EXPECT_EQ(CsoportFelv::Szallitok(conn, m_tabla), QList<int>{4});
    CsoportFelv::Eldobas(conn, m_tabla);

    // Lifts the supplier filter again. Invoices 103 to 106 are still on file, so a count of 0 also
    // shows that none of their kinds gets in.
    szuro.szallitoID = 0;
    szuro.normal = false;
    EXPECT_EQ(tabla(szuro), 0);
    EXPECT_FALSE(vanTabla());
}

// Each row becomes a working invoice with the three dates and the source's items; the client's
// current address is taken, a buyer not on file keeps the source's.
TEST_P(CsoportFelv_, EachRowBecomesAWorkingInvoiceWithTheDatesAndTheSourcesItems)
{
    // The printed name and the Erdőfalva address both differ from client 801's record, so the
    // checks can tell which of the two was copied. Invoice 102 has no client id and must keep its
    // printed data.
    szamla({.id = 101, .ugyfel = 801, .vevo = "Kovács Anna (régi)"});
    szamla({.id = 102, .szallito = 4});
    SzamlakService::Szuro szuro;
    szuro.ev = 2026;
    ASSERT_EQ(tabla(szuro), 2);
    // The dates go in as issue, due and performance. All three differ, so a mix-up between the
    // columns would show.
    const RoutineResult r = CsoportFelv::SzlaCsoportFelv(conn, m_tabla, QDate(2026, 6, 1), QDate(2026, 6, 15),
                                                         QDate(2026, 5, 31));
    ASSERT_TRUE(r.ok()) << r.code << " " << r.message.toStdString();
    const QList<int> uj = idk();
    ASSERT_EQ(uj.size(), 2);
    const QList<int> forras{101, 102};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QSqlQuery q = runTestSql(conn,
                                 str("SELECT SzallitoID, SzamlaKelte, FizetesiHatarido, TeljesitesIdeje, VevoNev, "
                                     "VevoTelepules, VevoUtca, VevoHazszam, FizetesiMod, Megjegyzes, Peldanyszam, "
                                     "Nyomtatva, Fizetve FROM SzlaSzamlaFej WHERE SzamlaID = ?"),
                                 {uj.at(i)});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), i == 0 ? 3 : 4);
        EXPECT_EQ(d().dateFromSql(q.value(1)), QDate(2026, 6, 1));
        EXPECT_EQ(d().dateFromSql(q.value(2)), QDate(2026, 6, 15));
        EXPECT_EQ(d().dateFromSql(q.value(3)), QDate(2026, 5, 31));
        if (i == 0) {
            EXPECT_EQ(q.value(4).toString(), str("Kovács Anna"));
            EXPECT_EQ(q.value(5).toString(), str("Eger"));
            EXPECT_EQ(q.value(6).toString(), str("Vár utca"));
            EXPECT_EQ(q.value(7).toString(), str("7"));
        } else {
            EXPECT_EQ(q.value(4).toString(), str("Erdei Kft."));
            EXPECT_EQ(q.value(5).toString(), str("Erdőfalva"));
            EXPECT_EQ(q.value(6).toString(), str("Kert utca"));
        }
        EXPECT_EQ(q.value(8).toString(), str("Átutalás"));
        EXPECT_EQ(q.value(9).toString(), str("Havi díj"));
        EXPECT_EQ(q.value(10).toInt(), 2);
        EXPECT_EQ(q.value(11).toInt(), 0);
        EXPECT_EQ(q.value(12).toInt(), 0);
        QSqlQuery t = runTestSql(conn,
                                 str("SELECT EgysegAr, Mennyiseg, MEgyseg FROM SzlaSzamlaTetel WHERE SzamlaID = ? "
                                     "ORDER BY TetelID"),
                                 {uj.at(i)});
        QStringList tetelek;
        while (t.next())
            tetelek << d().currencyFromSql(t.value(0)).toPlainString(2, u'.') + u' '
                    + d().currencyFromSql(t.value(1)).toPlainString(0, u'.') + u' ' + t.value(2).toString();
        EXPECT_EQ(tetelek, (QStringList{str("1500.00 3 hó"), str("99.99 3 hó")}));
        // Both ids come from the same column of the group table, so equal values would mean the
        // row still points at its source.
        EXPECT_NE(uj.at(i), forras.at(i));
    }

    // Put back: the working invoices gone, the sources listed again.
    CsoportFelv::Visszaallitas(conn, m_tabla);
    EXPECT_EQ(idk(), forras);
    EXPECT_EQ(munka(), 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SzlaSzamlaTetel")).toInt(), 0);
}

// A supplier's later invoice of the year refuses the date (33007), a source gone away refuses the
// batch (33006); neither leaves a working invoice or changes the table.
TEST_P(CsoportFelv_, ALaterInvoiceOfASupplierOrAMissingSourceMakesNothing)
{
    szamla({.id = 101});
    szamla({.id = 102, .szallito = 4});
    // Not part of the batch, as the number range 101 to 102 leaves it out, yet as supplier 4's
    // latest invoice it still limits the date.
    szamla({.id = 103, .szallito = 4, .kelte = QDate(2026, 6, 5)});
    SzamlakService::Szuro szuro;
    szuro.ev = 2026;
    szuro.sorszamSzuro = true;
    szuro.sorszamTol = 101;
    szuro.sorszamIg = 102;
    ASSERT_EQ(tabla(szuro), 2);

    // 1 June is before supplier 4's 5 June and is refused for the whole batch, although supplier
    // 3's latest is 4 May. 5 June itself passes, so an equal date is allowed. The refused case
    // comes first, and the second succeeds only if the table still holds the source ids.
    const struct {
        QDate kelte;
        int kod;
    } esetek[] = {{QDate(2026, 6, 1), Szla::HibaKelte}, {QDate(2026, 6, 5), 0}};
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.kelte.toString(Qt::ISODate).toStdString());
        const RoutineResult r = CsoportFelv::SzlaCsoportFelv(conn, m_tabla, e.kelte, e.kelte, e.kelte);
        EXPECT_EQ(r.code, e.kod);
        if (e.kod != 0) {
            EXPECT_EQ(munka(), 0);
            EXPECT_EQ(idk(), (QList<int>{101, 102}));
        }
    }
    EXPECT_EQ(munka(), 2);
    // Removes the two working invoices and restores the source ids, so the counts below measure
    // the next run alone.
    CsoportFelv::Visszaallitas(conn, m_tabla);

    // The second row's source removed meanwhile (its items with it).
    runTestSql(conn, str("DELETE FROM SzlaKimentSzamlaTetel WHERE SzamlaID = 102"));
    runTestSql(conn, str("DELETE FROM SzlaKimentSzamlaFej WHERE SzamlaID = 102"));
    // 5 June was accepted above, so the date cannot be the cause of this refusal. The missing
    // source is in the second row, so nothing made for the first may remain either.
    const RoutineResult r = CsoportFelv::SzlaCsoportFelv(conn, m_tabla, QDate(2026, 6, 5), QDate(2026, 6, 5),
                                                         QDate(2026, 6, 5));
    EXPECT_EQ(r.code, Szla::HibaSzallito);
    EXPECT_EQ(munka(), 0);
    EXPECT_EQ(idk(), (QList<int>{101, 102}));
}

// A name not of the group table's form never reaches a statement.
TEST_P(CsoportFelv_, OnlyTheGroupTablesNamesAreTaken)
{
    EXPECT_THROW(CsoportFelv::ListaSql(str("SzlaKimentSzamlaFej; DROP TABLE SzlaSzallito")), DatasetError);
    // Names a table that really exists, so the form of the name has to be what stops the drop.
    EXPECT_THROW(CsoportFelv::Eldobas(conn, str("SzlaSzallito")), DatasetError);
    EXPECT_TRUE(CsoportFelv::UjTablaNev().startsWith(str("temp_SzlaKimentSzamlaFej_")));
}

KALVORA_DB_TEST_SUITE(CsoportFelv_);
