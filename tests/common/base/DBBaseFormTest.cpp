/*
 * Exercises the database base window TfrmDBBase through real widgets: its dataset actions, the
 * rights walk over tagged actions, field checks, stored control settings and refreshing of
 * datasets. TfrmDBTeszt builds a window on in-memory datasets in its constructor, and its
 * FormCreate then opens them and reads the settings. The fixtures first redirect settings and data
 * to a temporary folder, so the environment has to exist before a window and go after it. The DB
 * fixture adds a connected data module and a table, and checks posted rows with direct SQL. Input
 * mostly goes through keys, clicks and focus, since the window picks the dataset to act on by the
 * focused control.
 */
#include "common/ui/base/DBBaseForm.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/ObjectTag.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Section under which the window keeps its control values, one entry per object name; the settings
// test reads and writes it directly to check what the window stored.
const QString DBTesztSection = QStringLiteral("Classes\\TfrmDBTeszt");

} // namespace

// A private settings folder and data folder, and a program identity of its own.
class DBBaseFormEnvironment {
public:
    explicit DBBaseFormEnvironment(int programType = 14)
    {
        // The identity is one object shared by the whole process and handed out by reference, so
        // it is copied here and put back in the destructor.
        m_savedIdentity = programIdentity();
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        // Both variables have to be in place before a window or data module looks up its folders;
        // afterwards everything lands under the temporary folder.
        qputenv(SettingsFolderVariable, m_dir.filePath(QStringLiteral("settings")).toUtf8());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        // Start from a default identity, so that no value set by an earlier test leaks into this
        // one.
        programIdentity() = ProgramIdentity();
        programIdentity().ProgramType = programType;
        programIdentity().RegistryKeyName = QStringLiteral("Teszt DB");
    }
    ~DBBaseFormEnvironment()
    {
        qunsetenv(SettingsFolderVariable);
        // qgetenv gives a null array for a variable that did not exist and an empty one for a
        // variable set to nothing; only the null case may be unset again.
        if (m_savedDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedDataHome);
        programIdentity() = m_savedIdentity;
    }
    // Uses the same name as RegistryKeyName above, so a test opens the very settings a window has
    // written.
    SettingsKey key() const { return SettingsKey::program(QStringLiteral("Teszt DB")); }

private:
    // The folder is deleted with this member, which happens after the destructor body has already
    // turned the environment variables away from it.
    QTemporaryDir m_dir;
    ProgramIdentity m_savedIdentity;
    QByteArray m_savedDataHome;
};

// A database window with a record of a client, a code list and a data-aware control of
// every kind; the controls of the client sit on the second tab page.
class TfrmDBTeszt : public TfrmDBBase {
    Q_OBJECT
public:
    TfrmDBTeszt(QObject *owner, int user, int type = 0, int style = 0)
        : TfrmDBBase(owner, user, type, style)
    {
        // The controls and datasets are built here, before FormCreate runs, so the caller can
        // still set the flags below in between.
        init();
    }
    explicit TfrmDBTeszt(TDBFormParams *params)
        : TfrmDBBase(params)
    {
        init();
    }

    Dataset *quMaster = nullptr;
    DataSource *dsMaster = nullptr;
    Dataset *quTipus = nullptr;
    DataSource *dsTipus = nullptr;
    QTabWidget *pages = nullptr;
    QWidget *page1 = nullptr;
    QWidget *page2 = nullptr;
    DBEdit *edNev = nullptr;
    DBEdit *edSzam = nullptr;
    DBCheckBox *cbAktiv = nullptr;
    DBComboBox *cbNem = nullptr;
    DBLookupComboBox *lcTipus = nullptr;
    DBDateTimePicker *dtDatum = nullptr;
    DBMemo *mmMegj = nullptr;
    DBEdit *edTipusNev = nullptr;
    DBLookupComboBox *lcSzuro = nullptr;
    QLineEdit *edKereses = nullptr;
    QAction *aJogos = nullptr;
    QAction *aSzabad = nullptr;
    QAction *aBelso = nullptr;
    // This flag and insertAtStart are read in FormCreate. A test that wants other values
    // constructs the window itself and sets them before AfterConstruction.
    bool readSettings = true;
    bool insertAtStart = false;

    // Gives the field object of the client dataset; its value is that of the current record, so it
    // changes as the dataset moves.
    Field *f(const char *name) const { return quMaster->fieldByName(QString::fromLatin1(name)); }

protected:
    void FormCreate(QObject *Sender) override
    {
        // The order counts: the code list is open before the clients that refer to it, and a new
        // record exists before the settings are read, so that stored values of the data-aware
        // controls have a record to go into.
        TfrmDBBase::FormCreate(Sender);
        quTipus->open();
        quMaster->open();
        if (insertAtStart)
            quMaster->append();
        if (readSettings)
            OpenRegIniFile(true);
    }
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override
    {
        // The base class handles its own values first. In the calls below the second argument is
        // the value used when nothing is stored, and bRead picks the direction: true loads into
        // the control, false stores from it.
        TfrmDBBase::SerializeRegIniFile(riName, bRead);
        SerializeControl(edNev, QStringLiteral("alap"), bRead);
        SerializeControl(cbAktiv, true, bRead);
        // The combo box is kept by item index, not by field value: default 1 selects the second
        // item, which puts N into the field.
        SerializeControl(cbNem, 1, bRead);
        SerializeControl(lcTipus, QVariant(), bRead);
        SerializeControl(dtDatum, QDateTime(QDate(2000, 1, 1), QTime(0, 0)), bRead);
        SerializeControl(mmMegj, QStringLiteral("memo"), bRead);
        // This box and the search box have no data field; their own key or text is what gets kept.
        SerializeControl(lcSzuro, 2, bRead);
        SerializeControl(edKereses, QStringLiteral("keres"), bRead);
    }

private:
    void init()
    {
        // Builds everything the window needs without a database. Datasets come first, then the
        // controls that bind to them, and the actions last.
        quMaster = new Dataset(this);
        quMaster->setObjectName(QStringLiteral("quMaster"));
        quMaster->addField(QStringLiteral("Nev"), FieldKind::String, 40).setDisplayLabel(str("Név"));
        quMaster->addField(QStringLiteral("Szam"), FieldKind::Integer).setDisplayLabel(str("Szám"));
        quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean);
        quMaster->addField(QStringLiteral("Nem"), FieldKind::String, 1);
        quMaster->addField(QStringLiteral("TipusID"), FieldKind::Integer);
        quMaster->addField(QStringLiteral("Datum"), FieldKind::Date);
        quMaster->addField(QStringLiteral("Megj"), FieldKind::Memo);
        // The in-memory table is made from the fields added so far, so all of them have to be
        // declared before this call.
        quMaster->createDataSet();
        dsMaster = new DataSource(quMaster, this);

