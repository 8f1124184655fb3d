// The master-detail window on a small register pair (heads and their items): the detail
// following its master, the detail's WHERE and ORDER BY, saving and deleting detail rows in
// transactions, the locking of the other list, rights, the display states and the settings,
// and the detail's own export, on both engines.

#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestLookup.h"

#include "common/ui/base/Selectgridvisible.h"
#include "common/ui/lists/BaseMasterDetailZimra.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestWait.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace admintest;

namespace {

// Runs handler on the column chooser as soon as it shows modally and is the active window.
void whenColumnChooserShown(std::function<void(TfrmSelectdbgridcolumns &)> handler)
{
    // The chooser runs its own event loop inside the call that opens it, so the test cannot reach
    // it after that call. A timer keeps firing in that loop, looks every 10 ms and acts from
    // within. It has no parent and lives until the chooser is found.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, handler] {
        // The modal widget is the frame around the form, so the form is taken from its content.
        // Both casts give null for any other modal window, and the timer then simply tries again.
        auto *frame = qobject_cast<ModalFrame *>(QApplication::activeModalWidget());
        auto *form = frame ? qobject_cast<TfrmSelectdbgridcolumns *>(frame->content()) : nullptr;
        if (!form)
            return;
        // Stopped before the handler runs, because the handler may let events through and another
        // tick would then call it a second time. deleteLater is needed since this code runs inside
        // the timer's own signal.
        timer->stop();
        timer->deleteLater();
        handler(*form);
    });
    timer->start();
}

// Checks the chooser's line of a column's label and confirms.
void chooseColumn(TfrmSelectdbgridcolumns &form, const QString &label, bool shown)
{
    // A label that matches no line changes nothing and the chooser is confirmed as it was, so
    // callers check the columns afterwards.
    for (int row = 0; row < form.chlbField->count(); ++row)
        if (form.chlbField->item(row)->text() == label)
            tickLine(form.chlbField, row, shown);
    form.ActokExecute();
}

} // namespace

// A head (MdFej) with its items (MdTetel). withWhereLine: the detail SQL carries its
// condition on a WHERE line; otherwise the master link sits in the join and the SQL has no
// WHERE line.
class TfrmMdProba : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    TfrmMdProba(QObject *owner, int user, int type, int style, bool withWhereLine = true, int right = 0)
        : TfrmBaseMasterDetailZimra(owner, user, type, style)
    {
        // The right guarding the window is carried in its tag. With 0 the window is unguarded;
        // TheWindowsRightGuardsTheDetail passes a held and a missing right.
        SetTag(right);
        quMaster->setSql(QStringLiteral("SELECT FejID, Nev, RogzitoID, RogzitesDatuma FROM MdFej"));
        quMaster->setUpdateTable(QStringLiteral("MdFej"), {QStringLiteral("FejID")});
        quMaster->addField(QStringLiteral("FejID"), FieldKind::Integer).setOrigin(QStringLiteral("FejID"));
        quMaster->addField(QStringLiteral("Nev"), FieldKind::String, 50)
            .setOrigin(QStringLiteral("Nev"))
            .setRequired(true);
        quMaster->addField(QStringLiteral("RogzitoID"), FieldKind::Integer).setVisible(false);
        quMaster->addField(QStringLiteral("RogzitesDatuma"), FieldKind::DateTime).setVisible(false);
        // Both templates select the same rows for a head through the parameter :FejID. They differ
        // in where a further condition can go: into the existing WHERE line, or into a new one
        // after the join.
        if (withWhereLine)
            quDetail->setSql(QStringList{
                QStringLiteral("SELECT T.TetelID, T.FejID, T.Nev, T.Osszeg, T.UserID, T.RogzitoID, T.RogzitesDatuma"),
                QStringLiteral("FROM MdTetel T"), QStringLiteral("WHERE T.FejID=:FejID")});
        else
            quDetail->setSql(QStringList{
                QStringLiteral("SELECT T.TetelID, T.FejID, T.Nev, T.Osszeg, T.UserID, T.RogzitoID, T.RogzitesDatuma"),
                QStringLiteral("FROM MdTetel T JOIN MdFej F ON F.FejID=T.FejID AND F.FejID=:FejID")});
        // Saving writes to MdTetel and identifies the row by TetelID, whatever the select joins.
        // In the second template MdFej is joined too, and it is not to be updated through the
        // detail.
        quDetail->setUpdateTable(QStringLiteral("MdTetel"), {QStringLiteral("TetelID")});
        quDetail->addField(QStringLiteral("TetelID"), FieldKind::Integer).setOrigin(QStringLiteral("T.TetelID"));
        // The link to the head: it bears the same name as the master's key and the parameter of
        // the detail SQL. A new item gets its value from the master, so it has to be in the query
        // although the user does not see it.
        quDetail->addField(QStringLiteral("FejID"), FieldKind::Integer).setVisible(false);
        // The display label, not the field name, is what appears in the restriction text
        // ("Név=Alma") and in the heading of the HTML export, so those tests depend on it.
        quDetail->addField(QStringLiteral("Nev"), FieldKind::String, 50)
            .setDisplayLabel(QStringLiteral("Név"))
            .setOrigin(QStringLiteral("T.Nev"))
            .setRequired(true);
        // The origin contains " OR " on purpose: it cannot serve as a sort expression, and the
        // sorting test expects ORDER BY to fall back to the plain field name for it.
        quDetail->addField(QStringLiteral("Osszeg"), FieldKind::Integer)
            .setDisplayLabel(QStringLiteral("Összeg"))
            .setOrigin(QStringLiteral("T.Osszeg OR 0"));
        quDetail->addField(QStringLiteral("UserID"), FieldKind::Integer).setOrigin(QStringLiteral("T.UserID"));
        // Nothing in this class sets RogzitoID, yet the saving test finds the user's id in the
        // stored row. The value is filled in outside this class, so the field must stay in the
        // query and in the field list.
        quDetail->addField(QStringLiteral("RogzitoID"), FieldKind::Integer).setVisible(false);
        quDetail->addField(QStringLiteral("RogzitesDatuma"), FieldKind::DateTime).setVisible(false);
        // The parameter is named after the key field of the current detail row. Deleting runs this
        // statement, and the deletion test empties it to show that no row is then removed.
        quDetailDelete->setSql(QStringLiteral("DELETE FROM MdTetel WHERE TetelID=:TetelID"));

        // The page and the controls on it are children of pageDetail, so Qt deletes them together
        // with the window. The members only point at them for the tests.
        auto *page = new QWidget(pageDetail);
        edDetailNev = new DBEdit(page);
        edDetailNev->setObjectName(QStringLiteral("edDetailNev"));
        edDetailNev->setDataSource(dsDetail);
        edDetailNev->setDataField(QStringLiteral("Nev"));
        auto *label = new QLabel(QStringLiteral("Név"), page);
        label->setBuddy(edDetailNev);
        // The item's user, chosen from a small list of users.
        users = new Dataset(this);
        // This dataset has no SQL and lives in memory. Its fields must be defined before
        // createDataSet builds it, and it must be open before rows can be appended.
        users->addField(QStringLiteral("UserID"), FieldKind::Integer);
        users->addField(QStringLiteral("Nev"), FieldKind::String, 20);
        users->createDataSet();
        users->open();
        // Id 0 is listed as well, because several items are stored with user 0 and the box needs
        // an entry to show for them.
        for (const auto &[id, name] : {std::pair{0, "Senki"}, std::pair{1, "Első"}}) {
            users->append();
            // no control: the window's own look-up list, filled as it opens
            users->fieldByName(QStringLiteral("UserID"))->setValue(id);
            // no control: the window's own look-up list, filled as it opens
            users->fieldByName(QStringLiteral("Nev"))->setValue(QString::fromUtf8(name));
            users->post();
        }
        usersSource = new DataSource(users, this);
        cbDetailUser = new DBLookupComboBox(page);
        cbDetailUser->setObjectName(QStringLiteral("cbDetailUser"));
        // Two sources meet in this box: the list source supplies the choices, UserID as key and
        // Nev as the text shown, while the data source below ties the chosen key to UserID of the
        // current detail row.
        cbDetailUser->setListSource(usersSource);
        cbDetailUser->setKeyField(QStringLiteral("UserID"));
        cbDetailUser->setListField(QStringLiteral("Nev"));
        cbDetailUser->setDataSource(dsDetail);
        cbDetailUser->setDataField(QStringLiteral("UserID"));
        auto *layout = new QHBoxLayout(page);
        layout->addWidget(label);
        layout->addWidget(edDetailNev);
        layout->addWidget(cbDetailUser);
        pageDetail->addTab(page, QStringLiteral("Tétel"));
        // no control: the edit area is shown by the window's layout, as a register's .ui shows it
        plDetailClient->setVisible(true);

        // The master gets its page too, but unlike the detail's edit area above it is not made
        // visible here. The test of AutoHideClientPanel relies on this difference.
        auto *masterPage = new QWidget(pageMaster);
        edMasterNev = new DBEdit(masterPage);
        edMasterNev->setObjectName(QStringLiteral("edMasterNev"));
        edMasterNev->setDataSource(dsMaster);
        edMasterNev->setDataField(QStringLiteral("Nev"));
        auto *masterLayout = new QHBoxLayout(masterPage);
        masterLayout->addWidget(edMasterNev);
        pageMaster->addTab(masterPage, QStringLiteral("Fej"));
    }

    void FormCreate(QObject *Sender) override
    {
        // The queries and fields were completed in the constructor, so the master can be read as
        // soon as the base has done its part. Sorting by columns is switched on for the test that
        // clicks the titles.
        TfrmBaseMasterDetailZimra::FormCreate(Sender);
        SetColumnsAutoSort(true);
        RefreshMaster();
    }

    // Stands in for what the user typed into the detail's filter row.
    QString CalculateWhereString(QWidget *panel) override
    {
        // The base's text stands for the master's panel and as long as typedDetailFilter is empty,
        // which is how DetailFilterValuesSelectLiterally reaches the real filter cells. Otherwise
        // the test's condition replaces it altogether and is not joined to it.
        const QString where = TfrmBaseMasterDetailZimra::CalculateWhereString(panel);
        return panel == plDetailFilter && !typedDetailFilter.isEmpty() ? typedDetailFilter : where;
    }

    // A step the window runs inside the transaction that saves a detail row. Throwing here makes
    // the whole save fail after the row was handed over, and the text of the exception is what the
    // message box shows.
    void DetailPostInTransaction() override
    {
        if (failInTransaction)
            throw DatasetError(QStringLiteral("A tétel könyvelése nem sikerült."));
    }

    // A complete SQL condition such as "T.Osszeg >= 20", not a value. It stays in force for every
    // refresh until the test empties it, since clearing the filter cells does not touch it.
    QString typedDetailFilter;
    bool failInTransaction = false;
    DBEdit *edDetailNev = nullptr;
    DBEdit *edMasterNev = nullptr;
    Dataset *users = nullptr;
    DataSource *usersSource = nullptr;
    DBLookupComboBox *cbDetailUser = nullptr;
};

