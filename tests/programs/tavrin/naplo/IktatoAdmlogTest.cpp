// The registry's event-log viewer: the registry's rows only, newest first, the title sort, the
// underlined rows, the cell hint, deleting one row with its audit line, and the exports.

#include "registry/ui/log/IktatoAdmlog.h"
#include "tests/common/kodtablak/ReflistsTestSupport.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"
#include "tests/support/TestGrid.h"

#include "platform/data/DatasetModel.h"
#include "platform/ui/DBControls.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

using namespace admintest;

// Runs the event-log viewer against a real AdmLog table and checks both what the window shows and
// what it leaves in the table. Each test starts from the same four rows, opens the window with
// ShowIktatoAdmlogFrm, works it through its actions, header clicks or help events, then reads the
// dataset and, where auditing matters, the table through audit(). The rows must be in before the
// window opens, because opening writes a type 13 line of its own. The save dialog hook is shared
// by all windows, so it is reset on both sides of a test.
class IktatoAdmlogTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The base set-up may skip or fail without leaving this function, so it has to stop here
        // before touching a connection that may not be usable.
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("tavrin")));
        // The exact lists and counts below hold only if the table starts empty.
        exec(str("DELETE FROM AdmLog"));
        // Program types 12, 2 and none, at days 1 to 4 of March.
        add(str("2026-03-01 10:00:00"), 12, 14, str("régi esemény"));
        // The rows go in out of date order, so a list in insertion order would not pass for one
        // sorted by date.
        add(str("2026-03-03 10:00:00"), QVariant(), 2, str("belépés"));
        add(str("2026-03-02 10:00:00"), 2, 13, str("másik program"));
        add(str("2026-03-04 10:00:00"), 12, 12, str("kiemelt esemény"));
        TfrmBaseZimra::SaveFileChooser = nullptr;
    }
    void TearDown() override
    {
        // The save test stores a lambda that refers to its own local variables; left in place, it
        // would outlive them and be called by a later test.
        TfrmBaseZimra::SaveFileChooser = nullptr;
        RegisterTest::TearDown();
    }

    void add(const QString &when, const QVariant &modul, int type, const QString &text)
    {
        // A missing program type is bound as a NULL of integer type, and the date goes through the
        // dialect of the connection, so one statement serves for every row.
        exec(str("INSERT INTO AdmLog (UserID, EventDate, EventTypeID, EventStr, ModulID) VALUES (?, ?, ?, ?, ?)"),
             {m_admin, Dialect::of(conn()).dateTimeToSql(QDateTime::fromString(when, Qt::ISODate)), type, text,
              modul.isNull() ? QVariant(QMetaType::fromType<int>()) : modul});
    }
    QStringList audit(int type)
    {
        // Ordering by LogID makes last() the line written most recently. The program type filter
        // keeps other programs out: "másik program" is also type 13, but has type 2 in ModulID and
        // so is not counted.
        QStringList out;
        QSqlQuery q(conn());
        q.prepare(
            str("SELECT EventStr FROM AdmLog WHERE EventTypeID = ? AND ModulID = 12 AND UserID = ? ORDER BY LogID"));
        q.addBindValue(type);
        q.addBindValue(m_admin);
        q.exec();
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    int columnOf(TfrmIktatoAdmlog *w, const char *field)
    {
        return w->dbgMaster->datasetModel()->columnOf(w->quMaster->fieldByName(str(field)));
    }

    reflisttest::MainArea area;
};