        quTipus = new Dataset(this);
        quTipus->addField(QStringLiteral("TipusID"), FieldKind::Integer);
        quTipus->addField(QStringLiteral("TipusNev"), FieldKind::String, 30);
        quTipus->createDataSet();
        // Two codes, 1 Rendszeres and 2 Eseti; the tests refer to these keys and count on exactly
        // two records at the start.
        for (const auto &[id, name] : {std::pair{1, "Rendszeres"}, std::pair{2, "Eseti"}}) {
            quTipus->append();
            // no control: the window's own code list, filled as it opens
            quTipus->fieldByName(QStringLiteral("TipusID"))->setValue(id);
            // no control: the window's own code list, filled as it opens
            quTipus->fieldByName(QStringLiteral("TipusNev"))->setValue(QString::fromLatin1(name));
            quTipus->post();
        }
        dsTipus = new DataSource(quTipus, this);

        // bind adds each control to the layout of its parent, so the window needs its layout
        // before the first bound control, and page2 needs its own further down.
        setLayout(new QVBoxLayout);
        edKereses = new QLineEdit(this);
        edKereses->setObjectName(QStringLiteral("edKereses"));
        layout()->addWidget(edKereses);
        // A lookup box with a list but no data source or field: it holds its own key and changes
        // no record.
        lcSzuro = new DBLookupComboBox(this);
        lcSzuro->setObjectName(QStringLiteral("lcSzuro"));
        lcSzuro->setListSource(dsTipus);
        lcSzuro->setKeyField(QStringLiteral("TipusID"));
        lcSzuro->setListField(QStringLiteral("TipusNev"));
        layout()->addWidget(lcSzuro);
        // A control on the code list instead of the clients, so that moving the focus here changes
        // which dataset the actions work on.
        edTipusNev = bind(new DBEdit, "edTipusNev", dsTipus, "TipusNev", this);

        pages = new QTabWidget(this);
        page1 = new QWidget;
        page2 = new QWidget;
        page2->setLayout(new QVBoxLayout);
        pages->addTab(page1, QStringLiteral("Lista"));
        pages->addTab(page2, QStringLiteral("Adatok"));
        layout()->addWidget(pages);
        // All client controls sit on page2, hidden while the list page is in front; that lets the
        // tests see whether a failing check brings the right page forward.
        edNev = bind(new DBEdit, "edNev", dsMaster, "Nev", page2);
        edSzam = bind(new DBEdit, "edSzam", dsMaster, "Szam", page2);
        cbAktiv = bind(new DBCheckBox, "cbAktiv", dsMaster, "Aktiv", page2);
        cbNem = bind(new DBComboBox, "cbNem", dsMaster, "Nem", page2);
        cbNem->addItem(str("Férfi"), QStringLiteral("F"));
        cbNem->addItem(str("Nő"), QStringLiteral("N"));
        // The box was bound while its list was still empty, so it has to match the field value
        // against the items again now that they exist.
        cbNem->refreshValue();
        lcTipus = new DBLookupComboBox;
        // The list is described before the box is bound, so its keys can already be resolved when
        // the field value arrives.
        lcTipus->setListSource(dsTipus);
        lcTipus->setKeyField(QStringLiteral("TipusID"));
        lcTipus->setListField(QStringLiteral("TipusNev"));
        bind(lcTipus, "lcTipus", dsMaster, "TipusID", page2);
        dtDatum = bind(new DBDateTimePicker, "dtDatum", dsMaster, "Datum", page2);
        mmMegj = bind(new DBMemo, "mmMegj", dsMaster, "Megj", page2);

        aJogos = ActionList1->addAction(QStringLiteral("aJogos"), str("Jogos művelet"));
        // Tagged, hidden and disabled: if it is visible and enabled later, the rights walk has
        // done it.
        setActionTag(aJogos, 12010);
        aJogos->setVisible(false);
        aJogos->setEnabled(false);
        // Gets no tag and stays hidden, which shows that the walk leaves untagged actions as they
        // were designed.
        aSzabad = ActionList1->addAction(QStringLiteral("aSzabad"), str("Szabad művelet"));
        aSzabad->setVisible(false);
        // The action hangs under a plain object rather than in ActionList1, so the walk reaches it
        // only by going down into the children of the window.
        auto *holder = new QObject(this);
        aBelso = new QAction(str("Belső"), holder);
        setActionTag(aBelso, 5);
        aBelso->setEnabled(false);
    }

    template <class T>
    T *bind(T *control, const char *name, DataSource *source, const char *field, QWidget *parent)
    {
        // The object name doubles as the name of the entry in the settings, so it has to be unique
        // within the window. Adding the control to the layout makes the parent its owner; the
        // parent must already have a layout.
        control->setObjectName(QString::fromLatin1(name));
        parent->layout()->addWidget(control);
        control->setDataSource(source);
        control->setDataField(QString::fromLatin1(field));
        return control;
    }
};

