/*
 * Drives TfrmBase, the base window, through small windows derived from it, and checks creation in
 * the different form styles, closing, modal results, stored settings, highlighting, menus, error
 * logging and layout. The BaseFormTest fixture points the settings and data folders into a
 * temporary directory and sets up a main window whose QMdiArea takes the child windows. A typical
 * test creates a window, works it through actions, keys or the mouse, closes or frees it so that
 * its settings are written, and then reads the settings or opens a second window. A closed child
 * window is deleted only later, so tests call flushDeletes() before they check that it is gone.
 * The program identity, the main area and the close log are shared by the whole process, which is
 * why SetUp sets them afresh.
 */
#include "common/ui/base/BaseForm.h"
#include "common/model/base/ErrorLog.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/ui/ObjectTag.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestLayout.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// Compared as a whole with the text of the message box, so the carriage return before the second
// question is part of what is expected.
const QString CloseQuestion = QStringLiteral("Ha bezárja az ablakot az el nem mentett adatai elvesznek.\rKilép?");

// The order in which windows were closed, across windows.
QStringList &closeLog()
{
    // Built on first use and kept for the life of the process. TfrmTeszt::FormClose appends to it
    // and SetUp empties it, so that a test sees only its own closings.
    static QStringList log;
    return log;
}

} // namespace

// A window that keeps a value of every control kind in its settings.
class TfrmTeszt : public TfrmBase {
    Q_OBJECT
public:
    // Type 0 adds nothing to the name of the settings section, while another type is appended to
    // it: type 2 uses "Classes\TfrmTeszt2".
    TfrmTeszt(QObject *owner, int type = 0, int style = 0)
        : TfrmBase(owner, type, style)
    {
        // The controls have to exist before FormCreate runs, because reading the settings goes
        // through these pointers.
        init();
    }
    // Type, style and owner come from the parameter object here. The controls are the same as with
    // the other constructor, so both forms of creation share one section layout.
    explicit TfrmTeszt(TFormParams *params)
        : TfrmBase(params)
    {
        init();
    }

    // The layout makes the controls children of the window, so Qt deletes them with it; these
    // pointers are not for deleting.
    QLineEdit *edNev = nullptr;
    QCheckBox *cbAktiv = nullptr;
    QComboBox *cbTipus = nullptr;
    QDateTimeEdit *dtDatum = nullptr;
    QSpinBox *seDarab = nullptr;
    QGroupBox *rgValasz = nullptr;
    QPlainTextEdit *mmMegjegyzes = nullptr;
    QPushButton *btnOk = nullptr;
    // Counts the calls of aPropertyExecute, so a test can tell whether a request made at the main
    // window reached this child.
    int propertyPages = 0;

    void aPropertyExecute(QObject *) override { ++propertyPages; }
    using TfrmBase::FinishDialog;
    using TfrmBase::SetCloseOnEscape;

protected:
    // Loads the settings as part of creation: the tests find stored values or defaults in the
    // controls right after CreateForm, before the window is shown.
    void FormCreate(QObject *Sender) override
    {
        TfrmBase::FormCreate(Sender);
        OpenRegIniFile(true);
    }
    // Runs for a close that goes through. When the user refuses at the question, the window's name
    // does not get into the log, which CloseAllClosesEveryChildFromTheBottomUp relies on.
    void FormClose(QObject *Sender, TCloseAction &Action) override
    {
        TfrmBase::FormClose(Sender, Action);
        closeLog() << objectName();
    }
    // One routine serves both directions, and bRead tells reading from writing. A control added
    // here is therefore read and written under the same name, which is its object name, as in
    // "edNev".
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override
    {
        TfrmBase::SerializeRegIniFile(riName, bRead);
        // The second argument is the default that the control shows when the section holds no
        // value for it.
        SerializeControl(edNev, QStringLiteral("alap"), bRead);
        SerializeControl(cbAktiv, true, bRead);
        // For a combo box the value is the item index, so the default 1 selects "kettő".
        SerializeControl(cbTipus, 1, bRead);
        SerializeControl(dtDatum, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)), bRead);
        SerializeControl(seDarab, 7, bRead);
        // For a group of radio buttons the value is the position of the checked button: 2 checks
        // the third one, "v2".
        SerializeControl(rgValasz, 2, bRead);
        // The default has a line break in it, so even the first reading covers a text of several
        // lines.
        SerializeControl(mmMegjegyzes, QStringLiteral("első\nmásodik"), bRead);
    }

private:
    void init()
    {
        setWindowTitle(QStringLiteral("Teszt"));
        // FormStylesDecideHowTheWindowRuns expects exactly this size from a child window, so a
        // change here has to be made there too.
        resize(420, 320);
        auto *layout = new QVBoxLayout(this);
        // Names a control, puts it into the layout and hands back the same pointer with its own
        // type. The name must be set before the settings are used, since the value is stored under
        // it.
        auto add = [&](auto *w, const char *name) {
            w->setObjectName(QString::fromLatin1(name));
            layout->addWidget(w);
            return w;
        };
        edNev = add(new QLineEdit, "edNev");
        cbAktiv = add(new QCheckBox, "cbAktiv");
        cbTipus = add(new QComboBox, "cbTipus");
        // Three items give the valid indexes 0 to 2. The test with the stored index 9 expects to
        // land on the last of them.
        cbTipus->addItems({QStringLiteral("egy"), QStringLiteral("kettő"), QStringLiteral("három")});
        dtDatum = add(new QDateTimeEdit, "dtDatum");
        // The format shows seconds because the round-trip test types a moment that ends in 58
        // seconds and expects it back unchanged.
        dtDatum->setDisplayFormat(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
        seDarab = add(new QSpinBox, "seDarab");
        // A spin box stops at 99 unless told otherwise, and the round-trip test enters 512.
        seDarab->setRange(0, 1000);
        rgValasz = add(new QGroupBox, "rgValasz");
        auto *radios = new QVBoxLayout(rgValasz);
        // The buttons are created in index order, and the tests rely on findChildren returning
        // them in that order.
        for (int i = 0; i < 3; ++i)
            radios->addWidget(new QRadioButton(QStringLiteral("v%1").arg(i), rgValasz));
        mmMegjegyzes = add(new QPlainTextEdit, "mmMegjegyzes");
        // The button lies in an inner panel on purpose of the layout only: the expected component
        // chains go from the window straight to btnOk and do not name the panel.
        auto *panel = add(new QWidget, "pnGombok");
        btnOk = new QPushButton(QStringLiteral("OK"), panel);
        btnOk->setObjectName(QStringLiteral("btnOk"));
    }
};

// Adds only its own class name. That is enough for a settings section of its own, while a lookup
// for TfrmTeszt still finds it.
class TfrmTesztUtod : public TfrmTeszt {
    Q_OBJECT
public:
    using TfrmTeszt::TfrmTeszt;
};

// Not related to TfrmTeszt, so it serves as the window that a lookup for TfrmTeszt has to pass
// over.
class TfrmMasik : public TfrmBase {
    Q_OBJECT
public:
    using TfrmBase::TfrmBase;
};

