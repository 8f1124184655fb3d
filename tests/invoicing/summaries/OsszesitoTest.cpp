// The invoice summaries and the tax-authority export from the invoicing main window: the period
// asked in the date dialog, the rows and totals the summaries print (read back from what each row
// printed and from their PDFs), the supplier window's summary, and the export dialog with a
// stand-in exporter.

#include "tests/common/administration/RegisterTestSupport.h"

#include "common/ui/controls/InputDatum.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/model/summaries/NavExportService.h"
#include "invoicing/model/summaries/SzamlaOsszesitoService.h"
#include "invoicing/ui/catalogue/SzlaSzallito.h"
#include "invoicing/ui/summaries/NavExport.h"
#include "invoicing/ui/summaries/SzamlaOsszesito.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "common/model/base/ProgramIdentity.h"
#include "programs/billaro/MainBillaro.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <csignal>
#include <signal.h>

using namespace admintest;
using namespace testpdf;

namespace {

// Seeds a test database with ten invoices of two suppliers, then drives the real invoicing main
// window over them and compares what comes out. The summary tests divert each report to a PDF
// through SorPresenter, while the export tests put a shell script in place of the exporter and
// look at the files it leaves. Modal dialogs block the action that opens them, so each test queues
// the handler that answers a dialog before it triggers the action. The expected rows and totals
// all derive from szamlak(), so changing one invoice there shifts figures in several tests. The
// simulated day, the exporter setting and the report presenter are shared beyond a single test and
// are restored after it.
Currency penz(const char *text)
{
    return Currency::fromDouble(QString::fromLatin1(text).toDouble());
}

// Invoices of suppliers 3 and 5, rounding step 5, nearest rounding.
//   id  number  supplier  issued      due         kind
//   1   A-1     3         2026-03-01  2026-03-09  ordinary, gross 1,002
//   2   B-1     5         2026-03-31  2026-04-08  ordinary, gross 2,003
//   3   A-2     3         2026-02-20  2026-03-10  ordinary, gross 127
//   4   A-3     3         2026-03-10  2026-03-18  cancelled
//   5   A-4     3         2026-03-11  2026-03-19  cancels A-3
//   6   A-5     3         2026-03-12  2026-03-20  credited
//   7   A-6     3         2026-03-13  2026-03-21  credit invoice
//   8   B-2     5         2026-04-01  2026-04-09  ordinary, serial 9
//   9   B-3     5         2026-04-01  2026-04-09  ordinary, serial 10
//  10   A-0     3         2026-02-20  2026-02-28  ordinary, serial 0
struct Szamla {
    int id;
    const char *szam;
    int szallito;
    QDate kelte;
    QDate hatarido;
    // Decimal text that penz() turns into Currency. Net and VAT add up to the gross, as in 789.5 +
    // 212.5 = 1002, and the gross is stored unrounded so that the rounding to 5 is left to the
    // code under test.
    const char *netto, *afa, *brutto;
    int storno = 0; // 1 cancellation invoice, 2 cancelled
    int jovairo = 0; // 1 credit invoice, 2 credited
    int sorszam = -1; // -1: the id
};

const QList<Szamla> &szamlak()
{
    static const QList<Szamla> list{
        {1, "A-1", 3, QDate(2026, 3, 1), QDate(2026, 3, 9), "789.5", "212.5", "1002"},
        {2, "B-1", 5, QDate(2026, 3, 31), QDate(2026, 4, 8), "1577.2", "425.8", "2003"},
        {3, "A-2", 3, QDate(2026, 2, 20), QDate(2026, 3, 10), "100", "27", "127"},
        {4, "A-3", 3, QDate(2026, 3, 10), QDate(2026, 3, 18), "100", "27", "127", 2},
        {5, "A-4", 3, QDate(2026, 3, 11), QDate(2026, 3, 19), "-100", "-27", "-127", 1},
        {6, "A-5", 3, QDate(2026, 3, 12), QDate(2026, 3, 20), "100", "27", "127", 0, 2},
        {7, "A-6", 3, QDate(2026, 3, 13), QDate(2026, 3, 21), "-10", "-2.7", "-12.7", 0, 1},
        {8, "B-2", 5, QDate(2026, 4, 1), QDate(2026, 4, 9), "100", "27", "127", 0, 0, 9},
        {9, "B-3", 5, QDate(2026, 4, 1), QDate(2026, 4, 9), "100", "27", "127", 0, 0, 10},
        {10, "A-0", 3, QDate(2026, 2, 20), QDate(2026, 2, 28), "100", "27", "127", 0, 0, 0},
    };
    return list;
}

void osszesitoFixture(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    runTestSql(db, str("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('8000', 'Erdőfalva')"));
    // Takes the highest TelepulesID as the key of the town just inserted, so it relies on newer
    // rows getting higher ids. Both suppliers then share this town.
    const QVariant telepules = [&] {
        QSqlQuery q = runTestSql(db, str("SELECT MAX(TelepulesID) FROM CimTelepules"));
        return q.next() ? q.value(0) : QVariant();
    }();
    // The ids 3 and 5 are fixed here because szamlak() refers to the suppliers by them.
    runTestSql(db, str("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
                       "SzallitoSzamlaszam) VALUES (3, 'Városgondnokság', ?, '12345678-1-12', '11773016-11111111'), "
                       "(5, 'Parkfenntartó', ?, '87654321-1-12', '11773016-22222222')"),
               {telepules, telepules});
    // Removing the parameter first leaves exactly one SzlaKerekites row after the insert, whether
    // or not the database already had one.
    runTestSql(db, str("DELETE FROM DBParams WHERE ParamName = 'SzlaKerekites'"));
    runTestSql(db, str("INSERT INTO DBParams (ParamName, ParamFloat) VALUES ('SzlaKerekites', 3)"));
    for (const Szamla &s : szamlak()) {
        // The issue date is bound twice, so TeljesitesIdeje equals SzamlaKelte on every invoice.
        // The storno and jovairo codes split into two flag columns each: storno 1 gives
        // StornoSzamla 1 and StornoKeszult 0, storno 2 the reverse. Only a negative sorszam falls
        // back to the id, so the serial 0 of A-0 is kept.
        runTestSql(db,
                   str("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, Szamlaszam, SzamlaSorszam, SzamlaEv, SzallitoID, "
                       "SzallitoNev, VevoNev, SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, StornoSzamla, "
                       "StornoKeszult, JovairoSzamla, JovairoKeszult, KerekitesMerteke, PenzNemRovidNev) VALUES "
                       "(?, ?, ?, 2026, ?, ?, 'Erdei Kft.', ?, ?, ?, ?, ?, ?, ?, ?, 'HUF')"),
                   {s.id, str(s.szam), s.sorszam < 0 ? s.id : s.sorszam, s.szallito,
                    s.szallito == 3 ? str("Városgondnokság") : str("Parkfenntartó"), d.dateToSql(s.kelte),
                    d.dateToSql(s.kelte), d.dateToSql(s.hatarido), s.storno == 1 ? 1 : 0, s.storno == 2 ? 1 : 0,
                    s.jovairo == 1 ? 1 : 0, s.jovairo == 2 ? 1 : 0, d.currencyToSql(Currency::fromInt(5))});
        // One item per invoice carries the whole amount, with keys from 101 to 110.
        runTestSql(db, str("INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, Netto, AfaErtek, Brutto) "
                           "VALUES (?, ?, ?, ?, ?)"),
                   {100 + s.id, s.id, d.currencyToSql(penz(s.netto)), d.currencyToSql(penz(s.afa)),
                    d.currencyToSql(penz(s.brutto))});
    }
}

// What the summaries printed: every report to a PDF, each row's invoice number (struck through or
// not) and gross amount.
class SorPresenter {
public:
    // The installed presenter captures this object, so it must stay in place for as long as
    // reports can be shown. Create it before triggering a summary.
    explicit SorPresenter(QString folder)
        : m_folder(std::move(folder))
    {
        m_previous = setReportPresenter([this](BandReport &r, bool, QWidget *) {
            titles << r.title;
            const auto run = r.beforeRun;
            r.beforeRun = [this, run] {
                // The report's own hook runs first, so the wrapper adds to the report's behaviour
                // instead of replacing it.
                if (run)
                    run();
                // Keeps sorok to the latest run. Without this the rows of a second report would be
                // appended to those of the first.
                sorok.clear();
            };
            // The reports shown here must have a band of this name, with the two labels looked up
            // below, because the results are used directly.
            ReportBand *detail = r.findBand(str("DetailBand1"));
            const auto own = detail->afterPrint;
            detail->afterPrint = [this, own](ReportBand &b, const ReportContext &c) {
                if (own)
                    own(b, c);
                // The text is read as printed, so rounding and currency are already in it: the
                // cancelled A-3 with gross 127 becomes "A-3 (áthúzva) | 125 HUF".
                const ReportLabel *szam = b.findLabel(str("qrlSzamlaszam"));
                sorok << szam->printText(c) + (szam->font.strikeOut() ? str(" (áthúzva)") : QString()) + str(" | ")
                        + b.findLabel(str("qrlBrutto"))->printText(c);
            };
            // Numbered from the files so far: o1.pdf, then o2.pdf. The path is recorded before the
            // export, so the size of files counts the reports presented, which the tests use to
            // show that none was made.
            const QString file = m_folder + str("/o%1.pdf").arg(files.size() + 1);
            files << file;
            return r.exportPdf(file);
        });
    }
    // Puts the earlier presenter back, since the lambda would otherwise be called with a destroyed
    // object.
    ~SorPresenter() { setReportPresenter(m_previous); }
    QString text() const { return files.isEmpty() ? QString() : pdfText(files.last()); }
    // Joins the words on the PDF line found by the given word. Call it only after a report was
    // presented, because files.last() needs a non-empty list.
    QString line(const char *first) const
    {
        QStringList out;
        for (const PdfWord &w : pdfLineOf(pdfWords(files.last()), str(first)))
            out << w.text;
        return out.join(QLatin1Char(' '));
    }