// The same window whose user may not use the right 12010.
class TfrmDBTiltott : public TfrmDBTeszt {
    Q_OBJECT
public:
    using TfrmDBTeszt::TfrmDBTeszt;
    // Tags in the order the walk asked about them, so a test can check both which actions were
    // asked and that no others were.
    QList<int> asked;
    bool refuses = true; // whether the user lacks the right of 12010

    bool OnActiveFunction(QAction *Action) override
    {
        // Refuses just 12010, and only while refuses is set; an action with another tag is always
        // allowed.
        asked << actionTag(Action);
        return !refuses || actionTag(Action) != 12010;
    }
};

// Fixture for the tests that need no database: each gets a fresh settings folder, so nothing
// stored by one test is seen by another.
class DBBaseFormTest : public ::testing::Test {
protected:
    void SetUp() override { env = std::make_unique<DBBaseFormEnvironment>(); }
    void TearDown() override
    {
        // Objects handed to deleteLater are destroyed only when their event is processed, and no
        // event loop runs here. They have to go while the private environment still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        env.reset();
    }

    // A client in memory; the window shown and active.
    FormPtr<TfrmDBTeszt> clientWindow(bool readSettings = false)
    {
        // Built by hand rather than with CreateForm, because readSettings must be set before
        // AfterConstruction runs FormCreate. The FormPtr returned at the end takes over the
        // window.
        auto *form = new TfrmDBTeszt(nullptr, 7, 0, 0);
        form->readSettings = readSettings;
        form->AfterConstruction();
        // One posted client with number 12 and type 2; the tests count on these values and on the
        // dataset being left in browse state.
        form->quMaster->append();
        form->f("Nev")->setValue(str("Kovács Anna")); // no control: the stored client, before the window shows
        form->f("Szam")->setValue(12);                // no control: the stored client, before the window shows
        form->f("TipusID")->setValue(2);              // no control: the stored client, before the window shows
        form->quMaster->post();
        form->Show();
        // Keyboard focus is given only inside the active window; without this the focus checks
        // would find no focused control.
        QApplication::setActiveWindow(form);
        return FormPtr<TfrmDBTeszt>(form);
    }

    std::unique_ptr<DBBaseFormEnvironment> env;
};

TEST_F(DBBaseFormTest, DesignCarriesTheUserAndTheDatasetActions)
{
    // Declared before the window so that it outlives it: ParamObject returns this very address,
    // not a copy.
    TDBFormParams params(nullptr, 42, 3, FormStylePlain);
    FormPtr<TfrmDBTeszt> byParams(CreateForm<TfrmDBTeszt>(&params));
    EXPECT_EQ(byParams->UserID(), 42);
    EXPECT_EQ(byParams->FormType(), 3);
    EXPECT_EQ(byParams->ParamObject(), &params);
    FormPtr<TfrmDBTeszt> form(CreateForm<TfrmDBTeszt>(nullptr, 7, 0, 0));
    EXPECT_EQ(form->UserID(), 7);

    // The base class itself, without datasets or controls, shows what the design alone provides.
    FormPtr<TfrmDBBase> plain(CreateForm<TfrmDBBase>(nullptr, 1, 0, 0));
    EXPECT_EQ(plain->windowTitle(), QStringLiteral("DB alapform"));

    struct Row {
        QAction *action;
        const char *name, *caption, *hint;
        QKeySequence shortCut;
    };
    // The expected design of each dataset action; an empty key sequence means the action must have
    // no short cut.
    const Row rows[] = {
        {plain->aCancelDS, "aCancelDS", "Eldob", "A változtatások eldobása", QKeySequence()},
        {plain->aDeleteDS, "aDeleteDS", "Töröl", "Az aktuális rekord törlése", QKeySequence(Qt::Key_F8)},
        {plain->aInsertDS, "aInsertDS", "Új", "Új rekord beszúrása", QKeySequence(Qt::Key_F2)},
        {plain->aPostDS, "aPostDS", "Ment", "A változtatások mentése", QKeySequence(Qt::Key_F7)},
        {plain->aRefreshDS, "aRefreshDS", "Frissít", "Frissít", QKeySequence()},
        {plain->aEditDS, "aEditDS", "Módosít", "Módosít", QKeySequence(Qt::Key_F3)},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.action, nullptr);
        // The list must find the same object by name that the member points to, not just one with
        // the same caption.
        EXPECT_EQ(plain->ActionList1->findAction(QString::fromLatin1(r.name)), r.action);
        EXPECT_EQ(r.action->text(), str(r.caption));
        EXPECT_EQ(r.action->toolTip(), str(r.hint));
        EXPECT_EQ(r.action->shortcut(), r.shortCut);
        EXPECT_EQ(r.action->property("Category").toString(), QStringLiteral("Dataset"));
        // Nothing to work on: every dataset action is off.
        plain->UpdateActions();
        EXPECT_FALSE(r.action->isEnabled());
    }
}

