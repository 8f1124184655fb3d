// The decision letters' merge data: the merge-line rules, the letter functions on both engines,
// and the variables of an application, of nothing, and of grants of the welfare and the
// child-protection programs.

#include "tests/gyvszoc/FogyEgysegTestSupport.h"

#include "welfare/model/letters/SzovegSzerkService.h"

#include <QLocale>

using namespace SzovegSzerk;

namespace {

// The values as the variable file gets them: the first line of a name wins (names without
// regard to case); the key is the name in lower case with its "&".
QMap<QString, QString> elsok(const QStringList &lines)
{
    QMap<QString, QString> out;
    for (const QString &line : lines) {
        // The cut is at the first equals sign, so a value may itself contain one.
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq).toLower();
        // Later lines of a name are dropped, not merged: KIUT_HAT and kiut_hat end up as one key
        // with the value of whichever line came first.
        if (!out.contains(key))
            out.insert(key, line.mid(eq + 1));
    }
    return out;
}

} // namespace

// Runs the collection of merge data for one grant or application and gives the tests easy access
// to the result. A test first inserts its rows with the helpers, then calls gyujt, which fills
// adatok and m; v reads single values from m, while listak and sor read the detail rows in adatok.
// Before gyujt the readers find nothing, and rows inserted after it are not seen.
class SzovegSzerkTest : public FogyEgysegDbTest {
protected:
    // The master lines of adatok by lower-case name, as elsok gives them. It is refreshed only by
    // gyujt.
    QMap<QString, QString> m;
    SzovegSzerk::Adatok adatok;

    // An id of 0 means that there is no such grant, application or calling user.
    void gyujt(int program, int felvetel, int kerelem, int user = 0)
    {
        Kerdes k;
        k.programType = program;
        k.userId = user;
        k.felvetelId = felvetel;
        k.kerelemId = kerelem;
        k.office.OfficeName = QStringLiteral("Példafalva Polgármesteri Hivatal");
        k.office.Town = QStringLiteral("Példafalva");
        // The day is fixed, so the printed date, the income in force and the months of the current
        // year do not depend on when the test runs.
        k.ma = QDate(2026, 3, 15);
        QList<int> lepesek;
        // The callback only notes the steps reported; the list is read after the call has
        // returned.
        adatok = Gyujt(conn, k, [&](int n) { lepesek << n; });
        // This leaves gyujt alone and not the test that called it, so m would keep its earlier
        // content. It also keeps last() below from being asked of an empty list.
        ASSERT_FALSE(lepesek.isEmpty());
        // The last step reported has to be 127, also when there are no ids and little to collect;
        // whoever changes the number of steps has to change this too.
        EXPECT_EQ(lepesek.last(), 127);
        m = elsok(adatok.master);
    }
    QString v(const char *name) const
    {
        // A name that was not written at all answers "<nincs>", so a test can tell it from a name
        // written with an empty value. The name may be given in any case, since the keys are in
        // lower case.
        const QString key = QLatin1Char('&') + QString::fromLatin1(name).toLower();
        return m.contains(key) ? m.value(key) : QStringLiteral("<nincs>");
    }
    QStringList listak() const
    {
        // There is one entry for each row, so a list with two rows gives its name twice, in the
        // order of the rows.
        QStringList out;
        for (const auto &r : adatok.reszletek)
            out << r.first;
        return out;
    }
    // An index out of range gives an empty map instead of a crash, so the expectations on it
    // simply fail.
    QMap<QString, QString> sor(int i) const { return elsok(adatok.reszletek.value(i).second); }

