// The budget usage window: read only, the running program's appropriations of the chosen year
// with the paid and remaining amounts, the year box refreshing both lists, and the print menu's
// two reports read back from their PDFs.

#include "tests/gyvszoc/lista/FelhasznalasTestSupport.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestSpin.h"

#include "welfare/ui/lists/Felhasznalas.h"
#include "welfare/model/lists/FelhasznalasService.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestPdf.h"

#include <QMenu>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace admintest;
using testpdf::PdfPresenter;

// Opens the usage window on a test database, types a year and compares its lists, actions and
// printed PDFs with amounts worked out from the fixture. The tests that need data call
// fillFelhasznalas before opening the window; the empty-year test leaves the fill out. Each test
// types its year, because the box starts on the current one while the rows belong to 2024 and
// 2025. For the print tests a PdfPresenter is created before the action is triggered, and its
// titles, files and text are what the checks read.
class FelhasznalasTest : public FelhasznalasDbTest {
protected:
    // Lists the captions in the model's column order and leaves hidden columns out, so an expected
    // list also proves that no further column is visible.
    static QStringList captions(DBGrid *grid)
    {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // Gives the formatted text of the current row, so the row has to be chosen first; the raw
    // amounts are checked through asCurrency instead.
    static QString text(Dataset *ds, const char *field) { return ds->fieldByName(str(field))->displayText(); }

    // The engine's settings of the connection, as the session sees them.
    QStringList sessionSettings()
    {
        QSqlQuery q(conn());
        QStringList out;
        if (d().kind() == Dialect::Kind::PostgreSQL) {
            // The order by name keeps two readings comparable as plain lists.
            EXPECT_TRUE(q.exec(str("SELECT name || '=' || setting FROM pg_settings ORDER BY name")));
            while (q.next())
                out << q.value(0).toString();
            return out;
        }
        for (const char *pragma : {"foreign_keys", "case_sensitive_like", "recursive_triggers", "synchronous",
                                   "journal_mode", "encoding", "temp_store", "busy_timeout"})
            if (q.exec(str("PRAGMA ") + QString::fromLatin1(pragma)) && q.next())
                out << QString::fromLatin1(pragma) + QLatin1Char('=') + q.value(0).toString();
        return out;
    }
};

using FelhasznalasOnBothEnginesTest = FelhasznalasTest;

// TEST_P names its suite after this first argument, so the alias forms a second suite on the same
// fixture with a registration of its own.
TEST_P(FelhasznalasOnBothEnginesTest, ShowsThePaidAndRemainingAmountsOfTheYear)
{
    fillFelhasznalas();
    auto w = open<TfrmFelhasznalas>();
    EXPECT_EQ(w->windowTitle(), str("Felhasznált és felhasználható pénzösszegek"));
    EXPECT_EQ(w->Tag(), 12020);
    EXPECT_EQ(w->m_nModulID, 14);
    EXPECT_EQ(w->edEv->value(), QDate::currentDate().year());
    EXPECT_EQ(w->edEv->minimum(), 1900);
    EXPECT_EQ(w->edEv->maximum(), 9999);
    EXPECT_EQ(captions(w->dbgMaster),
              (QStringList{str("Ellátás"), str("Fizetés"), str("Előirányzott összeg"), str("Kiutalt összeg"),
                           str("Felhasználható összeg"), str("Pénznem")}));
    EXPECT_EQ(captions(w->dbgDetail),
              (QStringList{str("Jogcím"), str("Folyósítás"), str("Előirányzott összeg"), str("Kiutalt összeg"),
                           str("Felhasználható összeg"), str("Pénznem")}));

    // The fixture's rows have fixed years, so the year is typed to keep the results independent of
    // the day of the run.
    typeNumber(w->edEv, 2025);
    // The welfare program's appropriations of 2025 only, by the kind's name.
    EXPECT_EQ(column(*w->quMaster, str("EloiranyzatID")), (QVariantList{m_apolas, m_lakas}));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("EloiranyzatID"), m_lakas));
    EXPECT_EQ(text(w->quMaster, "EllForma"), str("Lakásfenntartási támogatás"));
    EXPECT_EQ(text(w->quMaster, "Fizetes"), str("Pénzben"));
    EXPECT_EQ(text(w->quMaster, "Osszeg"), str("2 400 000,00"));
    // The transfer date decides the year here: 100 000 (5 January) + 50 000 + 650 000 (31 December
    // 23:59) = 800 000, and the own share of 25 % gives 200 000. The 30 000 transferred at
    // 2026-01-01 00:00 falls just outside, and the items flagged 'N' and 'R' are not counted.
    EXPECT_EQ(w->quMaster->fieldByName(str("UtalasOsszeg"))->asCurrency(), ft(200000));
    EXPECT_EQ(w->quMaster->fieldByName(str("calMaradvany"))->asCurrency(), ft(2200000));
    EXPECT_EQ(text(w->quMaster, "UtalasOsszeg"), str("200 000,00"));
    EXPECT_EQ(text(w->quMaster, "calMaradvany"), str("2 200 000,00"));
    // The title item: 150 000 paid on the title × its own share of 100.
    EXPECT_EQ(column(*w->quDetail, str("TetelID")), QVariantList{m_lakberTetel});
    EXPECT_EQ(text(w->quDetail, "Jogcim"), str("Lakbér"));
    EXPECT_EQ(text(w->quDetail, "Folyositas"), str("Rendszeres"));
    EXPECT_EQ(w->quDetail->fieldByName(str("UtalasOsszeg"))->asCurrency(), ft(150000));
    // 600 000 appropriated for the title less 150 000 paid on it.
    EXPECT_EQ(w->quDetail->fieldByName(str("calMaradvany"))->asCurrency(), ft(450000));

    // A kind with nothing paid: no paid amount, the whole appropriation remains.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("EloiranyzatID"), m_apolas));
    // The paid amount is null, not zero, when nothing was paid; the remainder still has to come
    // out as the full 1 000 000 and not as null.
    EXPECT_TRUE(w->quMaster->fieldByName(str("UtalasOsszeg"))->isNull());
    EXPECT_EQ(w->quMaster->fieldByName(str("calMaradvany"))->asCurrency(), ft(1000000));
    EXPECT_EQ(w->quDetail->recordCount(), 0);

    // Another year refreshes both lists.
    typeNumber(w->edEv, 2024);
    EXPECT_EQ(column(*w->quMaster, str("EloiranyzatID")), QVariantList{m_lakas2024});
    // The item due on 2024-12-01 was transferred in January 2025, so 2024 has an appropriation but
    // no paid amount.
    EXPECT_TRUE(w->quMaster->fieldByName(str("UtalasOsszeg"))->isNull());
    EXPECT_EQ(w->quDetail->recordCount(), 0);
    typeNumber(w->edEv, 2030);
    EXPECT_EQ(w->quMaster->recordCount(), 0);
}