// A main window that is a base window with its own multiple-document area.
class TfrmFoablak : public TfrmBase {
    Q_OBJECT
public:
    // Style 0 makes it a window of its own. Tests pass its area to setMainMdiArea before they
    // create children, which then go there instead of into the fixture's area.
    explicit TfrmFoablak(QObject *owner)
        : TfrmBase(owner, 0, 0)
    {
        area = new QMdiArea(this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(area);
        resize(1000, 700);
    }
    QMdiArea *area = nullptr;
};

// A window whose design is larger than the size it was given: a list above a note behind a
// splitter, and a row of buttons with long captions.
class TfrmOsztott : public TfrmBase {
    Q_OBJECT
public:
    // The tests create it with different styles and with types 0 and 2, so the controls must not
    // depend on either.
    TfrmOsztott(QObject *owner, int type, int style)
        : TfrmBase(owner, type, style)
    {
        auto *layout = new QVBoxLayout(this);
        splitter = new QSplitter(Qt::Vertical, this);
        // The object name becomes part of the stored value's name, "Splitter_Splitter1", so
        // renaming the splitter would lose the stored layout and break the tests that name the
        // value.
        splitter->setObjectName(QStringLiteral("Splitter1"));
        // A widget created with the splitter as its parent is inserted into it at once. The order
        // of creation thus puts the list at index 0, above the note at index 1.
        grid = new DBGrid(splitter);
        grid->setObjectName(QStringLiteral("dbgLista"));
        note = new QPlainTextEdit(splitter);
        note->setObjectName(QStringLiteral("mmJegyzet"));
        layout->addWidget(splitter);
        auto *buttons = new QHBoxLayout;
        // The captions are narrow strings with accented letters, so they need fromUtf8; read as
        // Latin-1 they would come out garbled and with another width.
        for (const char *caption : {"Lezárás - Esemény rögzítése", "Mentés és bezárás", "Mégsem"}) {
            auto *button = new QPushButton(QString::fromUtf8(caption), this);
            // The count is taken before the button is added, which gives the names btn0, btn1 and
            // btn2.
            button->setObjectName(QStringLiteral("btn%1").arg(buttons->count()));
            buttons->addWidget(button);
        }
        layout->addLayout(buttons);
        // Asks for less than the contents need, which is what the size hint test is about: the
        // opened window has to end up larger.
        resize(360, 290);
    }
    QSplitter *splitter = nullptr;
    DBGrid *grid = nullptr;
    QPlainTextEdit *note = nullptr;
};

// A line edit of a class of our own: never highlighted.
class TSajatEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

namespace {

// The open-function pattern: with the one-window flag an open window of the class (and form
// type) comes to front instead of a new one.
TfrmTeszt *ShowTesztFrm(QWidget *pOwner, bool bOneFrm, int nType = 0)
{
    // Without the flag the lookup is skipped and a further window is opened, even when one of the
    // same class and type is already there.
    if (bOneFrm) {
        if (TfrmTeszt *open = FindMDIChild<TfrmTeszt>(nType, pOwner)) {
            open->BringToFront();
            return open;
        }
    }
    // The caller gets a plain pointer that it does not own: a child window is freed after it
    // closes, so a test that keeps the pointer past that holds it in a QPointer.
    auto *form = CreateForm<TfrmTeszt>(pOwner, nType, FormStyleMDIChild);
    form->Show();
    return form;
}

} // namespace

// A private settings folder and data folder, program type 0 (which stores window sizes), and
// a main window with its multiple-document area.
class BaseFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a valid folder the settings would have no private place to go, so the fixture
        // stops before it changes anything.
        ASSERT_TRUE(m_dir.isValid());
        // Kept before the identity is overwritten below, so that TearDown can put it back for
        // tests outside this fixture.
        m_savedIdentity = programIdentity();
        qputenv(SettingsFolderVariable, m_dir.filePath(QStringLiteral("settings")).toUtf8());
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        // The error log is written below this folder; ErrorLogRecordsCarryTheOwnerChain checks
        // that its file name starts with it.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        // Starts from a default identity, so a program type set by an earlier test, such as 15 in
        // the window size test, cannot carry over.
        programIdentity() = ProgramIdentity();
        // The same name as in key(), so the tests look into the very settings that the windows
        // use.
        programIdentity().RegistryKeyName = QStringLiteral("Teszt");
        closeLog().clear();

        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea;
        // The main window takes ownership of the area, so m_area is only a reference to it.
        m_main->setCentralWidget(m_area);
        m_main->resize(1000, 700);
        m_main->show(); // no control: the program shows its main window at start
        // Lookups that name no window, such as FindMDIChild<TfrmMasik>(), search this area.
        setMainMdiArea(m_area);
    }
    void TearDown() override
    {
        // The windows go while the environment still points into the temporary folder. Windows
        // write their settings when they are freed, so restoring the variables first could send
        // those values to the user's own settings.
        m_main.reset();
        flushDeletes();
        qunsetenv(SettingsFolderVariable);
        // A null array means that the variable was not set at all, and then it has to be removed
        // again. Setting it to an empty text would leave a different environment behind.
        if (m_savedDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedDataHome);
        programIdentity() = m_savedIdentity;
    }

    // Gives a new key object at each call. Tests take a fresh one after a window has written, so
    // that they read what is stored now.
    SettingsKey key() const { return SettingsKey::program(QStringLiteral("Teszt")); }
    QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }

    std::unique_ptr<QMainWindow> m_main;
    QMdiArea *m_area = nullptr;

private:
    // Deletes the folder with its contents when the fixture object is destroyed, which is after
    // TearDown and so after the last window is gone.
    QTemporaryDir m_dir;
    ProgramIdentity m_savedIdentity;
    QByteArray m_savedDataHome;
};

