// The tax-authority import file: the cleaning of names, streets and house numbers, the client
// query of a month, the file's lines read back as name=value pairs, and the window's boxes,
// checks and close question.

#include "tests/gyvszoc/oep/OEPTestSupport.h"
#include "tests/support/TestEvents.h"

#include "welfare/ui/insurance/APEHExport.h"
#include "welfare/model/insurance/APEHExportService.h"
#include "welfare/model/insurance/DataModuleDLL.h"
#include "welfare/ui/insurance/OEPJelentes.h"
#include "platform/files/IniFile.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/files/CodePage.h"
#include "tests/programs/tavrin/lists/IktExportSupport.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

using namespace APEH;

// Checks the monthly tax-authority import file from its smallest parts up to the window that
// writes it. The plain tests call the text and rounding functions without a database.
// APEHExportTest seeds clients, addresses and applications, queries a month with Ugyfelek, turns
// the rows into lines with Sorok, writes them with Iras and compares the bytes with a golden file.
// APEHWindowTest inherits those rows and drives the same export through the boxes and buttons,
// with scripted answers in place of the message boxes. The expected counts and line numbers all
// rest on the rows that harom() inserts.
TEST(APEHCleaning, HouseNumbers)
{
    struct Case {
        const char *in, *out;
    };
    // The cases hold the cleaner to its odd results too: a slash goes after two digits ("23/C"
    // gives "23C") but stays after one ("9/D"), four digits are cut to two ("2051" gives "20"),
    // and "1ab" loses its middle letter. Blank input and a lone "-" give an empty string.
    for (const Case &c : {Case{"7.", "7"}, Case{"23/C", "23C"}, Case{"8 b", "8"}, Case{"45-47", "45"},
                          Case{"2051", "20"}, Case{"9/D", "9/D"}, Case{"12.", "12"}, Case{"12/A", "12A"},
                          Case{"12 A", "12"}, Case{"12-14", "12"}, Case{"1039", "10"}, Case{"5/B", "5/B"},
                          Case{"", ""}, Case{"  ", ""}, Case{"12 14", "12"}, Case{"1ab", "1b"}, Case{"-", ""}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(HazszamCleaner(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(APEHCleaning, StreetsSplitIntoNameAndType)
{
    struct Case {
        const char *in, *nev, *jelleg;
    };
    // The last word becomes the type, in lower case and with short or old spellings written out,
    // so "krt" and "krt." both give "körút" and "ucca" gives "utca". A single word has nothing to
    // split: "Piac" stays the name and also comes back as the type "piac".
    for (const Case &c : {Case{"Petőfi Sándor krt", "Petőfi Sándor", "körút"}, Case{"Fő ut", "Fő", "út"},
                          Case{"Kossuth Lajos u.", "Kossuth Lajos", "utca"}, Case{"Rákóczi krt.", "Rákóczi", "körút"},
                          Case{"Alma ucca", "Alma", "utca"}, Case{" Deák Ferenc Tér ", "Deák Ferenc", "tér"},
                          Case{"Piac", "Piac", "piac"}}) {
        SCOPED_TRACE(c.in);
        QString nev, jelleg;
        UtcaBontas(QString::fromUtf8(c.in), nev, jelleg);
        EXPECT_EQ(nev, QString::fromUtf8(c.nev));
        EXPECT_EQ(jelleg, QString::fromUtf8(c.jelleg));
    }
}

TEST(APEHCleaning, TheDoctorTestAndTheNameParts)
{
    struct Case {
        const char *nev, *neme;
        bool dr;
    };
    // For a woman the place of the title decides. In "Dr. Kiss Jánosné" it stands before the
    // husband's name and does not count as hers; in "Kiss Jánosné dr. Nagy Éva" it stands before
    // her own name and does.
    for (const Case &c : {Case{"Dr. Kiss Jánosné", "N", false}, Case{"Kiss Jánosné dr. Nagy Éva", "N", true},
                          Case{"dr. Tóth Béla", "F", true}, Case{"Tóth Béla", "F", false},
                          Case{"dr. Szabó Éva", "N", true}, Case{"Kiss Éva", "N", false}}) {
        SCOPED_TRACE(c.nev);
        EXPECT_EQ(dre(QString::fromUtf8(c.nev), QString::fromLatin1(c.neme)), c.dr);
    }
    // Two spaces are expected between the names: "ÖZV." and "id." are taken out, but the spaces on
    // either side of "ÖZV." stay. Only the outer ends are trimmed, and the titles match in either
    // letter case.
    EXPECT_EQ(nevcleaner(QStringLiteral(" Dr. ifj. Kiss ÖZV. id.Béla ")), QStringLiteral("Kiss  Béla"));
    // Parts count from 1 and a leading space does not make an empty first part. Asking for a part
    // beyond the last one gives an empty string.
    EXPECT_EQ(namepartXthfromname(QStringLiteral(" Éva Mária Rózsa "), 1), QStringLiteral("Éva"));
    EXPECT_EQ(namepartXthfromname(QStringLiteral("Éva Mária Rózsa"), 2), QStringLiteral("Mária"));
    EXPECT_EQ(namepartXthfromname(QStringLiteral("Éva"), 2), QString());
    EXPECT_EQ(stringmaxlength(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
}

TEST(APEHCleaning, IncomeRoundsHalfToEven)
{
    struct Case {
        qint64 raw, whole;
    };
    // Raw amounts are in ten-thousandths, so 123455000 is 12345.5 and goes to the even 12346,
    // while 123445000 is 12344.5 and goes down to the even 12344. One raw unit more, 123445001, is
    // past the half and rounds up to 12345.
    for (const Case &c : {Case{123455000, 12346}, Case{123445000, 12344}, Case{123445001, 12345},
                          Case{5000, 0}, Case{15000, 2}, Case{-15000, -2}, Case{0, 0}}) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(kerekit(Currency::fromRaw(c.raw)), c.whole);
    }
    EXPECT_EQ(AdoszamMaszk(QStringLiteral("15730888207")), QStringLiteral("15730888-2-07"));
}

// Fixture for the query and the file. SetUp lays down the legal title, two settlements and one
// street; the helpers below insert a single row each and hand back its id, so a test can chain
// client, address and application.
class APEHExportTest : public OEPFajlTest {
protected:
    void SetUp() override
    {
        OEPFajlTest::SetUp();
        // A skip or a failed assertion in the base SetUp returns only from that function, so it
        // has to be looked for here before the inserts below use the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Inserted only when missing, because a second row with the id 2219 must not be added if
        // the database already has it. It comes before addTitle, which is given the same id.
        exec(QStringLiteral("INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) SELECT 2219,"
                            " 'Rendszeres szociális segély', 'P', 14 WHERE NOT EXISTS (SELECT 1 FROM EllForma"
                            " WHERE EllFormaID = 2219)"));
        m_jogcim = addTitle(2219, QStringLiteral("RSZS"), QStringLiteral("R"));
        m_pecs = telepules(QStringLiteral("Pécs"), QStringLiteral("7621"));
        m_szeged = telepules(QStringLiteral("Szeged"), QStringLiteral("6720"));
        m_utca = utca(m_pecs, QStringLiteral("Petőfi Sándor krt"));
    }

    int telepules(const QString &nev, const QString &irsz)
    {
        exec(QStringLiteral("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES (?, ?)"), {nev, irsz});
        // The highest id is taken as that of the row just inserted. This holds while ids rise and
        // nothing else inserts between the two statements; the other helpers rely on it as well.
        return value(QStringLiteral("SELECT MAX(TelepulesID) FROM CimTelepules")).toInt();
    }
    int utca(int telepulesId, const QString &nev)
    {
        exec(QStringLiteral("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) VALUES (?, ?, ?)"),
             {telepulesId, nev, nev});
        return value(QStringLiteral("SELECT MAX(UtcaID) FROM CimUtca")).toInt();
    }
    int ugyfel(const QString &vez, const QString &uto, const QString &neme, const QString &leany = QString())
    {
        // A null that still carries the string type, so that a client without a birth name is
        // stored with no value rather than with an empty text.
        const QVariant nincs(QMetaType::fromType<QString>());
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, vez_nev, uto_nev, neme, leanykorinev, anyjaneve, szulido,"
                            " szulhely) VALUES (?, ?, ?, ?, ?, 'Kovács Mária', ?, ?)"),
             {vez + u' ' + uto, vez, uto, neme, leany.isEmpty() ? nincs : QVariant(leany),
              d().dateToSql(QDate(1970, 1, 2)), m_szeged});
        return value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }
    // Type 1 is a permanent address and type 2 a temporary one. The street is a QVariant so that a
    // caller can pass a null for an address without one.
    void cim(int ugyfelId, int tipus, int telepulesId, const QVariant &utcaId, const QString &hazszam)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam)"
                            " VALUES (?, ?, 0, ?, ?, ?)"),
             {ugyfelId, tipus, telepulesId, utcaId, hazszam});
    }
    void tamogatasKor(int ugyfelId, const QDateTime &mikor, qint64 jovRaw = 0)
    {
        // Works in two steps: tamogatas() records the application by date alone, then the update
        // puts the exact time and the income on the newest application. The two must stay
        // together, since the update finds its row by the highest FelvetelID.
        tamogatas(ugyfelId, mikor.date(), {}, 2219, m_jogcim);
        exec(QStringLiteral("UPDATE EllFelvetel SET FelvetelDatuma = ?, FelvEgyFoJov = ? WHERE FelvetelID ="
                            " (SELECT MAX(FelvetelID) FROM EllFelvetel)"),
             {d().dateTimeToSql(mikor), d().currencyToSql(Currency::fromRaw(jovRaw))});
    }

    // Kis Pál with permanent addresses in Pécs and Szeged, Nagy Ida with only a temporary one.
    void harom()
    {
        const int kis = ugyfel(QStringLiteral("Kis"), QStringLiteral("Pál"), QStringLiteral("1"));
        cim(kis, 1, m_pecs, m_utca, QStringLiteral("23/C"));
        cim(kis, 1, m_szeged, QVariant(QMetaType::fromType<int>()), QStringLiteral("7."));
        // The first moment of February, with an income of 12345.5. The last second of the 28th is
        // used for the other client, so a month filter that is wrong at either end drops a row.
        tamogatasKor(kis, QDateTime(QDate(2025, 2, 1), QTime(0, 0)), 123455000);
        const int nagy = ugyfel(QStringLiteral("Nagy"), QStringLiteral("Ida Éva"), QStringLiteral("2"),
                                QStringLiteral("Dr. Kiss Jánosné"));
        cim(nagy, 2, m_pecs, m_utca, QStringLiteral("1"));
        tamogatasKor(nagy, QDateTime(QDate(2025, 2, 28), QTime(23, 59, 59)), 123445000);
        // Outside the month on both sides.
        tamogatasKor(kis, QDateTime(QDate(2025, 1, 31), QTime(23, 59, 59)));
        // Midnight on 1 March is the first moment after the month; a filter that includes its
        // upper limit would let this row in.
        tamogatasKor(nagy, QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    }

    int m_jogcim = 0, m_pecs = 0, m_szeged = 0, m_utca = 0;
};

TEST_P(APEHExportTest, FebruarySelectsTheWholeMonthOneRowPerPermanentAddress)
{
    harom();
    // A day in the middle of the month still selects the whole month. Kis has one application and
    // two permanent addresses, which makes two rows; Nagy has no permanent address but still gets
    // one row, with the address fields empty, so the total is three.
    const QList<APEHUgyfel> u = Ugyfelek(conn(), QDate(2025, 2, 15));
    ASSERT_EQ(u.size(), 3);
    EXPECT_EQ(u[0].ugyfelnev, QStringLiteral("Kis Pál"));
    EXPECT_EQ(u[1].ugyfelnev, QStringLiteral("Kis Pál"));
    EXPECT_EQ(u[0].telepulesNev, QStringLiteral("Pécs"));
    EXPECT_EQ(u[0].utcaNev, QStringLiteral("Petőfi Sándor krt"));
    EXPECT_EQ(u[0].irSzam, QStringLiteral("7621"));
    EXPECT_EQ(u[1].telepulesNev, QStringLiteral("Szeged"));
    // The stored code "1" comes back as "F" and "2" as "N", the letters that dre() is called with.
    EXPECT_EQ(u[0].neme, QStringLiteral("F"));
    EXPECT_EQ(u[0].szulhely, QStringLiteral("Szeged"));
    EXPECT_EQ(u[0].felvEgyFoJov, Currency::fromRaw(123455000));
    EXPECT_EQ(u[2].ugyfelnev, QStringLiteral("Nagy Ida Éva"));
    EXPECT_EQ(u[2].felvetelDatuma, QDate(2025, 2, 28));
    EXPECT_TRUE(u[2].telepulesNev.isEmpty());
    EXPECT_TRUE(u[2].hazszam.isEmpty());
    EXPECT_EQ(u[2].neme, QStringLiteral("N"));
    // January holds a single application of Kis, dated on its last second, and the two permanent
    // addresses again double it.
    EXPECT_EQ(Ugyfelek(conn(), QDate(2025, 1, 1)).size(), 2);
}

TEST_P(APEHExportTest, TheFileForThreeClientsReadsBackLineByLine)
{
    harom();
    APEHBejelento b;
    b.cegNev = QStringLiteral("Polgármesteri Hivatal");
    b.adoszam = QStringLiteral("15730888-2-07");
    b.irsz = QStringLiteral("7621");
    b.telepules = QStringLiteral("Pécs");
    b.utca = QStringLiteral("Széchenyi");
    b.kozteruletJellege = QStringLiteral("tér");
    b.hazszam = QStringLiteral("1");
    b.helyseg = QStringLiteral("Pécs");
    b.datum = QDate(2025, 3, 5);
    b.megjegyzes = QStringLiteral("február");
    // Lets the current name stand in for a missing birth name. Kis has none stored, so the checks
    // on his birth-name lines below depend on this flag.
    b.szuletesiNevPotlas = true;
    const QString fajl = path(QStringLiteral("Apeh_Export.imp"));
    ASSERT_TRUE(Iras(fajl, Sorok(b, Ugyfelek(conn(), QDate(2025, 2, 1)))));

    const QByteArray bytes = readAll(fajl);
    // "\xE1" is "á" in code page 1250. A hex escape in C++ runs on over any hex digits that
    // follow, so it ends here only because "r" is not one; take care when changing the text after
    // it.
    EXPECT_TRUE(bytes.contains("520=Polg\xE1rmesteri Hivatal\r\n"));
    EXPECT_EQ(readAll(fajl), readAll(QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures/Apeh_Export.imp")));

    // The independent reader: name=value lines of code page 1250.
    const QString python = pythonWith(QStringLiteral("codecs"));
    ASSERT_FALSE(python.isEmpty());
    QProcess p;
    // The script insists on a final line end and cuts it off before splitting, as an empty last
    // line could not be unpacked into a name and a value. It splits at the first "=" only, so a
    // value may contain more of them. The result goes out as raw UTF-8 bytes, which keeps the
    // console's encoding and line-end translation out of the comparison.
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import sys\n"
                                    "t=open(sys.argv[1],'rb').read().decode('cp1250')\n"
                                    "assert t.endswith('\\r\\n')\n"
                                    "for l in t[:-2].split('\\r\\n'):\n"
                                    "    k,v=l.split('=',1)\n"
                                    "    sys.stdout.buffer.write((k+'\\t'+v+'\\n').encode('utf-8'))\n"),
                     fajl});
    ASSERT_TRUE(p.waitForFinished(testwait::ProgramTimeoutMs));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList sorok = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The same 109 is expected in the line "$sorok_száma", so that figure counts every line of the
    // file, its own included.
    ASSERT_EQ(sorok.size(), 109);
    // Looking up a name that is not in the table also gives an empty string, so an empty expected
    // value below covers both an empty line and an absent one. The comparison with the golden file
    // tells them apart.
    QHash<QString, QString> m;
    for (const QString &s : sorok)
        m.insert(s.section(u'\t', 0, 0), s.section(u'\t', 1));
    EXPECT_EQ(m.value(QStringLiteral("$sorok_száma")), QStringLiteral("109"));
    EXPECT_EQ(m.value(QStringLiteral("$d_lap1")), QStringLiteral("14.PÓTLAP,3"));
    EXPECT_EQ(m.value(QStringLiteral("12")), QStringLiteral("15730888207"));
    EXPECT_EQ(m.value(QStringLiteral("1948")), QStringLiteral("20250305"));
    // The number in brackets is the row of the query, counted from 1: [1] is Kis in Pécs, [2] Kis
    // in Szeged and [3] Nagy. The street and house number show that the cleaning functions were
    // applied: "Petőfi Sándor krt" is split and "23/C" becomes "23C".
    EXPECT_EQ(m.value(QStringLiteral("600[1]")), QStringLiteral("Petőfi Sándor"));
    EXPECT_EQ(m.value(QStringLiteral("601[1]")), QStringLiteral("körút"));
    EXPECT_EQ(m.value(QStringLiteral("602[1]")), QStringLiteral("23C"));
    EXPECT_EQ(m.value(QStringLiteral("602[2]")), QStringLiteral("7"));
    // Both incomes end in exactly one half, 12345.5 and 12344.5, and each goes to its even
    // neighbour.
    EXPECT_EQ(m.value(QStringLiteral("608[1]")), QStringLiteral("12346"));
    EXPECT_EQ(m.value(QStringLiteral("608[3]")), QStringLiteral("12344"));
    EXPECT_EQ(m.value(QStringLiteral("575[3]")), QStringLiteral("20250228"));
    EXPECT_EQ(m.value(QStringLiteral("1941[1]")), QStringLiteral("19700102"));
    // No birth name and the box ticked: the current names.
    EXPECT_EQ(m.value(QStringLiteral("1934[1]")), QStringLiteral("Kis"));
    EXPECT_EQ(m.value(QStringLiteral("1936[1]")), QStringLiteral("Pál"));
    EXPECT_EQ(m.value(QStringLiteral("1937[1]")), QString());
    // A birth name with "Dr." before the married name: the husband's title.
    EXPECT_EQ(m.value(QStringLiteral("1933[3]")), QString());
    EXPECT_EQ(m.value(QStringLiteral("550[3]")), QStringLiteral("Ida"));
    EXPECT_EQ(m.value(QStringLiteral("551[3]")), QStringLiteral("Éva"));
    EXPECT_EQ(m.value(QStringLiteral("1943[3]")), QStringLiteral("Kovács"));
    EXPECT_EQ(m.value(QStringLiteral("1945[3]")), QStringLiteral("Mária"));
    EXPECT_EQ(m.value(QStringLiteral("599[3]")), QString());
}

