// The listings window's actions driven as a clerk does: "Nyomtatás" with its audit rows and the
// kind's report previewed over the filtered list, the no-data message, the ordering items swapped
// by keys, and "Fájlba mentés" of the main list to XML, the XML data set, CSV, a workbook and
// dBase, each read back by a reader of its own.

#include "tests/programs/tavrin/TavrinTestSupport.h"

#include "common/model/base/ErrorLog.h"
#include "common/model/base/SessionToken.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/core/MessageBox.h"
#include "registry/ui/listings/Kimutatasok.h"
#include "tests/programs/tavrin/SablonTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestDbf.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestFileReaders.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestSessionToken.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tavrintest;

namespace {

// Answers every message box with OK and keeps its text.
class Uzenetek {
public:
    // Installs a message handler for the object's lifetime and keeps the one it replaces. The
    // lambda captures this, so the object must stay where it was built, as the local variables in
    // the tests below do.
    Uzenetek()
    {
        // The box is never shown: the text is appended and MB_OK returned at once, so a click that
        // raises a message runs on without a modal loop to answer. Texts stand in the order they
        // were raised.
        m_elozo = setMessageBoxHandler([this](const MessageBoxRequest &r) {
            szovegek << r.text;
            return MB_OK;
        });
    }
    // Puts back the handler found at construction. Otherwise the installed lambda would go on
    // pointing at a destroyed object.
    ~Uzenetek() { setMessageBoxHandler(m_elozo); }
    QStringList szovegek;

private:
    MessageBoxHandler m_elozo;
};

} // namespace

// Fixture for the listings window over three cases of 2026, numbered 10, 11 and 12, with two, one
// and no documents. The tests narrow this set by number, officer or arrival date, so changing the
// seeded rows changes the expected counts and texts further down.
class KimutatasokNyomtatasTest : public TavrinTest {
protected:
    // The date given here is the one the work log test later expects in the arrival date field,
    // and it lies between the two arrival dates that test writes.
    KimutatasokNyomtatasTest()
        : TavrinTest(QDate(2026, 3, 12))
    {
    }

    void SetUp() override
    {
        TavrinTest::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function. Without
        // this check the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_token = std::make_unique<ProgramSessionToken>(conn());
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        // Keys are read back as the highest one right after each insert. That holds as long as
        // nothing else inserts into these tables in between.
        const int szerv = value(str("SELECT MAX(SzervID) FROM IktSzervEgyseg")).toInt();
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Általános', 2026, ?)"), {szerv});
        konyv = value(str("SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv")).toInt();
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                 "VALUES ('Sáv', ?, 1, 1, ?)"),
             {konyv, szerv});
        const int sav = value(str("SELECT MAX(SavID) FROM IktSavok")).toInt();
        // MIN over an empty table is NULL, which toInt turns into 0. A row already in the table is
        // therefore reused, and one is inserted only when there is none.
        int irany = value(str("SELECT MIN(ID) FROM IratIranya")).toInt();
        if (irany == 0) {
            exec(str("INSERT INTO IratIranya (Megnevezes) VALUES ('Bejövő külső')"));
            irany = value(str("SELECT MAX(ID) FROM IratIranya")).toInt();
        }
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('30 nap', 30)"));
        const int elint = value(str("SELECT MAX(ID) FROM IktElintezesiIdo")).toInt();
        // Three cases: two documents, one document, none.
        const struct {
            // The main number, the subject and how many documents the case gets. The inner loop
            // runs from 1 to iratok, so the 0 of case 12 leaves it without documents.
            int foszam;
            const char *targy;
            int iratok;
        } ugyek[] = {{10, "Vízdíj ügy", 2}, {11, "Építési ügy", 1}, {12, "Hagyaték", 0}};
        for (const auto &u : ugyek) {
            exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy) "
                     "VALUES (?, 2026, ?, ?, ?, ?)"),
                 {u.foszam, konyv, sav, szerv, str(u.targy)});
            const int f = value(str("SELECT MAX(IktFoszamID) FROM IktFoszam")).toInt();
            for (int i = 1; i <= u.iratok; ++i) {
                // The document key is worked out by hand as the highest plus one. COALESCE makes
                // the first one 1, because MAX over an empty table is NULL.
                const int id = value(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toInt();
                // Subjects come from the two numbers, so the second document of case 10 is "Irat
                // 10/2". The export and work log tests look documents up by these texts.
                exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo) "
                         "VALUES (?, ?, ?, ?, ?, ?)"),
                     {id, f, i, str("Irat %1/%2").arg(u.foszam).arg(i), irany, elint});
            }
        }
    }

    void TearDown() override
    {
        // The token was built on the test's connection, so it is released before the base class
        // tears its part down.
        m_token.reset();
        TavrinTest::TearDown();
    }

    FormPtr<TfrmKimutatasok> nyit()
    {
        return openForm(CreateForm<TfrmKimutatasok>(nullptr, m_admin, 0, FormStyleMDIChild));
    }

    // Clicks near the left edge at half height, which for a check box falls on its indicator
    // rather than on empty space to the right. UpdateActions is then called directly, so the
    // enabled states are current when the test reads them.
    static void kattint(TfrmKimutatasok &w, QWidget *mit)
    {
        QTest::mouseClick(mit, Qt::LeftButton, {}, QPoint(4, mit->height() / 2));
        w.UpdateActions();
    }

    // Sets the main number range from tol to ig. The box is clicked only while unchecked, because
    // a second click would switch the condition off again; this lets one test call the method
    // twice.
    static void tartomany(TfrmKimutatasok &w, const QString &tol, const QString &ig)
    {
        if (!w.chkFoszam->isChecked())
            kattint(w, w.chkFoszam);
        retype(w.edFoszamTol, tol);
        retype(w.edFoszamIg, ig);
    }

    // Returns the texts of event type 14 sorted by text, not by time. Expected lists must follow
    // that order, so the line about finishing comes before the one about starting.
    QStringList naplo()
    {
        QStringList l;
        QSqlQuery q(conn());
        q.exec(str("SELECT EventStr FROM AdmLog WHERE EventTypeID = 14 ORDER BY 1"));
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    int konyv = 0;
    std::unique_ptr<ProgramSessionToken> m_token;
};