// Creates the tables and a fixed stock of rows for each test: head "Első" with three items,
// "Második" with one and "Üres" with none. The tests open the window through open(), move it with
// chooseRowByKeys and trigger(), and check both the window and the database.
class MasterDetailTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base's SetUp only returns from that function, so it has
        // to be asked for here; otherwise the statements below would run without a usable
        // connection.
        AdministratorDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const Dialect &d = Dialect::of(conn());
        // The dialect supplies the two parts that differ between the engines: %1 is the definition
        // of the self-numbering key, %2 the type of a date and time column.
        exec(QStringLiteral(
                 "CREATE TABLE MdFej (FejID %1, Nev VARCHAR(50) NOT NULL, RogzitoID INTEGER, RogzitesDatuma %2)")
                 .arg(d.autoIncrementKey(), d.columnType(FieldKind::DateTime)));
        // UNIQUE on Nev is what FailedDetailSaveRollsBackAndKeepsWhatWasTyped runs into when it
        // enters a second "Dinnye". Names are therefore unique across all heads, not just within
        // one.
        exec(QStringLiteral("CREATE TABLE MdTetel (TetelID %1, FejID INTEGER NOT NULL REFERENCES MdFej (FejID), "
                            "Nev VARCHAR(50) NOT NULL UNIQUE, Osszeg INTEGER, UserID INTEGER, RogzitoID INTEGER, "
                            "RogzitesDatuma %2)")
                 .arg(d.autoIncrementKey(), d.columnType(FieldKind::DateTime)));
        // Serves only to hold a reference to an item, so that the engine refuses to delete that
        // item.
        exec(QStringLiteral(
            "CREATE TABLE MdHivatkozas (ID INTEGER PRIMARY KEY, TetelID INTEGER REFERENCES MdTetel (TetelID))"));
        m_fej1 = insertFej(QStringLiteral("Első"));
        m_fej2 = insertFej(QStringLiteral("Második"));
        m_fejUres = insertFej(QStringLiteral("Üres"));
        // The amounts run against the names: by name the order is Alma, Barack, Cseresznye, by
        // amount it is Barack 10, Cseresznye 20, Alma 30. A sort by the wrong column therefore
        // shows. Two of the three items belong to the admin, which lets the view of the user's own
        // rows leave one out.
        insertTetel(m_fej1, QStringLiteral("Alma"), 30, m_admin);
        insertTetel(m_fej1, QStringLiteral("Barack"), 10, 0);
        insertTetel(m_fej1, QStringLiteral("Cseresznye"), 20, m_admin);
        insertTetel(m_fej2, QStringLiteral("Dinnye"), 5, 0);
    }

    // Inserts a head past the window and returns its key. The insert itself yields the key as a
    // result row, hence next() after exec(). On an error the test is marked as failed and 0
    // returned; ASSERT macros cannot be used in a function that returns a value.
    int insertFej(const QString &name)
    {
        QSqlQuery q(conn());
        q.prepare(Dialect::of(conn()).insertReturning(QStringLiteral("MdFej"), {QStringLiteral("Nev")},
                                                      QStringLiteral("FejID")));
        q.addBindValue(name);
        if (!q.exec() || !q.next()) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return 0;
        }
        return q.value(0).toInt();
    }

    int insertTetel(int fej, const QString &name, int osszeg, int user)
    {
        QSqlQuery q(conn());
        q.prepare(Dialect::of(conn()).insertReturning(
            QStringLiteral("MdTetel"),
            {QStringLiteral("FejID"), QStringLiteral("Nev"), QStringLiteral("Osszeg"), QStringLiteral("UserID")},
            QStringLiteral("TetelID")));
        // The values are bound by position, so their order must match the column list above.
        q.addBindValue(fej);
        q.addBindValue(name);
        q.addBindValue(osszeg);
        q.addBindValue(user);
        if (!q.exec() || !q.next()) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return 0;
        }
        return q.value(0).toInt();
    }

    // Creates the window for the admin, shows it and hands it over in a FormPtr, which closes it
    // at the end of the caller's scope. Pending events are processed first, so that the tests find
    // the window laid out and its lists read.
    FormPtr<TfrmMdProba> open(int style = FormStyleMDIChild, bool withWhereLine = true, int right = 0)
    {
        auto *w = CreateForm<TfrmMdProba>(nullptr, m_admin, 0, style, withWhereLine, right);
        w->resize(667, 600);
        w->Show();
        QApplication::processEvents();
        return FormPtr<TfrmMdProba>(w);
    }

    // The names in the order of the loaded list, so the result shows the selection and the sorting
    // at once. The rows are read by index without a call that moves the current row, which the
    // tests go on to check or use.
    static QStringList detailNames(TfrmMdProba *w)
    {
        QStringList names;
        Dataset *d = w->quDetail;
        for (int row = 0; row < d->recordCount(); ++row)
            names << d->fieldByName(QStringLiteral("Nev"))->valueAt(row).toString();
        return names;
    }

    // Triggers an action as the running program would. The state of the actions is brought up to
    // date before, since it depends on the data and no idle loop does it here, and again
    // afterwards, so that the checks that follow read the new state.
    static void trigger(TfrmMdProba *w, QAction *action)
    {
        w->UpdateActions();
        action->trigger();
        QApplication::processEvents();
        w->UpdateActions();
    }

    int count(const QString &sql) { return value(sql).toInt(); }

    // The engine assigns the keys, so the tests refer to the heads through these members rather
    // than by fixed numbers.
    int m_fej1 = 0;
    int m_fej2 = 0;
    int m_fejUres = 0;
};

