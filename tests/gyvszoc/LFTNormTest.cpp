// The normative housing-support list: the month's deductions per client and class
// (LFTStatHavi), the cell list of the summary and band sheets, the clean-up of the session's
// rows, and the window with a stand-in filler.

#include "common/ui/administration/MainBase.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "welfare/ui/statistics/LFTNorm.h"
#include "welfare/model/statistics/LFTNormService.h"
#include "platform/core/MessageBox.h"
#include "tests/common/output/TabrinoStandIn.h"
#include "tests/gyvszoc/FogyEgysegTestSupport.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestEvents.h"

#include <QCheckBox>
#include "common/ui/controls/YMDate.h"
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

// Checks the path from deductions to the normative housing-support workbook: LFTNormService steps
// sum a month's deductions per client and class, CellaLista turns the sums into cell lines, and
// the window passes those lines to a filler program. Rows in STAT_LFTJogosultsag and LFTStat are
// keyed by a window handle, so parallel windows must not see or delete one another's. Steps 1 and
// 2 run in that order before the list is read, and step 3 clears the handle's rows. The fixture's
// helpers insert grants, items and deductions, or write finished sums directly, and the window
// fixture adds a program folder with recorded openings and messages.
class LFTNormDbTest : public FogyEgysegDbTest {
protected:
    // A grant of the client whose title is classified as normative housing support (or not).
    int lftFelvetel(int ugyfelId, bool besorolt = true)
    {
        const int f = felvetel(ugyfelId, QVariant());
        if (besorolt) {
            // The classification row is shared by the grants of a test, so it is inserted just for
            // the first one; a second insert would repeat the same BesorolasID.
            if (one(QStringLiteral("SELECT COUNT(*) FROM EllBesorolas WHERE BesorolasID = ?"), {LFTNormBesorolasID})
                    .toInt()
                == 0)
                runTestSql(conn,
                           QStringLiteral("INSERT INTO EllBesorolas (BesorolasID, Besorolas) VALUES (?, 'Normatív')"),
                           {LFTNormBesorolasID});
            // What gets classified is the pair of kind and title read back from the grant, not the
            // grant itself. Another grant on the same pair would count as classified too.
            runTestSql(conn,
                       QStringLiteral("INSERT INTO EllJogcimBesorolas (BesorolasID, EllFormaID, JogcimID) "
                                      "SELECT ?, EllFormaID, JogcimID FROM EllFelvetel WHERE FelvetelID = ?"),
                       {LFTNormBesorolasID, f});
        }
        return f;
    }
    void tetel(int felvetelId, const QDate &esedekes, const char *osszeg, bool torolve = false)
    {
        // The payment type is copied from the grant by INSERT ... SELECT. With an unknown
        // felvetelId the select finds no row and nothing is inserted, without an error.
        runTestSql(conn,
                   QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, UtalasPenznemID, "
                                  "PugyUtalasTipusID, Torolve) SELECT ?, ?, ?, 1, UtalasTipusID, ? FROM EllFelvetel "
                                  "WHERE FelvetelID = ?"),
                   {felvetelId, dialect().dateTimeToSql(QDateTime(esedekes, QTime(0, 0))), money(osszeg),
                    int(torolve), felvetelId});
    }
    // A deduction title of the class (an empty name: none is made).
    int levonasJogcim(const QString &nev, const QVariant &osztaly)
    {
        if (one(QStringLiteral("SELECT COUNT(*) FROM LevonasCsoport")).toInt() == 0)
            runTestSql(conn, QStringLiteral("INSERT INTO LevonasCsoport (LevonasCsoport) VALUES ('Lakás')"));
        // KshStatID carries the class that later picks the KSH column of the sum. An invalid
        // osztaly is stored as a null, which leaves the title without a class.
        runTestSql(conn,
                   QStringLiteral("INSERT INTO LevonasJogcim (LevonasJogcim, LevonasCsoportID, KshStatID) "
                                  "SELECT ?, MIN(LevonasCsoportID), ? FROM LevonasCsoport"),
                   {nev, osztaly.isValid() ? osztaly : nullInt()});
        // The highest id is taken as the one just inserted, which holds as long as ids grow and
        // nothing else inserts in between.
        return one(QStringLiteral("SELECT MAX(LevonasJogcimID) FROM LevonasJogcim")).toInt();
    }
    // A deduction is given by amount or by percent, with an invalid QVariant for the one not used.
    // Without vege it has no end date, and the default start of 1 January 2024 lies before the
    // months the tests calculate with deductions.
    void levonas(int felvetelId, int jogcim, const QVariant &osszeg, const QVariant &szazalek,
                 const QDate &kezdete = QDate(2024, 1, 1), const QDate &vege = QDate())
    {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, LevonasVege, "
                                  "Osszeg, Szazalek) VALUES (?, ?, ?, ?, ?, ?)"),
                   {felvetelId, jogcim, dialect().dateTimeToSql(QDateTime(kezdete, QTime(0, 0))),
                    vege.isValid() ? dialect().dateTimeToSql(QDateTime(vege, QTime(0, 0)))
                                   : QVariant(QMetaType::fromType<QString>()),
                    osszeg.isValid() ? money(osszeg.toLongLong()) : QVariant(QMetaType::fromType<QString>()),
                    szazalek.isValid() ? szazalek : QVariant(QMetaType::fromType<double>())});
    }
    // The class number becomes part of the column name, since a column can't be a bound value; it
    // has to be one for which a KSH column exists. A client without a row reads as 0 as well, so a
    // zero here doesn't prove that a row is there.
    Currency ksh(qint64 session, int ugyfelId, int osztaly)
    {
        return dialect().currencyFromSql(
            one(QStringLiteral("SELECT KSH%1 FROM STAT_LFTJogosultsag WHERE SessionID = ? AND UgyfelID = ?").arg(osztaly),
                {session, ugyfelId}));
    }
    // The key column is a parameter because the two tables name it differently: UserID in LFTStat,
    // SessionID in STAT_LFTJogosultsag, both holding the window handle.
    int rows(const QString &table, const QString &column, qint64 session)
    {
        return one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {session}).toInt();
    }
    // Writes a finished sum, bypassing the calculation steps, so that a test can place a client
    // exactly on a band's edge.
    void jogosultsag(qint64 session, int ugyfelId, int osztaly, qint64 osszeg)
    {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO STAT_LFTJogosultsag (SessionID, UgyfelID, KSH%1) VALUES (?, ?, ?)")
                       .arg(osztaly),
                   {session, ugyfelId, money(osszeg)});
    }
    static Currency ft(qint64 v) { return Currency::fromInt(v); }
};

