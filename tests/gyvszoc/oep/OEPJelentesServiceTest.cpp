// The health-insurance report's rules: the TAJ check, the run with its check pass and its
// comparison with every earlier row, and the changes to a report, on both engines.

#include "tests/gyvszoc/oep/OEPTestSupport.h"

#include "database/Routines.h"
#include "platform/data/Dataset.h"

TEST(OEPJelentesService, TheTajCheckTakesNineDigitsWithTheirCheckDigit)
{
    // The order of the checks shows in the codes. Spaces and hyphens are dropped first, then a
    // remaining non-digit gives 5 whatever the length (the 17 letters of the placeholder text give
    // 5, not 4), then a length other than nine gives 4, and last a wrong check digit gives 1. A
    // blank or empty text is a length error.
    struct Case {
        const char *taj;
        int expected;
    };
    // With weights 3 and 7 in turn, 98765432 sums to 27+56+21+42+15+28+9+14 = 212, so the ninth
    // digit must be 2: 987654322 passes and 987654323 gives 1. A dot is not a tolerated separator,
    // unlike the space and the hyphen.
    for (const Case &c :
         {Case{"987 654 322", 0}, Case{"987-654-322", 0}, Case{"987654322", 0}, Case{" 555444333 ", 0},
          Case{"987654323", 1}, Case{"9876543", 4}, Case{"98765432", 4}, Case{"9876543221", 4}, Case{"   ", 4},
          Case{"", 4}, Case{"9876x4322", 5}, Case{" TAJ Szám Ismeretlen", 5}, Case{"987.654.322", 5}}) {
        SCOPED_TRACE(c.taj);
        EXPECT_EQ(OEPJelentesService::CHECK_TAJ(QString::fromUtf8(c.taj)), c.expected);
    }
    // Unlike the check above, this drops every character that is not a digit, letters included,
    // and reports no error.
    EXPECT_EQ(OEPJelentesService::CsakSzam(QStringLiteral("a1-2 3b")), QStringLiteral("123"));
}

TEST(OEPJelentesService, CertificateVariablesGiveTheThreeDateFormsAndMarkEmptyTexts)
{
    // The rows are built by hand, so the formatting is tested without a database. A date column
    // gives three entries and a text column one, which makes six entries from these four columns.
    RowSet rows;
    rows.columns = {QStringLiteral("OEP_FELVD"), QStringLiteral("OEP_VNEV"), QStringLiteral("OEP_MNYP"),
                    QStringLiteral("OEP_P")};
    rows.rows << QVariantList{QDate(2025, 4, 3), QStringLiteral("O'Neil"), QString(), QStringLiteral(" ")};
    // A null that still carries the QDate type, so the column can be told to be a date although it
    // holds no value.
    rows.rows << QVariantList{QVariant(QMetaType::fromType<QDate>()), QStringLiteral("X"), QStringLiteral("1"),
                              QStringLiteral("2")};
    // A blank text keeps what it had and gets a space and a dot after it: the null text becomes "
    // ." and the single space becomes "  .". The apostrophe in O'Neil passes through undoubled.
    EXPECT_EQ(
        OEPIgazolasValtozok(rows, 0),
        (QStringList{QStringLiteral("&OEP_FELVDb=2025. április 03."), QStringLiteral("&OEP_FELVD_b=2025. április 03."),
                     QStringLiteral("&OEP_FELVD=2025. 04. 03."), QStringLiteral("&OEP_VNEV=O'Neil"),
                     QStringLiteral("&OEP_MNYP= ."), QStringLiteral("&OEP_P=  .")}));
    // A null date has two different empty marks: a single space in both long forms, but two spaces
    // and a dot in the numeric one.
    EXPECT_EQ(OEPIgazolasValtozok(rows, 1).mid(0, 3),
              (QStringList{QStringLiteral("&OEP_FELVDb= "), QStringLiteral("&OEP_FELVD_b= "),
                           QStringLiteral("&OEP_FELVD=  .")}));
}

using OEPJelentesServiceTest = OEPDbTest;

