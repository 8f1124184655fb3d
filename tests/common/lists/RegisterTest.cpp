// A new register made of a Designer form and a short class (PenztarProba.h): the list window
// gives it filtering, sorting, the row limit, editing, export, import and printing.

#include "tests/common/administration/AdminTestSupport.h"
#include "tests/common/lists/PenztarProba.h"

#include "common/model/lib/CommFunc.h"
#include "common/ui/output/Import.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/files/CodePage.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestFileReaders.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestWait.h"
#include "tests/support/TestShortcuts.h"
#include "tests/support/TestEvents.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace admintest;

// Fixture for the register tests: a parametrised suite whose tests each start from a Penztar table
// holding three known rows, Bérleti díj, Bank költség and Adó. Counts in the test bodies follow
// from that 3, for example 4 after an insert or 5 after importing two rows.
class PenztarRegisterTest : public AdminDbTest {
protected:
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked about here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set before the data module connects, so that whatever looks up the data directory from
        // then on finds the test's own path. The variable belongs to the whole process, which is
        // why TearDown unsets it.
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        connectDataModule();
        const Dialect &d = Dialect::of(conn());
        // Column types come from the dialect, so one statement serves whichever database the test
        // parameter selects. Megnevezes is the one column declared NOT NULL, which lets the import
        // test add rows with nothing but a name.
        runTestSql(conn(),
                   QStringLiteral("CREATE TABLE Penztar (ID %1, Megnevezes %2 NOT NULL, Datum %3, Osszeg %4)")
                       .arg(d.autoIncrementKey(), d.columnType(FieldKind::String, 40), d.columnType(FieldKind::Date),
                            d.columnType(FieldKind::Currency)));
        // The names are narrow UTF-8 literals, hence fromUtf8 before binding. Dates and amounts go
        // through the dialect, the same one storedAmount uses to convert back.
        for (const auto &[name, day, amount] : {std::tuple{"Bérleti díj", QDate(2024, 1, 10), 125005000},
                                                std::tuple{"Bank költség", QDate(2024, 2, 1), 9900000},
                                                std::tuple{"Adó", QDate(2023, 12, 31), 1500000000}})
            runTestSql(conn(), QStringLiteral("INSERT INTO Penztar (Megnevezes, Datum, Osszeg) VALUES (?, ?, ?)"),
                       {QString::fromUtf8(name), d.dateToSql(day), d.currencyToSql(Currency::fromRaw(amount))});
        // Written and synced before a test body can call open(). Tests that type a filter wait for
        // the timer to stop instead of counting on this value.
        SettingsKey key = SettingsKey::program(programRegistryKeyName());
        key.writeInteger(QStringLiteral("Settings"), QStringLiteral("FilterDelay"), 30);
        key.sync();
    }

    void TearDown() override
    {
        // The chooser is static and may hold a lambda that refers to a finished test's local
        // variables, so it is cleared here, where it happens even if an ASSERT left the test
        // early.
        TfrmBaseZimra::SaveFileChooser = nullptr;
        qunsetenv("XDG_DATA_HOME");
        AdminDbTest::TearDown();
    }

    // Creates and shows the register as an MDI child and lets pending events run, so the controls
    // are laid out before a test clicks on them. The returned FormPtr owns the window.
    FormPtr<TfrmPenztarProba> open()
    {
        auto *w = CreateForm<TfrmPenztarProba>(nullptr, 1, 0, FormStyleMDIChild);
        w->Show();
        QApplication::processEvents();
        return FormPtr<TfrmPenztarProba>(w);
    }

    // Lists the names in the order of the dataset, reading each row by its index and so without
    // asking the dataset to move its current record.
    static QStringList names(TfrmPenztarProba *w)
    {
        QStringList out;
        for (int r = 0; r < w->quMaster->recordCount(); ++r)
            out << w->quMaster->fieldByName(QStringLiteral("Megnevezes"))->valueAt(r).toString();
        return out;
    }

    // Triggering a disabled QAction does nothing, so the action states are refreshed and checked
    // first; a forbidden action then fails loudly. The ASSERT leaves this helper alone, and the
    // calling test carries on after it.
    static void trigger(TfrmPenztarProba *w, QAction *action)
    {
        w->UpdateActions();
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
    }

    // Asks the database directly instead of the form's dataset, so a match proves that the save
    // was written. The name should identify a single row.
    Currency storedAmount(const QString &name) const
    {
        return Dialect::of(conn()).currencyFromSql(
            value(QStringLiteral("SELECT Osszeg FROM Penztar WHERE Megnevezes = ?"), {name}));
    }
};