TEST_P(LFTNormDbTest, DeductionAmountIsItsSumOrThePercentRoundedHalfToEven)
{
    struct Case {
        const char *what;
        const char *tetel;
        QVariant osszeg;
        QVariant szazalek;
        qint64 vart;
    };
    // Ties go to the even neighbour: 50 % of 1001 is 500.5 and becomes 500, while 50 % of 1003 is
    // 501.5 and becomes 502. Ordinary rounding up would give 501 for the first. When both are set,
    // the amount of 2000 is used although 30 % of 10 000 would be 3000.
    const Case cases[] = {
        {"30 % of 10 000", "10000", {}, 30, 3000},
        {"33 % of 3 333 (1 099.89)", "3333", {}, 33, 1100},
        {"half down to even", "1001", {}, 50, 500},
        {"half up to even", "1003", {}, 50, 502},
        {"a fractional percent", "2000", {}, QStringLiteral("12.5"), 250},
        {"the amount wins", "10000", 2000, 30, 2000},
        {"neither", "10000", {}, {}, 0},
    };
    for (const Case &c : cases) {
        // A missing amount must stay an invalid QVariant; converted to money it would turn into 0
        // and hide the percent.
        const QVariant osszeg = c.osszeg.isValid() ? money(c.osszeg.toLongLong()) : QVariant();
        EXPECT_EQ(LFTNormLevonas(*Currency::parse(QString::fromLatin1(c.tetel)), osszeg, c.szazalek, dialect()),
                  ft(c.vart))
            << c.what;
    }
}