    int ugyfelTeljes(const QString &nev, const char *taj, const char *neme)
    {
        // The number and the sex are stored as raw text: "123456789" is expected in the letter as
        // 123 456 789, "2" as Nő and "1" as Férfi.
        const int u = ugyfel(nev, QDate(1975, 3, 7));
        exec(QStringLiteral("UPDATE SzeUgyfel SET tajszam = ?, neme = ?, anyjaneve = 'Nagy Mária' WHERE UgyfelID = ?"),
             {QString::fromLatin1(taj), QString::fromLatin1(neme), u});
        return u;
    }
    void exec(const QString &sql, const QVariantList &binds = {}) { runTestSql(conn, sql, binds); }
    int telepules(const QString &nev, const QString &irsz)
    {
        exec(QStringLiteral("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES (?, ?)"), {nev, irsz});
        return one(QStringLiteral("SELECT MAX(TelepulesID) FROM CimTelepules")).toInt();
    }
    void cim(int kinek, int tipus, bool elsodleges, int telep, const QString &utca, const QString &hazszam)
    {
        // Each call adds a street of its own, even when the name was used before. The one text is
        // stored as both names of the street, yet the address prints it once, as in "Kert utca
        // 5.".
        exec(QStringLiteral("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) VALUES (?, ?, ?)"),
             {telep, utca, utca});
        const int u = one(QStringLiteral("SELECT MAX(UtcaID) FROM CimUtca")).toInt();
        exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {kinek, tipus, int(elsodleges), telep, u, hazszam});
    }
    // The calling user with a staff row, the office's contacts; the user's id.
    int hivatal()
    {
        // The user is valid until 2099, so the account does not run out while the tests are in
        // use.
        exec(QStringLiteral("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) VALUES "
                            "('kanna', 'x', 'Kiss Anna', (SELECT MIN(CsoportID) FROM AdmCsoport), ?)"),
             {moment(2099, 1, 1)});
        const int user = one(QStringLiteral("SELECT MAX(UserID) FROM AdmUser")).toInt();
        exec(QStringLiteral("INSERT INTO DolgozoMunkakor (Megnevezes) VALUES ('ügyintéző')"));
        // The staff row is there already and is tied here to the user and the job added above. The
        // letter's case officer is found through this tie: given the user's id, UGYINT_BEOSZTAS
        // comes out as ügyintéző.
        exec(QStringLiteral("UPDATE Dolgozo SET UserID = ?, telefon = '06-1-234', MunkakorID = (SELECT MAX(ID) FROM "
                            "DolgozoMunkakor) WHERE DolgozoID = ?"),
             {user, dolgozo()});
        exec(QStringLiteral("INSERT INTO Intezmeny (Telefon, Fax, EMail, Webcim, tipus) VALUES ('06-1-111', "
                            "'06-1-112', 'hivatal@pelda.hu', 'pelda.hu', 1)"));
        return user;
    }
};

TEST_P(SzovegSzerkTest, MergeLineRules)
{
    const QLocale saved;
    // With the C locale as default, the decimal comma and the Hungarian month name expected below
    // can come only from the code under test and not from the machine's settings.
    QLocale::setDefault(QLocale::c());
    const Dialect &d = dialect();
    // A line of the same name stands in the list before the call, to show what happens to it: its
    // value is replaced where it stands, and the new line is still added in its own place further
    // down.
    QStringList lines{QStringLiteral("&DATUM=régi")};
    // Fields and values are matched by position, nine of each, so a field added here needs its
    // value at the same place.
    GetValueList(lines, d,
                 {{QStringLiteral("NEV"), Tipus::Szoveg},
                  {QStringLiteral("URES"), Tipus::Szoveg},
                  {QStringLiteral("OSSZ_B"), Tipus::Penz},
                  {QStringLiteral("NULL_B"), Tipus::Penz},
                  {QStringLiteral("SZAM_B"), Tipus::Egesz},
                  {QStringLiteral("PENZ"), Tipus::Penz},
                  {QStringLiteral("DATUM"), Tipus::Datum},
                  {QStringLiteral("NINCS"), Tipus::Datum},
                  {QStringLiteral("NAGY"), Tipus::Nagybetu}},
                 {QStringLiteral("Kovács Éva"), QVariant(), d.currencyToSql(Currency::fromInt(512)), QVariant(), 512,
                  d.currencyToSql(*Currency::parse(QStringLiteral("12500.5"))), dialect().dateTimeToSql(at(2025, 3, 7)),
                  QVariant(), QStringLiteral("őrzés ügye")});
    // An amount whose name ends in _B is spelled out and followed by a _KICSI line in lower case;
    // PENZ has no such ending and stays in digits. A date gives three lines, one with the month as
    // a number and two with its name, and a Null date writes a single blank into all three. The
    // order of the lines is part of the comparison.
    EXPECT_EQ(lines,
              (QStringList{
                  QStringLiteral("&DATUM=2025. 03. 07."),
                  QStringLiteral("&NEV=Kovács Éva"),
                  QStringLiteral("&URES="),
                  QStringLiteral("&OSSZ_B=Ötszáztizenkettő"),
                  QStringLiteral("&OSSZ_B_KICSI=ötszáztizenkettő"),
                  QStringLiteral("&NULL_B="),
                  QStringLiteral("&SZAM_B=Ötszáztizenkettő"),
                  QStringLiteral("&SZAM_B_KICSI=ötszáztizenkettő"),
                  QStringLiteral("&PENZ=12500,5"),
                  QStringLiteral("&DATUM=2025. 03. 07."),
                  QStringLiteral("&DATUMb=2025. március 07."),
                  QStringLiteral("&DATUM_b=2025. március 07."),
                  QStringLiteral("&NINCS= "),
                  QStringLiteral("&NINCSb= "),
                  QStringLiteral("&NINCS_b= "),
                  QStringLiteral("&NAGY=ŐRZÉS ÜGYE"),
              }));
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow. The check above is an EXPECT, so this line is reached even when it fails.
    QLocale::setDefault(saved);
}