// Adds the window to the seeded database. A test opens it with ablak(), picks the month with
// honap() and, when it wants to export, fills the boxes with kitolt(). Input goes through key
// presses and clicks so that the window's own handlers run.
class APEHWindowTest : public APEHExportTest {
protected:
    FormPtr<TFrm_APEHExport> ablak()
    {
        FormPtr<TFrm_APEHExport> w(CreateForm<TFrm_APEHExport>(nullptr, m_admin, &m_dm));
        // Called before Show, so the stored office data and the default month are in the boxes
        // when the window appears.
        w->Megnyitas();
        w->Show();
        return w;
    }
    // The month chosen as a clerk: the year typed into its section, the month's name stepped
    // by the arrow keys. False when the box did not reach it.
    static bool honap(TFrm_APEHExport &w, int ev, int ho)
    {
        QDateEdit *box = w.dtpHonap;
        w.activateWindow();
        // Setting the focus on a box that already has it sends no focus event. Dropping it first
        // makes the Tab focus take effect again and select the box's first section, where the year
        // is typed.
        box->clearFocus();
        box->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([box] { return box->hasFocus(); }))
            return false;
        QTest::keyClicks(box, QString::number(ev));
        // Steps towards the wanted month without passing the year's end: from May to February is
        // three presses of Down. Eleven steps are enough between any two months, so the limit of
        // twelve only ends the loop when the keys have no effect.
        for (int i = 0; i < 12 && box->date().month() != ho; ++i)
            QTest::keyClick(box, box->date().month() > ho ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Tab);
        return box->date().year() == ev && box->date().month() == ho;
    }
    // Fills the required boxes with valid values, except the reporter's name, which the window
    // already shows when it opens.
    void kitolt(TFrm_APEHExport &w)
    {
        retype(w.edIrsz, QStringLiteral("7621"));
        retype(w.edTelepules, QStringLiteral("Pécs"));
        retype(w.edUtca, QStringLiteral("Széchenyi"));
        retype(w.edKozteruletJellege, QStringLiteral("tér"));
        retype(w.edHazszam, QStringLiteral("1"));
        retype(w.edAdoszam, QStringLiteral("15730888207"));
        retype(w.edHelyseg, QStringLiteral("Pécs"));
    }
    // The window is given this object's address, so it is a member of the fixture and outlives the
    // window a test holds in a local variable.
    TDataModule2 m_dm{TDataModule1::adbOmniraName};
};