TEST_F(DBBaseFormTest, TheWalkShowsEveryNumberedAction)
{
    // The base class grants every tag here, so both tagged actions come out enabled although they
    // were built disabled.
    FormPtr<TfrmDBTeszt> form(CreateForm<TfrmDBTeszt>(nullptr, 7, 0, 0));
    EXPECT_TRUE(form->aJogos->isVisible());
    EXPECT_TRUE(form->aJogos->isEnabled());
    EXPECT_TRUE(form->aBelso->isEnabled()); // inside another object of the window
    EXPECT_FALSE(form->aSzabad->isVisible()); // Tag 0: as designed

    // A descendant that answers by the user's rights hides and disables what it refuses.
    FormPtr<TfrmDBTiltott> denied(CreateForm<TfrmDBTiltott>(nullptr, 7, 0, 0));
    EXPECT_FALSE(denied->aJogos->isVisible());
    EXPECT_FALSE(denied->aJogos->isEnabled());
    EXPECT_TRUE(denied->aBelso->isVisible());
    EXPECT_TRUE(denied->aBelso->isEnabled());
    // Two questions only: the action without a tag is never put to OnActiveFunction, and the one
    // in ActionList1 comes before the one in the holder.
    EXPECT_EQ(denied->asked, (QList<int>{12010, 5}));

    // The walk can be run again on a part of the window: what lies outside it (an action a right
    // granted since has shown) is left alone.
    denied->refuses = false;
    // With the right granted, a walk over the whole window shows the action hidden a moment ago,
    // so the same walk works in both directions.
    denied->VerifyComponent(denied.get());
    ASSERT_TRUE(denied->aJogos->isVisible());
    denied->refuses = true;
    // Disabled by hand and with the list of questions emptied, so that the result below can only
    // come from the partial walk.
    denied->aBelso->setEnabled(false);
    denied->asked.clear();
    // Starting at the holder reaches only the action with tag 5. Had the walk covered the window,
    // 12010 would be refused again and hidden.
    denied->VerifyComponent(denied->aBelso->parent());
    EXPECT_TRUE(denied->aBelso->isEnabled());
    EXPECT_TRUE(denied->aJogos->isVisible());
    EXPECT_EQ(denied->asked, QList<int>{5});
}

TEST_F(DBBaseFormTest, DatasetActionsFollowTheStateOfTheirDataset)
{
    FormPtr<TfrmDBTeszt> form = clientWindow();
    TfrmDBTeszt *w = form.get();
    // One dataset state with the enabled flags expected in it; the flags are compared by position
    // with the actions array below.
    struct Case {
        const char *what;
        std::function<void()> setUp;
        // cancel, delete, insert, post, refresh, edit
        std::array<bool, 6> enabled;
    };
    // Cancel and post go together, and insert and edit are their opposite while the dataset is
    // open. An empty dataset differs from a browsed one only in delete, which has no record to
    // work on.
    const Case cases[] = {
        {"browsing", [] {}, {false, true, true, false, true, true}},
        {"editing", [&] { w->quMaster->edit(); }, {true, true, false, true, true, false}},
        {"inserting", [&] { w->quMaster->insert(); }, {true, true, false, true, true, false}},
        {"closed", [&] { w->quMaster->close(); }, {false, false, false, false, false, false}},
        {"empty", [&] { w->quMaster->emptyDataSet(); }, {false, false, true, false, true, true}},
    };
    // Must keep the order of the flags in Case: cancel, delete, insert, post, refresh, edit.
    const std::array<QAction *, 6> actions{w->aCancelDS, w->aDeleteDS,  w->aInsertDS,
                                           w->aPostDS,   w->aRefreshDS, w->aEditDS};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        w->UpdateActions();
        for (size_t i = 0; i < actions.size(); ++i)
            EXPECT_EQ(actions[i]->isEnabled(), c.enabled[i]) << actions[i]->objectName().toStdString();
        // Takes the dataset back to browsing for the next case: cancel ends an edit or insert, and
        // a closed dataset is opened again.
        if (w->quMaster->isActive())
            w->quMaster->cancel();
        else
            w->quMaster->open();
    }
}