    // titles and files grow together, one entry per report, so the same index belongs to the same
    // report. sorok holds the latest run only.
    QStringList titles, files, sorok;

private:
    QString m_folder;
    ReportPresenter m_previous;
};

// Answers the period dialog with the two days typed, or cancels it; keeps its caption and label.
struct Idoszak {
    QString caption;
    // Only queues the answer, so call it before the action that opens the dialog. Each call serves
    // one opening, and the object must outlive it because the handler writes caption.
    void valasz(const QDate &from, const QDate &to, bool ok = true)
    {
        whenModalShown<TfrmDatumInput>([this, from, to, ok](TfrmDatumInput &dlg) {
            caption = dlg.windowTitle();
            // These are EXPECTs so that a failed typing still reaches the trigger below. An ASSERT
            // would return with the dialog open and leave the caller waiting in its modal loop.
            EXPECT_TRUE(typeDay(dlg.dtpKezdodatum, from));
            EXPECT_TRUE(typeDay(dlg.dtpVegdatum, to));
            (ok ? dlg.actOK : dlg.actKilep)->trigger();
        });
    }
};

} // namespace

// Prepares the database, the program arguments and a temporary folder for each test. The window
// itself is left to create(), so a test can first set the day or the exporter.
class OsszesitoTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // A base SetUp that skipped or failed may have left no usable connection, and the fixture
        // must not run on it.
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("billaro")));
        // Set before any test calls create(), with the administrator's name and password passed as
        // /U and /P.
        SetMainProgramArguments({str("billaro"), str("/U") + AdminName, str("/P") + AdminPassword});
        osszesitoFixture(conn());
        ASSERT_TRUE(m_dir.isValid());
    }
    // GoogleTest calls this even when SetUp skipped or failed, so nothing here depends on the
    // fixture rows. The null date undoes a day fixed by SetToday, and the exporter path is removed
    // from the stored settings, which would otherwise outlast the test.
    void TearDown() override
    {
        SzlaContext::SetToday(QDate());
        SettingsKey suite = SettingsKey::suite();
        suite.deleteValue(SuiteSettingsSection, str("FinteskProgram"));
        suite.sync();
        RegisterTest::TearDown();
    }
    FormPtr<TfrmMainBillaro> create() { return FormPtr<TfrmMainBillaro>(CreateForm<TfrmMainBillaro>(nullptr)); }

    // Holds the PDFs, the script and its records. GoogleTest builds a new fixture object per test,
    // so each has an empty folder that goes away with it.
    QTemporaryDir m_dir;
};