TEST_P(OEPJelentesServiceTest, AFreshDatabaseHasNoReport)
{
    OEPJelentesService s(conn());
    EXPECT_EQ(s.MaxJelSzam(), 0);
    const OEPUtolsoJelentes u = s.UtolsoJelentes();
    // The year is a text, and with no report it is "0", not an empty string.
    EXPECT_EQ(u.ev, QStringLiteral("0"));
    EXPECT_EQ(u.jelSzam, 0);
}

TEST_P(OEPJelentesServiceTest, AMissingTajStopsTheRunUntilItIsCorrected)
{
    const int a = kliens(QStringLiteral("Alma"), QStringLiteral("Anna"), QStringLiteral("555444333"));
    const int b = kliens(QStringLiteral("Bodza"), QStringLiteral("Béla"), QString());
    tamogatas(a, QDate(2025, 3, 1));
    tamogatas(b, QDate(2025, 3, 1));
    // Bodza's second support, of another kind. It must not list the client a second time among the
    // TAJ errors, but it must become an item of its own once the TAJ is corrected.
    tamogatas(b, QDate(2025, 2, 1), {}, 5009);

    OEPFuttatas f = futtat();
    EXPECT_TRUE(f.hibas);
    EXPECT_FALSE(f.uj);
    ASSERT_EQ(f.tajHibak.size(), 1);
    EXPECT_EQ(f.tajHibak.at(0).nev, QStringLiteral("Bodza Béla (1960.05.06)"));
    // The placeholder stands in for the missing number and begins with a space. It is one of the
    // texts CHECK_TAJ answers with 5, so it can never pass as a number.
    EXPECT_EQ(f.tajHibak.at(0).tajszam, QStringLiteral(" TAJ Szám Ismeretlen"));
    EXPECT_EQ(f.tajHibak.at(0).ugyfelid, b);
    EXPECT_TRUE(f.allampHibak.isEmpty());
    // One bad client holds back the whole run: Alma's valid item is not written either.
    EXPECT_EQ(sorok(), 0);

    // The number is given with hyphens but stored as nine bare digits, as the query below proves.
    OEPJelentesService(conn()).TajJavitas(b, QStringLiteral("234-567-898"));
    EXPECT_EQ(value(QStringLiteral("SELECT tajszam FROM SzeUgyfel WHERE UgyfelID = ?"), {b}).toString(),
              QStringLiteral("234567898"));
    f = futtat();
    EXPECT_FALSE(f.hibas);
    EXPECT_TRUE(f.uj);
    EXPECT_EQ(f.jelSzam, 1);
    EXPECT_EQ(f.ev, QStringLiteral("2025"));
    // Each text is the item number, the Javitas mark, the surname and the start, followed by the
    // end if there is one. Items go by surname, but within Bodza not by start: 1 March comes
    // before 1 February.
    EXPECT_EQ(tetelek(1),
              (QStringList{QStringLiteral("1 N Alma 2025.03.01"), QStringLiteral("2 N Bodza 2025.03.01"),
                           QStringLiteral("3 N Bodza 2025.02.01")}));
    // Without the check a run goes on whatever the TAJ.
    EXPECT_FALSE(futtat(false).hibas);
}

TEST_P(OEPJelentesServiceTest, AForeignOrUnknownCitizenshipListsTheClientOnceAndTheFixMakesHimHungarian)
{
    const int ismeretlen = allampolgarsag(QStringLiteral("Ismeretlen"), QStringLiteral("000"));
    // The TAJ is a good one, so the citizenship alone stops this run and the TAJ list stays empty.
    const int c = kliens(QStringLiteral("Cser"), QStringLiteral("Cili"), QStringLiteral("555444333"), ismeretlen);
    tamogatas(c, QDate(2025, 3, 1));
    tamogatas(c, QDate(2025, 1, 1), {}, 5009);
    const OEPFuttatas f = futtat();
    EXPECT_TRUE(f.hibas);
    EXPECT_TRUE(f.tajHibak.isEmpty());
    ASSERT_EQ(f.allampHibak.size(), 1);
    EXPECT_EQ(f.allampHibak.at(0).ugyfelid, c);
    EXPECT_EQ(sorok(), 0);
    EXPECT_TRUE(OEPJelentesService(conn()).AllampJavitas({c}));
    EXPECT_EQ(value(QStringLiteral("SELECT allampolgarsagid FROM SzeUgyfel WHERE UgyfelID = ?"), {c}).toInt(),
              m_magyar);
    EXPECT_TRUE(futtat().uj);
}

