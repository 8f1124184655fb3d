// The deduction lists without windows: the proposed file name, the preconditions of the provider
// outputs, the CSV layout; on both engines the list by due month and by payout date, the
// consumer number of a deduction that ended, and the provider table written as a workbook.

#include "payments/model/deductions/LevonasListaService.h"
#include "payments/model/runs/PugyRun.h"
#include "common/model/base/DataModuleOn.h"
#include "common/model/base/ProgramFolder.h"
#include "common/model/base/SessionToken.h"
#include "platform/files/XlsxWriter.h"
#include "tests/payments/PugyTestDb.h"
#include "tests/support/TestFileReaders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace LL = LevonasListaService;
using LL::Szuro;
using LL::Tablazat;

// Forbidden and control characters are removed, not replaced, so "Víz\nmű\t" closes up to "Vízmű".
// The day follows as yyyy_MM_dd, and the fixed ending comes last.
TEST(LevonasListaNevTest, TheProposedNameLosesWhatNoFileNameHolds)
{
    const QDate ma(2025, 11, 5);
    struct Case {
        const char *nev;
        QString szolgaltato, javasolt;
    };
    const Case cases[] = {
        {"apostrophe and slash", QStringLiteral("Gáz'Mű/Kft"), QStringLiteral("GázMűKft_2025_11_05_analitika")},
        {"forbidden characters", QStringLiteral("A\"?*\\:<>|B"), QStringLiteral("AB_2025_11_05_analitika")},
        {"a way up", QStringLiteral("../../etc"), QStringLiteral(".etc_2025_11_05_analitika")},
        {"control characters", QStringLiteral("Víz\nmű\t"), QStringLiteral("Vízmű_2025_11_05_analitika")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nev);
        EXPECT_EQ(LL::JavasoltNev(c.szolgaltato, ma), c.javasolt);
    }
}

// The legal person is checked before the date mode: a filter lacking both reports
// NincsJogiSzemely, and NemUtalas appears only once a legal person is set. An empty text means
// that the output may be made.
TEST(LevonasListaNevTest, ProviderOutputsNeedALegalPersonAndPayoutDates)
{
    Szuro s;
    EXPECT_EQ(LL::TablazatElofeltetel(s), LL::NincsJogiSzemely);
    s.utalas = true;
    EXPECT_EQ(LL::TablazatElofeltetel(s), LL::NincsJogiSzemely);
    s.jogiSzemely = 3;
    EXPECT_EQ(LL::TablazatElofeltetel(s), QString());
    s.utalas = false;
    EXPECT_EQ(LL::TablazatElofeltetel(s), LL::NemUtalas);
    EXPECT_EQ(LL::FizetveSzoveg(QStringLiteral("F")), QStringLiteral("Igen"));
    EXPECT_EQ(LL::FizetveSzoveg(QStringLiteral("N")), QStringLiteral("Nem"));
}

// Semicolons, commas and quotes are taken out of the values because the lines are written without
// quoting. A semicolon left inside a value would shift all later columns. Header lines pass
// through as they are, and the last value gets its semicolon too, so 22 values give 22 semicolons.
TEST(LevonasListaCsvTest, EveryValueEndsWithASemicolonAndLosesSeparators)
{
    Tablazat t;
    QVariantList sor;
    for (int i = 0; i < 22; ++i)
        sor << QString();
    sor[0] = QStringLiteral("Hivatal; \"Kft\"");
    sor[2] = QStringLiteral("Kiss, Béla");
    sor[LL::EsetiOsszeg] = 6000.0;
    sor[LL::Honapok] = QStringLiteral("1");
    sor[LL::UtalOsszeg] = 6000.0;
    t.sorok << sor;
    const QStringList lines = LL::CsvSorok({QStringLiteral("FEJ1;"), QStringLiteral("FEJ2;")}, t);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("FEJ1;"));
    EXPECT_EQ(lines[2], QStringLiteral("Hivatal Kft;;Kiss Béla;;;;;;;;;;;;;;;;6000;1;6000;;"));
    EXPECT_EQ(LL::MentesKesz(QStringLiteral("/x/a.csv")), QStringLiteral("A mentés kész.\rA mentés helye: /x/a.csv"));
}

