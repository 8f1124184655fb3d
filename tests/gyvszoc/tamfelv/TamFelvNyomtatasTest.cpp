// Printing from the grant window: the register sheet's texts and its blank rules (read back
// from the PDF as text and as a page image), the decision letter through the word processor and
// through the outside editor, hidden for a grant that may not be changed, and the master sheets
// of all clients of the filtered list after the count's question.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "welfare/ui/grants/TamFelvNyomtatas.h"
#include "welfare/ui/grants/TamFelvSzNyomtatas.h"
#include "platform/core/MessageBox.h"
#include "platform/files/CodePage.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The first page of a PDF as a grey image at 144 dpi (two pixels a point).
QImage oldalKep(const QString &pdf, const QString &folder)
{
    // With -singlefile pdftoppm adds the extension and no page number, so the image is always
    // oldal.pgm in the folder. A second call for the same folder overwrites it, which does no harm
    // because the QImage is loaded in full before the function returns.
    const QString prefix = folder + QStringLiteral("/oldal");
    QProcess p;
    // 144 dpi is twice the 72 points of an inch. szabalyok turns word positions into pixels with
    // that factor of 2, so the resolution and the factor have to change together.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-gray"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, prefix});
    // The check is an EXPECT because a gtest ASSERT cannot stand in a function that returns a
    // value. If the program fails to start or times out, the test is marked failed and the code
    // runs on.
    EXPECT_TRUE(p.waitForFinished(testwait::ProgramTimeoutMs));
    QImage kep(prefix + QStringLiteral(".pgm"));
    EXPECT_FALSE(kep.isNull());
    // One byte a pixel is what szabalyok reads through constScanLine. A null image stays null, has
    // no rows and would give 0 rules, but the failure has been recorded just above.
    return kep.convertToFormat(QImage::Format_Grayscale8);
}

// The horizontal rules (dark runs of at least 40 points) right of a line's caption: the line of
// the word elso, the caption ending with its first word that ends in a colon.
int szabalyok(const QImage &kep, const QList<testpdf::PdfWord> &szavak, const QString &elso)
{
    // A missing line gives -1 and not 0, so it can't be mistaken for a line without rules.
    const QList<testpdf::PdfWord> sor = testpdf::pdfLineOf(szavak, elso);
    if (sor.isEmpty()) {
        ADD_FAILURE() << "no line of " << elso.toStdString();
        return -1;
    }
    // Holds the right edge of the caption in points. Negative means that no word ending in a colon
    // has been met; the first such word ends the search, so a colon further right on the line
    // changes nothing.
    double x = -1;
    for (const testpdf::PdfWord &w : sor)
        if (w.text.endsWith(QLatin1Char(':'))) {
            x = w.xMax;
            break;
        }
    if (x < 0) {
        ADD_FAILURE() << "no caption on the line of " << elso.toStdString();
        return -1;
    }
    const double top = sor.first().yMin;
    int legtobb = 0;
    // Word positions are in points, rows in pixels. A line whose top is at 100 points is searched
    // from row 200 to row 230, enough to reach a rule drawn under the text, and never past the end
    // of the image.
    for (int y = int(top * 2); y <= int((top + 15) * 2) && y < kep.height(); ++y) {
        const uchar *px = kep.constScanLine(y);
        int runs = 0, hossz = 0;
        // Starts two pixels beyond the caption, so that the colon's own dots stay out. A caption
        // ending at 150.5 points is scanned from pixel 303.
        for (int i = int(x * 2) + 2; i < kep.width(); ++i) {
            // The limit lies above black, so a rule that smoothing has turned grey still counts as
            // dark.
            if (px[i] < 160) {
                ++hossz;
                continue;
            }
            // 80 pixels are the 40 points of a rule; the strokes of printed letters are much
            // shorter and don't count. A run is judged at the light pixel that ends it, which for
            // a rule is the gap or the margin after it.
            if (hossz >= 80)
                ++runs;
            hossz = 0;
        }
        // The largest count of one row is kept, not the sum. A rule three pixels thick shows in
        // three rows and would otherwise count three times, while two rules side by side share a
        // row and give 2.
        legtobb = std::max(legtobb, runs);
    }
    return legtobb;
}

} // namespace

