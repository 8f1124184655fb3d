// Small services of the list windows that the registers call: the service user's rights,
// temporary table names, the single-row editor's results and the capitalising key handlers.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/model/base/UserIds.h"
#include "common/ui/lists/BaseDataRow.h"
#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/ControlRoutines.h"
#include "platform/ui/ActionButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

using namespace admintest;

// The openers compare the single-row editor's modal result with these numbers.
static_assert(TFrmBaseDataRow::ResultSaved == 10);
static_assert(TFrmBaseDataRow::ResultDiscarded == 9);

namespace {

// The smallest list window the tests can open: its master query yields one constant row and reads
// no table, so what the tests see comes from the base window and not from a register's data.
class TfrmSzolgaltatasTeszt : public TfrmBaseZimra {
public:
    TfrmSzolgaltatasTeszt(QObject *owner, int user, int type, int style)
        : TfrmBaseZimra(owner, user, type, style)
    {
        setObjectName(QStringLiteral("frmSzolgaltatasTeszt"));
        quMaster->setSql(QStringLiteral("SELECT 1 AS ID"));
        quMaster->addField(QStringLiteral("ID"), FieldKind::Integer);
    }
};

} // namespace

class ListServicesTest : public AdminDbTest {
protected:
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // GoogleTest's skip and fatal failure leave just the function that raised them, so the
        // base SetUp returns here either way. Without this test the data module would be connected
        // to a database that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        connectDataModule();
    }

    FormPtr<TfrmSzolgaltatasTeszt> open(int user)
    {
        auto *w = CreateForm<TfrmSzolgaltatasTeszt>(nullptr, user, 0, FormStyleMDIChild);
        w->Show();
        // Lets the events posted by showing the window run before a test reads the state of its
        // controls.
        QApplication::processEvents();
        return FormPtr<TfrmSzolgaltatasTeszt>(w);
    }
};

TEST_P(ListServicesTest, OnlyTheServiceUserKeepsNewModifyAndDelete)
{
    const struct {
        int user;
        bool allowed;
    } cases[] = {{ServiceUserID, true}, {1, false}, {0, false}};
    for (const auto &c : cases) {
        FormPtr<TfrmSzolgaltatasTeszt> w = open(c.user);
        // Start from the opposite state, so the routine is what sets it.
        w->SetCanInsert(!c.allowed);
        w->SetCanModify(!c.allowed);
        w->SetCanDelete(!c.allowed);
        w->lbMasterKotelezo->setVisible(!c.allowed);

        w->SetUjModositTorolVisibleCsaladsegites();
        for (QAction *a : {w->aInsertDS, w->aEditDS, w->aDeleteDS}) {
            EXPECT_EQ(a->isVisible(), c.allowed) << c.user << " " << a->objectName().toStdString();
            EXPECT_EQ(a->isEnabled(), c.allowed) << c.user << " " << a->objectName().toStdString();
        }
        // isVisibleTo asks whether the button would show once its window does, so the result
        // depends on the button's own visibility and its parents' up to the window, not on the
        // window really being on screen.
        EXPECT_EQ(w->btnMasterAppend->isVisibleTo(w->btnMasterAppend->window()), c.allowed) << c.user;
        EXPECT_EQ(w->btnMasterEdit->isVisibleTo(w->btnMasterEdit->window()), c.allowed) << c.user;
        EXPECT_EQ(w->lbMasterKotelezo->isVisibleTo(w->lbMasterKotelezo->window()), c.allowed) << c.user;
    }
}

TEST_P(ListServicesTest, TemporaryTableNamesArePrivateToTheWindow)
{
    FormPtr<TfrmSzolgaltatasTeszt> first = open(1);
    FormPtr<TfrmSzolgaltatasTeszt> second = open(1);
    const QString name = first->TempTablaNev(QStringLiteral("#Tagok"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^#Tagok_[0-9]+$")).match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(first->TempTablaNev(QStringLiteral("#Tagok")), name);
    EXPECT_NE(second->TempTablaNev(QStringLiteral("#Tagok")), name);
    // The part after the last underscore is the window's number. If "#Tagok" gives "#Tagok_12",
    // "#Cim" must end in 12 too: one number serves the names of a window, while a second window
    // gets another.
    EXPECT_EQ(first->TempTablaNev(QStringLiteral("#Cim")).section(u'_', -1), name.section(u'_', -1));
}

KALVORA_WINDOW_TEST_SUITE(ListServicesTest);

TEST(CapitalizeKeys, UpperCaseWhereAWordStarts)
{
    // What counts is the character before the place where the key lands. In "Kiss Péter" position
    // 5 follows the space and starts a word, position 4 follows an "s" and does not; a hyphen
    // starts a word as well. The first-character routine changes the key at position 0 alone.
    const struct {
        const char *text;
        int cursor;
        int selStart, selLength; // selLength 0: no selection
        bool everyWord, first; // upper-cased by CapitalizeTextBox, by CapitalizeFirstCharTextBox
    } cases[] = {
        {"", 0, 0, 0, true, true},
        {"kiss", 0, 0, 0, true, true},
        {"Kiss", 4, 0, 0, false, false},
        {"Kiss ", 5, 0, 0, true, false},
        {"Kiss-", 5, 0, 0, true, false},
        {"Kiss Péter", 4, 0, 0, false, false},
        {"Kiss Péter", 5, 0, 0, true, false},
        // Typing over a selection: the key lands at the selection's start.
        {"Kiss Péter", 0, 0, 10, true, true},
        {"Kiss Péter", 0, 5, 5, true, false},
        {"Kiss Péter", 0, 6, 4, false, false},
    };
    for (const auto &c : cases) {
        QLineEdit edit;
        edit.setText(QString::fromUtf8(c.text)); // no control: a routine's test on a bare edit, no window
        // setSelection puts the cursor at the end of the selection, so the cursor column is not
        // used in these rows. With start 5 and length 5 the cursor stands at 10, yet the key
        // replaces the text from 5.
        if (c.selLength > 0)
            edit.setSelection(c.selStart, c.selLength);
        else
            edit.setCursorPosition(c.cursor);
        const QChar a(0x00E1); // á
        const QChar upper(0x00C1);
        EXPECT_EQ(CapitalizeTextBox(&edit, a), c.everyWord ? upper : a)
            << c.text << " " << c.cursor << " " << c.selStart;
        EXPECT_EQ(CapitalizeFirstCharTextBox(&edit, a), c.first ? upper : a)
            << c.text << " " << c.cursor << " " << c.selStart;
    }
}
