// The transactions window from the payments program's main window on a fixture of two recorded
// runs, 87 (September 2025, three rows) and 88 (October 2025, forty rows): the list empty until
// "Frissít", by month or all; "Tranzakció törlése" asked, refused and done, and refused with the
// routine's result when another workstation undid the run first; rows taken out one by one until
// the run goes; the printed run read back from its PDF.

#include "tests/programs/drumont/DrumontTestSupport.h"

#include "common/model/base/SessionToken.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/ui/items/PugySzuroSor.h"
#include "payments/ui/transactions/Tranzakcio.h"
#include "platform/ui/DBGrid.h"
#include "tests/payments/PugyFixture.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestPdf.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

using namespace admintest;

// Runs the transactions window on two payment runs and checks the window, the payment tables and
// the audit log against each other. SetUp creates the items, gathers the ids of their split rows,
// and has fizet claim and record those rows through the PugyRun routines, so the runs are real
// ones and not hand-written rows. Most tests then open the window with nyit and load it with
// frissit before they delete, take out rows or print, because the list is empty until then. The
// small query helpers read the database apart from the window, which shows whether an action
// changed the data, the display or both. The tests name the runs 87 and 88 literally, so the
// numbering done in SetUp has to hold.
class TranzakcioTest : public DrumontDbTest, protected PugyFixture {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base SetUp returns from that function only, so the
        // check after it has to stop this one too before tables are filled.
        DrumontDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        buildPugyFixture(conn());
        m_eseti = addTitle(2223, str("Eseti segély"), str("E"));
        m_toth = add("SzeUgyfel", "UgyfelID", "UgyfelNev", "'Tóth Péter'");
        // Read from the table so that the print test can look for the form's name as the database
        // holds it.
        m_ellForma = value(QStringLiteral("SELECT EllForma FROM EllForma WHERE EllFormaID = 2223")).toString();

        // 87: three rows of September paid in cash; Nagy Anna's row had an advance.
        for (int ugyfel : {m_kiss, m_nagy, m_toth})
            m_szept << sor(tetel(felvetel(ugyfel), QDate(2025, 9, 1), Currency::fromInt(3000)));
        // Position 1 is Nagy Anna, as the loop goes Kiss, Nagy, Tóth. With 1000 of her 3000
        // already advanced, her row must fall back to "R" and not "N" when its payment is undone.
        eloleg(int(m_szept[1]), 1000);
        // 88: forty rows of October by transfer, thirty of the regular title, ten of the one-off
        // one; the first one-off row had an advance.
        for (int i = 0; i < 40; ++i) {
            // Indexes 0 to 29 go to Kiss Béla and 30 to 39 to Nagy Anna, whose items also get the
            // one-off title, so in the printed run the payee tells the title group.
            const int felv = felvetel(i < 30 ? m_kiss : m_nagy);
            if (i >= 30)
                exec(QStringLiteral("UPDATE EllFelvetel SET JogcimID = ? WHERE FelvetelID = ?"), {m_eseti, felv});
            m_okt << sor(tetel(felv, QDate(2025, 10, 1), Currency::fromInt(5000)));
        }
        eloleg(int(m_okt[30]), 2000);