// Gives the default client an address and a tax number but no TAJ number, and catches reports as
// PDF files in a folder of its own. The letter tests build on it, so its hooks are reset here for
// both fixtures.
class TamFelvNyomtatasTest : public TamFelvTest {
protected:
    void SetUp() override
    {
        TamFelvTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function. Without this
        // check the statements below would run on a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_pdf.isValid());
        // One field emptied and one filled on the same client: the register sheet must draw a rule
        // for the first and none for the second.
        exec(QStringLiteral("UPDATE SzeUgyfel SET tajszam = NULL, adoszam = '8123456789' WHERE UgyfelID = ?"),
             {m_ugyfel});
        exec(QStringLiteral("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) VALUES (?, 'Fő', 'Fő utca')"), {m_telepules});
        // The highest id is the row just inserted, as nothing else writes to the table between the
        // two statements.
        m_utca = value(QStringLiteral("SELECT MAX(UtcaID) FROM CimUtca")).toInt();
        // House number 3 belongs to the default client, 5 to the representative and 9 to the legal
        // person, so each address found in a printed text tells whose it is. It comes after the
        // street, whose id it needs.
        lakohely(m_ugyfel, QStringLiteral("3"));
    }
    void TearDown() override
    {
        // The hooks are static and outlive the test, while the functions put there capture the
        // fixture or a test's locals. They are cleared before the base is taken down, so that no
        // later test calls into an object that is gone.
        TamFelvNyomtatas::IratmintaValaszto = nullptr;
        ShellOpenHook = nullptr;
        TamFelvTest::TearDown();
    }
    // The residence, which is also the primary address.
    void lakohely(int u, const QString &hazszam)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam)"
                            " VALUES (?, 1, 1, ?, ?, ?)"),
             {u, m_telepules, m_utca, hazszam});
    }
    int jogiSzemely(const QString &nev)
    {
        // The address sits on a separate site row marked as primary, in the same town and street
        // as the clients' addresses. The id returned is the person's, not the site's.
        exec(QStringLiteral("INSERT INTO JogiSzemely (Nev) VALUES (?)"), {nev});
        const int j = value(QStringLiteral("SELECT MAX(JogiSzemelyID) FROM JogiSzemely")).toInt();
        exec(QStringLiteral("INSERT INTO JSzTelephely (JogiSzemelyID, TelephelyNev, Elsodleges, TelepulesID, UtcaID,"
                            " Hazszam) VALUES (?, 'Székhely', 1, ?, ?, '9')"),
             {j, m_telepules, m_utca});
        return j;
    }
    // The register sheet of a grant through the window's action; the report's PDF.
    QString nyilvantartoLap(int felv)
    {
        // The presenter has to exist before the action is triggered, since it is what catches the
        // report. The PDF stays in m_pdf after the presenter is gone, so callers can go on reading
        // the returned path.
        testpdf::PdfPresenter presenter(m_pdf.path());
        auto w = open<TfrmTamFelvSz>();
        EXPECT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
        // The action's state depends on the chosen row, so it is refreshed here before it is
        // checked.
        w->UpdateActions();
        EXPECT_TRUE(w->nyomtatas->aNyilvantartoLap->isEnabled());
        EXPECT_EQ(w->nyomtatas->aNyilvantartoLap->toolTip(), QStringLiteral("Nyilvántaró lap nyomtatása"));
        w->nyomtatas->aNyilvantartoLap->trigger();
        // One entry means one report, and false means that it went to the preview and not straight
        // to the printer. The print of all master sheets gives true instead.
        EXPECT_EQ(presenter.prints, QList<bool>{false});
        EXPECT_EQ(presenter.titles, QStringList{QStringLiteral("Nyilvántartó lap")});
        // Without a report this is an empty string, not an access out of range; callers stop on it
        // with an ASSERT.
        return presenter.files.value(0);
    }

    // Holds the PDFs and the page images, and is deleted with the fixture.
    QTemporaryDir m_pdf;
    int m_utca = 0;
};

