// The benefits per representative without the window: the birth-date prefix as days, the
// representatives and children the child search keeps, the "2/3H" status, and the grants of a
// child with the "Aktív" switch.

#include "tests/childprotection/ListaGYVTestSupport.h"

#include "childprotection/model/representatives/KepvTamGyvService.h"

using namespace KepvTamGyvService;

// Checks the rules behind the lists of representatives, their children and the children's grants
// on two levels. Plain tests call the pure functions that turn a birth-date prefix into days and a
// grant's state into cell colours. The database tests take statement text and parameters, which
// the service gives out separately, bind them together and compare the ids found. One search
// object feeds both the representatives' and the children's list, so the two must agree on it. The
// day that counts as today is passed in, which keeps the results independent of the day of the
// run.
TEST(KepvTamGyvNapokTest, ABirthDatePrefixCoversTheDaysWrittenWithIt)
{
    struct Eset {
        const char *elotag;
        QDate tol, ig; // [tol, ig); invalid: no day
    };
    const QDate nincs;
    // A prefix stands for the days whose written form begins with it. "2017.0" covers the months
    // 01 to 09 and "2017.1" the months 10 to 12; "2016.02.2" runs from the 20th to the 29th in a
    // leap year, so its open end is 1 March. "2017.3" and "2017.02.3" fit no day, as no month
    // starts with 3 and February has no 30th. A closing point is accepted after the year or the
    // month, but not after the full day.
    for (const Eset &e : {
             Eset{"2017", QDate(2017, 1, 1), QDate(2018, 1, 1)},
             Eset{"2017.", QDate(2017, 1, 1), QDate(2018, 1, 1)},
             Eset{"2017.03", QDate(2017, 3, 1), QDate(2017, 4, 1)},
             Eset{"2017.03.", QDate(2017, 3, 1), QDate(2017, 4, 1)},
             Eset{"2017.03.15", QDate(2017, 3, 15), QDate(2017, 3, 16)},
             Eset{"2016.02.2", QDate(2016, 2, 20), QDate(2016, 3, 1)},
             Eset{"2017.0", QDate(2017, 1, 1), QDate(2017, 10, 1)},
             Eset{"2017.1", QDate(2017, 10, 1), QDate(2018, 1, 1)},
             Eset{"201", QDate(2010, 1, 1), QDate(2020, 1, 1)},
             Eset{"2", QDate(2000, 1, 1), QDate(3000, 1, 1)},
             Eset{"2017.02.3", nincs, nincs},
             Eset{"2017.13", nincs, nincs},
             Eset{"2017.00", nincs, nincs},
             Eset{"2017.3", nincs, nincs},
             Eset{"2017.03.00", nincs, nincs},
             Eset{"2017-03", nincs, nincs},
             Eset{"2017.03.15.", nincs, nincs},
             Eset{"15.03", nincs, nincs},
             Eset{"abc", nincs, nincs},
             Eset{"", nincs, nincs},
         }) {
        const Napok n = SzuletesiNapok(QString::fromLatin1(e.elotag));
        // For a prefix without days only ures() is checked, and the bounds are left open.
        if (!e.tol.isValid()) {
            EXPECT_TRUE(n.ures()) << e.elotag << " " << n.tol.toString().toStdString();
            continue;
        }
        EXPECT_EQ(n.tol, e.tol) << e.elotag;
        EXPECT_EQ(n.ig, e.ig) << e.elotag;
    }
}

