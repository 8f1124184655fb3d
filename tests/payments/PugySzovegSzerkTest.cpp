// The payments program's merge data: a guardianship measure with its review and participants,
// an application with a place of stay and incomes, and neither; the statements on both engines.

#include "payments/model/letters/PugySzovegSzerk.h"
#include "tests/payments/PugyTestDb.h"

using namespace PugySzovegSzerk;

// Collects the merge data of a letter and compares it with rows the test has put in the database.
// gyujt fills a request with a fixed office and a fixed today, calls Gyujt and keeps the result in
// adatok, together with the progress positions reported on the way. The tests insert their rows
// first, then call gyujt, then read adatok through nevek, ertekek and v. Master data are text
// lines of the form "&name=value", and a name may occur more than once.
class PugySzovegSzerkTest : public PugyDbTest {
protected:
    PugySzovegSzerkTest()
        : PugyDbTest(QStringLiteral("pugyszovegszerk"))
    {
    }

    Adatok adatok;
    // Progress values in the order they were reported during the latest gyujt.
    QList<int> poziciok;

    // An id of 0 means that there is no such record. The tests give at most one of the two ids.
    void gyujt(int intezkedes, int kerelem)
    {
        Kerdes k;
        k.intezkedesId = intezkedes;
        k.kerelemId = kerelem;
        k.office.OfficeName = QStringLiteral("Példafalva Polgármesteri Hivatal");
        k.office.Town = QStringLiteral("Példafalva");
        k.office.PostCode = QStringLiteral("6700");
        k.office.Street = QStringLiteral("Fő tér 1.");
        k.office.County = QStringLiteral("Csongrád-Csanád");
        k.office.CountyCode = QStringLiteral("06");
        k.office.TownCode = QStringLiteral("12345");
        // A fixed day instead of the clock. The income test depends on it, with periods ending on
        // the 14th and starting on the 16th.
        k.ma = QDate(2026, 3, 15);
        // Cleared because a test may collect twice; adatok is replaced by the assignment below,
        // but the positions would pile up.
        poziciok.clear();
        adatok = Gyujt(conn, k, [this](int n) { poziciok << n; });
    }
    // The names of the master lines in order.
    QStringList nevek() const
    {
        QStringList out;
        for (const QString &line : adatok.master)
            out << line.left(line.indexOf(QLatin1Char('=')));
        return out;
    }
    // Every value of a name, in order.
    QStringList ertekek(const char *nev) const
    {
        const QString prefix = QLatin1Char('&') + QString::fromLatin1(nev) + QLatin1Char('=');
        QStringList out;
        for (const QString &line : adatok.master)
            if (line.startsWith(prefix))
                out << line.mid(prefix.size());
        return out;
    }
    // For a name that must occur exactly once. Otherwise it returns a text such as "<0 sor>", so
    // comparing with an empty string proves that the line is there and has no value, not that it
    // is missing.
    QString v(const char *nev) const
    {
        const QStringList e = ertekek(nev);
        return e.size() == 1 ? e.first() : QStringLiteral("<%1 sor>").arg(e.size());
    }
    void exec(const QString &sql, const QVariantList &binds = {}) { runTestSql(conn, sql, binds); }
    // Adds two offices with different phone numbers, so a test can tell that the details come from
    // the one of type 1.
    void intezmeny()
    {
        exec(QStringLiteral("INSERT INTO Intezmeny (Telefon, Fax, EMail, Webcim, tipus, TorzsSzam, "
                            "StatisztikaiFotevekenyseg) VALUES ('06-1-111', '06-1-112', 'hivatal@pelda.hu', "
                            "'pelda.hu', 1, '735000', '8411')"));
        exec(QStringLiteral("INSERT INTO Intezmeny (Telefon, tipus) VALUES ('06-9-999', 2)"));
    }
    // Adds a row to a code table and returns its id. The value is written straight into a quoted
    // literal, so it must not contain an apostrophe.
    int kod(const char *table, const char *key, const char *column, const char *value)
    {
        return add(table, key, column, QStringLiteral("'%1'").arg(QString::fromUtf8(value)));
    }
};