// What reaches the engine (SQL text, transactions, locks, collation) also runs on PostgreSQL;
// the rest of the window runs on SQLite.
using MasterDetailOnBothEnginesTest = MasterDetailTest;

TEST_P(MasterDetailTest, DetailFollowsTheMasterRowAndAnEmptyDetailHoldsBackOk)
{
    ScriptedMessageBoxes boxes;
    // The window is created for choosing a record and told to start on a key value. The first
    // check of the names holds only if the master already stands on m_fej1 and the detail has been
    // read for it.
    auto *raw = CreateExModal<TfrmMdProba>(nullptr, m_admin, QStringLiteral("FejID"), m_fej1);
    FormPtr<TfrmMdProba> w(raw);
    w->UpdateActions();
    EXPECT_EQ(detailNames(w.get()),
              (QStringList{QStringLiteral("Alma"), QStringLiteral("Barack"), QStringLiteral("Cseresznye")}));
    EXPECT_TRUE(w->actOK->isEnabled());
    EXPECT_TRUE(w->aEditDetailDS->isEnabled());

    // Moving the master's row is enough: the detail is expected to be read again at once, with no
    // refresh called here.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej2));
    EXPECT_EQ(detailNames(w.get()), QStringList{QStringLiteral("Dinnye")});

    // A head without items: the empty panel, no "Módosít", no "OK" unless allowed.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fejUres));
    w->UpdateActions();
    EXPECT_TRUE(w->quDetail->isEmpty());
    // isVisibleTo asks whether the panel would show inside its window, so the answer does not
    // depend on the window itself being on the screen.
    EXPECT_TRUE(w->plemptyDetail->isVisibleTo(w.get()));
    EXPECT_EQ(w->plemptyDetail->text(), QStringLiteral("<Nincs adat ami megjeleníthető>"));
    EXPECT_FALSE(w->aEditDetailDS->isEnabled());
    EXPECT_FALSE(w->actOK->isEnabled());
    // The switch alone does not change the button; its state is worked out again only in
    // UpdateActions.
    w->SetCanOKEmptyDetail(true);
    w->UpdateActions();
    EXPECT_TRUE(w->actOK->isEnabled());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(MasterDetailOnBothEnginesTest, DetailConditionsGoInFrontOfTheTemplatesWhereOrAreAppended)
{
    ScriptedMessageBoxes boxes;
    struct Case {
        const char *name;
        bool withWhereLine;
        const char *typed; // the detail filter row's condition
        bool ownRows; // "Saját adatok megjelenítése"
        const char *expectedLine; // a line of the SQL that ran
        QStringList rows;
    };
    // With the template's line "WHERE T.FejID=:FejID" the typed "T.Osszeg >= 20" is put in front
    // and joined by AND, leaving the amounts 30 and 20, so Alma and Cseresznye. Without such a
    // line a new one beginning with a blank is appended. The expected text must match a whole
    // line, so blanks count, such as the two after "and" in the last case.
    const QList<Case> cases{
        {"filter before the template's condition",
         true,
         "T.Osszeg >= 20",
         false,
         "WHERE T.Osszeg >= 20 AND T.FejID=:FejID",
         {QStringLiteral("Alma"), QStringLiteral("Cseresznye")}},
        {"filter appended to a template without WHERE",
         false,
         "T.Osszeg < 20",
         false,
         " WHERE T.Osszeg < 20",
         {QStringLiteral("Barack")}},
        {"own rows alone",
         true,
         "",
         true,
         "WHERE T.UserID=%1 AND T.FejID=:FejID",
         {QStringLiteral("Alma"), QStringLiteral("Cseresznye")}},
        {"own rows and a typed filter",
         true,
         "T.Osszeg > 20",
         true,
         "WHERE T.Osszeg > 20 and  T.UserID=%1 AND T.FejID=:FejID",
         {QStringLiteral("Alma")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(FormStyleMDIChild, c.withWhereLine);
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej1));
        w->typedDetailFilter = QString::fromUtf8(c.typed);
        if (c.ownRows) {
            // This switch brings up the action for the user's own rows. Triggering the action also
            // reads the detail again, so only the other branch has to refresh it.
            w->SetDetailDBGridHitList(true);
            EXPECT_TRUE(w->ActDetailUserView->isVisible());
            trigger(w.get(), w->ActDetailUserView);
        } else {
            w->RefreshDetail();
        }
        const QStringList lines = w->quDetail->sql().split(QLatin1Char('\n'));
        QString expected = QString::fromUtf8(c.expectedLine);
        // The user's id is known only at run time. Cases without the placeholder are left out,
        // because QString::arg warns when there is nothing to replace.
        if (c.ownRows)
            expected = expected.arg(m_admin);
        EXPECT_TRUE(lines.contains(expected)) << w->quDetail->sql().toStdString();
        EXPECT_EQ(detailNames(w.get()), c.rows);
        EXPECT_TRUE(w->InDetailFilter());
        if (c.ownRows) {
            // value(0) gives an empty string if the list has no entry, so a missing text fails the
            // comparison instead of stopping the program.
            EXPECT_EQ(w->DetailSzukitesek().value(0),
                      AdminFullName + QStringLiteral(" nevű felhasználóhoz tartozó adatok a megjelenítése"));
        }

        // Clearing the detail filters brings every row of the head back when the filter delay
        // has run out.
        w->typedDetailFilter.clear();
        // The spy has to exist before the action starts the delay, or the timeout could be missed.
        // InDetailFilter turns false at once, while the rows and the SQL follow only after the
        // timer has fired.
        QSignalSpy delayOver(w->timDetail, &QTimer::timeout);
        trigger(w.get(), w->actClearDetailFilters);
        EXPECT_FALSE(w->InDetailFilter());
        ASSERT_EVENTUALLY_EQ(delayOver.count(), 1);
        EXPECT_EQ(detailNames(w.get()).size(), 3);
        // With no condition and no sorting left, the SQL is exactly the template and a line break,
        // so nothing of the earlier condition has stayed behind.
        EXPECT_EQ(w->quDetail->sql(), w->DetailSqlTemplate() + QStringLiteral("\n"));
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// DetailSort holds the sorted column and the direction in one number: the column counted from 1,
// negative for descending. Counting from 1 is needed because 0 could not carry a sign. If Nev is
// column 1, the first click gives 2 and the second -2.
TEST_P(MasterDetailTest, TitleClickSortsTheDetailAndFlipsTheDirection)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej1));
    // Fields that are not visible have no column, so the position in the grid cannot be taken from
    // the order of the fields and is looked up by name. -1 means the field is not shown.
    auto column = [&](const QString &field) {
        for (int c = 0; c < w->dbgDetail->datasetModel()->columnCount(); ++c)
            if (w->dbgDetail->columnField(c)->fieldName() == field)
                return c;
        return -1;
    };
    const int nev = column(QStringLiteral("Nev"));
    ASSERT_GE(nev, 0);
    clickHeader(w->dbgDetail->horizontalHeader(), nev);
    EXPECT_EQ(w->DetailSort(), nev + 1);
    EXPECT_EQ(detailNames(w.get()),
              (QStringList{QStringLiteral("Alma"), QStringLiteral("Barack"), QStringLiteral("Cseresznye")}));
    clickHeader(w->dbgDetail->horizontalHeader(), nev);
    EXPECT_EQ(w->DetailSort(), -(nev + 1));
    EXPECT_EQ(detailNames(w.get()),
              (QStringList{QStringLiteral("Cseresznye"), QStringLiteral("Barack"), QStringLiteral("Alma")}));

    // An origin with " OR " sorts by the field's name.
    const int osszeg = column(QStringLiteral("Osszeg"));
    // The last click left Nev descending, yet a click on another column starts ascending again:
    // 10, 20, 30.
    clickHeader(w->dbgDetail->horizontalHeader(), osszeg);
    EXPECT_TRUE(w->quDetail->sql().endsWith(QStringLiteral(" ORDER BY Osszeg ASC")))
        << w->quDetail->sql().toStdString();
    EXPECT_EQ(detailNames(w.get()),
              (QStringList{QStringLiteral("Barack"), QStringLiteral("Cseresznye"), QStringLiteral("Alma")}));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The detail's filter cells bind what was typed as well: quotes, backslashes, LIKE wildcards
// and a NUL select literally and never reach the engine as SQL text.
TEST_P(MasterDetailOnBothEnginesTest, DetailFilterValuesSelectLiterally)
{
    ScriptedMessageBoxes boxes;
    // Added before the window opens, so that the rows are in the list from the first reading. The
    // C++ text ends in one backslash, not two.
    insertTetel(m_fej1, QStringLiteral("O'Brien\\"), 1, 0);
    insertTetel(m_fej1, QStringLiteral("50%_x"), 2, 0);
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej1));
    // A filter cell is named "fc", then the grid's name, then the field's name, here "fc" +
    // "dbgDetail" + "Nev".
    auto *nev = w->plDetailFilter->findChild<QLineEdit *>(QStringLiteral("fcdbgDetailNev"));
    ASSERT_NE(nev, nullptr);
    struct Case {
        QString typed;
        QStringList found;
    };
    // A string of length one that holds a NUL character. It has to be built from the character,
    // since a text read up to its terminating zero would come out empty.
    const QString nul(QChar(0));
    // A value matches from the start of the name and without regard to case: "o'brien\" finds
    // "O'Brien\". As wildcards, "5_" would find "50%_x" and "%" would find every row; taken
    // literally they find none, because no name begins with them. The second case types two
    // backslashes and the stored name has one.
    const Case cases[] = {
        {QStringLiteral("o'brien\\"), {QStringLiteral("O'Brien\\")}},
        {QStringLiteral("O'Brien\\\\"), {}},
        {QStringLiteral("50%_"), {QStringLiteral("50%_x")}},
        {QStringLiteral("5_"), {}},
        {QStringLiteral("%"), {}},
        {QStringLiteral("Alma") + nul, {}},
        {QStringLiteral("x' OR '1'='1"), {}},
    };
    for (const Case &c : cases) {
        // The NUL is replaced in a copy, so that a failure message shows which case it was and the
        // value typed stays as it is.
        SCOPED_TRACE(QString(c.typed).replace(nul, QStringLiteral("<NUL>")).toStdString());
        // Pasted, as a NUL comes in; the list read at once rather than after the typing pause.
        pasteText(nev, c.typed);
        w->RefreshDetail();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
        EXPECT_TRUE(w->quDetail->isActive());
        EXPECT_TRUE(w->InDetailFilter());
        EXPECT_EQ(detailNames(w.get()), c.found);
        // Even the single "%" must be missing from the SQL, so the value travels only as a bound
        // parameter.
        EXPECT_FALSE(w->quDetail->sql().contains(c.typed)) << w->quDetail->sql().toStdString();
    }
}