TEST_F(DBBaseFormTest, DatasetActionsWorkOnTheFocusedControlsDataset)
{
    // Answers the message boxes so that none blocks the test, and keeps what was shown; it has to
    // exist before the first error.
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmDBTeszt> form = clientWindow();
    TfrmDBTeszt *w = form.get();
    // As the idle update does before a short cut or a menu click reaches an action.
    auto run = [&](QAction *action) {
        // Triggering a disabled QAction does nothing, so stale enabled states would make the call
        // silently fail.
        w->UpdateActions();
        action->trigger();
    };
    auto press = [&](QWidget *control, Qt::Key key) {
        // Short cuts of disabled actions do not fire either, so the states are brought up to date
        // before the key is sent.
        w->UpdateActions();
        QTest::keyClick(control, key);
    };
    w->quMaster->first();

    // No data-aware control focused: the window's first data source.
    w->edKereses->setFocus();
    // Of the two data sources dsMaster was created first, which makes it the choice when the focus
    // gives no hint.
    EXPECT_EQ(w->DataSetActionSource(w->aEditDS), w->dsMaster);
    press(w->edKereses, Qt::Key_F3);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    run(w->aCancelDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);

    // The focused control's data source.
    w->edTipusNev->setFocus();
    EXPECT_EQ(w->DataSetActionSource(w->aInsertDS), w->dsTipus);
    press(w->edTipusNev, Qt::Key_F2);
    EXPECT_EQ(w->quTipus->state(), DatasetState::Insert);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // Typed into the record just inserted; F7 then posts it, and the code list grows from two
    // records to three.
    QTest::keyClicks(w->edTipusNev, QStringLiteral("Alkalmi"));
    press(w->edTipusNev, Qt::Key_F7);
    EXPECT_EQ(w->quTipus->state(), DatasetState::Browse);
    EXPECT_EQ(w->quTipus->recordCount(), 3);
    // The lookup box shows the same dataset, so the new code is in its list without any call from
    // the test.
    EXPECT_EQ(w->lcSzuro->count(), 3);

    // A data source set for the actions wins over the focus.
    w->SetDataSetActionSource(w->dsTipus);
    w->edNev->setFocus();
    EXPECT_EQ(w->DataSetActionSource(w->aDeleteDS), w->dsTipus);
    run(w->aDeleteDS);
    EXPECT_EQ(w->quTipus->recordCount(), 2);
    EXPECT_EQ(w->quMaster->recordCount(), 1);
    // A null source gives the choice back to the focus; the steps below rely on that to reach the
    // clients.
    w->SetDataSetActionSource(nullptr);

    // Posting writes what the controls hold first; a text the field cannot take stops it.
    w->edSzam->setFocus();
    // Selecting the old 12 lets the typed text replace it, and the first key puts the browsed
    // dataset into edit state by itself.
    w->edSzam->selectAll();
    QTest::keyClicks(w->edSzam, QStringLiteral("3x"));
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    // The text 3x is no integer, so the post stops before the record is written: one box appears,
    // the edit stays open and the focus returns to the control.
    run(w->aPostDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Hiba"));
    // The focus may arrive only after pending events have run, so the check waits for it instead
    // of comparing once.
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), w->edSzam);
    // Removes the x and leaves 3, which the second post accepts and stores.
    QTest::keyClick(w->edSzam, Qt::Key_Backspace);
    run(w->aPostDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(w->f("Szam")->asInteger(), 3);

    // A failing post shows the error and keeps the record in edit state.
    w->quMaster->beforePost = [](Dataset &) { throw DatasetError(str("Nem menthető.")); };
    run(w->aEditDS);
    run(w->aPostDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_EQ(boxes.shown().last().text, str("Nem menthető."));
    // The record is still in edit state, so the handler is taken away before the window is closed.
    w->quMaster->beforePost = nullptr;
}

TEST_F(DBBaseFormTest, AFailingCheckMovesTheFocusToTheFieldsControl)
{
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmDBTeszt> form = clientWindow();
    TfrmDBTeszt *w = form.get();
    // The name emptied on its page, then back to the search box on the list page.
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Nev"), QString()));
    ASSERT_TRUE(chooseTab(w->pages, w->page1));
    w->edKereses->setFocus();
    ASSERT_EQ(w->pages->currentWidget(), w->page1);

    // The result reads the other way round from the IsValid checks: true here means the field is
    // empty and the user has been told. The message uses the display label Név, not the field
    // name.
    EXPECT_TRUE(w->IsEmptyField(w->f("Nev")));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, str("A(z) \"Név\" mező kitöltése kötelező!"));
    EXPECT_EQ(w->pages->currentWidget(), w->page2);
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), w->edNev);

    // The stored number is 12, below the range 20 to 30, so the focus goes from the name to the
    // number on the same page.
    EXPECT_FALSE(w->IsValidRange(w->f("Szam"), 20, 30));
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), w->edSzam);
    // The limit itself passes, since 12 is not below 12; with the third argument true the value
    // has to be greater, and 12 fails.
    EXPECT_TRUE(w->IsValidMin(w->f("Szam"), 12));
    EXPECT_FALSE(w->IsValidMin(w->f("Szam"), 12, true));
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Nev"), QStringLiteral("Kis")));
    ASSERT_TRUE(chooseTab(w->pages, w->page1));
    w->edKereses->setFocus();
    // Kis has three characters, one short of 4. The page was switched away before, so this check
    // has to bring it back as well.
    EXPECT_FALSE(w->IsValidSize(w->f("Nev"), 4));
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), w->edNev);

    // The audit columns get the window's user; a dataset without them is left alone.
    w->quMaster->cancel();
    // Cancelling drops the changed name but not the record, so the count is still one.
    EXPECT_EQ(w->GetRecordNumStr(w->quMaster), str("Rekordok száma: 1."));
}

