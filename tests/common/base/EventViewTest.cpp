// The event view on both engines: rows by time without the "ügyfél hiányos" types, the fonts of
// types 1 and 2, the filter bar, the txt and csv saves against golden files, the pop-up export
// (the window leaves the top first, busy cursor), and the event table dropped when the window
// goes, also when it is gone already.

#include "common/model/base/DataModule.h"
#include "common/model/base/EventTable.h"
#include "common/ui/base/EventView.h"
#include "platform/data/Dialect.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestSchemaDb.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

// SetUp leaves five events in the table, the title and four added rows, each one second apart. The
// row of type 4 is kept out by the view, so the tests expect four rows from a table that holds
// five.
class EventViewTest : public SchemaDbTest {
protected:
    // view() hands no connection object to the form, so the fixture opens its connection under the
    // data module's own name and not under one made up for the test.
    EventViewTest()
        : SchemaDbTest(TDataModule1::adbOmniraName)
    {
    }
    void SetUp() override
    {
        // Set ahead of the base SetUp, so the private folder is in force before a form exists.
        // TearDown runs after a skipped SetUp too and unsets it there.
        qputenv(SettingsFolderVariable, m_dir.filePath(QStringLiteral("settings")).toUtf8());
        SchemaDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function only. Without
        // this check the lines below would run on a connection that may not be open.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A run before this one left its table behind.
        CreateEventTable(conn, QStringLiteral("Előző futás"));
        // The same title is made twice in a row. The second call has to empty the table first,
        // otherwise the count below would be 2.
        CreateEventTable(conn, QStringLiteral("Próba 'A'"));
        CreateEventTable(conn, QStringLiteral("Próba 'A'"));
        ASSERT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(EsemenyTablaNev())).toInt(), 1);
        ASSERT_EQ(one(QStringLiteral("SELECT Esemeny FROM %1 WHERE nType = 1").arg(EsemenyTablaNev())).toString(),
                  QStringLiteral("Próba 'A'"));
        // The update has no WHERE clause and is right only while the title is the single row. Run
        // after the add() calls it would give all events the same time and lose the order under
        // test.
        runTestSql(conn, QStringLiteral("UPDATE %1 SET Datum = ?").arg(EsemenyTablaNev()), {at(0)});
        // The rows go in at seconds 3, 1, 2 and 4, so a view sorted by insertion instead of by
        // time fails. The semicolon and the quotes in this text are the characters that a
        // semicolon-separated csv has to handle.
        add(at(3), QStringLiteral("Második; \"sor\""), 2);
        add(at(1), QStringLiteral("Kovács Éva adatai rendben"), 0);
        add(at(2), QStringLiteral("Hiányzik a TAJ szám"), 4);
        add(at(4), QStringLiteral("Hiba történt"), 3);
    }
    void TearDown() override
    {
        // A skipped SetUp may leave no open connection to drop on. For tests that dropped the
        // table themselves this is a second drop, which is no error.
        if (conn.isOpen())
            DropEventTable(conn);
        SchemaDbTest::TearDown();
        // m_dir is removed with the fixture, so a variable left set would point later tests at a
        // deleted folder.
        qunsetenv(SettingsFolderVariable);
    }
    QVariant at(int seconds) const
    {
        // The dialect gives the time in the form its engine stores, so both engines can sort the
        // rows. The seconds must stay within 0 to 59, or the QTime is invalid.
        return Dialect::of(conn).dateTimeToSql(QDateTime(QDate(2026, 3, 1), QTime(10, 0, seconds)));
    }
    // Inserts directly because InsertEventTable takes no time, and the tests need events at chosen
    // seconds.
    void add(const QVariant &datum, const QString &text, int kind)
    {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO %1 (Datum, Esemeny, nType) VALUES (?, ?, ?)").arg(EsemenyTablaNev()),
                   {datum, text, kind});
    }
    FormPtr<TfrmEventView> view()
    {
        return FormPtr<TfrmEventView>(CreateForm<TfrmEventView>(nullptr, 1, 0, FormStyleSystemMenu));
    }
    // Texts of the rows the grid still shows, with grid row r taken as record r of the query. The
    // filters hide grid rows, so recordCount() alone would not show their effect.
    static QStringList listed(TfrmEventView &v)
    {
        QStringList out;
        const Field *f = v.quEsemeny->fieldByName(QStringLiteral("Esemeny"));
        for (int r = 0; r < v.quEsemeny->recordCount(); ++r)
            if (!v.dbgEsemeny->isRowHidden(r))
                out << f->valueAt(r).toString();
        return out;
    }

    QTemporaryDir m_dir;
};