// Grants of the child: one-off black on light grey, terminated red, running navy; the first
// cell of another representative's grant black on yellow; an inactive child's cells struck out.
TEST(KepvTamGyvCellaTest, GrantCellsByStateRepresentativeAndChild)
{
    struct Eset {
        const char *nev;
        // The fields are filled by position: terminated, the kind of the title ("R" or "E"),
        // granted under another representative, and the child being active.
        FelvetelSor sor;
        int oszlop;
        Rgb szoveg, hatter;
        bool athuzott;
    };
    // sajat is a default-built Rgb, the background expected where no rule gives the cell one.
    const Rgb navy(0, 0, 0x80), piros(255, 0, 0), fekete(0, 0, 0), szurke(221, 221, 221), sarga(255, 255, 0), sajat;
    // The cases fix which rule wins. The one-off grant is terminated too, yet stays black on grey.
    // For another representative, only the first cell turns black on yellow, and the next one
    // falls back to the red of a terminated grant. The strike-through is added to the running
    // colour and does not replace it.
    for (const Eset &e : {
             Eset{"running", {false, "R", false, true}, 0, navy, sajat, false},
             Eset{"terminated", {true, "R", false, true}, 2, piros, sajat, false},
             Eset{"one-off", {true, "E", false, true}, 1, fekete, szurke, false},
             Eset{"other representative, first cell", {true, "R", true, true}, 0, fekete, sarga, false},
             Eset{"other representative, other cell", {true, "R", true, true}, 1, piros, sajat, false},
             Eset{"inactive child", {false, "R", false, false}, 3, navy, sajat, true},
         }) {
        SCOPED_TRACE(e.nev);
        const Cella c = FelvetelCella(e.sor, e.oszlop);
        EXPECT_EQ(c.szoveg, e.szoveg);
        EXPECT_EQ(c.hatter, e.hatter);
        EXPECT_EQ(c.athuzott, e.athuzott);
    }
}

class KepvTamGyvServiceTest : public ListaGYVDbTest {
protected:
    void SetUp() override
    {
        ListaGYVDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_forma = addKind(str("Rendszeres gyermekvédelmi"), 13);
        m_masikForma = addKind(str("Kiegészítő gyermekvédelmi"), 13);
        m_jogcim = addJogcim(m_forma, str("Rendszeres"), 0, str("R"));
        m_egyszeri = addJogcim(m_masikForma, str("Egyszeri"), 0, str("E"));
    }
    // Children and representatives are the same kind of record, and a child merely has a birth
    // date added. That is why one person can be used in both roles below.
    int gyermek(const QString &nev, const QDate &szul)
    {
        const int id = addUgyfel(nev);
        exec(str("UPDATE SzeUgyfel SET szulido = ? WHERE UgyfelID = ?"),
             {date(szul.year(), szul.month(), szul.day()), id});
        return id;
    }
    // The form is looked up from the title, so the two cannot disagree. The end date and the
    // terminated flag are separate arguments because a running grant may already have an end; an
    // invalid date is stored as no end.
    int felv(int gyermek, int kepviselo, int jogcim, int modul = 13, const QDate &vege = QDate(), bool megszunt = false)
    {
        const int forma = value(str("SELECT EllFormaID FROM EllJogcim WHERE JogcimID = ?"), {jogcim}).toInt();
        const int id = addFelvetel(gyermek, forma, str("GY/%1").arg(++m_szam), 0, QDate(2024, 1, 1));
        exec(str("UPDATE EllFelvetel SET ModulID = ?, KepviseloID = ?, JogcimID = ?, MegszunesDatuma = ?,"
                 " Megszunt = ? WHERE FelvetelID = ?"),
             {modul, kepviselo, jogcim, vege.isValid() ? dateTime(vege) : none(), megszunt ? 1 : 0, id});
        return id;
    }
    QList<int> lista(const QString &sql, const Parameterek &p, const char *kulcs = "UgyfelID")
    {
        Dataset q;
        q.setConnectionName(TDataModule1::adbOmniraName);
        q.setSql(sql);
        for (const auto &[nev, ertek] : p)
            q.setParam(nev, ertek);
        q.open();
        QList<int> out;
        for (const QVariant &v : column(q, QString::fromLatin1(kulcs)))
            out << v.toInt();
        // Sorting makes the result comparable with expected lists written in the order the records
        // were created. Duplicates stay in, so a representative returned once for each of her
        // children would fail the comparison.
        std::sort(out.begin(), out.end());
        return out;
    }
    QList<int> kepviselok(const Kereses &k) { return lista(KepviseloListaSql(d(), k), KeresesParameterek(d(), k)); }
    QList<int> gyermekek(int kepviselo, const Kereses &k)
    {
        // The children's statement needs all three sources of parameters: the search, the day for
        // the status, and the representative.
        Parameterek p = KeresesParameterek(d(), k) + GyermekParameterek(d(), QDate(2026, 3, 15));
        p.append({str("UGYFELID"), kepviselo});
        return lista(GyermekListaSql(d()), p);
    }
    int m_forma = 0, m_masikForma = 0, m_jogcim = 0, m_egyszeri = 0, m_szam = 0;
};