TEST_P(PenztarRegisterTest, FiltersSortsAndLimitsItsList)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    EXPECT_EQ(w->quMaster->recordCount(), 3);
    auto *filter = w->plMasterFilter->findChild<QLineEdit *>(QStringLiteral("fcdbgMasterMegnevezes"));
    ASSERT_NE(filter, nullptr);
    // A lower-case "b" keeps both names beginning with a capital B and drops Adó, so the match
    // ignores case.
    retype(filter, QStringLiteral("b"));
    // A typed filter takes effect with a delay. Reading the list straight after typing could still
    // find the three unfiltered rows, so both the timer and a running refresh have to be over.
    ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && !w->InRefreshMaster());
    EXPECT_EQ(names(w.get()), (QStringList{QStringLiteral("Bérleti díj"), QStringLiteral("Bank költség")}));
    w->actClearMasterFilters->trigger();
    ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && w->quMaster->recordCount() == 3);

    // The money column sorts by amount, a second click turns the order round.
    const int amount = w->dbgMaster->datasetModel()->columnOf(w->quMaster->fieldByName(QStringLiteral("Osszeg")));
    // The raw amounts order as 9900000, 125005000, 1500000000. Compared as text, 9900000 would
    // come last, so Bank költség in first place shows that numbers are compared.
    clickHeader(w->dbgMaster->horizontalHeader(), amount);
    EXPECT_EQ(names(w.get()),
              (QStringList{QStringLiteral("Bank költség"), QStringLiteral("Bérleti díj"), QStringLiteral("Adó")}));
    clickHeader(w->dbgMaster->horizontalHeader(), amount);
    EXPECT_EQ(names(w.get()).first(), QStringLiteral("Adó"));

    EXPECT_TRUE(w->TalalatiListaSzukitese->isVisible());
    // The new limit is followed by an explicit refresh before the count is read. The filter is
    // already cleared and three rows exist, so a count of 2 comes from the limit.
    w->SetTopNumber(2);
    w->RefreshMaster();
    EXPECT_EQ(w->quMaster->recordCount(), 2);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// A list longer than what the grid reads at a time: Ctrl+End stands on its last record, read