// Runs the print action twice in one window, first on a range with cases and then on an empty one.
// The presenter and the message collector live through both runs, so the second half compares with
// what the first left behind.
TEST_P(KimutatasokNyomtatasTest, PrintingWritesItsAuditRowsAndPreviewsTheFilteredList)
{
    auto w = nyit();
    ASSERT_TRUE(w->btnNyomtatas->isVisibleTo(w.get()));
    ASSERT_TRUE(w->btnFajlba->isVisibleTo(w.get()));
    EXPECT_FALSE(w->btnNyomtatvanyok->isVisibleTo(w.get()));
    // Of the cases 10, 11 and 12 this keeps 11 and 12. Case 12 has no document and must still
    // appear in the report, while the subject of case 10 must not.
    tartomany(*w, str("11"), str("12"));
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    bool tiltva = false;
    // Runs while the report is being presented, the one moment when the test can see that both
    // actions are disabled. After the click returns they are enabled again, so the state has to be
    // captured here.
    presenter.onPresent = [&] { tiltva = !w->actNyomtatas->isEnabled() && !w->actFajlba->isEnabled(); };
    Uzenetek uzenetek;
    kattint(*w, w->btnNyomtatas);
    // Fatal, because the text checks below need a report to read. The collected messages are
    // printed on failure, since a message box is the likeliest reason for no file.
    ASSERT_EQ(presenter.files.size(), 1) << uzenetek.szovegek.join(u'|').toStdString();
    // False stands for a preview rather than a print. The size check above matters here, since
    // value(0) on an empty list would also give false.
    EXPECT_FALSE(presenter.prints.value(0));
    EXPECT_TRUE(tiltva);
    EXPECT_TRUE(w->actNyomtatas->isEnabled());
    EXPECT_TRUE(w->actFajlba->isEnabled());
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("Általános főszámos kimutatása a 2026 évre"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("Főszámok: 11 - 12"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("Építési ügy")));
    EXPECT_TRUE(text.contains(str("Hagyaték")));
    EXPECT_FALSE(text.contains(str("Vízdíj ügy")));
    EXPECT_TRUE(uzenetek.szovegek.isEmpty());
    EXPECT_EQ(naplo(),
              (QStringList{str("A(z) Kimutatások nevű ablakon Kimutatás lekérdezés befejeződött."),
                           str("A(z) Kimutatások nevű ablakon Kimutatás lekérdezés elindult.")}));

    // Nothing in the range: the message, no report, and the end row all the same.
    exec(str("DELETE FROM AdmLog"));
    tartomany(*w, str("90"), str("99"));
    kattint(*w, w->btnNyomtatas);
    // Still the one file of the first run: the empty range added none.
    EXPECT_EQ(presenter.files.size(), 1);
    EXPECT_EQ(uzenetek.szovegek, QStringList{str("Nincs a beállított feltételeknek megfelelő adat!")});
    EXPECT_EQ(naplo().size(), 2);
    EXPECT_TRUE(naplo().contains(str("A(z) Kimutatások nevű ablakon Kimutatás lekérdezés befejeződött.")));
    EXPECT_TRUE(w->actNyomtatas->isEnabled());
}