TEST_F(DBBaseFormTest, DataAwareControlSettingsRoundTrip)
{
    {
        auto *form = new TfrmDBTeszt(nullptr, 7, 0, 0);
        // A record in insert state is needed, as the values read from the settings are put into
        // its fields.
        form->insertAtStart = true;
        form->AfterConstruction();
        // Nothing stored yet: the defaults reach the new record.
        EXPECT_EQ(form->f("Nev")->asString(), QStringLiteral("alap"));
        EXPECT_TRUE(form->f("Aktiv")->asBoolean());
        // The default index 1 selects the second item, whose value is N.
        EXPECT_EQ(form->f("Nem")->asString(), QStringLiteral("N"));
        EXPECT_TRUE(form->f("TipusID")->isNull()); // a null default counts as 0: no such key
        EXPECT_EQ(form->f("Datum")->asDate(), QDate(2000, 1, 1));
        EXPECT_TRUE(form->f("Megj")->isNull()); // a memo is not kept
        EXPECT_EQ(form->lcSzuro->keyValue(), 2);
        EXPECT_FALSE(form->ShowModifyUser());

        // Filled in as a clerk does, on the data page.
        form->Show();
        QApplication::setActiveWindow(form);
        // The tab is clicked at the centre of its own rectangle, as a user would; the controls on
        // the page can take no mouse click until it is in front.
        QTest::mouseClick(form->pages->tabBar(), Qt::LeftButton, {},
                          form->pages->tabBar()->tabRect(form->pages->indexOf(form->page2)).center());
        ASSERT_TRUE(form->edNev->isVisible());
        QTest::mouseClick(form->edNev, Qt::LeftButton);
        retype(form->edNev, str("Szabó Éva"));
        tick(form->cbAktiv, false);
        ASSERT_TRUE(chooseByKeys(form->cbNem, str("Férfi")));
        ASSERT_TRUE(chooseKeyByKeys(form->lcTipus, 1));
        QTest::mouseClick(form->dtDatum, Qt::LeftButton);
        // Delete empties the date first, the eight digits fill in year, month and day, and leaving
        // with Tab hands the value to the field. A leap day is used so that a wrong date cannot
        // pass unnoticed.
        QTest::keyClick(form->dtDatum, Qt::Key_Delete);
        QTest::keyClicks(form->dtDatum, QStringLiteral("20240229"));
        QTest::keyClick(form->dtDatum, Qt::Key_Tab);
        ASSERT_EQ(form->f("Datum")->asDate(), QDate(2024, 2, 29));
        ASSERT_TRUE(chooseKeyByKeys(form->lcSzuro, 1));
        // Closing the window is what writes the settings; they are read back only after this.
        form->Free();
    }
    SettingsKey key = env->key();
    EXPECT_EQ(key.readString(DBTesztSection, QStringLiteral("edNev")), str("Szabó Éva"));
    // The default given is the opposite of the expected value, so a missing entry would fail the
    // check; the -9 below serves the same purpose.
    EXPECT_FALSE(key.readBool(DBTesztSection, QStringLiteral("cbAktiv"), true));
    EXPECT_EQ(key.readInteger(DBTesztSection, QStringLiteral("cbNem"), -9), 0);
    EXPECT_EQ(key.readInteger(DBTesztSection, QStringLiteral("lcTipus"), -9), 1);
    EXPECT_EQ(key.readDateTime(DBTesztSection, QStringLiteral("dtDatum")), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_FALSE(key.valueExists(DBTesztSection, QStringLiteral("mmMegj")));
    // Never touched by the test: the default loaded at the start was written out again when the
    // window closed.
    EXPECT_EQ(key.readString(DBTesztSection, QStringLiteral("edKereses")), QStringLiteral("keres"));

    {
        // A second window on the same settings has to start its new record with what the first one
        // left.
        auto *form = new TfrmDBTeszt(nullptr, 7, 0, 0);
        form->insertAtStart = true;
        form->AfterConstruction();
        FormPtr<TfrmDBTeszt> guard(form);
        EXPECT_EQ(form->f("Nev")->asString(), str("Szabó Éva"));
        EXPECT_FALSE(form->f("Aktiv")->asBoolean());
        EXPECT_EQ(form->f("Nem")->asString(), QStringLiteral("F"));
        EXPECT_EQ(form->f("TipusID")->asInteger(), 1);
        EXPECT_EQ(form->f("Datum")->asDate(), QDate(2024, 2, 29));
        EXPECT_EQ(form->lcSzuro->keyValue(), 1);
        EXPECT_EQ(form->lcSzuro->displayText(), QStringLiteral("Rendszeres"));
    }

    // A key the list no longer holds comes up empty; a combo index beyond the list selects
    // nothing; an empty lookup box keeps the stored key; the window reads ShowModifyUser.
    key.writeInteger(DBTesztSection, QStringLiteral("lcTipus"), 99);
    key.writeInteger(DBTesztSection, QStringLiteral("lcSzuro"), 99);
    key.writeInteger(DBTesztSection, QStringLiteral("cbNem"), 5);
    key.writeBool(QStringLiteral("Settings"), QStringLiteral("ShowModifyUser"), true);
    // Flushes the changes so that the next window, which opens the settings for itself, finds
    // them.
    key.sync();
    {
        auto *form = new TfrmDBTeszt(nullptr, 7, 0, 0);
        form->insertAtStart = true;
        form->AfterConstruction();
        EXPECT_TRUE(form->f("TipusID")->isNull());
        EXPECT_TRUE(form->lcTipus->displayText().isEmpty());
        EXPECT_TRUE(form->lcSzuro->keyValue().isNull());
        EXPECT_EQ(form->cbNem->currentIndex(), -1);
        EXPECT_TRUE(form->f("Nem")->isNull());
        EXPECT_TRUE(form->ShowModifyUser());
        form->Free();
    }
    SettingsKey after = env->key();
    // The two cases differ on closing: the lookup box came up empty yet its stored 99 survives,
    // while the combo box writes its current index, so 5 has become -1.
    EXPECT_EQ(after.readInteger(DBTesztSection, QStringLiteral("lcSzuro"), -9), 99);
    EXPECT_EQ(after.readInteger(DBTesztSection, QStringLiteral("cbNem"), -9), -1);

    // A field's value under its display label (with the Null companion).
    auto *form = new TfrmDBTeszt(nullptr, 7, 0, 0);
    form->insertAtStart = true;
    form->AfterConstruction();
    FormPtr<TfrmDBTeszt> guard(form);
    form->Show();
    ASSERT_TRUE(enterField(form->quMaster, QStringLiteral("Szam"), 77));
    // The last argument is the direction again: false stores 77 and returns a null value, true
    // reads it back. The 0 is the default for a missing entry.
    EXPECT_TRUE(form->SerializeField(form->f("Szam"), 0, false).isNull());
    EXPECT_EQ(form->SerializeField(form->f("Szam"), 0, true).toInt(), 77);
    EXPECT_TRUE(form->RegIniFile()->valueExists(DBTesztSection, str("SzámNull")));
}

TEST_F(DBBaseFormTest, ClearingTheFocusedLookupBox)
{
    FormPtr<TfrmDBTeszt> form = clientWindow();
    TfrmDBTeszt *w = form.get();
    // The client lookup box can take the focus only while its page is in front.
    QTest::mouseClick(w->pages->tabBar(), Qt::LeftButton, {}, w->pages->tabBar()->tabRect(w->pages->indexOf(w->page2)).center());
    ASSERT_TRUE(chooseKeyByKeys(w->lcSzuro, 2));

    // Browsing: nothing changes.
    w->lcTipus->setFocus();
    // The focused box belongs to a dataset that is only being browsed, so the call must neither
    // clear the type 2 nor start an edit.
    w->ClearDBLookupComboBox(w);
    EXPECT_EQ(w->f("TipusID")->asInteger(), 2);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);

    // Editing: the field is emptied, and only the focused box's.
    w->quMaster->edit();
    w->ClearDBLookupComboBox(w);
    EXPECT_TRUE(w->f("TipusID")->isNull());
    EXPECT_TRUE(w->lcTipus->displayText().isEmpty());
    // The box outside the pages keeps its key, although it lies in the same part of the window
    // that was passed in.
    EXPECT_EQ(w->lcSzuro->keyValue(), 2);

    // A box without a data source loses its own key.
    w->lcSzuro->setFocus();
    w->ClearDBLookupComboBox(w);
    EXPECT_TRUE(w->lcSzuro->keyValue().isNull());

    // No lookup box focused: nothing.
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("TipusID"), 1));
    w->edNev->setFocus();
    w->ClearDBLookupComboBox(w);
    EXPECT_EQ(w->f("TipusID")->asInteger(), 1);
}