TEST_P(OEPJelentesServiceTest, TheRunReportsOnlyWhatChangedSinceEveryEarlierRow)
{
    const int a = kliens(QStringLiteral("O'Neil"), QStringLiteral("Anna"), QStringLiteral("555444333"));
    const int b = kliens(QStringLiteral("Bodza"), QStringLiteral("Béla"), QStringLiteral("234567898"));
    const int c = kliens(QStringLiteral("Cser"), QStringLiteral("Cili"), QStringLiteral("987654322"));
    const int e = kliens(QStringLiteral("Eper"), QStringLiteral("Emil"), QStringLiteral("111111110"));
    const int idegen = kliens(QStringLiteral("Idegen"), QStringLiteral("Ida"), QStringLiteral("222222220"));
    tamogatas(a, QDate(2025, 1, 1));
    tamogatas(b, QDate(2025, 2, 1), QDate(2025, 4, 30)); // a far end is reported empty
    tamogatas(c, QDate(2025, 4, 11)); // less than a day ahead: reported
    const int var = tamogatas(e, QDate(2025, 4, 12)); // waits
    // The client's data is faultless, so an unmapped kind is passed over in silence: no item and
    // no error.
    tamogatas(idegen, QDate(2025, 1, 1), {}, 5036, addTitle(5036, QStringLiteral("Más"))); // unmapped kind

    OEPFuttatas f = futtat();
    ASSERT_FALSE(f.hibas);
    EXPECT_EQ(f.jelSzam, 1);
    // Numbering follows the surname, not the order in which the supports were entered. Bodza shows
    // no end, and Eper, starting 12 April, is left out.
    EXPECT_EQ(tetelek(1),
              (QStringList{QStringLiteral("1 N Bodza 2025.02.01"), QStringLiteral("2 N Cser 2025.04.11"),
                           QStringLiteral("3 N O'Neil 2025.01.01")}));
    OEPJelentesService(conn()).Veglegesites(f.ev, f.jelSzam);

    // Unchanged data: nothing written, the next number stays free.
    f = futtat();
    EXPECT_FALSE(f.uj);
    // The number returned is only the one the next report would get. Callers must look at uj
    // before using it, since no row carries 2 yet, as MaxJelSzam shows.
    EXPECT_EQ(f.jelSzam, 2);
    EXPECT_EQ(sorok(), 3);
    EXPECT_EQ(OEPJelentesService(conn()).MaxJelSzam(), 1);

    // A changed surname: the newest earlier row repeated as a correction, then the new item.
    exec(QStringLiteral("UPDATE SzeUgyfel SET vez_nev = 'Almási' WHERE UgyfelID = ?"), {a});
    // The waiting start is reached; the end of Bodza is less than a day ahead.
    m_most = QDateTime(QDate(2025, 4, 29), QTime(10, 0));
    f = futtat();
    EXPECT_TRUE(f.uj);
    EXPECT_EQ(f.jelSzam, 2);
    EXPECT_EQ(tetelek(2),
              (QStringList{QStringLiteral("1 I O'Neil 2025.01.01"), QStringLiteral("2 N Almási 2025.01.01"),
                           QStringLiteral("3 N Bodza 2025.02.01 2025.04.30"), QStringLiteral("4 N Eper 2025.04.12")}));
    EXPECT_EQ(value(QStringLiteral("SELECT jogosultsag_id FROM oep_jelentes WHERE Jel_Szam = 2 AND Vez_nev = 'Eper'"))
                  .toInt(),
              var);
    OEPJelentesService(conn()).Veglegesites(f.ev, f.jelSzam);
    EXPECT_EQ(sorok(QStringLiteral("Fix = 0")), 0);
    // The old O'Neil row is still stored beside its correction and the Almási row. The comparison
    // must not take it for a fresh difference, or every later run would report the client again.
    EXPECT_FALSE(futtat().uj);
}