TEST_P(LFTNormDbTest, StepsSumTheMonthsDeductionsPerClassAndLeaveNothingBehind)
{
    const QDate marcius(2025, 3, 1);
    const int szazalek5 = levonasJogcim(QStringLiteral("Gáz"), 5);
    const int osszeg7 = levonasJogcim(QStringLiteral("Víz"), 7);
    const int osztaly6 = levonasJogcim(QStringLiteral("Villany"), 6);
    const int osztaly3 = levonasJogcim(QStringLiteral("Egyéb"), 3);

    const int anna = ugyfel(QStringLiteral("Kiss Anna"));
    const int f1 = lftFelvetel(anna);
    tetel(f1, QDate(2025, 3, 5), "10000");
    tetel(f1, QDate(2025, 4, 5), "10000"); // another month
    // Of Anna's four deductions two count in March: 30 % of 10 000 gives 3000 in class 5, and the
    // fixed 2000 goes to class 7. April's item would double the 3000 if the month were not
    // filtered.
    levonas(f1, szazalek5, {}, 30);
    levonas(f1, osszeg7, 2000, {});
    levonas(f1, osztaly3, 500, {}); // a class outside 4-12
    levonas(f1, osztaly6, 700, {}, QDate(2024, 1, 1), QDate(2025, 2, 28)); // ended before the month

    const int bela = ugyfel(QStringLiteral("Nagy Béla"));
    const int f2 = lftFelvetel(bela);
    tetel(f2, QDate(2025, 3, 31), "3333");
    // Item and deduction both fall on 31 March, so the month's last day must be included on both
    // sides. The expected sum is 33 % of 3333, rounded to 1100.
    levonas(f2, osztaly6, {}, 33, QDate(2025, 3, 31));

    const int cili = ugyfel(QStringLiteral("Tóth Cili"));
    const int f3 = lftFelvetel(cili, false); // title not classified
    tetel(f3, QDate(2025, 3, 1), "5000");
    levonas(f3, szazalek5, 1000, {});
    const int f4 = lftFelvetel(cili);
    tetel(f4, QDate(2025, 3, 1), "5000", true); // deleted item
    // Cili has one grant with an unclassified title and one whose item is deleted, so neither may
    // bring her into the result although both have a valid deduction.
    levonas(f4, szazalek5, 1000, {});

    // A second window handle of the same program with its own row. Its 999 must stay out of the
    // totals below and survive the clearing step.
    const qint64 masik = currentSessionToken().newWindowHandle();
    jogosultsag(masik, anna, 4, 999);
    const qint64 session = currentSessionToken().newWindowHandle();
    const LFTNormService s(conn);
    ASSERT_NO_THROW(s.Lepes(1, marcius, session));
    ASSERT_NO_THROW(s.Lepes(2, marcius, session));

    EXPECT_EQ(rows(QStringLiteral("STAT_LFTJogosultsag"), QStringLiteral("SessionID"), session), 2);
    EXPECT_EQ(ksh(session, anna, 5), ft(3000));
    EXPECT_EQ(ksh(session, anna, 7), ft(2000));
    EXPECT_EQ(ksh(session, anna, 6), ft(0));
    EXPECT_EQ(ksh(session, bela, 6), ft(1100));
    EXPECT_EQ(ksh(session, cili, 5), ft(0));

    // A cell line reads sheet, row, column, type and value, separated by $. Classes 4 to 12 take
    // rows 2 to 10, so class 5 is on row 3, and row 11 holds the total; with a count in B and a
    // sum in C that makes 20 lines.
    const QStringList summary = s.CellaLista(session).Lines().mid(0, 20);
    EXPECT_EQ(summary.mid(0, 8), (QStringList{"1$2$B$N$0", "1$2$C$N$0", "1$3$B$N$1", "1$3$C$N$3000", "1$4$B$N$1",
                                              "1$4$C$N$1100", "1$5$B$N$1", "1$5$C$N$2000"}));
    EXPECT_EQ(summary.mid(8, 2), (QStringList{"1$6$B$N$0", "1$6$C$N$0"}));
    // The count of 3 is the sum of the class counts, so Anna is in it twice, for classes 5 and 7.
    // The amount is 3000 + 1100 + 2000 = 6100.
    EXPECT_EQ(summary.mid(18, 2), (QStringList{"1$11$B$N$3", "1$11$C$N$6100"}));

    // run again the same month: the session's rows are replaced, not added
    ASSERT_NO_THROW(s.Lepes(1, marcius, session));
    ASSERT_NO_THROW(s.Lepes(2, marcius, session));
    EXPECT_EQ(rows(QStringLiteral("LFTStat"), QStringLiteral("UserID"), session), 20);

    // Clearing goes by the session alone: the date passed here is 1900, yet March's rows
    // disappear.
    ASSERT_NO_THROW(s.Lepes(3, QDate(1900, 1, 1), session));
    EXPECT_EQ(rows(QStringLiteral("LFTStat"), QStringLiteral("UserID"), session), 0);
    EXPECT_EQ(rows(QStringLiteral("STAT_LFTJogosultsag"), QStringLiteral("SessionID"), session), 0);
    EXPECT_EQ(rows(QStringLiteral("STAT_LFTJogosultsag"), QStringLiteral("SessionID"), masik), 1)
        << "another window's rows stay";
    // A step number outside 1 to 3 is refused with an exception instead of being passed over.
    EXPECT_THROW(s.Lepes(4, marcius, session), DatasetError);

    // An empty month gives zero counts, no band line.
    ASSERT_NO_THROW(s.Lepes(1, QDate(2020, 1, 1), session));
    ASSERT_NO_THROW(s.Lepes(2, QDate(2020, 1, 1), session));
    const QStringList ures = s.CellaLista(session).Lines();
    // The summary keeps its 20 cells even with nothing to count. Text cells, marked S, occur on
    // the band sheets, so their absence shows that no client was listed.
    EXPECT_EQ(ures.size(), 20);
    EXPECT_TRUE(ures.filter(QStringLiteral("$S$")).isEmpty());
}

