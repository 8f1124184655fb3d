// The table list: the statement built from the list builder's one and the ticked boxes, the
// register columns that keep grants without a register row, the grid, the export to CSV and
// spreadsheet files read back by Python, the file handed to the desktop opener, and the
// service user's own statement, which runs only as one SELECT.

#include "tests/gyvszoc/lista/ListaTestSupport.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestEvents.h"

#include "common/model/base/UserIds.h"
#include "common/ui/output/SaveXLS.h"
#include "welfare/ui/lists/TablaLista.h"
#include "welfare/model/lists/TablaListaService.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBGrid.h"
#include "tests/programs/tavrin/lists/IktExportSupport.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestSaveDialog.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Tests the table list at two levels: TablaListaService, which turns a source statement and a list
// of box names into a new statement, and TfrmTablaLista, where ticking boxes and clicking
// btnLekerdez fills a_sql, runs it into q1 and shows the rows in DBGrid1 for btnMent to export.
// The two statements here are the sources. The TEST_P cases run against a database and take their
// engine from the test parameter, while the plain TEST only compares texts. Helper objects stand
// in for the desktop opener and the message boxes while they live.
const QString TablaSql = QStringLiteral(
    "SELECT UV.UgyfelNev FROM EllFelvetel F,EllUgyfelListView UV WHERE F.UgyfelID=UV.UgyfelID AND F.ModulID=14");
// Has a further view between the grants and the clients, so the expected texts show that tables
// which are not replaced stay in their place.
const QString JogcimSql = QStringLiteral(
    "SELECT EV.EllatasJogcim,UV.UgyfelNev FROM EllFelvetel F,EllatasJogcimListView EV,EllUgyfelListView UV WHERE "
    "F.JogcimID=EV.JogcimID AND F.UgyfelID=UV.UgyfelID");

// Records what the desktop was asked to open.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    // The handler holds for the whole process and calls the slot by its name, so "open" must stay
    // a slot under that name and the class needs Q_OBJECT.
    DesktopOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Gives the file scheme back, so that later tests are not recorded by this object.
    ~DesktopOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList opened;

public slots:
    void open(const QUrl &url) { opened << url.toLocalFile(); }
};

class TablaBoxes {
public:
    TablaBoxes()
    {
        // Answers OK at once and keeps the text, so a box neither waits for a user nor goes
        // unnoticed. The lambda holds this, so the object must stay where it was made while the
        // handler is set. The earlier handler is kept for the destructor to put back.
        m_previous = setMessageBoxHandler([this](const MessageBoxRequest &r) {
            texts << r.text;
            return IDOK;
        });
    }
    ~TablaBoxes() { setMessageBoxHandler(m_previous); }
    QStringList texts;

private:
    MessageBoxHandler m_previous;
};

} // namespace