TEST_P(OEPJelentesServiceTest, AGivenNameAsLongAsTheClientRegisterAllowsIsReported)
{
    // Three of the letters are accented, so the 40 characters take 43 bytes in UTF-8. SQLite does
    // not enforce a declared text length, so a column too narrow for the name would show up on
    // PostgreSQL only.
    const QString uto = QStringLiteral("Anna Mária Erzsébet Krisztina Zsófia Ilo"); // 40 characters
    tamogatas(kliens(QStringLiteral("Hosszú"), uto, QStringLiteral("555444333")), QDate(2025, 1, 1));
    const OEPFuttatas f = futtat();
    ASSERT_FALSE(f.hibas);
    EXPECT_EQ(value(QStringLiteral("SELECT Uto_nev FROM oep_jelentes WHERE Jel_Szam = ?"), {f.jelSzam}).toString(), uto);
}

TEST_P(OEPJelentesServiceTest, AnItemRemovedForGoodIsNotReportedAgainButOneTakenOutIs)
{
    const int a = kliens(QStringLiteral("Alma"), QStringLiteral("Anna"), QStringLiteral("555444333"));
    const int b = kliens(QStringLiteral("Bodza"), QStringLiteral("Béla"), QStringLiteral("234567898"));
    tamogatas(a, QDate(2025, 1, 1));
    tamogatas(b, QDate(2025, 1, 1));
    OEPJelentesService s(conn());
    OEPFuttatas f = futtat();
    const qint64 elso = value(QStringLiteral("SELECT OEP_JelentesID FROM oep_jelentes WHERE Jel_Tet = 1")).toLongLong();
    // The row is not deleted but moved to the negated report number, -1, where later runs still
    // find it and so do not report the item again. Bodza moves up from item 2 to item 1 to close
    // the gap.
    s.VeglegesTorles(elso, 1, f.ev);
    EXPECT_EQ(tetelek(1), (QStringList{QStringLiteral("1 N Bodza 2025.01.01")}));
    EXPECT_EQ(tetelek(-1), (QStringList{QStringLiteral("1 N Alma 2025.01.01")}));
    s.Veglegesites(f.ev, 1);
    // Both rows end up final, the removed one under -1 included.
    EXPECT_EQ(sorok(QStringLiteral("Fix = 1")), 2);
    EXPECT_FALSE(futtat().uj);

    // The item number no longer picks out one row, since Alma under -1 and Bodza under 1 both have
    // item number 1. The report number does.
    const qint64 bodza = value(QStringLiteral("SELECT OEP_JelentesID FROM oep_jelentes WHERE Jel_Szam = 1"))
                             .toLongLong();
    // Here the row itself goes, although its report is already final. With no earlier row to
    // compare with, the next run takes the support as new.
    s.Kivetel(bodza, 1, f.ev);
    // Report 1 lives on in its removed item: the next report is 2.
    f = futtat();
    EXPECT_EQ(f.jelSzam, 2);
    EXPECT_EQ(tetelek(2), (QStringList{QStringLiteral("1 N Bodza 2025.01.01")}));
}

TEST_P(OEPJelentesServiceTest, TakingOutTheSecondOfFourItemsLeavesOneToThree)
{
    for (const char *nev : {"Alma", "Bodza", "Cser", "Dió"}) {
        const int u = kliens(QString::fromUtf8(nev), QStringLiteral("X"), QStringLiteral("555444333"));
        tamogatas(u, QDate(2025, 1, 1));
    }
    const OEPFuttatas f = futtat(false);
    const qint64 masodik = value(QStringLiteral("SELECT OEP_JelentesID FROM oep_jelentes WHERE Jel_Tet = 2"))
                               .toLongLong();
    // Items 3 and 4 each move down by one: Cser becomes 2 and Dió 3, so the numbers stay without a
    // gap.
    OEPJelentesService(conn()).Kivetel(masodik, f.jelSzam, f.ev);
    EXPECT_EQ(tetelek(1),
              (QStringList{QStringLiteral("1 N Alma 2025.01.01"), QStringLiteral("2 N Cser 2025.01.01"),
                           QStringLiteral("3 N Dió 2025.01.01")}));
}