        // The runs take the numbers 87 and 88.
        exec(QStringLiteral("INSERT INTO PugyTranzakcio (TranzakcioID, RogzitesDatuma, RogzitoID, Utalas_Tipus) "
                            "VALUES (86, ?, ?, 'x')"),
             {when(2025, 1, 1), m_admin});
        // A row with the explicit number 86 may leave the database's own counter behind. Where
        // that is so, identityCatchUp returns a statement to run; an empty text means there is
        // nothing to do. The next number is then 87, and deleting row 86 does not give its number
        // back.
        if (const QString c = PugyFixture::d().identityCatchUp(str("PugyTranzakcio"), str("TranzakcioID"));
            !c.isEmpty())
            value(c);
        exec(QStringLiteral("DELETE FROM PugyTranzakcio WHERE TranzakcioID = 86"));
        // The order of these two calls decides the numbers: September must be recorded first to
        // become 87, and October follows as 88.
        fizet(m_szept, "Készpénz kifizetés", QDateTime(QDate(2025, 9, 5), QTime(9, 15, 0)), 87);
        fizet(m_okt, "OTP fiók", QDateTime(QDate(2025, 10, 15), QTime(10, 42, 7)), 88);
        ASSERT_TRUE(m_dir.isValid());
    }

    // The split row of an item (it has one: no deductions here).
    qint64 sor(int pugy)
    {
        return value(QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE PugyID = ?"), {pugy}).toLongLong();
    }
    // A run of the rows recorded as transaction tr at the time.
    void fizet(const QList<qint64> &sorok, const char *tipus, const QDateTime &mikor, qint64 tr)
    {
        // Gives the two runs different claim numbers, 187 and 188 times the factor plus 1. The
        // delete test claims with 300 times the factor, so it meets neither.
        const qint64 run = (100 + tr) * SessionToken::WindowFactor + 1;
        // The claim must win every row passed in; with fewer, the run would be recorded short and
        // the counts of 3 and 40 would be wrong.
        ASSERT_EQ(PugyRun::PugyRunClaim(conn(), run, m_admin, sorok).sajat.size(), sorok.size());
        ASSERT_EQ(PugyRun::PugyInsertTranzakcio(conn(), m_admin, str(tipus), run, str("2025.10.15"), 0, 15, str("napló")),
                  0);
        // Reads the number back from a row to prove that the counter was prepared correctly. A
        // failure here ends only this helper, not SetUp.
        ASSERT_EQ(value(QStringLiteral("SELECT TranzakcioID FROM PugyPenzugyBontas WHERE PugyBontasID = ?"),
                        {sorok.first()})
                      .toLongLong(),
                  tr);
        // Replaces the recording time with a fixed one, because the list and the printed title are
        // compared down to the second.
        exec(QStringLiteral("UPDATE PugyTranzakcio SET RogzitesDatuma = ? WHERE TranzakcioID = ?"),
             {PugyFixture::d().dateTimeToSql(mikor), tr});
    }

    // The window from the "Pénzügy" menu.
    TfrmTranzakcio *nyit(TfrmMainDrumont &w)
    {
        if (!chooseByClicks(w.MainMenu1, {str("Pénzügy")}, str("Tranzakciók...")))
            return nullptr;
        TfrmTranzakcio *f = nullptr;
        // The window is waited for, not assumed to be there after the click. If it never becomes
        // the active child, f stays null, so callers must check the result before using it.
        testwait::until([&] { return (f = qobject_cast<TfrmTranzakcio *>(w.ActiveMDIChild())) != nullptr; });
        return f;
    }
    // The month typed (or unticked when year is 0), then "Frissít".
    static void frissit(TfrmTranzakcio &f, int year, int month)
    {
        // A year of 0 unticks the month and so asks for all runs; the month is typed only while
        // its box is ticked. Neither step loads anything until the button is clicked.
        tick(f.Szuro->cbEsedekesseg, year != 0);
        if (year != 0)
            typeMonth(f.Szuro->ymEsedekes, year, month);
        QTest::mouseClick(f.Szuro->btnFrissit, Qt::LeftButton);
    }
    static QList<qint64> lista(Dataset *ds, const char *field)
    {
        QList<qint64> out;
        // The loop runs to recordCount, so all rows are fetched first. Values are read by row
        // number, without first and next calls that would move the current row the detail list
        // depends on.
        ds->fetchAll();
        const Field *f = ds->fieldByName(QString::fromLatin1(field));
        for (int r = 0; r < ds->recordCount(); ++r)
            out << f->valueAt(r).toLongLong();
        return out;
    }
    // Tests compare this count with an earlier one, never with a fixed number, since recording the
    // runs in SetUp is given a log text as well.
    int naplok() { return count(QStringLiteral("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 4")); }
    QString utolsoNaplo()
    {
        // Sorted by falling LogID, so the first value is the newest entry.
        return value(QStringLiteral("SELECT EventStr FROM AdmLog WHERE EventTypeID = 4 ORDER BY LogID DESC")).toString();
    }
    int fizetett(const QList<qint64> &sorok, qint64 tr)
    {
        // A row counts only if it carries the run's number, a payment date, a paid amount and the
        // state 'F' together, so a half-undone row lowers the result. Each id adds at most 1,
        // which makes 40 mean that all forty are intact.
        int n = 0;
        for (qint64 s : sorok)
            n += count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE PugyBontasID = ? AND TranzakcioID = ? "
                                      "AND UtalasDatum IS NOT NULL AND KifizetettOsszeg IS NOT NULL AND Fizetve = 'F'"),
                       {s, tr});
        return n;
    }
    QString sorAllapot(qint64 s)
    {
        return value(QStringLiteral("SELECT Fizetve FROM PugyPenzugyBontas WHERE PugyBontasID = ?"), {s}).toString();
    }
    QString tetelAllapot(qint64 s)
    {
        // Goes from the split row to its item, so tests can ask for both states with the same id.
        // Undoing a payment has to reset both levels.
        return value(QStringLiteral("SELECT P.Fizetve FROM PugyPenzugy P JOIN PugyPenzugyBontas B ON B.PugyID = P.PugyID "
                                    "WHERE B.PugyBontasID = ?"),
                     {s})
            .toString();
    }
    bool van(qint64 tr)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM PugyTranzakcio WHERE TranzakcioID = ?"), {tr}) == 1;
    }

    int m_eseti = 0, m_toth = 0;
    QString m_ellForma;
    // Ids in order of creation, and tests rely on the positions: m_szept[1] and m_okt[30] are the
    // rows with an advance, and m_okt.first() to m_okt.last() is used as a range of ids.
    QList<qint64> m_szept, m_okt;
    QTemporaryDir m_dir;
};