TEST_P(LFTNormDbTest, BandSheetsListClientsPerClassWithAnEmptyRowBetween)
{
    const qint64 session = currentSessionToken().newWindowHandle();
    // Classes 5 and 11 get no deduction title on purpose; their clients show what column E holds
    // when there is no name to print.
    levonasJogcim(QStringLiteral("Lakbér"), 6);
    levonasJogcim(QStringLiteral("Közös költség"), 8);
    levonasJogcim(QStringLiteral("Fűtés"), 9);
    const auto kliens = [&](const char *nev, const QDate &szul, int osztaly, qint64 osszeg) {
        const int id = ugyfel(QString::fromUtf8(nev), szul);
        runTestSql(conn, QStringLiteral("UPDATE SzeUgyfel SET anyjaneve = ? WHERE UgyfelID = ?"),
                   {QStringLiteral("Anya ") + QString::fromUtf8(nev), id});
        jogosultsag(session, id, osztaly, osszeg);
        return id;
    };
    // Amounts sit on the edges of the bands: 2499 goes to sheet 2, exactly 2500 to sheet 3, 2501
    // and 3999 to sheet 4, 4000 and 5999 to sheet 5, 8000 to sheet 7. Clients are inserted out of
    // order, Zöld before Ábel and the younger Cseh Ida before the older, so the sorting can't pass
    // by accident.
    kliens("Zöld Ede", QDate(1970, 1, 2), 6, 4500);
    kliens("Ábel Ödön", QDate(1980, 5, 6), 6, 5999);
    kliens("Cseh Ida", QDate(1990, 1, 1), 8, 4000);
    kliens("Cseh Ida", QDate(1985, 1, 1), 8, 5000);
    kliens("Bodó Géza", QDate(1960, 1, 1), 8, 4100);
    kliens("Kilenc A", QDate(1960, 1, 1), 9, 3999);
    kliens("Kilenc B", QDate(1960, 1, 1), 9, 4000);
    kliens("Kilenc C", QDate(1960, 1, 1), 9, 8000);
    kliens("Kilenc D", QDate(1960, 1, 1), 9, 50);
    kliens("Tizenegy", QDate(1960, 1, 1), 11, 2500);
    kliens("Két Öt", QDate(1960, 1, 1), 5, 2499);
    kliens("Két Öt Egy", QDate(1960, 1, 1), 5, 2501);

    const QStringList lines = LFTNormService(conn).CellaLista(session).Lines();
    const auto sheet = [&](int lap) {
        // The anchor ties the match to the sheet number at the start of the line, so the same
        // digits in a row or value don't count.
        return lines.filter(QRegularExpression(QStringLiteral("^%1\\$").arg(lap)));
    };
    EXPECT_EQ(sheet(2), (QStringList{"2$2$A$S$1", "2$2$B$S$Két Öt", "2$2$C$S$1960.01.01", "2$2$D$S$Anya Két Öt",
                                     "2$2$E$S$", "2$2$F$N$2499"}))
        << "a class without a deduction title leaves E empty";
    EXPECT_EQ(sheet(3), (QStringList{"3$2$A$S$1", "3$2$B$S$Tizenegy", "3$2$C$S$1960.01.01", "3$2$D$S$Anya Tizenegy",
                                     "3$2$E$S$", "3$2$F$N$2500"}));
    // Row 3 is missing because the classes are separated by an empty row: class 5 ends on row 2
    // and class 9 starts on row 4.
    EXPECT_EQ(sheet(4).filter(QStringLiteral("$B$")), (QStringList{"4$2$B$S$Két Öt Egy", "4$4$B$S$Kilenc A"}));
    // Within a class the clients are ordered by name, with Ábel ahead of Zöld, and equal names by
    // birth date, so 1985 precedes 1990. The number in column A restarts at 1 with each class,
    // while rows run on: class 6 on 2 and 3, class 8 on 5 to 7, class 9 on 9.
    EXPECT_EQ(sheet(5),
              (QStringList{
                  "5$2$A$S$1", "5$2$B$S$Ábel Ödön", "5$2$C$S$1980.05.06", "5$2$D$S$Anya Ábel Ödön", "5$2$E$S$Lakbér",
                  "5$2$F$N$5999", "5$3$A$S$2", "5$3$B$S$Zöld Ede", "5$3$C$S$1970.01.02", "5$3$D$S$Anya Zöld Ede",
                  "5$3$E$S$Lakbér", "5$3$F$N$4500", "5$5$A$S$1", "5$5$B$S$Bodó Géza", "5$5$C$S$1960.01.01",
                  "5$5$D$S$Anya Bodó Géza", "5$5$E$S$Közös költség", "5$5$F$N$4100", "5$6$A$S$2", "5$6$B$S$Cseh Ida",
                  "5$6$C$S$1985.01.01", "5$6$D$S$Anya Cseh Ida", "5$6$E$S$Közös költség", "5$6$F$N$5000",
                  "5$7$A$S$3", "5$7$B$S$Cseh Ida", "5$7$C$S$1990.01.01", "5$7$D$S$Anya Cseh Ida",
                  "5$7$E$S$Közös költség", "5$7$F$N$4000", "5$9$A$S$1", "5$9$B$S$Kilenc B", "5$9$C$S$1960.01.01",
                  "5$9$D$S$Anya Kilenc B", "5$9$E$S$Fűtés", "5$9$F$N$4000"}));
    EXPECT_TRUE(sheet(6).isEmpty());
    EXPECT_EQ(sheet(7).filter(QStringLiteral("$B$")), QStringList{"7$2$B$S$Kilenc C"});
    EXPECT_TRUE(lines.filter(QStringLiteral("Kilenc D")).isEmpty()) << "below 100 on no sheet";
}