// Each kind with its own rows prints its report, or says there is nothing to print.
TEST_P(KimutatasokNyomtatasTest, TheKindsWithTheirOwnRowsPrintTheirReports)
{
    auto w = nyit();
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    Uzenetek uzenetek;
    // The first member is the row of the kind in lbFajtak, counted from 0, so inserting or moving
    // a kind in the window shifts these numbers.
    const struct {
        int fajta;
        const char *cim; // the report's title; empty: the no-data message
    } esetek[] = {
        {5, "Hiányzó adatlapok listája"},
        {8, "Előadónként összesített Főszámos iktatás"},
        {9, ""},
        {14, "Kitöltött \"A\" adatlapok kódjai"},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.fajta);
        QListWidgetItem *item = w->lbFajtak->item(e.fajta);
        // visualItemRect gives viewport coordinates, so the row must be scrolled into view first
        // or the click would land outside the visible part.
        w->lbFajtak->scrollToItem(item);
        QTest::mouseClick(w->lbFajtak->viewport(), Qt::LeftButton, {}, w->lbFajtak->visualItemRect(item).center());
        // The presenter gathers files over the whole loop, so each pass compares with the count it
        // started from. Messages are simply cleared before each click.
        const qsizetype elotte = presenter.files.size();
        uzenetek.szovegek.clear();
        kattint(*w, w->btnNyomtatas);
        if (*e.cim == 0) {
            EXPECT_EQ(presenter.files.size(), elotte);
            EXPECT_EQ(uzenetek.szovegek, QStringList{str("Nincs a beállított feltételeknek megfelelő adat!")});
        } else {
            ASSERT_EQ(presenter.files.size(), elotte + 1) << uzenetek.szovegek.join(u'|').toStdString();
            EXPECT_EQ(presenter.titles.last(), str(e.cim));
            EXPECT_TRUE(uzenetek.szovegek.isEmpty()) << uzenetek.szovegek.join(u'|').toStdString();
        }
    }
}