TEST_P(TamFelvNyomtatasTest, RegisterSheetPrintsTheRepresentativeAndBlankRulesOfEmptyFields)
{
    const int kepviselo = ugyfel(QStringLiteral("Kiss Anna"));
    lakohely(kepviselo, QStringLiteral("5"));
    const int felv = felvetel({});
    // The amount is stored as 123456 and expected in the text as "123 456", so the check below
    // covers the grouping of thousands too. currencyToSql puts it in the form the database column
    // takes.
    exec(QStringLiteral("UPDATE EllFelvetel SET KepviseloID = ?, FelvEgyFoJov = ?, FelvUgyiratszam = 'H-7/2025'"
                        " WHERE FelvetelID = ?"),
         {kepviselo, d().currencyToSql(Currency::fromInt(123456)), felv});
    const QString pdf = nyilvantartoLap(felv);
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = testpdf::pdfText(pdf);
    // Captions and values are looked for separately, so this loop doesn't prove which value stands
    // beside which caption. Nothing in this test sets 2025.01.01; it comes from the fixture's
    // default data.
    for (const char *t : {"Nyilvántartó lap", "Neve:", "Születési helye, ideje:", "Anyja neve:", "Lakóhelye:",
                          "7400 Kaposvár, Fő utca 3", "Állampolgársága:", "TAJ száma:", "Adószáma:", "8123456789",
                          "A családban az egy főre jutó havi jövedelem a megállapításkor:", "123 456",
                          "Ellátás megnevezése:", "A szülő vagy más törvényes képviselő", "Lakóhelye",
                          "Kiss Anna", "7400 Kaposvár, Fő utca 5", "Az ellátással kapcsolatos döntések",
                          "Megállapító képviselő-testületi határozat száma, kelte:", "H-7/2025", "2025.01.01",
                          "Megszüntető határozat száma, kelte:", "Az ellátás felülvizsgálata",
                          "Felülvizsgálat határozat száma, kelte:",
                          "A felülvizsgálat időpontjában az egy főre jutó havi jövedelem:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();

    // Empty fields to be filled in by hand get a rule, filled ones none.
    const QList<testpdf::PdfWord> szavak = testpdf::pdfWords(pdf);
    // Words and image come from the same PDF, so their positions belong together. The image shows
    // the first page only, so every line checked below has to be on it.
    const QImage kep = oldalKep(pdf, m_pdf.path());
    struct Eset {
        // A word that picks out the line. It can stand anywhere on it: TAJ opens its caption,
        // megállapításkor: closes one.
        const char *sor;
        // The number of blanks left side by side on that line; a line for number and date has two.
        int rules;
    };
    const Eset esetek[] = {
        {"TAJ", 1},            // no TAJ number
        {"Adószáma:", 0},      // filled
        {"megállapításkor:", 0}, // the income at the grant is filled
        {"Megszüntető", 2},    // not terminated: number and date
        {"Felülvizsgálat", 2}, // no review: number and date
        {"időpontjában", 1},   // and its income
    };
    // A line or caption that isn't found gives -1, which matches none of the counts in the table.
    for (const Eset &e : esetek)
        EXPECT_EQ(szabalyok(kep, szavak, QString::fromUtf8(e.sor)), e.rules) << e.sor;
}

TEST_P(TamFelvNyomtatasTest, RegisterSheetRepresentativeLinesAndLatestReview)
{
    const int jogi = jogiSzemely(QStringLiteral("Gyámhivatal"));
    const int kepviselt = felvetel({});
    // Both fields of the termination line are filled here, number and date. The same line shows
    // two rules in the test above, where the grant is not terminated.
    exec(QStringLiteral("UPDATE EllFelvetel SET JogiKepviseloID = ?, MegszunesDatuma = ?, MegszUgyiratszam = 'M-2'"
                        " WHERE FelvetelID = ?"),
         {jogi, when(QDate(2026, 1, 31)), kepviselt});
    // The two reviews differ in number, date and income, so the text shows which one was printed.
    // MIN(PenznemID) makes the SELECT return exactly one row, so each round adds one review even
    // if several currencies were marked as default.
    for (const auto &[nap, szam, jov] : {std::tuple{QDate(2025, 6, 1), "F-1", 1000}, {QDate(2025, 12, 1), "F-2", 2500}})
        exec(QStringLiteral("INSERT INTO EllFelulvizsgalat (FelvetelID, Datum, VegezteDolgozoID, Ugyiratszam, EgyFoJov,"
                            " PenznemID) SELECT ?, ?, ?, ?, ?, MIN(PenznemID) FROM Penznem WHERE \"Default\" = 1"),
             {kepviselt, when(nap), m_dolgozo, QString::fromLatin1(szam), d().currencyToSql(Currency::fromInt(jov))});
    const int nincs = felvetel({});

    const QString pdf = nyilvantartoLap(kepviselt);
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = testpdf::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Gyámhivatal"))) << text.toStdString();
    // The legal person's address has no comma after the town, unlike the private client's "7400
    // Kaposvár, Fő utca 5" in the test above.
    EXPECT_TRUE(text.contains(QStringLiteral("7400 Kaposvár Fő utca 9"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("M-2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2026.01.31"))) << text.toStdString();
    // Only the latest review.
    EXPECT_TRUE(text.contains(QStringLiteral("F-2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2025.12.01"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2 500"))) << text.toStdString();
    // Finding F-2 alone would also pass if both reviews were printed, so the older number has to
    // be absent.
    EXPECT_FALSE(text.contains(QStringLiteral("F-1"))) << text.toStdString();
    const QList<testpdf::PdfWord> szavak = testpdf::pdfWords(pdf);
    const QImage kep = oldalKep(pdf, m_pdf.path());
    // These three lines have 2, 2 and 1 rules when empty. 0 here means that termination, review
    // and the income at the review are all filled.
    for (const char *sor : {"Megszüntető", "Felülvizsgálat", "időpontjában"})
        EXPECT_EQ(szabalyok(kep, szavak, QString::fromUtf8(sor)), 0) << sor;

    // Without a representative the heading stays and no line follows it: the decisions' block
    // comes next.
    const QString nincsPdf = nyilvantartoLap(nincs);
    // Empty lines are dropped so that the entry after the heading is the next printed line,
    // whatever the gap between them.
    const QStringList sorok = testpdf::pdfText(nincsPdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    qsizetype fejlec = -1;
    // The heading is the line with both words and no colon. The client's own captions "Neve:" and
    // "Lakóhelye:" carry one and are passed over.
    for (qsizetype i = 0; i < sorok.size(); ++i)
        if (sorok[i].contains(QStringLiteral("Neve")) && sorok[i].contains(QStringLiteral("Lakóhelye"))
            && !sorok[i].contains(QLatin1Char(':')))
            fejlec = i;
    // ASSERT, because the entry after the heading is read below and would be out of range if the
    // heading were missing or last.
    ASSERT_GE(fejlec, 0);
    ASSERT_LT(fejlec + 1, sorok.size());
    EXPECT_TRUE(sorok[fejlec + 1].contains(QStringLiteral("Az ellátással kapcsolatos döntések")))
        << sorok[fejlec + 1].toStdString();
}

TEST_P(TamFelvNyomtatasTest, RegisterSheetOfAMissingGrantPrintsNothing)
{
    testpdf::PdfPresenter presenter(m_pdf.path());
    // The test makes no grant, so the id finds no row. The call has to report that by its result
    // and hand no file to the presenter.
    EXPECT_FALSE(PrintTorszlap(nullptr, 999999, true));
    EXPECT_TRUE(presenter.files.isEmpty());
}

// The decision letter: the word processor's stand-in and the desktop's.
class TamFelvHatarozatTest : public TamFelvNyomtatasTest {
protected:
    void SetUp() override
    {
        TamFelvNyomtatasTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Kept as it was, null when the variable isn't set, so that TearDown can put back exactly
        // that state.
        m_savedData = qgetenv("XDG_DATA_HOME");
        // Moves the user's data folder into the test's own, so that files looked up there don't
        // touch the account that runs the tests.
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        QDir().mkpath(path(QStringLiteral("bin")));
        QDir().mkpath(path(QStringLiteral("record")));
        const QString pennard = path(QStringLiteral("bin/Pennard"));
        // The script writes one argument a line to a temporary name and renames it at the end. The
        // rename shows the finished file at once, so a test waiting for its existence can't read
        // half of it.
        writeAll(pennard, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n"
                                         "mv '%1.tmp' '%1'\n")
                              .arg(argsFile())
                              .toUtf8());
        // Without the execute permission the script couldn't be started as a program.
        QFile::setPermissions(pennard, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeAll(path(QStringLiteral("bin/pennard.version")), "2.0.0.35");
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(QStringLiteral("Settings"), QStringLiteral("PennardProgram"), pennard);
        suite.sync();
        QDir().mkpath(path(QStringLiteral("sablonok")));
        SettingsKey program = programSettings();
        program.writeString(QStringLiteral("Settings"), QStringLiteral("IratmintaPath"), path(QStringLiteral("sablonok")));
        // Written out before a window is opened, so that settings read through another object see
        // the template folder.
        program.sync();
        // Takes the place of the desktop: notes the file and reports success, so no outside
        // program starts.
        ShellOpenHook = [this](const QString &file) {
            m_opened << file;
            return true;
        };
        // Grant 55 of application 812.
        exec(QStringLiteral("INSERT INTO EllKerelem (KerelemID, ModulID, UgyfelID, KerelmezoID, BeadasDatuma, Ugyiratszam,"
                            " EllFormaID, Allapot, AllapotDatum, UgyintezoID, Megjegyzes)"
                            " VALUES (812, 14, ?, ?, ?, 'K-812/2026', 2223, 'F', ?, ?, 'Kérelem megjegyzése.')"),
             {m_ugyfel, m_ugyfel, when(QDate(2026, 2, 2)), when(QDate(2026, 2, 2)), m_dolgozo});
        // The application goes in first because the grant refers to it. Numbers and dates differ
        // between the two, 2 February against 10 February, so a letter that mixes them up is
        // noticed.
        exec(QStringLiteral("INSERT INTO EllFelvetel (FelvetelID, KerelemID, ModulID, UgyfelID, FelvetelDatuma,"
                            " FolyositasDatum, FelvUgyiratszam, EllFormaID, JogcimID, UgyintezoID, UtalasTipusID)"
                            " VALUES (55, 812, 14, ?, ?, ?, 'H-55/2026', 2223, ?, ?, ?)"),
             {m_ugyfel, when(QDate(2026, 2, 10)), when(QDate(2026, 2, 10)), m_rendszeres, m_dolgozo, m_postai});
    }
    void TearDown() override
    {
        // Null means that the variable didn't exist before the test. It is then removed, not set
        // to an empty value, which would be a different state for later tests.
        if (m_savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedData);
        TamFelvNyomtatasTest::TearDown();
    }
    QString argsFile() const { return path(QStringLiteral("record/pennard.args")); }
    // Registers the template in the database only. A test that needs its content has to write the
    // file into the sablonok folder itself.
    int sablon(const QString &fileName)
    {
        exec(QStringLiteral("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, ModulID) VALUES (?, ?, 14)"),
             {fileName, fileName});
        return value(QStringLiteral("SELECT MAX(IratmintaID) FROM Iratminta")).toInt();
    }
    // Replaces the template chooser by a fixed answer. Both values are captured by copy, since the
    // hook is called long after this function has returned.
    void valaszt(int iratminta, bool kulso)
    {
        TamFelvNyomtatas::IratmintaValaszto = [=, this](QObject *, int, int ellForma, QVariant &v, bool &k) {
            m_kertForma = ellForma;
            v = iratminta;
            k = kulso;
            return IDOK;
        };
    }
    FormPtr<TfrmTamFelvSz> ablak55()
    {
        auto w = open<TfrmTamFelvSz>();
        EXPECT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), 55));
        w->UpdateActions();
        return w;
    }

    QByteArray m_savedData;
    // The files handed to ShellOpenHook, in order; empty as long as nothing went to the outside
    // editor.
    QStringList m_opened;
    // The form id the chooser was called with; -1 until it has been asked.
    int m_kertForma = -1;
};

TEST_P(TamFelvHatarozatTest, DecisionLetterWritesTheGrantsAndTheApplicationsVariablesForTheWordProcessor)
{
    // No answers are scripted: the object is here to record boxes, and the end of the test
    // requires that none was shown.
    ScriptedMessageBoxes boxes;
    const int hatarozat = sablon(QStringLiteral("hatarozat.rtf"));
    valaszt(hatarozat, false);
    auto w = ablak55();
    EXPECT_EQ(w->aHatarozatNyomtatas->toolTip(), QStringLiteral("Iratminta kiválasztása"));
    ASSERT_TRUE(w->aHatarozatNyomtatas->isVisible());
    ASSERT_TRUE(w->aHatarozatNyomtatas->isEnabled());
    EXPECT_EQ(w->nyomtatas->btnHatarozatNyomtatas->text(), QStringLiteral("&Határozat nyomtatás"));
    EXPECT_TRUE(w->nyomtatas->btnHatarozatNyomtatas->isEnabled());
    // Clicks the button, while the next test triggers the action, so both ways to the letter are
    // covered.
    w->nyomtatas->btnHatarozatNyomtatas->click();

    EXPECT_EQ(m_kertForma, 2223);
    // The word processor is a process of its own, still running when the click returns, so the
    // test waits for its record.
    testwait::until([&] { return QFile::exists(argsFile()); });
    const QStringList args = QString::fromUtf8(readAll(argsFile())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(args.isEmpty());
    EXPECT_TRUE(args.contains(PennardVarIniFileName())) << args.join(QLatin1Char('|')).toStdString();
    // The file is in code page 1250; read as UTF-8, the accented letters in the expected lines
    // wouldn't match.
    const QString ini = decodeCodePage(readAll(PennardVarIniFileName()), CodePage::CP1250);
    // The grant's variables and the application's.
    for (const char *sor : {"&kiut_hat=H-55/2026", "&FelvetelDatuma=2026. 02. 10.", "&KERIKTSZAM=K-812/2026",
                            "&KERELEM_DAT=2026. 02. 02.", "SOR1=Kérelem megjegyzése."})
        EXPECT_TRUE(ini.contains(QString::fromUtf8(sor))) << sor << "\n" << ini.toStdString();
    // The template the chooser answered.
    EXPECT_TRUE(ini.contains(QStringLiteral("FileName=") + path(QStringLiteral("sablonok/hatarozat.rtf"))));
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(TamFelvHatarozatTest, DecisionLetterThroughTheOutsideEditorOpensTheMergedCopy)
{
    ScriptedMessageBoxes boxes;
    // The first variable is followed directly by a full stop, which has to survive the merge:
    // "&FVH." becomes "Kiss Béla.". The second is expected to give the application's remark.
    writeAll(path(QStringLiteral("sablonok/hatarozat.rtf")),
             encodeCodePage(QStringLiteral("{\\rtf1 Tisztelt &FVH. \\par\n&KER_MEGJ \\par\n}"), CodePage::CP1250));
    valaszt(sablon(QStringLiteral("hatarozat.rtf")), true);
    auto w = ablak55();
    w->aHatarozatNyomtatas->trigger();

    // ASSERT, because the first entry is read next.
    ASSERT_EQ(m_opened.size(), 1);
    const QString merged = decodeCodePage(readAll(m_opened.first()), CodePage::CP1250);
    EXPECT_TRUE(merged.contains(QStringLiteral("Tisztelt Kiss Béla."))) << merged.toStdString();
    EXPECT_TRUE(merged.contains(QStringLiteral("Kérelem megjegyzése."))) << merged.toStdString();
    EXPECT_FALSE(QFile::exists(argsFile()));
}

TEST_P(TamFelvHatarozatTest, DecisionLetterIsHiddenForAGrantThatMayNotBeChanged)
{
    const int idegen = addTitle(2223, QStringLiteral("Idegen"), QStringLiteral("R"));
    // This value on the grant's title is the only thing that sets it apart as not changeable; the
    // grant made from it is otherwise an ordinary one.
    exec(QStringLiteral("UPDATE EllJogcim SET DBTipus = 1 WHERE JogcimID = ?"), {idegen});
    const int masik = felvetel({.jogcim = idegen});
    bool kerdezett = false;
    // Only notes that it was asked, and cancels so that nothing would follow even then.
    TamFelvNyomtatas::IratmintaValaszto = [&](QObject *, int, int, QVariant &, bool &) {
        kerdezett = true;
        return IDCANCEL;
    };
    // Starts on grant 55, where the action is visible. The change seen below is therefore due to
    // the row and not to the window.
    auto w = ablak55();
    EXPECT_TRUE(w->aHatarozatNyomtatas->isVisible());
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), masik));
    w->UpdateActions();
    EXPECT_FALSE(w->aHatarozatNyomtatas->isVisible());
    // isVisibleTo asks for the button's state relative to the window, so the result doesn't depend
    // on whether the window itself is on the screen.
    EXPECT_FALSE(w->nyomtatas->btnHatarozatNyomtatas->isVisibleTo(w.get()));
    // Called directly, past the hidden button: the method has to refuse by itself, before it asks
    // for a template.
    w->nyomtatas->HatarozatNyomtatas();
    EXPECT_FALSE(kerdezett);
}

TEST_P(TamFelvNyomtatasTest, AllMasterSheetsAskTheCountAndPrintOnePerClient)
{
    // Seven grants of four clients; a fifth client's grant of another module stays out.
    const int b = ugyfel(QStringLiteral("Bodnár Béla"));
    const int c = ugyfel(QStringLiteral("Cseh Cecília"));
    const int e = ugyfel(QStringLiteral("Erdős Edit"));
    // 2 + 2 + 1 + 2 grants make seven rows and four clients, so a count of rows can't pass for a
    // count of clients.
    for (int u : {m_ugyfel, m_ugyfel, b, b, c, e, e})
        felvetel({.ugyfel = u});
    felvetel({.modul = 13, .ugyfel = ugyfel(QStringLiteral("Kívül Károly"))});
    testpdf::PdfPresenter presenter(m_pdf.path());
    auto w = open<TfrmTamFelvSz>();
    ASSERT_EQ(w->quMaster->recordCount(), 7);
    // Gives an empty text when no box was shown, so the comparison fails with a message and not on
    // an empty list.
    const auto kerdes = [](const ScriptedMessageBoxes &boxes) {
        return boxes.shown().isEmpty() ? QString() : boxes.shown().first().text;
    };
    {
        ScriptedMessageBoxes boxes({IDNO});
        w->nyomtatas->aOsszesTorzslap->trigger();
        EXPECT_EQ(kerdes(boxes), QStringLiteral("4 törzslap nyomtatása. Folytatja?"));
        EXPECT_TRUE(presenter.files.isEmpty());
    }
    {
        ScriptedMessageBoxes boxes({IDYES});
        w->nyomtatas->aOsszesTorzslap->trigger();
        EXPECT_EQ(kerdes(boxes), QStringLiteral("4 törzslap nyomtatása. Folytatja?"));
        EXPECT_EQ(presenter.prints, (QList<bool>{true, true, true, true}));
    }
    // The detailed master sheet of the current client in the preview.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), c));
    w->nyomtatas->aReszletesTorzslap->trigger();
    // The same presenter is still in place: four sheets from before and this one.
    ASSERT_EQ(presenter.prints.size(), 5);
    EXPECT_FALSE(presenter.prints.last());
    EXPECT_TRUE(presenter.text().contains(QStringLiteral("Cseh Cecília")));
}

TEST_P(TamFelvNyomtatasTest, AllMasterSheetsFollowTheListsFilterWithItsValues)
{
    const int b = ugyfel(QStringLiteral("Bodnár Béla"));
    felvetel({});
    felvetel({.ugyfel = b});
    // A one-off grant of b only: the "Egyszeri" switch leaves one client.
    felvetel({.jogcim = m_egyszeri, .kezdete = QDate(2026, 1, 10), .megszunt = true, .ugyfel = b});
    auto w = open<TfrmTamFelvSz>();
    // The second client has more than one grant but is listed once.
    EXPECT_EQ(w->nyomtatas->ListaUgyfelei().size(), 2);
    w->aEgyszeri->trigger();
    ASSERT_EQ(w->quMaster->recordCount(), 1);
    EXPECT_EQ(w->nyomtatas->ListaUgyfelei(), QList<int>{b});
    testpdf::PdfPresenter presenter(m_pdf.path());
    ScriptedMessageBoxes boxes({IDYES});
    w->nyomtatas->aOsszesTorzslap->trigger();
    // The single box is the count's question. The print itself must show nothing more.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().text, QStringLiteral("1 törzslap nyomtatása. Folytatja?"));
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_TRUE(presenter.text().contains(QStringLiteral("Bodnár Béla")));
}

// The sheets read through the services and the list statement: both engines.
KALVORA_DB_TEST_SUITE(TamFelvNyomtatasTest);
// A TEST_P fixture runs only when it is instantiated, so a new fixture in this file needs such a
// line too.
KALVORA_WINDOW_TEST_SUITE(TamFelvHatarozatTest);