// The statement alone: which invoices each date column, the ordinary-only condition and the
// supplier switch pick.
TEST_P(OsszesitoTest, TheStatementPicksTheInvoicesOfThePeriod)
{
    using namespace SzamlaOsszesitoService;
    struct Case {
        const char *name;
        DatumOszlop oszlop;
        bool csakNormal;
        // A null value means every supplier.
        QVariant szallito;
        QStringList szamok; // in the report's order: buyer, supplier, serial
    };
    // Both ends belong to the period: A-1 is issued on the first day and B-1 on the last.
    const QDate tol(2026, 3, 1), ig(2026, 3, 31);
    // All invoices have the same buyer, so the supplier's name decides first and puts
    // Parkfenntartó's B-1 ahead of A-1. Switching to the due date drops B-1, due on 8 April, and
    // brings in A-2, issued in February but due on 10 March. The ordinary-only case leaves out
    // A-3, A-4 and A-5 but keeps the credit invoice A-6.
    const Case cases[] = {
        {"issue date", DatumOszlop::SzamlaKelte, false, QVariant(),
         {str("B-1"), str("A-1"), str("A-3"), str("A-4"), str("A-5"), str("A-6")}},
        {"ordinary only", DatumOszlop::SzamlaKelte, true, QVariant(), {str("B-1"), str("A-1"), str("A-6")}},
        {"due date", DatumOszlop::FizetesiHatarido, false, QVariant(),
         {str("A-1"), str("A-2"), str("A-3"), str("A-4"), str("A-5"), str("A-6")}},
        {"supplier 3", DatumOszlop::SzamlaKelte, false, 3, {str("A-1"), str("A-3"), str("A-4"), str("A-5"), str("A-6")}},
        {"supplier 5", DatumOszlop::SzamlaKelte, false, 5, {str("B-1")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HatralekService::Lekerdezes l = Osszesito(c.oszlop, c.csakNormal, tol, ig, c.szallito);
        // A new Dataset per case, so a supplier parameter bound in one case can't carry over to
        // the next.
        Dataset ds;
        ds.setConnectionName(conn().connectionName());
        ds.setSql(l.sql);
        for (const Param &p : l.params)
            ds.setParam(p.name, p.value);
        ds.open();
        EXPECT_EQ(column(&ds, str("Szamlaszam")), c.szamok);
    }
    EXPECT_EQ(OszlopNev(DatumOszlop::TeljesitesIdeje), str("TeljesitesIdeje"));
    EXPECT_EQ(SzallitoNev(conn(), 5), str("Parkfenntartó"));
}

// By issue date over March: both suppliers' invoices on the first and last day; the gross total
// adds the rounded amounts (1,000 + 2,005 and the others), net and VAT are summed unrounded.
TEST_P(OsszesitoTest, TheSummaryByIssueDateAddsTheRoundedGrossAmounts)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Installed before any summary is triggered, so that the report goes to a PDF instead of the
    // usual presenter.
    SorPresenter presenter(m_dir.path());
    ScriptedMessageBoxes boxes;
    QAction *csakNormal = w->entry(str("aCsakNormalSzamlak"));
    ASSERT_TRUE(csakNormal->isVisible());
    ASSERT_FALSE(csakNormal->isChecked());

    // The entry is checkable, so each trigger toggles it: on here, off again for the second half.
    csakNormal->trigger();
    ASSERT_TRUE(csakNormal->isChecked());
    Idoszak idoszak;
    idoszak.valasz(QDate(2026, 3, 1), QDate(2026, 3, 31));
    w->entry(str("aOsszesitoSzamlaKelte"))->trigger();
    EXPECT_EQ(idoszak.caption, str("Összesítés időszaka"));
    ASSERT_EQ(presenter.titles, QStringList{str("Számla összesítő számla kelte alapján")});
    // Each gross is rounded to the nearest 5 on its own: 2,003 to 2,005, 1,002 to 1,000 and -12.7
    // to -15.
    EXPECT_EQ(presenter.sorok, (QStringList{str("B-1 | 2 005 HUF"), str("A-1 | 1 000 HUF"), str("A-6 | -15 HUF")}));
    QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("2026.03.01 - 2026.03.31"))) << text.toStdString();
    // The two short dates are the issue and due dates of B-1.
    for (const char *fej : {"Számlaszám", "Vevő neve", "Nettó", "ÁFA érték", "Bruttó", "Parkfenntartó", "Városgondnokság",
                            "26.03.31.", "26.04.08."})
        EXPECT_TRUE(text.contains(str(fej))) << fej;
    // Net 789.5 + 1,577.2 - 10 and VAT 212.5 + 425.8 - 2.7 unrounded; gross 1,000 + 2,005 - 15.
    EXPECT_TRUE(text.contains(str("2 356,70"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("635,60")));
    // Adding the unrounded gross amounts would give 2 992,30 instead.
    EXPECT_TRUE(text.contains(str("2 990,00 HUF")));

    // Unticked: stornos, cancelled and credited invoices join; the cancelled one struck through.
    csakNormal->trigger();
    ASSERT_FALSE(csakNormal->isChecked());
    idoszak.valasz(QDate(2026, 3, 1), QDate(2026, 3, 31));
    w->entry(str("aOsszesitoSzamlaKelte"))->trigger();
    // Holds only the second run's rows, since the presenter clears them when a run begins. A-3 and
    // its cancellation A-4 print 125 and -125, so together they leave the total unchanged.
    EXPECT_EQ(presenter.sorok, (QStringList{str("B-1 | 2 005 HUF"), str("A-1 | 1 000 HUF"),
                                            str("A-3 (áthúzva) | 125 HUF"), str("A-4 | -125 HUF"),
                                            str("A-5 | 125 HUF"), str("A-6 | -15 HUF")}));
    // Both periods had invoices, so the message about an empty result must not have appeared.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Only the two March invoices of suppliers 3 and 5 at 1,002 and 2,003: 3,005 in all.
TEST_P(OsszesitoTest, TheGrossTotalOfTwoInvoicesIsTheSumOfTheirRoundedAmounts)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    SorPresenter presenter(m_dir.path());
    // The window is already open at this point. The summary reads the invoices when it is
    // triggered, so it still sees only these two.
    runTestSql(conn(), str("DELETE FROM SzlaKimentSzamlaFej WHERE SzamlaID NOT IN (1, 2)"));
    Idoszak idoszak;
    idoszak.valasz(QDate(2026, 3, 1), QDate(2026, 3, 31));
    w->entry(str("aOsszesitoSzamlaKelte"))->trigger();
    // An ASSERT, because line() below needs at least one PDF.
    ASSERT_EQ(presenter.files.size(), 1);
    // Counts the label within its own line, which shows it isn't printed twice side by side. The
    // count over the whole text follows at the end.
    EXPECT_EQ(presenter.line("Összesen:").count(str("Összesen:")), 1);
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("3 005,00 HUF"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("2 366,70"))) << "net unrounded";
    EXPECT_TRUE(text.contains(str("638,30"))) << "VAT unrounded";
    // A group total per supplier and the report's total.
    EXPECT_EQ(text.count(str("Összesen:")), 3);
}

