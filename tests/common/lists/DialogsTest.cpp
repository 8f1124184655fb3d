// The single-record edit window, the memo and amount dialogs and the control routines.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/ui/lists/BaseDataRow.h"
#include "common/ui/lists/ControlRoutines.h"
#include "common/ui/lists/InputOsszeg.h"
#include "common/ui/lists/Showmemomessage.h"
#include "common/ui/controls/EditBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFields.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

using namespace admintest;

namespace {

// Drives the dialogs from inside their own modal loops: a zero-delay timer is queued first, the
// blocking call then starts the loop, and the queued lambda types, clicks and closes so that the
// call can return. The row window works on a database table through a two-field subclass, while
// the amount and memo dialogs are opened by their functions and found with activeModal.
// ScriptedMessageBoxes records the messages, so the checks read their texts. The last tests call
// the control routines directly on bare widgets and an in-memory dataset.
class TFrmTetelRow : public TFrmBaseDataRow {
public:
    TFrmTetelRow(QObject *owner, const QVariant &id, int method)
        : TFrmBaseDataRow(owner, 1, QStringLiteral("Tetel"), QStringLiteral("ID"), id, method)
    {
        // The statement has no WHERE: the key name and the id go to the base constructor, and
        // opening with id 2 is expected to land on that row alone.
        quMaster->setSql(QStringLiteral("SELECT ID, Nev, Megjegyzes FROM Tetel"));
        quMaster->addField(QStringLiteral("ID"), FieldKind::Integer);
        // The table lets both text columns be NULL, so the refusals tested below come from the
        // window's own check of required fields and not from the engine.
        quMaster->addField(QStringLiteral("Nev"), FieldKind::String, 50).setRequired(true);
        quMaster->addField(QStringLiteral("Megjegyzes"), FieldKind::String, 50).setRequired(true);
        edNev = new DBEdit(PanelMain);
        edNev->setDataSource(dsMaster);
        edNev->setDataField(QStringLiteral("Nev"));
        auto *label = new QLabel(QStringLiteral("Tétel neve:"), PanelMain);
        // The buddy link is how the field gets its display name: "Tétel neve:" on the label is
        // expected back as "Tétel neve", without the colon.
        label->setBuddy(edNev);
        // The remark has no label: its messages name the field.
        edMegjegyzes = new DBEdit(PanelMain);
        edMegjegyzes->setDataSource(dsMaster);
        edMegjegyzes->setDataField(QStringLiteral("Megjegyzes"));
    }
    DBEdit *edNev = nullptr;
    DBEdit *edMegjegyzes = nullptr;
};

} // namespace

class DataRowTest : public AdminDbTest {
protected:
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        connectDataModule();
        QSqlQuery q(conn());
        ASSERT_TRUE(q.exec(
            QStringLiteral("CREATE TABLE Tetel (ID INTEGER PRIMARY KEY, Nev VARCHAR(50), Megjegyzes VARCHAR(50))")));
        ASSERT_TRUE(q.exec(
            QStringLiteral("INSERT INTO Tetel (ID, Nev, Megjegyzes) VALUES (1, 'Első', 'm'), (2, 'Második', 'm')")));
    }

    // Shows the window modally and runs act on it once it shows.
    int run(TFrmBaseDataRow *w, std::function<void()> act)
    {
        // Queued before ShowModal because that call blocks until the window closes. The lambda
        // holds its own copy of act, which must end by closing the window or the test would hang.
        QTimer::singleShot(0, [act] { act(); });
        return w->ShowModal();
    }
};

