// The browse-and-edit window's list query: the filter row, the row limit, the WHERE line,
// the chooser on inactive rows and empty lists, and failures of the list query.

#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestFields.h"

#include "common/model/base/ErrorLog.h"
#include "common/ui/lists/BaseZimra.h"
#include "common/ui/controls/DateFilterPanel.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/output/Import.h"
#include "common/model/base/DatabaseErrorText.h"
#include "platform/core/MessageBox.h"
#include "platform/files/CodePage.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestWait.h"

#include <algorithm>

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace admintest;

namespace {

// A small register of people: text, number, date, Boolean and a computed column.
class TfrmSzemelyTeszt : public TfrmBaseZimra {
    Q_OBJECT
public:
    // The whole register is built here in code: statement, key, fields, delete statement and edit
    // page. The edits exist after this but are bound to no field yet; that waits for FormCreate,
    // once the base window's own creation has run.
    TfrmSzemelyTeszt(QObject *owner, int user, int type, int style)
        : TfrmBaseZimra(owner, user, type, style)
    {
        setObjectName(QStringLiteral("frmSzemelyTeszt"));
        // WhereLine goes in as the statement's last line and is read here, in the constructor. A
        // test has to set it before the window is created; a later change reaches no open window.
        // When it is empty, the statement simply ends in an empty line.
        quMaster->setSql(QStringList{QStringLiteral("SELECT /*MindenTetel*/ S.ID, S.Nev, S.Kor, S.Szuletett, S.Aktiv"),
                                     QStringLiteral("FROM Szemely S"), WhereLine});
        quMaster->setUpdateTable(QStringLiteral("Szemely"), {QStringLiteral("ID")});
        // The key stays in the dataset, since updates, the delete statement and the chooser's
        // result need it, but it is hidden and so gets no filter cell. The origin is the SQL
        // expression that a sort puts in its ORDER BY, which is why the alias S has to match the
        // FROM line.
        quMaster->addField(QStringLiteral("ID"), FieldKind::Integer)
            .setOrigin(QStringLiteral("S.ID"))
            .setVisible(false);
        // The size 40 matches the column's width in CREATE TABLE and is also what limits the
        // typing in this column's filter cell.
        quMaster->addField(QStringLiteral("Nev"), FieldKind::String, 40)
            .setDisplayLabel(QStringLiteral("Név"))
            .setOrigin(QStringLiteral("S.Nev"));
        quMaster->addField(QStringLiteral("Kor"), FieldKind::Integer)
            .setDisplayLabel(QStringLiteral("Kor"))
            .setOrigin(QStringLiteral("S.Kor"));
        quMaster->addField(QStringLiteral("Szuletett"), FieldKind::Date)
            .setDisplayLabel(QStringLiteral("Született"))
            .setOrigin(QStringLiteral("S.Szuletett"));
        quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
            .setDisplayLabel(QStringLiteral("Aktív"))
            .setOrigin(QStringLiteral("S.Aktiv"));
        // A calculated field has no origin, as no column of the database stands behind it. Its
        // filter cell is therefore read-only, and a sort forced onto it is refused with a message.
        quMaster->addCalcField(QStringLiteral("Kiiras"), FieldKind::String, 60)
            .setDisplayLabel(QStringLiteral("Kiírás"));
        quMaster->onCalcFields = [](Dataset &d) {
            // no control: the window's own calculated field
            d.fieldByName(QStringLiteral("Kiiras"))->setValue(d.fieldByName(QStringLiteral("Nev"))->asString());
        };
        // Deleting has its own statement; its parameter bears the name of the key field.
        quMasterDelete->setSql(QStringLiteral("DELETE FROM Szemely WHERE ID=:ID"));
        // The edit area: name and age on the first page, as a register's .ui lays it out.
        auto *adatok = new QWidget;
        // Pages are told apart by object name: a save that stops names the page to show, so the
        // name is part of what the tests check.
        adatok->setObjectName(QStringLiteral("tsAdatok"));
        edNev = new DBEdit(adatok);
        edNev->setObjectName(QStringLiteral("edNev"));
        edKor = new DBEdit(adatok);
        edKor->setObjectName(QStringLiteral("edKor"));
        auto *sorok = new QVBoxLayout(adatok);
        sorok->addWidget(edNev);
        sorok->addWidget(edKor);
        pageMaster->addTab(adatok, QStringLiteral("Adatok"));
        // no control: the edit area is shown by the window's layout, as a register's .ui shows it
        plMasterClient->setVisible(true);
    }

    DBEdit *edNev = nullptr;
    DBEdit *edKor = nullptr;
    // These switches are static because the constructor and FormCreate read them while CreateForm
    // is still running, before a test holds a pointer to the window. Static values outlive a
    // window and a test, so SetUp puts them back.
    static inline QString WhereLine;
    static inline bool TopN = false;
    // When set, the save's own writes in its transaction fail with this text.
    static inline QString InTransactionError;

protected:
    // The base runs first, then the edits are bound, and the list is read last. RefreshMaster has
    // to follow the sort and row limit settings, as the first query already obeys them.
    void FormCreate(QObject *Sender) override
    {
        TfrmBaseZimra::FormCreate(Sender);
        edNev->setDataSource(dsMaster);
        edNev->setDataField(QStringLiteral("Nev"));
        edKor->setDataSource(dsMaster);
        edKor->setDataField(QStringLiteral("Kor"));
        SetColumnsAutoSort(true);
        // Set before RefreshMaster: with TopN on, a browsing window over 520 rows reads 500 at its
        // first query.
        SetCanSelectTopN(TopN);
        RefreshMaster();
    }
    // Runs inside the save's transaction, after the row itself is written. An exception from here
    // rolls the row back too, so an age changed from 120 to 121 is 120 again in the table.
    void MasterPostInTransaction() override
    {
        if (!InTransactionError.isEmpty())
            throw DatasetError(InTransactionError);
    }
};


// A document window over the same register: a checked save with a problem (a negative age,
// shown on the second page), a question (an age over 100) and the writes after the row, which
// fail when asked to with the place of the failure.
class TfrmIratTeszt : public TfrmSzemelyTeszt {
    Q_OBJECT
public:
    // Builds the register through the parent constructor, then adds a second page and switches on
    // the document save, which makes the window go through saveChecks before it writes.
    TfrmIratTeszt(QObject *owner, int user, int type, int style)
        : TfrmSzemelyTeszt(owner, user, type, style)
    {
        setObjectName(QStringLiteral("frmIratTeszt"));
        auto *masik = new QWidget;
        masik->setObjectName(QStringLiteral("tsMasik"));
        // The second page holds no controls. It exists so that a test can see the window turn to
        // it when a problem or a failed write names tsMasik.
        pageMaster->addTab(masik, QStringLiteral("Másik"));
        setDocumentSave(true);
    }

    // Counts the runs of saveChecks. Tests set it to 0 before a step and expect 1 after it, which
    // shows that one save does not check, or ask the user, twice.
    int checks = 0;
    // Overwritten at each run of saveChecks, so it tells about the latest run alone.
    bool checkedInTransaction = false;
    // Text of the failure that the writes after the row report. Empty means that they succeed.
    static inline QString WriteError;