TEST_P(TranzakcioTest, TheListOpensEmptyFromTheToolBarAndFrissitListsTheMonthOrAll)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    QAction *entry = w->entry(str("aTranzakcio"));
    ASSERT_NE(entry, nullptr);
    auto *button = qobject_cast<QToolButton *>(w->ToolBar1->widgetForAction(entry));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    TfrmTranzakcio *f = nullptr;
    ASSERT_EVENTUALLY_TRUE((f = qobject_cast<TfrmTranzakcio *>(w->ActiveMDIChild())) != nullptr);
    EXPECT_EQ(f->windowTitle(), str("Pénzügyi tranzakciók"));
    EXPECT_EQ(f->CommandTimeout(), 60);
    EXPECT_EQ(f->DetailCommandTimeout(), 60);
    // The dataset is open but holds no rows, so the grid has its columns before anything has been
    // asked for.
    EXPECT_TRUE(f->quMaster->isActive());
    EXPECT_EQ(f->quMaster->recordCount(), 0);
    EXPECT_TRUE(f->Szuro->TippLathato());
    EXPECT_EQ(f->Szuro->cbEsedekesseg->text(), str("Utalás hónapja:"));
    EXPECT_TRUE(f->Szuro->cbEsedekesseg->isChecked());
    // The delete action depends on a listed run, and its flag is brought up to date only by this
    // call, so it comes before both checks of the flag.
    f->UpdateActions();
    EXPECT_FALSE(f->aTranzakcioTorles->isEnabled());
    // The master's own insert, edit and delete are not offered.
    EXPECT_FALSE(f->aInsertDS->isVisible());
    EXPECT_FALSE(f->aEditDS->isVisible());
    EXPECT_FALSE(f->aDeleteDS->isVisible());

    frissit(*f, 2025, 10);
    EXPECT_FALSE(f->Szuro->TippLathato());
    // The month reaches the statement as a named parameter and not as text built into it.
    EXPECT_TRUE(f->quMaster->sql().contains(str(":EsedekesTol")));
    ASSERT_EQ(lista(f->quMaster, "TranzakcioID"), QList<qint64>{88});
    EXPECT_EQ(f->quMaster->fieldByName(str("TeljesNev"))->asString(), AdminFullName);
    EXPECT_EQ(f->quMaster->fieldByName(str("Utalas_Tipus"))->asString(), str("OTP fiók"));
    EXPECT_EQ(f->quMaster->fieldByName(str("RogzitesDatuma"))->displayText(), str("2025.10.15 10:42:07"));
    // The detail list follows the current master row: forty rows under 88, and three once
    // September is loaded.
    EXPECT_EQ(f->quDetail->recordCount(), 40);
    f->UpdateActions();
    EXPECT_TRUE(f->aTranzakcioTorles->isEnabled());

    frissit(*f, 2025, 9);
    ASSERT_EQ(lista(f->quMaster, "TranzakcioID"), QList<qint64>{87});
    EXPECT_EQ(f->quDetail->recordCount(), 3);
    frissit(*f, 2025, 11);
    EXPECT_EQ(f->quMaster->recordCount(), 0);
    frissit(*f, 0, 0);
    QList<qint64> mind = lista(f->quMaster, "TranzakcioID");
    // The order of the full list is not what is tested here, so the numbers are sorted before
    // comparing.
    std::sort(mind.begin(), mind.end());
    EXPECT_EQ(mind, (QList<qint64>{87, 88}));

    // The same entry again brings the open window to the front.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(w->MDIChildCount(), 1);
    closeChildren(*w);
}