TEST_P(OEPJelentesServiceTest, RenumberingAcceptsOneBelowAndRefusesLowerOrUsedNumbers)
{
    // Writes a one-item report straight into the table, so that its number and final mark can be
    // chosen freely without a run.
    const auto jelentes = [&](int szam, bool fix) {
        exec(QStringLiteral(
                 "INSERT INTO oep_jelentes (Ev, Jel_Szam, Jel_Tet, Javitas, Fix) VALUES ('2025', ?, 1, 'N', ?)"),
             {szam, fix ? 1 : 0});
    };
    jelentes(7, false);
    jelentes(8, true);
    OEPJelentesService s(conn());
    const QString ev = QStringLiteral("2025");
    // The new number comes first here and the old one second. One below the old number is still
    // accepted, so 6 for 7 passes and 5 does not, whatever the message says about lower numbers.
    EXPECT_EQ(s.ModositasHiba(ev, 6, 7), QString());
    EXPECT_EQ(s.ModositasHiba(ev, 5, 7), QStringLiteral("Az új jelentés szám nem lehet kissebb mint a régi"));
    EXPECT_EQ(s.ModositasHiba(ev, 8, 7), QStringLiteral("Már van ilyen sorszámú jelentés!"));
    EXPECT_FALSE(s.Vegleges(ev, 7));
    EXPECT_TRUE(s.Vegleges(ev, 8));
    // The arguments are the other way round from ModositasHiba: the old number first, then the new
    // one.
    s.Modositas(ev, 7, 6);
    EXPECT_EQ(sorok(QStringLiteral("Jel_Szam = 6")), 1);

    const OEPUtolsoJelentes u = s.UtolsoJelentes();
    EXPECT_EQ(u.ev, ev);
    EXPECT_EQ(u.jelSzam, 8);
    EXPECT_TRUE(u.fix);
    // The last report is deleted although it is final. The renumbered report 6 is then the highest
    // left.
    s.JelentesTorles(u.ev, u.jelSzam);
    EXPECT_EQ(s.MaxJelSzam(), 6);
}

TEST_P(OEPJelentesServiceTest, AFailedRunLeavesNothingAndTheNumberUnused)
{
    const int a = kliens(QStringLiteral("Alma"), QStringLiteral("Anna"), QStringLiteral("555444333"));
    const int h = kliens(QStringLiteral("Zörej"), QStringLiteral("Hiba"), QStringLiteral("234567898"));
    tamogatas(a, QDate(2025, 1, 1));
    tamogatas(h, QDate(2025, 1, 1));
    // The second item's insert fails.
    if (d().kind() == Dialect::Kind::SQLite) {
        // RAISE(ABORT) undoes only the failing insert and leaves the transaction open in SQLite,
        // so Alma's row, written just before, disappears only if the run rolls back itself.
        exec(QStringLiteral("CREATE TRIGGER oep_hiba BEFORE INSERT ON oep_jelentes WHEN NEW.Vez_nev = 'Zörej' "
                            "BEGIN SELECT RAISE(ABORT, 'hiba'); END"));
    } else {
        // PostgreSQL triggers cannot hold their body inline, hence the separate function. It must
        // return NEW, because a null from a BEFORE row trigger would silently skip the insert.
        exec(QStringLiteral("CREATE FUNCTION oep_hiba() RETURNS trigger AS $$ BEGIN IF NEW.Vez_nev = 'Zörej' THEN "
                            "RAISE EXCEPTION 'hiba'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER oep_hiba BEFORE INSERT ON oep_jelentes FOR EACH ROW EXECUTE FUNCTION "
                            "oep_hiba()"));
    }
    EXPECT_THROW(futtat(), DatasetError);
    EXPECT_EQ(sorok(), 0);
    EXPECT_EQ(OEPJelentesService(conn()).MaxJelSzam(), 0);
    // The trigger stays in place. The new surname no longer matches its condition, so the same two
    // supports now go through, and as report 1, since the failed run used up no number.
    exec(QStringLiteral("UPDATE SzeUgyfel SET vez_nev = 'Zab' WHERE UgyfelID = ?"), {h});
    const OEPFuttatas f = futtat();
    EXPECT_EQ(f.jelSzam, 1);
    EXPECT_EQ(sorok(), 2);
}