    // The result handed to saveResult. An empty uzenet means success; otherwise it is the message
    // shown, and lap is the object name of the page to turn to.
    struct Eredmeny {
        QString uzenet;
        int kod = 0;
        QString lap;
        QString mezo;
        bool ok() const { return uzenet.isEmpty(); }
    };

protected:
    // Returning false stops the save and leaves the record in editing with its typed values. An
    // age of -5 is reported as a problem, 34 and 100 pass without a question, and 130 passes only
    // if the user answers Yes.
    bool saveChecks() override
    {
        ++checks;
        QSqlDatabase db = quMaster->database();
        // Asks the engine's dialect whether the dataset's connection is inside a transaction at
        // this moment. A question to the user must not hold one open, as locks would last as long
        // as the message box does.
        checkedInTransaction = Dialect::of(db).inTransaction(db);
        const int kor = quMaster->fieldByName(QStringLiteral("Kor"))->asInteger();
        if (kor < 0)
            return noProblem(SaveProblem{QStringLiteral("A kor nem lehet negatív!"), false, QStringLiteral("tsMasik"),
                                         QString()});
        // The comparison comes first, so ask is not reached, and no box appears, for an age up to
        // and including 100.
        return kor <= 100 || ask(QStringLiteral("Biztosan 100 évnél idősebb?"), QuestionBox::Confirmation);
    }
    // Catches a post that did not start from the window's save. After a save that has already
    // checked, checkedForPost does not run the checks again; otherwise it runs them here, and a
    // failure aborts the post before the parent's handler is called.
    void quMasterBeforePost(Dataset &DataSet) override
    {
        if (!checkedForPost())
            Abort();
        TfrmSzemelyTeszt::quMasterBeforePost(DataSet);
    }
    // Replaces the parent's version without calling it, so InTransactionError has no effect in
    // this window; WriteError takes its place. With an empty WriteError the result is ok and the
    // save goes on to its commit.
    void MasterPostInTransaction() override
    {
        saveResult(Eredmeny{WriteError, 0, QStringLiteral("tsMasik"), QString()});
    }
};
} // namespace

// Fixture that gives a test the Szemely table, resets the windows' static switches, and offers
// helpers that fill the table, open the window and work its filter row as a user would.
class BaseZimraTest : public AdminDbTest {
protected:
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // A skip or a fatal failure in the base's SetUp ends only that function, not this one.
        // Without this return the lines below would work on a connection that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // On Linux, data locations that follow the XDG rules now lie under the test's own path, so
        // a run does not touch the user's files. The variable belongs to the whole process, which
        // is why TearDown removes it.
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        connectDataModule();
        const Dialect &d = Dialect::of(conn());
        // The dialect supplies the type names, so that the same statement creates the table on
        // both engines. Apart from the key no column is declared NOT NULL, as the tests need a
        // missing age, birth date and Aktiv value.
        exec(QStringLiteral("CREATE TABLE Szemely (ID %1, Nev %2, Kor %3, Szuletett %4, Aktiv %5)")
                 .arg(d.autoIncrementKey(), d.columnType(FieldKind::String, 40), d.columnType(FieldKind::Integer),
                      d.columnType(FieldKind::Date), d.columnType(FieldKind::Boolean)));
        // Reset here and not at the end of the tests: a failed ASSERT leaves a test early, and its
        // settings would otherwise pass on to the next one.
        TfrmSzemelyTeszt::WhereLine.clear();
        TfrmSzemelyTeszt::TopN = false;
        TfrmSzemelyTeszt::InTransactionError.clear();
        TfrmIratTeszt::WriteError.clear();
        // A short filter delay for the tests.
        SettingsKey key = SettingsKey::program(programRegistryKeyName());
        key.writeInteger(QStringLiteral("Settings"), QStringLiteral("FilterDelay"), 30);
        key.sync();
    }

    void TearDown() override
    {
        qunsetenv("XDG_DATA_HOME");
        AdminDbTest::TearDown();
    }

    // Runs one statement, with values bound by position if there are any. The ASSERT ends only
    // this helper; a test that calls it is marked as failed but carries on with its next line.
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(conn());
        // Without values the statement is executed at once; with values it is only prepared here,
        // since binding has to come between preparing and executing.
        bool ok = binds.isEmpty() ? q.exec(sql) : q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        // The emptiness test keeps a statement without values from running twice, and a failed
        // prepare skips the execution, so lastError still tells about the prepare.
        ok = ok && (binds.isEmpty() || q.exec());
        ASSERT_TRUE(ok) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    }

    // A null age or active value and an invalid date are stored as NULL. The key is left out of
    // the insert because the engine assigns it.
    void person(const QString &name, const QVariant &age, const QDate &born, const QVariant &active)
    {
        const Dialect &d = Dialect::of(conn());
        exec(QStringLiteral("INSERT INTO Szemely (Nev, Kor, Szuletett, Aktiv) VALUES (?, ?, ?, ?)"),
             {name, age, born.isValid() ? d.dateToSql(born) : QVariant(), active});
    }

    // The expected lists and counts of many tests rest on these five rows: three active, one
    // inactive, one with Aktiv NULL; one age and one birth date missing; and names with an accent,
    // an apostrophe, a % and a _. A change to a row has to be followed through those tests.
    void people()
    {
        person(QStringLiteral("Kovács Anna"), 34, QDate(1990, 5, 1), 1);
        person(QStringLiteral("Kis Péter"), 120, QDate(2024, 3, 4), 1);
        person(QStringLiteral("Ádám Éva"), 12, QDate(2024, 3, 5), 0);
        person(QStringLiteral("O'Brien 100%"), QVariant(), QDate(2024, 3, 6), 1);
        person(QStringLiteral("Kiss_Béla"), 125, QDate(), QVariant());
    }

    // The events are processed after Show so that work queued by opening is done before the test
    // looks at the window. Switches such as TopN and WhereLine have to be set before this call.
    FormPtr<TfrmSzemelyTeszt> open(int style = FormStyleMDIChild)
    {
        auto *w = CreateForm<TfrmSzemelyTeszt>(nullptr, 1, 0, style);
        w->Show();
        QApplication::processEvents();
        return FormPtr<TfrmSzemelyTeszt>(w);
    }

    // A filter cell's object name is fcdbgMaster followed by the field name. The result is null
    // for a cell that is not a line edit, such as the date panel, and for the computed column,
    // whose cell has no name.
    static QLineEdit *edit(TfrmSzemelyTeszt *w, const QString &field)
    {
        return w->plMasterFilter->findChild<QLineEdit *>(QStringLiteral("fcdbgMaster") + field);
    }

    // Reads the rows by index, which leaves the current record where it is. The result is sorted
    // by character code, so tests do not depend on the query's order; expected lists have to
    // follow that order, with "Kis Péter" before "Kiss_Béla" and "Ádám Éva" after both.
    static QStringList names(TfrmSzemelyTeszt *w)
    {
        QStringList out;
        for (int r = 0; r < w->quMaster->recordCount(); ++r)
            out << w->quMaster->fieldByName(QStringLiteral("Nev"))->valueAt(r).toString();
        out.sort();
        return out;
    }

    // Types into a filter cell (pastes what no key types) and waits for the filter delay to
    // refresh the list.
    static void filter(TfrmSzemelyTeszt *w, const QString &field, const QString &text)
    {
        QLineEdit *e = edit(w, field);
        ASSERT_NE(e, nullptr) << field.toStdString();
        // A NUL is not printable, so a text that contains one is pasted. For an empty text all_of
        // is true, and the cell is emptied through retype.
        const bool typeable = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
        if (typeable)
            retype(e, text);
        else
            pasteText(e, text);
        // The delay has to be running right after the input. Without this check, a cell that
        // started no refresh would pass the wait below at once and the test would judge the old
        // list.
        ASSERT_TRUE(w->timMaster->isActive());
        // Both conditions are needed: once the timer has fired, the query it started may still be
        // at work.
        ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && !w->InRefreshMaster());
    }
};