TEST_F(BaseFormTest, DesignOfTheBaseWindow)
{
    // FormPtr frees the window at the end of the scope, also when an ASSERT leaves the test early.
    FormPtr<TfrmBase> form(CreateForm<TfrmBase>(nullptr, 0, 0));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Alapform"));
    EXPECT_EQ(form->minimumSize(), QSize(352, 288));
    EXPECT_EQ(form->RegSectionName(), QStringLiteral("Classes\\TfrmBase"));
    EXPECT_EQ(form->objectName(), QStringLiteral("frmBase"));
    EXPECT_TRUE(form->ChildProperty());
    EXPECT_FALSE(form->ConfirmClose());

    struct Row {
        QAction *action;
        const char *name;
        const char *caption;
        // An empty sequence, written {} in the table, states that the action has no shortcut.
        QKeySequence shortCut;
    };
    const Row rows[] = {
        {form->FileNew1, "FileNew1", "Új", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {form->FileClose1, "FileClose1", "Bezár", {}},
        {form->FileOpen1, "FileOpen1", "Megnyit...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {form->FileSaveAs1, "FileSaveAs1", "Mentés...", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {form->FileExit1, "FileExit1", "Vége", {}},
        {form->EditCut1, "EditCut1", "Kivágás", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {form->EditCopy1, "EditCopy1", "Másolás", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {form->EditPaste1, "EditPaste1", "Beillesztés", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {form->HelpAbout1, "HelpAbout1", "Névjegy...", {}},
        {form->aProperty, "aProperty", "Tulajdonságok...", {}},
        {form->FileCloseAll1, "FileCloseAll1", "Mindent bezár", {}},
    };
    // Compares the counts as well, so an action added to the base window without a row in this
    // table fails the test.
    EXPECT_EQ(form->ActionList1->actions().size(), std::size(rows));
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Stops the test before the pointer is used in the checks below.
        ASSERT_NE(r.action, nullptr);
        EXPECT_EQ(form->ActionList1->findAction(QString::fromLatin1(r.name)), r.action);
        EXPECT_EQ(r.action->text(), QString::fromUtf8(r.caption));
        EXPECT_EQ(r.action->shortcut(), r.shortCut);
    }
    // The action starts disabled, and UpdateActions enables it from the ChildProperty flag, which
    // is on by default.
    EXPECT_FALSE(form->aProperty->isEnabled());
    form->UpdateActions();
    EXPECT_TRUE(form->aProperty->isEnabled());
}

TEST_F(BaseFormTest, FormStylesDecideHowTheWindowRuns)
{
    struct Row {
        int style;
        bool mdiChild;
        bool dialog;
        bool autoSaveSize;
        TFormBorderStyle border;
        int icons;
    };
    // Read across, style 1 is a dialog with a dialog border that does not save its size. Style 4
    // is a dialog too, but sizeable, so it does save it, and it has only the system menu icon.
    const Row rows[] = {
        {0, false, false, true, bsSizeable, AllBorderIcons}, {1, false, true, false, bsDialog, AllBorderIcons},
        {2, true, false, true, bsSizeable, AllBorderIcons},  {3, false, false, true, bsSizeToolWin, AllBorderIcons},
        {4, false, true, true, bsSizeable, biSystemMenu},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.style);
        FormPtr<TfrmTeszt> form(CreateForm<TfrmTeszt>(m_main.get(), 0, r.style));
        EXPECT_EQ(form->GetFormStyle(), r.style);
        EXPECT_EQ(form->IsMDIChild(), r.mdiChild);
        EXPECT_EQ(form->isDialog(), r.dialog);
        EXPECT_EQ(form->AutoSaveSize(), r.autoSaveSize);
        EXPECT_EQ(form->BorderStyle(), r.border);
        EXPECT_EQ(form->BorderIcons(), r.icons);
        // A child window lives inside a frame of the area and is therefore not a window in Qt's
        // sense; the other styles are.
        EXPECT_EQ(form->isWindow(), !r.mdiChild);
        if (r.mdiChild) {
            EXPECT_EQ(mdiFrameOf(form.get())->mdiArea(), m_area);
            // The frame must not change the size that init() gave the window, so the size is taken
            // from the window and not from its frame.
            EXPECT_EQ(form->size(), QSize(420, 320));
        }
    }

    // A plain window becomes a child window when its creator says so, and a dialog again.
    FormPtr<TfrmTeszt> plain(CreateForm<TfrmTeszt>(m_main.get(), 0, 0));
    // The switch happens after creation, so the window has to move into a frame of the area, and
    // SetDialogForm below has to take it out again.
    plain->SetMDIForm();
    EXPECT_TRUE(plain->IsMDIChild());
    plain->Show();
    EXPECT_EQ(m_area->activeSubWindow(), mdiFrameOf(plain.get()));
    plain->SetDialogForm();
    EXPECT_FALSE(plain->IsMDIChild());
    EXPECT_TRUE(plain->isWindow());
    EXPECT_EQ(plain->BorderStyle(), bsDialog);
    // It was created with style 0, which saves the size. Turning it into a dialog switches that
    // off, just as it does for style 1.
    EXPECT_FALSE(plain->AutoSaveSize());
}

TEST_F(BaseFormTest, ParameterObjectGivesTypeStyleAndOwner)
{
    // The arguments are owner, user, type and style in this order; the checks below find 33 as the
    // user and 2 as the form type.
    TDBFormParams params(m_main.get(), 33, 2, FormStyleMDIChild);
    params.SetTag(5);
    // The window keeps the address of the object and not a copy, so params has to outlive it.
    // Declared first, it is destroyed last.
    FormPtr<TfrmTeszt> form(CreateForm<TfrmTeszt>(&params));
    EXPECT_EQ(form->ParamObject(), &params);
    EXPECT_EQ(form->FormType(), 2);
    EXPECT_EQ(form->GetFormStyle(), FormStyleMDIChild);
    EXPECT_EQ(form->Owner(), m_main.get());
    EXPECT_TRUE(form->IsMDIChild());
    EXPECT_EQ(params.UserID(), 33);
    EXPECT_EQ(params.Tag(), 5);

    FormPtr<TfrmTeszt> plain(CreateForm<TfrmTeszt>(nullptr, 0, 0));
    EXPECT_EQ(plain->ParamObject(), nullptr);
    EXPECT_EQ(plain->Owner(), nullptr);
}

TEST_F(BaseFormTest, OneWindowFlagBringsTheOpenWindowToFront)
{
    TfrmTeszt *first = ShowTesztFrm(m_main.get(), true);
    // A second child takes the front place, so that the next call has something to bring the first
    // window in front of.
    auto *other = CreateForm<TfrmMasik>(m_main.get(), 0, FormStyleMDIChild);
    other->Show();
    EXPECT_EQ(m_area->activeSubWindow(), mdiFrameOf(other));

    EXPECT_EQ(ShowTesztFrm(m_main.get(), true), first);
    EXPECT_EQ(m_area->activeSubWindow(), mdiFrameOf(first));
    // Still two windows: the call returned the open one and created none.
    EXPECT_EQ(mdiChildren(m_area).size(), 2);

    // Bringing a window to front has to restore it as well, or the user would see no more than its
    // minimized title.
    mdiFrameOf(first)->showMinimized();
    EXPECT_EQ(ShowTesztFrm(m_main.get(), true), first);
    EXPECT_FALSE(mdiFrameOf(first)->isMinimized());

    TfrmTeszt *second = ShowTesztFrm(m_main.get(), false);
    EXPECT_NE(second, first);
    EXPECT_EQ(mdiChildren(m_area).size(), 3);

    // A closed window is not found any more.
    first->Close();
    second->Close();
    // No flushDeletes() comes before this, so the lookup must pass over windows that are closed
    // but perhaps not yet deleted.
    EXPECT_EQ(FindMDIChild<TfrmTeszt>(m_main.get()), nullptr);
    // Asking for the base class matches a window of a derived class; with both TfrmTeszt windows
    // closed, the other one is left.
    EXPECT_EQ(FindMDIChild(TfrmBase::staticMetaObject, m_main.get()), other);
    EXPECT_EQ(FindMDIChild<TfrmMasik>(), other); // the main window's area when none is given
}

TEST_F(BaseFormTest, LookupByClassIncludesDerivedClassesAndTheTypedOneTheFormType)
{
    auto *derived = CreateForm<TfrmTesztUtod>(m_main.get(), 2, FormStyleMDIChild);
    derived->Show();
    // The lookup without a type ignores it and so finds the window of type 2; the one for type 0
    // below finds nothing.
    EXPECT_EQ(FindMDIChild<TfrmTeszt>(m_main.get()), derived);
    EXPECT_EQ(FindMDIChild<TfrmTeszt>(2, m_main.get()), derived);
    EXPECT_EQ(FindMDIChild<TfrmTeszt>(0, m_main.get()), nullptr);
    EXPECT_EQ(FindMDIChild<TfrmMasik>(m_main.get()), nullptr);
    // The window's own lookup searches its own children when no window is given.
    EXPECT_EQ(derived->FindMDIForm(TfrmTeszt::staticMetaObject), nullptr);
    // With the main window given, the search covers that window's children, among them the window
    // that is asking.
    EXPECT_EQ(derived->FindMDIForm(TfrmTeszt::staticMetaObject, m_main.get()), derived);
    EXPECT_EQ(derived->FindMDIForm(TfrmTeszt::staticMetaObject, 2, m_main.get()), derived);

    // With the typed lookup each form type has its own window.
    TfrmTeszt *typeZero = ShowTesztFrm(m_main.get(), true, 0);
    EXPECT_NE(static_cast<QWidget *>(typeZero), static_cast<QWidget *>(derived));
    // The match is by class including derived ones and by type, so the derived window of type 2
    // answers for TfrmTeszt of type 2.
    EXPECT_EQ(ShowTesztFrm(m_main.get(), true, 2), derived);
}

TEST_F(BaseFormTest, ModalWindowReturnsItsResultAndStaysForItsCaller)
{
    // A QPointer turns null when the window is deleted, which lets the test prove that ShowModal
    // does not free it.
    QPointer<TfrmTeszt> form = CreateForm<TfrmTeszt>(m_main.get(), 0, FormStyleModal);
    // ShowModal does not return until the dialog ends, so the steps are queued beforehand and run
    // inside its event loop. If the window were gone by then, the timer would drop them.
    QTimer::singleShot(0, form, [&] {
        EXPECT_TRUE(form->isVisible());
        EXPECT_NE(modalFrameOf(form), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), modalFrameOf(form));
        // Setting a result other than 0 ends the dialog, and ShowModal returns that value.
        form->SetModalResult(IDOK);
    });
    EXPECT_EQ(form->ShowModal(), IDOK);
    EXPECT_EQ(form->ModalResult(), IDOK);
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isHidden());
    // The frame exists only while the dialog is shown; the window itself is hidden and can be
    // shown again, as the next steps do.
    EXPECT_EQ(modalFrameOf(form), nullptr);

    // Escape and "Bezár" both cancel.
    QTimer::singleShot(0, form, [&] { QTest::keyClick(modalFrameOf(form), Qt::Key_Escape); });
    EXPECT_EQ(form->ShowModal(), IDCANCEL);
    QTimer::singleShot(0, form, [&] { form->FileClose1->trigger(); });
    EXPECT_EQ(form->ShowModal(), IDCANCEL);
    // Carries out deletions that are still waiting, so the check that follows would notice a
    // window that was marked for deletion.
    flushDeletes();
    ASSERT_FALSE(form.isNull());
    form->Free();

    // A child window of the main window cannot be modal.
    FormPtr<TfrmTeszt> child(CreateForm<TfrmTeszt>(m_main.get(), 0, FormStyleMDIChild));
    // The result 0 is neither OK nor Cancel, and it comes back at once: no timer is queued here
    // that could end a dialog.
    EXPECT_EQ(child->ShowModal(), 0);
}

TEST_F(BaseFormTest, DialogEndsWithItsResultOrClosesWhenNotModal)
{
    QPointer<TfrmTeszt> form = CreateForm<TfrmTeszt>(m_main.get(), 0, FormStyleModal);
    // The flag stays on for the modal part to show that it does not get in the way of Escape
    // giving IDCANCEL.
    form->SetCloseOnEscape(true);
    // Shown modally: finishing gives the result; Esc is left to the frame (Cancel).
    QTimer::singleShot(0, form, [&] { form->FinishDialog(IDOK); });
    EXPECT_EQ(form->ShowModal(), IDOK);
    // The key goes to the window and not to its frame, so it must be passed on for the dialog to
    // be cancelled.
    QTimer::singleShot(0, form, [&] { QTest::keyClick(form, Qt::Key_Escape); });
    EXPECT_EQ(form->ShowModal(), IDCANCEL);
    ASSERT_FALSE(form.isNull());

    // Not modal: Esc closes the window only when it is asked to; finishing closes it.
    form->SetCloseOnEscape(false);
    form->Show();
    // The key is handled before the call returns, so visibility can be checked at once.
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    form->SetCloseOnEscape(true);
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    form->Show();
    // Without a modal loop there is nobody to receive the result, so finishing amounts to closing
    // the window.
    form->FinishDialog(IDOK);
    EXPECT_FALSE(form->isVisible());
    flushDeletes();
    ASSERT_FALSE(form.isNull());
    // Closing only hid this window. Unlike a child window it is left to its creator, who has to
    // free it.
    form->Free();
}

TEST_F(BaseFormTest, ChildWindowAsksBeforeClosingWhileModified)
{
    QPointer<TfrmTeszt> form = ShowTesztFrm(m_main.get(), false);
    form->SetConfirmClose(true);
    // The scripted answers are used up in order, one for each question, and the boxes are recorded
    // for the checks below.
    ScriptedMessageBoxes boxes({IDNO});
    form->FileClose1->trigger();
    // An ASSERT, because the next lines read the first entry of the list.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, CloseQuestion);
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Megerősítés"));
    EXPECT_EQ(boxes.shown()[0].buttons, MB_YESNO);
    // After a refused close nothing may be waiting for deletion, so the window has to survive
    // this.
    flushDeletes();
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->IsMDIChild());
    EXPECT_TRUE(mdiFrameOf(form)->isVisible());

    // The frame's own close button asks too; Yes closes and frees the window.
    boxes.addAnswer(IDYES);
    // Taken before closing, since the frame is deleted together with the window and both pointers
    // are checked afterwards.
    QPointer<MdiChildFrame> frame = mdiFrameOf(form);
    EXPECT_TRUE(frame->close());
    // The count covers the whole script: the refused close and this one.
    EXPECT_EQ(boxes.shown().size(), 2);
    flushDeletes();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(frame.isNull());

    // An unmodified window closes without a question.
    QPointer<TfrmTeszt> quiet = ShowTesztFrm(m_main.get(), false);
    boxes.clear();
    quiet->Close();
    flushDeletes();
    EXPECT_TRUE(quiet.isNull());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(BaseFormTest, ModalWindowAsksBeforeClosingWhileModified)
{
    FormPtr<TfrmTeszt> form(CreateForm<TfrmTeszt>(m_main.get(), 0, FormStyleModal));
    form->SetConfirmClose(true);
    // The two answers match the two results set below: the first is refused and the second goes
    // through.
    ScriptedMessageBoxes boxes({IDNO, IDYES});
    QTimer::singleShot(0, form.get(), [&] {
        form->SetModalResult(IDOK); // refused: the dialog stays, the result goes back to 0
        // Had the result stayed at IDOK after the refusal, the dialog could not be told from one
        // that is about to end.
        EXPECT_EQ(form->ModalResult(), 0);
        EXPECT_TRUE(modalFrameOf(form.get())->isVisible());
        form->SetModalResult(IDOK);
    });
    EXPECT_EQ(form->ShowModal(), IDOK);
    EXPECT_EQ(boxes.shown().size(), 2);
}

TEST_F(BaseFormTest, CloseAllClosesEveryChildFromTheBottomUp)
{
    FormPtr<TfrmFoablak> main(CreateForm<TfrmFoablak>(nullptr));
    setMainMdiArea(main->area);
    main->Show();
    // The children are deleted when they close, so the list holds QPointers that turn null and do
    // not dangle.
    QList<QPointer<TfrmTeszt>> children;
    for (const char *name : {"elso", "masodik", "harmadik"}) {
        auto *f = CreateForm<TfrmTeszt>(main.get(), 0, FormStyleMDIChild);
        f->setObjectName(QString::fromLatin1(name));
        f->Show();
        children << f;
    }
    main->UpdateActions();
    EXPECT_TRUE(main->FileCloseAll1->isEnabled());
    // MDIChildren lists the windows from the top down, which is the reverse of the order in which
    // they are closed.
    EXPECT_EQ(main->MDIChildren().first(), children[2]); // the last shown is on top

    children[1]->SetConfirmClose(true);
    // One answer is enough, as only the middle window has a question to ask.
    ScriptedMessageBoxes boxes({IDNO});
    main->FileCloseAll1->trigger();
    // From the bottom up "elso" closes, "masodik" asks and is refused, and "harmadik" closes after
    // it. A refusal thus does not stop the rest.
    EXPECT_EQ(closeLog(), (QStringList{QStringLiteral("elso"), QStringLiteral("harmadik")}));
    flushDeletes();
    EXPECT_TRUE(children[0].isNull());
    EXPECT_FALSE(children[1].isNull());
    EXPECT_TRUE(children[2].isNull());

    // One child left: "Mindent bezár" is off.
    main->UpdateActions();
    // With three children the action was on; with only "masodik" left it has to go off again.
    EXPECT_FALSE(main->FileCloseAll1->isEnabled());
}

TEST_F(BaseFormTest, PropertiesFollowTheActiveChildWindow)
{
    FormPtr<TfrmFoablak> main(CreateForm<TfrmFoablak>(nullptr));
    setMainMdiArea(main->area);
    main->Show();
    main->UpdateActions();
    EXPECT_TRUE(main->aProperty->isEnabled());
    // While no child is open, the main window's own flag decides whether the action is enabled.
    main->SetChildProperty(false);
    main->UpdateActions();
    EXPECT_FALSE(main->aProperty->isEnabled());
    main->SetChildProperty(true);

    auto *child = CreateForm<TfrmTeszt>(main.get(), 0, FormStyleMDIChild);
    child->Show();
    ASSERT_EQ(main->ActiveMDIChild(), child);
    // The child comes first: the main window's action follows the state of the active child, so
    // the child's state has to be current before the main window looks at it.
    child->UpdateActions();
    main->UpdateActions();
    EXPECT_TRUE(main->aProperty->isEnabled());
    child->SetChildProperty(false);
    child->UpdateActions();
    main->UpdateActions();
    EXPECT_FALSE(main->aProperty->isEnabled());

    // A direct call gets past the disabled action, so the handler has to check for itself that the
    // child allows it. The child's count stays 0.
    main->aPropertyExecute(main->aProperty);
    EXPECT_EQ(child->propertyPages, 0);
    child->SetChildProperty(true);
    child->UpdateActions();
    main->UpdateActions();
    // With the child's flag on again, the same action passes the request to the child, and the
    // count goes to 1.
    main->aProperty->trigger();
    EXPECT_EQ(child->propertyPages, 1);
}

TEST_F(BaseFormTest, TrimMenuHidesEmptySubmenus)
{
    QMenuBar bar;
    QMenu *torzs = bar.addMenu(QStringLiteral("Törzsadat"));
    torzs->addSeparator();
    torzs->addAction(QStringLiteral("Beállítások"));
    torzs->addSeparator();
    torzs->addAction(QStringLiteral("Rejtett"))->setVisible(false);

    QMenu *separators = bar.addMenu(QStringLiteral("Csak elválasztó"));
    separators->addSeparator();
    // An entry with the caption "-" counts as a separator, just like one made with addSeparator,
    // so this menu has nothing to offer.
    separators->addAction(QStringLiteral("-"));

    QMenu *hidden = bar.addMenu(QStringLiteral("Tervben rejtett"));
    hidden->addAction(QStringLiteral("Látható"));
    // Hidden by hand although it has a visible entry; trimming decides by the contents alone and
    // shows it again.
    hidden->menuAction()->setVisible(false);

    QMenu *outer = bar.addMenu(QStringLiteral("Külső"));
    QMenu *inner = outer->addMenu(QStringLiteral("Belső"));
    // The inner menu has nothing visible left, and the outer one then holds only that hidden menu
    // and a separator, so both have to go.
    inner->addAction(QStringLiteral("Tiltott"))->setVisible(false);
    outer->addSeparator();

    QMenu *empty = bar.addMenu(QStringLiteral("Üres"));

    // Counts entries that are visible and not separators: of the five in this menu only
    // "Beállítások" qualifies.
    EXPECT_EQ(TfrmBase::TrimMenu(torzs), 1);
    EXPECT_EQ(TfrmBase::TrimMenu(separators), 0);
    EXPECT_EQ(TfrmBase::TrimMenu(&bar), 3); // Törzsadat, Tervben rejtett, Üres
    EXPECT_TRUE(torzs->menuAction()->isVisible());
    EXPECT_FALSE(separators->menuAction()->isVisible());
    EXPECT_TRUE(hidden->menuAction()->isVisible());
    EXPECT_FALSE(inner->menuAction()->isVisible());
    EXPECT_FALSE(outer->menuAction()->isVisible());
    // A menu without entries of its own is left alone; it is hidden only when it has entries and
    // none of them is to be seen.
    EXPECT_TRUE(empty->menuAction()->isVisible());

    // An entry that shows later brings the nested submenus back.
    inner->addAction(QStringLiteral("Engedett"));
    // The new entry makes the inner menu visible, that makes the outer one visible, and the count
    // on the bar rises from 3 to 4.
    EXPECT_EQ(TfrmBase::TrimMenu(&bar), 4);
    EXPECT_TRUE(inner->menuAction()->isVisible());
    EXPECT_TRUE(outer->menuAction()->isVisible());
    EXPECT_EQ(TfrmBase::TrimMenu(nullptr), 0);
}

TEST_F(BaseFormTest, AnsiContainsTextsIgnoresCase)
{
    // One matching text is enough, and ignoring case has to work for accented letters too:
    // "ÜGYFÉL" matches "Ügyfél".
    EXPECT_TRUE(
        TfrmBase::AnsiContainsTexts(QStringLiteral("Ügyfél adatai"), {QStringLiteral("x"), QStringLiteral("ÜGYFÉL")}));
    EXPECT_FALSE(TfrmBase::AnsiContainsTexts(QStringLiteral("Ügyfél"), {QStringLiteral("cím")}));
    EXPECT_FALSE(TfrmBase::AnsiContainsTexts(QStringLiteral("Ügyfél"), {}));
    EXPECT_FALSE(TfrmBase::AnsiContainsTexts(QStringLiteral("Ügyfél"), {QString()}));
}

TEST_F(BaseFormTest, EachFormTypeKeepsItsOwnSection)
{
    QPointer<TfrmTeszt> plain = ShowTesztFrm(m_main.get(), false, 0);
    QPointer<TfrmTeszt> typed = ShowTesztFrm(m_main.get(), false, 2);
    EXPECT_EQ(plain->GetRegSectionName(), QStringLiteral("Classes\\TfrmTeszt"));
    // The type is appended to the class name when it is not 0, so the two windows write to
    // "TfrmTeszt" and "TfrmTeszt2".
    EXPECT_EQ(typed->GetRegSectionName(), QStringLiteral("Classes\\TfrmTeszt2"));
    // RegSectionName is the name without the type, so two types of one class share it;
    // GetRegSectionName is the one used for storing.
    EXPECT_EQ(typed->RegSectionName(), QStringLiteral("Classes\\TfrmTeszt"));
    retype(plain->edNev, QStringLiteral("nulla"));
    retype(typed->edNev, QStringLiteral("kettes"));
    plain->Close();
    typed->Close();
    // Lets the closed windows go, so that their values are in the settings before they are read
    // below.
    flushDeletes();
    ASSERT_TRUE(plain.isNull());

    EXPECT_EQ(key().readString(QStringLiteral("Classes\\TfrmTeszt"), QStringLiteral("edNev")), QStringLiteral("nulla"));
    EXPECT_EQ(key().readString(QStringLiteral("Classes\\TfrmTeszt2"), QStringLiteral("edNev")),
              QStringLiteral("kettes"));
    EXPECT_EQ(ShowTesztFrm(m_main.get(), false, 2)->edNev->text(), QStringLiteral("kettes"));
    EXPECT_EQ(ShowTesztFrm(m_main.get(), false, 0)->edNev->text(), QStringLiteral("nulla"));
    // A derived class keeps its own section.
    FormPtr<TfrmTesztUtod> derived(CreateForm<TfrmTesztUtod>(nullptr, 0, 0));
    EXPECT_EQ(derived->GetRegSectionName(), QStringLiteral("Classes\\TfrmTesztUtod"));
    // The text "nulla" is stored for TfrmTeszt by now, so seeing the default proves that the
    // derived class does not read its parent's section.
    EXPECT_EQ(derived->edNev->text(), QStringLiteral("alap"));
}

TEST_F(BaseFormTest, ControlsOfEveryKindRoundTripThroughTheSettings)
{
    {
        // Lives in an inner block, because the window writes its settings when FormPtr frees it at
        // the closing brace. The second window below can then read them.
        FormPtr<TfrmTeszt> form(CreateForm<TfrmTeszt>(nullptr, 0, 0));
        // Nothing stored yet: the defaults.
        EXPECT_EQ(form->edNev->text(), QStringLiteral("alap"));
        EXPECT_TRUE(form->cbAktiv->isChecked());
        EXPECT_EQ(form->cbTipus->currentIndex(), 1);
        EXPECT_EQ(form->dtDatum->dateTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
        EXPECT_EQ(form->seDarab->value(), 7);
        EXPECT_TRUE(form->rgValasz->findChildren<QRadioButton *>()[2]->isChecked());
        EXPECT_EQ(form->mmMegjegyzes->toPlainText(), QStringLiteral("első\nmásodik"));

        form->Show();
        // The apostrophes have to come back as typed, without being doubled or taken for quotation
        // marks around the value.
        retype(form->edNev, QStringLiteral("Kovács 'Pista'"));
        tick(form->cbAktiv, false);
        ASSERT_TRUE(chooseIndexByKeys(form->cbTipus, 2));
        // A leap day and a late second: a value cut to the date or to minutes would not compare
        // equal after reading.
        ASSERT_TRUE(typeMoment(form->dtDatum, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58))));
        retype(form->seDarab, QStringLiteral("512"));
        // The buttons exclude each other, so checking the first clears the third, which was the
        // default; both are checked after reopening.
        tick(form->rgValasz->findChildren<QRadioButton *>()[0], true);
        // The text ends in a line break, which would be lost if the stored value were trimmed.
        retype(form->mmMegjegyzes, QStringLiteral("egy\nkettő\n"));
    }
    FormPtr<TfrmTeszt> form(CreateForm<TfrmTeszt>(nullptr, 0, 0));
    EXPECT_EQ(form->edNev->text(), QStringLiteral("Kovács 'Pista'"));
    EXPECT_FALSE(form->cbAktiv->isChecked());
    EXPECT_EQ(form->cbTipus->currentIndex(), 2);
    EXPECT_EQ(form->dtDatum->dateTime(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    EXPECT_EQ(form->seDarab->value(), 512);
    EXPECT_TRUE(form->rgValasz->findChildren<QRadioButton *>()[0]->isChecked());
    EXPECT_FALSE(form->rgValasz->findChildren<QRadioButton *>()[2]->isChecked());
    EXPECT_EQ(form->mmMegjegyzes->toPlainText(), QStringLiteral("egy\nkettő\n"));
}

TEST_F(BaseFormTest, StoredComboIndexBeyondTheListSelectsTheLastItem)
{
    SettingsKey k = key();
    // Index 9 does not exist in a list of three items, so the selection is brought down to the
    // last one, index 2.
    k.writeInteger(QStringLiteral("Classes\\TfrmTeszt"), QStringLiteral("cbTipus"), 9);
    k.writeString(QStringLiteral("Classes\\TfrmTeszt"), QStringLiteral("seDarab"), QStringLiteral("sok"));
    // Writes the values out before the window is created, since the window reads them through a
    // key of its own.
    k.sync();
    FormPtr<TfrmTeszt> form(CreateForm<TfrmTeszt>(nullptr, 0, 0));
    EXPECT_EQ(form->cbTipus->currentIndex(), 2);
    EXPECT_EQ(form->seDarab->value(), 7); // a value of the wrong kind reads as the default
}

TEST_F(BaseFormTest, HighlightSettingsAreReadWithTheirDefaults)
{
    {
        FormPtr<TfrmTeszt> form(CreateForm<TfrmTeszt>(nullptr, 0, 0));
        EXPECT_FALSE(form->IsHighLightColor());
        EXPECT_EQ(form->HighLightColor(), QColor(0xA6, 0xCA, 0xF0));
        EXPECT_EQ(form->Application_Titles, QStringLiteral("Teszt"));
    }
    SettingsKey k = key();
    k.writeBool(QStringLiteral("Settings"), QStringLiteral("Aktiv szin van"), true);
    // The stored number has only its middle byte set, which comes back as full green with no red
    // or blue.
    k.writeInteger(QStringLiteral("Settings"), QStringLiteral("Aktiv szin"), 0x00FF00);
    k.sync();
    FormPtr<TfrmTeszt> form(CreateForm<TfrmTeszt>(nullptr, 0, 0));
    EXPECT_TRUE(form->IsHighLightColor());
    EXPECT_EQ(form->HighLightColor(), QColor(0, 0xFF, 0));
}

TEST_F(BaseFormTest, WindowSizeIsWrittenOnlyOutsideTheSuitesPrograms)
{
    struct Row {
        int programType;
        int style;
        bool positionSetting;
        bool written;
    };
    // For program type 0 the size is written when the style is not a dialog and the "Position"
    // setting is on. The rows with types 6 and 12 to 15 differ from the first row only in the
    // program type, so that alone must stop the writing.
    const Row rows[] = {
        {0, FormStyleMDIChild, true, true},   {0, FormStylePlain, true, true},
        {0, FormStyleModal, true, false}, // dialogs do not save their size
        {0, FormStyleMDIChild, false, false}, {6, FormStyleMDIChild, true, false},
        {12, FormStyleMDIChild, true, false}, {13, FormStyleMDIChild, true, false},
        {14, FormStyleMDIChild, true, false}, {15, FormStyleMDIChild, true, false},
    };
    const QString section = QStringLiteral("Classes\\TfrmTeszt");
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.programType << " style " << r.style);
        SettingsKey k = key();
        // Removes what the row before may have written, so that a value found afterwards comes
        // from this row.
        k.deleteValue(section, QStringLiteral("Height"));
        k.deleteValue(section, QStringLiteral("Width"));
        k.writeBool(QStringLiteral("Classes"), QStringLiteral("Position"), r.positionSetting);
        k.sync();
        programIdentity().ProgramType = r.programType;
        auto *form = CreateForm<TfrmTeszt>(m_main.get(), 0, r.style);
        form->Show();
        // Measured on the host window, which for a child window is not the form itself, and taken
        // before Free(), since nothing is left to measure after it.
        const QSize size = form->HostWindow()->size();
        form->Free();
        flushDeletes();
        // A new key, so that the values are looked up after the window has written them.
        SettingsKey after = key();
        EXPECT_EQ(after.valueExists(section, QStringLiteral("Height")), r.written);
        if (r.written) {
            EXPECT_EQ(after.readInteger(section, QStringLiteral("Height"), 0), size.height());
            EXPECT_EQ(after.readInteger(section, QStringLiteral("Width"), 0), size.width());
        }
    }
}