// The statement's text on both engines' forms where the boxes' texts are the same.
TEST(TablaListaService, BuildsTheStatementFromTheTickedBoxes)
{
    // Both dialects must give the same text for these boxes. The source's own columns are dropped
    // and UV.ugyfelid comes first; EllUgyfelListView gives way to SzeUgyfelExtView under the same
    // alias UV, so the conditions on UV in the WHERE part still hold unchanged.
    for (const Dialect *d : {&Dialect::sqlite(), &Dialect::postgres()}) {
        EXPECT_EQ(TablaListaService::Lekerdezes(*d, TablaSql, {QStringLiteral("cbSzulido"),
                                                               QStringLiteral("cbMegallapitoHatarozat")}),
                  QStringLiteral("select UV.ugyfelid,UV.SzulIdo Szülidő,F.FelvUgyiratszam Ügyiratszám FROM EllFelvetel "
                                 "F,SzeUgyfelExtView UV WHERE F.UgyfelID=UV.UgyfelID AND F.ModulID=14"));
        // Ticked in any order, the boxes add their texts in the window's order.
        EXPECT_EQ(TablaListaService::Lekerdezes(*d, JogcimSql,
                                                {QStringLiteral("cbJogcimKod"), QStringLiteral("cbNev")}),
                  QStringLiteral("select UV.ugyfelid,UV.UgyfelNev Név,F.JogcimID Jogcím_kód FROM EllFelvetel "
                                 "F,EllatasJogcimListView EV,SzeUgyfelExtView UV WHERE F.JogcimID=EV.JogcimID AND "
                                 "F.UgyfelID=UV.UgyfelID"));
        // The register's table joins as a left join.
        EXPECT_EQ(TablaListaService::Lekerdezes(
                      *d, JogcimSql,
                      {QStringLiteral("cbNev"), QStringLiteral("cbJogcimKod"), QStringLiteral("cbPtrEllatasAzon")}),
                  QStringLiteral("select UV.ugyfelid,UV.UgyfelNev Név,F.JogcimID Jogcím_kód,ptell.EllatasAzon \"PTR "
                                 "Ellátás azonosító\" FROM EllFelvetel F LEFT JOIN Ptell ON F.FelvetelID = "
                                 "Ptell.FelvetelID,EllatasJogcimListView EV,SzeUgyfelExtView UV WHERE "
                                 "F.JogcimID=EV.JogcimID AND F.UgyfelID=UV.UgyfelID"));
        // No box: the client key alone; the boxes that read undefined aliases add nothing.
        EXPECT_EQ(TablaListaService::Lekerdezes(*d, TablaSql, {QStringLiteral("cbErvenyesseg")}),
                  QStringLiteral("select UV.ugyfelid FROM EllFelvetel F,SzeUgyfelExtView UV WHERE "
                                 "F.UgyfelID=UV.UgyfelID AND F.ModulID=14"));
    }
    EXPECT_FALSE(TablaListaService::PenzugyEnabled(TablaSql));
    // The payment table is written in lower case here, while the dialog test at the end writes
    // PugyPenzugy; both must switch the payment columns on.
    EXPECT_TRUE(TablaListaService::PenzugyEnabled(QStringLiteral("select x from EllFelvetel F, pugypenzugy p where 1=1")));
}