// No measure and no application: the date, the office lines and the office's details only.
TEST_P(PugySzovegSzerkTest, NeitherMeasureNorApplicationGivesTheDateAndTheOffice)
{
    intezmeny();
    gyujt(0, 0);
    // The exact list also shows that a detail without data keeps its line: int_bankszlasz is
    // expected although intezmeny fills in no bank account.
    EXPECT_EQ(nevek(), (QStringList{QStringLiteral("&dateh"), QStringLiteral("&datehb"), QStringLiteral("&fejlec"),
                                    QStringLiteral("&in_nev"), QStringLiteral("&telep"), QStringLiteral("&int_varos"),
                                    QStringLiteral("&cime"), QStringLiteral("&int_irsz"), QStringLiteral("&int_utca"),
                                    QStringLiteral("&int_megye"), QStringLiteral("&int_megye_kod"),
                                    QStringLiteral("&int_telep_kod"), QStringLiteral("&int_telefon"),
                                    QStringLiteral("&int_fax"), QStringLiteral("&int_email"), QStringLiteral("&int_web"),
                                    QStringLiteral("&int_bankszlasz"), QStringLiteral("&INT_STAT_FOTEV"),
                                    QStringLiteral("&INT_TORZSSZAM")}));
    EXPECT_EQ(v("dateh"), QStringLiteral("2026.03.15"));
    // The two date lines differ in form: dateh is numeric, while datehb spells out the month.
    EXPECT_EQ(v("datehb"), QStringLiteral("2026.március.15."));
    EXPECT_EQ(v("fejlec"), QStringLiteral("Példafalva Polgármesteri Hivatal"));
    // Put together from the postcode, town and street given in gyujt, not read from a stored
    // address.
    EXPECT_EQ(v("cime"), QStringLiteral("6700 Példafalva, Fő tér 1."));
    EXPECT_EQ(v("int_telep_kod"), QStringLiteral("12345"));
    EXPECT_EQ(v("int_telefon"), QStringLiteral("06-1-111")) << "only the office of type 1";
    EXPECT_EQ(v("INT_TORZSSZAM"), QStringLiteral("735000"));
    EXPECT_EQ(v("INT_STAT_FOTEV"), QStringLiteral("8411"));
    EXPECT_TRUE(adatok.resztvevok.isEmpty());
    ASSERT_FALSE(poziciok.isEmpty());
    // The final position depends on the kind of letter: 77 here, and 57 for a measure in the last
    // test.
    EXPECT_EQ(poziciok.last(), 77);
}