// Runs four windows over the same table, one per block, so each is destroyed before the next
// opens. The last constructor argument selects the mode: 2 opens the row of the given id for
// editing, 3 with a null id starts an insert.
TEST_P(DataRowTest, EditsOneRowAndTellsTheResult)
{
    ScriptedMessageBoxes boxes;
    {
        FormPtr<TFrmTetelRow> w(CreateForm<TFrmTetelRow>(nullptr, 2, 2));
        ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Második"));
        // The labelled field is named after its label; the other keeps its own name.
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Nev"))->displayLabel(), QStringLiteral("Tétel neve"));
        // Three save attempts in one showing: the empty Nev is refused, then the empty Megjegyzes,
        // and the third closes the window. The refusals keep it open, which is why their messages
        // can be read at positions 0 and 1.
        const int result = run(w.get(), [&] {
            EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("Nev"), QString()));
            w->aMent->trigger();
            EXPECT_EQ(boxes.shown().value(0).text, QStringLiteral("A mező kitöltése kötelező: Tétel neve."));
            EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("Nev"), QStringLiteral("Új név")));
            EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("Megjegyzes"), QString()));
            w->aMent->trigger();
            EXPECT_EQ(boxes.shown().value(1).text, QStringLiteral("A mező kitöltése kötelező: Megjegyzes."));
            EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("Megjegyzes"), QStringLiteral("x")));
            w->aMent->trigger();
        });
        EXPECT_EQ(result, TFrmBaseDataRow::ResultSaved);
        EXPECT_TRUE(w->MasterDataChanged());
        EXPECT_EQ(value(QStringLiteral("SELECT Nev FROM Tetel WHERE ID = 2")).toString(), QStringLiteral("Új név"));
    }
    {
        FormPtr<TFrmTetelRow> w(CreateForm<TFrmTetelRow>(nullptr, QVariant(), 3));
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        // The insert is dropped before anything is stored, so the count stays at the two rows made
        // in SetUp.
        const int result = run(w.get(), [&] { w->aEldob->trigger(); });
        EXPECT_EQ(result, TFrmBaseDataRow::ResultDiscarded);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Tetel")).toInt(), 2);
    }
    {
        // The close box: the ordinary cancel result, the row left as it is.
        FormPtr<TFrmTetelRow> w(CreateForm<TFrmTetelRow>(nullptr, 1, 2));
        const int result = run(w.get(), [&] {
            EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("Nev"), QStringLiteral("Változott")));
            w->Close();
        });
        EXPECT_EQ(result, IDCANCEL);
        // Closing neither posts nor cancels the edit: the dataset is still in Edit with the typed
        // value, while a separate query finds the old name in the table.
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_EQ(value(QStringLiteral("SELECT Nev FROM Tetel WHERE ID = 1")).toString(), QStringLiteral("Első"));
    }
    {
        // A key that is not a number is a value, not SQL: no row (PostgreSQL refuses the value).
        FormPtr<TFrmTetelRow> w(CreateForm<TFrmTetelRow>(nullptr, QStringLiteral("1) OR (1=1"), 2));
        // Both outcomes pass: the open was refused and the dataset is inactive, or it opened
        // without a row. Read as part of the condition, the text would match both rows instead.
        EXPECT_TRUE(!w->quMaster->isActive() || w->quMaster->isEmpty());
    }
}
KALVORA_DB_TEST_SUITE(DataRowTest);

// Opens the dialog once per case with 7 as the starting amount, types a text and confirms it. A
// refusal must show its message and leave the caller's variable as it was.
TEST(InputOsszegTest, BoundsAndSign)
{
    struct Case {
        const char *typed;
        qint64 max;
        bool onlyPositive;
        bool accepted;
        const char *message;
        // Read for accepted cases only; after a refusal the expected value is the starting 7.
        qint64 result;
    };
    // The first case shows that a typed group space and currency suffix are understood and that
    // the maximum itself is allowed. The last two fix the rounding of halves to the even
    // neighbour: 2,5 gives 2 and 3,5 gives 4, where rounding half up would give 3 for the first.
    const Case cases[] = {
        {"1 000 Ft", 1000, true, true, "", 1000},
        {"1001", 1000, true, false, "Az összeg nem lehet nagyobb mint 1000!", 0},
        {"-5", 1000, true, false, "Az összeg nem lehet kisebb 0-nál!", 0},
        {"-5", 1000, false, true, "", -5},
        {"2,5", 1000, false, true, "", 2},
        {"3,5", 1000, false, true, "", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedMessageBoxes boxes;
        // 7 differs from the result of each accepted case, so an untouched variable can be told
        // from a written one.
        qint64 value = 7;
        // Capturing by reference works because ShowInputOsszeg runs the modal loop to its end
        // while c, value and boxes are still in scope.
        QTimer::singleShot(0, [&] {
            auto *w = activeModal<TfrmInputOsszeg>();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->CurrencyEdit1->text(), QStringLiteral("7 Ft"));
            // The prompt was passed as "Mennyi?", so the ampersand that marks the shortcut letter
            // is added by the dialog.
            EXPECT_EQ(w->Label1->text(), QStringLiteral("&Mennyi?"));
            retype(w->CurrencyEdit1, QString::fromUtf8(c.typed));
            w->OkClick();
            // A refused amount leaves the dialog open, so it has to be dismissed with Button2
            // before ShowInputOsszeg can return false.
            if (!c.accepted) {
                ASSERT_EQ(boxes.shown().size(), 1);
                EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.message));
                EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Hiba:"));
                w->Button2->click();
            }
        });
        EXPECT_EQ(ShowInputOsszeg(QStringLiteral("Mennyi?"), value, c.max, c.onlyPositive), c.accepted);
        EXPECT_EQ(value, c.accepted ? c.result : 7);
    }
    EXPECT_EQ(FormatOsszeg(1234567), QStringLiteral("1 234 567 Ft"));
}