TEST_P(LFTNormDbTest, StartUpRemovesRowsOfGoneProgramsOnly)
{
    const qint64 sajat = currentSessionToken().newWindowHandle();
    // A handle is made of the program's token times WindowFactor plus a window number. Adding 1000
    // to the token gives a handle that belongs to no running program in this test.
    const qint64 elment = (currentSessionToken().token() + 1000) * SessionToken::WindowFactor + 1;
    for (qint64 s : {sajat, elment}) {
        jogosultsag(s, ugyfel(QStringLiteral("X")), 5, 1000);
        runTestSql(conn, QStringLiteral("INSERT INTO LFTStat (UserID, sor, oszlop, ertek) VALUES (?, 3, 'B', ?)"),
                   {s, money(1)});
    }
    // The result counts deleted rows, not sessions: the one gone handle had a row in each of the
    // two tables.
    EXPECT_EQ(cleanUpGoneSessions(conn), 2);
    EXPECT_EQ(rows(QStringLiteral("LFTStat"), QStringLiteral("UserID"), elment), 0);
    EXPECT_EQ(rows(QStringLiteral("STAT_LFTJogosultsag"), QStringLiteral("SessionID"), elment), 0);
    EXPECT_EQ(rows(QStringLiteral("LFTStat"), QStringLiteral("UserID"), sajat), 1);
    EXPECT_EQ(rows(QStringLiteral("STAT_LFTJogosultsag"), QStringLiteral("SessionID"), sajat), 1);
}