TEST_P(SzovegSzerkTest, LetterFunctionsAgreeOnBothEngines)
{
    struct Case {
        const char *sql;
        QVariant bind;
        QVariant expected;
    };
    // Only nine digits are grouped; a shorter text or one with a letter comes back unchanged, and
    // a Null stays Null. LongYearMonthDay writes the day without a leading zero, "7." where the
    // merge lines have "07.". ifthenMoney gives its first argument for 0 and for Null alike, and
    // otherwise the value itself, here 3.
    const Case cases[] = {
        {"SELECT TAJ_Tagol(?)", QStringLiteral("123456789"), QStringLiteral("123 456 789")},
        {"SELECT TAJ_Tagol(?)", QStringLiteral("12345678"), QStringLiteral("12345678")},
        {"SELECT TAJ_Tagol(?)", QStringLiteral("12345678a"), QStringLiteral("12345678a")},
        {"SELECT TAJ_Tagol(?)", QString(), QVariant()},
        {"SELECT LongYearMonthDay(?)", dialect().dateTimeToSql(at(2025, 3, 7)), QStringLiteral("2025. március 7.")},
        {"SELECT LongYearMonthDay(?)", dialect().dateTimeToSql(at(2024, 12, 31)), QStringLiteral("2024. december 31.")},
        {"SELECT ifthenMoney(1, -1, ?)", 0, 1},
        {"SELECT ifthenMoney(1, -1, ?)", QVariant(QMetaType::fromType<int>()), 1},
        {"SELECT ifthenMoney(1, -1, ?)", 3, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const QVariant got = one(QString::fromLatin1(c.sql), {c.bind});
        // Null is asked for first, because toString() of a Null is an empty text and would hide
        // the difference between the two.
        if (c.expected.isNull())
            EXPECT_TRUE(got.isNull());
        else if (c.expected.typeId() == QMetaType::Int)
            EXPECT_EQ(got.toDouble(), c.expected.toDouble());
        else
            EXPECT_EQ(got.toString(), c.expected.toString());
    }
    // The input is 7 March at 10:30, so both the day and the time of day have to be reset. The
    // result goes through the dialect before it is compared, as the engines may store a date
    // differently.
    const QVariant elso = one(QStringLiteral("SELECT FirstDayOfMonth(?)"),
                              {dialect().dateTimeToSql(QDateTime(QDate(2025, 3, 7), QTime(10, 30)))});
    EXPECT_EQ(dialect().dateTimeFromSql(elso), at(2025, 3, 1));
    EXPECT_TRUE(one(QStringLiteral("SELECT FirstDayOfMonth(?)"), {QString()}).isNull());
}

TEST_P(SzovegSzerkTest, WithoutIdsOnlyTodayOfficeContactsAndCaseOfficerCarryValues)
{
    // The user's id is the only key given; the values of the case officer are reached from it.
    gyujt(14, 0, 0, hivatal());
    EXPECT_EQ(v("dateh"), QStringLiteral("2026. 03. 15."));
    EXPECT_EQ(v("datehb"), QStringLiteral("2026. március 15."));
    EXPECT_EQ(v("dateh_b"), QStringLiteral("2026. március 15."));
    EXPECT_EQ(v("fejlec"), QStringLiteral("Példafalva Polgármesteri Hivatal"));
    EXPECT_EQ(v("int_varos"), QStringLiteral("Példafalva"));
    EXPECT_EQ(v("int_email"), QStringLiteral("hivatal@pelda.hu"));
    EXPECT_EQ(v("UGYINT_A"), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(v("UGYINT_BEOSZTAS"), QStringLiteral("ügyintéző"));
    EXPECT_EQ(v("UGYINT_TELEFON"), QStringLiteral("06-1-234"));
    // Everything else is there, empty; dates as a blank.
    for (const char *name : {"FVH",
                             "NAGYFVH",
                             "TORVKEPVISELONEVE",
                             "EGYUTTLAKOK",
                             "h_neh",
                             "allando_cim",
                             "jovedelem",
                             "kiut_hat",
                             "Tamogatas",
                             "ALAPOSSZEG",
                             "ALAPOSSZEGB",
                             "LFT_EGYFOJOV",
                             "LFT_EGYFOJOV_B",
                             "ELO_OSSZ_B",
                             "OSSZH",
                             "KARAKH",
                             "OSSZ_01",
                             "OSSZ_01B",
                             "OSSZ__KICSI12B",
                             "KIUT_HAT",
                             "ELBAMA",
                             "ELBAEU",
                             "LSZL",
                             "SZUNET_HAT",
                             "MegallUtolsonap"})
        EXPECT_EQ(v(name), QString()) << name;
    // Dates differ from the other fields here: their empty value is one blank, in the form with
    // digits and in the form with the month's name alike.
    for (const char *name :
         {"SZUL_DH", "kkh", "kkhb", "FelvetelDatuma_b", "KERELEM_DAT", "SZUNDH", "felulvizsg_date", "ERV_IDEJE"})
        EXPECT_EQ(v(name), QStringLiteral(" ")) << name;
    // A NULL "_B" amount has no lower-case line.
    EXPECT_EQ(v("ELO_OSSZ_B_KICSI"), QStringLiteral("<nincs>"));
    EXPECT_TRUE(adatok.memok.isEmpty());
    EXPECT_TRUE(adatok.reszletek.isEmpty());
}

TEST_P(SzovegSzerkTest, ApplicationOfTheWelfareProgram)
{
    const int user = hivatal();
    const int u = ugyfelTeljes(QStringLiteral("Kovács Éva"), "123456789", "2");
    const int tars = ugyfel(QStringLiteral("Kovács Péter"), QDate(2010, 5, 1));
    const int kepviselo = ugyfel(QStringLiteral("Szabó Ödön"));
    exec(QStringLiteral("UPDATE SzeUgyfel SET KepviseloID = ? WHERE UgyfelID = ?"), {kepviselo, u});
    // The 62 given here is the value expected back as ALAPH.
    const int h = haztartas({}, 62, 2, 1);
    tag(h, u, rokoniAg(QStringLiteral("kérelmező")));
    tag(h, tars, rokoniAg(QStringLiteral("gyermek")));
    const int varos = telepules(QStringLiteral("Példafalva"), QStringLiteral("1234"));
    // The address of type 1 is the primary one and that of type 2 is not; the two have different
    // streets so that a mix-up shows in the text.
    cim(u, 1, true, varos, QStringLiteral("Fő utca"), QStringLiteral("1."));
    cim(u, 2, false, varos, QStringLiteral("Kert utca"), QStringLiteral("5."));
    // Only this income is in force on 15 March 2026, the day set in gyujt. The one below ended on
    // 31 December 2025, so the expected value is 80000 and not the sum of 150000.
    jovedelem(u, 80000, at(2026, 1, 1));
    jovedelem(u, 70000, at(2025, 1, 1), at(2025, 12, 31));
    const int k = kerelem(u);
    // AllapotDatum comes back as ELUT_DATE, and the file number under two names, KIUT_HAT and
    // KERIKTSZAM. The note has a line break on purpose.
    exec(QStringLiteral("UPDATE EllKerelem SET Ugyiratszam = 'K-12/2026', AllapotDatum = ?, Megjegyzes = ?, "
                        "EgyfoJov = ? WHERE KerelemID = ?"),
         {moment(2026, 2, 3), QStringLiteral("első sor\nmásodik sor"), money(40000), k});
    exec(QStringLiteral("INSERT INTO PTELL (KerelemID, ElutasitasAzon, MegszAzon) VALUES (?, 'EL-1', 'MS-1')"), {k});

    // The grant's id is 0, so whatever the letter says about the case has to come from the
    // application.
    gyujt(14, 0, k, user);
    EXPECT_EQ(v("FVH"), QStringLiteral("Kovács Éva"));
    EXPECT_EQ(v("NAGYFVH"), QStringLiteral("KOVÁCS ÉVA"));
    EXPECT_EQ(v("TAJH"), QStringLiteral("123 456 789"));
    EXPECT_EQ(v("NEME"), QStringLiteral("Nő"));
    EXPECT_EQ(v("SZUL_DH"), QStringLiteral("1975. 03. 07."));
    EXPECT_EQ(v("SZUL_DHb"), QStringLiteral("1975. március 07."));
    // Outside the child-protection program there is no representative person.
    EXPECT_EQ(v("TORVKEPVISELONEVE"), QString());
    EXPECT_EQ(v("EGYUTTLAKOK"), QStringLiteral("2"));
    EXPECT_EQ(v("ALAPH"), QStringLiteral("62"));
    EXPECT_EQ(v("ROKONI_AG"), QStringLiteral("kérelmező"));
    // The temporary address is the residence; the primary one the permanent address.
    EXPECT_EQ(v("tartozkodasi_hely"), QStringLiteral("1234 Példafalva Kert utca 5."));
    EXPECT_EQ(v("utch"), QStringLiteral("Kert utca 5."));
    EXPECT_EQ(v("allando_cim"), QStringLiteral("1234 Példafalva Fő utca 1."));
    EXPECT_EQ(v("lairszam"), QStringLiteral("1234"));
    EXPECT_EQ(v("jovedelem"), QStringLiteral("80000"));
    EXPECT_EQ(v("dateh"), QStringLiteral("2026. 03. 15."));
    EXPECT_EQ(v("int_telefon"), QStringLiteral("06-1-111"));
    EXPECT_EQ(v("UGYINT_TELJESNEV"), QStringLiteral("Kiss Anna"));
    // This date is not set in the test; it comes with the row that kerelem() inserts.
    EXPECT_EQ(v("KERELEM_DAT"), QStringLiteral("2025. 01. 01."));
    EXPECT_EQ(v("KIUT_HAT"), QStringLiteral("K-12/2026"));
    EXPECT_EQ(v("KERIKTSZAM"), QStringLiteral("K-12/2026"));
    EXPECT_EQ(v("ELUT_DATE"), QStringLiteral("2026. 02. 03."));
    EXPECT_EQ(v("ELUT_DATE_b"), QStringLiteral("2026. február 03."));
    EXPECT_EQ(v("EGYFOJOV"), QStringLiteral("40000"));
    EXPECT_EQ(v("ugyint_n"), QStringLiteral("Kiss Anna"));
    EXPECT_FALSE(v("Tamogatas").isEmpty());
    EXPECT_EQ(v("ELBAEU"), QStringLiteral("EL-1"));
    EXPECT_EQ(v("ELBAMN"), QStringLiteral("MS-1"));
    // The grant's groups are written empty.
    EXPECT_EQ(v("kiut_hat"), QStringLiteral("K-12/2026")); // the application's KIUT_HAT: one name
    EXPECT_EQ(v("ALAPOSSZEG"), QString());
    EXPECT_EQ(v("OSSZ_03"), QString());
    EXPECT_EQ(v("kkh"), QStringLiteral(" "));
    // The note is handed over apart from the master lines, and its line break is still in it.
    ASSERT_EQ(adatok.memok.size(), 1);
    EXPECT_EQ(adatok.memok[0].first, QStringLiteral("KER_MEGJ"));
    EXPECT_EQ(adatok.memok[0].second, QStringLiteral("első sor\nmásodik sor"));
    // One row per household member, the client first.
    ASSERT_EQ(listak(), (QStringList{QStringLiteral("&EGYUTTLAKOK"), QStringLiteral("&EGYUTTLAKOK")}));
    // The rows use the same names as the master lines, such as &fvh, but each with the values of
    // its own member.
    EXPECT_EQ(sor(0).value(QStringLiteral("&fvh")), QStringLiteral("Kovács Éva"));
    EXPECT_EQ(sor(0).value(QStringLiteral("&tajh")), QStringLiteral("123 456 789"));
    EXPECT_EQ(sor(1).value(QStringLiteral("&fvh")), QStringLiteral("Kovács Péter"));
    EXPECT_EQ(sor(1).value(QStringLiteral("&rokoni_ag")), QStringLiteral("gyermek"));
    EXPECT_EQ(sor(1).value(QStringLiteral("&szul_dh_b")), QStringLiteral("2010. május 01."));
}

TEST_P(SzovegSzerkTest, GrantOfTheWelfareProgram)
{
    const int u = ugyfelTeljes(QStringLiteral("Tóth Ilona"), "987654321", "2");
    const int apolt = ugyfelTeljes(QStringLiteral("Tóth Géza"), "111222333", "1");
    const int k = kerelem(u);
    const int f = felvetel(u, k);
    const int ev = 2026;
    // The cared-for person is tied to the grant here and comes back as the &APOLT row.
    exec(QStringLiteral("UPDATE EllFelvetel SET Apolt_ID = ?, Megjegyzes = 'megjegyzés', FelvetelDatuma = ? "
                        "WHERE FelvetelID = ?"),
         {apolt, moment(2026, 2, 10), f});
    const int huf = one(QStringLiteral("SELECT PenznemID FROM Penznem WHERE RovidNev = 'HUF'")).toInt();
    exec(QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID, kiegeszites) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {f, moment(2025, 1, 1), money(20000), huf, money(qint64(0))});
    // The later of the two prescriptions has to win. Its 25600 already contains the supplement of
    // 600, so LFT_NORMATIV is 25600 - 600 = 25000, and the 20000 of 2025 must not appear.
    exec(QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID, kiegeszites) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {f, moment(2026, 1, 1), money(25600), huf, money(600)});
    const int utalas = one(QStringLiteral("SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus")).toInt();
    // Adds a payment item of the grant, due on the fifth of the month.
    auto tetel = [&](int y, int mo, qint64 osszeg) {
        exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, UtalasPenznemID, "
                            "PugyUtalasTipusID) VALUES (?, ?, ?, ?, ?)"),
             {f, moment(y, mo, 5), money(osszeg), huf, utalas});
    };
    // The four items differ for a reason: the first one, 1000, lies in the year before, March has
    // none, and the last one is 512. That way the first item, the last item and the months of the
    // year can be told apart.
    tetel(2025, 12, 1000);
    tetel(ev, 1, 25600);
    tetel(ev, 2, 25600);
    tetel(ev, 4, 512);
    // The suspension covers February and March, so payment goes on from 1 April, the day after its
    // end; FOLYDH is expected to be that day.
    exec(QStringLiteral("INSERT INTO EllSzunet (FelvetelID, Kezdete, Vege, KezdeteHatSzam) VALUES (?, ?, ?, 'SZ-1')"),
         {f, moment(ev, 2, 1), moment(ev, 3, 31)});
    // A deduction to a legal person by amount and one by percentage.
    exec(QStringLiteral("INSERT INTO LevonasCsoport (LevonasCsoport) VALUES ('Közüzem')"));
    // The rows are built from the outside in: the group, the title, the legal person with its
    // account, and then the deductions that refer to them.
    exec(QStringLiteral("INSERT INTO LevonasJogcim (LevonasJogcim, LevonasCsoportID) VALUES ('Víz', "
                        "(SELECT MAX(LevonasCsoportID) FROM LevonasCsoport))"));
    const int lj = one(QStringLiteral("SELECT MAX(LevonasJogcimID) FROM LevonasJogcim")).toInt();
    exec(QStringLiteral("INSERT INTO JogiSzemely (Nev) VALUES ('Vízmű Zrt.')"));
    const int js = one(QStringLiteral("SELECT MAX(JogiSzemelyID) FROM JogiSzemely")).toInt();
    exec(QStringLiteral("INSERT INTO JSzBszla (JogiSzemelyID, SzamlaSzam, Elsodleges) VALUES (?, "
                        "'111111112222222233333333', 1)"),
         {js});
    // This deduction has an amount and no percentage; the next one has a percentage and no amount.
    // Neither has an end date. They start in different years, so it is clear which one is the
    // latest.
    exec(QStringLiteral("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, Osszeg, "
                        "CelJogiSzemelyID, FogyasztoiSzam) VALUES (?, ?, ?, ?, ?, 'F-1')"),
         {f, lj, moment(2025, 6, 1), money(3000), js});
    exec(QStringLiteral("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, Szazalek, "
                        "CelJogiSzemelyID) VALUES (?, ?, ?, 10, ?)"),
         {f, lj, moment(2026, 1, 1), js});
    exec(QStringLiteral("INSERT INTO PTELL (FelvetelID, MegallapitAzon, MegszAzon) VALUES (?, 'MA-1', 'MN-1')"), {f});

    // Both ids are given but no calling user, so the Kiss Anna expected in ugyint_n does not
    // depend on a user id.
    gyujt(14, f, k);
    EXPECT_EQ(v("FVH"), QStringLiteral("Tóth Ilona"));
    EXPECT_EQ(v("FelvetelDatuma"), QStringLiteral("2026. 02. 10."));
    EXPECT_EQ(v("kiut_hat"), QStringLiteral("H-1/2025"));
    EXPECT_EQ(v("Jogcim"), QStringLiteral("Próba"));
    EXPECT_EQ(v("ALAPOSSZEG"), QStringLiteral("25600"));
    EXPECT_EQ(v("LFT_NORMATIV"), QStringLiteral("25000"));
    EXPECT_EQ(v("LFT_KIEG"), QStringLiteral("600"));
    EXPECT_EQ(v("ALAPOSSZEGB"), QStringLiteral("Huszonötezer-hatszáz"));
    EXPECT_EQ(v("ALAPOSSZEGB_KICSI"), QStringLiteral("huszonötezer-hatszáz"));
    // This date is written without blanks, unlike the other dates of the letter.
    EXPECT_EQ(v("MegallUtolsonap"), QStringLiteral("2026.02.28"));
    // First and last payment items.
    EXPECT_EQ(v("1HaviOsszeg"), QStringLiteral("1000"));
    EXPECT_EQ(v("OSSZH"), QStringLiteral("1000"));
    EXPECT_EQ(v("KARAKH"), QStringLiteral("Egyezer"));
    EXPECT_EQ(v("KARAKH_KICSI"), QStringLiteral("egyezer"));
    EXPECT_EQ(v("OSSZHKV"), QStringLiteral("512"));
    EXPECT_EQ(v("KARAKHKV"), QStringLiteral("Ötszáztizenkettő"));
    // The suspension's months: February has an item, March none.
    EXPECT_EQ(v("OSSZHSZ"), QStringLiteral("25600"));
    EXPECT_EQ(v("OSSZHFO"), QString());
    EXPECT_EQ(v("SZUNDH"), QStringLiteral("2026. 02. 01."));
    EXPECT_EQ(v("FOLYDH"), QStringLiteral("2026. 04. 01."));
    EXPECT_EQ(v("SZUNET_HAT"), QStringLiteral("SZ-1"));
    // The months of the current year; the January values stand as UtalasOsszeg and RovidNev.
    EXPECT_EQ(v("OSSZ_01"), QStringLiteral("25600.00 HUF"));
    EXPECT_EQ(v("OSSZ_01B"), QStringLiteral("Huszonötezer-hatszáz HUF"));
    // The whole text is in lower case here, the currency too: huf and not HUF.
    EXPECT_EQ(v("OSSZ__KICSI01B"), QStringLiteral("huszonötezer-hatszáz huf"));
    EXPECT_EQ(v("OSSZ_03"), QString());
    EXPECT_EQ(v("OSSZ_03B"), QString());
    EXPECT_EQ(v("OSSZ_04B"), QStringLiteral("Ötszáztizenkettő HUF"));
    EXPECT_EQ(v("UtalasOsszeg"), QStringLiteral("25600"));
    EXPECT_EQ(v("RovidNev"), QStringLiteral("HUF"));
    // The latest deduction: by percentage of the latest prescription.
    EXPECT_EQ(v("LSZL"), QStringLiteral("10%"));
    // 10 percent of the latest prescription: 25600 * 10 / 100 = 2560. The earlier deduction of
    // 3000 is not used here, but it has its own row in the list.
    EXPECT_EQ(v("LOSSZ"), QStringLiteral("2560"));
    EXPECT_EQ(v("LFJS"), QStringLiteral("Vízmű Zrt."));
    EXPECT_EQ(v("LJC"), QStringLiteral("Víz"));
    EXPECT_EQ(v("ELBAMA"), QStringLiteral("MA-1"));
    // With both ids the grant's values win.
    EXPECT_EQ(v("ugyint_n"), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(v("KERELEM_DAT"), QStringLiteral("2025. 01. 01."));
    ASSERT_EQ(adatok.memok.size(), 1);
    EXPECT_EQ(adatok.memok[0].first, QStringLiteral("egych"));

    // The cared-for person comes first, then the two deductions in the order of their start, and
    // the household last. The test adds no household member, and the client still has a row there.
    ASSERT_EQ(listak(),
              (QStringList{QStringLiteral("&APOLT"), QStringLiteral("&LEVONAS"), QStringLiteral("&LEVONAS"),
                           QStringLiteral("&EGYUTTLAKOK")}));
    EXPECT_EQ(sor(0).value(QStringLiteral("&fvh")), QStringLiteral("Tóth Géza"));
    EXPECT_EQ(sor(0).value(QStringLiteral("&ap_taj")), QStringLiteral("111 222 333"));
    EXPECT_EQ(sor(1).value(QStringLiteral("&lev_merteke")), QStringLiteral("3000 FT"));
    // The 24 digits of the account are parted into three groups of eight.
    EXPECT_EQ(sor(1).value(QStringLiteral("&lev_jsz_szamla")), QStringLiteral("11111111-22222222-33333333"));
    EXPECT_EQ(sor(1).value(QStringLiteral("&lev_kedv")), QStringLiteral("Vízmű Zrt."));
    EXPECT_EQ(sor(1).value(QStringLiteral("&lev_kezdete")), QStringLiteral("2025. 06. 01."));
    // A deduction without an end gives the blank of a Null date.
    EXPECT_EQ(sor(1).value(QStringLiteral("&lev_vege")), QStringLiteral(" "));
    // The list writes the percentage with a blank before the sign, whereas LSZL has "10%" without
    // one.
    EXPECT_EQ(sor(2).value(QStringLiteral("&lev_merteke")), QStringLiteral("10 %"));
    EXPECT_EQ(sor(3).value(QStringLiteral("&fvh")), QStringLiteral("Tóth Ilona"));
}