// By due date an invoice issued in February and due in March is listed; by fulfilment date the
// period is read on that column; an empty period gives the message, cancel gives nothing.
TEST_P(OsszesitoTest, TheOtherDateColumnsAndAnEmptyPeriod)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    SorPresenter presenter(m_dir.path());
    ScriptedMessageBoxes boxes;
    Idoszak idoszak;
    idoszak.valasz(QDate(2026, 3, 1), QDate(2026, 3, 31));
    w->entry(str("aOsszesitoFizetesiHatarido"))->trigger();
    ASSERT_EQ(presenter.titles.value(0), str("Számla összesítő fizetési határidő alapján"));
    // A-2 is issued on 20 February and due on 10 March, while B-1 is issued on 31 March and due on
    // 8 April, so the two tell the due date from the issue date.
    EXPECT_TRUE(presenter.sorok.contains(str("A-2 | 125 HUF")));
    EXPECT_FALSE(presenter.sorok.contains(str("B-1 | 2 005 HUF")));

    // A period of a single day, which finds invoices only if both ends are included.
    idoszak.valasz(QDate(2026, 4, 1), QDate(2026, 4, 1));
    w->entry(str("aOsszesitoTeljesites"))->trigger();
    ASSERT_EQ(presenter.titles.value(1), str("Számla összesítő teljesítés időpontja alapján"));
    // Serials 9 and 10 show that the order is numeric: compared as text, 10 would come before 9
    // and the rows would swap.
    EXPECT_EQ(presenter.sorok, (QStringList{str("B-2 | 125 HUF"), str("B-3 | 125 HUF")}));

    idoszak.valasz(QDate(2025, 1, 1), QDate(2025, 1, 31));
    w->entry(str("aOsszesitoSzamlaKelte"))->trigger();
    // Still the two PDFs from above: with nothing to list, the message takes the place of the
    // report.
    EXPECT_EQ(presenter.files.size(), 2);
    EXPECT_EQ(texts(boxes), QStringList{str("Nincsennek a feltételeknek megfelelő tételek.")});

    // The dates would match invoices, so only the cancel can explain that no report follows. The
    // message count stays at one for the same reason.
    idoszak.valasz(QDate(2026, 3, 1), QDate(2026, 3, 31), false);
    w->entry(str("aOsszesitoSzamlaKelte"))->trigger();
    EXPECT_EQ(presenter.files.size(), 2);
    EXPECT_EQ(boxes.shown().size(), 1);
}