// Each test starts with one 12 percent deduction of Kiss Béla and three items of 50000, due in
// September, October and November 2025. Each item thus carries a deduction of 6000, the amount
// that the tests look for. Nothing is paid until a test calls fizet().
class LevonasListaDbTest : public PugyDbTest {
protected:
    LevonasListaDbTest()
        : PugyDbTest(QStringLiteral("levonaslista"))
    {
    }

    void SetUp() override
    {
        PugyDbTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that function, so this one
        // has to stop by itself before it uses the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_user = add("AdmUser", "UserID", "FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg",
                     "'u1', 'x', 'Ügyintéző', 2, ?", {when(2030, 1, 1)});
        // The deduction must exist before the items are made, since their split rows are made with
        // it. Items created first would have no 6000 row to list.
        m_lev = levonas(m_felv, {m_lakber, QDate(2025, 9, 15), {}, 12, {}, m_vizmu, {}, {}});
        // The leading zeros of the consumer number show later whether it is still handled as text
        // in the list, the table and the workbook.
        runTestSql(conn, QStringLiteral("UPDATE PugyLevonas SET FogyasztoiSzam = '0012345', FizetoKod = 'FK1' "
                                        "WHERE LevonasID = ?"),
                   {m_lev});
        m_szept = tetel(QDate(2025, 9, 1), 50000);
        m_okt = tetel(QDate(2025, 10, 1), 50000);
        m_nov = tetel(QDate(2025, 11, 1), 50000);
    }

    // Pays an item's rows by a recorded run, dated the given day.
    void fizet(int pugy, const QDate &nap, qint64 futas)
    {
        // Each payment in a test needs its own futas, as the token is derived from it. Multiplying
        // by WindowFactor before adding 1 keeps the tokens of different runs apart.
        const qint64 token = futas * SessionToken::WindowFactor + 1;
        // Both the deduction row and the payee's row are claimed, and both must come back as the
        // run's own before the transaction is recorded for the same token.
        ASSERT_EQ(PugyRun::PugyRunClaim(conn, token, m_user, {sor(pugy, m_lakber), sor(pugy, PugyBontas::UgyfelnekJogcim)})
                      .sajat.size(),
                  2);
        ASSERT_EQ(PugyRun::PugyInsertTranzakcio(conn, m_user, QStringLiteral("OTP"), token,
                                                nap.toString(QStringLiteral("yyyy.MM.dd")), 0, 15, QStringLiteral("napló")),
                  0);
        // The payout date is set directly, so that the rows carry the day the test asked for. The
        // lists by payout date select on this day, independent of the item's due date.
        runTestSql(conn, QStringLiteral("UPDATE PugyPenzugyBontas SET UtalasDatum = ? WHERE PugyID = ?"),
                   {when(nap.year(), nap.month(), nap.day()), pugy});
    }

    // The listed rows as "due month consumer-number amount".
    QStringList lista(const Szuro &s)
    {
        // The query is checked with EXPECT and not ASSERT, because gtest's fatal checks work only
        // in functions returning void, and this one returns the rows.
        QSqlQuery q(conn);
        EXPECT_TRUE(q.prepare(LL::ListaSql(d()))) << q.lastError().text().toStdString();
        LL::bindLista(q, d(), s);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next())
            out << d().dateFromSql(q.value(QStringLiteral("EsedekesDatum"))).toString(QStringLiteral("MM"))
                    + QLatin1Char(' ') + q.value(QStringLiteral("FogyasztoiSzam")).toString() + QLatin1Char(' ')
                    + d().currencyFromSql(q.value(QStringLiteral("Osszeg"))).toPlainString(0)
                    + QLatin1Char(' ') + LL::FizetveSzoveg(q.value(QStringLiteral("Fizetve")));
        return out;
    }

    int m_user = 0, m_lev = 0, m_szept = 0, m_okt = 0, m_nov = 0;
};