TEST_F(BaseFormTest, OwnedWindowsWriteTheirSettingsWhenTheOwnerIsFreed)
{
    auto *main = CreateForm<TfrmFoablak>(nullptr);
    auto *owned = CreateForm<TfrmTeszt>(main, 0, FormStyleModal);
    retype(owned->edNev, QStringLiteral("tulajdonos"));
    // Only the main window is freed by hand. The owned window goes with it and has to write its
    // settings on that path too, though it was not closed or even shown.
    main->Free();
    EXPECT_EQ(key().readString(QStringLiteral("Classes\\TfrmTeszt"), QStringLiteral("edNev")),
              QStringLiteral("tulajdonos"));
}

TEST_F(BaseFormTest, FocusedEditorsAreHighlighted)
{
    FormPtr<TfrmTeszt> form(CreateForm<TfrmTeszt>(nullptr, 0, 0));
    // A read-only edit cannot take input, so it must keep its colour even while it has the focus.
    auto *readOnly = new QLineEdit(form.get());
    readOnly->setReadOnly(true);
    auto *own = new TSajatEdit(form.get());
    form->layout()->addWidget(readOnly);
    form->layout()->addWidget(own);
    form->SetIsHighLightColor(true);
    form->SetHighLightColor(QColor(Qt::yellow));
    const QColor normal = form->edNev->palette().color(QPalette::Base);
    // If the normal colour were yellow already, the checks below could not tell highlighted from
    // not highlighted.
    ASSERT_NE(normal, QColor(Qt::yellow));
    form->Show();
    // Qt gives the keyboard focus only to widgets of the active window, so the window has to be
    // made active before setFocus has an effect.
    QApplication::setActiveWindow(form.get());

    form->edNev->setFocus();
    // Activation can take a moment, so the test waits for the focus before it looks at the colour.
    ASSERT_EVENTUALLY_EQ(QApplication::focusWidget(), form->edNev);
    EXPECT_EQ(form->edNev->palette().color(QPalette::Base), QColor(Qt::yellow));

    form->seDarab->setFocus();
    // Moving the focus has to undo the highlight on the control that loses it, back to the colour
    // noted at the start.
    EXPECT_EQ(form->edNev->palette().color(QPalette::Base), normal);
    EXPECT_EQ(form->seDarab->palette().color(QPalette::Base), QColor(Qt::yellow));

    readOnly->setFocus();
    EXPECT_NE(readOnly->palette().color(QPalette::Base), QColor(Qt::yellow));
    // The control that had the focus loses its colour also when the next one is not highlighted
    // itself.
    EXPECT_NE(form->seDarab->palette().color(QPalette::Base), QColor(Qt::yellow));

    own->setFocus();
    ASSERT_EVENTUALLY_EQ(QApplication::focusWidget(), own);
    EXPECT_NE(own->palette().color(QPalette::Base), QColor(Qt::yellow));

    // Highlighting off: nothing changes.
    form->SetIsHighLightColor(false);
    form->edNev->setFocus();
    EXPECT_EQ(form->edNev->palette().color(QPalette::Base), normal);
}