// to the end at once, with the typed filter and the chosen order kept; Ctrl+Home goes back to
// the first, and a refresh keeps the last record current.
TEST_P(PenztarRegisterTest, CtrlEndAndCtrlHomeReachTheEndsOfALongListKeepingFilterAndOrder)
{
    // Must be more than the grid reads in its first portion; the fetchedRowCount check below fails
    // if that stops being true.
    constexpr int items = 320;
    const Dialect &d = Dialect::of(conn());
    // The recursive query counts n from 1 to 320, stopping when n < 320 no longer holds, and makes
    // one row of each number. Text joining and the literals come from the dialect.
    runTestSql(conn(),
               QStringLiteral("INSERT INTO Penztar (Megnevezes, Datum, Osszeg) WITH RECURSIVE s(n) AS "
                              "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) SELECT %2, %3, n * %4 FROM s")
                   .arg(QString::number(items), d.concat({d.quote(QStringLiteral("Tétel ")), QStringLiteral("n")}),
                        d.dateLiteral(QDate(2024, 5, 1)), d.currencyLiteral(Currency::fromRaw(1000000))));
    ScriptedMessageBoxes boxes;
    auto w = open();
    auto *filter = w->plMasterFilter->findChild<QLineEdit *>(QStringLiteral("fcdbgMasterMegnevezes"));
    ASSERT_NE(filter, nullptr);
    // The three rows from SetUp do not contain this word, so the 323 rows of the table become 320
    // in the list and the last row has index 319.
    retype(filter, QStringLiteral("Tétel"));
    ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && !w->InRefreshMaster());
    // By name, as text: "Tétel 1", "Tétel 10", "Tétel 100" ... "Tétel 99" last.
    DBGrid *grid = w->dbgMaster;
    QHeaderView *header = grid->horizontalHeader();
    Field *name = w->quMaster->fieldByName(QStringLiteral("Megnevezes"));
    const int nameColumn = grid->datasetModel()->columnOf(name);
    // The click lands in the middle of the header section, away from the edges where a press would
    // start resizing the column. sectionViewportPosition already takes horizontal scrolling into
    // account.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(nameColumn) + header->sectionSize(nameColumn) / 2,
                             header->height() / 2));
    ASSERT_EVENTUALLY_TRUE(!w->InRefreshMaster());
    ASSERT_EQ(name->asString(), QStringLiteral("Tétel 1"));
    // The second row tells text order from number order: by number it would be "Tétel 2".
    ASSERT_EQ(grid->model()->index(1, nameColumn).data().toString(), QStringLiteral("Tétel 10"));
    // If the whole list were already read here, the Ctrl+End step would prove nothing about
    // fetching the rest.
    ASSERT_LT(w->quMaster->fetchedRowCount(), items) << "the list is read a part at a time";

    // The grid's row, the record and the form all stand on the last item, and the grid shows it.
    const auto expectOn = [&](int row, const QString &text) {
        EXPECT_EQ(grid->currentIndex().row(), row);
        // recNo counts from 0 like the grid's rows, so the two are compared without an offset.
        EXPECT_EQ(w->quMaster->recNo(), row);
        EXPECT_EQ(name->asString(), text);
        EXPECT_EQ(grid->model()->index(row, nameColumn).data().toString(), text);
        EXPECT_EQ(w->ui.edMegnevezes->text(), text);
        // Intersecting is enough: a last row that is partly cut off by the edge of the viewport
        // still counts as shown.
        EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));
    };
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    expectOn(items - 1, QStringLiteral("Tétel 99"));
    // Before the key press fewer than 320 rows had been fetched; now the model has to report all
    // of them.
    EXPECT_EQ(grid->model()->rowCount(), items);
    EXPECT_TRUE(w->quMaster->eof());

    QTest::keyClick(grid, Qt::Key_Up);
    // One row up from 319 is 318. Numbers end at 320, so no name such as "Tétel 980" stands
    // between 98 and 99.
    expectOn(items - 2, QStringLiteral("Tétel 98"));
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    expectOn(0, QStringLiteral("Tétel 1"));
    QTest::keyClick(grid, Qt::Key_Down);
    expectOn(1, QStringLiteral("Tétel 10"));
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    expectOn(items - 1, QStringLiteral("Tétel 99"));

    // Filter and order kept; a refresh comes back to the same last record.
    EXPECT_EQ(filter->text(), QStringLiteral("Tétel"));
    // 320 and not 323: the rows hidden by the filter have not come back.
    EXPECT_EQ(w->quMaster->recordCount(), items);
    // Row 319 lies beyond the first portion read, so the refresh has to read that far again before
    // it can stand on the same record.
    QTest::keyClick(grid, Qt::Key_F5);
    ASSERT_EVENTUALLY_TRUE(!w->InRefreshMaster());
    expectOn(items - 1, QStringLiteral("Tétel 99"));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

TEST_P(PenztarRegisterTest, EveryShortcutHasOneOwner)
{
    auto w = open();
    // Compared as one joined string so that a failure prints the conflicting shortcuts themselves.
    EXPECT_EQ(SharedShortcuts(w.get()).join(u'|').toStdString(), "");
}