TEST_P(KepvTamGyvServiceTest, TheChildSearchNarrowsRepresentativesAndChildren)
{
    const int szulo = addUgyfel(str("Szülő Sára"));
    const int masik = addUgyfel(str("Másik Márta"));
    const int harmadik = addUgyfel(str("Harmadik Hanna"));
    const int kovacs = gyermek(str("Kovács Péter"), QDate(2017, 3, 15));
    const int kovari = gyermek(str("Kővári Anna"), QDate(2015, 6, 1));
    const int kiss = gyermek(str("kiss Dóra"), QDate(2017, 12, 31));
    const int nagy = gyermek(str("Nagy Bence"), QDate(2017, 7, 7));
    const int toth = gyermek(str("Tóth Zoé"), QDate(2012, 1, 1));
    for (int gy : {kovacs, kovari, kiss})
        felv(gy, szulo, m_jogcim);
    // This grant is in module 14, and its child and representative are still expected in both
    // lists: the module does not narrow them.
    felv(nagy, masik, m_jogcim, 14);
    felv(toth, harmadik, m_jogcim);
    // A representative may be represented herself.
    felv(szulo, masik, m_jogcim);

    struct Eset {
        const char *nev, *szul;
        QList<int> kepviselok, szuloGyermekei;
    };
    // Case is ignored but accents count: "kov" finds Kovács and not Kővári. "%" is taken as a
    // plain character, and spaces around the date are dropped. "kov" with "2015" finds nobody,
    // although Sára has one child matching the name and another the year, so both must hold for
    // the same child. "2017-" covers no day and gives an empty list, not an unfiltered one.
    for (const Eset &e : {
             Eset{"", "", {szulo, masik, harmadik}, {kovacs, kovari, kiss}},
             Eset{"kov", "", {szulo}, {kovacs}},
             Eset{"KOVÁCS", "", {szulo}, {kovacs}},
             Eset{"kő", "", {szulo}, {kovari}},
             Eset{"K", "", {szulo}, {kovacs, kovari, kiss}},
             Eset{"", "2017", {szulo, masik}, {kovacs, kiss}},
             Eset{"", " 2017.12 ", {szulo}, {kiss}},
             Eset{"kov", "2015", {}, {}},
             Eset{"", "2017-", {}, {}},
             Eset{"%", "", {}, {}},
             Eset{"Szülő", "", {masik}, {}},
         }) {
        SCOPED_TRACE(std::string(e.nev) + "|" + e.szul);
        const Kereses k{QString::fromUtf8(e.nev), QString::fromUtf8(e.szul)};
        EXPECT_EQ(kepviselok(k), e.kepviselok);
        EXPECT_EQ(gyermekek(szulo, k), e.szuloGyermekei);
    }
    // Sára comes back here as Márta's child, beside Bence; she has no birth date, which is why the
    // year searches above did not bring her.
    EXPECT_EQ(gyermekek(masik, {}), (QList<int>{szulo, nagy}));
}