TEST_P(OEPJelentesServiceTest, CertificateRowsComeOnePerAddressRow)
{
    const int a = kliens(QStringLiteral("Alma"), QStringLiteral("Anna"), QStringLiteral("555444333"));
    const int f1 = tamogatas(a, QDate(2025, 4, 3));
    exec(QStringLiteral("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Szeged', '6720')"));
    const int telepules = value(QStringLiteral("SELECT MAX(TelepulesID) FROM CimTelepules")).toInt();
    const int tipus = value(QStringLiteral("SELECT MIN(ID) FROM CimTipus")).toInt();
    exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, Hazszam)"
                        " VALUES (?, ?, 1, ?, '1')"),
         {a, tipus, telepules});
    exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, Hazszam)"
                        " VALUES (?, ?, 0, ?, '2')"),
         {a, value(QStringLiteral("SELECT MAX(ID) FROM CimTipus")), telepules});
    const OEPFuttatas f = futtat();
    const qint64 key = value(QStringLiteral("SELECT OEP_JelentesID FROM oep_jelentes")).toLongLong();
    OEPJelentesService s(conn());
    // One report item gives two rows here, so the row count is not the number of items. The row of
    // the primary address comes first.
    const RowSet rows = s.IgazolasSorok(key);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("OEP_FELVD")).toDate(), QDate(2025, 4, 3));
    EXPECT_EQ(rows.value(0, QStringLiteral("T_hazszam")).toString(), QStringLiteral("1"));
    EXPECT_EQ(rows.value(1, QStringLiteral("T_hazszam")).toString(), QStringLiteral("2"));
    EXPECT_EQ(rows.value(0, QStringLiteral("OEP_BVEG")).toString(), QStringLiteral(" ."));
    // The overload by report number and year repeats the item for each address in the same way.
    EXPECT_EQ(s.IgazolasSorok(f.jelSzam, f.ev).size(), 2);
    Q_UNUSED(f1);
    // Recording the same day twice leaves one entry in the list, while another day adds a second.
    s.IgazolasRogzit(key, QDate(2025, 4, 10));
    s.IgazolasRogzit(key, QDate(2025, 4, 10));
    s.IgazolasRogzit(key, QDate(2025, 4, 11));
    EXPECT_EQ(s.Igazolasok(key), (QStringList{QStringLiteral("2025.04.10"), QStringLiteral("2025.04.11")}));
}

TEST_P(OEPJelentesServiceTest, DatabaseParametersGoThroughTheRoutines)
{
    QSqlDatabase c = conn();
    // The parameter is not stored yet, so the default comes back, with its apostrophe intact.
    RoutineResult r = RoutineRegistry::instance().call(c, QStringLiteral("GetStrDBParam"),
                                                       {{QStringLiteral("PARAMNAME"), QStringLiteral("INT_CEG_NEV")},
                                                        {QStringLiteral("DEFAULT"), QStringLiteral("O'Hivatal")}});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.rows.value(0, 0).toString(), QStringLiteral("O'Hivatal"));
    // The argument names carry an @ here and none in the calls to GetStrDBParam; the registry
    // takes both spellings.
    r = RoutineRegistry::instance().call(c, QStringLiteral("SetStrDBParam"),
                                         {{QStringLiteral("@PARAMNAME"), QStringLiteral("INT_CEG_NEV")},
                                          {QStringLiteral("@STRVALUE"), QStringLiteral("Hivatal")}});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    r = RoutineRegistry::instance().call(c, QStringLiteral("GetStrDBParam"),
                                         {{QStringLiteral("PARAMNAME"), QStringLiteral("INT_CEG_NEV")},
                                          {QStringLiteral("DEFAULT"), QStringLiteral("x")}});
    // A stored value wins over the default, so "x" must not come back.
    EXPECT_EQ(r.rows.value(0, 0).toString(), QStringLiteral("Hivatal"));
}

// Tests written with TEST_P run only when their suite is instantiated with parameters, so this
// line must stay for the database tests above to run.
KALVORA_DB_TEST_SUITE(OEPJelentesServiceTest);