// The window on the test database, a program folder with the template, the stand-in filler,
// the desktop opener and the message boxes recorded.
class LFTNormWindowTest : public LFTNormDbTest {
protected:
    void SetUp() override
    {
        LFTNormDbTest::SetUp();
        // When the base fixture skipped or failed, there is no database to work with, so the
        // environment isn't built. TearDown still runs in that case and must cope with empty
        // pointers.
        if (IsSkipped() || HasFatalFailure())
            return;
        tabrino = std::make_unique<TabrinoEnvironment>();
        SetMainProgramFolder(tabrino->path(QStringLiteral("program")));
        sablon = tabrino->path(QStringLiteral("program/lftStat.xls"));
        writeAll(sablon, "sablon");
        // Replaces the desktop opener, so a test records the file instead of launching a program.
        // Returning true reports the opening as successful.
        ShellOpenHook = [this](const QString &file) {
            opened << file;
            return true;
        };
        boxes = std::make_unique<ScriptedMessageBoxes>();
    }
    void TearDown() override
    {
        boxes.reset();
        // The opener captures this fixture, so it has to be removed before the object is
        // destroyed. The program folder is reset before the environment it points into goes away.
        ShellOpenHook = nullptr;
        SetMainProgramFolder(QString());
        tabrino.reset();
        LFTNormDbTest::TearDown();
    }
    QStringList messages() const
    {
        QStringList out;
        for (const MessageBoxRequest &r : boxes->shown())
            out << r.text;
        return out;
    }

    std::unique_ptr<TabrinoEnvironment> tabrino;
    std::unique_ptr<ScriptedMessageBoxes> boxes;
    QString sablon;
    QStringList opened;
};