// Walks one new item from the key that starts it to the reloaded list, then turns the roles round
// and edits the master. At each stage one list is being edited and the other must be locked, so
// that the link between item and head cannot change underneath.
TEST_P(MasterDetailOnBothEnginesTest, NewDetailRowIsSavedForItsMasterAndTheMasterIsLockedMeanwhile)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej2));
    w->UpdateActions();
    ASSERT_TRUE(w->aInsertDetailDS->isEnabled());
    // The insert is started and saved by its keys, Shift+F2 in the detail grid and Shift+F7 below,
    // where other tests trigger the actions. This covers the shortcuts as well.
    QTest::keyClick(w->dbgDetail, Qt::Key_F2, Qt::ShiftModifier);
    QApplication::processEvents();
    w->UpdateActions();
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("FejID"))->asInteger(), m_fej2)
        << "the link field comes from the master";
    // The master list, its filter row and its actions are locked.
    EXPECT_FALSE(w->dbgMaster->isEnabled());
    EXPECT_FALSE(w->plMasterTop->isEnabled());
    EXPECT_FALSE(w->aInsertDS->isEnabled());
    EXPECT_FALSE(w->aEditDS->isEnabled());
    // The detail's own grid is locked too, so the row being entered cannot be left by choosing
    // another one.
    EXPECT_FALSE(w->dbgDetail->isEnabled());
    EXPECT_TRUE(w->btnDetailPost->isVisible());
    // True while the new row is unsaved, false again once it is stored, as the check further down
    // shows.
    EXPECT_TRUE(w->ConfirmClose());
    // The focus may arrive only after the key has been handled, hence the wait instead of a direct
    // comparison.
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), w->edDetailNev);

    QTest::keyClicks(w->edDetailNev, QStringLiteral("Eper"));
    // The key is pressed while the focus is still in the edit, so saving has to take over the
    // typed text without waiting for the focus to leave the control.
    QTest::keyClick(w->edDetailNev, Qt::Key_F7, Qt::ShiftModifier);
    QApplication::processEvents();
    w->UpdateActions();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    ASSERT_EQ(w->quDetail->state(), DatasetState::Browse);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MdTetel WHERE Nev='Eper' AND FejID=%1").arg(m_fej2)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT RogzitoID FROM MdTetel WHERE Nev='Eper'")), m_admin);
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Eper"))
        << "the reloaded list stands on the new row";
    EXPECT_EQ(detailNames(w.get()).size(), 2);
    // Both lists are free again.
    EXPECT_TRUE(w->dbgMaster->isEnabled());
    EXPECT_TRUE(w->plMasterTop->isEnabled());
    EXPECT_TRUE(w->aInsertDS->isEnabled());
    EXPECT_TRUE(w->dbgDetail->isEnabled());
    EXPECT_FALSE(w->ConfirmClose());

    // While the master is edited, the detail is locked.
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_FALSE(w->aInsertDetailDS->isEnabled());
    EXPECT_FALSE(w->aEditDetailDS->isEnabled());
    EXPECT_FALSE(w->dbgDetail->isEnabled());
    EXPECT_FALSE(w->plDetailTop->isEnabled());
    // Cancelling goes straight to the dataset and past the actions, so their state has to be
    // updated by hand before it is checked.
    w->quMaster->cancel();
    w->UpdateActions();
    EXPECT_TRUE(w->aInsertDetailDS->isEnabled());
    EXPECT_TRUE(w->dbgDetail->isEnabled());
}