TEST_P(IktatoAdmlogTest, TheRegistrysRowsNewestFirstAndTheTitleTurnsTheOrder)
{
    auto *w = ShowIktatoAdmlogFrm(&area.main, m_admin, true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), str("Eseménynapló karbantartása"));
    // Of the four rows the one with ModulID 2 is missing, while the one with no program type is
    // kept. The window's own opening line is not there yet, as the list was read before it was
    // written.
    EXPECT_EQ(column(w->quMaster, str("EventStr")),
              (QStringList{str("kiemelt esemény"), str("belépés"), str("régi esemény")}));
    EXPECT_EQ(w->MasterSort(), -2);
    // The columns and what they show; the hidden ones stay out of the grid.
    QStringList titles;
    for (int c = 0; c < w->dbgMaster->model()->columnCount(); ++c)
        if (!w->dbgMaster->isColumnHidden(c))
            titles << w->dbgMaster->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{str("Felhasználó"), str("Dátum"), str("Esemény"), str("Leírás")}));
    // These read the current record, which after opening is the first row: the one of 4 March with
    // event type 12.
    EXPECT_EQ(w->quMaster->fieldByName(str("TeljesNev"))->asString(), AdminFullName);
    EXPECT_EQ(w->quMaster->fieldByName(str("EventTypeName"))->asString(), str("Kiemelt esemény"));
    EXPECT_EQ(w->DBMemo1->toPlainText(), str("kiemelt esemény"));

    // Read again, the list holds the opening line too, the newest.
    clickHeader(w->dbgMaster->horizontalHeader(), columnOf(w, "EventDate"));
    EXPECT_EQ(column(w->quMaster, str("EventStr")),
              (QStringList{str("régi esemény"), str("belépés"), str("kiemelt esemény"),
                           str("A Eseménynapló karbantartása programba belépett.")}));

    // Opened once: one opening line with the caption.
    EXPECT_EQ(audit(13), QStringList{str("A Eseménynapló karbantartása programba belépett.")});
    // A second call hands back the window already open and must not write another opening line.
    EXPECT_EQ(ShowIktatoAdmlogFrm(&area.main, m_admin, true), w);
    EXPECT_EQ(audit(13).size(), 1);
    w->Close();
}

TEST_P(IktatoAdmlogTest, TypeTwelveRowsAreUnderlinedAndACellsHintCarriesItsLabel)
{
    auto *w = ShowIktatoAdmlogFrm(&area.main, m_admin, true);
    ASSERT_NE(w, nullptr);
    QStringList underlined;
    for (int row = 0; row < w->quMaster->recordCount(); ++row)
        if (w->IsRowUnderlined(row))
            underlined << w->quMaster->fieldByName(str("EventStr"))->valueAt(row).toString();
    // The event type decides, not the program type: "régi esemény" has ModulID 12 but event type
    // 14, and stays plain.
    EXPECT_EQ(underlined, QStringList{str("kiemelt esemény")});
    // Over a cell the hint is its text under the column's label; below the rows there is none.
    w->resize(900, 500);
    // The resize has to be laid out first, or the cell rectangle and viewport height used below
    // would be out of date.
    QApplication::processEvents();
    const QRect cell = w->dbgMaster->visualRect(w->dbgMaster->model()->index(0, columnOf(w, "EventStr")));
    QHelpEvent over(QEvent::ToolTip, cell.center(), w->dbgMaster->viewport()->mapToGlobal(cell.center()));
    // The event goes to the viewport, since item views receive their help events there and
    // positions are in its coordinates.
    QApplication::sendEvent(w->dbgMaster->viewport(), &over);
    EXPECT_EQ(QToolTip::text(), str("<b>Leírás</b><br/>kiemelt esemény"));
    const QPoint below(cell.center().x(), w->dbgMaster->viewport()->height() - 2);
    // Makes sure the point really is past the last row; otherwise the empty hint would prove
    // nothing.
    ASSERT_FALSE(w->dbgMaster->indexAt(below).isValid());
    QHelpEvent outside(QEvent::ToolTip, below, w->dbgMaster->viewport()->mapToGlobal(below));
    QApplication::sendEvent(w->dbgMaster->viewport(), &outside);
    // Qt hides a tooltip after a short delay, so the text is polled instead of read once.
    EXPECT_EVENTUALLY_TRUE(QToolTip::text().isEmpty());
    w->Close();
}