// What reaches the engine (SQL text, transactions, locks, collation) also runs on PostgreSQL;
// the rest of the window runs on SQLite.
using BaseZimraOnBothEnginesTest = BaseZimraTest;

TEST_P(BaseZimraTest, TheFilterRowFollowsTheColumns)
{
    // Declared before the window and therefore destroyed after it, so that the scripted boxes are
    // still in place while the window closes.
    ScriptedMessageBoxes boxes;
    people();
    auto w = open();
    // Text and number cells are edits, the date a date panel, the Boolean a combo, the
    // computed column a read-only cell that never filters.
    EXPECT_NE(edit(w.get(), QStringLiteral("Nev")), nullptr);
    EXPECT_EQ(edit(w.get(), QStringLiteral("Nev"))->maxLength(), 40);
    EXPECT_NE(edit(w.get(), QStringLiteral("Kor")), nullptr);
    EXPECT_NE(w->plMasterFilter->findChild<TDateFilterPanelShort *>(QStringLiteral("fcdbgMasterSzuletett")), nullptr);
    auto *aktiv = w->plMasterFilter->findChild<QComboBox *>(QStringLiteral("fcdbgMasterAktiv"));
    ASSERT_NE(aktiv, nullptr);
    // Index 2 is the choice for No that the Boolean filter test makes from the keyboard, so the
    // order of these items matters beyond their texts.
    EXPECT_EQ(aktiv->itemText(1), QStringLiteral("Igen"));
    EXPECT_EQ(aktiv->itemText(2), QStringLiteral("Nem"));
    const QList<QWidget *> controls = w->FilterControls(w->plMasterFilter);
    // Six fields less the hidden ID leave five cells. They come in column order, which makes the
    // computed column's cell the last.
    ASSERT_EQ(controls.size(), 5);
    auto *computed = qobject_cast<QLineEdit *>(controls.last());
    ASSERT_NE(computed, nullptr);
    EXPECT_TRUE(computed->isReadOnly());
    EXPECT_TRUE(computed->objectName().isEmpty());
}

TEST_P(BaseZimraOnBothEnginesTest, TextFiltersBeginWithAndIgnoreCaseButNotTheStatement)
{
    ScriptedMessageBoxes boxes;
    people();
    auto w = open();
    struct Case {
        const char *typed;
        QStringList found;
    };
    // The typed text is the beginning of a name, taken literally. "Kis_" finds nothing because no
    // name begins with those four characters; read as a LIKE pattern, its _ would match both "Kis
    // Péter" and "Kiss_Béla". "á" finds "Ádám Éva", so case is ignored for accented letters as
    // well, which SQLite's own LIKE does not do.
    const Case cases[] = {
        {"kovács", {QStringLiteral("Kovács Anna")}},
        {"á", {QStringLiteral("Ádám Éva")}},
        {"KIS", {QStringLiteral("Kis Péter"), QStringLiteral("Kiss_Béla")}},
        {"O'Brien", {QStringLiteral("O'Brien 100%")}},
        {"O'Brien 100%", {QStringLiteral("O'Brien 100%")}},
        {"%", {}},
        {"Kis_", {}},
        {"Kiss_", {QStringLiteral("Kiss_Béla")}},
        {"x' OR '1'='1", {}},
        {"'; DELETE FROM Szemely; --", {}},
        {"\\", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        filter(w.get(), QStringLiteral("Nev"), QString::fromUtf8(c.typed));
        // A query that fails shows a message box and does not throw into the test. Without this
        // check, a broken statement could pass for a filter that finds nothing.
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
        EXPECT_EQ(names(w.get()), c.found);
    }
    // All five rows are still there after the case that types a DELETE statement into the cell.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Szemely")).toInt(), 5);
    filter(w.get(), QStringLiteral("Nev"), QStringLiteral("Kis"));
    // The window's description of its filters adds the * to show that the text is matched from the
    // beginning; the user typed only Kis.
    EXPECT_EQ(w->MasterSzukitesek(), QStringList{QStringLiteral("Név: 'Kis*'")});
    EXPECT_TRUE(w->FilterSettings() & fmFilter);
    // A lone ! asks for rows where the field is empty. Every person here has a name, so the list
    // is empty; in the number test the same sign finds the row without an age.
    filter(w.get(), QStringLiteral("Nev"), QStringLiteral("!"));
    EXPECT_TRUE(names(w.get()).isEmpty());
    // Clearing the filters brings every row back.
    w->actClearMasterFilters->trigger();
    ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive());
    EXPECT_EQ(w->quMaster->recordCount(), 5);
}

// Quotes, backslashes, LIKE wildcards and a NUL in a filter cell are taken literally, on
// the master list as typed and in a number cell as a pattern, and never reach the engine as
// SQL text.
TEST_P(BaseZimraOnBothEnginesTest, FilterValuesWithSpecialCharactersSelectLiterally)
{
    ScriptedMessageBoxes boxes;
    people();
    // Pairs that differ only in how a special character is read. Taken as a wildcard, the % in
    // "50%" would find both "50%_ár" and "50 és _ár"; taken literally it finds the first. The two
    // paths do the same for a closing backslash.
    person(QStringLiteral("C:\\Dok\\"), 7, QDate(), 1);
    person(QStringLiteral("C:\\Doksi"), 8, QDate(), 1);
    person(QStringLiteral("50%_ár"), 9, QDate(), 1);
    person(QStringLiteral("50 és _ár"), 10, QDate(), 1);
    auto w = open();
    struct Case {
        const char *field;
        QString typed;
        QStringList found;
    };
    // A string of one NUL character, not an empty one.
    const QString nul(QChar(0));
    // The NUL cases show that the text is not cut short: "Kis" alone would find two people and 12
    // alone would find "Ádám Éva", but with the NUL behind them neither finds a row. "C:\\Dok\\\\"
    // is a path that ends in two backslashes, while the stored one ends in one.
    const Case cases[] = {
        {"Nev", QStringLiteral("O'"), {QStringLiteral("O'Brien 100%")}},
        {"Nev", QStringLiteral("o'brien 100%"), {QStringLiteral("O'Brien 100%")}},
        {"Nev", QStringLiteral("C:\\"), {QStringLiteral("C:\\Dok\\"), QStringLiteral("C:\\Doksi")}},
        {"Nev", QStringLiteral("C:\\Dok\\"), {QStringLiteral("C:\\Dok\\")}},
        {"Nev", QStringLiteral("C:\\Dok\\\\"), {}},
        {"Nev", QStringLiteral("C:\\D_k"), {}},
        {"Nev", QStringLiteral("50%"), {QStringLiteral("50%_ár")}},
        {"Nev", QStringLiteral("50%_"), {QStringLiteral("50%_ár")}},
        {"Nev", QStringLiteral("50_"), {}},
        {"Nev", QStringLiteral("Kis") + nul, {}},
        {"Nev", nul, {}},
        {"Nev", QStringLiteral("O\\'"), {}},
        {"Kor", QStringLiteral("1'2"), {}},
        {"Kor", QStringLiteral("1\\"), {}},
        {"Kor", QStringLiteral("12") + nul, {}},
        {"Kor", QStringLiteral("12%' OR '1'='1"), {}},
    };
    for (const Case &c : cases) {
        // The trace works on a copy because replace changes the string in place, and the case's
        // own text is still to be typed.
        SCOPED_TRACE(
            (c.field + QStringLiteral(": ") + QString(c.typed).replace(nul, QStringLiteral("<NUL>"))).toStdString());
        filter(w.get(), QString::fromUtf8(c.field), c.typed);
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
        // An empty list of names could also come from a closed dataset; this tells a query that
        // ran and found nothing from one that did not run.
        EXPECT_TRUE(w->quMaster->isActive());
        EXPECT_TRUE(w->FilterSettings() & fmFilter);
        EXPECT_EQ(names(w.get()), c.found);
        // The value travels beside the statement and not in it. A new case needs a text that the
        // statement does not hold by itself; a filter of S, for instance, would be found in S.ID.
        EXPECT_FALSE(w->quMaster->sql().contains(c.typed)) << w->quMaster->sql().toStdString();
        // Emptied after each case, since filters of different columns apply together and the last
        // name filter would otherwise narrow the age cases.
        filter(w.get(), QString::fromUtf8(c.field), QString());
    }
    // Five people plus the four added above.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Szemely")).toInt(), 9);
}