// The supplier window's popup: supplier 3's invoices only, its name as comment, no supplier total.
TEST_P(OsszesitoTest, TheSupplierWindowsSummaryListsOnlyThatSupplier)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    SorPresenter presenter(m_dir.path());
    ScriptedMessageBoxes boxes;
    QStringList sorok;
    // Runs inside the supplier window's modal loop, while the trigger further down is still
    // waiting. That is why it may capture the test's locals by reference.
    whenModalShown<TfrmSzlaSzallito>([&](TfrmSzlaSzallito &ablak) {
        // The list is ordered by name: Parkfenntartó, then Városgondnokság.
        QTest::keyClick(ablak.dbgMaster, Qt::Key_Down);
        Idoszak idoszak;
        idoszak.valasz(QDate(2026, 3, 1), QDate(2026, 3, 31));
        ablak.aSzamlaOsszesito->trigger();
        // Copied before the second summary, so that the comparison below surely concerns the
        // first.
        sorok = presenter.sorok;
        // No fixture invoice is from 2025, so this run must end in the message and add no PDF.
        idoszak.valasz(QDate(2025, 3, 1), QDate(2025, 3, 31));
        ablak.aSzamlaOsszesito->trigger();
        // Closes the supplier window, without which the trigger that opened it would not return.
        ablak.btnMegsem->click();
    });
    w->entry(str("aSzallito"))->trigger();
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_EQ(sorok, (QStringList{str("A-1 | 1 000 HUF"), str("A-3 (áthúzva) | 125 HUF"), str("A-4 | -125 HUF"),
                                  str("A-5 | 125 HUF"), str("A-6 | -15 HUF")}));
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("Városgondnokság"))) << text.toStdString();
    EXPECT_FALSE(text.contains(str("Parkfenntartó")));
    EXPECT_EQ(text.count(str("Összesen:")), 1) << "the report's total only";
    EXPECT_EQ(texts(boxes), QStringList{str("Nincsennek a feltételeknek megfelelő tételek.")});
}