TEST_P(IktatoAdmlogTest, DeleteRemovesOnlyTheCurrentRowAndAuditsIt)
{
    auto *w = ShowIktatoAdmlogFrm(&area.main, m_admin, true);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("EventStr"), str("belépés")));
    {
        ScriptedMessageBoxes boxes({IDNO});
        // Triggering a disabled action does nothing, so the action states are brought up to date
        // for the chosen row first.
        w->UpdateActions();
        w->aDeleteDS->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("Törli a rekordot?")});
    }
    // The table is asked, not the grid, so a row only dropped from view would not count as
    // deleted.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM AdmLog WHERE EventStr = 'belépés'")).toInt(), 1);
    {
        ScriptedMessageBoxes boxes({IDYES});
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("EventStr"), str("belépés")));
        w->UpdateActions();
        w->aDeleteDS->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("Törli a rekordot?")});
    }
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM AdmLog WHERE EventStr = 'belépés'")).toInt(), 0);
    // The other registry rows and the other program's row stay.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM AdmLog WHERE EventStr IN ('régi esemény', 'kiemelt esemény', "
                        "'másik program')"))
                  .toInt(),
              3);
    // The audit line is built from the deleted row: its date, its type name with the number, and
    // its text. It is filed under program type 12 although the deleted row had none.
    EXPECT_EQ(audit(4), QStringList{str("Eseménynapló sor törölve: 2026.03.03 10:00:00, Belépés (2), belépés")});
    EXPECT_EQ(w->quMaster->recordCount(), 3); // the two left and the opening line
    w->Close();
}

TEST_P(IktatoAdmlogTest, TheXmlSaveHasItsRootTheCodePageAndNoHiddenFieldsAndIsAudited)
{
    auto *w = ShowIktatoAdmlogFrm(&area.main, m_admin, true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->FileSaveTabla->shortcut(), QKeySequence(str("Ctrl+S")));
    const QString file = path(str("naplo.xml"));
    // Stands in for the file dialog: it returns the path and passes the chosen kind back through
    // index, here 2 for XML.
    TfrmBaseZimra::SaveFileChooser = [&](QWidget *, const QString &title, const QString &filters, int *index) {
        EXPECT_EQ(title, str("Tábla mentés"));
        EXPECT_EQ(filters, TfrmIktatoAdmlog::SaveFilters());
        *index = 2;
        return file;
    };
    ScriptedMessageBoxes boxes;
    w->FileSaveTabla->trigger();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"Windows-1250\"")) << bytes.left(60).toStdString();
    // The closing bracket matters: a search for "<EventTypeID" without it could match longer
    // names. The check for EventStr further down shows that fields were written at all, so the
    // missing ones mean something.
    EXPECT_FALSE(bytes.contains("<LogID>"));
    EXPECT_FALSE(bytes.contains("<UserID>"));
    EXPECT_FALSE(bytes.contains("<EventTypeID>"));
    EXPECT_FALSE(bytes.contains("<PrgName>"));
    EXPECT_TRUE(bytes.contains("<EventStr>"));
    EXPECT_TRUE(bytes.contains("<Esemenynaplo>"));
    EXPECT_EQ(audit(13).last(), str("A %1 fájlba mentett az eseményeket.").arg(file));

    // Every kind writes its file and its audit line.
    const char *names[] = {"naplo.sql", "naplo.xml", "naplo.adt", "naplo.csv", "naplo.xlsx"};
    for (int kind : {3, 4, 5}) {
        // Kinds count from 1 and the array from 0, so kind 3 takes names[2], "naplo.adt". These
        // saves call the method directly and bypass the chooser.
        const QString other = path(str(names[kind - 1]));
        EXPECT_TRUE(w->SaveEsemenynaplo(other, kind)) << kind;
        EXPECT_TRUE(QFile::exists(other)) << kind;
        EXPECT_EQ(audit(13).last(), str("A %1 fájlba mentett az eseményeket.").arg(other));
    }
    w->Close();
}

KALVORA_WINDOW_TEST_SUITE(IktatoAdmlogTest);