TEST_P(PenztarRegisterTest, InsertsEditsAndDeletesThroughItsForm)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("Megnevezes"), QStringLiteral("Adó")));
    EXPECT_EQ(w->ui.edMegnevezes->text(), QStringLiteral("Adó")) << "the form shows the current record";

    // The values are set on the dataset's fields, not typed into the controls; the keyboard route
    // is covered by the refused save test.
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    w->quMaster->fieldByName(QStringLiteral("Megnevezes"))->setAsString(QStringLiteral("Posta"));
    w->quMaster->fieldByName(QStringLiteral("Datum"))->setAsDate(QDate(2024, 3, 1));
    w->quMaster->fieldByName(QStringLiteral("Osszeg"))->setAsCurrency(Currency::fromRaw(4505000));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(w->quMaster->recordCount(), 4);
    // The new record stays current after the save. The edit and the delete below rely on this,
    // since neither chooses a row first.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Megnevezes"))->asString(), QStringLiteral("Posta"));
    EXPECT_EQ(storedAmount(QStringLiteral("Posta")), Currency::fromRaw(4505000));

    trigger(w.get(), w->aEditDS);
    w->quMaster->fieldByName(QStringLiteral("Osszeg"))->setAsCurrency(Currency::fromRaw(4510000));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(storedAmount(QStringLiteral("Posta")), Currency::fromRaw(4510000));

    // The answer must be queued before the action runs, because the question is asked and answered
    // inside trigger().
    boxes.addAnswer(IDYES);
    trigger(w.get(), w->aDeleteDS);
    EXPECT_EQ(boxes.shown().value(0).text, QStringLiteral("Törli a rekordot?"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Penztar")).toInt(), 3);
    EXPECT_EQ(w->quMaster->recordCount(), 3);
}

// A save the database refuses: the program's own sentence comes first and the engine's words only
// as the line below it; what was typed stays in the form and nothing is written; Esc then
// leaves the record without a word.
TEST_P(PenztarRegisterTest, ARefusedSaveSpeaksTheProgramsSentenceFirstAndKeepsWhatWasTyped)
{
    // The index goes on while the three names are still distinct. It makes the database itself
    // refuse the duplicate, unlike the description's unique rule, which has its own warning in a
    // later test.
    runTestSql(conn(), QStringLiteral("CREATE UNIQUE INDEX uxPenztarMegnevezes ON Penztar (Megnevezes)"));
    ScriptedMessageBoxes boxes;
    auto w = open();
    // The keys below work through actions, and the shortcut of a disabled action does not fire, so
    // the states are refreshed before each of them: F2 starts a new record, F7 saves it, Esc drops
    // it.
    w->UpdateActions();
    QTest::keyClick(w->dbgMaster, Qt::Key_F2);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    QTest::mouseClick(w->ui.edMegnevezes, Qt::LeftButton);
    typeText(w->ui.edMegnevezes, QStringLiteral("Adó"));
    w->UpdateActions();
    QTest::keyClick(w->ui.edMegnevezes, Qt::Key_F7);

    ASSERT_EQ(boxes.shown().size(), 1);
    // Exactly two lines are expected. The wording of the second depends on the database engine, so
    // it is checked only for not being empty.
    const QStringList lines = boxes.shown()[0].text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("Hibás adatbázis művelet."));
    EXPECT_EQ(lines.size(), 2) << boxes.shown()[0].text.toStdString();
    EXPECT_FALSE(lines.value(1).trimmed().isEmpty());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->ui.edMegnevezes->text(), QStringLiteral("Adó"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Penztar")).toInt(), 3);

    // Forgets the refusal, so that the last check sees just the boxes raised by Esc.
    boxes.clear();
    w->UpdateActions();
    QTest::keyClick(w->ui.edMegnevezes, Qt::Key_Escape);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

TEST_P(PenztarRegisterTest, ExportsImportsAndPrintsItsList)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    const QString html = path(QStringLiteral("penztar.html"));
    // Takes the place of the file dialog: it returns the path and reports the chosen kind through
    // index. It holds html by reference, so it must not be called after this test ends.
    TfrmBaseZimra::SaveFileChooser = [&](QWidget *, const QString &, const QString &, int *index) {
        *index = 7;
        return html;
    };
    trigger(w.get(), w->FileSaveMasterAs);
    ASSERT_EQ(shownTexts(boxes), QStringList{QStringLiteral("Adatok exportálása kész!")});
    QFile exported(html);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(exported.readAll());
    // The header cells carry the display captions with their accents, not the column names such as
    // Megnevezes.
    EXPECT_TRUE(text.contains(QStringLiteral("<th>Megnevezés</th><th>Dátum</th><th>Összeg</th>")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<td>Bérleti díj</td><td>2024.01.10</td>"))) << text.toStdString();

    const QString csv = path(QStringLiteral("be.csv"));
    {
        // The inner block closes the file and so flushes it before ImportMaster opens the same
        // path.
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One header line and two data lines; the header has to equal the field's caption, since
        // the driver below looks for the same text in both lists.
        f.write(encodeCodePage(QStringLiteral("Megnevezés\r\nIlleték\r\nBélyeg\r\n"), CodePage::CP1250));
    }
    WindowDriver driver;
    // Registered before ImportMaster opens the window. It pairs the field with the file column of
    // the same name, then confirms. If a name is not found, value(0) gives a null item, nothing is
    // paired and the row counts below fail.
    driver.on<TfrmImportExcel>([](TfrmImportExcel &f) {
        const QString name = QStringLiteral("Megnevezés");
        f.ListBox_datmezo->setCurrentItem(f.ListBox_datmezo->findItems(name, Qt::MatchExactly).value(0));
        f.ListBox_excelmezo->setCurrentItem(f.ListBox_excelmezo->findItems(name, Qt::MatchExactly).value(0));
        f.Actosszekapcsol->trigger();
        f.Actok->trigger();
        f.close();
    });
    w->ImportMaster(csv);
    // The three rows from SetUp plus two imported ones, first in the table and then in the list,
    // which must have been refreshed by the import.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Penztar")).toInt(), 5);
    EXPECT_EQ(w->quMaster->recordCount(), 5);

    // No word processor is installed here: the hit list's variable file is written, then refused.
    boxes.clear();
    trigger(w.get(), w->ActMasterSearchPrint);
    ASSERT_EQ(boxes.shown().size(), 1);
    QFile var(PennardVarIniFileName());
    ASSERT_TRUE(var.open(QIODevice::ReadOnly));
    // Decoded as CP1250 because the caption has an accented letter, which would not match if the
    // bytes were read as UTF-8.
    EXPECT_TRUE(decodeCodePage(var.readAll(), CodePage::CP1250)
                    .contains(QStringLiteral("[MASTER]\r\n&caption=Találati lista\r\n")));
}

// The kind picked in the save dialog decides the writer and the separator: "CSV pontosvesszővel
// tagolt" is semicolon-separated text, the spreadsheet a real workbook.
TEST_P(PenztarRegisterTest, TheKindPickedInTheSaveDialogDecidesTheFile)
{
    PrivateHome home;
    ScriptedMessageBoxes boxes;
    auto w = open();
    // The dialog answer and the window driver live for one call, so each save starts with an empty
    // list of seen windows and can expect exactly one options window.
    const auto save = [&](const QString &kind, const QString &name) {
        SaveDialogAnswer answer(kind, name);
        WindowDriver driver;
        driver.on<TfrmSaveEXCEL>([](TfrmSaveEXCEL &f) { f.findChild<QPushButton *>(QStringLiteral("bOk"))->click(); });
        trigger(w.get(), w->FileSaveMasterAs);
        EXPECT_TRUE(answer.answered);
        EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmSaveEXCEL")});
    };

    // The name is given without an extension and the file is then read as penztar.csv, so the save
    // adds it. The spreadsheet's name below already has one and is kept as it is.
    save(QStringLiteral("CSV"), path(QStringLiteral("penztar")));
    const QString rows = csvRows(path(QStringLiteral("penztar.csv")));
    EXPECT_TRUE(rows.startsWith(QStringLiteral("('Megnevezés', 'Dátum', 'Összeg')\n"))) << rows.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("('Bérleti díj', '2024.01.10', "))) << rows.toStdString();

    save(QStringLiteral("Excel"), path(QStringLiteral("penztar.xlsx")));
    // Checked before the possible skip, so it holds for both saves even where the workbook cannot
    // be read back.
    EXPECT_EQ(shownTexts(boxes), QStringList());
    const QString python = pythonWith(QStringLiteral("openpyxl"));
    // Reading the workbook needs openpyxl. Without it the test is skipped from here, after the CSV
    // content and both dialogs have been checked.
    if (python.isEmpty())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    const QString sheet = xlsxRows(python, path(QStringLiteral("penztar.xlsx")));
    EXPECT_TRUE(sheet.startsWith(QStringLiteral("('Megnevezés', 'Dátum', 'Összeg')\n"))) << sheet.toStdString();
}

namespace {

// The cash register with a page of its own whose controls name a field the list lacks, and
// a field from a control that cannot show one.
class TfrmPenztarRosszLap : public TfrmRegister {
public:
    TfrmPenztarRosszLap(QObject *owner, int user, int type, int style)
        : TfrmRegister(owner, user, type, style, TfrmPenztarProba::description())
    {
        auto *page = new QWidget(pageMaster);
        // Gives a control its parent, name and field. The page then owns it, and setProperty works
        // even for a plain QLineEdit, which gets dataField as a dynamic property.
        const auto control = [page](QWidget *w, const char *name, const char *field) {
            w->setParent(page);
            w->setObjectName(QString::fromLatin1(name));
            w->setProperty("dataField", QString::fromLatin1(field));
            return w;
        };
        edJo = static_cast<DBEdit *>(control(new DBEdit(nullptr), "edJo", "Megnevezes"));
        // Two different reasons for staying unbound: this control can show a field but names one
        // that does not exist, while the next names a real field but is not a data control.
        control(new DBEdit(nullptr), "edNincs", "Nincsilyen");
        control(new QLineEdit(nullptr), "edSima", "Datum");
        // Added last, when the controls on the page already have their names and dataField values.
        addPage(page, QStringLiteral("Próba"));
    }

    // Owned by the page. Kept so that the test can see a correct control still working beside the
    // two faulty ones.
    DBEdit *edJo = nullptr;
};

} // namespace

TEST_P(PenztarRegisterTest, TheFormsControlsAreBoundByTheFieldTheyNameAndStrangersReported)
{
    auto good = open();
    EXPECT_TRUE(good->UnboundControls().isEmpty()) << good->UnboundControls().join(u',').toStdString();
    EXPECT_EQ(good->ui.edMegnevezes->dataSource(), good->dsMaster);
    EXPECT_EQ(good->ui.dtDatum->dataField(), QStringLiteral("Datum"));

    auto *w = CreateForm<TfrmPenztarRosszLap>(nullptr, 1, 0, FormStyleMDIChild);
    // Takes ownership at once, so the window is freed even if an ASSERT below leaves the test.
    FormPtr<TfrmPenztarRosszLap> owner(w);
    QStringList unbound = w->UnboundControls();
    // Sorted so that the comparison does not depend on the order in which the controls are
    // visited.
    unbound.sort();
    EXPECT_EQ(unbound, (QStringList{QStringLiteral("edNincs"), QStringLiteral("edSima")}));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("Megnevezes"), QStringLiteral("Adó")));
    EXPECT_EQ(w->edJo->text(), QStringLiteral("Adó"));
}