class TablaListaTest : public ListaDbTest {
protected:
    FormPtr<TfrmTablaLista> open(const QString &sql, int user = 1)
    {
        // The constructor takes no statement, so both fields are filled before AfterConstruction
        // is called. Keep this order: the form has to know its source statement by then. The
        // default user 1 is an ordinary one, without the SQL controls.
        auto *w = new TfrmTablaLista(nullptr, user, 0, 0);
        w->s_sql = sql;
        w->a_sql = sql;
        w->AfterConstruction();
        return FormPtr<TfrmTablaLista>(w);
    }
    static void tick(TfrmTablaLista &w, const char *name, bool on = true)
    {
        // Boxes are found by object name, so renaming one in the form breaks the tests at run
        // time, not when they are built. The ASSERT leaves only this helper; the calling test goes
        // on after it.
        auto *box = w.findChild<QCheckBox *>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        ::tick(box, on);
    }
    static QStringList captions(DBGrid *grid)
    {
        // Hidden columns are left out, so the result is what the user sees, in model order, and
        // not all that the query returned.
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // Two grants of the welfare program, the first reported to the register.
    void fill()
    {
        m_a = addUgyfel(str("Kiss Anna"));
        m_b = addUgyfel(str("Nagy Béla"));
        m_fa = addGrant(m_a, QDate(2025, 1, 1));
        m_fb = addGrant(m_b, QDate(2025, 2, 1));
        // TablaSql keeps only rows with F.ModulID=14. The update has no WHERE, so both grants
        // match.
        exec(str("UPDATE EllFelvetel SET ModulID = 14"));
        // Only the first grant gets a register row; the second one shows whether the join keeps
        // grants without one.
        exec(str("INSERT INTO PTell (FelvetelID, EllatasAzon, Ready) VALUES (?, 'PTR-1', 0)"), {m_fa});
    }
    // Zero until fill() has run: first the two clients' keys, then the keys of their grants in the
    // same order.
    int m_a = 0, m_b = 0, m_fa = 0, m_fb = 0;
};

TEST_P(TablaListaTest, OnlyOneSelectCountsAsAQuery)
{
    // The refused texts cover separate traps: "selectx" only begins like the keyword, the UPDATE
    // has SELECT in a comment, and the WITH ends in a SELECT but deletes on the way. A leading
    // comment and one closing semicolon are allowed.
    const struct {
        const char *sql;
        bool ok;
    } cases[] = {
        {"SELECT 1", true},
        {"  -- megjegyzés\n select UgyfelNev from SzeUgyfel;", true},
        {"(SELECT 1)", GetParam() == TestDatabase::Engine::PostgreSQL}, // SQLite runs no bracketed SELECT
        {"DELETE FROM EllFelvetel", false},
        {"SELECT 1; DELETE FROM EllFelvetel", false},
        {"selectx from y", false},
        {"UPDATE SzeUgyfel SET UgyfelNev = 'x' -- SELECT", false},
        {"WITH x AS (DELETE FROM EllFelvetel RETURNING 1) SELECT * FROM x", false},
        {"", false},
        // The engine reads the text: quotes that a lexer reads otherwise hide no second statement.
        {"SELECT E'\\''; COMMIT; DELETE FROM EllFelvetel; SELECT ''''", false},
        {"SELECT x$a$; DELETE FROM EllFelvetel; SELECT $a$", false},
    };
    // The connection is passed because the answer depends on the engine, as the bracketed case
    // shows. fromUtf8 is needed for the accented letters in the comment case.
    for (const auto &c : cases)
        EXPECT_EQ(TablaListaService::EgyLekerdezes(conn(), QString::fromUtf8(c.sql)), c.ok) << c.sql;
}

TEST_P(TablaListaTest, RunsTheTickedColumnsOverTheStatementsRows)
{
    fill();
    auto w = open(TablaSql);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsKivalasztas);
    // Nothing has been queried yet, so there is nothing to save.
    EXPECT_FALSE(w->btnMent->isEnabled());
    EXPECT_FALSE(w->gbPenzugy->isEnabled());
    EXPECT_TRUE(w->cbFileMegnyitasa->isChecked());
    tick(*w, "cbSzulido");
    tick(*w, "cbMegallapitoHatarozat");
    w->btnLekerdez->click();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsLista);
    EXPECT_TRUE(w->btnMent->isEnabled());
    EXPECT_EQ(w->a_sql, str("select UV.ugyfelid,UV.SzulIdo Szülidő,F.FelvUgyiratszam Ügyiratszám FROM EllFelvetel "
                            "F,SzeUgyfelExtView UV WHERE F.UgyfelID=UV.UgyfelID AND F.ModulID=14"));
    // The source stays as it was while a_sql is rewritten. The next click can therefore build from
    // the original again, and not from a statement that has already been changed.
    EXPECT_EQ(w->s_sql, TablaSql);
    EXPECT_EQ(captions(w->DBGrid1), (QStringList{str("ugyfelid"), str("Szülidő"), str("Ügyiratszám")}));
    EXPECT_EQ(w->q1->recordCount(), 2);

    // The register column keeps the grant that has no register row, with an empty value.
    tick(*w, "cbPtrEllatasAzon");
    // The two earlier boxes are still ticked, so this run has three chosen columns.
    w->btnLekerdez->click();
    ASSERT_EQ(w->q1->recordCount(), 2);
    // The field is read from the current row of q1, so the row has to be chosen first. If that
    // fails, the ASSERT stops the test before it reads another client's value.
    ASSERT_TRUE(chooseRowByKeys(w->DBGrid1, w->q1, str("ugyfelid"), m_a));
    EXPECT_EQ(w->q1->fieldByName(str("PTR Ellátás azonosító"))->asString(), str("PTR-1"));
    ASSERT_TRUE(chooseRowByKeys(w->DBGrid1, w->q1, str("ugyfelid"), m_b));
    EXPECT_TRUE(w->q1->fieldByName(str("PTR Ellátás azonosító"))->isNull());
}