TEST_P(APEHWindowTest, OpensOnThePreviousMonthWithTheOfficeData)
{
    // Stored before the window opens, because the boxes are filled from these rows on opening. The
    // number is kept as plain digits and shown as "15730888-2-07".
    exec(QStringLiteral("INSERT INTO DBParams (ParamName, ParamStr) VALUES ('INT_ADOSZAM', '15730888207')"));
    exec(QStringLiteral("INSERT INTO DBParams (ParamName, ParamStr) VALUES ('INT_TELEPULES', 'Pécs')"));
    auto w = ablak();
    EXPECT_TRUE(m_dm.Connected());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("APEH Export"));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsFeltetelek);
    EXPECT_EQ(w->dtpHonap->date(), QDate::currentDate().addMonths(-1));
    EXPECT_EQ(w->dtpDatum->date(), QDate::currentDate());
    EXPECT_EQ(w->edCegNev->text(), QStringLiteral("Polgármesteri Hivatal"));
    EXPECT_EQ(w->edAdoszam->text(), QStringLiteral("15730888-2-07"));
    EXPECT_EQ(w->edTelepules->text(), QStringLiteral("Pécs"));
    EXPECT_FALSE(w->cbSzuletesiNev->isChecked());
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    // No application has been recorded yet, so there is nothing to export. The rows are added only
    // after this check, and choosing February 2025 runs the query again and enables the button.
    EXPECT_FALSE(w->btnExport->isEnabled());

    harom();
    ASSERT_TRUE(honap(*w, 2025, 2));
    EXPECT_EQ(w->qAPEH->recordCount(), 3);
    EXPECT_TRUE(w->btnExport->isEnabled());

    // Saved back as eleven digits once the close is confirmed.
    retype(w->edAdoszam, QStringLiteral("12345678901"));
    {
        // Answering no must leave the window open. The block ends the life of these scripted
        // answers before the second set is created for the confirmed close.
        ScriptedMessageBoxes boxes({IDNO});
        w->btnBezaras->click();
        EXPECT_TRUE(w->isVisible());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("Biztosan kilép?"));
        EXPECT_EQ(boxes.shown().at(0).caption, QStringLiteral("Megerősítés"));
    }
    retype(w->edMegjegyzes, QStringLiteral("februári lista"));
    ScriptedMessageBoxes boxes({IDYES});
    w->btnBezaras->click();
    EXPECT_EQ(value(QStringLiteral("SELECT ParamStr FROM DBParams WHERE ParamName = 'INT_ADOSZAM'")).toString(),
              QStringLiteral("12345678901"));
    const IniFile ini(TFrm_OEPJelentes::ZimraIniFileName());
    // Shows that the settings file lies under the test's own folder, so that closing the window
    // does not write into the user's settings.
    EXPECT_TRUE(TFrm_OEPJelentes::ZimraIniFileName().startsWith(path(QStringLiteral("data"))));
    EXPECT_EQ(ini.readString(QStringLiteral("APEH"), QStringLiteral("Megjegyzes")), QStringLiteral("februári lista"));
    EXPECT_EQ(ini.readString(QStringLiteral("APEH"), QStringLiteral("ExportDefPath")), w->edExportFajl->text());
    EXPECT_EQ(value(QStringLiteral("SELECT ParamStr FROM DBParams WHERE ParamName = 'INT_HELYSEG_ALAIRAS'")).toString(),
              QString());
}