TEST_P(BaseZimraOnBothEnginesTest, NumberFilters)
{
    ScriptedMessageBoxes boxes;
    people();
    auto w = open();
    struct Case {
        const char *typed;
        QStringList found;
        const char *line;
    };
    // A bare number is compared as a whole, so 12 finds only the age 12, while 12* matches the
    // digits from the start and finds 12, 120 and 125. "<>34" leaves out O'Brien, whose age is
    // NULL, because a comparison with NULL is not true in SQL. Text that is no number finds
    // nothing and raises no error.
    const Case cases[] = {
        {"12", {QStringLiteral("Ádám Éva")}, "Kor=12"},
        {">=100", {QStringLiteral("Kis Péter"), QStringLiteral("Kiss_Béla")}, "Kor>=100"},
        {"<>34", {QStringLiteral("Kis Péter"), QStringLiteral("Kiss_Béla"), QStringLiteral("Ádám Éva")}, "Kor<>34"},
        {"12*", {QStringLiteral("Kis Péter"), QStringLiteral("Kiss_Béla"), QStringLiteral("Ádám Éva")}, "Kor12*"},
        {"!", {QStringLiteral("O'Brien 100%")}, "Kor!"},
        {"abc", {}, "Korabc"},
        {"1 OR 1=1", {}, "Kor1 OR 1=1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        filter(w.get(), QStringLiteral("Kor"), QString::fromUtf8(c.typed));
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
        EXPECT_EQ(names(w.get()), c.found);
        // Exactly one line is expected: typing the next case replaces the cell's content. A bare
        // number gets an = in the description; other inputs follow the label as typed.
        EXPECT_EQ(w->MasterSzukitesek(), QStringList{QString::fromUtf8(c.line)});
    }
}

TEST_P(BaseZimraOnBothEnginesTest, DateAndBooleanFilters)
{
    ScriptedMessageBoxes boxes;
    people();
    auto w = open();
    auto *date = w->plMasterFilter->findChild<TDateFilterPanelShort *>(QStringLiteral("fcdbgMasterSzuletett"));
    ASSERT_NE(date, nullptr);
    // The bound itself is excluded: the birth dates of 1990 and of 4 March 2024 remain, 5 March
    // does not, and the row without a date is left out.
    date->SetDatum(QLatin1Char('<'), QDate(2024, 3, 5));
    ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && !w->InRefreshMaster());
    EXPECT_EQ(names(w.get()), (QStringList{QStringLiteral("Kis Péter"), QStringLiteral("Kovács Anna")}));
    EXPECT_EQ(w->MasterSzukitesek(), QStringList{QStringLiteral("Született: 2024. 03. 05. előtt")});
    date->SetDatum(QLatin1Char('='), QDate(2024, 3, 5));
    ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && !w->InRefreshMaster());
    EXPECT_EQ(names(w.get()), QStringList{QStringLiteral("Ádám Éva")});
    // The date has to go before the Boolean is tried, as filters add up. "Ádám Éva" would satisfy
    // both, so the names below could not show a leftover date filter; the single description line
    // does.
    w->ClearControls(w->plMasterFilter);
    w->RefreshMaster();
    auto *aktiv = w->plMasterFilter->findChild<QComboBox *>(QStringLiteral("fcdbgMasterAktiv"));
    ASSERT_TRUE(chooseIndexByKeys(aktiv, 2));
    ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && !w->InRefreshMaster());
    // No finds the inactive row alone; "Kiss_Béla", whose Aktiv is NULL, counts neither as Yes nor
    // as No.
    EXPECT_EQ(names(w.get()), QStringList{QStringLiteral("Ádám Éva")});
    EXPECT_EQ(w->MasterSzukitesek(), QStringList{QStringLiteral("Aktív: Nem")});
}

TEST_P(BaseZimraOnBothEnginesTest, TheTemplatesWhereLineTakesTheConditionFirst)
{
    ScriptedMessageBoxes boxes;
    people();
    // Set before open(), because the constructor copies the line into the statement.
    TfrmSzemelyTeszt::WhereLine = QStringLiteral("WHERE S.Aktiv=1");
    auto w = open();
    // The template's own condition already drops the inactive row and the one with NULL, which
    // leaves three of five.
    EXPECT_EQ(w->quMaster->recordCount(), 3);
    filter(w.get(), QStringLiteral("Nev"), QStringLiteral("K"));
    // "Kiss_Béla" begins with K too but fails the template's condition, so both conditions are
    // seen to apply.
    EXPECT_EQ(names(w.get()), (QStringList{QStringLiteral("Kis Péter"), QStringLiteral("Kovács Anna")}));
    // The filter's condition comes straight after WHERE and the template's own text is joined to
    // it with AND.
    EXPECT_TRUE(w->quMaster->sql().contains(QStringLiteral("AND S.Aktiv=1"))) << w->quMaster->sql().toStdString();
}

TEST_P(BaseZimraOnBothEnginesTest, TheRowLimitAppliesOnlyWhereTheWindowAllowsIt)
{
    ScriptedMessageBoxes boxes;
    QSqlDatabase c = conn();
    const Dialect &d = Dialect::of(c);
    // One transaction around the inserts spares the engine 520 separate commits.
    ASSERT_TRUE(d.beginTransaction(c, false));
    // 520 rows are 20 more than the limit, so a limited list and a full one differ in their count.
    for (int i = 0; i < 520; ++i)
        person(QStringLiteral("Név %1").arg(i, 3, 10, QLatin1Char('0')), i, QDate(), 1);
    ASSERT_TRUE(c.commit());
    // Stays on for the chooser below as well, which shows that the chooser lists every row because
    // it is a chooser and not because the switch is off.
    TfrmSzemelyTeszt::TopN = true;
    {
        auto w = open();
        EXPECT_TRUE(w->TalalatiListaSzukitese->isVisible());
        EXPECT_TRUE(w->TalalatiListaSzukitese->isChecked());
        EXPECT_EQ(w->quMaster->recordCount(), 500);
    }
    {
        // A chooser lists every row.
        FormPtr<TfrmSzemelyTeszt> chooser(
            CreateExModal<TfrmSzemelyTeszt>(nullptr, 1, QStringLiteral("ID"), QVariant()));
        EXPECT_EQ(chooser->quMaster->recordCount(), 520);
    }
    TfrmSzemelyTeszt::TopN = false;
    auto w = open();
    EXPECT_EQ(w->quMaster->recordCount(), 520);
}