TEST_P(SzovegSzerkTest, GrantOfTheChildProtectionProgram)
{
    QString error;
    // The program is set on the connection as well as in the request that gyujt builds, and both
    // have to say 13. It comes before the data, and a failure ends the test here.
    ASSERT_TRUE(dialect().setProgramType(conn, 13, &error)) << error.toStdString();
    const int szulo = ugyfelTeljes(QStringLiteral("Fekete Anna"), "123123123", "2");
    const int gyerek1 = ugyfelTeljes(QStringLiteral("Fekete Bence"), "321321321", "1");
    const int gyerek2 = ugyfelTeljes(QStringLiteral("Fekete Csilla"), "456456456", "2");
    // The parent is entered as representative both on the children and, further down, on their
    // grants.
    exec(QStringLiteral("UPDATE SzeUgyfel SET KepviseloID = ? WHERE UgyfelID IN (?, ?)"), {szulo, gyerek1, gyerek2});
    const int f1 = felvetel(gyerek1, QVariant());
    const int f2 = felvetel(gyerek2, QVariant());
    exec(QStringLiteral("UPDATE EllFelvetel SET KepviseloID = ? WHERE FelvetelID IN (?, ?)"), {szulo, f1, f2});
    const int huf = one(QStringLiteral("SELECT PenznemID FROM Penznem WHERE RovidNev = 'HUF'")).toInt();
    exec(QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?, ?)"),
         {f1, moment(2025, 1, 1), money(6000), huf});
    // Only the first child gets this row. Its HH_v_HHH is 0, and for this value the test expects
    // HHHRovidites1 to be empty.
    exec(QStringLiteral("INSERT INTO SzeUgyfelHHH (UgyfelID, HH_v_HHH, ErvenyessegKezdete, KezdeteHatszam) "
                        "VALUES (?, 0, ?, 'HH-1')"),
         {gyerek1, moment(2025, 9, 1)});

    // Only the first child's grant is asked for; that the second child appears in the lists as
    // well comes from the data.
    gyujt(13, f1, 0);
    // The representative is the client, the grant's client the child.
    EXPECT_EQ(v("FVH"), QStringLiteral("Fekete Anna"));
    EXPECT_EQ(v("TORVKEPVISELONEVE"), QStringLiteral("Fekete Anna"));
    EXPECT_EQ(v("FVH_KK"), QStringLiteral("Fekete Bence"));
    EXPECT_EQ(v("TAJH_KK"), QStringLiteral("321 321 321"));
    EXPECT_EQ(v("HHKezdeteHatszam"), QStringLiteral("HH-1"));
    EXPECT_EQ(v("HHErvenyessegKezdete_b"), QStringLiteral("2025. szeptember 01."));
    EXPECT_EQ(v("HHHRovidites1"), QString());
    const QStringList l = listak();
    // The two children with grants give two rows in each of the first two lists, while &KISKORU
    // has one, for the child of the grant that was asked for.
    EXPECT_EQ(l.count(QStringLiteral("&KISKORUAK")), 2);
    EXPECT_EQ(l.count(QStringLiteral("&OSSZKISKORU")), 2);
    EXPECT_EQ(l.count(QStringLiteral("&KISKORU")), 1);
    EXPECT_EQ(l.first(), QStringLiteral("&KISKORUAK"));
    EXPECT_EQ(sor(0).value(QStringLiteral("&fvh")), QStringLiteral("Fekete Bence"));
    // In the list the amount has decimals and the currency, unlike the master line of the same
    // name.
    EXPECT_EQ(sor(0).value(QStringLiteral("&alaposszeg")), QStringLiteral("6000.00 HUF"));
    EXPECT_EQ(sor(0).value(QStringLiteral("&neme")), QStringLiteral("Férfi"));
    EXPECT_EQ(sor(1).value(QStringLiteral("&kk_taj")), QStringLiteral("456 456 456"));
    // The row is looked up by name because its place is not fixed by the test. If it is not there,
    // the index is -1 and sor answers an empty map, so the test fails without a crash.
    const int kiskoru = int(l.indexOf(QStringLiteral("&KISKORU")));
    EXPECT_EQ(sor(kiskoru).value(QStringLiteral("&fvh")), QStringLiteral("Fekete Bence"));
}