TEST_P(APEHWindowTest, EmptyCellsAreRed)
{
    // The colour depends on the field as well as the value: an empty birth name or street is red,
    // but an empty "ugyfelnev" is not. An income of 0.4 counts as empty, while 12345.5 does not.
    EXPECT_TRUE(TFrm_APEHExport::PirosCella(QStringLiteral("LeanykoriNev"), QVariant()));
    EXPECT_TRUE(TFrm_APEHExport::PirosCella(QStringLiteral("UtcaNev"), QString()));
    EXPECT_FALSE(TFrm_APEHExport::PirosCella(QStringLiteral("UtcaNev"), QStringLiteral("Fő")));
    EXPECT_TRUE(TFrm_APEHExport::PirosCella(QStringLiteral("FelvEgyFoJov"), 0.4));
    EXPECT_FALSE(TFrm_APEHExport::PirosCella(QStringLiteral("FelvEgyFoJov"), 12345.5));
    EXPECT_FALSE(TFrm_APEHExport::PirosCella(QStringLiteral("ugyfelnev"), QString()));
}

TEST_P(APEHWindowTest, TheRequiredBoxesStopTheExportInTheirOrder)
{
    harom();
    auto w = ablak();
    ASSERT_TRUE(honap(*w, 2025, 2));
    const QString fajl = path(QStringLiteral("ki/Apeh_Export.imp"));
    // A replaceable function that takes the place of the file dialog. It returns a name without an
    // extension, and the box must then show the same name with ".imp" added.
    TFrm_APEHExport::FajlValasztas = [&](QWidget *, const QString &) { return path(QStringLiteral("ki/Apeh_Export")); };
    w->btnFajl->click();
    // The hook is static and outlives this test, while the lambda refers to the fixture. Left in
    // place, it would be called with a fixture that no longer exists.
    TFrm_APEHExport::FajlValasztas = nullptr;
    EXPECT_EQ(w->edExportFajl->text(), fajl);

    kitolt(*w);
    struct Case {
        QLineEdit *box;
        const char *ertek;
        const char *cimke;
    };
    // Each case spoils one box while the others stay valid, so the label in the message names that
    // box. A postcode of "0" or of three digits and a tax number of seven digits are refused with
    // the same text as an empty box.
    for (const Case &c : {Case{w->edCegNev, "", "bejelentő neve"}, Case{w->edIrsz, "0", "irányítószám"},
                          Case{w->edIrsz, "762", "irányítószám"}, Case{w->edTelepules, "", "település"},
                          Case{w->edUtca, "", "közterület neve"}, Case{w->edKozteruletJellege, "", "közterület jellege"},
                          Case{w->edHazszam, "", "házszám"}, Case{w->edAdoszam, "1573088", "adószám"},
                          Case{w->edHelyseg, "", "helység"}}) {
        SCOPED_TRACE(c.cimke);
        const QString regi = c.box->text();
        retype(c.box, QString::fromUtf8(c.ertek));
        // Moves away from the conditions page first; otherwise the check below could not tell
        // whether the window switched back to it. It does so for the boxes tried here except the
        // tax number.
        EXPECT_TRUE(chooseTab(w->PageControl1, w->tsAdatok));
        ScriptedMessageBoxes boxes;
        w->btnExport->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text,
                  QStringLiteral("A(z) \"") + QString::fromUtf8(c.cimke) + QStringLiteral("\" mező nincs kitöltve!"));
        EXPECT_EQ(boxes.shown().at(0).caption, QStringLiteral("Figyelmeztetés"));
        EXPECT_EQ(w->PageControl1->currentWidget() == w->tsFeltetelek, c.box != w->edAdoszam);
        EXPECT_FALSE(QFile::exists(fajl));
        // Without the old value back, the next case would start with two bad boxes and could meet
        // the wrong message.
        retype(c.box, regi);
    }

    ScriptedMessageBoxes boxes;
    w->btnExport->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("Az exportálás elkészült!"));
    EXPECT_EQ(boxes.shown().at(0).caption, QStringLiteral("Információ"));
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    // The line count is again 109, the same as for the file written straight from the service for
    // these three rows.
    EXPECT_TRUE(readAll(fajl).startsWith("$ny_azon=07T1010\r\n$sorok_sz\xE1ma=109\r\n"));
}

// A parameterised fixture has to be registered before its tests run, and a derived fixture counts
// as a suite of its own, so a new one needs its own line here.
KALVORA_DB_TEST_SUITE(APEHExportTest);
KALVORA_DB_TEST_SUITE(APEHWindowTest);