// ---------------------------------------------------------------------------------------
// The export

TEST(NavExportParameterFajl, SixLinesInWindows1250EachEndedByCrLf)
{
    // The letter ő exists in Windows-1250 but not in Latin-1, so the text tells the two encodings
    // apart. The last invoice number is null and must still take up its line, or the six values
    // would not give six lines.
    const QByteArray bytes = NavExportService::ParameterFajl(
        str("Provider=PostgreSQL;Data Source=db.hivatal:5433;Initial Catalog=kalvora;User ID=számla;"
            "Password=Jelszó-ő1"),
        QDate(2026, 1, 1), QDate(2026, 12, 31), {str("A-2026-1"), QString()},
        str("/home/ügyintéző/Dokumentumok/NGMExport.XML"));
    // Opened without the Text flag, so the CR LF pairs reach the comparison unchanged.
    QFile golden(str(KALVORA_TEST_DATA_DIR "/fixtures/pars.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, golden.readAll());
}

class NavExportTest : public OsszesitoTest {
protected:
    // A stand-in exporter: records its argument, the file's mode and content, then runs body.
    QString standIn(const QString &body)
    {
        const QString path = m_dir.filePath(str("fintesk.sh"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The parameter file is copied because the export removes it after the run. The records
        // are written before body, so they exist even if body fails or never ends. Both
        // placeholders are filled by one arg() call, so a percent sign in the folder or the body
        // is not substituted again.
        f.write(str("#!/bin/sh\n"
                    "echo \"$1\" > '%1/arg'\n"
                    "stat -c %a \"$1\" > '%1/mode'\n"
                    "cp \"$1\" '%1/kapott'\n"
                    "echo $$ > '%1/pid'\n"
                    "%2\n")
                    .arg(m_dir.path(), body)
                    .toUtf8());
        // Closed before it is run: the content must be on disk, and Linux refuses to execute a
        // file that is still open for writing.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setProgram(path);
        return path;
    }
    // Writes the exporter path where the export looks it up. sync() stores it at once, and
    // TearDown deletes it.
    void setProgram(const QString &path)
    {
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(SuiteSettingsSection, str("FinteskProgram"), path);
        suite.sync();
    }
    // A missing file gives an empty string, so a test can poll a record that the script has not
    // written yet. Trimming removes the newline added by echo.
    QString olvas(const char *name)
    {
        QFile f(m_dir.filePath(str(name)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    // Opens the dialog from the main window and runs handler on it.
    int nyit(TfrmMainBillaro &w, std::function<void(TFrmNavExport &)> handler)
    {
        int eredmeny = -1;
        whenModalShown<TFrmNavExport>([&, handler](TFrmNavExport &dlg) {
            handler(dlg);
            // A successful export has already closed the dialog. In the other cases it is closed
            // here, so that the modal loop ends and the trigger returns.
            if (dlg.isVisible())
                dlg.close();
        });
        w.entry(str("aNGMExport"))->trigger();
        eredmeny = 0;
        // Only tells that the trigger returned. A test that needs the dialog's result reads
        // ModalResult() inside its handler, while the dialog exists.
        return eredmeny;
    }
    void sikertelen(const QString &program, bool regiFajl);
    // Puts the XML path through the "..." dialog.
    static void xmlValasztas(TFrmNavExport &dlg, const QString &path)
    {
        // accept() is protected in QFileDialog, so it is invoked by name through the meta-object.
        // The handler is queued before the click, which blocks until the file dialog closes.
        whenModalShown<QFileDialog>([path](QFileDialog &fd) {
            fd.selectFile(path);
            QMetaObject::invokeMethod(&fd, "accept");
        });
        dlg.btnXml->click();
    }
};

// Opened on 2026-08-19: the year 2026, its first and last invoice by our tie rule (lowest serial
// first, highest last among one day's invoices), the XML in the documents folder; two date changes
// refresh the numbers once.
TEST_P(NavExportTest, TheDialogProposesTheCurrentYearAndRefreshesTheNumbersOnce)
{
    // Fixes the day before the dialog opens, so the proposed year doesn't depend on the system
    // clock.
    SzlaContext::SetToday(QDate(2026, 8, 19));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    const QString caption = str("23/2014.(VI.30) NGM rendelet szerinti XML export");
    nyit(*w, [&](TFrmNavExport &dlg) {
        EXPECT_EQ(dlg.windowTitle(), caption);
        EXPECT_EQ(dlg.dtpKezdo->date(), QDate(2026, 1, 1));
        EXPECT_EQ(dlg.dtpZaro->date(), QDate(2026, 12, 31));
        // The earliest issue date of the year, 20 February, is shared by A-2 with serial 3 and A-0
        // with serial 0. The latest, 1 April, is shared by B-2 with 9 and B-3 with 10.
        EXPECT_EQ(dlg.edKezdoSzamla->text(), str("A-0"));
        EXPECT_EQ(dlg.edZaroSzamla->text(), str("B-3"));
        EXPECT_TRUE(dlg.edKezdoSzamla->isReadOnly());
        EXPECT_EQ(QFileInfo(dlg.edXml->text()).fileName(), str("NGMExport.XML"));
        EXPECT_EQ(QFileInfo(dlg.edXml->text()).absolutePath(),
                  QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath());

        // Created after the dialog has filled its fields, so only refreshes caused by the typing
        // below are counted.
        QSignalSpy spy(&dlg, &TFrmNavExport::tartomanyFrissult);
        EXPECT_TRUE(typeDay(dlg.dtpKezdo, QDate(2026, 3, 1)));
        EXPECT_TRUE(typeDay(dlg.dtpZaro, QDate(2026, 3, 31)));
        // The refresh waits for a timer, so right after the typing no signal has come and the old
        // numbers still stand.
        EXPECT_EQ(spy.count(), 0);
        EXPECT_EQ(dlg.edKezdoSzamla->text(), str("A-0")) << "not yet refreshed";
        ASSERT_TRUE(spy.wait(5000));
        // One signal for two changed dates, and the stopped timer shows that no further refresh is
        // pending.
        EXPECT_EQ(spy.count(), 1);
        EXPECT_FALSE(dlg.tmrFrissites->isActive());
        EXPECT_EQ(dlg.edKezdoSzamla->text(), str("A-1"));
        EXPECT_EQ(dlg.edZaroSzamla->text(), str("B-1"));
    });
}

// The stand-in receives the parameter file of the year, private, and it is removed after the run.
TEST_P(NavExportTest, TheExporterGetsThePrivateParameterFileAndMakesTheXml)
{
    SzlaContext::SetToday(QDate(2026, 8, 19));
    standIn(str("touch \"$(sed -n 6p \"$1\" | tr -d '\\r')\""));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    ScriptedMessageBoxes boxes;
    const QString xml = m_dir.filePath(str("export.xml"));
    // Stays at -1 if the handler never gets as far as reading the result, which can't be mistaken
    // for IDOK.
    int eredmeny = -1;
    nyit(*w, [&](TFrmNavExport &dlg) {
        xmlValasztas(dlg, xml);
        EXPECT_EQ(dlg.edXml->text(), xml);
        dlg.btnExport->click();
        eredmeny = dlg.ModalResult();
    });
    EXPECT_EQ(eredmeny, IDOK);
    EXPECT_EQ(texts(boxes), QStringList{str("Az exportálás kész!")});
    EXPECT_TRUE(QFile::exists(xml));
    // Readable and writable by the owner alone, as the file contains the database connection
    // string.
    EXPECT_EQ(olvas("mode"), str("600"));
    const QString arg = olvas("arg");
    EXPECT_FALSE(arg.isEmpty());
    EXPECT_FALSE(QFile::exists(arg)) << "removed after the run";
    QFile kapott(m_dir.filePath(str("kapott")));
    ASSERT_TRUE(kapott.open(QIODevice::ReadOnly));
    // The expected bytes come from the same function, so this checks the values handed to it. The
    // byte layout is covered by the comparison with the fixture file.
    EXPECT_EQ(kapott.readAll(),
              NavExportService::ParameterFajl(DataModule1->ConnectionString(), QDate(2026, 1, 1), QDate(2026, 12, 31),
                                              {str("A-0"), str("B-3")}, xml));
}

// An export whose exporter makes no XML fails with the system's message; an earlier run's file at
// the chosen path is never taken for this run's; the parameter file never stays.
void NavExportTest::sikertelen(const QString &program, bool regiFajl)
{
    SzlaContext::SetToday(QDate(2026, 8, 19));
    setProgram(program);
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    ScriptedMessageBoxes boxes;
    const QString xml = m_dir.filePath(str("export.xml"));
    int eredmeny = -1;
    nyit(*w, [&](TFrmNavExport &dlg) {
        xmlValasztas(dlg, xml);
        EXPECT_EQ(dlg.edXml->text(), xml);
        // Written after the path was chosen and just before the export, so the old file is in
        // place when the exporter starts.
        if (regiFajl) {
            QFile regi(xml);
            EXPECT_TRUE(regi.open(QIODevice::WriteOnly));
            regi.write("<regi/>");
        }
        dlg.btnExport->click();
        eredmeny = dlg.ModalResult();
    });
    EXPECT_NE(eredmeny, IDOK);
    EXPECT_EQ(texts(boxes), QStringList{str("Az exportálás sikertelen!")});
    // Holds for the earlier run's file as well: it must be gone, not merely ignored.
    EXPECT_FALSE(QFile::exists(xml));
}

TEST_P(NavExportTest, AnExporterThatMakesNoXmlFails)
{
    // Exit code 0 alone is not success, because the script creates no XML.
    sikertelen(standIn(str("exit 0")), false);
    const QString arg = olvas("arg");
    EXPECT_FALSE(arg.isEmpty());
    EXPECT_FALSE(QFile::exists(arg)) << "the parameter file is removed";
}

TEST_P(NavExportTest, AnExporterThatCannotStartFails)
{
    // No script is written here, so there is no record of an argument to look at.
    sikertelen(m_dir.filePath(str("nincs-ilyen-program")), false);
}

TEST_P(NavExportTest, AnEarlierRunsXmlIsNotTakenForThisRuns)
{
    sikertelen(standIn(str("exit 3")), true);
}

// Cancelling the wait ends the exporter and leaves neither its parameter file nor the half-written
// XML; the export is not reported done.
TEST_P(NavExportTest, CancellingTheWaitEndsTheExporter)
{
    SzlaContext::SetToday(QDate(2026, 8, 19));
    // exec replaces the shell with sleep under the same process id, so the recorded pid is the
    // process that has to end. Without it, sleep would run as a child with another pid.
    standIn(str("echo partial > \"$(sed -n 6p \"$1\" | tr -d '\\r')\"\nexec sleep 600"));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    ScriptedMessageBoxes boxes;
    const QString xml = m_dir.filePath(str("export.xml"));
    int eredmeny = -1;
    qint64 pid = 0;
    nyit(*w, [&](TFrmNavExport &dlg) {
        xmlValasztas(dlg, xml);
        // Queued before the export is clicked, since that click returns only after the wait is
        // over.
        whenModalShown<QProgressDialog>([&](QProgressDialog &varakozas) {
            // Cancelled once the exporter runs and has begun its file.
            EXPECT_EVENTUALLY_TRUE(!olvas("pid").isEmpty() && QFile::exists(xml));
            pid = olvas("pid").toLongLong();
            auto *megsem = varakozas.findChild<QPushButton *>();
            // On failure this leaves only the handler, not the test.
            ASSERT_NE(megsem, nullptr);
            EXPECT_EQ(megsem->text(), str("Mégsem"));
            megsem->click();
        });
        dlg.btnExport->click();
        eredmeny = dlg.ModalResult();
    });
    EXPECT_NE(eredmeny, IDOK);
    EXPECT_EQ(texts(boxes), QStringList{str("Az exportálás sikertelen!")});
    // Needed before the next check: with pid 0, kill would address the test's own process group
    // and succeed.
    ASSERT_GT(pid, 0);
    // Signal 0 delivers nothing and only asks whether the process exists. A child that has ended
    // but was not yet waited for would still count as existing.
    EXPECT_NE(::kill(pid_t(pid), 0), 0) << "the exporter was ended";
    const QString arg = olvas("arg");
    EXPECT_FALSE(arg.isEmpty());
    EXPECT_FALSE(QFile::exists(arg)) << "the parameter file is removed";
    EXPECT_FALSE(QFile::exists(xml)) << "the half-written XML is removed";
}

// The export is gated by right 5014.
TEST_P(NavExportTest, TheExportEntryCarriesItsRight)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *a = w->entry(str("aNGMExport"));
    EXPECT_EQ(actionTag(a), 5014);
    EXPECT_TRUE(a->isVisible()) << "the administrator holds the right";
}

// Each suite needs its own line, because a derived fixture does not take over the TEST_P cases of
// its base.
KALVORA_DB_TEST_SUITE(OsszesitoTest);
KALVORA_DB_TEST_SUITE(NavExportTest);
