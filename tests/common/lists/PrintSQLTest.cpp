// The stored list queries: the rules (statement count, read-only run, who sees a text, the
// result file) and the window on the browse-and-edit window.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/ui/lists/PrintSQL.h"
#include "platform/files/CodePage.h"
#include "platform/report/BandReport.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestFileReaders.h"
#include "tests/support/TestSaveDialog.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlDriver>

using namespace admintest;

namespace {

// Renders every previewed or printed report to a PDF instead.
class PrintSqlPdfPresenter {
public:
    // Takes over the program-wide report presenter for as long as the object lives; the destructor
    // puts the former one back, so later tests are not affected.
    explicit PrintSqlPdfPresenter(QString file)
        : m_file(std::move(file))
    {
        // The stored function holds this object's address, so the object has to stay where it is
        // until the destructor has replaced the function. The print flag and the title are noted
        // before the export, so they are there even if writing the PDF fails.
        m_previous = setReportPresenter([this](BandReport &r, bool print, QWidget *) {
            prints << print;
            titles << r.title;
            return r.exportPdf(m_file);
        });
    }
    ~PrintSqlPdfPresenter() { setReportPresenter(m_previous); }
    QList<bool> prints;
    QStringList titles;

private:
    QString m_file;
    ReportPresenter m_previous;
};

// A file that cannot be opened gives an empty array, so a save that wrote nothing shows up as a
// failed comparison in the test.
QByteArray fileBytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class PrintSqlTest : public AdminDbTest {
protected:
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns here as usual, so the data module
        // must not be connected before this test.
        if (IsSkipped() || HasFatalFailure())
            return;
        connectDataModule();
    }
    void TearDown() override
    {
        // The chooser is static and a test's lambda refers to that test's local variables. Left in
        // place, it would be called by a later test after those variables are gone.
        TfrmBaseZimra::SaveFileChooser = nullptr;
        AdminDbTest::TearDown();
    }

    // Without binds the text is executed directly; with binds it is prepared, filled by position
    // and then executed. The assertion at the end leaves this helper alone, so a calling test goes
    // on after a failed statement, with the failure recorded.
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(conn());
        // With no binds the statement has already run at this point, which is why the last step
        // executes only when there are binds.
        bool ok = binds.isEmpty() ? q.exec(sql) : q.prepare(sql);
        for (int i = 0; ok && i < binds.size(); ++i)
            q.bindValue(i, binds[i]);
        ok = ok && (binds.isEmpty() || q.exec());
        ASSERT_TRUE(ok) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    }
    QVariant one(const QString &sql) { return value(sql); }

    void addQuery(const QString &name, const QString &sql, int type, bool visible = true)
    {
        exec(QStringLiteral(
                 "INSERT INTO PrintSQL (QueryName, SQLCommand, TipusID, Version, SQLVisible) VALUES (?, ?, ?, ?, ?)"),
             {name, sql, type, 1.61, visible ? 1 : 0});
    }

    // A user of group 3, holding right 1040 in the welfare program when asked to.
    int user(bool withRight)
    {
        const int id = addUser(QStringLiteral("kiss"), QStringLiteral("Jelszo-123"), QStringLiteral("Kiss Anna"),
                               QDateTime(QDate(2099, 1, 1), QTime(0, 0)));
        // The right is given to the group, not to the user, so the row stays behind when the user
        // is deleted and has to be removed separately.
        if (withRight)
            exec(QStringLiteral("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (3, 1040, 14)"));
        return id;
    }

    // Reads the rows by index and sorts them here, so a comparison does not depend on the order
    // the window or the engine gives. The expected list must be sorted in the same way.
    static QStringList names(TfrmPrintSQL *w)
    {
        QStringList out;
        for (int r = 0; r < w->quMaster->recordCount(); ++r)
            out << w->quMaster->fieldByName(QStringLiteral("QueryName"))->valueAt(r).toString();
        out.sort();
        return out;
    }
};