// Lets a save fail in two ways, by an exception inside the transaction and by a constraint of the
// table. Both times the database must be unchanged while the dataset stays in Insert with its
// values, so that the user can correct the row and save again.
TEST_P(MasterDetailTest, FailedDetailSaveRollsBackAndKeepsWhatWasTyped)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej2));
    // A step of the same transaction fails: the row is not kept, the typed value is.
    w->failInTransaction = true;
    trigger(w.get(), w->aInsertDetailDS);
    w->quDetail->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("Füge"));
    trigger(w.get(), w->aPostDetailDS);
    // ASSERT rather than EXPECT, because the next statement reads the first entry and must not do
    // so when no box was shown.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("A tétel könyvelése nem sikerült."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MdTetel WHERE Nev='Füge'")), 0);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Füge"));
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("FejID"))->asInteger(), m_fej2);
    // Only the cause of the failure is removed; nothing is typed again. That the second save
    // succeeds shows that the values, the state and the link to the head all outlived the
    // rollback.
    w->failInTransaction = false;
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MdTetel WHERE Nev='Füge'")), 1);

    // A constraint with a message of the window: that message, the row stays in edit.
    boxes.clear();
    // The two lists belong together by position: a fragment of the engine's error text in the
    // first selects the window's message at the same place in the second. Both spellings are
    // listed since SQLite reports UNIQUE in capitals and PostgreSQL in small letters.
    w->checkConstraints = QStringList{QStringLiteral("UNIQUE"), QStringLiteral("unique")};
    w->constraintsMessages = QStringList{QStringLiteral("Ilyen nevű tétel már van!"),
                                         QStringLiteral("Ilyen nevű tétel már van!")};
    trigger(w.get(), w->aInsertDetailDS);
    w->quDetail->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("Dinnye"));
    trigger(w.get(), w->aPostDetailDS);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Ilyen nevű tétel már van!"));
    EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Dinnye"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MdTetel WHERE Nev='Dinnye'")), 1);

    // Esc (CanClose) cancels the detail edit and keeps the window open.
    EXPECT_FALSE(w->CanClose());
    // The first CanClose used up the pending edit, so a second one finds nothing to cancel and
    // lets the window close.
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
    EXPECT_TRUE(w->CanClose());
}

TEST_P(MasterDetailTest, DeletingADetailRowAsksUsesTheDeleteStatementAndReportsRefusals)
{
    // Put in before the window opens, so that the detail of "Második" has two items: Dinnye, which
    // can be deleted, and this one, held by the row in MdHivatkozas.
    const int hivatkozott = insertTetel(m_fej2, QStringLiteral("Hivatkozott"), 1, 0);
    exec(QStringLiteral("INSERT INTO MdHivatkozas (ID, TetelID) VALUES (1, ?)"), {hivatkozott});
    auto w = open();
    // Deleting detail rows is off unless the window allows it, as the test of the rights shows.
    w->SetCanDeleteDetail(true);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej2));
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("Nev"), QStringLiteral("Dinnye")));
    {
        SCOPED_TRACE("No deletes nothing");
        // Each block has its own message boxes with their answers, so the counts below start from
        // zero every time.
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->aDeleteDetailDS);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Törli a rekordot?"));
        EXPECT_EQ(detailNames(w.get()).size(), 2);
    }
    {
        SCOPED_TRACE("a reference refuses the delete");
        ScriptedMessageBoxes boxes({IDYES});
        ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("Nev"), QStringLiteral("Hivatkozott")));
        trigger(w.get(), w->aDeleteDetailDS);
        // The first box is the question answered with Yes, the second the refusal. The row remains
        // in the table and the list still stands on it.
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("A rekord nem törölhető!"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MdTetel WHERE TetelID=%1").arg(hivatkozott)), 1);
        EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Hivatkozott"));
    }
    {
        SCOPED_TRACE("a row gone meanwhile: the statement affects none");
        ScriptedMessageBoxes boxes({IDYES});
        ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("Nev"), QStringLiteral("Dinnye")));
        // Removes the row behind the window's back. The list still shows it, so the delete
        // statement runs without an error but affects no row, which has a message of its own,
        // different from the one for a refused delete.
        exec(QStringLiteral("DELETE FROM MdTetel WHERE Nev='Dinnye'"));
        trigger(w.get(), w->aDeleteDetailDS);
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("A törlés nem sikerült vagy nem lehetséges!"));
    }
    {
        SCOPED_TRACE("Yes deletes and reloads");
        ScriptedMessageBoxes boxes({IDYES});
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej1));
        ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("Nev"), QStringLiteral("Barack")));
        trigger(w.get(), w->aDeleteDetailDS);
        // A successful delete shows the question and nothing more.
        EXPECT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(detailNames(w.get()), (QStringList{QStringLiteral("Alma"), QStringLiteral("Cseresznye")}));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MdTetel WHERE Nev='Barack'")), 0);
    }
    {
        SCOPED_TRACE("without a delete statement nothing is deleted");
        ScriptedMessageBoxes boxes({IDYES});
        w->quDetailDelete->setSql(QString());
        trigger(w.get(), w->aDeleteDetailDS);
        // Barack went in the block above, so Alma and Cseresznye are the two rows that must still
        // be there.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MdTetel WHERE FejID=%1").arg(m_fej1)), 2);
    }
}

// Opens the window with three values for its right and checks whether the detail's editing actions
// are visible. A missing right hides the actions and the button, it does not merely disable them.
TEST_P(MasterDetailTest, TheWindowsRightGuardsTheDetail)
{
    ScriptedMessageBoxes boxes;
    struct Case {
        const char *name;
        int right;
        bool allowed;
    };
    QSqlQuery q(conn());
    q.prepare(QStringLiteral("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (?, 5, ?)"));
    q.addBindValue(DataModule1->GetUserGroup(m_admin));
    q.addBindValue(programIdentity().ProgramType);
    // Right 5 is given to the admin's group only if the admin does not have it yet, so that the
    // row is not entered twice. The query was prepared above but takes effect only here.
    if (!DataModule1->IsActiveFunction(m_admin, 5)) {
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    for (const Case &c :
         {Case{"unguarded", 0, true}, Case{"held right", 5, true}, Case{"missing right", 9999, false}}) {
        SCOPED_TRACE(c.name);
        auto w = open(FormStyleMDIChild, true, c.right);
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej1));
        w->UpdateActions();
        EXPECT_EQ(w->aInsertDetailDS->isVisible(), c.allowed);
        EXPECT_EQ(w->aEditDetailDS->isVisible(), c.allowed);
        EXPECT_EQ(w->btnDetailAppend->isVisible(), c.allowed);
        EXPECT_FALSE(w->aDeleteDetailDS->isVisible()) << "deleting is the descendant's to allow";
    }
}