TEST_P(PenztarRegisterTest, TheDescriptionGivesCaptionRightPickerKeyAndRowColours)
{
    // A local copy, so the changes below do not reach the other tests, which ask for the
    // description afresh.
    RegisterDescription description = TfrmPenztarProba::description();
    description.name = "frmPenztarSzines";
    description.caption = QStringLiteral("Pénztár");
    description.right = 1;
    description.pickerKey = QStringLiteral("Megnevezes");
    // Reads the row's fields by name and returns a pair of colours; the default QColor() is an
    // invalid colour and stands for none given.
    description.rowColour = [](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &) {
        return RacsSorSzin{mezo("Osszeg").toLongLong() > 0 ? QColor(Qt::red) : QColor(Qt::black), QColor()};
    };
    class TfrmPenztarSzines : public TfrmRegister {
    public:
        TfrmPenztarSzines(QObject *owner, int user, int type, int style, const RegisterDescription &s)
            : TfrmRegister(owner, user, type, style, s)
        {
        }
    };
    FormPtr<TfrmPenztarSzines> w(CreateForm<TfrmPenztarSzines>(nullptr, 1, 0, FormStyleModal, description));
    EXPECT_EQ(w->objectName(), QStringLiteral("frmPenztarSzines"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pénztár"));
    EXPECT_EQ(w->Tag(), 1);
    EXPECT_NE(dynamic_cast<SorSzinRacsDelegate *>(w->dbgMaster->itemDelegate()), nullptr);
    EXPECT_EQ(w->TableIDName(), QStringLiteral("Megnevezes"));
    // With the picker key set to Megnevezes, selecting a row and reading back the selection both
    // work with the name instead of the ID.
    w->SetSelectedFieldValue(QStringLiteral("Bank költség"));
    EXPECT_EQ(w->GetSelectedFieldValue().toString(), QStringLiteral("Bank költség"));
    EXPECT_FALSE(w->quMaster->fieldByName(QStringLiteral("ID"))->isVisible());
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Megnevezes"))->isRequired());
}

TEST_P(PenztarRegisterTest, TheDescriptionsColumnsGiveTheirWidthBaseColumnAndOrigin)
{
    RegisterDescription description = TfrmPenztarProba::description();
    // Columns are addressed by position: index 1 is Megnevezes and index 3 is Osszeg, as the
    // checks below show. Reordering the description means changing these numbers too.
    description.columns[1].width = 1000;
    description.columns[1].base = true;
    description.columns[3].computed = true;
    class TfrmPenztarSzeles : public TfrmRegister {
    public:
        TfrmPenztarSzeles(QObject *owner, int user, int type, int style, const RegisterDescription &s)
            : TfrmRegister(owner, user, type, style, s)
        {
        }
    };
    FormPtr<TfrmPenztarSzeles> w(CreateForm<TfrmPenztarSzeles>(nullptr, 1, 0, FormStyleMDIChild, description));
    w->Show();
    QApplication::processEvents();
    const Field *nev = w->quMaster->fieldByName(QStringLiteral("Megnevezes"));
    EXPECT_EQ(nev->baseTable(), QStringLiteral("Penztar"));
    EXPECT_EQ(nev->baseColumn(), QStringLiteral("Megnevezes"));
    // The origin is written with the query's alias P, whereas baseTable gives the real table name.
    // The computed column has no origin at all.
    EXPECT_EQ(nev->origin(), QStringLiteral("P.Megnevezes"));
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Osszeg"))->origin(), QString());
    // Finds the grid column that shows this field. It stays -1 if there is none, and the ASSERT
    // stops the test before that is used as a column number.
    int column = -1;
    for (int c = 0; c < w->dbgMaster->datasetModel()->columnCount(); ++c)
        if (w->dbgMaster->datasetModel()->fieldAt(c) == nev)
            column = c;
    ASSERT_GE(column, 0);
    EXPECT_EQ(w->dbgMaster->columnWidth(column), 1000);
}

TEST_P(PenztarRegisterTest, ThePickerStandsOnTheGivenKeyAndHandsBackTheChosenOne)
{
    // The keys are generated by the database, so they are looked up instead of assumed.
    const int bank = value(QStringLiteral("SELECT ID FROM Penztar WHERE Megnevezes = 'Bank költség'")).toInt();
    const int ado = value(QStringLiteral("SELECT ID FROM Penztar WHERE Megnevezes = 'Adó'")).toInt();
    QVariant chosen = bank;
    QVariant startedOn;
    WindowDriver driver;
    // Runs while pickFromRegister is still waiting for the window. The starting value has to be
    // read first, because choosing the other row changes the selection.
    driver.on<TfrmPenztarProba>([&](TfrmPenztarProba &picker) {
        startedOn = picker.GetSelectedFieldValue();
        chooseRowByKeys(picker.dbgMaster, picker.quMaster, QStringLiteral("Megnevezes"), QStringLiteral("Adó"));
        picker.UpdateActions();
        picker.btnOK->click();
    });
    // chosen works both ways: it goes in with the ID of Bank költség and comes back with that of
    // Adó.
    EXPECT_EQ(pickFromRegister<TfrmPenztarProba>(nullptr, 1, chosen), IDOK);
    EXPECT_EQ(startedOn.toInt(), bank);
    EXPECT_EQ(chosen.toInt(), ado);
}

namespace {

// A register that takes any description and has the Pénztár edit page, so the rules can be tried
// through real typing.
class TfrmPenztarSzabalyos : public TfrmRegister {
public:
    TfrmPenztarSzabalyos(QObject *owner, int user, int type, int style, const RegisterDescription &s)
        : TfrmRegister(owner, user, type, style, s)
    {
        // ui is a member and so already exists when the constructor's body runs; the page's
        // controls are reached through it afterwards.
        addEditPage(ui, QStringLiteral("Pénztár"));
    }
    Ui::tsPenztar ui;
};

} // namespace

// A new row starts with the description's values; a save that repeats a unique name is refused
// with the warning and writes nothing; who may delete, and a read-only register.
TEST_P(PenztarRegisterTest, TheDescriptionsRulesGiveANewRowsValuesRefuseADuplicateAndDecideDeleting)
{
    RegisterDescription description = TfrmPenztarProba::description();
    description.newRow = {{"Datum", QDate(2024, 5, 1)}};
    description.unique = {QStringLiteral("Megnevezes")};
    description.deleting = RegisterDeleting::Always;
    ScriptedMessageBoxes boxes;
    {
        // The inner block destroys this window before the loop below changes the description and
        // opens others.
        FormPtr<TfrmPenztarSzabalyos> w(
            CreateForm<TfrmPenztarSzabalyos>(nullptr, 1, 0, FormStyleMDIChild, description));
        w->Show();
        QApplication::processEvents();
        EXPECT_TRUE(w->CanDelete());
        w->UpdateActions();
        QTest::keyClick(w->dbgMaster, Qt::Key_F2);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Datum"))->asDate(), QDate(2024, 5, 1));
        QTest::mouseClick(w->ui.edMegnevezes, Qt::LeftButton);
        typeText(w->ui.edMegnevezes, QStringLiteral("Adó"));
        w->UpdateActions();
        QTest::keyClick(w->ui.edMegnevezes, Qt::Key_F7);
        // No unique index is created in this test, so the refusal comes from the description's
        // rule, with its own text instead of the database error.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("A megadott adat már rögzítve lett!"));
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Penztar")).toInt(), 3);

        // Selects the refused name so that typing replaces it; without this the new text would be
        // added to "Adó".
        QTest::keyClick(w->ui.edMegnevezes, Qt::Key_A, Qt::ControlModifier);
        typeText(w->ui.edMegnevezes, QStringLiteral("Posta"));
        w->UpdateActions();
        QTest::keyClick(w->ui.edMegnevezes, Qt::Key_F7);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Penztar WHERE Megnevezes = ?"), {QStringLiteral("Posta")})
                      .toInt(),
                  1);
    }
    // Two cases: Never forbids deleting but still allows inserting, and readOnly forbids both even
    // though deleting is set to Always.
    for (const auto &[deleting, readOnly, canInsert, canDelete] :
         {std::tuple{RegisterDeleting::Never, false, true, false},
          std::tuple{RegisterDeleting::Always, true, false, false}}) {
        description.deleting = deleting;
        description.readOnly = readOnly;
        FormPtr<TfrmPenztarSzabalyos> w(
            CreateForm<TfrmPenztarSzabalyos>(nullptr, 1, 0, FormStyleMDIChild, description));
        w->Show();
        QApplication::processEvents();
        w->UpdateActions();
        EXPECT_EQ(w->CanInsert(), canInsert);
        EXPECT_EQ(w->CanDelete(), canDelete);
        // The table holds four rows by now, the three from SetUp and Posta, so the action is
        // disabled by the rule and not by an empty table.
        EXPECT_EQ(w->aDeleteDS->isEnabled(), canDelete);
    }
}

KALVORA_WINDOW_TEST_SUITE(PenztarRegisterTest);