// An application: the applicant without a birth place keeps every personal variable; the place
// of stay is the address of type 2; the incomes valid today come by start.
TEST_P(PugySzovegSzerkTest, AnApplicationWithAPlaceOfStayAndTwoIncomes)
{
    const int budapest = add("CimTelepules", "TelepulesID", "TelepulesNev, IrSzam", "'Budapest', '1011'");
    const int fo = add("CimUtca", "UtcaID", "KozteruletNev, UtcaNev", "'Fő', 'Fő utca'");
    // Two addresses of one client: a primary one of type 1 and a secondary one of type 2 in
    // another town. Mixing them up would show in the address lines below.
    add("SzeUgyfelCim", "CimID", "UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam",
        QStringLiteral("?, 1, %1, ?, ?, '3.'").arg(d().boolLiteral(true)), {m_kiss, m_telepules, m_utca});
    add("SzeUgyfelCim", "CimID", "UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam",
        QStringLiteral("?, 2, %1, ?, ?, '5/B'").arg(d().boolLiteral(false)), {m_kiss, budapest, fo});
    // Today is 2026.03.15. The 90000 has no end and the 50000 runs to the end of the year, so both
    // are valid. The 70000 ended a day earlier and the 80000 starts a day later, so both must be
    // left out.
    for (const auto &[osszeg, vagyon, kezdet, veg] :
         std::initializer_list<std::tuple<int, const char *, QVariant, QVariant>>{
             {90000, "autó", when(2026, 2, 1), QVariant()},
             {50000, "lakás", when(2025, 1, 1), when(2026, 12, 31)},
             {70000, "régi", when(2024, 1, 1), when(2026, 3, 14)},
             {80000, "jövő", when(2026, 3, 16), QVariant()}})
        add("SzeUgyfelJovedelem", "ID", "UgyfelID, Jovedelem, vagyoni_targyak, ErvenyessegKezdete, ErvenyessegVege",
            "?, ?, ?, ?, ?",
            {m_kiss, money(osszeg), QString::fromUtf8(vagyon), kezdet,
             veg.isValid() ? veg : QVariant(QMetaType::fromType<QString>())});
    const int kerelem = add("EllKerelem", "KerelemID", "KerelmezoID, UgyfelID, BeadasDatuma, Ugyiratszam, EllFormaID, JogcimID, ModulID, Allapot, "
                            "AllapotDatum, UgyintezoID",
                            "?, ?, ?, 'K-7/2026', 2223, ?, 14, 'F', ?, ?",
                            {m_kiss, m_kiss, when(2026, 3, 2), m_jogcim, when(2026, 3, 2), m_dolgozo});
    // The expected form name is read from the database by the same id, so the test does not repeat
    // the wording of the base data.
    const QString forma = one(QStringLiteral("SELECT EllForma FROM EllForma WHERE EllFormaID = 2223")).toString();

    gyujt(0, kerelem);
    EXPECT_EQ(v("FVH"), QStringLiteral("Kiss Béla"));
    EXPECT_EQ(v("SZUL_DH"), QStringLiteral("1960.05.04"));
    EXPECT_FALSE(v("SZUL_DHB").isEmpty());
    EXPECT_EQ(v("SZUL_HH"), QString()) << "no birth place";
    EXPECT_EQ(v("SZAMLASZAM"), QStringLiteral("11773001-00000001"));
    // Expected empty but present, since v would return "<0 sor>" for a missing line.
    EXPECT_EQ(v("MU_HEH"), QString());
    EXPECT_EQ(v("h_neh"), QStringLiteral("Budapest"));
    // The full address is postcode, town, street and house number, taken from the address of type
    // 2, while allando_cim below comes from type 1.
    EXPECT_EQ(v("tartozkodasi_hely"), QStringLiteral("1011 Budapest Fő utca 5/B"));
    EXPECT_EQ(v("utch"), QStringLiteral("Fő utca 5/B"));
    EXPECT_EQ(v("allando_cim"), QStringLiteral("6720 Szeged Kárász utca 3."));
    EXPECT_EQ(v("lautch"), QStringLiteral("Kárász utca 3."));
    // One line per valid income, ordered by start date: the 50000 from 2025 comes before the 90000
    // from 2026, although it was inserted later. The vagyon lines follow the same order, so equal
    // positions belong together.
    EXPECT_EQ(ertekek("jovedelem"), (QStringList{QStringLiteral("50000"), QStringLiteral("90000")}));
    EXPECT_EQ(ertekek("vagyon"), (QStringList{QStringLiteral("lakás"), QStringLiteral("autó")}));
    EXPECT_EQ(v("KKH"), QStringLiteral("2026.03.02"));
    EXPECT_EQ(v("Intezkedes"), forma);
    EXPECT_EQ(v("Jogcim"), QStringLiteral("Rendszeres"));
    // The application's file number is given under two names, and templates may use either.
    EXPECT_EQ(v("KIUT_HAT"), QStringLiteral("K-7/2026"));
    EXPECT_EQ(v("HSZH"), QStringLiteral("K-7/2026"));
    // Counted through ertekek because a measure's lines have to be absent altogether here, not
    // merely empty.
    EXPECT_EQ(ertekek("megall_dat").size(), 0);
    EXPECT_TRUE(adatok.resztvevok.isEmpty());
}