// Goes through the ways of showing the two parts, then closes the window and opens a new one to
// see what was remembered. GridsVisible is 1 for the master alone, -1 for the detail alone and 0
// for both.
TEST_P(MasterDetailTest, DisplayStatesAndTheSettingsOfTheLayout)
{
    ScriptedMessageBoxes boxes;
    QString section;
    int normalMaster = 0;
    {
        // The inner block closes this window at its end, so its settings are stored before they
        // are read below. What the later checks need is kept in the variables outside.
        auto w = open();
        section = w->GetRegSectionName();
        ASSERT_TRUE(w->splitMasterDetail->isVisible());
        const QList<int> before = w->splitMasterDetail->sizes();
        normalMaster = before[0];
        EXPECT_EQ(normalMaster, 200);
        EXPECT_FALSE(w->plmasbtn->isVisibleTo(w.get())) << "the master's closing buttons wait while the detail shows";
        EXPECT_TRUE(w->btnDetailExit->isVisible());

        trigger(w.get(), w->actMasterShow);
        EXPECT_EQ(w->GridsVisible(), 1);
        EXPECT_FALSE(w->plDetail->isVisible());
        EXPECT_TRUE(w->plmasbtn->isVisible());
        EXPECT_TRUE(w->btnExit->isVisible());

        // Straight to the detail alone: it takes the whole height.
        trigger(w.get(), w->actDetailShow);
        EXPECT_EQ(w->GridsVisible(), -1);
        EXPECT_FALSE(w->plMaster->isVisible());
        EXPECT_TRUE(w->plDetail->isVisible());
        EXPECT_EQ(w->plDetail->height(), w->splitMasterDetail->height());
        EXPECT_TRUE(w->actDetailShow->isChecked());

        // Hiding either part must not lose the division: the sizes come back exactly as they were
        // before.
        trigger(w.get(), w->actOsszesShow);
        EXPECT_EQ(w->splitMasterDetail->sizes(), before);

        // The user moves the splitter, hides the master and closes the window.
        w->splitMasterDetail->setSizes({250, before[0] + before[1] - 250});
        // Read back rather than taken as 250, because the splitter may adjust what it is asked for
        // to the limits of its parts.
        normalMaster = w->splitMasterDetail->sizes()[0];
        trigger(w.get(), w->actDetailShow);
        trigger(w.get(), w->actDetailFilterPanelShow);
        EXPECT_FALSE(w->plDetailTop->isVisibleTo(w.get()));
    }
    SettingsKey key = SettingsKey::program(programIdentity().RegistryKeyName);
    // The window was closed with the master hidden, when its current height says nothing. The
    // stored value must be the height it had while both parts were showing.
    EXPECT_EQ(key.readInteger(section, QStringLiteral("PanelHeight"), -1), normalMaster);
    EXPECT_FALSE(key.readBool(section, QStringLiteral("DetailShowFilterPanel"), true));
    key.writeInteger(QStringLiteral("Settings"), QStringLiteral("DetailGridColor"), 0x0000FF); // red
    // Written out before the next window is created, since that window reads the settings through
    // a key of its own.
    key.sync();

    auto w = open();
    // Showing the detail alone is not remembered: the new window starts with both parts, at the
    // remembered height. The hidden filter panel, on the other hand, stays hidden.
    EXPECT_EQ(w->GridsVisible(), 0);
    EXPECT_EQ(w->splitMasterDetail->sizes()[0], normalMaster);
    EXPECT_FALSE(w->actDetailFilterPanelShow->isChecked());
    EXPECT_FALSE(w->plDetailTop->isVisibleTo(w.get()));
    // The stored number has red in its lowest byte, so 0x0000FF is QColor(255, 0, 0); read in the
    // order of an HTML colour it would be blue.
    EXPECT_EQ(w->dbgDetail->palette().color(QPalette::Base), QColor(255, 0, 0));
}

TEST_P(MasterDetailTest, MasterSaveClearsTheDetailRestrictions)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej1));
    // The first argument is a condition for the SQL, the other two a field and the value for its
    // filter cell. Amounts above 15 leave Alma and Cseresznye, and the name then leaves Alma
    // alone.
    w->SetParamFilterDetailwhere(QStringLiteral("T.Osszeg > 15"), QStringLiteral("Nev"), QStringLiteral("Alma"));
    w->RefreshDetail();
    // Both the condition and the value put into the filter row apply.
    EXPECT_TRUE(w->InDetailFilter());
    EXPECT_EQ(w->DetailSzukitesek().value(0), QStringLiteral("Név=Alma"));
    EXPECT_EQ(detailNames(w.get()), QStringList{QStringLiteral("Alma")});

    trigger(w.get(), w->aEditDS);
    w->quMaster->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("Első fej"));
    // It is the master that is saved here, yet the detail's condition, filter value and search
    // text must all go. The three items are back without a call of RefreshDetail in the test.
    trigger(w.get(), w->aPostDS);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_FALSE(w->InDetailFilter());
    EXPECT_TRUE(w->ParamWhereString.isEmpty());
    EXPECT_TRUE(w->DetailSearchSzukitesekString.isEmpty());
    EXPECT_EQ(detailNames(w.get()).size(), 3);
}

TEST_P(MasterDetailTest, DetailExportWritesTheChosenFile)
{
    // One answer for each of the two notices that a finished export shows.
    ScriptedMessageBoxes boxes({IDOK, IDOK});
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej1));
    w->SetVisibleDetailSaveas(true);
    w->UpdateActions();
    EXPECT_TRUE(w->FileSaveDetailAs->isVisible());
    EXPECT_TRUE(w->FileSaveDetailAs->isEnabled());

    const QString html = path(QStringLiteral("tetelek.html"));
    // The number chooses the format: 7 writes HTML, and 6 below writes RTF even though the file's
    // name ends in ".doc".
    w->SaveDetailToFile(html, 7);
    QFile htmlFile(html);
    ASSERT_TRUE(htmlFile.open(QIODevice::ReadOnly));
    const QString htmlText = QString::fromUtf8(htmlFile.readAll());
    EXPECT_TRUE(htmlText.startsWith(QStringLiteral("<html><head><title>Adatok HTML Exportja</title>")));
    EXPECT_TRUE(htmlText.contains(QStringLiteral("<th>Név</th>")));
    EXPECT_TRUE(htmlText.contains(QStringLiteral("<td>Cseresznye</td>")));
    EXPECT_FALSE(htmlText.contains(QStringLiteral("Dinnye"))) << "only the detail of the current head";

    const QString doc = path(QStringLiteral("tetelek.doc"));
    w->SaveDetailToFile(doc, 6);
    QFile docFile(doc);
    ASSERT_TRUE(docFile.open(QIODevice::ReadOnly));
    const QByteArray rtf = docFile.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("Barack"));
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Adatok exportálása kész!"));

    // A file that cannot be written is reported as a failure.
    boxes.clear();
    // The answers given at the start went to the two finished exports, so the notice of the
    // failure needs another one.
    boxes.addAnswer(IDOK);
    // The folders in this path do not exist and the export is not expected to create them.
    w->SaveDetailToFile(path(QStringLiteral("nincs/ilyen/mappa.html")), 7);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Adatok exportálása nem sikerült!"));
}