// The sorted column orders the list both ways; a column whose origin joins alternatives
// leaves the list in its statement's order, and a sorted column without an origin is named,
// logged and its sort dropped.
TEST_P(BaseZimraOnBothEnginesTest, TheSortedColumnOrdersTheList)
{
    ScriptedMessageBoxes boxes;
    // The rows are inserted in an order that matches neither result: by age it is Anna 10, Cili
    // 20, Bea 30, while the insertion order is Bea, Anna, Cili. A sort that did nothing would fail
    // in both directions.
    person(QStringLiteral("Bea"), 30, QDate(), 1);
    person(QStringLiteral("Anna"), 10, QDate(), 1);
    person(QStringLiteral("Cili"), 20, QDate(), 1);
    auto w = open();
    const auto column = [&](const QString &field) {
        return w->dbgMaster->datasetModel()->columnOf(w->quMaster->fieldByName(field));
    };
    // Unlike names(), this keeps the rows in the list's order, as the order is what is tested.
    const auto inOrder = [&] {
        QStringList out;
        for (int r = 0; r < w->quMaster->recordCount(); ++r)
            out << w->quMaster->fieldByName(QStringLiteral("Nev"))->valueAt(r).toString();
        return out;
    };
    const int kor = column(QStringLiteral("Kor"));
    ASSERT_GE(kor, 0);
    struct Case {
        const char *name;
        // The sort is the column number counted from 1, with a minus sign for descending. Column 0
        // is thus 1 or -1, and 0 is left to mean no sort.
        int sort;
        QStringList names;
    };
    for (const Case &c :
         {Case{"ascending", kor + 1, {QStringLiteral("Anna"), QStringLiteral("Cili"), QStringLiteral("Bea")}},
          Case{"descending", -(kor + 1), {QStringLiteral("Bea"), QStringLiteral("Cili"), QStringLiteral("Anna")}}}) {
        SCOPED_TRACE(c.name);
        w->SetMasterSort(c.sort);
        w->RefreshMaster();
        EXPECT_EQ(inOrder(), c.names) << w->quMaster->sql().toStdString();
        EXPECT_EQ(w->MasterSort(), c.sort);
    }

    // The origin is changed on the open window and takes effect at the next refresh. The statement
    // then gets no ORDER BY, yet MasterSort keeps its value and no message appears.
    w->quMaster->fieldByName(QStringLiteral("Kor"))->setOrigin(QStringLiteral("S.Kor OR S.ID"));
    w->SetMasterSort(-(kor + 1));
    w->RefreshMaster();
    EXPECT_FALSE(w->quMaster->sql().contains(QStringLiteral("ORDER BY"))) << w->quMaster->sql().toStdString();
    EXPECT_EQ(w->MasterSort(), -(kor + 1));
    EXPECT_TRUE(boxes.shown().isEmpty());

    const int kiiras = column(QStringLiteral("Kiiras"));
    ASSERT_GE(kiiras, 0);
    // Set directly, because a click on this column's header does not start a sort. The refresh
    // reports the field once, sets the sort back to 0 and still reads all three rows.
    w->SetMasterSort(kiiras + 1);
    w->RefreshMaster();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("A(z) \"Kiiras\" mező tartalma érvénytelen!"));
    EXPECT_EQ(w->MasterSort(), 0);
    EXPECT_EQ(w->quMaster->recordCount(), 3);
    QFile log(ErrorLogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("\"Kiiras\" mező tartalma érvénytelen!")));
}

TEST_P(BaseZimraTest, ChooserOkNeedsAnActiveRecord)
{
    ScriptedMessageBoxes boxes;
    {
        // Opened before people() runs, while the table is still empty.
        FormPtr<TfrmSzemelyTeszt> chooser(
            CreateExModal<TfrmSzemelyTeszt>(nullptr, 1, QStringLiteral("ID"), QVariant()));
        // The actions' enabled state is brought up to date by hand; the test does not wait for the
        // window to do it when idle.
        chooser->UpdateActions();
        EXPECT_FALSE(chooser->actOK->isEnabled()) << "empty list";
        EXPECT_TRUE(chooser->plemptyMaster->isVisibleTo(chooser.get()));
        EXPECT_EQ(chooser->plemptyMaster->text(), QStringLiteral("<Nincs adat ami megjeleníthető>"));
    }
    people();
    FormPtr<TfrmSzemelyTeszt> chooser(CreateExModal<TfrmSzemelyTeszt>(nullptr, 1, QStringLiteral("ID"), QVariant()));
    // The Aktiv value of the current row decides about OK: 0 and NULL both refuse it, 1 allows it.
    ASSERT_TRUE(chooseRowByKeys(chooser->dbgMaster, chooser->quMaster, QStringLiteral("Nev"), QStringLiteral("Ádám Éva")));
    chooser->UpdateActions();
    EXPECT_FALSE(chooser->actOK->isEnabled()) << "inactive record";
    ASSERT_TRUE(chooseRowByKeys(chooser->dbgMaster, chooser->quMaster, QStringLiteral("Nev"), QStringLiteral("Kiss_Béla")));
    chooser->UpdateActions();
    EXPECT_FALSE(chooser->actOK->isEnabled()) << "Aktiv is Null";
    ASSERT_TRUE(chooseRowByKeys(chooser->dbgMaster, chooser->quMaster, QStringLiteral("Nev"), QStringLiteral("Kis Péter")));
    chooser->UpdateActions();
    EXPECT_TRUE(chooser->actOK->isEnabled());
    // A value not in the list leaves the chooser where it stands.
    chooser->SetSelectedFieldValue(9999);
    EXPECT_EQ(chooser->quMaster->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Kis Péter"));
}

TEST_P(BaseZimraTest, AComputedColumnIsNotSortedAndAnInsertStandsOnItsRow)
{
    ScriptedMessageBoxes boxes;
    people();
    auto w = open();
    DatasetModel *model = w->dbgMaster->datasetModel();
    const int computed = model->columnOf(w->quMaster->fieldByName(QStringLiteral("Kiiras")));
    ASSERT_GE(computed, 0);
    // A click on the computed column's header is ignored without a message, so the sort stays at
    // 0.
    clickHeader(w->dbgMaster->horizontalHeader(), computed);
    EXPECT_EQ(w->MasterSort(), 0);

    // A new record of a table with an identity key: after saving, the list stands on it,
    // without filter.
    filter(w.get(), QStringLiteral("Nev"), QStringLiteral("Kov"));
    EXPECT_EQ(w->quMaster->recordCount(), 1);
    // In Qt, triggering a disabled action does nothing. The actions have to be updated to the
    // dataset's state before each trigger, or the insert or post below would silently not happen.
    w->UpdateActions();
    w->aInsertDS->trigger();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // Nothing in the test window sets Aktiv, so the value comes from the base window's defaults
    // for new records.
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Aktiv"))->asBoolean()) << "new records are active";
    EXPECT_FALSE(edit(w.get(), QStringLiteral("Nev"))->isEnabled()) << "no filtering while editing";
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Nev"), QStringLiteral("Új Ember")));
    w->UpdateActions();
    w->aPostDS->trigger();
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(edit(w.get(), QStringLiteral("Nev"))->text(), QString()) << "the filter row is emptied";
    // The filter Kov would hide "Új Ember". The list therefore comes back without it: the five
    // people and the new one, with the new one current.
    EXPECT_EQ(w->quMaster->recordCount(), 6);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Új Ember"));
}

// The wheel over the grid moves the list by a record while browsing and leaves a record being
// edited alone; the grid's tooltip counts the list's records.
TEST_P(BaseZimraTest, TheWheelMovesTheListAndTheTooltipCountsIt)
{
    ScriptedMessageBoxes boxes;
    people();
    auto w = open();
    QWidget *viewport = w->dbgMaster->viewport();
    // Sends a wheel event as one notch, which Qt reports as 120 units: negative towards the user,
    // to the next record, and positive back. The result tells whether the event was taken.
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        return QApplication::sendEvent(viewport, &event);
    };
    // recNo counts from 0, so the first record is 0 and one notch down leads to 1.
    w->quMaster->first();
    EXPECT_TRUE(wheel(-120));
    EXPECT_EQ(w->quMaster->recNo(), 1);
    EXPECT_TRUE(wheel(120));
    EXPECT_EQ(w->quMaster->recNo(), 0);

    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &tip);
    EXPECT_EQ(w->dbgMaster->toolTip(), QStringLiteral("Rekordok száma: 5."));

    w->quMaster->edit();
    wheel(-120);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_EQ(w->quMaster->recNo(), 0);
    // Ends the editing so that the window does not close on an unfinished record.
    w->quMaster->cancel();
}