// --- on a database ---

class DBBaseFormDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or failure in the base SetUp does not stop this one by itself, and without a
        // database the steps below cannot work.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each step needs the one before: the private settings, then the connection written for
        // the program, then the data module that connects.
        env = std::make_unique<DBBaseFormEnvironment>(14);
        writeProgramConnection(db->connectionString());
        dm = std::make_unique<TDataModule1>();
        ASSERT_NO_THROW(dm->Connect());
        const Dialect &d = Dialect::of(dm->adbOmnira());
        // Column types are asked from the dialect, so one statement fits either engine. RogzitoID
        // and RogzitesDatuma are the audit columns recording who saved a row and when.
        exec(QStringLiteral("CREATE TABLE Teszt (ID %1, Nev %2, Datum %3, Aktiv %4, RogzitoID %5, RogzitesDatuma %6)")
                 .arg(d.autoIncrementKey(), d.columnType(FieldKind::String, 40), d.columnType(FieldKind::Date),
                      d.columnType(FieldKind::Boolean), d.columnType(FieldKind::Integer),
                      d.columnType(FieldKind::DateTime)));
    }
    void TearDown() override
    {
        // Taken down in reverse: pending deletions first, then the data module with its
        // connection, the environment, and the database last.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dm.reset();
        env.reset();
        DbTest::TearDown();
    }
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(dm->adbOmnira());
        // PostgreSQL cannot prepare DDL: statements without values run as they are.
        bool ok = binds.isEmpty() ? q.exec(sql) : q.prepare(sql);
        // A failed prepare skips both the binding and the execution, so the message below reports
        // the first error.
        for (int i = 0; ok && i < binds.size(); ++i)
            q.bindValue(i, binds[i]);
        ok = ok && (binds.isEmpty() || q.exec());
        // An ASSERT leaves only this function; a test that calls exec goes on after the failure
        // has been recorded.
        ASSERT_TRUE(ok) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    }
    QVariant one(const QString &sql)
    {
        QSqlQuery q(dm->adbOmnira());
        // Returns the first column of the first row. A failed query or an empty result gives an
        // invalid value, which reads as 0 through toInt and counts as null.
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    // Ordering by ID makes record positions predictable, and ID is also the key by which changes
    // are written back to the table. The parent owns the dataset.
    Dataset *teszt(QObject *parent, const QString &where = QString())
    {
        auto *ds = new Dataset(parent);
        ds->setConnectionName(TDataModule1::adbOmniraName);
        ds->setSql(QStringLiteral("SELECT * FROM Teszt ") + where + QStringLiteral(" ORDER BY ID"));
        ds->setUpdateTable(QStringLiteral("Teszt"), {QStringLiteral("ID")});
        return ds;
    }

    std::unique_ptr<DBBaseFormEnvironment> env;
    std::unique_ptr<TDataModule1> dm;
};

// What reaches the engine (SQL text, transactions, locks, collation) also runs on PostgreSQL;
// the rest of the window runs on SQLite.
using DBBaseFormDbOnBothEngines = DBBaseFormDb;