// The filter's two dates bound the due date or, with utalas set, the payout date. A zero in the
// last three fields means no restriction. The October item is due and paid in October, so it is
// listed both ways. The November one is unpaid and disappears as soon as payout dates are asked
// for.
TEST_P(LevonasListaDbTest, DueMonthAndPayoutDateSelectTheirRows)
{
    fizet(m_okt, QDate(2025, 10, 5), 21);
    const Szuro okt{QDate(2025, 10, 1), QDate(2025, 10, 31), false, 0, 0, 0};
    EXPECT_EQ(lista(okt), (QStringList{"10 0012345 6000 Igen"}));
    Szuro utalas = okt;
    utalas.utalas = true;
    EXPECT_EQ(lista(utalas), (QStringList{"10 0012345 6000 Igen"}));
    const Szuro nov{QDate(2025, 11, 1), QDate(2025, 11, 30), false, m_lakber, m_vizmu, 0};
    EXPECT_EQ(lista(nov), (QStringList{"11 0012345 6000 Nem"}));
    Szuro novUtalas = nov;
    novUtalas.utalas = true;
    EXPECT_EQ(lista(novUtalas), QStringList());
    // The September row was made from the month's first day though the deduction starts mid-month.
    EXPECT_EQ(lista({QDate(2025, 9, 1), QDate(2025, 9, 30), false, 0, 0, 0}), (QStringList{"09 0012345 6000 Nem"}));
    // Other filters leave it out.
    EXPECT_EQ(lista({QDate(2025, 10, 1), QDate(2025, 10, 31), false, m_tartas, 0, 0}), QStringList());
    EXPECT_EQ(lista({QDate(2025, 10, 1), QDate(2025, 10, 31), false, 0, 0, 5033}), QStringList());

    // Ended before October: the paid October row still lists, without the deduction's numbers.
    runTestSql(conn, QStringLiteral("UPDATE PugyLevonas SET LevonasVege = ? WHERE LevonasID = ?"),
               {when(2025, 9, 30), m_lev});
    // The two spaces after the month show the empty consumer number. The row and its amount come
    // from the paid item and stay, while the number belongs to a deduction that no longer covers
    // October.
    EXPECT_EQ(lista(okt), (QStringList{"10  6000 Igen"}));
}