TEST_P(TablaListaTest, EveryClientAndGrantColumnRuns)
{
    fill();
    // The raw value counts ten-thousandths: 123455000 is 12345.5, which must round up to 12346.
    // The other grant gets 123454999, or 12345.4999, which must round down to 12345.
    exec(str("UPDATE EllFelvetel SET FelvEgyFoJov = ? WHERE FelvetelID = ?"),
         {d().currencyToSql(Currency::fromRaw(123455000)), m_fa});
    exec(str("UPDATE EllFelvetel SET FelvEgyFoJov = ? WHERE FelvetelID = ?"),
         {d().currencyToSql(Currency::fromRaw(123454999)), m_fb});
    exec(str("UPDATE EllFelvetel SET Megjegyzes = ? WHERE FelvetelID = ?"), {str("első\r\nmásodik"), m_fa});
    exec(str("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?, 1)"),
         {m_fa, dateTime(QDate(2025, 1, 1)), money(5000)});
    // A second, later row for the same grant. The column must show its 7000 and not the 5000 from
    // January, and the grant must still come out as one record.
    exec(str("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?, 1)"),
         {m_fa, dateTime(QDate(2025, 3, 1)), money(7000)});
    // The account number is stored as 24 bare digits and is expected back in three groups of
    // eight. Only this client gets the Eltartasra_Kotelezett mark; the other one's column must be
    // null.
    exec(str("UPDATE SzeUgyfel SET szamlaszam = '111122223333444455556666', Eltartasra_Kotelezett = 1"
             " WHERE UgyfelID = ?"),
         {m_a});
    auto w = open(TablaSql);
    // Mode 0 ticks the boxes of a group, so the run below covers their columns in one statement.
    w->Jelol(w->gbUgyfel, 0);
    w->Jelol(w->gbEllatas, 0);
    // Marking the whole group must pass over disabled boxes. A tick left on one of these could not
    // be removed by the user.
    for (const char *tiltott : {"cbErvenyesseg", "cbIgazolvanySzam", "cbGyogyszerkeret"}) {
        auto *box = w->findChild<QCheckBox *>(QString::fromLatin1(tiltott));
        EXPECT_FALSE(box->isEnabled()) << tiltott;
        EXPECT_FALSE(box->isChecked()) << tiltott;
    }
    // cbEllatas was ticked by mode 0 and must be off after mode 2, while a disabled box must not
    // become ticked by it. Mode 0 then ticks the group again for the query.
    w->Jelol(w->gbEllatas, 2);
    EXPECT_FALSE(w->findChild<QCheckBox *>(str("cbEllatas"))->isChecked());
    EXPECT_FALSE(w->findChild<QCheckBox *>(str("cbErvenyesseg"))->isChecked());
    w->Jelol(w->gbEllatas, 0);
    // Set up before the click, so that a message raised while the query runs is caught and its
    // text printed by the check below.
    TablaBoxes boxes;
    w->btnLekerdez->click();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(str("\n")).toStdString();
    ASSERT_EQ(w->q1->recordCount(), 2);
    ASSERT_TRUE(chooseRowByKeys(w->DBGrid1, w->q1, str("ugyfelid"), m_a));
    // Money from an expression is money; the income per head is rounded to forints.
    EXPECT_EQ(w->q1->fieldByName(str("Alapösszeg"))->asCurrency(), Currency::fromInt(7000));
    EXPECT_EQ(w->q1->fieldByName(str("Egyfőjöv"))->asCurrency(), Currency::fromInt(12346));
    EXPECT_EQ(w->q1->fieldByName(str("Számlaszám"))->asString(), str("11112222-33334444-55556666"));
    EXPECT_TRUE(w->q1->fieldByName(str("Tartásra_köteles"))->asString().startsWith(str("Kiss Anna (szül:1980.05.06")));
    ASSERT_TRUE(chooseRowByKeys(w->DBGrid1, w->q1, str("ugyfelid"), m_b));
    EXPECT_EQ(w->q1->fieldByName(str("Egyfőjöv"))->asCurrency(), Currency::fromInt(12345));
    EXPECT_TRUE(w->q1->fieldByName(str("Tartásra_köteles"))->isNull());
    EXPECT_TRUE(captions(w->DBGrid1).contains(str("Egyfőjöv")));
    // The column may be in the data set, but its stored name must not appear among the visible
    // captions beside the rounded Egyfőjöv.
    EXPECT_FALSE(captions(w->DBGrid1).contains(str("FelvEgyFoJov")));

    // The grant's remark on one line.
    w->Jelol(w->gbUgyfel, 1);
    w->Jelol(w->gbEllatas, 1);
    tick(*w, "cbEllatasMegjegyzes");
    w->btnLekerdez->click();
    ASSERT_TRUE(chooseRowByKeys(w->DBGrid1, w->q1, str("ugyfelid"), m_a));
    // The stored text has a CR LF between the words; the pair becomes one bar with two blanks on
    // each side.
    EXPECT_EQ(w->q1->fieldByName(str("Megjegyzés"))->asString(), str("első  |  második"));
}