TEST_F(BaseFormTest, ComponentChainNamesEveryOwner)
{
    // The application is an owner that is not a window; it gives the main window an owner without
    // becoming a link in the chain.
    auto *main = CreateForm<TfrmMasik>(qApp, 0, 0);
    main->setObjectName(QStringLiteral("frmFo"));
    FormPtr<TfrmMasik> mainGuard(main);
    // Not put in a FormPtr: it belongs to main and is freed with it, so a second owner would free
    // it twice.
    auto *form = CreateForm<TfrmTeszt>(main, 0, 0);
    form->setObjectName(QStringLiteral("frmUgyfel"));

    // The chain runs from the outermost owner down to the component, each link written as "->",
    // class name, "- Name:" and object name.
    EXPECT_EQ(TfrmBase::GetComponentHierarchia(form->btnOk),
              QStringLiteral("->TfrmMasik- Name:frmFo->TfrmTeszt- Name:frmUgyfel->QPushButton- Name:btnOk"));
    // The same chain works for an action, which is no widget: its owner is the form that holds it.
    EXPECT_EQ(TfrmBase::GetComponentHierarchia(form->FileOpen1),
              QStringLiteral("->TfrmMasik- Name:frmFo->TfrmTeszt- Name:frmUgyfel->QAction- Name:FileOpen1"));
    EXPECT_EQ(TfrmBase::GetComponentHierarchia(main), QStringLiteral("->TfrmMasik- Name:frmFo"));
    EXPECT_EQ(TfrmBase::GetComponentHierarchia(qApp), QString());
    EXPECT_EQ(TfrmBase::GetComponentHierarchia(nullptr), QString());

    FormPtr<TfrmTeszt> orphan(CreateForm<TfrmTeszt>(nullptr, 0, 0));
    // A form without an owner is not named, so the chain starts at the button. The main window
    // above is named because it has the application as its owner.
    EXPECT_EQ(TfrmBase::GetComponentHierarchia(orphan->btnOk), QStringLiteral("->QPushButton- Name:btnOk"));
}