// A list window with a sizeable border opens maximised.
TEST_P(BaseZimraTest, ASizeableWindowOpensMaximised)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    EXPECT_TRUE(w->HostWindow()->isMaximized());
}

TEST_P(BaseZimraTest, AFailingListQueryIsShownAndTheListReset)
{
    ScriptedMessageBoxes boxes;
    people();
    auto w = open();
    // A sort column whose origin the database does not know.
    w->quMaster->fieldByName(QStringLiteral("Kor"))->setOrigin(QStringLiteral("S.NincsIlyen"));
    const int column = w->dbgMaster->datasetModel()->columnOf(w->quMaster->fieldByName(QStringLiteral("Kor")));
    // The click sorts by the Kor column, whose origin names a column that the table lacks, so the
    // list query fails in the engine.
    clickHeader(w->dbgMaster->horizontalHeader(), column);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Hiba"));
    // After the message the list is read again without the sort that failed: open, with all five
    // rows and no filter flags left.
    EXPECT_TRUE(w->quMaster->isActive());
    EXPECT_EQ(w->quMaster->recordCount(), 5);
    EXPECT_EQ(w->FilterSettings(), 0);
    QFile log(ErrorLogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The failed statement is logged behind this mark. The search is case-sensitive, so it has to
    // be spelled exactly as the log writes it.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral(" SQl:")));
}

TEST_P(BaseZimraTest, TheSavedFilterReturnsAsCellValues)
{
    ScriptedMessageBoxes boxes;
    people();
    SettingsKey key = SettingsKey::program(programRegistryKeyName());
    // The switch that keeps a window's filter is stored under the window's class name and is
    // written before the window opens.
    key.writeBool(QStringLiteral("Classes\\TfrmSzemelyTeszt"), QStringLiteral("MasterFiltertoreg"), true);
    key.sync();
    {
        // The window lives only in this block; the filter is looked up in the settings after it
        // has closed.
        auto w = open();
        filter(w.get(), QStringLiteral("Nev"), QStringLiteral("Kis"));
    }
    const SettingsKey after = SettingsKey::program(programRegistryKeyName());
    const QString stored = after.readString(QStringLiteral("Classes\\TfrmSzemelyTeszt"),
                                            QStringLiteral("MasterWhereString"), QString());
    // Stored as the field name and the cell's text, not as SQL, so that the text can be put back
    // into the cell and pass through the filter again.
    EXPECT_EQ(stored, QStringLiteral("Nev=Kis"));
    auto w = open();
    EXPECT_EQ(edit(w.get(), QStringLiteral("Nev"))->text(), QStringLiteral("Kis"));
    ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && !w->InRefreshMaster());
    EXPECT_EQ(names(w.get()), (QStringList{QStringLiteral("Kis Péter"), QStringLiteral("Kiss_Béla")}));
}