TEST_P(LFTNormWindowTest, OpensOnThisMonthWithTheDefaultTarget)
{
    TfLFTNorm w(nullptr, 1, conn);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Normatív lakásfenntartási listázása"));
    const QDate ma = QDate::currentDate();
    EXPECT_EQ(w.Honap(), QDate(ma.year(), ma.month(), 1));
    EXPECT_EQ(w.Cel(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                           + QStringLiteral("/lft_statisztika_") + ma.toString(QStringLiteral("yyyy.MM.dd"))
                           + QStringLiteral(".xls"));
    EXPECT_TRUE(w.cbExcelMegnyitasa->isChecked());
    EXPECT_TRUE(w.edExcel->isReadOnly());
    // The window's handle must carry the running program's token; the start-up clean-up uses it to
    // tell live rows from abandoned ones.
    EXPECT_EQ(SessionToken::instanceOf(w.SessionID()), currentSessionToken().token());

    w.btnSugo->click();
    ASSERT_EQ(messages().size(), 1);
    const QStringList sorok = messages().at(0).split(QStringLiteral("\r\n"));
    // The help text ends with a line break, so splitting gives eleven lines and an empty twelfth
    // piece.
    ASSERT_EQ(sorok.size(), 12);
    EXPECT_EQ(sorok.at(0), QStringLiteral("  A listázás összeg bontások alapján történik, tehát a"));
    EXPECT_EQ(sorok.at(10), QStringLiteral("  segítségével tehet meg."));
    EXPECT_EQ(sorok.at(11), QString());
}

TEST_P(LFTNormWindowTest, MakingTheListWaitsForTheFillerAndOpensTheTarget)
{
    const int u = ugyfel(QStringLiteral("Őri Ödön"));
    const int f = lftFelvetel(u);
    tetel(f, QDate(2025, 3, 10), "10000");
    levonas(f, levonasJogcim(QStringLiteral("Gáz"), 5), {}, 30);

    TfLFTNorm w(nullptr, 1, conn);
    // A day in the middle of the month is enough: the item of 10 March, earlier than the 17th, is
    // still counted, so the whole month is taken.
    w.SetHonap(QDate(2025, 3, 17));
    // Spaces in both the folder and the file name check that the path reaches the filler as one
    // argument.
    const QString cel = tabrino->path(QStringLiteral("ki dir/lft 2025.xls"));
    w.SetCel(cel);
    w.btnKeszites->click();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    const QString lista = tabrino->userData() + QStringLiteral("lftlista.txt");
    EXPECT_EQ(tabrino->args(), (QStringList{lista, cel, sablon})) << "waited for, with the three paths";
    const QByteArray bytes = readAll(tabrino->record(QStringLiteral("lista")));
    EXPECT_TRUE(bytes.startsWith("1$2$B$N$0\r\n"));
    EXPECT_TRUE(bytes.contains("1$3$C$N$3000\r\n"));
    EXPECT_TRUE(bytes.contains(QStringLiteral("4$2$B$S$Őri Ödön\r\n").toUtf8())) << "UTF-8 keeps the accents";
    // Anna-style numbers again: 30 % of 10 000 is 3000, which falls in the band of sheet 4. That
    // client's amount is the last cell, so nothing may follow it.
    EXPECT_TRUE(bytes.endsWith("4$2$F$N$3000\r\n"));
    EXPECT_EQ(opened, QStringList{cel});
    // Once the list is written the session's rows have done their work, and a successful run must
    // leave neither table holding any.
    EXPECT_EQ(rows(QStringLiteral("LFTStat"), QStringLiteral("UserID"), w.SessionID()), 0);
    EXPECT_EQ(rows(QStringLiteral("STAT_LFTJogosultsag"), QStringLiteral("SessionID"), w.SessionID()), 0);

    // not ticked: nothing opens
    opened.clear();
    tick(w.cbExcelMegnyitasa, false);
    EXPECT_TRUE(w.ExcelKeszites());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(LFTNormWindowTest, MissingTemplateOrFillerStopsWithItsMessage)
{
    TfLFTNorm w(nullptr, 1, conn);
    w.SetCel(tabrino->path(QStringLiteral("cel.xls")));

    QFile::remove(sablon);
    EXPECT_FALSE(w.ExcelKeszites());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Nem található: ") + sablon});
    EXPECT_TRUE(tabrino->args().isEmpty());
    // No list file and no recorded arguments show that the template is checked before anything is
    // written or started.
    EXPECT_FALSE(QFileInfo::exists(tabrino->userData() + QStringLiteral("lftlista.txt")));

    // Emptying the recorded messages lets the next comparison see just the second failure. The
    // template is put back so that the filler is the one thing missing.
    boxes->clear();
    writeAll(sablon, "sablon");
    const QString missing = tabrino->path(QStringLiteral("nincs/Tabrino"));
    tabrino->setProgram(missing);
    EXPECT_FALSE(w.ExcelKeszites());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("A táblázatkitöltő program nem indítható: ") + missing});
    EXPECT_TRUE(opened.isEmpty()) << "nothing opens";
    // The calculation has already run when the filler fails to start, so the rows must be cleared
    // on this way out too.
    EXPECT_EQ(rows(QStringLiteral("LFTStat"), QStringLiteral("UserID"), w.SessionID()), 0);
}

// Parameterised tests don't run until their suite is instantiated, and the window fixture needs
// its own line although it derives from the database one.
KALVORA_DB_TEST_SUITE(LFTNormDbTest);
KALVORA_DB_TEST_SUITE(LFTNormWindowTest);