// The column chooser of either list: a column hidden there leaves the grid and the filter row,
// and comes back (with its filter cell) when the chooser shows it again; the list is read anew.
TEST_P(MasterDetailTest, ColumnChooserHidesAndShowsColumnsAndRebuildsTheFilterRow)
{
    ScriptedMessageBoxes boxes;
    struct Case {
        const char *name;
        bool detail;
        const char *label;
        const char *field;
    };
    for (const Case &c : {Case{"detail", true, "Összeg", "Osszeg"}, Case{"master", false, "Név", "Nev"}}) {
        SCOPED_TRACE(c.name);
        auto w = open();
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej1));
        DBGrid *grid = c.detail ? w->dbgDetail : w->dbgMaster;
        QWidget *filterRow = c.detail ? w->plDetailFilter : w->plMasterFilter;
        QAction *setColumns = c.detail ? w->ActdbgDetailSetcolumns : w->ActdbgMasterSetcolumns;
        const QString label = QString::fromUtf8(c.label);
        // The cell is looked up by the name it is built with, "fcdbgDetailOsszeg" for the detail
        // and "fcdbgMasterNev" for the master.
        const QString cell = QStringLiteral("fc") + grid->objectName() + QString::fromLatin1(c.field);
        // The chooser offers the columns whose fields have a label of their own.
        Dataset *list = c.detail ? w->quDetail : w->quMaster;
        list->fieldByName(QString::fromLatin1(c.field))->setDisplayLabel(label);
        // Looks at the grid's columns anew on every call, since the chooser changes them between
        // the checks.
        auto shows = [&] {
            for (int column = 0; column < grid->datasetModel()->columnCount(); ++column)
                if (grid->columnField(column)->fieldName() == QString::fromLatin1(c.field))
                    return true;
            return false;
        };
        ASSERT_TRUE(shows());
        // Makes sure the cell is found under this name at first; otherwise its absence later would
        // prove nothing.
        ASSERT_NE(filterRow->findChild<QWidget *>(cell), nullptr);

        // Has to be set up before the action is triggered, because the trigger does not return
        // until the chooser is confirmed. For the same reason the handler may use the local
        // variables by reference.
        whenColumnChooserShown([&](TfrmSelectdbgridcolumns &form) { chooseColumn(form, label, false); });
        trigger(w.get(), setColumns);
        EXPECT_FALSE(shows());
        EXPECT_EQ(filterRow->findChild<QWidget *>(cell), nullptr) << "the filter row follows the columns";
        // The lists were read again, and the detail still shows the three items of the first head.
        EXPECT_EQ(detailNames(w.get()).size(), 3);

        whenColumnChooserShown([&](TfrmSelectdbgridcolumns &form) {
            bool offered = false;
            // chooseColumn passes over a label it does not find, so the test checks here that the
            // hidden column is in the list at all.
            for (int row = 0; row < form.chlbField->count(); ++row)
                offered = offered || form.chlbField->item(row)->text() == label;
            EXPECT_TRUE(offered) << "a hidden column is offered again";
            chooseColumn(form, label, true);
        });
        trigger(w.get(), setColumns);
        EXPECT_TRUE(shows());
        EXPECT_NE(filterRow->findChild<QWidget *>(cell), nullptr);
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// A column is at least as wide as its title and as its field's display width.
TEST_P(MasterDetailTest, ColumnsAreAsWideAsTheirTitleAndDisplayWidth)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej1));
    // A title much longer than any amount, so that here the title decides the width. The detail is
    // refreshed for the columns to be measured with the new label.
    w->quDetail->fieldByName(QStringLiteral("Osszeg"))
        ->setDisplayLabel(QStringLiteral("A tétel összege forintban, kerekítve"));
    w->RefreshDetail();
    // Two fonts are involved: the title is measured in the header's, while the display width
    // counts average characters in the grid's own font.
    const QFontMetrics cells(w->dbgDetail->font());
    QHeaderView *header = w->dbgDetail->horizontalHeader();
    for (int column = 0; column < w->dbgDetail->datasetModel()->columnCount(); ++column) {
        Field *f = w->dbgDetail->columnField(column);
        SCOPED_TRACE(f->fieldName().toStdString());
        const QString title = w->dbgDetail->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(title));
        EXPECT_GE(header->sectionSize(column), cells.averageCharWidth() * f->displayWidth());
    }
}

// The lookup boxes of an edit area open only while the record is edited, unless the window
// allows their drop-down while browsing; what is picked while browsing changes nothing.
TEST_P(MasterDetailTest, DropDownWhileBrowsingFollowsItsSwitch)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej1));
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("Nev"), QStringLiteral("Barack")));
    DBLookupComboBox *box = w->cbDetailUser;
    // Clicks the box and tells whether its list opened. The list is closed again after the answer
    // is taken, so that each call starts from a closed box.
    auto clickOpens = [&] {
        QTest::mouseClick(box, Qt::LeftButton);
        QApplication::processEvents();
        const bool open = box->view()->isVisible();
        box->hidePopup();
        return open;
    };
    EXPECT_FALSE(w->CanDetailDropDownInBrowseMode());
    EXPECT_FALSE(clickOpens()) << "browsing: the list stays closed";

    w->SetCanDetailDropDownInBrowseMode(true);
    EXPECT_TRUE(w->CanDetailDropDownInBrowseMode());
    EXPECT_TRUE(clickOpens());
    ASSERT_TRUE(droppedItems(box).contains(QStringLiteral("Első")));
    pickItem(box, QStringLiteral("Első")); // taken, and the box shows the record's own again
    QApplication::processEvents();
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
    // Barack was stored with user 0 and still has it, so picking "Első", which is id 1, neither
    // started an edit nor reached the table.
    EXPECT_EQ(count(QStringLiteral("SELECT UserID FROM MdTetel WHERE Nev='Barack'")), 0);

    w->SetCanDetailDropDownInBrowseMode(false);
    EXPECT_FALSE(clickOpens());
    trigger(w.get(), w->aEditDetailDS);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Edit);
    EXPECT_TRUE(clickOpens()) << "editing: the list opens";
    // Leaves the edit, so that the window is not closed over a record still being changed.
    w->quDetail->cancel();
}

// "Aktiv" rows only (modes 2 and 3) or every row again, on both engines.
TEST_P(MasterDetailOnBothEnginesTest, SzuresAktivraShowsOnlyActiveRows)
{
    exec(QStringLiteral("CREATE TABLE MdKod (KodID INTEGER PRIMARY KEY, Nev VARCHAR(20), Aktiv INTEGER)"));
    exec(QStringLiteral("INSERT INTO MdKod VALUES (1, 'Alma', 1), (2, 'Barack', 0), (3, 'Citrom', 1)"));
    // The function is static and works on any dataset, so none of the window is needed here, only
    // the connection shared by name.
    Dataset kodok;
    kodok.setConnectionName(TDataModule1::adbOmniraName);
    // The query ends in ORDER BY, so a condition cannot simply be added at its end. The descending
    // order also shows that the sorting survives: the active rows must come as Citrom, Alma.
    kodok.setSql(QStringLiteral("SELECT KodID, Nev, Aktiv FROM MdKod ORDER BY Nev DESC"));
    kodok.open();
    auto names = [&] {
        QStringList out;
        for (int row = 0; row < kodok.recordCount(); ++row)
            out << kodok.fieldByName(QStringLiteral("Nev"))->valueAt(row).toString();
        return out;
    };
    const QStringList all{QStringLiteral("Citrom"), QStringLiteral("Barack"), QStringLiteral("Alma")};
    const QStringList active{QStringLiteral("Citrom"), QStringLiteral("Alma")};
    // The modes run one after another on the same dataset. Going from 2 to 3 must not disturb the
    // filter already set, 1 and 0 must remove it, the second 3 must bring it back, and a mode
    // without a meaning of its own, 5, shows every row.
    for (const auto &[mode, expected] : {std::pair{2, active}, std::pair{3, active}, std::pair{1, all},
                                         std::pair{0, all}, std::pair{3, active}, std::pair{5, all}}) {
        SCOPED_TRACE(mode);
        TfrmBaseZimra::szures_aktivra(kodok, mode);
        EXPECT_TRUE(kodok.isActive());
        EXPECT_EQ(names(), expected);
    }
}