TEST(PrintSQL, StatementCount)
{
    // Pieces that hold nothing but blanks or a comment do not count: "SELECT 1; -- vége" is one
    // statement and "  ;; " is none. A semicolon inside quotes, a comment or dollar quotes
    // separates nothing, and the doubled quote in 'it''s;' does not end the literal.
    const struct {
        const char *sql;
        int count;
    } cases[] = {
        {"SELECT 1", 1},
        {"SELECT 1;", 1},
        {"  ;; ", 0},
        {"SELECT 1; SELECT 2", 2},
        {"SELECT 1; DELETE FROM PrintSQL;", 2},
        {"SELECT ';' AS a", 1},
        {"SELECT \"a;b\" FROM t", 1},
        {"SELECT 1 -- ; DROP TABLE x\n", 1},
        {"SELECT 1 /* ; */ ", 1},
        {"SELECT 'it''s;' ; ", 1},
        {"SELECT $$;$$", 1},
        {"SELECT 1; -- vége", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PrintSQLService::CountSqlStatements(QString::fromUtf8(c.sql)), c.count) << c.sql;
}

TEST(PrintSQL, ResultFileKindComesFromTheChosenFilter)
{
    using K = PrintSQLService::ResultFile;
    // The filter alone decides the kind, numbered from 1 in the order CSV, XML, XLSX. The name
    // gets the kind's extension unless it already ends in it, in upper or lower case: "lista.xlsx"
    // under filter 1 becomes "lista.xlsx.csv", while "lista.CSV" stays as typed.
    const struct {
        const char *file;
        int filter;
        K kind;
        const char *written;
    } cases[] = {
        {"/tmp/lista.csv", 1, K::Csv, "/tmp/lista.csv"},        {"/tmp/lista.CSV", 1, K::Csv, "/tmp/lista.CSV"},
        {"/tmp/lista.xml", 2, K::Xml, "/tmp/lista.xml"},        {"/tmp/lista", 1, K::Csv, "/tmp/lista.csv"},
        {"/tmp/lista", 2, K::Xml, "/tmp/lista.xml"},            {"/tmp/lista", 3, K::Xlsx, "/tmp/lista.xlsx"},
        {"/tmp/lista.xlsx", 1, K::Csv, "/tmp/lista.xlsx.csv"},  {"/tmp/lista.csv", 3, K::Xlsx, "/tmp/lista.csv.xlsx"},
        {"/tmp/lista.XLSX", 3, K::Xlsx, "/tmp/lista.XLSX"},     {"/tmp/lista.xml", 1, K::Csv, "/tmp/lista.xml.csv"},
    };
    for (const auto &c : cases) {
        const K kind = PrintSQLService::ResultFileKind(c.filter);
        EXPECT_EQ(kind, c.kind) << c.file;
        EXPECT_EQ(PrintSQLService::ResultFileName(QString::fromUtf8(c.file), kind), QString::fromUtf8(c.written));
    }
}

TEST_P(PrintSqlTest, OnlyAnAdministratorChangesAHiddenText)
{
    const QString hidden = PrintSQLService::HiddenChangeMessage;
    const QString multi = PrintSQLService::MultiStatementMessage;
    const QVariant a = QStringLiteral("SELECT 1"), b = QStringLiteral("SELECT 2");
    // An empty refusal means the save may go on. The old values are Null for a new row, which has
    // no stored text to protect. Renaming a hidden row passes because neither its text nor its
    // visibility changes, whereas making it visible is refused even with the text untouched, as
    // that would disclose it.
    const struct {
        const char *what;
        bool admin, modifying;
        QVariant sql, oldSql, visible, oldVisible;
        QString refused;
    } cases[] = {
        {"user renames a hidden row", false, true, a, a, false, false, QString()},
        {"user changes a hidden text", false, true, b, a, false, false, hidden},
        {"user reveals a hidden text", false, true, a, a, true, false, hidden},
        {"user changes a visible text", false, true, b, a, true, true, QString()},
        {"administrator changes a hidden text", true, true, b, a, false, false, QString()},
        {"new hidden row", false, false, a, QVariant(), false, QVariant(), QString()},
        {"two statements", true, false, QStringLiteral("SELECT 1; DELETE FROM PrintSQL"), QVariant(), true, QVariant(),
         multi},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PrintSQLService::CheckSave(conn(), c.admin, c.modifying, c.sql, c.oldSql, c.visible, c.oldVisible), c.refused)
            << c.what;
    // For a user who is not an administrator the text is replaced only when the row is marked as
    // not visible. A Null mark counts as visible, as the last of these three checks shows.
    EXPECT_EQ(PrintSQLService::ShownText(false, a, false).toString(), PrintSQLService::HiddenSqlText);
    EXPECT_EQ(PrintSQLService::ShownText(true, a, false), a);
    EXPECT_EQ(PrintSQLService::ShownText(false, a, QVariant()), a);
}

TEST_P(PrintSqlTest, StoredQueriesRunReadOnlyAndAlone)
{
    // One row with a known name is the witness for the whole test: a text that got through to
    // change the table would alter what the counts below find.
    exec(QStringLiteral("CREATE TABLE Adat (ID INTEGER, Nev VARCHAR(20))"));
    exec(QStringLiteral("INSERT INTO Adat (ID, Nev) VALUES (1, 'egy')"));
    Dataset ds;
    ds.setConnectionName(TDataModule1::adbOmniraName);
    QString error;
    // The semicolon at the end is accepted, since nothing follows it and the text is still a
    // single statement.
    EXPECT_TRUE(PrintSQLService::RunReadOnlyQuery(ds, QStringLiteral("SELECT ID, Nev FROM Adat;"), &error))
        << error.toStdString();
    EXPECT_EQ(ds.recordCount(), 1);

    EXPECT_FALSE(PrintSQLService::RunReadOnlyQuery(ds, QStringLiteral("SELECT 1; DELETE FROM Adat"), &error));
    EXPECT_EQ(error, QStringLiteral("Az SQL parancs csak egyetlen utasítást tartalmazhat!"));
    // The dataset was open with one row from the run before. A refused text closes it, so an old
    // result cannot be taken for that of the new text.
    EXPECT_FALSE(ds.isActive());
    for (const char *change :
         {"DELETE FROM Adat", "UPDATE Adat SET Nev = 'x'", "INSERT INTO Adat (ID) VALUES (2)", "DROP TABLE Adat"}) {
        EXPECT_FALSE(PrintSQLService::RunReadOnlyQuery(ds, QString::fromLatin1(change), &error)) << change;
        EXPECT_FALSE(error.isEmpty());
    }
    // Counting by the name catches a deleted, a renamed and a dropped row with one query, as each
    // of these would leave no row called 'egy' to find.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Adat WHERE Nev = 'egy'")).toInt(), 1);
    EXPECT_FALSE(conn().driver()->hasFeature(QSqlDriver::Transactions) && Dialect::of(conn()).inTransaction(conn()));

    // Whatever a reader's lexer makes of quotes, comments and dollar quotes, the engine decides:
    // nothing typed ends the transaction, writes, or runs a second statement; saving refuses it.
    const char *attempts[] = {
        "SELECT E'\\''; COMMIT; DELETE FROM Adat; SELECT ''''",
        "SELECT x$a$; COMMIT; DELETE FROM Adat; SELECT $a$",
        "SELECT 1 /* ; */; COMMIT; DELETE FROM Adat",
        "SELECT 1 -- ;\n; DELETE FROM Adat",
        "SELECT $$;$$; DELETE FROM Adat",
        "SELECT '\\'; DELETE FROM Adat; SELECT '",
        "COMMIT",
        "ROLLBACK; DELETE FROM Adat",
        "SET ROLE kalvora",
        "COPY Adat FROM STDIN",
        "WITH d AS (DELETE FROM Adat RETURNING ID) SELECT ID FROM d",
        "DELETE FROM Adat RETURNING ID",
        "PRAGMA query_only = 0",
        "SELECT nextval('nincs_ilyen')",
        "SELECT set_config('transaction_read_only', 'off', false)",
    };
    // The checks are repeated after each text, because a transaction left open or a changed
    // session would carry over to the next one and blur which text caused it.
    for (const char *attempt : attempts) {
        const QString sql = QString::fromUtf8(attempt);
        EXPECT_FALSE(PrintSQLService::RunReadOnlyQuery(ds, sql, &error)) << attempt;
        EXPECT_FALSE(error.isEmpty()) << attempt;
        // This counts the rows whatever their name, so an added row is noticed as well as a
        // deleted one.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Adat")).toInt(), 1) << attempt;
        EXPECT_FALSE(Dialect::of(conn()).inTransaction(conn())) << attempt;
    }
    // On SQLite the first text is one statement it cannot run (refused above), on PostgreSQL four.
    const bool pg = GetParam() == TestDatabase::Engine::PostgreSQL;
    // PostgreSQL reads E'\'' as a finished literal holding one quote, so the semicolons after it
    // separate SELECT, COMMIT, DELETE and SELECT. The SQLite branch uses a plain pair of
    // statements to reach the same message.
    for (const char *several : {pg ? "SELECT E'\\''; COMMIT; DELETE FROM Adat; SELECT ''''" : "SELECT 1; SELECT 2",
                                "SELECT 1; DELETE FROM Adat"})
        EXPECT_EQ(PrintSQLService::CheckSave(conn(), true, false, QString::fromUtf8(several), QVariant(), true,
                                             QVariant()),
                  PrintSQLService::MultiStatementMessage)
            << several;
    // COMMIT is a single statement, so it passes the count and is refused for another reason, with
    // its own message: it is not a query.
    EXPECT_EQ(PrintSQLService::CheckSave(conn(), true, false, QStringLiteral("COMMIT"), QVariant(), true, QVariant()),
              PrintSQLService::OnlyQueryMessage);
    // A text about a table still to come may be stored.
    EXPECT_EQ(PrintSQLService::CheckSave(conn(), true, false, QStringLiteral("SELECT * FROM NincsMeg"), QVariant(),
                                         true, QVariant()),
              QString());

    // The connection writes again afterwards.
    exec(QStringLiteral("INSERT INTO Adat (ID, Nev) VALUES (2, 'kettő')"));
}

TEST_P(PrintSqlTest, PrintSqlWindowListsTheProgramsQueriesAndHidesHiddenText)
{
    // The three rows have the types 1, 14 and 12. The window shows the common type 1 and the
    // program's own 14, which leaves two rows; the one of type 12 belongs to another program.
    exec(QStringLiteral(
             "INSERT INTO PrintSQL (QueryName, SQLCommand, TipusID, Version, SQLVisible) VALUES (?, ?, ?, ?, ?)"),
         {QStringLiteral("Közös"), QStringLiteral("SELECT ParamName FROM DBParams"), 1, 1.61, 1});
    exec(QStringLiteral(
             "INSERT INTO PrintSQL (QueryName, SQLCommand, TipusID, Version, SQLVisible) VALUES (?, ?, ?, ?, ?)"),
         {QStringLiteral("Rejtett"), QStringLiteral("SELECT ParamName, ParamFloat FROM DBParams"), 14, 1.61, 0});
    exec(QStringLiteral(
             "INSERT INTO PrintSQL (QueryName, SQLCommand, TipusID, Version, SQLVisible) VALUES (?, ?, ?, ?, ?)"),
         {QStringLiteral("Másik program"), QStringLiteral("SELECT 1"), 12, 1.61, 1});
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmPrintSQL> w(CreateForm<TfrmPrintSQL>(nullptr, 77, 0, 0));
    EXPECT_FALSE(w->IsAdministrator());
    ASSERT_EQ(w->quMaster->recordCount(), 2);
    // Choosing a row also runs its query, so the checks below depend on this row being the current
    // one; hence the assertion that stops the test.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("QueryName"), QStringLiteral("Rejtett")));
    // The hidden text runs but is not shown, nor can it be changed.
    EXPECT_TRUE(w->HasResult());
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("SQLShown"))->asString(), TfrmPrintSQL::HiddenSqlText);
    EXPECT_EQ(w->DBMemo1->toPlainText(), TfrmPrintSQL::HiddenSqlText);
    EXPECT_TRUE(w->DBMemo1->isReadOnly());
    // Setting the field on the dataset goes round the read-only memo. The refusal must therefore
    // come from posting the row and not merely from the control.
    w->quMaster->edit();
    w->quMaster->fieldByName(QStringLiteral("SQLCommand"))->setAsString(QStringLiteral("SELECT 2"));
    EXPECT_THROW(w->quMaster->post(), EAbort);
    // A refused post leaves the row in editing with the new text still in it, so the edit has to
    // be given up before the test moves on.
    w->quMaster->cancel();
    // Read from the table itself, since the dataset's own value would not prove what was stored.
    EXPECT_EQ(one(QStringLiteral("SELECT SQLCommand FROM PrintSQL WHERE QueryName = 'Rejtett'")).toString(),
              QStringLiteral("SELECT ParamName, ParamFloat FROM DBParams"));

    // Preview of the result with the query's name as title.
    PrintSqlPdfPresenter presenter(path(QStringLiteral("q.pdf")));
    w->aPrintPreview->trigger();
    // False stands for a preview; a print would have passed true to the presenter.
    EXPECT_EQ(presenter.prints, QList<bool>{false});
    EXPECT_EQ(presenter.titles, QStringList{QStringLiteral("Rejtett")});

    // A new row: program type, database version, visible; a two-statement text is refused.
    w->quMaster->append();
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("TipusID"))->asInteger(), 14);
    // The expected version is read from the database parameter at run time, so the test does not
    // depend on a fixed number here.
    EXPECT_DOUBLE_EQ(w->quMaster->fieldByName(QStringLiteral("Version"))->asFloat(),
                     DataModule1->GetFloatDBParam(QStringLiteral("Version"), -1));
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("SQLVisible"))->asBoolean());
    w->quMaster->fieldByName(QStringLiteral("QueryName"))->setAsString(QStringLiteral("Új"));
    w->quMaster->fieldByName(QStringLiteral("SQLCommand"))
        ->setAsString(QStringLiteral("SELECT 1; DELETE FROM PrintSQL"));
    // Drops the boxes shown so far, so that the one counted below belongs to this post.
    boxes.clear();
    EXPECT_THROW(w->quMaster->post(), EAbort);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Az SQL parancs csak egyetlen utasítást tartalmazhat!"));
    // The refused row is still being edited with its name kept, so correcting the text and posting
    // again is enough; no second append is needed.
    w->quMaster->fieldByName(QStringLiteral("SQLCommand"))
        ->setAsString(QStringLiteral("SELECT QueryName FROM PrintSQL"));
    w->quMaster->post();
    // Three rows were inserted at the start and one was posted from the window. A fifth would mean
    // that the refused post had stored something too.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PrintSQL")).toInt(), 4);

    // Saving the result as CSV.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("QueryName"), QStringLiteral("Közös")));
    ASSERT_TRUE(w->HasResult());
    // Saves the chosen row's result directly through the service, without the window's action or a
    // file dialog.
    ASSERT_TRUE(PrintSQLService::SaveResult(*w->frameSelect1->qSelect, path(QStringLiteral("k.csv")),
                                            PrintSQLService::ResultFile::Csv));
    QFile csv(path(QStringLiteral("k.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Only the header line is compared, as the parameters stored in the schema are not set by this
    // test.
    EXPECT_TRUE(csv.readAll().startsWith("ParamName\r\n"));
}

TEST_P(PrintSqlTest, AdministratorSeesAndEditsHiddenQueries)
{
    exec(QStringLiteral(
             "INSERT INTO PrintSQL (QueryName, SQLCommand, TipusID, Version, SQLVisible) VALUES (?, ?, ?, ?, ?)"),
         {QStringLiteral("Rejtett"), QStringLiteral("SELECT 1 AS Egy"), 1, 1.61, 0});
    ASSERT_GT(
        DataModule1->CreateFirstAdministrator(QStringLiteral("admin"), QStringLiteral("Admin"), QStringLiteral("x")),
        0);
    // The window is given the identifier found in the table, so that its administrator check is
    // made on a stored user rather than on an invented number such as 77.
    const int admin = one(QStringLiteral("SELECT UserID FROM AdmUser")).toInt();
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmPrintSQL> w(CreateForm<TfrmPrintSQL>(nullptr, admin, 0, 0));
    ASSERT_TRUE(w->IsAdministrator());
    EXPECT_EQ(w->DBMemo1->toPlainText(), QStringLiteral("SELECT 1 AS Egy"));
    // The same kind of change that is refused for an ordinary user goes through here, and the
    // empty list of boxes at the end shows that nothing was asked or reported.
    w->quMaster->edit();
    w->quMaster->fieldByName(QStringLiteral("SQLCommand"))->setAsString(QStringLiteral("SELECT 2 AS Ketto"));
    w->quMaster->post();
    EXPECT_EQ(one(QStringLiteral("SELECT SQLCommand FROM PrintSQL")).toString(), QStringLiteral("SELECT 2 AS Ketto"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(PrintSqlTest, EachProgramListsItsOwnAndTheCommonQueries)
{
    addQuery(QStringLiteral("Közös"), QStringLiteral("SELECT 1 AS Egy"), 1);
    addQuery(QStringLiteral("Gyermekvédelem"), QStringLiteral("SELECT 13 AS Tipus"), 13);
    addQuery(QStringLiteral("Szociálpolitika"), QStringLiteral("SELECT 14 AS Tipus"), 14);
    addQuery(QStringLiteral("Pénzügy"), QStringLiteral("SELECT 15 AS Tipus"), 15);
    ScriptedMessageBoxes boxes;
    // Type 2 has no query of its own among the four, so its window must list the common one alone.
    const struct {
        int type;
        const char *own;
    } cases[] = {{13, "Gyermekvédelem"}, {14, "Szociálpolitika"}, {15, "Pénzügy"}, {2, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        // Set before the window is created, because the list is already filled by the time the
        // names are read right after creation.
        programIdentity().ProgramType = c.type;
        FormPtr<TfrmPrintSQL> w(CreateForm<TfrmPrintSQL>(nullptr, 77, 0, 0));
        QStringList expected{QStringLiteral("Közös")};
        if (c.own)
            expected << QString::fromUtf8(c.own);
        expected.sort();
        EXPECT_EQ(names(w.get()), expected);
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(PrintSqlTest, TheListFiltersAndSortsByName)
{
    // Added out of order on purpose, so that an alphabetical list must come from the window's
    // sorting and not from the order of insertion.
    for (const char *name : {"Bérlők", "Adósok", "Bankszámlák"})
        addQuery(QString::fromUtf8(name), QStringLiteral("SELECT 1 AS Egy"), 14);
    SettingsKey key = SettingsKey::program(programRegistryKeyName());
    // Written and synchronised before the window is created, so the delay is in place when the
    // window starts to use its filter timer.
    key.writeInteger(QStringLiteral("Settings"), QStringLiteral("FilterDelay"), 30);
    key.sync();
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmPrintSQL> w(CreateForm<TfrmPrintSQL>(nullptr, 77, 0, 0));
    w->Show();
    // Keeps the rows in the order of the list, unlike names(), which sorts them and would hide a
    // wrong order.
    auto column = [&w] {
        QStringList out;
        for (int r = 0; r < w->quMaster->recordCount(); ++r)
            out << w->quMaster->fieldByName(QStringLiteral("QueryName"))->valueAt(r).toString();
        return out;
    };
    EXPECT_EQ(column(),
              (QStringList{QStringLiteral("Adósok"), QStringLiteral("Bankszámlák"), QStringLiteral("Bérlők")}));
    // The filter's object name is put together from "fc", the grid's name dbgMaster and the
    // field's name QueryName, which is how the missing filter for SQLShown can be looked up as
    // well.
    auto *filter = w->plMasterFilter->findChild<QLineEdit *>(QStringLiteral("fcdbgMasterQueryName"));
    ASSERT_NE(filter, nullptr);
    // The SQL column has no filter: a hidden text cannot be probed through it.
    EXPECT_EQ(w->plMasterFilter->findChild<QLineEdit *>(QStringLiteral("fcdbgMasterSQLShown")), nullptr);
    // A lower-case "b" must find "Bankszámlák" and "Bérlők", so the filter ignores case; "Adósok"
    // has no such letter and drops out.
    retype(filter, QStringLiteral("b"));
    // Filtering happens later, through the timer and a refresh. Waiting for the timer alone could
    // read the list in the middle of the refresh, so the row count is awaited together with both.
    ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && !w->InRefreshMaster() && w->quMaster->recordCount() == 2);
    EXPECT_EQ(column(), (QStringList{QStringLiteral("Bankszámlák"), QStringLiteral("Bérlők")}));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(PrintSqlTest, RightGatesChangesAndDeleting)
{
    addQuery(QStringLiteral("Lista"), QStringLiteral("SELECT 1 AS Egy"), 14);
    ScriptedMessageBoxes boxes;
    for (bool withRight : {false, true}) {
        SCOPED_TRACE(withRight);
        // The second pass creates the same user again, so the group's right and the user of the
        // first pass are removed first. In the first pass there is nothing to delete.
        exec(QStringLiteral("DELETE FROM AdmJogCsop WHERE CsoportID = 3"));
        exec(QStringLiteral("DELETE FROM AdmUser WHERE FelhNev = 'kiss'"));
        const int id = user(withRight);
        EXPECT_EQ(DataModule1->IsActiveFunction(id, 1040), withRight);
        // The function returns a bare pointer, which goes into a FormPtr at once so that the
        // window is closed at the end of the pass.
        TfrmPrintSQL *w = ShowPrintSQLFrm(nullptr, id, false);
        FormPtr<TfrmPrintSQL> owner(w);
        EXPECT_EQ(w->Tag(), 1040);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Általános listázás"));
        // Refreshes the actions by hand, so the checks do not have to wait for the window to do it
        // when idle.
        w->UpdateActions();
        for (QAction *a : {w->aInsertDS, w->aEditDS, w->aDeleteDS}) {
            EXPECT_EQ(a->isVisible(), withRight) << a->objectName().toStdString();
            EXPECT_EQ(a->isEnabled(), withRight) << a->objectName().toStdString();
        }
        // Running, previewing and saving the result need no right.
        EXPECT_TRUE(w->aTeszt->isEnabled());
        EXPECT_TRUE(w->aPrintPreview->isEnabled());
        EXPECT_TRUE(w->FileSaveAs1->isEnabled());
    }
    // The administrators hold the right in the welfare programs.
    exec(QStringLiteral("DELETE FROM AdmJogCsop WHERE CsoportID = 3"));
    // The right of group 3 has just been deleted and the user is moved to group 2, so the right
    // found below can come only from that group.
    exec(QStringLiteral("UPDATE AdmUser SET CsoportID = 2 WHERE FelhNev = 'kiss'"));
    const int admin = one(QStringLiteral("SELECT UserID FROM AdmUser WHERE FelhNev = 'kiss'")).toInt();
    EXPECT_TRUE(DataModule1->IsActiveFunction(admin, 1040));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(PrintSqlTest, DeleteAsksFirst)
{
    addQuery(QStringLiteral("Marad"), QStringLiteral("SELECT 1 AS Egy"), 14);
    addQuery(QStringLiteral("Törlendő"), QStringLiteral("SELECT 2 AS Ketto"), 1);
    // Deleting needs the right, so the user is created with it; otherwise the delete action would
    // be disabled and no question asked.
    const int id = user(true);
    const struct {
        int answer;
        int left;
    } cases[] = {{IDNO, 2}, {IDYES, 1}};
    // The order of the cases matters: "No" must leave both rows, so that "Yes" still finds the row
    // to delete and brings the count from 2 to 1.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedMessageBoxes boxes({c.answer});
        FormPtr<TfrmPrintSQL> w(ShowPrintSQLFrm(nullptr, id, false));
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("QueryName"), QStringLiteral("Törlendő")));
        w->UpdateActions();
        ASSERT_TRUE(w->aDeleteDS->isEnabled());
        w->aDeleteDS->trigger();
        // The question is checked as the single box shown. The counts that follow compare the
        // table and the open list, so a row gone from one but not from the other is noticed.
        ASSERT_EQ(shownTexts(boxes), QStringList{QStringLiteral("Törli a rekordot?")});
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PrintSQL")).toInt(), c.left);
        EXPECT_EQ(w->quMaster->recordCount(), c.left);
    }
}

TEST_P(PrintSqlTest, ResultIsSavedInTheKindChosen)
{
    // The values are picked for the formats: a semicolon and quotes that CSV has to protect,
    // accented letters for the code page and a Null.
    exec(QStringLiteral("CREATE TABLE Ugyfel (ID INTEGER, Nev VARCHAR(40), Megjegyzes VARCHAR(40))"));
    exec(QStringLiteral("INSERT INTO Ugyfel (ID, Nev, Megjegyzes) VALUES (?, ?, ?)"),
         {1, QStringLiteral("Kovács; Éva"), QStringLiteral("\"sürgős\"")});
    exec(QStringLiteral("INSERT INTO Ugyfel (ID, Nev, Megjegyzes) VALUES (?, ?, ?)"),
         {2, QStringLiteral("Őri Ödön"), QVariant()});
    addQuery(QStringLiteral("Ügyfelek"), QStringLiteral("SELECT ID, Nev, Megjegyzes FROM Ugyfel ORDER BY ID"), 14);
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmPrintSQL> w(CreateForm<TfrmPrintSQL>(nullptr, 77, 0, 0));
    ASSERT_TRUE(w->HasResult());
    EXPECT_EQ(w->FileSaveAs1Dialog.FileName, QStringLiteral("Ügyfelek"));

    QString chosen;
    int filter = 1;
    QString offeredFilters;
    // Stands in for the save dialog. It refers to the local variables, so setting the name or the
    // filter before a trigger decides the next save; the filter goes back through the index as the
    // dialog would report it.
    TfrmBaseZimra::SaveFileChooser = [&](QWidget *, const QString &, const QString &filters, int *index) {
        offeredFilters = filters;
        *index = filter;
        return chosen;
    };
    // The kind picked in the dialog names a file without extension; CSV: the field names,
    // then one line per row, semicolons between, quotes where a value needs them, code page 1250.
    chosen = path(QStringLiteral("ugyfelek"));
    w->UpdateActions();
    ASSERT_TRUE(w->FileSaveAs1->isEnabled());
    w->FileSaveAs1->trigger();
    EXPECT_EQ(offeredFilters,
              QStringLiteral("CSV pontosvesszővel tagolt (*.csv);;XML Dokumentum (*.xml);;Excel file (*.xlsx)"));
    // A value with a semicolon is put in quotes. One that holds quotes is wrapped too, with its
    // own quotes doubled, so "sürgős" comes out with three on either side. The Null leaves nothing
    // after the last semicolon.
    EXPECT_EQ(fileBytes(path(QStringLiteral("ugyfelek.csv"))),
              encodeCodePage(QStringLiteral("ID;Nev;Megjegyzes\r\n"
                                            "1;\"Kovács; Éva\";\"\"\"sürgős\"\"\"\r\n"
                                            "2;Őri Ödön;\r\n"),
                             CodePage::CP1250));
    // An upper-case extension of the kind is kept; another kind's extension is not the kind.
    chosen = path(QStringLiteral("NAGY.CSV"));
    w->FileSaveAs1->trigger();
    EXPECT_TRUE(fileBytes(path(QStringLiteral("NAGY.CSV"))).startsWith("ID;Nev;Megjegyzes\r\n"));
    // The chosen name still ends in ".CSV", so under the XML filter the file becomes
    // "NAGY.CSV.xml" and the CSV file written before is not overwritten.
    filter = 2;
    w->FileSaveAs1->trigger();
    EXPECT_TRUE(fileBytes(path(QStringLiteral("NAGY.CSV.xml"))).contains("urn:schemas-microsoft-com:rowset"));
    // XML: the rowset.
    chosen = path(QStringLiteral("ugyfelek"));
    w->FileSaveAs1->trigger();
    const QString xml = QString::fromUtf8(fileBytes(path(QStringLiteral("ugyfelek.xml"))));
    EXPECT_TRUE(xml.contains(QStringLiteral("xmlns:rs=\"urn:schemas-microsoft-com:rowset\""))) << xml.toStdString();
    // The Null note does not appear as an empty attribute; the row simply has no Megjegyzes.
    EXPECT_TRUE(xml.contains(QStringLiteral("<z:row ID=\"2\" Nev=\"Őri Ödön\"/>"))) << xml.toStdString();
    // No box up to this point, so the message compared below must come from the failed save alone.
    EXPECT_EQ(shownTexts(boxes), QStringList());
    // A file that cannot be written is reported.
    chosen = path(QStringLiteral("nincs/mappa.csv"));
    filter = 1;
    w->FileSaveAs1->trigger();
    EXPECT_EQ(shownTexts(boxes),
              QStringList{QStringLiteral("A fájl nem írható: %1").arg(path(QStringLiteral("nincs/mappa.csv")))});
}

// Through the suite's save dialog as a clerk saves: a spreadsheet is a real workbook, whatever the
// typed name ends in; a CSV file says how many characters code page 1250 could not hold.
TEST_P(PrintSqlTest, TheSaveDialogsSpreadsheetIsAWorkbookAndLostCharactersAreReported)
{
    exec(QStringLiteral("CREATE TABLE Ugyfel (ID INTEGER, Nev VARCHAR(40))"));
    exec(QStringLiteral("INSERT INTO Ugyfel (ID, Nev) VALUES (?, ?)"), {1, QStringLiteral("Őri Ödön")});
    exec(QStringLiteral("INSERT INTO Ugyfel (ID, Nev) VALUES (?, ?)"), {2, QStringLiteral("Li 漢字")});
    addQuery(QStringLiteral("Ügyfelek"), QStringLiteral("SELECT ID, Nev FROM Ugyfel ORDER BY ID"), 14);
    PrivateHome home;
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmPrintSQL> w(ShowPrintSQLFrm(nullptr, 77, false));
    ASSERT_TRUE(w->HasResult());
    const auto save = [&](const QString &kind, const QString &name) {
        // The answer has to exist before the action is triggered, since the trigger opens the
        // dialog and waits for it. The flag checked afterwards proves that a dialog really
        // appeared and was answered.
        SaveDialogAnswer answer(kind, name);
        w->UpdateActions();
        w->FileSaveAs1->trigger();
        EXPECT_TRUE(answer.answered);
    };

    save(QStringLiteral("Excel"), path(QStringLiteral("lista.xlsx")));
    EXPECT_EQ(shownTexts(boxes), QStringList());
    const QString python = pythonWith(QStringLiteral("openpyxl"));
    // Skipping ends the test at this point, so the CSV checks further down are run only where the
    // workbook can be read back.
    if (python.isEmpty())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    // The unquoted 1 and 2 show that the identifiers are stored as numbers in the workbook, and
    // the name in Chinese characters survives there; read from the CSV below, the same identifiers
    // are text.
    EXPECT_EQ(xlsxRows(python, path(QStringLiteral("lista.xlsx"))),
              QStringLiteral("('ID', 'Nev')\n(1, 'Őri Ödön')\n(2, 'Li 漢字')\n"));

    // A CSV name typed as ".xlsx" gets ".csv": no CSV text under a workbook's name.
    save(QStringLiteral("CSV"), path(QStringLiteral("szoveg.xlsx")));
    // Code page 1250 has neither of the two characters, so each becomes a question mark. The
    // second mark is escaped in the literal because two of them before an apostrophe form a
    // trigraph in older C++ standards.
    EXPECT_EQ(csvRows(path(QStringLiteral("szoveg.xlsx.csv"))),
              QStringLiteral("('ID', 'Nev')\n('1', 'Őri Ödön')\n('2', 'Li ?\?')\n"));
    const CodePageLoss lost{2, 3};
    // The list holds this one message, so the workbook saved earlier reported no loss and the CSV
    // file reported it once.
    EXPECT_EQ(shownTexts(boxes), QStringList{lost.message()});
}

TEST_P(PrintSqlTest, ResultSortsByTitleAndEmptiesWhenTheTextFails)
{
    exec(QStringLiteral("CREATE TABLE Szam (N INTEGER)"));
    for (int n : {2, 3, 1})
        exec(QStringLiteral("INSERT INTO Szam (N) VALUES (?)"), {n});
    // The text ends in a line comment. A sort order added on the same line would vanish into that
    // comment, so sorting by title has to work in spite of it.
    addQuery(QStringLiteral("Számok"), QStringLiteral("SELECT N FROM Szam -- három sor"), 14);
    addQuery(QStringLiteral("Hibás"), QStringLiteral("SELECT Nincs FROM Sehol"), 14);
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmPrintSQL> w(CreateForm<TfrmPrintSQL>(nullptr, 77, 0, 0));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("QueryName"), QStringLiteral("Számok")));
    ASSERT_TRUE(w->HasResult());
    EXPECT_TRUE(w->frameSelect1->ColumnsAutoSort());
    auto first = [&w] { return w->frameSelect1->qSelect->fieldByName(QStringLiteral("N"))->valueAt(0).toInt(); };
    // Sorted by the first column already: a click turns the order round, a second back.
    w->frameSelect1->TitleClick(0);
    ASSERT_TRUE(w->HasResult()) << w->LastError().toStdString();
    // The numbers were inserted as 2, 3, 1. After the first click the order is descending and 3
    // stands first; the second click brings 1 to the top again.
    EXPECT_EQ(first(), 3);
    w->frameSelect1->TitleClick(0);
    ASSERT_TRUE(w->HasResult()) << w->LastError().toStdString();
    EXPECT_EQ(first(), 1);

    // A text that fails leaves the result empty without a message; output stays disabled.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("QueryName"), QStringLiteral("Hibás")));
    EXPECT_FALSE(w->HasResult());
    // The test page is opened even though there is no result to show, so the user still gets to
    // see the empty outcome.
    w->aTesztExecute();
    EXPECT_EQ(w->pageMaster->currentWidget(), w->tsTeszt);
    w->UpdateActions();
    for (QAction *a : {w->aPrintPreview, w->actListaNyomtat, w->FileSaveAs1})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(w->aTeszt->isEnabled());
    EXPECT_TRUE(boxes.shown().isEmpty());

    // A text of two statements written past the window is refused, and "Teszt" says why.
    exec(QStringLiteral("UPDATE PrintSQL SET SQLCommand = 'SELECT N FROM Szam; DELETE FROM Szam' "
                        "WHERE QueryName = 'Hibás'"));
    // The text was changed directly in the table, so the window has to read its rows again before
    // choosing one; otherwise it would run the text it already holds.
    w->RefreshMaster();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("QueryName"), QStringLiteral("Hibás")));
    EXPECT_FALSE(w->HasResult());
    w->aTesztExecute();
    EXPECT_EQ(shownTexts(boxes), QStringList{PrintSQLService::MultiStatementMessage});
    // Still three rows: the DELETE behind the semicolon did not run, neither when the row was
    // chosen nor from the test action.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Szam")).toInt(), 3);
}

KALVORA_DB_TEST_SUITE(PrintSqlTest);