TEST_P(TablaListaTest, SavesCsvAndSpreadsheetAndOpensOnlyAWrittenFile)
{
    fill();
    PrivateHome home;
    DesktopOpener opener;
    auto w = open(TablaSql);
    tick(*w, "cbNev");
    tick(*w, "cbMegallapitoHatarozat");
    w->btnLekerdez->click();
    const QString csv = QDir(home.documents()).filePath(str("lista.csv"));
    {
        // Both answers are prepared before the click, because the click does not return until the
        // file dialog and the export dialog are done. The block ends this answer's life before the
        // next export sets its own.
        SaveDialogAnswer answer(str("Csv"), csv);
        whenModalShown<TfrmSaveEXCEL>([](TfrmSaveEXCEL &dlg) {
            // The separator is typed into the combo box, so the export is tried with a semicolon.
            dlg.ComboBoxvalaszt->setEditText(str(";"));
            dlg.Actok->trigger();
        });
        w->btnMent->click();
    }
    const QString rows = csvRows(csv);
    EXPECT_TRUE(rows.contains(str("'Kiss Anna'"))) << rows.toStdString();
    EXPECT_TRUE(rows.contains(str("'Nagy Béla'"))) << rows.toStdString();
    // The key column is exported too, ahead of the ticked ones.
    EXPECT_TRUE(rows.startsWith(str("('ugyfelid', 'Név', 'Ügyiratszám')"))) << rows.toStdString();
    // The box for opening the file is ticked by default, so the saved file goes to the opener
    // without a further step.
    EXPECT_EQ(opener.opened, QStringList{csv});

    const QString xls = QDir(home.documents()).filePath(str("lista.xls"));
    {
        SaveDialogAnswer answer(str("Excel"), xls);
        whenModalShown<TfrmSaveEXCEL>([](TfrmSaveEXCEL &dlg) { dlg.Actok->trigger(); });
        w->btnMent->click();
    }
    ASSERT_EQ(opener.opened.size(), 2);
    // The path comes from the opener and not from xls, so the check follows the file that was
    // really handed over.
    EXPECT_TRUE(QFile::exists(opener.opened.last()));
    const QString python = pythonWith(str("openpyxl"));
    // Without a Python that has openpyxl the cell contents are not checked; the existence check
    // above still counts.
    if (!python.isEmpty()) {
        const QString book = xlsxRows(python, opener.opened.last());
        EXPECT_TRUE(book.contains(str("'Nagy Béla'"))) << book.toStdString();
    }

    // A cancelled export opens nothing.
    const QString other = QDir(home.documents()).filePath(str("masik.csv"));
    {
        SaveDialogAnswer answer(str("Csv"), other);
        // Cancels in the second dialog, after a file name has already been chosen. The name alone
        // must not leave a file behind.
        whenModalShown<TfrmSaveEXCEL>([](TfrmSaveEXCEL &dlg) { dlg.Actmegse->trigger(); });
        w->btnMent->click();
    }
    EXPECT_EQ(opener.opened.size(), 2);
    EXPECT_FALSE(QFile::exists(other));
}