TEST_F(BaseFormTest, ErrorLogRecordsCarryTheOwnerChain)
{
    auto *form = CreateForm<TfrmTeszt>(qApp, 0, 0);
    FormPtr<TfrmTeszt> guard(form);
    form->setObjectName(QStringLiteral("frmUgyfel"));
    // Only the last part of the path matters, and no such program has to exist: the log takes its
    // name from it without the extension.
    const QString program = QStringLiteral("/opt/kalvora/Somarin.exe");
    const QString file = ErrorLogFileName(program);
    EXPECT_TRUE(file.startsWith(dataDir()));
    EXPECT_TRUE(file.endsWith(QStringLiteral("/Somarin.log")));
    // Backslashes have to separate folders on every platform, or the whole path would end up in
    // the name of the log.
    EXPECT_TRUE(ErrorLogFileName(QStringLiteral("C:\\Kalvora\\Drumont.exe")).endsWith(QStringLiteral("/Drumont.log")));
    EXPECT_TRUE(ErrorLogFileName(QStringLiteral("/usr/bin/somarin")).endsWith(QStringLiteral("/somarin.log")));

    TfrmBase::LogException(form->btnOk, program, QStringLiteral("It's broken"));
    // The text holds a percent sign and "%1", which have to arrive unchanged and not be taken for
    // a place to fill in.
    TfrmBase::LogException(nullptr, program, std::runtime_error("Hiba 100% %1"));

    QFile log(file);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // Apostrophes in the message are doubled inside the quotation marks, and a record without a
    // component has an empty chain. The anchors at both ends make sure that the file holds these
    // two records, in order, and nothing else.
    const QRegularExpression expected(QStringLiteral(
        "^Dátum: \\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}:\\d{2}, Hiba: 'It''s broken', "
        "Osztály: '->TfrmTeszt- Name:frmUgyfel->QPushButton- Name:btnOk'\\.\\n\\n"
        "Dátum: \\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}:\\d{2}, Hiba: 'Hiba 100% %1', Osztály: ''\\.\\n\\n$"));
    EXPECT_TRUE(expected.match(text).hasMatch()) << text.toStdString();

    // A log that cannot be written is skipped without a word.
    QFile::remove(file);
    // mkpath creates a folder under the name of the log, so that opening it for writing has to
    // fail.
    ASSERT_TRUE(QDir().mkpath(file)); // a folder where the file should be
    TfrmBase::LogException(form, program, QStringLiteral("elveszik"));
    EXPECT_TRUE(QFileInfo(file).isDir());
}