// The values of dialog fields a window remembers, under the controls' names.
TEST_P(MasterDetailTest, SerializeComponentStateRemembersControlValues)
{
    ScriptedMessageBoxes boxes;
    QString section;
    {
        auto w = open();
        section = w->GetRegSectionName();
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej1));
        ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("Nev"), QStringLiteral("Alma")));
        // The second argument gives the direction: false stores the control's current value, true
        // puts the stored one back. The controls show the record of Alma, so that row's values are
        // stored.
        EXPECT_TRUE(w->SerializeComponentState(w->edDetailNev, false));
        EXPECT_TRUE(w->SerializeComponentState(w->cbDetailUser, false));
    }
    SettingsKey key = SettingsKey::program(programIdentity().RegistryKeyName);
    EXPECT_EQ(key.readString(section, QStringLiteral("edDetailNev")), QStringLiteral("Alma"));
    // The look-up box is remembered by the key of the chosen user, not by the name it displays.
    EXPECT_EQ(key.readInteger(section, QStringLiteral("cbDetailUser"), -1), m_admin);

    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej2));
    // The values go back into the fields of the current record, not only into the controls, so a
    // record has to be in edit first. The fields below are read to prove it.
    trigger(w.get(), w->aInsertDetailDS);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_TRUE(w->SerializeComponentState(w->edDetailNev, true));
    EXPECT_TRUE(w->SerializeComponentState(w->cbDetailUser, true));
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Alma"));
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("UserID"))->asInteger(), m_admin);
    // The new row is dropped and never saved; with the name "Alma" it would also break the rule
    // that names are unique.
    w->quDetail->cancel();
}

// An action given actMasteractionUpdate is enabled exactly while the master record is edited.
TEST_P(MasterDetailTest, MasterActionUpdateFollowsTheMastersEditing)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    // The action lives on the stack but has the window as its parent. It is declared after the
    // window and so destroyed first, which takes it off the parent's list; in the other order the
    // window would delete it as well.
    QAction own(QStringLiteral("Saját"), w.get());
    w->ActionList1->addAction(&own);
    // The handler is the very method the window offers for its own actions. It runs for this
    // action on each UpdateActions, not when the dataset changes, so every check below follows
    // such a call.
    w->ActionList1->setOnUpdate(&own, [&](QAction *a) { w->actMasteractionUpdate(a); });
    w->UpdateActions();
    EXPECT_FALSE(own.isEnabled());
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_TRUE(own.isEnabled());
    w->quMaster->cancel();
    w->UpdateActions();
    EXPECT_FALSE(own.isEnabled());
}

// The window opens maximised; with AutoHideClientPanel only the entered part shows its edit
// area (the master's is hidden on this form, so entering the master hides the detail's).
TEST_P(MasterDetailTest, OpensMaximisedAndAutoHideClientPanelShowsTheEnteredPartsEditArea)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    // The form is the content of a host window, and being maximised is a state of that window.
    EXPECT_TRUE(w->HostWindow()->isMaximized());
    EXPECT_FALSE(w->AutoHideClientPanel());
    // A control receives the focus only in the active window, so the test waits for the activation
    // before it moves the focus.
    w->HostWindow()->activateWindow();
    ASSERT_EVENTUALLY_TRUE(w->isActiveWindow());
    w->dbgMaster->setFocus();
    // Waiting for the focus makes sure that the entering has been handled; only then does the
    // check that nothing was hidden mean anything.
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), w->dbgMaster);
    EXPECT_TRUE(w->plDetailClient->isVisible()) << "the switch is off: entering changes nothing";

    w->SetAutoHideClientPanel(true);
    EXPECT_TRUE(w->AutoHideClientPanel());
    w->dbgDetail->setFocus();
    EXPECT_EVENTUALLY_TRUE(w->plDetailClient->isVisible());
    // The area is hidden in response to the change of focus, so the test waits for it rather than
    // looking at once.
    w->dbgMaster->setFocus();
    EXPECT_EVENTUALLY_TRUE(!w->plDetailClient->isVisible());
}

// The detail's own save dialog: the datagram kind writes the XML data set as the master
// list's does, and HTML is the master's routine, in UTF-8 with its charset declared.
TEST_P(MasterDetailTest, DetailDatagramAndHtmlExportsThroughItsDialog)
{
    // Declared first, so that it outlasts the window. The save dialog is expected to open in the
    // documents folder of this home, where the exported files are then read.
    PrivateHome home;
    // A name of two kinds of letters: ISO-8859-2 contains "é" and "ő" but not "Ω", so the XML
    // export must treat them differently, while UTF-8 can write them all.
    insertTetel(m_fej1, QStringLiteral("Ω és ő"), 5, 0);
    // One answer is enough, because the datagram export shows no notice and only the HTML one
    // does.
    ScriptedMessageBoxes boxes({IDOK});
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FejID"), m_fej1));
    w->SetVisibleDetailSaveas(true);
    w->UpdateActions();
    {
        // Has to exist before the action is triggered, as the dialog runs inside that call. It
        // picks the kind by name and types a file name without an extension; the export adds
        // ".adt" here and ".html" below.
        SaveDialogAnswer answer(QStringLiteral("Advanced"), QStringLiteral("tetelek"));
        w->FileSaveDetailAs->trigger();
        EXPECT_EQ(answer.openedIn, home.documents());
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    const QByteArray xml = readAll(home.documents() + QStringLiteral("/tetelek.adt"));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\r\n<Adathalmaz>"))
        << xml.left(80).data();
    // The three items of the head and the one added above; the other head's Dinnye would make it
    // five.
    EXPECT_EQ(xml.count("<Sor>"), 4);
    EXPECT_TRUE(xml.contains("Cseresznye"));
    // "Ω" is code point 937 and becomes a reference, while "é" and "ő" are the single bytes E9 and
    // F5. The "s" after \xE9 is not a hexadecimal digit, so the escape ends in front of it.
    EXPECT_TRUE(xml.contains("&#937; \xE9s \xF5")) << "ISO-8859-2 letters as bytes, the rest as references";

    {
        SaveDialogAnswer answer(QStringLiteral("Html"), QStringLiteral("tetelek"));
        w->FileSaveDetailAs->trigger();
    }
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Adatok exportálása kész!"));
    const QString html = QString::fromUtf8(readAll(home.documents() + QStringLiteral("/tetelek.html")));
    EXPECT_TRUE(
        html.contains(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Ω és ő</td>"))) << html.toStdString();
}

// TEST_P only defines the tests; these two instantiations supply their parameters, and without
// them nothing above would run. The second suite is just another name for the same fixture, but
// googletest knows it by that name, so it needs an instantiation of its own.
KALVORA_WINDOW_TEST_SUITE(MasterDetailTest);
KALVORA_DB_TEST_SUITE(MasterDetailOnBothEnginesTest);

#include "BaseMasterDetailZimraTest.moc"