TEST_P(FelhasznalasTest, OffersNoInsertModifyOrDelete)
{
    fillFelhasznalas();
    auto w = open<TfrmFelhasznalas>();
    typeNumber(w->edEv, 2025);
    // Brings the actions' state up to date before it is read.
    w->UpdateActions();
    for (QAction *a :
         {w->aInsertDS, w->aEditDS, w->aDeleteDS, w->aInsertDetailDS, w->aEditDetailDS, w->aDeleteDetailDS}) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_FALSE(a->isVisible());
        EXPECT_FALSE(a->isEnabled());
    }
    // The print menu: the yearly report, the monthly one, no single-row print.
    EXPECT_TRUE(w->mNyomtat->menuAction()->isVisible());
    EXPECT_FALSE(w->actElemNyomtat->isVisible());
    EXPECT_TRUE(w->mNyomtat->actions().contains(w->actListaNyomtat));
    EXPECT_TRUE(w->mNyomtat->actions().contains(w->aHaviBontas));
    EXPECT_EQ(w->aHaviBontas->text(), str("Pénzfelhasználás havi bontásban támogatásonként"));
    // The fixture adds four appropriations: three for 2025, one of them of program 13, and one for
    // 2024.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllEloiranyzat")), 4);
}

// The kind has an own share of 25 and its title item 100, so the printed figure shows which one
// was applied: 150 000 becomes 37 500 here but stays 150 000 in the window's detail list.
TEST_P(FelhasznalasOnBothEnginesTest, PrintsTheYearlyUsageByKindAndTitle)
{
    fillFelhasznalas();
    QTemporaryDir dir;
    // Declared after the directory, so it is destroyed before the directory and its files are
    // removed.
    PdfPresenter presenter(dir.path());
    auto w = open<TfrmFelhasznalas>();
    typeNumber(w->edEv, 2025);
    trigger(w.get(), w->actListaNyomtat);
    ASSERT_EQ(presenter.titles, QStringList{str("2025. évi pénzfelhasználási adatok")});
    const QList<testpdf::PdfWord> words = testpdf::pdfWords(presenter.files.value(0));
    // Joins the words standing on the same PDF line as the given first word, so a caption and its
    // amounts are compared as one row.
    const auto line = [&](const char *first) {
        QStringList out;
        for (const testpdf::PdfWord &word : testpdf::pdfLineOf(words, str(first)))
            out << word.text;
        return out.join(QLatin1Char(' '));
    };
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("2025. évi pénzfelhasználási adatok"))) << text.toStdString();
    EXPECT_EQ(line("Támogatás"), str("Támogatás Előirányzott összeg Kiutalt összeg Felhasználható összeg"));
    // The kind: appropriated, paid (800 000 × 25 %) and remaining.
    EXPECT_EQ(line("Lakásfenntartási"),
              str("Lakásfenntartási támogatás / Pénzben 2 400 000 Ft. 200 000 Ft. 2 200 000 Ft."));
    // The title: 150 000 paid on it × the kind's own share of 25.
    EXPECT_EQ(line("Lakbér"), str("Lakbér / Rendszeres 600 000 Ft. 37 500 Ft. 562 500 Ft."));
    // A kind without items: its group line only.
    EXPECT_EQ(line("Ápolási"), str("Ápolási díj / Pénzben 1 000 000 Ft. 0 Ft. 1 000 000 Ft."));
    // Only "Lakbér" has a title item. The 650 000 paid on "Fűtés" is part of the kind's sum but
    // gets no line of its own.
    EXPECT_EQ(text.count(str(" / Rendszeres")) + text.count(str(" / Egyszeri")), 1);
    EXPECT_LT(text.indexOf(str("Ápolási díj")), text.indexOf(str("Lakásfenntartási")));
    EXPECT_LT(text.indexOf(str("Lakásfenntartási")), text.indexOf(str("Lakbér")));
    EXPECT_FALSE(text.contains(str("gyermekvédelmi"))) << "another program's appropriation";
}