namespace {

// Drags a splitter's first handle by dy pixels with the mouse.
void dragSplitter(QSplitter *splitter, int dy)
{
    // Handle 0 lies before the first widget and is not shown; handle 1 is the one between the list
    // and the note.
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint start = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    // Built by hand because the handle drags only while the event reports the left button as held.
    // The button that caused a move is none, hence NoButton in one place and LeftButton in the
    // next.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, dy)), handle->mapToGlobal(QPointF(start + QPoint(0, dy))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, dy));
}

} // namespace

TEST_F(BaseFormTest, EveryWindowOpensAtLeastAtItsDesignsSizeHintWithNothingCutOff)
{
    for (const int style : {FormStylePlain, FormStyleModal, FormStyleMDIChild, FormStyleTool}) {
        SCOPED_TRACE(style);
        FormPtr<TfrmOsztott> form(CreateForm<TfrmOsztott>(m_main.get(), 0, style));
        QSize size;
        QStringList faults;
        // Takes the measurements while the window is open, as a dialog is closed again before
        // ShowModal returns to the checks below.
        auto look = [&](TfrmOsztott &f) {
            size = f.size();
            faults = layoutFaults(&f);
        };
        if (style == FormStyleModal) {
            whenModalShown<TfrmOsztott>([&](TfrmOsztott &f) {
                look(f);
                // Ends the modal loop; without it ShowModal would not return and the test would
                // hang.
                f.Close();
            });
            form->ShowModal();
        } else {
            form->Show();
            look(*form);
        }
        // The hint comes from the layout with its splitter and long captions. Width and height are
        // checked separately, because either one alone could be too small.
        EXPECT_GE(size.width(), form->sizeHint().width());
        EXPECT_GE(size.height(), form->sizeHint().height());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(BaseFormTest, AWindowComesBackWithTheSizeAndSplitterItWasClosedWith)
{
    struct Row {
        int style;
        bool sizeKept;
    };
    // A dialog's border is fixed: it opens at its design's size; its splitter is kept.
    const Row rows[] = {{FormStyleMDIChild, true}, {FormStylePlain, true}, {FormStyleTool, true}, {FormStyleModal, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.style);
        QSize closedSize;
        QList<int> closedSizes;
        // Plays the user's part in the first opening: resizes where the style allows it, drags the
        // splitter, notes the result and closes.
        auto change = [&](TfrmOsztott &f) {
            if (r.sizeKept) {
                const QSize opened = f.size();
                // Resizes the host, which for a child window is its frame. The form inside has to
                // grow by the same 120 by 150 pixels.
                f.HostWindow()->resize(f.HostWindow()->size() + QSize(120, 150));
                EXPECT_EVENTUALLY_EQ(f.size(), opened + QSize(120, 150));
            }
            const QList<int> before = f.splitter->sizes();
            dragSplitter(f.splitter, 60);
            // Makes sure that the drag did something. Otherwise the comparison after reopening
            // would hold even if nothing had been stored.
            EXPECT_NE(f.splitter->sizes(), before);
            // Noted after the drag and just before closing, so these are the values that the next
            // window has to come up with.
            closedSize = f.size();
            closedSizes = f.splitter->sizes();
            f.Close();
        };
        // Opens a new window in the row's style and lets the given step work on it while it is
        // shown; that step has to close the window.
        auto reopen = [&](const std::function<void(TfrmOsztott &)> &handle) {
            FormPtr<TfrmOsztott> form(CreateForm<TfrmOsztott>(m_main.get(), 0, r.style));
            if (r.style == FormStyleModal) {
                whenModalShown<TfrmOsztott>([&](TfrmOsztott &f) { handle(f); });
                form->ShowModal();
            } else {
                form->Show();
                handle(*form);
            }
            flushDeletes();
            // The closed child was deleted by the flush above, so FormPtr must give up its pointer
            // or it would free the window a second time.
            if (r.style == FormStyleMDIChild)
                form.release(); // freed with its frame
        };
        QSize designSize;
        reopen([&](TfrmOsztott &f) {
            // Read before change() touches the window, because a dialog is expected to open at
            // this size again.
            designSize = f.size();
            change(f);
        });
        flushDeletes();
        reopen([&](TfrmOsztott &f) {
            EXPECT_EQ(f.size(), r.sizeKept ? closedSize : designSize);
            EXPECT_EQ(f.splitter->sizes(), closedSizes);
            f.Close();
        });
        flushDeletes();
        SettingsKey k = key();
        // Clears what this row stored. All rows use the same section, so the next style would
        // otherwise open with this one's size.
        k.deleteSection(QStringLiteral("Classes\\TfrmOsztott"));
        k.sync();
    }
}

TEST_F(BaseFormTest, TheUsersLayoutIsNeitherReadNorWrittenWhenPositionIsOff)
{
    SettingsKey k = key();
    k.writeBool(QStringLiteral("Classes"), QStringLiteral("Position"), false);
    // Larger than the window would open by itself, so a window this wide would show that the value
    // had been read.
    k.writeInteger(QStringLiteral("Classes\\TfrmOsztott"), QStringLiteral("WindowWidth"), 2000);
    k.writeInteger(QStringLiteral("Classes\\TfrmOsztott"), QStringLiteral("WindowHeight"), 1500);
    k.sync();
    auto *form = CreateForm<TfrmOsztott>(m_main.get(), 0, FormStyleMDIChild);
    form->Show();
    EXPECT_LT(form->width(), 2000);
    // Gives the window a new size, so that there would be something to write on closing. The
    // stored 2000 has to stay as it is.
    form->HostWindow()->resize(700, 600);
    form->Close();
    flushDeletes();
    EXPECT_EQ(key().readInteger(QStringLiteral("Classes\\TfrmOsztott"), QStringLiteral("WindowWidth"), 0), 2000);
    EXPECT_FALSE(key().valueExists(QStringLiteral("Classes\\TfrmOsztott"), QStringLiteral("Splitter_Splitter1")));
}

TEST_F(BaseFormTest, AListInASplitterKeepsThreeRowsWhateverTheUserDrags)
{
    auto *form = CreateForm<TfrmOsztott>(m_main.get(), 0, FormStyleMDIChild);
    form->Show();
    // Far more than the height of the window in both directions, so the handle is pushed to its
    // limits, first towards the list and then towards the note.
    for (const int dy : {-2000, 2000}) {
        SCOPED_TRACE(dy);
        dragSplitter(form->splitter, dy);
        const QStringList faults = layoutFaults(form);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        // Measured on the viewport, which leaves out the header, so three full rows of data have
        // to fit.
        EXPECT_GE(form->grid->viewport()->height(), 3 * form->grid->verticalHeader()->defaultSectionSize());
    }
    // A stored layout that would hide the list does not either.
    form->Close();
    flushDeletes();
    SettingsKey k = key();
    // The list is given no height and the note 900. The value lies in the section of type 2, which
    // is why the window below is created with that type.
    k.writeString(QStringLiteral("Classes\\TfrmOsztott2"), QStringLiteral("Splitter_Splitter1"), QStringLiteral("0,900"));
    k.sync();
    form = CreateForm<TfrmOsztott>(m_main.get(), 2, FormStyleMDIChild);
    form->Show();
    // The limit on the list has to hold for a layout that is read as well as for one that is
    // dragged.
    EXPECT_TRUE(layoutFaults(form).isEmpty()) << layoutFaults(form).join(QLatin1Char('\n')).toStdString();
    form->Close();
    flushDeletes();
}

#include "BaseFormTest.moc"