// Shows the window modally and then non-modally. The link opener and the program end are replaced
// with recorders, since the real ones would act on the desktop and the test process. Both are
// static and outlive this test, so the previous handlers are kept and put back at the end.
TEST(MemoMessageTest, ModalReturnsTheTextAndTheLinkMayEndTheProgram)
{
    QStringList opened;
    QList<int> ended;
    auto previousOpener = Tfrmmemomessage::setLinkOpener([&](const QString &link) { opened << link; });
    auto previousEnd = Tfrmmemomessage::setProgramEnd([&](int code) { ended << code; });
    QTimer::singleShot(0, [] {
        auto *w = activeModal<Tfrmmemomessage>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cím"));
        EXPECT_FALSE(w->btnKilep->isVisible());
        // Added after the window opened, so its presence in the returned string shows that the
        // text is read from the memo on closing, with the lines joined by "\n".
        w->Memo->appendPlainText(QStringLiteral("harmadik"));
        w->LinkClick();
        // click() also works on a hidden button, as long as it is enabled.
        w->btnKilep->click();
    });
    const QString text = showMemomessageDLG(
        nullptr, QStringLiteral("Cím"), {QStringLiteral("első"), QStringLiteral("második")},
        QStringLiteral("https://example.invalid/seged"), QString(), false, true, 300, true, true);
    EXPECT_EQ(text, QStringLiteral("első\nmásodik\nharmadik"));
    EXPECT_EQ(opened, QStringList({QStringLiteral("https://example.invalid/seged")}));
    EXPECT_EQ(ended, QList<int>({0}));

    // Not modal: the window stays open and goes when it is closed.
    const QString shown = showMemomessageDLG(nullptr, QStringLiteral("Nem modális"), {QStringLiteral("szöveg")},
                                             QString(), QString(), true, false, 200, false, false);
    // The call has already returned the text here, while the window is still on screen.
    EXPECT_EQ(shown, QStringLiteral("szöveg"));
    Tfrmmemomessage *open = nullptr;
    // The non-modal call hands back only the text, so the window is looked up among the top-level
    // widgets. The visibility test passes over one that is closed but not yet deleted.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<Tfrmmemomessage *>(w); m && m->isVisible())
            open = m;
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->Memo->isReadOnly());
    QPointer<Tfrmmemomessage> guard(open);
    open->LinkClick();
    EXPECT_EQ(opened.size(), 2);
    // The link was opened a second time, but with the last flags false the program end was not
    // called again.
    EXPECT_EQ(ended.size(), 1);
    open->btnKilep->click();
    // No event loop is running here to carry out a deferred delete, so it is flushed by hand; only
    // then can guard turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    Tfrmmemomessage::setLinkOpener(previousOpener);
    Tfrmmemomessage::setProgramEnd(previousEnd);
}

// Tops 100 and 105 count as one row, which is then ordered by left edge: left (10) comes before
// right (200) although it sits 5 pixels lower. At 110 a new row starts, so below comes last. The
// edit box and the label are left out of the returned order.
TEST(CommFuncControlsTest, TabOrderFollowsRowsThenColumns)
{
    QWidget form;
    QWidget *panel = new QWidget(&form);
    // Parents each widget to the panel, which belongs to the form on the stack, so all of them go
    // with the form.
    auto place = [panel](QWidget *w, const char *name, int left, int top) {
        w->setParent(panel);
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(left, top, 50, 20);
        return w;
    };
    // Created in an order unlike the screen's.
    QWidget *below = place(new QLineEdit, "below", 10, 110);
    QWidget *right = place(new QLineEdit, "right", 200, 100);
    QWidget *button = place(new QPushButton, "button", 300, 10);
    QWidget *left = place(new QLineEdit, "left", 10, 105);
    QWidget *box = place(new TEditBox, "box", 5, 0);
    QWidget *label = place(new QLabel, "label", 0, 0);
    const QList<QWidget *> order = TabSorrend(&form, panel);
    EXPECT_EQ(order, QList<QWidget *>({button, left, right, below}));
    EXPECT_EQ(TabSorrendTipus(box), QString()) << "a descendant keeps its place";
    EXPECT_EQ(TabSorrendTipus(label), QString());
    // Checks Qt's real focus chain too, as a correct returned list alone would not prove that Tab
    // moves that way.
    EXPECT_EQ(left->nextInFocusChain(), right);
    EXPECT_EQ(right->nextInFocusChain(), below);
    // The stored position counts from zero: button is 0, left is 1.
    EXPECT_EQ(left->property("TabOrder").toInt(), 1);
}