TEST_P(FelhasznalasOnBothEnginesTest, PrintsThePaidAmountsByDueMonthWithoutChangingTheSession)
{
    fillFelhasznalas();
    QTemporaryDir dir;
    PdfPresenter presenter(dir.path());
    auto w = open<TfrmFelhasznalas>();
    typeNumber(w->edEv, 2025);
    // Read after the window is open and the year typed, so only the printing lies between the two
    // readings.
    const QStringList before = sessionSettings();
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(before.isEmpty());
    trigger(w.get(), w->aHaviBontas);
    EXPECT_EQ(sessionSettings(), before);
    ASSERT_EQ(presenter.titles, QStringList{str("2025. évben kiutalt összegek havi bontásban")});
    const QList<testpdf::PdfWord> words = testpdf::pdfWords(presenter.files.value(0));
    const auto line = [&](const char *first) {
        QStringList out;
        for (const testpdf::PdfWord &word : testpdf::pdfLineOf(words, str(first)))
            out << word.text;
        return out.join(QLatin1Char(' '));
    };
    const QString text = presenter.text();
    EXPECT_EQ(line("Hónap"), str("Hónap Utalt összeg"));
    // Month names from the program under LANG=C; items by due date, with no own share.
    EXPECT_EQ(line("március"), str("március 50 000 Ft."));
    // Transferred in 2026 but due in November 2025, so it counts here although the yearly figures
    // leave it out.
    EXPECT_EQ(line("november"), str("november 30 000 Ft."));
    EXPECT_EQ(line("december"), str("december 650 000 Ft."));
    // The child protection program's grant counts too.
    EXPECT_EQ(line("február"), str("február 70 000 Ft."));
    // One subtotal for each of the two kinds with paid items.
    EXPECT_EQ(text.count(str("Tárgyévben kiutalt összeg:")), 2) << text.toStdString();
    // 50 000 + 30 000 + 650 000 = 730 000; with the 70 000 of the other kind the grand total is
    // 800 000.
    EXPECT_TRUE(text.contains(str("730 000 Ft.")));
    EXPECT_EQ(line("Végösszesen:"), str("Végösszesen: 800 000 Ft."));
    EXPECT_LT(text.indexOf(str("Lakásfenntartási támogatás")), text.indexOf(str("március")));
    EXPECT_LT(text.indexOf(str("730 000 Ft.")), text.indexOf(str("Rendszeres gyermekvédelmi kedvezmény")));
    EXPECT_FALSE(text.contains(str("999 000"))) << "an unpaid item";
    EXPECT_FALSE(text.contains(str("888 000"))) << "an item in a run";

    // The December item transferred in January counts in its due year.
    typeNumber(w->edEv, 2024);
    trigger(w.get(), w->aHaviBontas);
    ASSERT_EQ(presenter.files.size(), 2);
    const QString t2024 = presenter.text();
    EXPECT_TRUE(t2024.contains(str("december"))) << t2024.toStdString();
    EXPECT_EQ(t2024.count(str("100 000 Ft.")), 3) << "the month, the kind's sum and the total";
    EXPECT_EQ(sessionSettings(), before);
}

// Nothing is filled in, so the report is still made, with a grand total of 0 and no subtotal of a
// kind.
TEST_P(FelhasznalasTest, AnEmptyYearPrintsEmptyReports)
{
    QTemporaryDir dir;
    PdfPresenter presenter(dir.path());
    auto w = open<TfrmFelhasznalas>();
    typeNumber(w->edEv, 2025);
    EXPECT_EQ(w->quMaster->recordCount(), 0);
    trigger(w.get(), w->aHaviBontas);
    ASSERT_EQ(presenter.files.size(), 1);
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("Végösszesen:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("0 Ft.")));
    EXPECT_FALSE(text.contains(str("Tárgyévben kiutalt összeg:")));
}

KALVORA_WINDOW_TEST_SUITE(FelhasznalasTest);
KALVORA_DB_TEST_SUITE(FelhasznalasOnBothEnginesTest);