// One month paid for a percentage deduction fills the monthly amount and the paid amount with
// 6000, and leaves the one-off amount and the months empty. The extended form of the same table
// has 25 columns instead of 22.
TEST_P(LevonasListaDbTest, TheProviderTableFillsTheTemplate)
{
    fizet(m_okt, QDate(2025, 10, 5), 31);
    Tablazat t;
    QString error;
    const Szuro s{QDate(2025, 10, 1), QDate(2025, 10, 31), true, m_lakber, m_vizmu, 0};
    ASSERT_TRUE(LL::OlvasTablazat(conn, s, false, QStringLiteral("Polgármesteri Hivatal"), &t, &error))
        << error.toStdString();
    ASSERT_EQ(t.sorok.size(), 1);
    const QVariantList &sor = t.sorok[0];
    ASSERT_EQ(sor.size(), 22);
    EXPECT_EQ(sor[0].toString(), QStringLiteral("Polgármesteri Hivatal"));
    EXPECT_EQ(sor[1].toString(), QStringLiteral("H-1/2025"));
    EXPECT_EQ(sor[2].toString(), QStringLiteral("Kiss Béla"));
    EXPECT_EQ(sor[LL::FogyasztoiSzam].toString(), QStringLiteral("0012345"));
    EXPECT_EQ(sor[16].toString(), QStringLiteral("2026.01.01")); // no termination: a year after the start
    EXPECT_DOUBLE_EQ(sor[LL::HaviOsszeg].toDouble(), 6000);
    EXPECT_EQ(sor[LL::EsetiOsszeg].toString(), QString());
    EXPECT_EQ(sor[LL::Honapok].toString(), QString());
    EXPECT_DOUBLE_EQ(sor[LL::UtalOsszeg].toDouble(), 6000);
    EXPECT_EQ(sor[21].toString(), QString());

    Tablazat b;
    ASSERT_TRUE(LL::OlvasTablazat(conn, s, true, QStringLiteral("Hivatal"), &b, &error)) << error.toStdString();
    ASSERT_EQ(b.sorok.size(), 1);
    EXPECT_EQ(b.sorok[0].size(), 25);

    // Ten rows under the template's two header rows, with the sum formula or the sum itself.
    for (int i = 1; i < 10; ++i)
        t.sorok << sor;
    QTemporaryDir dir;
    const QString sablon = dir.filePath(QStringLiteral("LFT_KERET.xlsx"));
    {
        // The template is made here with two header rows of known texts, so the cells read back
        // show that it was kept and that the data starts in row 3.
        XlsxWriter w;
        ASSERT_TRUE(w.open(sablon, QStringLiteral("Adatok")));
        for (int c = 0; c < 22; ++c)
            w.writeString(0, c, QStringLiteral("Fej%1").arg(c + 1));
        for (int c = 0; c < 22; ++c)
            w.writeString(1, c, QStringLiteral("Al%1").arg(c + 1));
        ASSERT_TRUE(w.close());
    }
    const QString python = pythonWith(QStringLiteral("openpyxl"));
    // The table checks above need no Python, so they have already run when a machine without
    // openpyxl skips the workbook part.
    if (python.isEmpty())
        GTEST_SKIP() << "openpyxl missing";
    // Ten data rows fill rows 3 to 12 and the total stands in row 13. N3 must keep its zeros and
    // carry the text format "@", while repr() on U12 shows that the amount is a number and not
    // text.
    const QString script = QStringLiteral("import openpyxl,sys\n"
                                          "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                          "print(ws.title, ws.max_row, ws['A1'].value, ws['V2'].value, ws['N3'].value,\n"
                                          "      ws['N3'].number_format, repr(ws['U12'].value), ws['A13'].value, ws['U13'].value)\n");
    // The same table is written twice. With direkt the total cell holds 10 × 6000 = 60000 itself,
    // otherwise it holds the formula over U3:U12, which openpyxl returns as text because it does
    // not calculate.
    for (bool direkt : {false, true}) {
        SCOPED_TRACE(direkt ? "direct sum" : "formula");
        const QString fajl = dir.filePath(direkt ? QStringLiteral("d.xlsx") : QStringLiteral("f.xlsx"));
        ASSERT_TRUE(LL::IrXlsx(fajl, sablon, t, direkt, &error)) << error.toStdString();
        EXPECT_EQ(pythonRows(python, script, fajl).trimmed(),
                  QStringLiteral("Adatok 13 Fej1 Al22 0012345 @ 6000 Utalás mindösszesen ")
                      + (direkt ? QStringLiteral("60000") : QStringLiteral("=SUM(U3:U12)")));
    }
}

// Payments of several months for one client collapse into one table row. The percentage deduction
// and the fixed amount then fill the columns differently, and the two table forms differ only in
// how they give the months of the fixed one.
TEST_P(LevonasListaDbTest, SeveralMonthsAndFixedKindsFillTheOneOffColumns)
{
    // Kiss Béla's September and October paid in October; a fixed-amount grant (kind 5033) of
    // Nagy Anna with 5,000 a month to the same provider, both months paid in October.
    fizet(m_szept, QDate(2025, 10, 3), 41);
    fizet(m_okt, QDate(2025, 10, 5), 42);
    const int fix = add("EllFelvetel", "FelvetelID",
                        "UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, EllFormaID, JogcimID, UgyintezoID, "
                        "UtalasTipusID, ModulID",
                        "?, ?, ?, 'H-2/2025', 5033, ?, ?, ?, 14",
                        {m_nagy, when(2025, 1, 1), when(2025, 1, 1), m_jogcim, m_dolgozo, m_postai});
    // Here the percentage is left empty and the fixed 5000 is given instead, so the deduction does
    // not depend on the item's 30000.
    levonas(fix, {m_lakber, QDate(2025, 9, 1), {}, {}, 5000, m_vizmu, {}, {}});
    fizet(tetel(fix, QDate(2025, 9, 1), Currency::fromInt(30000)), QDate(2025, 10, 6), 43);
    fizet(tetel(fix, QDate(2025, 10, 1), Currency::fromInt(30000)), QDate(2025, 10, 7), 44);

    const Szuro s{QDate(2025, 10, 1), QDate(2025, 10, 31), true, m_lakber, m_vizmu, 0};
    QString error;
    for (bool bovitett : {false, true}) {
        SCOPED_TRACE(bovitett ? "extended" : "provider");
        Tablazat t;
        ASSERT_TRUE(LL::OlvasTablazat(conn, s, bovitett, QStringLiteral("Hivatal"), &t, &error)) << error.toStdString();
        ASSERT_EQ(t.sorok.size(), 2);
        const QVariantList &kiss = t.sorok[0], &nagy = t.sorok[1];
        EXPECT_EQ(kiss[2].toString(), QStringLiteral("Kiss Béla"));
        EXPECT_DOUBLE_EQ(kiss[LL::HaviOsszeg].toDouble(), 6000);
        // Two months of 6000 make 12000, which appears as the one-off amount and as the paid
        // amount, while the monthly column keeps the 6000 of a single month.
        EXPECT_DOUBLE_EQ(kiss[LL::EsetiOsszeg].toDouble(), 12000);
        EXPECT_EQ(kiss[LL::Honapok].toString(), QStringLiteral("2025.09- 2025.10."));
        EXPECT_DOUBLE_EQ(kiss[LL::UtalOsszeg].toDouble(), 12000);
        EXPECT_EQ(nagy[2].toString(), QStringLiteral("Nagy Anna"));
        EXPECT_EQ(nagy[LL::HaviOsszeg].toString(), QString());
        EXPECT_DOUBLE_EQ(nagy[LL::EsetiOsszeg].toDouble(), 5000);
        // For the fixed deduction the one-off column holds one month's 5000 and the paid column 2
        // × 5000 = 10000. The provider form writes "1" for the months, and the extended form
        // writes the period from the first to the last month.
        EXPECT_EQ(nagy[LL::Honapok].toString(), bovitett ? QStringLiteral("2025.09- 2025.10.") : QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(nagy[LL::UtalOsszeg].toDouble(), 10000);
        if (!bovitett) {
            const QStringList csv = LL::CsvSorok({QStringLiteral("FEJ;")}, t);
            ASSERT_EQ(csv.size(), 3);
            // After the single header line, csv[1] is Kiss Béla and csv[2] is Nagy Anna. Her line
            // must end with the one-off amount, the months, the paid amount and the empty last
            // column.
            EXPECT_TRUE(csv[2].endsWith(QStringLiteral(";;5000;1;10000;;"))) << csv[2].toStdString();
        }
    }
}

KALVORA_DB_TEST_SUITE(LevonasListaDbTest);

// The export name takes the last two digits of the year and a two-digit month, so January 2003
// gives 03_01. The period text leaves the month unpadded. The CSV name carries the time to the
// second, each part padded: 9:07:03 becomes 090703.
TEST(LevonasListaNevTest, ExportNamesAndPeriods)
{
    EXPECT_EQ(LL::ExportNev(QDate(2025, 10, 1)), QStringLiteral("KUL25_10.xlsx"));
    EXPECT_EQ(LL::ExportNev(QDate(2003, 1, 15)), QStringLiteral("KUL03_01.xlsx"));
    EXPECT_EQ(LL::Idoszak(QDate(2025, 3, 1)), QStringLiteral("2025. 3"));
    EXPECT_EQ(LL::CsvJavasoltNev(QDateTime(QDate(2025, 11, 5), QTime(9, 7, 3))),
              QStringLiteral("SzolgTablazat20251105_090703.csv"));
}

// Reading drops the line ends and decodes to Unicode, and writing does the reverse, with CR LF
// after the last line too. Ő is the telling letter: é has the same byte in several Western code
// pages, but byte D5 means Ő in Windows-1250 and Õ in Windows-1252.
TEST(LevonasListaCsvTest, TheTemplateAndTheLinesAreWindows1250WithCrLf)
{
    QTemporaryDir dir;
    const QString sablon = dir.filePath(QStringLiteral("CSV_SABLON.CSV"));
    {
        QFile f(sablon);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A hex escape in a C++ literal takes in every hex digit that follows it. These texts work
        // because the next letters, r and v, are no hex digits; before a letter from a to f the
        // literal would have to be split.
        f.write("Fej\xe9r;\r\nN\xe9v;\r\n");
    }
    QStringList sorok;
    ASSERT_TRUE(LL::OlvasCsvSablon(sablon, &sorok));
    EXPECT_EQ(sorok, (QStringList{QStringLiteral("Fejér;"), QStringLiteral("Név;")}));
    // A missing template is reported by the return value, so the caller can tell it from a
    // template without lines.
    EXPECT_FALSE(LL::OlvasCsvSablon(dir.filePath(QStringLiteral("nincs.csv")), &sorok));
    const QString ki = dir.filePath(QStringLiteral("ki.csv"));
    QString error;
    ASSERT_TRUE(LL::IrSorok(ki, {QStringLiteral("Fejér;"), QStringLiteral("Őri Ügyfél;6000;")}, &error));
    QFile f(ki);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Fej\xe9r;\r\n\xd5ri \xdcgyf\xe9l;6000;\r\n"));
}

// Adds nothing to the fixture but a suite name of its own. The parent's tests are registered under
// the parent's name and do not run again here.
class LevonasListaFajlTest : public LevonasListaDbTest {
};

TEST_P(LevonasListaFajlTest, TemplatesAndTheOutputFolder)
{
    // The user's data folder goes before the program's folder.
    QTemporaryDir home, program;
    // The environment belongs to the whole process, so the old values are kept and put back at the
    // end for the tests that follow.
    const QByteArray savedHome = qgetenv("HOME"), savedData = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", home.path().toUtf8());
    // On Linux QStandardPaths prefers XDG_DATA_HOME to the home folder. If it stayed set, the
    // user's data folder would lie outside the temporary one.
    qunsetenv("XDG_DATA_HOME");
    SetMainProgramFolder(program.path());
    // With the template in neither folder the answer is an empty path. The steps below add it
    // first to the program's folder and then to the user's, so the last check has both present and
    // shows which one wins.
    EXPECT_EQ(LL::SablonFajl(LL::CsvSablon), QString());
    // Opening for writing creates an empty file, and the temporary QFile closes it at once. That
    // is enough, as only the template's path is asked for here.
    QFile(program.filePath(LL::CsvSablon)).open(QIODevice::WriteOnly);
    EXPECT_EQ(LL::SablonFajl(LL::CsvSablon), program.filePath(LL::CsvSablon));
    const QString sajat = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    ASSERT_TRUE(QDir().mkpath(sajat));
    QFile(QDir(sajat).filePath(LL::CsvSablon)).open(QIODevice::WriteOnly);
    EXPECT_EQ(LL::SablonFajl(LL::CsvSablon), QDir(sajat).filePath(LL::CsvSablon));

    // The data-dispatch folder when it is there, else the documents folder; never a drive letter.
    const QString dokumentumok = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Only the first value names an existing folder and is used. A path that does not exist and a
    // bare drive both fall back to the documents folder.
    const std::pair<QString, QString> esetek[] = {
        {program.path(), QDir::cleanPath(program.path())},
        {program.filePath(QStringLiteral("nincs")), dokumentumok},
        {QStringLiteral("A:\\"), dokumentumok},
    };
    for (const auto &[ertek, mappa] : esetek) {
        SCOPED_TRACE(ertek.toStdString());
        SetStrDBParamOn(conn, QStringLiteral("PugyAdatKuldesPath"), ertek);
        EXPECT_EQ(LL::KimenetMappa(conn), mappa);
    }
    SetMainProgramFolder(QString());
    qputenv("HOME", savedHome);
    // A variable that was not set reads as a null array, and then it stays unset. Writing it back
    // as an empty text would leave it defined, which is a different state.
    if (!savedData.isNull())
        qputenv("XDG_DATA_HOME", savedData);
}

// The October item is paid on 3 November, so due month and payout date fall into different months.
// This lets the test tell which of the two a report goes by.
TEST_P(LevonasListaFajlTest, ReportRowsAndTheProviderTitleAreBound)
{
    fizet(m_okt, QDate(2025, 11, 3), 51);
    // A provider whose name carries a quote: the title reads it as it is.
    runTestSql(conn, QStringLiteral("UPDATE JogiSzemely SET Nev = ? WHERE JogiSzemelyID = ?"),
               {QStringLiteral("Víz'; DROP TABLE PugyLevonas; --"), m_vizmu});
    runTestSql(conn, QStringLiteral("UPDATE LevonasJogcim SET CelJogiSzemelyID = ? WHERE LevonasJogcimID = ?"),
               {m_vizmu, m_lakber});
    // The title is the name of the legal person that the deduction kind points to. Without a kind
    // (0) it is "Lista", and a kind that points to no legal person gives an empty title.
    EXPECT_EQ(LL::SzolgaltatoCim(conn, m_lakber), QStringLiteral("Víz'; DROP TABLE PugyLevonas; --"));
    EXPECT_EQ(LL::SzolgaltatoCim(conn, 0), QStringLiteral("Lista"));
    EXPECT_EQ(LL::SzolgaltatoCim(conn, m_tartas), QString());

    // The provider report takes the due month whatever the list's mode and legal person.
    const Szuro utalas{QDate(2025, 10, 1), QDate(2025, 10, 31), true, m_lakber, m_vizmu, 0};
    // In payout mode October has no rows, since the payment came in November. The provider report
    // finds the item with the very same filter, because it goes by the due date of 1 October.
    EXPECT_EQ(LL::Lista(conn, utalas, LL::Rendezes::Nev).size(), 0);
    const RowSet r = LL::SzolgaltatoiLista(conn, utalas);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(d().dateFromSql(r.value(0, QStringLiteral("EsedekesDatum"))), QDate(2025, 10, 1));
    Szuro esedekes = utalas;
    esedekes.utalas = false;
    EXPECT_EQ(LL::Lista(conn, esedekes, LL::Rendezes::Jogcim).size(), r.size());
}

TEST_P(LevonasListaFajlTest, AnEmptyTableSumsToNothingAndTheExportSumsWholeAmounts)
{
    const QString python = pythonWith(QStringLiteral("openpyxl"));
    if (python.isEmpty())
        GTEST_SKIP() << "openpyxl missing";
    QTemporaryDir dir;
    QString error;
    Tablazat ures;
    ures.oszlopok = QStringList(22, QStringLiteral("X"));
    const QString fajl = dir.filePath(QStringLiteral("ures.xlsx"));
    // No template path is given, so the header row comes from oszlopok. With no data rows the
    // total follows directly in row 2 as a plain 0, although the formula form was asked for: there
    // is no range to sum.
    ASSERT_TRUE(LL::IrXlsx(fajl, QString(), ures, false, &error)) << error.toStdString();
    EXPECT_EQ(pythonRows(python,
                         QStringLiteral("import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                        "print(ws.max_row, ws['A2'].value, ws['U2'].value)\n"),
                         fajl),
              QStringLiteral("2 Utalás mindösszesen 0\n"));

    // Amounts with fillér round to whole forints; the sum is of the whole amounts.
    RowSet sorok;
    sorok.columns = QStringList{QStringLiteral("FogyasztoiSzam"), QStringLiteral("UgyfelNev"), QStringLiteral("Osszeg")};
    // The raw amounts are 6000.4 and 1000.6, which round to 6000 and 1001 and give the total 7001.
    // The row set has only three of the export's columns, and the others must come out as empty
    // cells, not as an error.
    sorok.rows << QVariantList{QStringLiteral("012345678901234567890123"), QStringLiteral("Kiss Béla"),
                               d().currencyToSql(Currency::fromRaw(60004000))}
               << QVariantList{QString(), QStringLiteral("Nagy Anna"), d().currencyToSql(Currency::fromRaw(10006000))};
    const QString kul = dir.filePath(QStringLiteral("KUL25_10.xlsx"));
    ASSERT_TRUE(LL::IrExport(kul, QDate(2025, 10, 1), d(), sorok, &error)) << error.toStdString();
    // Only the first five rows are compared: the count, the total, the headings and the two data
    // rows. The consumer number of 24 digits is cut to its first 20 and stays text, so it keeps
    // its leading zero.
    EXPECT_EQ(xlsxRows(python, kul).split(QLatin1Char('\n')).mid(0, 5).join(QLatin1Char('\n')),
              QStringLiteral("('Tételek:', 2, None, None, None, None, None, None)\n"
                             "('Összesen:', 7001, None, None, None, None, None, None)\n"
                             "('Fogyasztóhely:', 'Fizető kód:', 'Név:', 'Utca:', 'Házszám:', 'Összeg:', 'Jogcím:', "
                             "'Határozatszám:')\n"
                             "('01234567890123456789', None, 'Kiss Béla', None, None, 6000, None, None)\n"
                             "(None, None, 'Nagy Anna', None, None, 1001, None, None)"));
}

KALVORA_DB_TEST_SUITE(LevonasListaFajlTest);