TEST_P(TranzakcioTest, DeletingTransaction88AsksThenReturnsItsRowsUnpaidWithOneAuditRow)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmTranzakcio *f = nyit(*w);
    ASSERT_NE(f, nullptr);
    frissit(*f, 2025, 10);
    ASSERT_EQ(lista(f->quMaster, "TranzakcioID"), QList<qint64>{88});
    const int naplo = naplok();
    {
        // The block ends this script before the next one starts, so each box count belongs to one
        // click. The answer No must leave the run, its rows, the log and the list as they were.
        ScriptedMessageBoxes boxes({IDNO});
        ASSERT_TRUE(popupEntry(f->popupMaster, f->dbgMaster, str("Tranzakció törlése")));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  str("A tranzakció törlésével visszavonja a hozzá tartozó kifizetéseket.\n\rValóban törli a(z) 88. "
                      "tranzakciót?"));
    }
    EXPECT_TRUE(van(88));
    EXPECT_EQ(fizetett(m_okt, 88), 40);
    EXPECT_EQ(naplok(), naplo);
    EXPECT_EQ(f->quMaster->recordCount(), 1);

    {
        ScriptedMessageBoxes boxes({IDYES});
        ASSERT_TRUE(popupEntry(f->popupMaster, f->dbgMaster, str("Tranzakció törlése")));
        EXPECT_EQ(boxes.shown().size(), 1);
    }
    EXPECT_FALSE(van(88));
    // The id range fits because SetUp inserts these rows last and one after another. All three
    // payment columns have to be empty for a row to count.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE UtalasDatum IS NULL AND TranzakcioID "
                                   "IS NULL AND KifizetettOsszeg IS NULL AND PugyBontasID >= ? AND PugyBontasID <= ?"),
                    {m_okt.first(), m_okt.last()}),
              40);
    for (qsizetype i = 0; i < m_okt.size(); ++i) {
        // Only index 30 had an advance, 2000 of its 5000, so it returns to "R" while the other
        // thirty-nine go to "N".
        const char *allapot = i == 30 ? "R" : "N";
        EXPECT_EQ(sorAllapot(m_okt[i]), str(allapot)) << i;
        EXPECT_EQ(tetelAllapot(m_okt[i]), str(allapot)) << i;
    }
    // One entry for the whole run, not one for each of its forty rows.
    EXPECT_EQ(naplok(), naplo + 1);
    EXPECT_EQ(utolsoNaplo(), str("A(z)  Pénzügyi tranzakciók nevű ablakon 88  Tranzakció törlésre került."));
    // The list was read again; 87 of September stays.
    EXPECT_EQ(f->quMaster->recordCount(), 0);
    f->UpdateActions();
    EXPECT_FALSE(f->aTranzakcioTorles->isEnabled());
    EXPECT_EQ(fizetett(m_szept, 87), 3);
    // A new run pays the rows again.
    EXPECT_EQ(PugyRun::PugyRunClaim(conn(), 300 * SessionToken::WindowFactor + 1, m_admin, m_okt).sajat.size(), 40);
    closeChildren(*w);
}

// Another workstation undid 88 after this one listed it: the routine's result is shown, nothing
// is written and the list stays as it was.
TEST_P(TranzakcioTest, ARunAnotherWorkstationUndidIsRefusedWithTheRoutinesResult)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmTranzakcio *f = nyit(*w);
    ASSERT_NE(f, nullptr);
    frissit(*f, 2025, 10);
    ASSERT_EQ(f->quMaster->recordCount(), 1);
    // Calls the routine directly while the window still lists 88. The log count is taken after it,
    // so an entry made by this first delete is not mistaken for one made by the window.
    ASSERT_EQ(PugyRun::PugyTranzakcioDelete(conn(), 88, m_admin, 15, str("máshol")), 0);
    const int naplo = naplok();
    {
        // Two answers are needed: Yes to the question, then OK to the error that carries the
        // routine's result 1.
        ScriptedMessageBoxes boxes({IDYES, IDOK});
        ASSERT_TRUE(popupEntry(f->popupMaster, f->dbgMaster, str("Tranzakció törlése")));
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[1].text, str("Hiba történt az adatbázis kezelésben!\r Hibakód : 1"));
    }
    EXPECT_EQ(naplok(), naplo);
    // The list still shows 88 although it is gone from the table: a refused delete does not read
    // the list again.
    EXPECT_EQ(f->quMaster->recordCount(), 1);
    closeChildren(*w);
}