TEST_P(KepvTamGyvServiceTest, ChildStatusIsThePeriodValidTodayTheLatestFirst)
{
    const int szulo = addUgyfel(str("Szülő Sára"));
    const int elavult = gyermek(str("Elavult Emma"), QDate(2016, 1, 1));
    const int nyitott = gyermek(str("Nyitott Nóra"), QDate(2016, 1, 1));
    const int ketto = gyermek(str("Kettő Kata"), QDate(2016, 1, 1));
    for (int gy : {elavult, nyitott, ketto})
        felv(gy, szulo, m_jogcim);
    // With 2026-03-15 as today, Emma's period has run out and she has no status. Nóra has two open
    // periods, and the one that started later gives "3H". Kata's first period ended the day before
    // and the second lasts for this single day, so both its first and last day must count as valid
    // for "2H".
    addStatusz(elavult, true, QDate(2020, 1, 1), QDate(2025, 12, 31));
    addStatusz(nyitott, false, QDate(2020, 1, 1));
    addStatusz(nyitott, true, QDate(2026, 1, 1));
    addStatusz(ketto, true, QDate(2024, 1, 1), QDate(2026, 3, 14));
    addStatusz(ketto, false, QDate(2026, 3, 15), QDate(2026, 3, 15));
    Dataset q;
    q.setConnectionName(TDataModule1::adbOmniraName);
    q.setSql(GyermekListaSql(d()));
    for (const auto &[nev, ertek] : KeresesParameterek(d(), {}) + GyermekParameterek(d(), QDate(2026, 3, 15)))
        q.setParam(nev, ertek);
    q.setParam(str("UGYFELID"), szulo);
    q.open();
    QMap<int, QString> statusz;
    for (q.first(); !q.eof(); q.next())
        statusz.insert(q.fieldByName(str("UgyfelID"))->value().toInt(), q.fieldByName(str("H23"))->value().toString());
    // QString treats null and empty as equal, so Emma's missing status matches "" in either form.
    EXPECT_EQ(statusz, (QMap<int, QString>{{elavult, str("")}, {nyitott, str("3H")}, {ketto, str("2H")}}));
}

TEST_P(KepvTamGyvServiceTest, AChildsGrantsOfModule13AndTheActiveSwitch)
{
    const int szulo = addUgyfel(str("Szülő Sára"));
    const int masik = addUgyfel(str("Másik Márta"));
    const int gy = gyermek(str("Kiss Dóra"), QDate(2017, 1, 1));
    const int fut = felv(gy, szulo, m_jogcim);
    const int regi = felv(gy, szulo, m_jogcim, 13, QDate(2025, 6, 30), true);
    // Running grants with an end: on the year's first day kept, the day before not.
    const int evEleje = felv(gy, szulo, m_jogcim, 13, QDate(2026, 1, 1));
    const int lejart = felv(gy, szulo, m_jogcim, 13, QDate(2025, 12, 31));
    // Terminated, but with an end in the current year: the switch still keeps it, while the
    // one-off grant from 2025 below goes.
    const int egyszeri = felv(gy, masik, m_egyszeri, 13, QDate(2026, 2, 1), true);
    const int regiEgyszeri = felv(gy, szulo, m_egyszeri, 13, QDate(2025, 2, 1), true);
    // The grant in module 14 and the one of an inactive form are expected in neither list,
    // whatever the switch says, so their ids are not kept.
    felv(gy, szulo, m_jogcim, 14);
    const int inaktivForma = addKind(str("Megszűnt fajta"), 13, false);
    felv(gy, szulo, addJogcim(inaktivForma, str("Régi"), 0, str("R")));
    const auto felvetelek = [&](bool aktiv) {
        Parameterek p = FelvetelParameterek(d(), aktiv, QDate(2026, 3, 15));
        p.append({str("UGYFELID"), gy});
        return lista(FelvetelListaSql(d()), p, "FelvetelID");
    };
    EXPECT_EQ(felvetelek(false), (QList<int>{fut, regi, evEleje, lejart, egyszeri, regiEgyszeri}));
    // What remains has no end, or an end on or after 2026-01-01, the first day of the year of the
    // date passed in.
    EXPECT_EQ(felvetelek(true), (QList<int>{fut, evEleje, egyszeri}));
    EXPECT_FALSE(MasKepviselo(szulo, szulo));
    EXPECT_TRUE(MasKepviselo(masik, szulo));
    // A grant with no representative recorded counts as another's.
    EXPECT_TRUE(MasKepviselo(QVariant(), szulo));
}

// TEST_P cases run only once their suite is instantiated with parameters; the two plain TEST cases
// at the top need no such line.
KALVORA_DB_TEST_SUITE(KepvTamGyvServiceTest);