// The suite name is an alias of the same fixture; it exists so that these tests can be run on
// another set of engines than the rest.
TEST_P(DBBaseFormDbOnBothEngines, ControlsAndActionsEditAndPostARecord)
{
    ScriptedMessageBoxes boxes;
    exec(QStringLiteral(
             "INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) VALUES (?, 'x', ?, 3, ?)"),
         {QStringLiteral("nagy"), str("Nagy Ödön"),
          Dialect::of(dm->adbOmnira()).dateTimeToSql(QDateTime(QDate(2099, 1, 1), QTime(0, 0)))});
    // The ID is assigned by the database, so it is read back and used as the user of the window.
    const int user = one(QStringLiteral("SELECT UserID FROM AdmUser WHERE FelhNev = 'nagy'")).toInt();

    QMainWindow main;
    auto *bar = new QStatusBar(&main);
    // The window is not given this main window; the bar is recognised by its object name, and the
    // texts about a record go into the third label.
    bar->setObjectName(QStringLiteral("StatusBar"));
    main.setStatusBar(bar);
    QList<QLabel *> panels;
    for (int i = 0; i < 3; ++i) {
        panels << new QLabel;
        bar->addWidget(panels.last());
    }

    FormPtr<TfrmDBBase> form(CreateForm<TfrmDBBase>(nullptr, user, 0, 0));
    // As the idle update does before a short cut or a menu click reaches an action.
    auto run = [&](QAction *action) {
        form->UpdateActions();
        action->trigger();
    };
    Dataset *quMaster = teszt(form.get());
    // The window does not fill the audit columns on its own in this setup; the handler does it
    // just before each post, which puts the user into RogzitoID.
    quMaster->beforePost = [&](Dataset &ds) { form->PostAdminData(&ds); };
    auto *dsMaster = new DataSource(quMaster, form.get());
    form->setLayout(new QVBoxLayout);
    auto *edNev = new DBEdit(form.get());
    auto *dtDatum = new DBDateTimePicker(form.get());
    auto *cbAktiv = new DBCheckBox(form.get());
    // The casts give the list a single element type, without which the loop would not compile.
    for (QWidget *w : {static_cast<QWidget *>(edNev), static_cast<QWidget *>(dtDatum), static_cast<QWidget *>(cbAktiv)})
        form->layout()->addWidget(w);
    edNev->setDataSource(dsMaster);
    edNev->setDataField(QStringLiteral("Nev"));
    dtDatum->setDataSource(dsMaster);
    dtDatum->setDataField(QStringLiteral("Datum"));
    cbAktiv->setDataSource(dsMaster);
    cbAktiv->setDataField(QStringLiteral("Aktiv"));
    quMaster->open();
    form->Show();
    QApplication::setActiveWindow(form.get());

    // Puts the focus on a client control, so that the actions below work on its dataset.
    edNev->setFocus();
    form->UpdateActions();
    ASSERT_TRUE(form->aInsertDS->isEnabled());
    run(form->aInsertDS);
    ASSERT_EQ(quMaster->state(), DatasetState::Insert);
    QTest::keyClicks(edNev, str("Kiss Éva"));
    ASSERT_TRUE(enterField(quMaster, QStringLiteral("Datum"), QDate(2024, 2, 29)));
    cbAktiv->click();
    run(form->aPostDS);
    ASSERT_EQ(quMaster->state(), DatasetState::Browse)
        << (boxes.shown().isEmpty() ? std::string() : boxes.shown().last().text.toStdString());
    EXPECT_EQ(one(QStringLiteral("SELECT Nev FROM Teszt")).toString(), str("Kiss Éva"));
    // The engines may hand a date back in different forms, so the dialect turns the value into a
    // QDate before comparing.
    EXPECT_EQ(Dialect::of(dm->adbOmnira()).dateFromSql(one(QStringLiteral("SELECT Datum FROM Teszt"))),
              QDate(2024, 2, 29));
    EXPECT_EQ(one(QStringLiteral("SELECT Aktiv FROM Teszt")).toInt(), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT RogzitoID FROM Teszt")).toInt(), user);

    // Who recorded the row: shown only with the setting on.
    form->ShowModifyUserInfo(quMaster);
    EXPECT_TRUE(panels[2]->text().isEmpty());
    form->SetShowModifyUser(true);
    form->ShowModifyUserInfo(quMaster);
    // The time of saving is not known in advance, so only its shape is checked; the name must be
    // the full name, not the login name.
    EXPECT_TRUE(QRegularExpression(str("^Módosítva: Nagy Ödön \\(\\d{4}\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d\\)\\.$"))
                    .match(panels[2]->text())
                    .hasMatch())
        << panels[2]->text().toStdString();

    // Edited through the controls and the actions, re-read from the database.
    run(form->aEditDS);
    // Clearing the date in the control has to reach the table as NULL, not as some zero date.
    QTest::keyClick(dtDatum, Qt::Key_Delete);
    run(form->aPostDS);
    // Reads the rows again, so the control texts checked below come from the database and not from
    // what was typed.
    run(form->aRefreshDS);
    EXPECT_TRUE(one(QStringLiteral("SELECT Datum FROM Teszt")).isNull());
    EXPECT_EQ(dtDatum->text(), QStringLiteral("____.__.__"));
    EXPECT_EQ(edNev->text(), str("Kiss Éva"));
    EXPECT_TRUE(cbAktiv->isChecked());
    run(form->aDeleteDS);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Teszt")).toInt(), 0);
    EXPECT_TRUE(edNev->text().isEmpty());
}

TEST_P(DBBaseFormDb, RefreshAllDataSetLeavesEditedExcludedAndInMemoryDatasets)
{
    exec(QStringLiteral("INSERT INTO Teszt (Nev) VALUES ('A')"));
    exec(QStringLiteral("INSERT INTO Teszt (Nev) VALUES ('B')"));
    FormPtr<TfrmDBBase> form(CreateForm<TfrmDBBase>(nullptr, 1, 0, 0));
    auto *holder = new QObject(form.get()); // datasets deeper in the tree count too
    Dataset *browsed = teszt(holder);
    Dataset *edited = teszt(form.get());
    Dataset *excluded = teszt(form.get());
    Dataset *closed = teszt(form.get());
    auto *memory = new Dataset(form.get());
    // This dataset has no SQL to run again. createDataSet leaves it open, so it is closed here to
    // let the open in the loop below be counted.
    memory->addField(QStringLiteral("X"), FieldKind::Integer);
    memory->createDataSet();
    memory->close();
    QHash<Dataset *, int> opens;
    for (Dataset *ds : {browsed, edited, excluded, memory}) {
        // Counting the openings tells a dataset that was closed and opened again from one that was
        // left alone; each starts with one.
        ds->afterOpen = [&opens](Dataset &d) { ++opens[&d]; };
        ds->open();
    }
    // Moved off the first record, so that a return to it shows the dataset was reopened.
    for (Dataset *ds : {browsed, edited, excluded})
        ds->last();
    edited->edit();
    // no control: a dataset of the window that no control shows, left in edit
    edited->fieldByName(QStringLiteral("Nev"))->setValue(QStringLiteral("C"));
    // Added behind the datasets: only one that runs its query again can see the third row.
    exec(QStringLiteral("INSERT INTO Teszt (Nev) VALUES ('D')"));

    // The second argument is the dataset to leave out, usually one the caller has already brought
    // up to date.
    form->RefreshAllDataSet(form.get(), excluded);
    EXPECT_EQ(opens.value(browsed), 2);
    EXPECT_EQ(browsed->recordCount(), 3);
    EXPECT_EQ(browsed->recNo(), 0); // closed and opened: at the first record
    EXPECT_EQ(opens.value(edited), 1);
    EXPECT_EQ(edited->state(), DatasetState::Edit);
    EXPECT_EQ(opens.value(excluded), 1);
    // Still A and B only, which shows it was not read again.
    EXPECT_EQ(excluded->recordCount(), 2);
    EXPECT_EQ(opens.value(memory), 1);
    EXPECT_FALSE(closed->isActive());

    form->CloseAllDataSet(form.get());
    for (Dataset *ds : {browsed, edited, excluded, memory, closed})
        EXPECT_FALSE(ds->isActive());
    // Closing throws away the change left in edit state: the C was never posted to the table.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Teszt WHERE Nev = 'C'")).toInt(), 0);
}

// Parameterised tests run only once their suite is given its engines. The alias has its own line,
// so what reaches the engine can run on both while the rest stays on one.
KALVORA_WINDOW_TEST_SUITE(DBBaseFormDb);
KALVORA_DB_TEST_SUITE(DBBaseFormDbOnBothEngines);

#include "DBBaseFormTest.moc"