TEST_P(TranzakcioTest, RowsTakenOutOf87OneByOneUntilTheRunGoes)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmTranzakcio *f = nyit(*w);
    ASSERT_NE(f, nullptr);
    frissit(*f, 2025, 9);
    ASSERT_EQ(lista(f->quMaster, "TranzakcioID"), QList<qint64>{87});
    ASSERT_EQ(f->quDetail->recordCount(), 3);
    // The caption is taken from the action, so the menu entry is found whatever its wording is.
    const QString torles = f->aDeleteDetailDS->text();

    // No to the question changes nothing.
    ASSERT_TRUE(chooseRowByKeys(f->dbgDetail, f->quDetail, str("CimzettNev"), str("Nagy Anna")));
    const int naplo = naplok();
    {
        ScriptedMessageBoxes boxes({IDNO});
        ASSERT_TRUE(popupEntry(f->popupDetail, f->dbgDetail, torles));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, str("Kiveszi a(z) Nagy Anna sort a tranzakcióból?"));
    }
    EXPECT_EQ(fizetett(m_szept, 87), 3);
    EXPECT_EQ(naplok(), naplo);

    // Yes: the row back to partly paid (its advance stays), with its item; 87 keeps two rows.
    {
        ScriptedMessageBoxes boxes({IDYES});
        ASSERT_TRUE(popupEntry(f->popupDetail, f->dbgDetail, torles));
    }
    EXPECT_TRUE(value(QStringLiteral("SELECT UtalasDatum FROM PugyPenzugyBontas WHERE PugyBontasID = ?"), {m_szept[1]})
                    .isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT KifizetettOsszeg FROM PugyPenzugyBontas WHERE PugyBontasID = ?"),
                      {m_szept[1]})
                    .isNull());
    // The row and its item both go to "R", because the advance of 1000 is not part of run 87 and
    // survives the removal.
    EXPECT_EQ(sorAllapot(m_szept[1]), str("R"));
    EXPECT_EQ(tetelAllapot(m_szept[1]), str("R"));
    EXPECT_EQ(fizetett(m_szept, 87), 2);
    EXPECT_TRUE(van(87));
    EXPECT_EQ(naplok(), naplo + 1);
    EXPECT_EQ(utolsoNaplo(), str("A(z)  Pénzügyi tranzakciók nevű ablakon 87 Tranzakcióból Nagy Anna személy törlésre került."));
    EXPECT_EQ(f->quMaster->recordCount(), 1);
    EXPECT_EQ(f->quDetail->recordCount(), 2);

    // The two others: the last one takes 87 with it and the list is read again.
    for (const char *nev : {"Kiss Béla", "Tóth Péter"}) {
        // Takes out the remaining rows by name. The first removal leaves 87 with one row; the
        // second empties it, and the run is deleted with that row.
        SCOPED_TRACE(nev);
        ASSERT_TRUE(chooseRowByKeys(f->dbgDetail, f->quDetail, str("CimzettNev"), str(nev)));
        ScriptedMessageBoxes boxes({IDYES});
        ASSERT_TRUE(popupEntry(f->popupDetail, f->dbgDetail, torles));
        EXPECT_EQ(boxes.shown().size(), 1);
    }
    EXPECT_FALSE(van(87));
    EXPECT_EQ(sorAllapot(m_szept[0]), str("N"));
    EXPECT_EQ(tetelAllapot(m_szept[2]), str("N"));
    // Three removals give three entries in all, so the disappearance of the run adds none of its
    // own.
    EXPECT_EQ(naplok(), naplo + 3);
    EXPECT_EQ(f->quMaster->recordCount(), 0);
    EXPECT_EQ(fizetett(m_okt, 88), 40);
    closeChildren(*w);
}