// An import appends through the list's own record events but reads the list once, after
// the last row, and the list then stands on the last imported record.
TEST_P(BaseZimraTest, AnImportReadsTheListOnceAfterItsLastRow)
{
    ScriptedMessageBoxes boxes;
    people();
    const QString csv = path(QStringLiteral("be.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The header line holds the columns' display labels, not the field names; the dialog's
        // lists are searched by the same labels below. The text is encoded in CP1250, which has
        // the Hungarian letters used here.
        f.write(encodeCodePage(QStringLiteral("Név;Kor\r\nElső Sor;1\r\nMásodik Sor;2\r\nHarmadik Sor;3\r\n"),
                               CodePage::CP1250));
    }
    auto w = open();
    int opened = 0;
    const auto afterOpen = w->quMaster->afterOpen;
    // Wraps the window's own handler and goes on calling it, so that counting does not take the
    // window's work away. It is set after open(), which keeps the first read out of the count.
    w->quMaster->afterOpen = [&](Dataset &d) {
        ++opened;
        if (afterOpen)
            afterOpen(d);
    };
    WindowDriver driver;
    // The handler has to be registered before ImportMaster, because the dialog is worked while
    // that call is running and the results are read as soon as it returns.
    driver.on<TfrmImportExcel>([](TfrmImportExcel &f) {
        for (const QString &name : {QStringLiteral("Név"), QStringLiteral("Kor")}) {
            // Joins each field of the list to the file's column of the same name: both are made
            // current, then the action links the pair.
            f.ListBox_datmezo->setCurrentItem(f.ListBox_datmezo->findItems(name, Qt::MatchExactly).value(0));
            f.ListBox_excelmezo->setCurrentItem(f.ListBox_excelmezo->findItems(name, Qt::MatchExactly).value(0));
            f.Actosszekapcsol->trigger();
        }
        f.Actok->trigger();
        f.close();
    });
    w->ImportMaster(csv);
    EXPECT_EQ(opened, 1);
    // Five people and three imported rows.
    EXPECT_EQ(w->quMaster->recordCount(), 8);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Harmadik Sor"));
    // The file has no column for Aktiv, so the value can only come from the defaults that a new
    // record gets.
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Aktiv"))->asBoolean()) << "new-record defaults apply";
}

// The hit list goes to the word processor's variable file with the grid's shown columns only;
// the fields' tags come back afterwards.
TEST_P(BaseZimraTest, TheHitListPrintsTheShownColumns)
{
    ScriptedMessageBoxes boxes;
    person(QStringLiteral("Kovács Anna"), 34, QDate(1990, 5, 1), 1);
    auto w = open();
    Field *kor = w->quMaster->fieldByName(QStringLiteral("Kor"));
    // Hides the column in the grid only; the field stays in the dataset, so its absence from the
    // output must follow the grid.
    w->dbgMaster->setColumnHidden(w->dbgMaster->datasetModel()->columnOf(kor), true);
    // An arbitrary mark that differs from the default 0, so that a tag changed during printing and
    // not put back would show.
    w->quMaster->fieldByName(QStringLiteral("Nev"))->setTag(-8);
    w->ActMasterSearchPrint->trigger();

    // No word processor is installed here: the variable file is written, then refused.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().text.startsWith(QStringLiteral("A szövegszerkesztő verziója nem megfelelő")));
    QFile var(PennardVarIniFileName());
    ASSERT_TRUE(var.open(QIODevice::ReadOnly));
    const QString text = decodeCodePage(var.readAll(), CodePage::CP1250);
    EXPECT_TRUE(text.contains(QStringLiteral("[MASTER]\r\n&caption=Találati lista\r\n"))) << text.toStdString();
    // The hidden age is missing and the lines are numbered without a gap. The computed column is
    // printed like the others, since the grid shows it.
    EXPECT_TRUE(text.contains(QStringLiteral("[MEMOVALTOZO1]\r\nSOR1=Név: Kovács Anna\r\nSOR2=Született: 1990.05.01\r\n"
                                             "SOR3=Aktív: True\r\nSOR4=Kiírás: Kovács Anna\r\nSOR5= \r\nSOR6= \r\n")))
        << text.toStdString();
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Nev"))->tag(), -8);
    EXPECT_EQ(kor->tag(), 0);
}

// The list of a lookup column's filter cell that cannot be read: the cell offers the blank line
// only; the error is logged and shown.
TEST_P(BaseZimraTest, AFilterListThatCannotBeReadIsLoggedAndShown)
{
    ScriptedMessageBoxes boxes;
    // Declared before the list whose lookup field points to it, so that it is destroyed after that
    // list.
    Dataset tipusok;
    tipusok.setConnectionName(TDataModule1::adbOmniraName);
    tipusok.setSql(QStringLiteral("SELECT ID, Nev FROM NincsIlyenTabla"));
    Dataset list;
    list.addField(QStringLiteral("TipusID"), FieldKind::Integer);
    list.addLookupField(QStringLiteral("Tipus"), FieldKind::String, &tipusok, QStringLiteral("TipusID"),
                        QStringLiteral("ID"), QStringLiteral("Nev"), 20);
    // The list itself is created in memory and needs no table, which leaves the lookup's query as
    // the one thing that can fail.
    list.createDataSet();
    QComboBox combo;
    TfrmBaseZimra::ComboBoxFill(&combo, list.fieldByName(QStringLiteral("Tipus")));
    EXPECT_EQ(combo.count(), 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Hiba"));
    const QString shown = boxes.shown()[0].text;
    EXPECT_TRUE(shown.contains(QStringLiteral("NincsIlyenTabla"), Qt::CaseInsensitive)) << shown.toStdString();
    QFile log(ErrorLogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log holds the message in its quoted form, so the shown text is converted the same way
    // before the search.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(ErrorLogQuoted(shown)));
}

// A save whose own writes fail rolls back and puts the typed values back into editing; when a
// handler refuses that edit, the refusal is logged and shown before the save's error.
TEST_P(BaseZimraTest, TypedValuesThatCannotReturnAfterAFailedSaveAreLoggedAndShown)
{
    ScriptedMessageBoxes boxes;
    people();
    auto w = open();
    const QString failure = QStringLiteral("A kapcsolódó adatok mentése nem sikerült.");
    const QString refusal = QStringLiteral("A rekordot más felhasználó szerkeszti.");
    // Read when a save runs, not when the window opens, so it can still be set here.
    TfrmSzemelyTeszt::InTransactionError = failure;
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("Nev"), QStringLiteral("Kis Péter")));
    w->UpdateActions();
    w->aEditDS->trigger();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Kor"), 121));
    const auto beforeEdit = w->quMaster->beforeEdit;
    // Installed after editing has begun, so it does not stop the user's own edit. It meets the
    // program's attempt to return to editing once the failed save is rolled back. The window's
    // earlier handler still runs first.
    w->quMaster->beforeEdit = [&](Dataset &d) {
        if (beforeEdit)
            beforeEdit(d);
        throw DatasetError(refusal);
    };
    w->UpdateActions();
    w->aPostDS->trigger();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text, refusal);
    EXPECT_EQ(boxes.shown()[1].text, failure);
    // The typed values had no way back, so the record is not in editing, in contrast to a failed
    // save whose edit is not refused.
    EXPECT_NE(w->quMaster->state(), DatasetState::Edit);
    QFile log(ErrorLogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(ErrorLogQuoted(refusal)));
    // Read from the table by a query of its own, since the dataset's values would not prove the
    // rollback.
    QSqlQuery q(conn());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Kor FROM Szemely WHERE Nev = 'Kis Péter'")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 120) << "the failed save is rolled back";
}

// A save that cannot get its row because another workstation holds it past the wait says so in
// the program's words, changes nothing and keeps what was typed; once the other is done the
// same save goes through.
TEST_P(BaseZimraOnBothEnginesTest, ASaveThatCannotGetTheLockSaysSoAndChangesNothing)
{
    ScriptedMessageBoxes boxes;
    people();
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("Nev"), QStringLiteral("Kis Péter")));
    w->UpdateActions();
    w->aEditDS->trigger();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Kor"), 121));

    QString error;
    // A second connection to the same database plays the other workstation.
    ASSERT_TRUE(db->open(QStringLiteral("zimra_other"), &error)) << error.toStdString();
    QSqlDatabase other = QSqlDatabase::database(QStringLiteral("zimra_other"), false);
    const Dialect &d = Dialect::of(other);
    ASSERT_TRUE(d.beginTransaction(other, false));
    QSqlQuery hold(other);
    // Writes the age back unchanged: no value differs, but the open transaction now holds the lock
    // that the window's save needs.
    ASSERT_TRUE(hold.exec(QStringLiteral("UPDATE Szemely SET Kor = Kor WHERE Nev = 'Kis Péter'")));
    QSqlDatabase own = conn();
    // Shortens the wait on the window's own connection, so that the save gives up while the other
    // transaction is still open.
    ASSERT_TRUE(d.setLockTimeout(own, 100));

    w->UpdateActions();
    w->aPostDS->trigger();
    EXPECT_EQ(admintest::shownTexts(boxes), QStringList{DatabaseBusyText()});
    // The record stays in editing with 121, while the table still has 120; the same save can be
    // repeated without typing again.
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Kor"))->asInteger(), 121);
    // The rollback frees the row. The query object is emptied before the connection closes, as Qt
    // expects no query to be left on a connection that is being closed.
    other.rollback();
    hold = QSqlQuery();
    other.close();
    QSqlQuery q(own);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Kor FROM Szemely WHERE Nev = 'Kis Péter'")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 120);
    // Releases the read before the next save uses the same connection.
    q = QSqlQuery();

    w->UpdateActions();
    w->aPostDS->trigger();
    // Still the one message from the first attempt; the second save adds none.
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    QSqlQuery saved(own);
    ASSERT_TRUE(saved.exec(QStringLiteral("SELECT Kor FROM Szemely WHERE Nev = 'Kis Péter'")) && saved.next());
    EXPECT_EQ(saved.value(0).toInt(), 121);
}