TEST_P(TablaListaTest, OnlyTheServiceUserRunsHisOwnStatementAndOnlyASelect)
{
    fill();
    auto user = open(TablaSql);
    // A widget in a window that is not shown reports isVisible() as false, so without this call
    // the checks below would pass for every user.
    user->Show();
    EXPECT_FALSE(user->cbSQLParancs->isVisible());
    EXPECT_FALSE(user->cbSQLSzerkesztes->isVisible());
    EXPECT_FALSE(user->PageControl1->isTabVisible(user->PageControl1->indexOf(user->tsSQLEditor)));

    auto w = open(TablaSql, ServiceUserID);
    w->Show();
    EXPECT_TRUE(w->cbSQLParancs->isVisible());
    ::tick(w->cbSQLSzerkesztes, true);
    tick(*w, "cbNev");
    w->btnLekerdez->click();
    // With cbSQLSzerkesztes ticked, the click only writes the built statement into Memo1 for
    // editing. Nothing runs, so q1 stays closed and there is nothing to save.
    EXPECT_EQ(w->Memo1->toPlainText(), w->a_sql);
    EXPECT_FALSE(w->q1->isActive());
    EXPECT_FALSE(w->btnMent->isEnabled());

    ::tick(w->cbSQLSzerkesztes, false);
    ::tick(w->cbSQLParancs, true);
    // Counted before the refused texts, so an unchanged number afterwards shows that no DELETE got
    // through.
    const int grants = value(str("SELECT COUNT(*) FROM EllFelvetel")).toInt();
    for (const char *text : {"DELETE FROM EllFelvetel", "SELECT 1; DELETE FROM EllFelvetel"}) {
        SCOPED_TRACE(text);
        // Made anew for each text, so the list must hold exactly one refusal and nothing from the
        // round before.
        TablaBoxes boxes;
        retype(w->Memo1, str(text));
        w->btnLekerdez->click();
        EXPECT_EQ(boxes.texts, QStringList{TablaListaService::CsakLekerdezes});
        EXPECT_FALSE(w->q1->isActive());
        EXPECT_EQ(value(str("SELECT COUNT(*) FROM EllFelvetel")).toInt(), grants);
    }
    // After the two refusals the same window must still run a proper SELECT, so a refused text
    // leaves it usable.
    retype(w->Memo1, str("SELECT UgyfelNev FROM SzeUgyfel ORDER BY UgyfelID"));
    w->btnLekerdez->click();
    ASSERT_TRUE(w->q1->isActive());
    EXPECT_EQ(w->q1->recordCount(), 2);
    EXPECT_TRUE(w->btnMent->isEnabled());
}

TEST_P(TablaListaTest, ShowTablaListaDlgIsModalAndPaymentColumnsFollowTheStatement)
{
    bool modal = false, penzugy = false;
    // Registered first, because ShowTablaListaDlg returns only when the dialog is closed. The
    // state is copied into locals, as the form cannot be relied on after the call.
    whenModalShown<TfrmTablaLista>([&](TfrmTablaLista &w) {
        modal = true;
        penzugy = w.gbPenzugy->isEnabled();
        // Without this click the modal call would not return and the test would hang.
        w.btnBezar->click();
    });
    ShowTablaListaDlg(nullptr, 1, str("SELECT UV.UgyfelNev FROM EllFelvetel F, PugyPenzugy P, EllUgyfelListView UV "
                                      "WHERE P.FelvetelID=F.FelvetelID AND F.UgyfelID=UV.UgyfelID"));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(penzugy);
}

// Parameterised tests run only when their suite is instantiated; without this line the TEST_P
// cases above would not run on an engine.
KALVORA_DB_TEST_SUITE(TablaListaTest);

#include "TablaListaTest.moc"