// A measure: its lines with the latest review, the place of stay equal to the permanent address
// without an address of type 2, and three participants, clients and a legal person.
TEST_P(PugySzovegSzerkTest, AMeasureWithItsReviewAndThreeParticipants)
{
    const int dontes = kod("GyamDontes", "DontesID", "Dontes", "Elrendelés");
    const int egyeb = kod("GyamEgyebIntezkedes", "EgyebIntezkedesID", "EgyebIntezkedes", "Családgondozás");
    const int meginditva = kod("GyamMeginditva", "MeginditvaID", "Meginditva", "Hivatalból");
    const int gyam = kod("EllJogallas", "JogallasID", "jogallas", "gyám");
    const int szulo = kod("EllJogallas", "JogallasID", "jogallas", "szülő");
    // The measure belongs to m_nagy and has its start, next review and reason filled in. Its end
    // is left out on purpose for the empty megsz_dat expected below.
    const int intezkedes =
        add("GyamIntezkedes", "IntezkedesID",
            "SzeUgyfelID, EllFormaID, EllJogcimID, DolgozoID, Kezdete, Hatarozatszam, KovFelulvizsg, "
            "Indoklas, GyamEgyebIntezkedesID, GyamMeginditvaID, GyamDontesID",
            "?, 2223, ?, ?, ?, 'GY-12/2026', ?, 'Veszélyeztetés', ?, ?, ?",
            {m_nagy, m_jogcim, m_dolgozo, when(2026, 1, 5), when(2026, 7, 5), egyeb, meginditva, dontes});
    // Two reviews a month apart. The later one, F-2 of 1 March, must supply both the date and the
    // number.
    add("GyamFelulvizsgalat", "ID", "IntezkedesID, Datum, Hatarozatszam", "?, ?, 'F-1'", {intezkedes, when(2026, 2, 1)});
    add("GyamFelulvizsgalat", "ID", "IntezkedesID, Datum, Hatarozatszam", "?, ?, 'F-2'", {intezkedes, when(2026, 3, 1)});
    // The three participants cover a client with a role, a legal person with a role, and a client
    // without one.
    add("gyamszemelyek", "ID", "IntezkedesID, SzeUgyfelID, JogallasID", "?, ?, ?", {intezkedes, m_kiss, szulo});
    add("gyamszemelyek", "ID", "IntezkedesID, JogiSzemelyID, JogallasID", "?, ?, ?", {intezkedes, m_vizmu, gyam});
    add("gyamszemelyek", "ID", "IntezkedesID, SzeUgyfelID", "?, ?", {intezkedes, m_nagy});
    // A second measure without a review.
    const int masik = add("GyamIntezkedes", "IntezkedesID", "SzeUgyfelID, EllFormaID, EllJogcimID, DolgozoID, GyamDontesID",
                          "?, 2223, ?, ?, ?", {m_nagy, m_jogcim, m_dolgozo, dontes});

    gyujt(intezkedes, 0);
    EXPECT_EQ(v("FVH"), QStringLiteral("Nagy Anna"));
    // No address of type 2 is added for this client, so the permanent address takes the place of
    // the missing one instead of leaving the line empty.
    EXPECT_EQ(v("tartozkodasi_hely"), QStringLiteral("6720 Szeged Kárász utca 3."));
    EXPECT_EQ(v("tartozkodasi_hely"), v("allando_cim"));
    EXPECT_EQ(v("megall_dat"), QStringLiteral("2026.01.05"));
    EXPECT_FALSE(v("megall_datb").isEmpty());
    EXPECT_EQ(v("hatsz"), QStringLiteral("GY-12/2026"));
    EXPECT_EQ(v("hszh"), QStringLiteral("GY-12/2026"));
    // No end was stored for the measure, and the line still appears with an empty value.
    EXPECT_EQ(v("megsz_dat"), QString());
    EXPECT_EQ(v("kov_felulv"), QStringLiteral("2026.07.05"));
    EXPECT_EQ(v("Jogcim"), QStringLiteral("Rendszeres"));
    EXPECT_EQ(v("ugyint_n"), QStringLiteral("Ügyintéző"));
    EXPECT_EQ(v("indoklas"), QStringLiteral("Veszélyeztetés"));
    EXPECT_EQ(v("EgyebInt"), QStringLiteral("Családgondozás"));
    EXPECT_EQ(v("jogorvoslat"), QString());
    EXPECT_EQ(v("felulv_dat"), QStringLiteral("2026.03.01")) << "the latest review";
    EXPECT_EQ(v("felulv_hatsz"), QStringLiteral("F-2"));
    EXPECT_EQ(v("meginditva"), QStringLiteral("Hivatalból"));
    EXPECT_EQ(v("dontes"), QStringLiteral("Elrendelés"));
    EXPECT_EQ(ertekek("KKH").size(), 0) << "a measure's letter has no application lines";
    // Participants are kept apart from the master lines, one short list of lines for each. They
    // come in the order they were added, clients and legal persons mixed, and a missing role
    // leaves "&r_jogallas=" without a value.
    EXPECT_EQ(adatok.resztvevok,
              (QList<QStringList>{{QStringLiteral("&r_nev=Kiss Béla"), QStringLiteral("&r_jogallas=szülő")},
                                  {QStringLiteral("&r_nev=Vízmű Zrt."), QStringLiteral("&r_jogallas=gyám")},
                                  {QStringLiteral("&r_nev=Nagy Anna"), QStringLiteral("&r_jogallas=")}}));
    EXPECT_EQ(poziciok.last(), 57);

    // Collects again in the same test. The empty review lines and participant list show that
    // nothing of the first measure is carried over.
    gyujt(masik, 0);
    EXPECT_EQ(v("felulv_dat"), QString()) << "no review";
    EXPECT_EQ(v("felulv_hatsz"), QString());
    EXPECT_TRUE(adatok.resztvevok.isEmpty());
}

KALVORA_DB_TEST_SUITE(PugySzovegSzerkTest);