TEST_P(EventViewTest, ListsByTimeInTheTypesFontsAndFilters)
{
    FormPtr<TfrmEventView> v = view();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Esemény megjelenítés"));
    EXPECT_GE(v->minimumWidth(), 450);
    EXPECT_EQ(listed(*v), (QStringList{"Próba 'A'", "Kovács Éva adatai rendben", "Második; \"sor\"", "Hiba történt"}))
        << "by time, the type-4 row left out";
    EXPECT_EQ(v->dbgEsemeny->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Dátum"));
    EXPECT_EQ(v->dbgEsemeny->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Esemény"));
    EXPECT_EQ(v->dbgEsemeny->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Esemény típusa"));
    EXPECT_EQ(v->dbgEsemeny->model()->columnCount(), 3);
    EXPECT_EQ(v->dbgEsemeny->columnWidth(1), 502);
    EXPECT_EQ(v->dbgEsemeny->columnWidth(2), 200);
    EXPECT_EQ(v->dbgEsemeny->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(v->dbgEsemeny->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(v->quEsemeny->fieldByName(QStringLiteral("nTypes"))->valueAt(3).toString(), QStringLiteral("Hiba"));

    // In listed order: the title (type 1) is bold, type 0 plain, type 2 italic and type 3 plain.
    struct Font {
        bool bold, italic;
    } fonts[] = {{true, false}, {false, false}, {false, true}, {false, false}};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(v->RowFont(r).bold(), fonts[r].bold);
        EXPECT_EQ(v->RowFont(r).italic(), fonts[r].italic);
    }

    // The filter bar sits under the column titles and narrows the rows at once.
    v->Show();
    // The index is the grid column: 1 is the event text, 2 the name of its type.
    QLineEdit *esemeny = v->FilterEdit(1);
    ASSERT_TRUE(esemeny);
    EXPECT_TRUE(esemeny->isVisible());
    EXPECT_EQ(esemeny->parentWidget(), v->dbgEsemeny->horizontalHeader());
    EXPECT_GT(esemeny->y(), 0);
    EXPECT_EQ(esemeny->x(), v->dbgEsemeny->horizontalHeader()->sectionViewportPosition(1));
    // Upper-case SOR finds the lower-case "sor" inside the text, so the filter ignores case and
    // matches anywhere.
    retype(esemeny, QStringLiteral("SOR"));
    EXPECT_EQ(listed(*v), (QStringList{"Második; \"sor\""}));
    // Both filters must match. The row with "sor" is of type 2, whose name does not contain
    // "fejl", so nothing is left. Clearing the text filter then brings back the title, whose type
    // name is Fejléc.
    retype(v->FilterEdit(2), QStringLiteral("fejl"));
    EXPECT_TRUE(listed(*v).isEmpty());
    retype(esemeny, QString());
    EXPECT_EQ(listed(*v), (QStringList{"Próba 'A'"}));
    retype(v->FilterEdit(2), QString());
    EXPECT_EQ(listed(*v).size(), 4);
}

TEST_P(EventViewTest, SavesTheListedRowsAsTextAndCsv)
{
    FormPtr<TfrmEventView> v = view();
    struct Case {
        int kind;
        const char *golden;
    } cases[] = {{1, "fixtures/esemenyek.txt"}, {2, "fixtures/esemenyek.csv"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        // Drops the "fixtures/" part, so the copy is saved as esemenyek.txt or esemenyek.csv right
        // under the temporary folder.
        const QString file = m_dir.filePath(QString::fromLatin1(c.golden).section(u'/', 1));
        v->InformaciokMentese(file, c.kind);
        EXPECT_EQ(readAll(file), readAll(QStringLiteral(KALVORA_TEST_DATA_DIR "/") + QString::fromLatin1(c.golden)));
    }

    // Through the action: the save dialog proposes the caption and writes the kind chosen.
    PrivateHome home;
    // The csv saved below is compared with the same golden file as before, so a new caption must
    // not change the saved content.
    v->setWindowTitle(QStringLiteral("Csoportos rögzítés"));
    // Prepared before trigger(), because the checks right after it expect the dialog answered and
    // the file written.
    SaveDialogAnswer answer(QStringLiteral("Pontosvessz"), QStringLiteral("naplo"));
    v->FileSaveAs1->trigger();
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(answer.filters, (QStringList{"Szöveg (*.txt)", "Pontosvesszővel tagolt (*.csv)"}));
    EXPECT_EQ(v->FileSaveAs1->text(), QStringLiteral("Információk mentése..."));
    // The name was given as "naplo" without an extension; the csv ending follows from the chosen
    // filter.
    EXPECT_EQ(readAll(QDir(answer.openedIn).filePath(QStringLiteral("naplo.csv"))),
              readAll(QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures/esemenyek.csv")));
}

TEST_P(EventViewTest, PopUpExportLeavesTheTopWithTheBusyCursor)
{
    // What the export sees while it runs. The cursor has to be noted inside the call, since it is
    // restored by the time trigger() returns.
    struct Call {
        QString file;
        int kind = 0;
        bool busy = false;
        bool onTop = true;
        int rows = 0;
    };
    QList<Call> calls;
    // The hook writes no file, so the test checks the arguments and the window's state at the
    // moment of the call.
    EventViewExport = [&calls](TfrmEventView &form, Dataset &query, const QString &file, int kind) {
        calls << Call{file, kind,
                      QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor,
                      form.StaysOnTop(), query.recordCount()};
    };
    {
        FormPtr<TfrmEventView> v = view();
        // Put on top first, so that onTop being false in the hook proves the export lowered the
        // window.
        v->SetStayOnTop(true);
        EXPECT_TRUE(v->StaysOnTop());
        EXPECT_EQ(v->aNemPtrExport->text(), QStringLiteral("Információk mentése...(Nem PTR exportálás)"));
        EXPECT_TRUE(v->pmEsemeny->actions().contains(v->aNemPtrExport));
        PrivateHome home;
        SaveDialogAnswer answer(QStringLiteral("Excel"), QStringLiteral("esemenyek"));
        v->aNemPtrExport->trigger();
        EXPECT_TRUE(answer.answered);
        EXPECT_EQ(answer.filters,
                  (QStringList{"XML Dokumentum (*.xml)", "Advanced Data Tablegram Fájl (*.adt)",
                               "CSV pontosvesszővel tagolt (*.csv)", "Excel file (*.xls)"}));
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(QFileInfo(calls[0].file).fileName(), QStringLiteral("esemenyek.xls"));
        // The kind is the place of the chosen filter in the list, counted from 1: Excel is the
        // fourth.
        EXPECT_EQ(calls[0].kind, 4);
        EXPECT_TRUE(calls[0].busy);
        EXPECT_FALSE(calls[0].onTop);
        EXPECT_EQ(calls[0].rows, 4);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EventViewExport = nullptr;
}

TEST_P(EventViewTest, ShownModallyOnTopAndTheTableDroppedAfterwards)
{
    bool shown = false;
    // Registered before the dialog opens, because ShowEventViewDlg returns only after the window
    // is closed, here by the click at the end of the handler.
    whenModalShown<TfrmEventView>([&](TfrmEventView &v) {
        shown = true;
        EXPECT_EQ(v.window()->windowTitle(), QStringLiteral("Csoportos rögzítés eredménye"));
        EXPECT_TRUE(v.StaysOnTop());
        // Checks the native window too, as the form's own flag could be set without reaching it.
        // The handle exists because the window is already shown.
        EXPECT_TRUE(v.window()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(v.quEsemeny->recordCount(), 4);
        v.btnBezaras->click();
    });
    ShowEventViewDlg(nullptr, 1, QStringLiteral("Csoportos rögzítés eredménye"));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(EventTableExists(conn));

    // A window whose table is gone already closes quietly.
    CreateEventTable(conn, QStringLiteral("Újra"));
    {
        FormPtr<TfrmEventView> v = view();
        EXPECT_EQ(v->quEsemeny->recordCount(), 1);
        // The table goes while the form is still open, so the form's own drop at the end of this
        // block finds nothing to remove.
        DropEventTable(conn);
    }
    EXPECT_FALSE(EventTableExists(conn));
}

KALVORA_DB_TEST_SUITE(EventViewTest);