// The lookup boxes of the edit area show the current rows of their lists whenever the list
// moves to another record while the switch is on; switching it on reads them at once.
TEST_P(BaseZimraTest, LookupListsFollowTheirSwitch)
{
    ScriptedMessageBoxes boxes;
    people();
    auto w = open();
    Dataset names(w.get());
    names.setConnectionName(TDataModule1::adbOmniraName);
    names.setSql(QStringLiteral("SELECT ID, Nev FROM Szemely"));
    names.open();
    DataSource namesSource(&names, w.get());
    auto *box = new DBLookupComboBox(w->plMasterClient);
    box->setListSource(&namesSource);
    box->setKeyField(QStringLiteral("ID"));
    box->setListField(QStringLiteral("Nev"));
    box->setDataSource(w->dsMaster);
    // The box is bound to the age only to have a field in the edit area; the test looks at the
    // names it offers, not at its value.
    box->setDataField(QStringLiteral("Kor"));
    // Lets pending events run first, so that a list read which was queued is seen, then looks for
    // the name; findText returns -1 when it is not offered.
    auto offers = [&](const QString &name) {
        QApplication::processEvents();
        return box->findText(name) >= 0;
    };
    EXPECT_EVENTUALLY_TRUE(offers(QStringLiteral("Kis Péter")));

    ASSERT_TRUE(w->CanRXLookupSourceRefresh());
    // Inserted past the window's datasets, so the box cannot know of the row until its list is
    // read again. The move to the next record is what causes that.
    person(QStringLiteral("Új Ilona"), 40, QDate(2000, 1, 1), 1);
    w->quMaster->next();
    EXPECT_EVENTUALLY_TRUE(offers(QStringLiteral("Új Ilona"))) << "the list follows the move";

    w->SetRXLookupSourceRefresh(false);
    EXPECT_FALSE(w->CanRXLookupSourceRefresh());
    person(QStringLiteral("Újabb Ödön"), 41, QDate(2000, 1, 2), 1);
    w->quMaster->next();
    // Checked once, without waiting, because the name is expected not to come.
    EXPECT_FALSE(offers(QStringLiteral("Újabb Ödön"))) << "switched off, the list stays as read";

    w->SetRXLookupSourceRefresh(true);
    // No record is moved here, so the new name can only come from switching on.
    EXPECT_EVENTUALLY_TRUE(offers(QStringLiteral("Újabb Ödön"))) << "switching on reads the list";
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// A document's save: its checks and questions run before the transaction and stop it with the
// record as typed; a problem shows its page; a question answered "No" stops, "Yes" saves; the
// writes after the row fail with a rollback, the message and the failure's page; a post that
// came another way runs the checks in its BeforePost.
TEST_P(BaseZimraOnBothEnginesTest, ADocumentsSaveChecksAsksAndShowsWhereItStopped)
{
    people();
    // Created without open(), which makes the plain register window. No message boxes are scripted
    // at this level: each step below has its own, so that its messages are counted alone.
    auto *form = CreateForm<TfrmIratTeszt>(nullptr, 1, 0, FormStyleMDIChild);
    form->Show();
    QApplication::processEvents();
    FormPtr<TfrmIratTeszt> w(form);
    // The actions are updated before the key, as a shortcut of a disabled action does nothing, and
    // again after it, so that they match the state the key has led to.
    const auto press = [&](QWidget *target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        w->UpdateActions();
        QTest::keyClick(target, Qt::Key(key), mods);
        w->UpdateActions();
    };
    // Reads the saved age from the table and not from the window, so a step can tell what was
    // typed from what was stored.
    const auto kor = [&] {
        QSqlQuery q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT Kor FROM Szemely WHERE Nev = 'Kovács Anna'")) && q.next());
        return q.value(0).toInt();
    };
    // Goes back to the first page, because a stopped save leaves the second one in front. Ctrl+A
    // selects the old age so that the typed one replaces it.
    const auto typeAge = [&](const QString &text) {
        QTabBar *tabs = w->pageMaster->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QTest::mouseClick(w->edKor, Qt::LeftButton);
        press(w->edKor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->edKor, text);
    };
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("Nev"), QStringLiteral("Kovács Anna")));
    // F3 starts editing and F7 saves; from here on the steps build on the state that the one
    // before has left.
    press(w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);

    {
        SCOPED_TRACE("a problem");
        ScriptedMessageBoxes boxes;
        typeAge(QStringLiteral("-5"));
        press(w->edKor, Qt::Key_F7);
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{QStringLiteral("A kor nem lehet negatív!")});
        EXPECT_EQ(w->pageMaster->currentWidget()->objectName(), QStringLiteral("tsMasik"));
        EXPECT_FALSE(w->checkedInTransaction);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Kor"))->asInteger(), -5);
        EXPECT_EQ(kor(), 34);
    }
    {
        SCOPED_TRACE("a question answered No, then Yes");
        // The answers are used in order: No for the first F7, Yes for the second.
        ScriptedMessageBoxes boxes({IDNO, IDYES});
        typeAge(QStringLiteral("130"));
        press(w->edKor, Qt::Key_F7);
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{QStringLiteral("Biztosan 100 évnél idősebb?")});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_EQ(kor(), 34);
        w->checks = 0;
        // The age is not typed again: 130 has survived the refusal in the edit.
        press(w->edKor, Qt::Key_F7);
        EXPECT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(w->checks, 1) << "the checks that passed are not run again in the transaction";
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(kor(), 130);
    }
    {
        SCOPED_TRACE("the writes after the row fail");
        ScriptedMessageBoxes boxes;
        TfrmIratTeszt::WriteError = QStringLiteral("A kapcsolódó adatok mentése nem sikerült.");
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("Nev"), QStringLiteral("Kovács Anna")));
        press(w->dbgMaster, Qt::Key_F3);
        // 40 raises neither a problem nor a question, so the save reaches its transaction and
        // fails only in the writes after the row.
        typeAge(QStringLiteral("40"));
        press(w->edKor, Qt::Key_F7);
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{TfrmIratTeszt::WriteError});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Kor"))->asInteger(), 40);
        EXPECT_EQ(w->pageMaster->currentWidget()->objectName(), QStringLiteral("tsMasik"));
        EXPECT_EQ(kor(), 130);
        // Cleared so that the last step, which is to succeed, does not fail in its writes too.
        TfrmIratTeszt::WriteError.clear();
    }
    {
        SCOPED_TRACE("a post that came another way");
        ScriptedMessageBoxes boxes;
        // The failed save has left the record in editing, so no F3 is needed.
        typeAge(QStringLiteral("-1"));
        w->checks = 0;
        // Posts through the pane directly, past the window's save action, so the checks can only
        // come from quMasterBeforePost.
        w->masterPane()->post.post(*w, *w->quMaster);
        EXPECT_EQ(w->checks, 1);
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{QStringLiteral("A kor nem lehet negatív!")});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_EQ(kor(), 130);
    }
    {
        // Both the base and the window's BeforePost ask for the checks.
        SCOPED_TRACE("a post that came another way and passes: the checks run once");
        ScriptedMessageBoxes boxes;
        typeAge(QStringLiteral("50"));
        w->checks = 0;
        w->masterPane()->post.post(*w, *w->quMaster);
        EXPECT_EQ(w->checks, 1);
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList());
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(kor(), 50);
    }
}

// Tests written with TEST_P run only where their suite is instantiated. The alias names the same
// fixture class but forms a suite of its own, so each name needs its own line.
KALVORA_WINDOW_TEST_SUITE(BaseZimraTest);
KALVORA_TEXT_TEST_SUITE(BaseZimraOnBothEnginesTest);

#include "BaseZimraTest.moc"