TEST(CommFuncControlsTest, SmallRoutines)
{
    QListWidget list;
    // The result has three values: 1 when no item is unchecked, which includes the empty list, 0
    // when none is checked, and 2 for a mixture.
    EXPECT_EQ(IsCBItemsChecked(&list), 1);
    for (int i = 0; i < 2; ++i) {
        auto *item = new QListWidgetItem(QStringLiteral("x"), &list);
        item->setCheckState(Qt::Unchecked); // no control: a routine's test on a bare list, no window
    }
    EXPECT_EQ(IsCBItemsChecked(&list), 0);
    list.item(0)->setCheckState(Qt::Checked); // no control: a routine's test on a bare list, no window
    EXPECT_EQ(IsCBItemsChecked(&list), 2);
    list.item(1)->setCheckState(Qt::Checked); // no control: a routine's test on a bare list, no window
    EXPECT_EQ(IsCBItemsChecked(&list), 1);

    QLineEdit edit;
    edit.setText(QStringLiteral("Kiss-")); // no control: a routine's test on a bare edit, no window
    edit.setCursorPosition(5);
    // The cursor stands just after the hyphen, where a new name part begins, so á (U+00E1) becomes
    // Á (U+00C1). The first-character variant leaves the letter alone there, as the cursor is not
    // at the start of the text.
    EXPECT_EQ(CapitalizeTextBox(&edit, QChar(0x00E1)), QChar(0x00C1));
    EXPECT_EQ(CapitalizeFirstCharTextBox(&edit, QLatin1Char('a')), QLatin1Char('a'));
    edit.setText(QStringLiteral("Kiss")); // no control: a routine's test on a bare edit, no window
    edit.setCursorPosition(4);
    EXPECT_EQ(CapitalizeTextBox(&edit, QLatin1Char('a')), QLatin1Char('a'));
    EXPECT_EQ(KeyPhone(QLatin1Char('(')), QLatin1Char('('));
    // The key filters return the character to let it through and a null character to swallow it.
    EXPECT_EQ(KeyPhone(QLatin1Char('a')), QChar(0));
    EXPECT_EQ(KeyBillNumber(QLatin1Char('/')), QChar(0));

    Dataset ds;
    ds.addField(QStringLiteral("A"), FieldKind::Integer);
    ds.addField(QStringLiteral("B"), FieldKind::String, 10);
    ds.createDataSet();
    ds.open();
    ds.append();
    ds.fieldByName(QStringLiteral("A"))->setValue(12); // no control: a routine's test on a bare dataset
    ds.post();
    DataSource source(&ds);
    DBGrid grid;
    grid.setDataSource(&source);
    // Names match whatever their letter case, and the position counts from zero; an unknown name
    // gives -1.
    EXPECT_EQ(GetColumnIndexByName(&grid, QStringLiteral("a"), false), 0);
    EXPECT_EQ(GetColumnIndexByName(&grid, QStringLiteral("b"), true), 1);
    EXPECT_EQ(GetColumnIndexByName(&grid, QStringLiteral("c"), true), -1);
    DBEdit dbedit;
    dbedit.setDataSource(&source);
    dbedit.setDataField(QStringLiteral("A"));
    QPushButton button;
    // Each control adds its value and a closing bar, so the button, which has no data, still
    // leaves an empty place: "12|" followed by "|".
    EXPECT_EQ(GetSerializedData({&dbedit, &button}), QStringLiteral("12||"));
    int n = 0;
    setValue(1, n, ds.fieldByName(QStringLiteral("A")));
    EXPECT_EQ(n, 12);
}