TEST_P(TranzakcioTest, ThePrintedRunGroupsItsRowsByKindAndTitle)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmTranzakcio *f = nyit(*w);
    ASSERT_NE(f, nullptr);
    frissit(*f, 2025, 10);
    ASSERT_EQ(f->quDetail->recordCount(), 40);
    // Has to exist before the print entry is chosen, as it catches the report and writes it as a
    // PDF into the temporary folder.
    testpdf::PdfPresenter pdf(m_dir.path());
    ASSERT_TRUE(popupEntry(f->popupDetail, f->dbgDetail, {str("Nyomtat"), str("Lista nyomtatása")}));
    ASSERT_EQ(pdf.titles.size(), 1);
    EXPECT_EQ(pdf.titles[0], str("88. sorszámú tranzakció. 2025.10.15 10:42:07 OTP fiók utalás."));
    const QString text = pdf.text();
    // Line breaks and repeated spaces are collapsed here, so the heading is found even if it wraps
    // on the page. The positions below are taken from the raw text.
    const QString egyLapon = text.simplified();
    EXPECT_TRUE(egyLapon.contains(str("88. sorszámú tranzakció. 2025.10.15 10:42:07 OTP fiók utalás."))) << text.toStdString();
    for (const char *fej : {"Név", "Szülidő", "Cím", "Esedékes", "Fizetett összeg", "Számlaszám"})
        EXPECT_TRUE(text.contains(str(fej))) << fej;
    // One group per kind and title, by name: the one-off title's ten rows of Nagy Anna, then the
    // regular title's thirty of Kiss Béla.
    const qsizetype eseti = text.indexOf(str("Eseti segély"));
    const qsizetype rendszeres = text.indexOf(str("Rendszeres"));
    ASSERT_GE(eseti, 0);
    ASSERT_GT(rendszeres, eseti);
    EXPECT_GE(text.indexOf(m_ellForma), 0);
    // The counts and positions together show that the groups do not mix: ten rows of Nagy Anna lie
    // between the two title headings, and all thirty of Kiss Béla come after the second.
    EXPECT_EQ(text.count(str("Nagy Anna")), 10);
    EXPECT_EQ(text.count(str("Kiss Béla")), 30);
    EXPECT_GT(text.indexOf(str("Nagy Anna")), eseti);
    EXPECT_LT(text.lastIndexOf(str("Nagy Anna")), rendszeres);
    EXPECT_GT(text.indexOf(str("Kiss Béla")), rendszeres);
    EXPECT_TRUE(text.contains(str("1960.05.04")));
    EXPECT_TRUE(text.contains(str("6720 Szeged, Kárász utca 3.")));
    EXPECT_TRUE(text.contains(str("2025. okt.")));
    // Forty matches mean that the row with the advance also prints 5 000 Ft. A sum such as 50 000,
    // 150 000 or 200 000 Ft would not be counted, as none of them contains "5 000 Ft".
    EXPECT_EQ(text.count(str("5 000 Ft")), 40);
    EXPECT_TRUE(text.contains(str("40.")));
    EXPECT_TRUE(text.contains(str("11773001-00000001")));
    closeChildren(*w);
}

// The returned-payment entries are hidden from every user, with or without their rights.
TEST_P(TranzakcioTest, TheReturnedPaymentEntriesNeverShow)
{
    for (const bool admin : {true, false}) {
        SCOPED_TRACE(admin);
        // The second pass runs as a user holding just these rights, which are set before the main
        // window is created.
        if (!admin)
            userWithRights({14006, 14030, 14031, 14032});
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        show(*w);
        // An entry that must be there is looked up first, so the null results below mean hidden
        // entries and not a lookup that finds nothing.
        EXPECT_NE(shownEntry(w->mPenzugy, str("Tranzakciók...")), nullptr);
        EXPECT_EQ(shownEntry(w->mTorzsadat, str("Visszaérkezés okai")), nullptr);
        EXPECT_EQ(shownEntry(w->mTorzsadat, str("Visszaérkezés utáni intézkedések")), nullptr);
        EXPECT_EQ(shownEntry(w->mKimutatasok, str("Visszaérkező összegek")), nullptr);
    }
}

// Gives the TEST_P bodies above their parameters; without an instantiation they would not run.
KALVORA_DB_TEST_SUITE(TranzakcioTest);