KALVORA_DB_TEST_SUITE(SzovegSzerkTest);

TEST(SzovegSzerkSetValue, ReplacesTheFirstLineOfTheNameWithoutRegardToCaseOrAppends)
{
    // The whole name up to the equals sign has to match, so &DA finds neither &DAT nor &DATUM and
    // is added at the end. &datum changes the second line and takes on the spelling given by the
    // caller, while the later &Datum=4 stays. A name that already ends in an equals sign matches
    // nothing and is added with two of them.
    const struct {
        const char *name;
        QStringList expected;
    } cases[] = {
        {"&datum", {"&DAT=1", "&datum=új", "&DATUMb=3", "&Datum=4", "&DATUM_b=5"}},
        {"&DATUMB", {"&DAT=1", "&DATUM=2", "&DATUMB=új", "&Datum=4", "&DATUM_b=5"}},
        {"&DA", {"&DAT=1", "&DATUM=2", "&DATUMb=3", "&Datum=4", "&DATUM_b=5", "&DA=új"}},
        {"&DATUM_B=", {"&DAT=1", "&DATUM=2", "&DATUMb=3", "&Datum=4", "&DATUM_b=5", "&DATUM_B==új"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // SetValue changes the list in place, so each case starts with a new one.
        QStringList lines{"&DAT=1", "&DATUM=2", "&DATUMb=3", "&Datum=4", "&DATUM_b=5"};
        SzovegSzerk::SetValue(lines, QString::fromUtf8(c.name), QStringLiteral("új"));
        EXPECT_EQ(lines, c.expected);
    }
}