// Follows one item through the ordering list and checks after each step what the filter makes of
// it. Position gives the sort priority and the check mark decides whether an item takes part.
TEST_P(KimutatasokNyomtatasTest, OrderingItemsSwapByKeysAndOrderTheList)
{
    auto w = nyit();
    QListWidget *lb = w->lbRendezes;
    ASSERT_EQ(lb->count(), 11);
    EXPECT_EQ(lb->item(0)->text(), str("Főszám"));
    EXPECT_EQ(lb->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(lb->item(9)->text(), str("Tárgy"));
    // "Tárgy" up to the top by Ctrl+Up, the selection following it.
    ASSERT_TRUE(chooseLine(lb, 9));
    // Each key press swaps the item with its upper neighbour, so nine presses take it from row 9
    // to row 0. The others keep their order and move down by one: row 0 goes to 1 and row 8 to 9.
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(lb, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(lb->currentRow(), 0);
    EXPECT_EQ(lb->item(0)->text(), str("Tárgy"));
    EXPECT_EQ(lb->item(9)->text(), str("Ügyfél neve"));
    EXPECT_EQ(lb->item(1)->text(), str("Főszám"));
    QTest::keyClick(lb, Qt::Key_Space);
    EXPECT_EQ(lb->item(0)->checkState(), Qt::Checked);
    // Checked items go into the ordering from top to bottom, as field names. Two are checked here,
    // "Tárgy" at row 0 and "Főszám" at row 1.
    EXPECT_EQ(w->Szurok().rendezes, (QStringList{str("IFTargy"), str("IFFoSzam")}));
    // One step down swaps the two checked items, and the ordering turns round with them although
    // no check mark changed.
    QTest::keyClick(lb, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(lb->currentRow(), 1);
    EXPECT_EQ(w->Szurok().rendezes, (QStringList{str("IFFoSzam"), str("IFTargy")}));
    // The data-sheet kind has its own list.
    QListWidgetItem *item = w->lbFajtak->item(14);
    w->lbFajtak->scrollToItem(item);
    QTest::mouseClick(w->lbFajtak->viewport(), Qt::LeftButton, {}, w->lbFajtak->visualItemRect(item).center());
    ASSERT_EQ(lb->count(), 14);
    EXPECT_EQ(lb->item(0)->text(), str("Ágazat betűjele"));
}

// Saves the same three rows in five formats from one window. Case 10 gives two rows and case 11
// one, so readers that return a header line expect four lines and the others three records.
TEST_P(KimutatasokNyomtatasTest, TheMainListGoesToEachKindOfFileWithItsLabels)
{
    PrivateHome home;
    QTemporaryDir dir;
    auto w = nyit();
    tartomany(*w, str("10"), str("11"));
    // Saves once: szuro picks the file kind in the save dialog, nev is the file name in the
    // temporary folder, and mezoValasztas says whether the field choice window is expected
    // afterwards. It returns the name the dialog proposed.
    const auto ment = [&](const char *szuro, const QString &nev, bool mezoValasztas) {
        // The answers for both windows are set up before the click, because the click does not
        // return until the modal windows have closed.
        SaveDialogAnswer valasz(str(szuro), dir.filePath(nev));
        if (mezoValasztas)
            whenModalShown<TfrmSaveEXCEL>([](TfrmSaveEXCEL &d) { d.Actok->trigger(); });
        kattint(*w, w->btnFajlba);
        return valasz.proposedName;
    };
    EXPECT_EQ(ment("XML", str("lista.xml"), true), str("Fájl"));
    EXPECT_TRUE(xmllintReads(dir.filePath(str("lista.xml"))));
    ment("Advanced", str("lista.adt"), false);
    QFile adt(dir.filePath(str("lista.adt")));
    ASSERT_TRUE(adt.open(QIODevice::ReadOnly));
    const QByteArray adatok = adt.readAll();
    EXPECT_TRUE(adatok.contains("<Adathalmaz>"));
    EXPECT_EQ(adatok.count("<Sor>"), 3);
    EXPECT_TRUE(xmllintReads(adt.fileName()));

    ment("CSV", str("lista.csv"), true);
    const QStringList csv = csvRows(dir.filePath(str("lista.csv"))).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(csv.size(), 4) << csv.join(u'|').toStdString();
    EXPECT_TRUE(csv[0].startsWith(str("('Főszám', 'Főszám,Gyűjtőszám', 'Év',"))) << csv[0].toStdString();
    EXPECT_TRUE(csv[0].contains(str("'Alszám tárgya'")));
    // The key column is not among the exported labels; the dBase check at the end asks the same of
    // the field names.
    EXPECT_FALSE(csv[0].contains(str("IktFoszamID")));
    EXPECT_TRUE(csv[1].startsWith(str("('10', 'F', '2026',"))) << csv[1].toStdString();
    // Row 0 is the header and rows 1 and 2 belong to case 10, so the document of case 11 is in row
    // 3.
    EXPECT_TRUE(csv[3].contains(str("'Irat 11/1'"))) << csv[3].toStdString();

    ment("Excel", str("lista.xls"), true);
    // The name given ends in .xls, yet the file looked for ends in .xlsx: the saved workbook
    // carries the extension of its real format.
    EXPECT_TRUE(QFile::exists(dir.filePath(str("lista.xlsx"))));
    // The contents are read only where Python with openpyxl is present. Elsewhere the check stops
    // at the file's existence.
    if (const QString python = pythonWith(str("openpyxl")); !python.isEmpty()) {
        const QStringList sorok = xlsxRows(python, dir.filePath(str("lista.xlsx"))).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(sorok.size(), 4);
        EXPECT_TRUE(sorok[0].startsWith(str("('Főszám', 'Főszám,Gyűjtőszám', 'Év',"))) << sorok[0].toStdString();
    }

    ment("Dbase", str("lista.dbf"), true);
    ASSERT_TRUE(QFile::exists(dir.filePath(str("lista.dbf"))));
    if (testdbf::pythonHiany().isEmpty()) {
        const QJsonArray rekordok = testdbf::dbfread(dir.filePath(str("lista.dbf")));
        ASSERT_EQ(rekordok.size(), 3);
        // Field names keep the engine's case.
        const QJsonObject elso = rekordok[0].toObject();
        // Lowered names are used for searching only. The list keeps the order of keys(), so an
        // index found in it picks the original spelling from keys() again, and the lookup works
        // whatever case the engine gave.
        QStringList nevek = elso.keys();
        for (QString &n : nevek)
            n = n.toLower();
        EXPECT_EQ(elso.value(elso.keys().value(nevek.indexOf(str("iffoszam")))).toInt(), 10);
        EXPECT_EQ(elso.value(elso.keys().value(nevek.indexOf(str("iatargy")))).toString(), str("Irat 10/1"));
        EXPECT_EQ(nevek.indexOf(str("iktfoszamid")), -1);
    }
    EXPECT_TRUE(w->actFajlba->isEnabled());
    EXPECT_TRUE(w->actNyomtatas->isEnabled());
}

// A list statement that fails goes to the error log with its text and the engine's message; a
// time-out (another workstation holding the snapshot's table) also tells the time-out setting.
TEST_P(KimutatasokNyomtatasTest, AFailingListIsLoggedAndATimeOutTellsTheSetting)
{
    QTemporaryDir adat;
    // The old value is kept because the variable belongs to the whole process and later tests
    // would otherwise write into a deleted folder. The guard unsets it when the old value was
    // empty.
    const QByteArray elozo = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", adat.path().toUtf8());
    const auto visszaallit = qScopeGuard([&] {
        if (elozo.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", elozo);
    });
    // Fatal on purpose: if the log path did not follow the variable, the line count below would be
    // taken from some other log.
    ASSERT_TRUE(ErrorLogFileName().startsWith(adat.path()));
    auto w = nyit();
    // The same 100 appears at the end of the expected hint, so a change of the default must be
    // made in both places.
    ASSERT_EQ(w->ListaIdotullepes(), 100);
    QSqlDatabase c = conn();
    const Dialect &d = Dialect::of(c);
    const bool pg = d.kind() == Dialect::Kind::PostgreSQL;
    const QString zarNev = str("kimutatas_zar");
    // The statement is made to fail in two ways. On PostgreSQL a second connection locks the
    // table, so the list runs into a lock time-out; on the other engine the table is dropped,
    // which is an ordinary error.
    if (pg) {
        ASSERT_TRUE(db->open(zarNev));
        QSqlQuery q(QSqlDatabase::database(zarNev, false));
        // The lock lasts as long as this transaction, so it stays open until the guard below rolls
        // it back.
        ASSERT_TRUE(q.exec(str("BEGIN")));
        ASSERT_TRUE(q.exec(str("LOCK TABLE IkTAlszamkimutatas IN ACCESS EXCLUSIVE MODE")));
        ASSERT_TRUE(d.setLockTimeout(c, 200));
    } else {
        suspendPendingReads(c.connectionName());
        exec(str("DROP TABLE IkTAlszamkimutatas"));
    }
    // Rolling back frees the lock, then the connection is closed and removed. The query that used
    // it ended with its own block, so nothing holds the connection when it is removed. Being
    // declared after the window, this guard runs before the window is destroyed.
    const auto zar = qScopeGuard([&] {
        if (!pg)
            return;
        QSqlDatabase::database(zarNev, false).rollback();
        QSqlDatabase::database(zarNev, false).close();
        QSqlDatabase::removeDatabase(zarNev);
    });
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    Uzenetek uzenetek;
    kattint(*w, w->btnNyomtatas);
    EXPECT_TRUE(presenter.files.isEmpty());
    const QString hint = str("Kérem állítsa be a tulajdonság menüpont alatt\r a speciális fülön a command time időt "
                             "nagyobbra !\r CommandTime jelenlegi értéke: 100mp");
    // The time-out raises two messages, the error and the hint about the setting. The dropped
    // table raises the error alone, so the hint must be absent there.
    ASSERT_EQ(uzenetek.szovegek.size(), pg ? 2 : 1) << uzenetek.szovegek.join(u'|').toStdString();
    EXPECT_EQ(uzenetek.szovegek.contains(hint), pg);
    QFile log(ErrorLogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList sorok = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(sorok.size(), 1) << sorok.join(u'|').toStdString();
    EXPECT_TRUE(sorok[0].startsWith(str("Dátum: "))) << sorok[0].toStdString();
    EXPECT_TRUE(sorok[0].contains(str(", Hiba: '"))) << sorok[0].toStdString();
    EXPECT_TRUE(sorok[0].contains(str(" SQl:SELECT F.IktFoszamID"))) << sorok[0].toStdString();
    EXPECT_TRUE(w->actNyomtatas->isEnabled());
    EXPECT_TRUE(w->actFajlba->isEnabled());
    // The start and end rows are written for a failed run too.
    EXPECT_EQ(naplo().size(), 2);
}

// The officer's work log: the officer's documents that arrived on or before the day, merged
// into the template of group 15 and opened.
TEST_P(KimutatasokNyomtatasTest, TheWorkLogMergesTheOfficersDocuments)
{
    exec(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"));
    const int kiss = value(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
    exec(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Nagy Béla', 1)"));
    const int nagy = value(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
    const Dialect &d = Dialect::of(conn());
    // Kiss gets cases 10 and 12, Nagy gets 11. Case 12 has no document, so Kiss's documents are
    // "Irat 10/1" and "Irat 10/2".
    exec(str("UPDATE IktFoszam SET IFEloado = ? WHERE IFFoszam IN (10, 12)"), {kiss});
    exec(str("UPDATE IktFoszam SET IFEloado = ? WHERE IFFoszam = 11"), {nagy});
    // Every document first arrives on 2 March, then "Irat 10/2" is moved to 20 March. With the day
    // at 12 March this leaves "Irat 10/1" alone. The order matters, since the first statement has
    // no condition and would overwrite the second.
    exec(str("UPDATE IktAlszam SET IABeerkezesideje = ?"), {d.dateToSql(QDate(2026, 3, 2))});
    exec(str("UPDATE IktAlszam SET IABeerkezesideje = ? WHERE IATargy = 'Irat 10/2'"),
         {d.dateToSql(QDate(2026, 3, 20))});
    SablonKornyezet sablon(conn());
    QList<int> csoportok;
    // Stands in for the template chooser: it notes the group it was asked for, hands over the
    // prepared template and answers OK, so no window opens.
    TfrmKimutatasok::IratmintaValaszto = [&](QWidget *, int, int csoport, QVariant &v) {
        csoportok << csoport;
        v = sablon.minta;
        return IDOK;
    };
    // The hook is static and its lambda refers to local variables of this test, so it must be
    // cleared before they go out of scope.
    const auto vissza = qScopeGuard([] { TfrmKimutatasok::IratmintaValaszto = nullptr; });
    auto w = nyit();
    QListWidgetItem *item = w->lbFajtak->item(11);
    w->lbFajtak->scrollToItem(item);
    QTest::mouseClick(w->lbFajtak->viewport(), Qt::LeftButton, {}, w->lbFajtak->visualItemRect(item).center());
    ASSERT_TRUE(w->btnNyomtatvanyok->isVisibleTo(w.get()));
    kattint(*w, w->chkEloado);
    ASSERT_TRUE(chooseKeyByKeys(w->cbEloado, kiss));
    kattint(*w, w->chkBeerkezes);
    EXPECT_EQ(w->dtBeerkezes->date(), QDate(2026, 3, 12));
    kattint(*w, w->btnNyomtatvanyok);
    EXPECT_EQ(csoportok, QList<int>{15});
    const IniFile v = sablon.valtozok();
    EXPECT_EQ(v.readString(str("MASTER"), str("&eloado")), str("Kiss Anna"));
    EXPECT_EQ(v.readString(str("MASTER"), str("&IKTATOKONYV")), str("Általános"));
    QStringList blokkok;
    // The merge file has one section per document, numbered from 1: DETAIL1, DETAIL2 and so on, up
    // to the DETAILCOUNT in MASTER. One block is expected here.
    const int n = v.readInteger(str("MASTER"), str("DETAILCOUNT"), 0);
    for (int i = 1; i <= n; ++i)
        blokkok << v.readString(str("DETAIL%1").arg(i), str("&INTEZKEDES"));
    EXPECT_EQ(blokkok, QStringList{str("Irat 10/1")});
    EXPECT_EQ(sablon.megnyitva.size(), 1);
    EXPECT_TRUE(w->actNyomtatvanyok->isEnabled());
}

KALVORA_DB_TEST_SUITE(KimutatasokNyomtatasTest);
