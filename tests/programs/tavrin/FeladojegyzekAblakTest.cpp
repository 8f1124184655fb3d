// The post's dispatch list wizard opened from the main window's outgoing letters, on both
// engines: the day's items without deleted entries, an empty day, rows selected by clicks and
// kept after "Bezár", the filter row and "Mindet kijelöl"/"Mindet töröl" over it, the column
// menu, a new postal workbook and a template courier book written and their entries posted,
// the CSV list, a cancelled save and a failing posting that post nothing, the program without a
// spreadsheet writer, and the folders and boxes kept across runs; the electronic list's files,
// counters, viewers and a failing routine, and its routines called by name.

#include "FoszamosAblakTestSupport.h"
#include "tests/programs/tavrin/posta/FeladojegyzekTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "platform/files/XlsxReader.h"
#include "platform/files/ZipPackage.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/base/ListFilterPanel.h"
#include "registry/ui/post/ElektronikusFeladojegyzek.h"
#include "registry/ui/post/Levelkuldes.h"
#include "registry/ui/post/Postaifeladojegyzek.h"
#include "tests/programs/tavrin/base/IktGolden.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFileReaders.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestSettingsFolder.h"
#include "tests/support/TestGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The default posting day of tetel(). The wizard opens on it because levelek() stands on entry 1,
// which the wizard tests date with this day, and the workbook test expects it back as
// "Dátum:2026.03.02".
const QDate Nap(2026, 3, 2);
// Put into the process-wide office name by SetUp(); the workbook test reads it back in the sender
// cell of the first row.
const QString Hivatal = QStringLiteral("Példa Város Önkormányzata");

// Answers the wizard's open and folder dialogs as a user does: the path pasted into the name
// box (typed, each "/" would turn the dialog's folder) and the dialog accepted; an empty path
// cancels.
class FajlDialogValasz {
public:
    // Must be created before the click that opens the dialog: the dialog runs its own event loop
    // inside that click, so the test's next line is not reached until something in that loop has
    // answered it.
    FajlDialogValasz(const QString &nev, const QString &valasz)
        : m_nev(nev),
          m_valasz(valasz)
    {
        m_poll.setInterval(10);
        // The timer fires inside the dialog's nested event loop, which is the one place from which
        // the dialog can be answered while the test's click is still waiting.
        m_poll.callOnTimeout([this] { poll(); });
        m_poll.start();
    }
    // A dialog that did not appear would otherwise pass unnoticed, so the end of the scope turns
    // it into a failure. The scope therefore has to close after the click that should open the
    // dialog.
    ~FajlDialogValasz()
    {
        if (!answered)
            ADD_FAILURE() << "no file dialog " << m_nev.toStdString() << " was shown";
    }

    bool answered = false;
    QString title;
    QString openedIn;

private:
    void poll()
    {
        // A modal widget of another type or name is left alone and the polling goes on, so this
        // object can wait beside a SaveDialogAnswer while one click opens both dialogs in turn.
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d || d->objectName() != m_nev || answered)
            return;
        // Set before anything is queued, so a later tick cannot answer the same dialog twice.
        answered = true;
        m_poll.stop();
        title = d->windowTitle();
        // Read before the path is pasted, since typing into the name box could move the dialog to
        // another folder.
        openedIn = d->directory().absolutePath();
        if (m_valasz.isEmpty()) {
            // Queued rather than called, so poll() returns first and the dialog closes from its
            // own event loop. With the dialog as context object, the call is dropped if the dialog
            // is destroyed before it runs.
            QTimer::singleShot(0, d, &QDialog::reject);
            return;
        }
        // "fileNameEdit" is the object name of the name box in Qt's own widget dialog; a native
        // system dialog has no such child. If it is not found, the dialog is accepted with
        // whatever it holds.
        if (auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
            edit->setFocus();
            pasteText(edit, m_valasz);
        }
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so QFileDialog's own accept() still runs and takes over the pasted path.
        QTimer::singleShot(0, d, [d] { static_cast<QDialog *>(d)->accept(); });
    }

    QString m_nev;
    QString m_valasz;
    QTimer m_poll;
};

// Field names of the columns that are not hidden, joined with commas in the model's order. That is
// not the order on screen if header sections have been moved.
QString oszlopok(DBGrid *g)
{
    QStringList out;
    for (int i = 0; i < g->datasetModel()->columnCount(); ++i)
        if (!g->isColumnHidden(i))
            out << g->columnField(i)->fieldName();
    return out.join(u',');
}

} // namespace

// Base of both suites in this file. It prepares one dispatch book and one document in the
// database, builds entries on them with tetel(), opens the letters window with levelek() and runs
// the modal wizard with varazslo(). It also replaces three process-wide values, which TearDown()
// puts back.
class FeladojegyzekAblakTest : public foszamostest::FoszamosAblakTest {
protected:
    void SetUp() override
    {
        FoszamosAblakTest::SetUp();
        // The base SetUp() may skip the test or fail fatally, and neither leaves this function by
        // itself. Without the return, the statements below would run on a fixture that is not
        // ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both old values are saved before anything overwrites them, because TearDown() restores
        // from these members.
        m_iroAllapot = Tfrmpostaifeladojegyzek::TablazatIro;
        m_hivatal = programIdentity().SelectedOffice.OfficeName;
        programIdentity().SelectedOffice.OfficeName = Hivatal;
        // Records the files the wizard hands over for opening instead of starting a program, and
        // reports success. The lambda holds this fixture's pointer, so it must not outlive the
        // test.
        ShellOpenHook = [this](const QString &f) {
            megnyitott << f;
            return true;
        };
        // The rights are granted to the group of the test's user, not to the user directly, so the
        // group is looked up first.
        const int csoport = one(str("SELECT CsoportID FROM AdmUser WHERE UserID = ?"), {m_admin}).toInt();
        for (int jog : {11017, 11022})
            grant(csoport, jog, 12);
        // ElektronikusAblakTest::SetUp() later updates this table without a WHERE clause and
        // relies on a row being there already.
        exec(str("INSERT INTO IktIntezmeny (Nev, Iranyitoszam, Helyseg, Utca) VALUES ('Hivatal', '3300', 'Eger', "
                 "'Fő utca 1')"));
        exec(str("INSERT INTO Iktfeladokonyvek (Megnevezes, Megnyitasdatuma, Sorszam, FLEv, Aktiv) "
                 "VALUES ('Posta 1', '2026-01-02', 1, 2026, 1)"));
        // The id of the row just inserted, read as the highest one. This works alike on both
        // engines, as long as nothing else inserts into the table in between.
        konyv = one(str("SELECT MAX(FeladokonyvID) FROM Iktfeladokonyvek")).toLongLong();
        const qint64 u = ugy(1, 1);
        alszam = irat(u, 1, false);
    }

    void TearDown() override
    {
        // The writer flag, the office name and the hook outlive the fixture, so they go back
        // before the base class tears down. A hook left in place would point to a destroyed object
        // in the next test.
        Tfrmpostaifeladojegyzek::TablazatIro = m_iroAllapot;
        programIdentity().SelectedOffice.OfficeName = m_hivatal;
        ShellOpenHook = nullptr;
        FoszamosAblakTest::TearDown();
    }

    // An entry of the book: its recipient a client of its own (none for an ordinary letter).
    qint64 tetel(int sorszam, const char *nev, const QDate &nap = Nap, bool kozonseges = false)
    {
        // Stays 0 for an ordinary letter, which gets no recipient row; kapjaAllapot() therefore
        // has nothing to join for such an entry.
        qint64 kapja = 0;
        if (!kozonseges) {
            exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES (?)"), {str(nev)});
            // The recipient starts in state 2. The posting tests rely on that: 3 means the entry
            // was posted, and 2 that it was left alone or the posting was taken back.
            exec(str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPUgyfelID, IKPFeladoKonyvbe, IKPAllapotID) "
                     "VALUES (?, ?, (SELECT MAX(UgyfelID) FROM SzeUgyfel), 1, 2)"),
                 {alszam, sorszam});
            kapja = one(str("SELECT MAX(IktKapjaID) FROM Iktkapjak")).toLongLong();
        }
        // The identifier comes from the serial, so entry 2 carries "RL2", which the workbook test
        // looks for. Street type "utca" and house number "7/b" are fixed for the same reason: the
        // postal book must leave "7/b" out and the courier book must contain it. The day goes
        // through the dialect because the engines may store dates differently.
        exec(str("INSERT INTO IktFeladokonyvtetelek (FeladokonyvID, FLTetelsorszam, FLfaja, FLKuldemenyazonosito, "
                 "FLCimzettNev, FLTelepules, FLIranyitoszam, FLUtcanev, FLUttipus, FLHazszam, FLKuldoneve, "
                 "FLUgyiratszama, IktKapjaID, FLKozonsegeslevel, FLEv, FLKuldesiido) VALUES (?, ?, 'Ajánlott', ?, ?, "
                 "'Példafalva', '1234', 'Fő', 'utca', '7/b', 'Jegyző', '1/2026', ?, ?, 2026, ?)"),
             {konyv, sorszam, str("RL%1").arg(sorszam), str(nev), kapja, int(kozonseges),
              Dialect::of(conn()).dateToSql(nap)});
        return one(str("SELECT MAX(IktfeladotetelID) FROM IktFeladokonyvtetelek")).toLongLong();
    }
    // Reads one column of an entry as a number. The column name is spliced into the text, since
    // SQL cannot bind names, so it has to come from the test itself. A NULL reads as 0, which lets
    // a flag that was not set count as off.
    int mezo(qint64 id, const char *nev)
    {
        return one(str("SELECT %1 FROM IktFeladokonyvtetelek WHERE IktfeladotetelID = ?").arg(str(nev)), {id}).toInt();
    }
    // The state of the recipient behind an entry, found through an inner join. It has a meaning
    // only for entries made with a recipient.
    int kapjaAllapot(qint64 id)
    {
        return one(str("SELECT K.IKPAllapotID FROM Iktkapjak K JOIN IktFeladokonyvtetelek T ON T.IktKapjaID = "
                       "K.IktKapjaID WHERE T.IktfeladotetelID = ?"),
                   {id})
            .toInt();
    }
    // Counts the audit lines of type 13, the type that posting writes and hibasNaplo() blocks. The
    // argument is a LIKE pattern, so the caller supplies the "%" signs.
    int naplo(const QString &minta)
    {
        return one(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 13 AND EventStr LIKE ?"), {minta}).toInt();
    }

    // Audit lines of posting are refused while on (the posting's last step).
    void hibasNaplo(bool be = true)
    {
        // SQLite takes the trigger's body inline, while PostgreSQL needs a trigger function
        // created first, so switching on and off takes different statements on each engine.
        const bool sqlite = Dialect::of(conn()).kind() == Dialect::Kind::SQLite;
        if (be && sqlite) {
            exec(str("CREATE TRIGGER naplo_hiba BEFORE INSERT ON AdmLog WHEN NEW.EventTypeID = 13 "
                     "BEGIN SELECT RAISE(ABORT, 'hiba'); END"));
        } else if (be) {
            exec(str("CREATE FUNCTION naplo_hiba() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'hiba'; END $$ "
                     "LANGUAGE plpgsql"));
            exec(str("CREATE TRIGGER naplo_hiba BEFORE INSERT ON AdmLog FOR EACH ROW WHEN (NEW.eventtypeid = 13) "
                     "EXECUTE FUNCTION naplo_hiba()"));
        } else if (sqlite) {
            // SQLite finds the trigger by name alone; PostgreSQL also wants its table. There the
            // trigger has to go before the function, because the function cannot be dropped while
            // a trigger depends on it.
            exec(str("DROP TRIGGER naplo_hiba"));
        } else {
            exec(str("DROP TRIGGER naplo_hiba ON AdmLog"));
            exec(str("DROP FUNCTION naplo_hiba()"));
        }
    }

    // The outgoing letters from the main window, on the entry of the given serial.
    TfrmLevelkuldes *levelek(int sorszam = 1)
    {
        // Replaces any main window of an earlier call, so a letters window returned before must
        // not be used afterwards.
        m_main.reset(CreateForm<foszamostest::FoszamosFoablak>(nullptr, tavrinActionTable()));
        EXPECT_FALSE(m_main->Terminated());
        m_main->Show();
        QAction *entry = m_main->entry(str("Actkimenolevelek"));
        // Restarts the menu's timer with no delay, so that the entries are enabled at the next
        // turn of the event loop instead of after the timer's usual interval.
        m_main->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
        // The wait is needed because triggering a disabled action does nothing, and the window
        // would then be missing further down.
        EXPECT_EVENTUALLY_EQ(entry->isEnabled(), true);
        entry->trigger();
        auto *w = qobject_cast<TfrmLevelkuldes *>(m_main->ActiveMDIChild());
        EXPECT_NE(w, nullptr);
        if (w) {
            // The chosen row decides the day the wizard opens on: entry 1 is dated Nap, so the
            // wizard starts there. The checks here do not stop the test, so the callers assert
            // that the returned pointer is not null.
            EXPECT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("FLTetelsorszam"), sorszam));
        }
        return w;
    }

    // "Postai feladókönyv" of the letters window with the wizard worked by munka, then closed
    // with "Bezár".
    void varazslo(TfrmLevelkuldes &l, const std::function<void(Tfrmpostaifeladojegyzek &)> &munka)
    {
        // Brings the action's state up to date at once, so the visibility check below does not
        // depend on when the event loop would next do it.
        l.UpdateActions();
        ASSERT_TRUE(l.actFeladokonyv->isVisible());
        bool futott = false;
        // Registered before the click, because the wizard is modal and the click below returns
        // only after it has closed. Capturing the local flag by reference is sound for the same
        // reason: this function is still on the stack while the callback runs.
        whenModalShown<Tfrmpostaifeladojegyzek>([munka, &futott](Tfrmpostaifeladojegyzek &w) {
            futott = true;
            // A failed ASSERT inside munka returns from munka alone. The click on "Bezár" still
            // follows, so the modal loop ends and the test does not hang.
            munka(w);
            QTest::mouseClick(w.btnBezar, Qt::LeftButton);
        });
        auto *gomb = l.findChild<QAbstractButton *>(str("btnFeladokonyv"));
        ASSERT_NE(gomb, nullptr);
        ASSERT_TRUE(gomb->isVisible() && gomb->isEnabled());
        QTest::mouseClick(gomb, Qt::LeftButton);
        // If the wizard did not open, none of the checks in munka ran; this turns that silence
        // into a failure.
        EXPECT_TRUE(futott);
    }

    // Clicks the given row, counted from 0, in the model's column 1. visualRect() answers in
    // viewport coordinates, so the click goes to the viewport and not to the grid; a row scrolled
    // out of view would be missed.
    static void kattint(Tfrmpostaifeladojegyzek &w, int sor)
    {
        DBGrid *g = w.dbgTetelek;
        const QRect r = g->visualRect(g->model()->index(sor, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The recipients in the order the list shows them, read by record index with valueAt() instead
    // of stepping through the dataset. Checks of the sort order and of the current row can thus
    // stand side by side.
    static QStringList nevek(Tfrmpostaifeladojegyzek &w)
    {
        QStringList out;
        Dataset *ds = w.quTetelek;
        for (int i = 0; i < ds->recordCount(); ++i)
            out << ds->fieldByName(str("FLCimzettNev"))->valueAt(i).toString();
        return out;
    }

    // Keys of the book and the document that SetUp() creates; the rows made by tetel() refer to
    // them.
    qint64 konyv = 0, alszam = 0;
    // Paths the wizard asked to have opened, in order; an empty list means that nothing was
    // opened.
    QStringList megnyitott;

private:
    // The wizard's folders and boxes of one test.
    TestSettingsFolder m_beallitasok;
    // TearDown() runs even when SetUp() returned early, and then writes this initial true back as
    // the writer flag.
    bool m_iroAllapot = true;
    QString m_hivatal;
};

using FeladojegyzekAblakOnBothEnginesTest = FeladojegyzekAblakTest;

// The day's four entries, one deleted, and one of another day: page 2 with three, the postal
// columns, the posting day's caption; two clicks select two rows in the database, which stay
// selected after "Bezár" (its result 1).
TEST_P(FeladojegyzekAblakOnBothEnginesTest, TheDaysItemsOpenOnPageTwoAndClicksSelectInTheDatabase)
{
    const qint64 a = tetel(1, "Kiss Anna");
    const qint64 b = tetel(2, "Nagy Béla");
    tetel(3, "Tóth Cecil");
    const qint64 torolt = tetel(4, "Törölt Dénes");
    // Aktiv = 0 is how an entry counts as deleted. The row stays in the table, so the wizard's
    // query has to leave it out.
    exec(str("UPDATE IktFeladokonyvtetelek SET Aktiv = 0 WHERE IktfeladotetelID = ?"), {torolt});
    tetel(5, "Más Nap", Nap.addDays(1));
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    varazslo(*l, [&](Tfrmpostaifeladojegyzek &w) {
        EXPECT_EQ(w.Lap(), Tfrmpostaifeladojegyzek::LapTetelek);
        EXPECT_EQ(w.windowTitle(), str("FeladóKönyv készítése [Feladókönyv tételei] (2/3)"));
        EXPECT_EQ(w.KuldesiIdo(), Nap);
        EXPECT_EQ(nevek(w), (QStringList{str("Kiss Anna"), str("Nagy Béla"), str("Tóth Cecil")}));
        // The house number, the sender and the other fields have columns too, but hidden ones; the
        // column menu test shows one of them.
        EXPECT_EQ(oszlopok(w.dbgTetelek), str("Flkijelol,FLKuldemenyazonosito,FLCimzettNev,FLTelepules,FLUtcanev"));
        EXPECT_TRUE(w.ActVissza->isEnabled());
        EXPECT_TRUE(w.ActTovabb->isEnabled());
        EXPECT_EQ(w.btnTovabb->text(), str("Tovább - F12"));
        EXPECT_EQ(w.btnVissza->text(), str("Vissza - F11"));
        kattint(w, 0);
        // Checked directly in the database without waiting: the click itself stores the selection.
        // The list is read again afterwards, so its own value is awaited on the next line.
        EXPECT_EQ(mezo(a, "Flkijelol"), 1);
        EXPECT_EVENTUALLY_EQ(w.quTetelek->fieldByName(str("Flkijelol"))->valueAt(0).toInt(), 1);
        kattint(w, 1);
        EXPECT_EQ(mezo(b, "Flkijelol"), 1);
        EXPECT_EVENTUALLY_EQ(w.quTetelek->fieldByName(str("Flkijelol"))->valueAt(1).toInt(), 1);
        // the list came back to the clicked row
        EXPECT_EQ(w.quTetelek->fieldByName(str("IktfeladotetelID"))->asLargeInt(), b);
    });
    EXPECT_EQ(mezo(a, "Flkijelol") + mezo(b, "Flkijelol"), 2);
    // Closing the wizard keeps the selection but posts nothing.
    EXPECT_EQ(mezo(a, "FLElkuldve"), 0);
    // "Bezár" without writing anything returns 1
    whenModalShown<Tfrmpostaifeladojegyzek>([](Tfrmpostaifeladojegyzek &w) { QTest::mouseClick(w.btnBezar, Qt::LeftButton); });
    EXPECT_EQ(ShowPostaifeladojegyzekDlg(nullptr, m_admin, konyv, Nap), IDOK);
}

// A day without unposted entries: the message and page 1; a typed day with entries and "Tovább"
// lists them; "Vissza" from page 2 goes back to page 1.
TEST_P(FeladojegyzekAblakOnBothEnginesTest, AnEmptyDayShowsTheMessageAndTheSettingsPage)
{
    // Entry 1 is already posted but still dated Nap. levelek() stands on it, so the wizard opens
    // on a day that has entries and yet none to dispatch.
    const qint64 postazott = tetel(1, "Kiss Anna");
    exec(str("UPDATE IktFeladokonyvtetelek SET FLElkuldve = 1 WHERE IktfeladotetelID = ?"), {postazott});
    tetel(2, "Nagy Béla", Nap.addDays(3));
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    // Has to exist before the wizard opens, because the message about the empty day comes up
    // during opening, before the callback's first line.
    ScriptedMessageBoxes boxes;
    varazslo(*l, [&](Tfrmpostaifeladojegyzek &w) {
        EXPECT_EQ(w.Lap(), Tfrmpostaifeladojegyzek::LapBeallitas);
        EXPECT_EQ(w.windowTitle(), str("FeladóKönyv készítése [Feladójegyzék beállítása] (1/3)"));
        EXPECT_FALSE(w.ActVissza->isEnabled());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, str("Nincs feladandó levél!"));
        // The electronic choice is hidden until its page is registered, which only
        // ElektronikusAblakTest does. isVisibleTo() asks for the control's own state relative to
        // the window, whether or not its parents are on screen.
        EXPECT_FALSE(w.rbElektronikus->isVisibleTo(&w));
        // Three days after Nap is 5 March 2026, the day of the second entry, so "Tovább" has to
        // query with the typed day to find "Nagy Béla".
        ASSERT_TRUE(typeDay(w.dtpKuldesiido, Nap.addDays(3)));
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        EXPECT_EQ(w.Lap(), Tfrmpostaifeladojegyzek::LapTetelek);
        EXPECT_EQ(nevek(w), QStringList{str("Nagy Béla")});
        QTest::mouseClick(w.btnVissza, Qt::LeftButton);
        EXPECT_EQ(w.Lap(), Tfrmpostaifeladojegyzek::LapBeallitas);
    });
}

// The filter row narrows the list after its timer; "Mindet kijelöl" and "Mindet töröl" work on
// what it shows; a title click sorts and marks the column; the column menu shows a column and
// "Megjelenítés alap állapota" hides it again.
TEST_P(FeladojegyzekAblakOnBothEnginesTest, TheFilterRowNarrowsTheListAndTheSelectAllActions)
{
    const qint64 kiss = tetel(1, "Kiss Zita");
    const qint64 kis = tetel(2, "Kiss Anna");
    const qint64 nagy = tetel(3, "Ábrahám Béla");
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    varazslo(*l, [&](Tfrmpostaifeladojegyzek &w) {
        auto *nev = w.plSzures->findChild<QLineEdit *>(str("fcFLCimzettNev"));
        ASSERT_NE(nev, nullptr);
        auto *felirat = w.plSzures->findChild<QLabel *>(str("lbFLCimzettNev"));
        ASSERT_NE(felirat, nullptr);
        EXPECT_TRUE(felirat->text().startsWith(str("Címzett"))) << felirat->text().toStdString();
        EXPECT_EQ(w.plSzures->height(), 37);
        // Typed in lower case, it must find both "Kiss" entries, so the filter ignores case.
        typeText(nev, str("kiss"));
        // The filter applies after a timer, so the shorter list is awaited. The selections below
        // depend on it, because they work on the rows shown at that moment.
        EXPECT_EVENTUALLY_EQ(nevek(w).size(), 2);
        EXPECT_TRUE(popupEntry(w.popupTetelek, w.dbgTetelek, w.ActMindetKijelol->text()));
        // The flags are 0 or 1, so a sum of 2 means that both are set; the next line shows that
        // the row hidden by the filter was not touched.
        EXPECT_EQ(mezo(kiss, "Flkijelol") + mezo(kis, "Flkijelol"), 2);
        EXPECT_EQ(mezo(nagy, "Flkijelol"), 0);
        EXPECT_TRUE(popupEntry(w.popupTetelek, w.dbgTetelek, w.ActMindetTorol->text()));
        EXPECT_EQ(mezo(kiss, "Flkijelol") + mezo(kis, "Flkijelol"), 0);
        // "-" empties the filter
        QTest::mouseClick(w.plSzures->findChild<QToolButton *>(str("btnSzuresTorles")), Qt::LeftButton);
        EXPECT_EVENTUALLY_EQ(nevek(w).size(), 3);
        EXPECT_TRUE(popupEntry(w.popupTetelek, w.dbgTetelek, w.ActMindetKijelol->text()));
        EXPECT_EQ(mezo(nagy, "Flkijelol"), 1);

        // the name's title: by name, then turned round
        QHeaderView *fej = w.dbgTetelek->horizontalHeader();
        // Looks the column up by its field, since its index depends on the model's columns. The
        // click then lands 5 pixels inside that header section, in viewport coordinates, so
        // horizontal scrolling is taken into account.
        const int oszlop = w.dbgTetelek->datasetModel()->columnOf(w.quTetelek->fieldByName(str("FLCimzettNev")));
        QTest::mouseClick(fej->viewport(), Qt::LeftButton, {},
                          QPoint(fej->sectionViewportPosition(oszlop) + 5, fej->height() / 2));
        // "Ábrahám" comes before "Kiss", which a plain comparison of character codes would not
        // give, as "Á" has a higher code than "K". The two entries with the same family name are
        // ordered by the given name.
        EXPECT_EQ(nevek(w), (QStringList{str("Ábrahám Béla"), str("Kiss Anna"), str("Kiss Zita")}));
        EXPECT_TRUE(fej->isSortIndicatorShown());
        QTest::mouseClick(fej->viewport(), Qt::LeftButton, {},
                          QPoint(fej->sectionViewportPosition(oszlop) + 5, fej->height() / 2));
        EXPECT_EQ(nevek(w).first(), str("Kiss Zita"));

        // The menu's column actions are found by the field name behind "Oszlop_", the same field
        // name that the filter row puts behind "fc".
        QAction *kuldo = w.popupTetelek->findChild<QAction *>(str("Oszlop_FLKuldoneve"));
        ASSERT_NE(kuldo, nullptr);
        EXPECT_EQ(kuldo->text(), str("Ügyirat küldője oszlop megjelenítése"));
        // Given as a path through the menu, so the entry is found also when it lies in a submenu.
        EXPECT_TRUE(popupEntry(w.popupTetelek, w.dbgTetelek, menuPathOf(w.popupTetelek, kuldo)));
        EXPECT_TRUE(oszlopok(w.dbgTetelek).contains(str("FLKuldoneve")));
        // Showing a column gives it a box in the filter row as well.
        EXPECT_NE(w.plSzures->findChild<QLineEdit *>(str("fcFLKuldoneve")), nullptr);
        EXPECT_TRUE(popupEntry(w.popupTetelek, w.dbgTetelek, w.ActAlapAllapot->text()));
        EXPECT_FALSE(oszlopok(w.dbgTetelek).contains(str("FLKuldoneve")));
        // The tick in the menu has to follow the reset, or the next use of the entry would work
        // the wrong way round.
        EXPECT_FALSE(kuldo->isChecked());
    });
}

// A new postal workbook: no template chosen, a new one asked for; saved where the user says,
// read back with openpyxl; then the selected entries are posted, their recipients in state 3
// with one audit line each, the unselected one left; the saved file opens when the box says so.
TEST_P(FeladojegyzekAblakOnBothEnginesTest, ANewPostalWorkbookIsWrittenAndItsEntriesPosted)
{
    const qint64 a = tetel(1, "Kiss Anna");
    const qint64 b = tetel(2, "Nagy Béla");
    const qint64 marad = tetel(3, "Tóth Cecil");
    QTemporaryDir dir;
    // The name is given with the old extension on purpose: the wizard writes the newer format and
    // is expected to save it as "posta.xlsx".
    const QString fajl = dir.filePath(str("posta.xls"));
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    // The single scripted answer is for the question whether a new file should be made, which
    // comes up because the template dialog is cancelled.
    ScriptedMessageBoxes boxes({IDYES});
    varazslo(*l, [&](Tfrmpostaifeladojegyzek &w) {
        // The second row is clicked before the first, yet the workbook is expected to list entry 1
        // first, so the order of the clicks must not reach the file.
        kattint(w, 1);
        kattint(w, 0);
        EXPECT_EQ(mezo(a, "Flkijelol") + mezo(b, "Flkijelol"), 2);
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        EXPECT_EQ(w.Lap(), Tfrmpostaifeladojegyzek::LapPostai);
        EXPECT_EQ(w.windowTitle(), str("FeladóKönyv készítése [Postai feladókönyv elkészítése Excel fájlba] (3/3)"));
        EXPECT_FALSE(w.ActTovabb->isEnabled());
        EXPECT_EQ(w.lbPostaiKonyvtar->text(), str("Postai üres Excel-es feladójegyzék könyvtára:"));
        tick(w.cbPostaiExcelLathato, true);
        // Both answers wait before the one click that opens two dialogs in turn. The empty path
        // cancels the template dialog, which leads to the question about a new file and then to
        // the save dialog.
        FajlDialogValasz sablon(str("SablonDialog"), QString());
        SaveDialogAnswer mentes(str("Excel"), fajl);
        QTest::mouseClick(w.btnPostaiExcel, Qt::LeftButton);
        EXPECT_EQ(sablon.title, str("A minta postai feladókönyv kiválasztása"));
        EXPECT_TRUE(mentes.answered);
        // posted: the list is empty of them
        EXPECT_EQ(nevek(w), QStringList{str("Tóth Cecil")});
        QTest::mouseClick(w.btnVissza, Qt::LeftButton);
        EXPECT_EQ(w.Lap(), Tfrmpostaifeladojegyzek::LapTetelek);
    });
    QStringList szovegek;
    for (const MessageBoxRequest &r : boxes.shown())
        szovegek << r.text;
    // Comparing the whole sequence shows that no further question or error came up, and that the
    // question came before the result.
    EXPECT_EQ(szovegek, (QStringList{str("Szeretné ha egy új Excel File készülne ?"), str("A feladójegyzék elkészült .")}));
    const QString xlsx = dir.filePath(str("posta.xlsx"));
    ASSERT_TRUE(QFile::exists(xlsx));
    // One file, opened because the box was ticked, and under the corrected name rather than the
    // one typed.
    EXPECT_EQ(megnyitott, QStringList{xlsx});
    for (qint64 t : {a, b}) {
        EXPECT_EQ(mezo(t, "FLElkuldve"), 1);
        EXPECT_EQ(kapjaAllapot(t), 3);
    }
    EXPECT_EQ(mezo(marad, "FLElkuldve"), 0);
    EXPECT_EQ(kapjaAllapot(marad), 2);
    for (const char *nev : {"Kiss Anna", "Nagy Béla"})
        EXPECT_EQ(naplo(str("%") + str(nev) + str(" ügyfél%postára került.")), 1) << nev;

    XlsxReader r;
    ASSERT_TRUE(r.open(xlsx));
    // The reader takes the first row of the sheet as column names, so index 0 is cell A1 and index
    // 10 is cell K1.
    EXPECT_EQ(r.columnNames().value(0), str("Feladó:Példa Város Önkormányzata"));
    EXPECT_EQ(r.columnNames().value(10), str("Dátum:2026.03.02"));
    const QString python = pythonWith(str("openpyxl"));
    // Without a Python that has openpyxl the test ends here and passes on the checks made so far.
    if (python.isEmpty())
        return;
    const QStringList sorok = xlsxRows(python, xlsx).split(u'\n');
    // Line n of the output, counted from 0, is row n + 1 of the sheet: the headings stand in row
    // 4, the column numbers in row 6 and the items from row 7. Two items therefore need at least 8
    // lines.
    ASSERT_GE(sorok.size(), 8);
    EXPECT_TRUE(sorok[0].startsWith(str("('Feladó:Példa Város Önkormányzata',"))) << sorok[0].toStdString();
    EXPECT_TRUE(sorok[3].startsWith(str("('S.szám', 'Faja:', 'Küldemény azonosítója:', 'Címzett neve:',")));
    EXPECT_TRUE(sorok[5].startsWith(str("('1', '2', '3', '4', '5', '6', '7', '8', '9', '10', '11', '12', '13', '14', "
                                        "'15')")))
        << sorok[5].toStdString();
    EXPECT_TRUE(sorok[6].startsWith(str("(1, 'Ajánlott', 'RL1', 'Kiss Anna',"))) << sorok[6].toStdString();
    EXPECT_TRUE(sorok[7].startsWith(str("(2, 'Ajánlott', 'RL2', 'Nagy Béla',"))) << sorok[7].toStdString();
    // tetel() gives its entries the house number "7/b", so its absence shows that the postal book
    // does not print the number, unlike the courier book below.
    EXPECT_FALSE(xlsxRows(python, xlsx).contains(str("7/b")));
}

// The courier book into a template chosen in the open dialog: the template's own rows stay
// (its bold heading too), the items start in row 4 in the courier columns, without kind and
// fees.
TEST_P(FeladojegyzekAblakOnBothEnginesTest, ACourierBookFillsTheChosenTemplate)
{
    tetel(1, "Kiss Anna");
    tetel(2, "Nagy Béla");
    QTemporaryDir dir;
    const QString minta = dir.filePath(str("minta.xlsx"));
    ASSERT_TRUE(replaceFileWith(minta, postatest::sablonMunkafuzet(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString fajl = dir.filePath(str("belso.xlsx"));
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    ScriptedMessageBoxes boxes;
    varazslo(*l, [&](Tfrmpostaifeladojegyzek &w) {
        // The wizard opens on page 2 because the day has entries; the kind of book is chosen on
        // page 1, hence the step back.
        QTest::mouseClick(w.btnVissza, Qt::LeftButton);
        tick(w.rbBelso, true);
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        // Compared with the postal list, the column of the item's identifier is missing.
        EXPECT_EQ(oszlopok(w.dbgTetelek), str("Flkijelol,FLCimzettNev,FLTelepules,FLUtcanev"));
        EXPECT_TRUE(popupEntry(w.popupTetelek, w.dbgTetelek, w.ActMindetKijelol->text()));
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        EXPECT_EQ(w.Lap(), Tfrmpostaifeladojegyzek::LapBelso);
        EXPECT_EQ(w.windowTitle(),
                  str("FeladóKönyv készítése [Hivatali kézbesítőkönyv elkészítése Excel fájlba] (3/3)"));
        // The template and the saved file have different names, so the book is read from one file
        // and written to another.
        FajlDialogValasz sablon(str("SablonDialog"), minta);
        SaveDialogAnswer mentes(str("Excel"), fajl);
        QTest::mouseClick(w.btnBelsoExcel, Qt::LeftButton);
        EXPECT_EQ(sablon.title, str("A minta saját feladókönyv kiválasztása"));
        // "Vissza" from the courier book goes to page 1
        QTest::mouseClick(w.btnVissza, Qt::LeftButton);
        EXPECT_EQ(w.Lap(), Tfrmpostaifeladojegyzek::LapBeallitas);
    });
    // A single message: with a template chosen, the question about a new file does not come up.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, str("A feladójegyzék elkészült ."));
    // The box for opening the finished book was not ticked in this test.
    EXPECT_TRUE(megnyitott.isEmpty());
    QList<ZipEntry> reszek;
    QFile f(fajl);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An xlsx file is a zip package. The sheet's raw XML is searched because the check is for the
    // style index on B3, which a reader of cell values would not return.
    ASSERT_TRUE(readZipEntries(f.readAll(), reszek));
    for (const ZipEntry &e : reszek) {
        if (e.name == str("xl/worksheets/sheet1.xml")) {
            EXPECT_TRUE(e.bytes.contains("<c r=\"B3\" s=\"1\"")) << e.bytes.toStdString();
        }
    }
    const QString python = pythonWith(str("openpyxl"));
    if (python.isEmpty())
        return;
    const QStringList sorok = xlsxRows(python, fajl).split(u'\n');
    ASSERT_GE(sorok.size(), 5);
    EXPECT_TRUE(sorok[0].startsWith(str("('Saját könyv',"))) << sorok[0].toStdString();
    EXPECT_TRUE(sorok[2].startsWith(str("(None, 'Fejléc',"))) << sorok[2].toStdString();
    // The items follow the template's three rows. "Fő" and "7/b" stand in neighbouring cells, so
    // the street type "utca" is left out, while the house number is printed here.
    EXPECT_TRUE(sorok[3].startsWith(str("(1, 'Kiss Anna', 'Példafalva', '1234', 'Fő', '7/b', 'Jegyző', '1/2026',")))
        << sorok[3].toStdString();
    EXPECT_TRUE(sorok[4].startsWith(str("(2, 'Nagy Béla',"))) << sorok[4].toStdString();
    EXPECT_FALSE(xlsxRows(python, fajl).contains(str("Ajánlott")));
}

// The CSV list: a cancelled save writes and posts nothing; a posting the database refuses
// leaves no list and no posted entry and says so; then the list is written with the selected
// entry only and posted.
TEST_P(FeladojegyzekAblakOnBothEnginesTest, TheCsvListIsPostedOnlyOnceWrittenAndSaved)
{
    const qint64 a = tetel(1, "Kiss Anna");
    const qint64 b = tetel(2, "Nagy Béla");
    QTemporaryDir dir;
    const QString fajl = dir.filePath(str("posta.csv"));
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    ScriptedMessageBoxes boxes;
    varazslo(*l, [&](Tfrmpostaifeladojegyzek &w) {
        // Only the first entry is selected; the second must be neither in the list nor posted at
        // the end.
        kattint(w, 0);
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        ASSERT_EQ(w.Lap(), Tfrmpostaifeladojegyzek::LapPostai);
        {
            // cancelled
            QTimer poll;
            bool megszakitva = false;
            poll.setInterval(10);
            // Polls by hand because this save dialog has to be cancelled, whereas the
            // SaveDialogAnswer objects further down give it a path. The reject is queued so that
            // the callback returns before the dialog closes.
            poll.callOnTimeout([&] {
                if (auto *d = qobject_cast<SaveFileDialog *>(QApplication::activeModalWidget())) {
                    EXPECT_EQ(d->windowTitle(), str("A feladókönyv CSV fájlba exportálás"));
                    megszakitva = true;
                    poll.stop();
                    QTimer::singleShot(0, d, &QDialog::reject);
                }
            });
            poll.start();
            QTest::mouseClick(w.btnPostaiCsv, Qt::LeftButton);
            EXPECT_TRUE(megszakitva);
        }
        // Cancelling is not an error, so no message may appear, and the entry stays unposted.
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_EQ(mezo(a, "FLElkuldve"), 0);

        // the audit line is refused: nothing is posted, the list is taken back
        hibasNaplo();
        {
            // The scope makes this answer finish before the next one is created for the later
            // attempt.
            SaveDialogAnswer mentes(str("CSV"), fajl);
            QTest::mouseClick(w.btnPostaiCsv, Qt::LeftButton);
        }
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, str("A feladójegyzék Nem készült el ."));
        // The list is written before the entries are posted, so when the posting fails the file
        // has to be removed again. A list left behind would name an entry that the database does
        // not count as sent.
        EXPECT_FALSE(QFile::exists(fajl));
        EXPECT_EQ(mezo(a, "FLElkuldve"), 0);
        EXPECT_EQ(kapjaAllapot(a), 2);
        // The block has to be lifted here, or the second attempt below would fail in the same way.
        hibasNaplo(false);

        // Empties the record of messages, so that the count of 1 below belongs to the second
        // attempt alone.
        boxes.clear();
        {
            SaveDialogAnswer mentes(str("CSV"), fajl);
            QTest::mouseClick(w.btnPostaiCsv, Qt::LeftButton);
            // The save dialog must start in the folder that the page shows.
            EXPECT_EQ(mentes.openedIn, QDir(w.edPostaiKonyvtar->text()).absolutePath());
        }
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, str("A feladójegyzék elkészült ."));
    });
    EXPECT_EQ(mezo(a, "FLElkuldve"), 1);
    EXPECT_EQ(kapjaAllapot(a), 3);
    EXPECT_EQ(mezo(b, "FLElkuldve"), 0);
    const QString sorok = csvRows(fajl);
    // Counting the line ends as well as looking for names would also show a repeated or surplus
    // row.
    EXPECT_EQ(sorok.count(u'\n'), 2) << sorok.toStdString();
    EXPECT_TRUE(sorok.contains(str("'Kiss Anna'")));
    EXPECT_FALSE(sorok.contains(str("Nagy Béla")));
}

// Without a spreadsheet writer: the spreadsheet actions and boxes are gone, the page's texts
// name CSV, the warning shows; the CSV list stays reachable.
TEST_P(FeladojegyzekAblakOnBothEnginesTest, WithoutASpreadsheetWriterOnlyTheCsvListIsOffered)
{
    tetel(1, "Kiss Anna");
    // The flag is static and the wizard's controls depend on it, so it is set before the wizard
    // opens. TearDown() restores it for the tests that follow.
    Tfrmpostaifeladojegyzek::TablazatIro = false;
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    varazslo(*l, [&](Tfrmpostaifeladojegyzek &w) {
        QTest::mouseClick(w.btnVissza, Qt::LeftButton);
        EXPECT_TRUE(w.lbNincsExcel->isVisible());
        EXPECT_EQ(w.lbNincsExcel->text(), str("Nincs telepítve excel a számítógépre, így a feladótételek generálása "
                                              "excel-be nem lehetséges."));
        // Without a spreadsheet writer there is still a choice between the postal and the courier
        // book.
        EXPECT_TRUE(w.rgTipus->isEnabled());
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        ASSERT_EQ(w.Lap(), Tfrmpostaifeladojegyzek::LapPostai);
        EXPECT_EQ(w.lbPostaiSzoveg->text(), str("A postára adandó feladókönyv elkészíthető a gomb lenyomásával. A "
                                                "feladókönyv CSV fájlba készül el."));
        EXPECT_EQ(w.lbPostaiKonyvtar->text(), str("Postai CSV file mentési könyvtára:"));
        EXPECT_EQ(w.lbBelsoKonyvtar->text(), str("Üres minta CSV file mentési könyvtára:"));
        EXPECT_FALSE(w.btnPostaiExcel->isVisible());
        EXPECT_FALSE(w.cbPostaiExcelLathato->isVisible());
        EXPECT_TRUE(w.btnPostaiCsv->isVisible());
        // The courier page is not the current one, so isVisible() would be false in either case.
        // isVisibleTo() tells whether the button itself was hidden.
        EXPECT_FALSE(w.btnBelsoExcel->isVisibleTo(&w));
    });
}

// The folders chosen with "..." and the boxes ticked are kept at closing and read at the next
// opening.
TEST_P(FeladojegyzekAblakOnBothEnginesTest, TheFoldersAndBoxesAreKeptAcrossRuns)
{
    tetel(1, "Kiss Anna");
    // Two different folders, so that the postal and the courier setting cannot be mixed up without
    // a check failing.
    QTemporaryDir postai, belso;
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    varazslo(*l, [&](Tfrmpostaifeladojegyzek &w) {
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        {
            FajlDialogValasz mappa(str("KonyvtarDialog"), postai.path());
            QTest::mouseClick(w.btnPostaiKonyvtar, Qt::LeftButton);
            EXPECT_EQ(mappa.title, str("Excel feladójegyzék könyvtára"));
        }
        // Both sides go through QDir::absolutePath(), so a trailing separator or another way of
        // writing the same folder makes no difference.
        EXPECT_EQ(QDir(w.edPostaiKonyvtar->text()).absolutePath(), QDir(postai.path()).absolutePath());
        tick(w.cbPostaiExcelLathato, true);
        // Two steps back lead from the postal page to page 1, where the kind of book is changed,
        // and two forward lead to the courier page. Both pages are thus used in one run of the
        // wizard.
        QTest::mouseClick(w.btnVissza, Qt::LeftButton);
        QTest::mouseClick(w.btnVissza, Qt::LeftButton);
        tick(w.rbBelso, true);
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        ASSERT_EQ(w.Lap(), Tfrmpostaifeladojegyzek::LapBelso);
        {
            FajlDialogValasz mappa(str("KonyvtarDialog"), belso.path());
            QTest::mouseClick(w.btnBelsoKonyvtar, Qt::LeftButton);
        }
        tick(w.cbBelsoExcelLathato, true);
    });
    // The settings are read straight from the store once varazslo() has closed the wizard, so this
    // checks what closing wrote, separately from the wizard's own reading in the second run.
    SettingsKey key = SettingsKey::program(programRegistryKeyName());
    EXPECT_EQ(QDir(key.readString(str("Settings"), str("ExcelFeladojegyzekPath"))).absolutePath(),
              QDir(postai.path()).absolutePath());
    EXPECT_EQ(QDir(key.readString(str("Settings"), str("BelsoExcelFeladojegyzekPath"))).absolutePath(),
              QDir(belso.path()).absolutePath());
    // This folder was not chosen in the test, yet closing has to store a value for it too.
    EXPECT_FALSE(key.readString(str("Settings"), str("FeladojegyzekPath")).isEmpty());
    EXPECT_TRUE(key.readBool(str("Settings"), str("Excelvisible"), false));
    EXPECT_TRUE(key.readBool(str("Settings"), str("BelsoExcelvisible"), false));
    varazslo(*l, [&](Tfrmpostaifeladojegyzek &w) {
        EXPECT_EQ(QDir(w.edPostaiKonyvtar->text()).absolutePath(), QDir(postai.path()).absolutePath());
        EXPECT_EQ(QDir(w.edBelsoKonyvtar->text()).absolutePath(), QDir(belso.path()).absolutePath());
        EXPECT_TRUE(w.cbPostaiExcelLathato->isChecked());
        EXPECT_TRUE(w.cbBelsoExcelLathato->isChecked());
    });
}

// Bodies written with TEST_P run only once their suite is instantiated, under the very name used
// in them; here that is the alias, not the class.
KALVORA_DB_TEST_SUITE(FeladojegyzekAblakOnBothEnginesTest);

// The electronic list: the day's entries with their kinds, services, size markings and
// relations, the office's postal data; the electronic choice offered once the page is
// registered, as the program's start does.
class ElektronikusAblakTest : public FeladojegyzekAblakTest {
protected:
    void SetUp() override
    {
        FeladojegyzekAblakTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Registration is global, so TearDown() takes it back; otherwise the test that expects the
        // electronic choice to be hidden would fail when it ran later in the same process.
        RegisterElektronikusFeladojegyzek();
        // Fills the institution row inserted by the base SetUp(). Its end counter of 1000 is what
        // the page first shows in both counter boxes.
        exec(str("UPDATE IkTIntezmeny SET Azonosito = 'A1234567', Megallapodas = '12345678', Zaroallas = '1000'"));
        // Adds a row to a code table and returns its id. The short code is the first three letters
        // of the name: "Tértivevény" becomes "Tér" and "Utánvét" becomes "Utá". Names added to the
        // same table should therefore differ in those letters.
        const auto kod = [this](const char *tabla, const char *nev, const char *postaKod) {
            exec(str("INSERT INTO %1 (Kod, MEGNEVEZES, PostaKod, Aktiv) VALUES (?, ?, ?, 1)").arg(str(tabla)),
                 {str(nev).left(3), str(nev), str(postaKod)});
            return one(str("SELECT MAX(ID) FROM %1").arg(str(tabla))).toLongLong();
        };
        level = kod("IKTFajok", "Levél", "A_111");
        ajanlott = kod("IKTFajok", "Ajánlott levél", "A_112");
        tertiveveny = kod("IktKuldesmodja", "Tértivevény", "K_TEV");
        utanvet = kod("IktKuldesmodja", "Utánvét", "K_UVT");
        elsobbsegi = kod("IktKuldesmodja", "Elsőbbségi", "K_PRI");
        ertesites = kod("IktKuldesmodja", "Feladó értesítése", "K_EFF");
        kis = kod("IKTLevelmeret", "Kis méret", "S");
        exec(str("INSERT INTO CimOrszag (OrszagKod, OrszagNev) VALUES ('HUN', 'Magyarország'), ('AUT', 'Ausztria')"));
        exec(str("INSERT INTO IktViszonylatKod (KOD, Megnevezes) VALUES ('EU', 'Európa')"));
        exec(str("INSERT INTO IktOrszag (OrszagID, Viszonylatkod, Aktiv) SELECT OrszagID, 'BE', 1 FROM CimOrszag "
                 "WHERE OrszagKod = 'HUN'"));
        exec(str("INSERT INTO IktOrszag (OrszagID, Viszonylatkod, Aktiv) SELECT OrszagID, 'EU', 1 FROM CimOrszag "
                 "WHERE OrszagKod = 'AUT'"));
        // The row for Austria was inserted last, so the highest id is its own. Swapping the two
        // inserts above would make this member point to Hungary.
        ausztria = one(str("SELECT MAX(IKtOrszagID) FROM IktOrszag")).toLongLong();
    }

    void TearDown() override
    {
        // Takes the page's registration back before the base class restores the rest.
        RegisterElektronikusFeladojegyzek(false);
        FeladojegyzekAblakTest::TearDown();
    }

    // An entry of the day with its kind, services and the fields the post's list carries.
    qint64 eTetel(int sorszam, const char *nev, bool kozonseges, qint64 fajta, const QList<qint64> &szolgaltatasok,
                  const QString &mezok = QString(), const QVariantList &ertekek = {})
    {
        // The entry is made first, because the optional columns and the rows for its kind and
        // services all need its id.
        const qint64 id = tetel(sorszam, nev, Nap, kozonseges);
        if (!mezok.isEmpty()) {
            // The id belongs to the last question mark of the statement, so it is appended to a
            // copy of the values. The caller has to pass one value for each question mark in
            // mezok, in the same order.
            QVariantList kotesek = ertekek;
            kotesek << id;
            exec(str("UPDATE IktFeladokonyvtetelek SET %1 WHERE IktfeladotetelID = ?").arg(mezok), kotesek);
        }
        // The kind and the services live in tables of their own: one row for the kind, then one
        // for each service, and none if the list is empty.
        exec(str("INSERT INTO Iktfeladotelelfaja (IktfeladotetelID, IKTfajaID, Aktiv) VALUES (?, ?, 1)"), {id, fajta});
        for (qint64 s : szolgaltatasok)
            exec(str("INSERT INTO Iktfeladoteleltipus (IktfeladotetelID, IktkuldesmodID, Aktiv) VALUES (?, ?, 1)"),
                 {id, s});
        return id;
    }
    QVariant penz(qint64 forint, int tized = 0)
    {
        // The raw amount counts ten-thousandths of a forint, and tized adds tenths. penz(495, 5)
        // gives 495 * 10000 + 5 * 1000 = 4955000, which is 495.5.
        return Dialect::of(conn()).currencyToSql(Currency::fromRaw(forint * 10000 + tized * 1000));
    }

    // The fixture day: two ordinary letters, one with feedback, three registered letters (cash
    // on delivery, Austria with a long name and a settlement outside the code page, a name
    // with quotes and brackets), one not selected and one deleted (left selected).
    void fixtureNap()
    {
        // Where the eight entries belong decides the numbers in the tests: 1 and 2 are ordinary
        // letters, 3 is an ordinary letter with feedback and goes into a group of its own, and 4
        // to 6 are registered. Entry 7 is for the test to leave unselected, and 8 is deleted.
        eTetel(1, "Kis Péter", true, level, {}, str("FLSuly = 20, FLDarab = 1, FLLevelID = ?, FLOsszesen = ?"),
               {kis, penz(165)});
        eTetel(2, "Nagy Éva", true, level, {elsobbsegi}, str("FLSuly = 50, FLDarab = 3, FLVakok = 1, FLOsszesen = ?"),
               {penz(495, 5)});
        eTetel(3, "Szabó Ede", true, level, {elsobbsegi, ertesites},
               str("FLSuly = 20, FLDarab = 1, FLe_visszajelzes = 1, FLFelado_ertcsat = 'E', "
                   "FLFelado_ertcim = 'posta@hivatal.hu', FLOsszesen = ?"),
               {penz(300)});
        eTetel(4, "Kovács Anna", false, ajanlott, {utanvet, tertiveveny},
               str("FLSuly = 30, FLUtanvetelOsszeg = ?, FLUtanvetelBizazon = 'UV123', FLCimzett_ertcsat = 'T', "
                   "FLCimzett_ertcim = '06301234567', FLOsszesen = ?"),
               {penz(12500), penz(1200)});
        // The name has 50 characters and the post's list takes 35, so "Abcdefghij Klmnopqrst
        // Uvwxyzabcd Ef" is what should come out.
        eTetel(5, "Abcdefghij Klmnopqrst Uvwxyzabcd Efghijklmn Opqrst", false, ajanlott, {},
               str("FLSuly = 100, FLOrszagID = ?, FLTelepules = ?, FLOsszesen = ?"),
               {ausztria, str("Køge"), penz(2500)});
        eTetel(6, "O'Brien & \"Társa\" <Kft>", false, ajanlott, {}, str("FLSuly = 20, FLOsszesen = ?"), {penz(850)});
        eTetel(7, "Nem Választott", false, ajanlott, {}, str("FLSuly = 20, FLOsszesen = ?"), {penz(850)});
        const qint64 torolt =
            eTetel(8, "Törölt Elek", false, ajanlott, {}, str("FLSuly = 20, FLOsszesen = ?"), {penz(850)});
        // Deleted by the letters window while selected: no control of the wizard reaches it.
        exec(str("UPDATE IktFeladokonyvtetelek SET Aktiv = 0, Flkijelol = 1 WHERE IktfeladotetelID = ?"), {torolt});
    }

    // The wizard on the electronic page, the folder chosen with "...".
    static TElektronikusFeladojegyzekLap *elektronikusLap(Tfrmpostaifeladojegyzek &w, const QString &mappa)
    {
        // The wizard opens on page 2; the electronic choice is on page 1, and two steps forward
        // from there reach the third page.
        QTest::mouseClick(w.btnVissza, Qt::LeftButton);
        EXPECT_TRUE(w.rbElektronikus->isVisible());
        tick(w.rbElektronikus, true);
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        EXPECT_EQ(w.Lap(), Tfrmpostaifeladojegyzek::LapElektronikus);
        EXPECT_EQ(w.windowTitle(), str("FeladóKönyv készítése [Elektronikus feladó jegyzék elkészítése] (3/3)"));
        EXPECT_FALSE(w.ActTovabb->isEnabled());
        {
            // The inner scope ends right after the click, so a folder dialog that did not open is
            // reported here and not at the end of the function.
            FajlDialogValasz valasz(str("KonyvtarDialog"), mappa);
            QTest::mouseClick(w.btnElektronikusKonyvtar, Qt::LeftButton);
            EXPECT_EQ(valasz.title, str("Elektronikus feladójegyzék mentés könyvtára"));
        }
        // The page is a child that the registration puts into the wizard's panel. The result is
        // null if it is missing, so the callers assert it before use.
        return w.plElektronikus->findChild<TElektronikusFeladojegyzekLap *>();
    }

    // "Elektronikus feladójegyzék elkészítése" answered Yes; the messages shown.
    static QStringList keszites(TElektronikusFeladojegyzekLap &lap)
    {
        // Yes answers the question; the result follows as a second message. The callers mostly
        // read it with value(1), which gives an empty text instead of failing if the second
        // message did not come.
        ScriptedMessageBoxes boxes({IDYES});
        QTest::mouseClick(lap.btnElektronikus, Qt::LeftButton);
        QStringList szovegek;
        for (const MessageBoxRequest &r : boxes.shown())
            szovegek << r.text;
        return szovegek;
    }

    // The texts of the elements of that name, as Python's XML reader parses the file.
    static QStringList elemek(const QString &fajl, const QString &nev)
    {
        const QString python = pythonWith(str("xml.etree.ElementTree"));
        // No Python gives an empty list, which the caller takes as a reason to leave these checks
        // out. A Python that fails gives a marker text instead, so that case fails the comparison
        // and is not taken for a missing program.
        if (python.isEmpty())
            return {};
        QProcess p;
        // The file and the element name are passed as arguments, so they need no quoting in the
        // script. The output is written as UTF-8 bytes, so accented names do not depend on the
        // console's encoding.
        p.start(python, {str("-c"),
                         str("import sys, xml.etree.ElementTree as E\n"
                             "for e in E.parse(sys.argv[1]).getroot().iter(sys.argv[2]):\n"
                             "    sys.stdout.buffer.write((e.text or '').encode('utf-8') + b'\\n')\n"),
                         fajl, nev});
        if (!p.waitForFinished(testwait::ProgramTimeoutMs) || p.exitCode() != 0)
            return {str("<python failed>")};
        // Elements without text disappear here, so an index into the result counts the elements
        // that have a text, not the items of the file.
        return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Counts the posted entries of the whole table, so 0 means that the electronic list posted
    // nothing at all.
    int postazott()
    {
        return one(str("SELECT COUNT(*) FROM IktFeladokonyvtetelek WHERE FLElkuldve = 1")).toInt();
    }

    // Ids of the code rows made in SetUp(), used by the entries for their kind, services, size and
    // country.
    qint64 level = 0, ajanlott = 0, tertiveveny = 0, utanvet = 0, elsobbsegi = 0, ertesites = 0, kis = 0,
           ausztria = 0;
};

using ElektronikusFeladojegyzekOnBothEnginesTest = ElektronikusAblakTest;

// The fixture day written into a folder given without a trailing separator: both files equal
// the golden files byte for byte (written twice, the same items twice), xmllint and Python read
// them, the quoted name comes back as typed with "-*" for the brackets; the counters are stored
// and start the next run; no entry is posted; the working tables go with the wizard.
TEST_P(ElektronikusFeladojegyzekOnBothEnginesTest, TheDaysListEqualsTheGoldenFilesAndPostsNothing)
{
    fixtureNap();
    QTemporaryDir dir;
    const QString adat = dir.filePath(str("ADAT.XML"));
    const QString ugyfel = dir.filePath(str("UGYFEL.XML"));
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    // Kept outside the callback, because the table's name is needed after the wizard has closed,
    // to see that the table is gone.
    QString tabla;
    varazslo(*l, [&](Tfrmpostaifeladojegyzek &w) {
        // Eight entries less the deleted one.
        EXPECT_EQ(nevek(w).size(), 7);
        EXPECT_TRUE(popupEntry(w.popupTetelek, w.dbgTetelek, w.ActMindetKijelol->text()));
        // "Mindet kijelöl" has selected all seven, so a click on row 6, which is entry 7, takes
        // its selection off again.
        kattint(w, 6);
        EXPECT_EQ(one(str("SELECT Flkijelol FROM IktFeladokonyvtetelek WHERE FLTetelsorszam = 7")).toInt(), 0);
        TElektronikusFeladojegyzekLap *lap = elektronikusLap(w, dir.path());
        ASSERT_NE(lap, nullptr);
        tabla = lap->Tablak().nyilvantartott();
        EXPECT_EQ(lap->edKezdoallas->text(), str("1000"));
        EXPECT_EQ(lap->edZaroallas->text(), str("1000"));
        EXPECT_FALSE(lap->btnAdatXml->isVisible());
        EXPECT_FALSE(lap->btnUgyfelXml->isVisible());
        EXPECT_EQ(lap->btnElektronikus->text(), str("Elektronikus feladójegyzék elkészítése"));
        // The box takes digits only: the "x" is dropped and "1200" remains.
        retype(lap->edKezdoallas, str("12x00"));
        retype(lap->edZaroallas, str("1350"));
        EXPECT_EQ(lap->edKezdoallas->text(), str("1200"));
        EXPECT_EQ(keszites(*lap), (QStringList{str("Szeretné a elektronikus feladójegyzék elkészüljön ?"),
                                               str("Az elektronikus feladójegyzék elkészült .")}));
        expectGolden(adat, "elektronikus/ADAT.XML");
        expectGolden(ugyfel, "elektronikus/UGYFEL.XML");
        EXPECT_TRUE(lap->btnAdatXml->isVisible());
        EXPECT_TRUE(lap->btnUgyfelXml->isVisible());

        // the viewers
        QTest::mouseClick(lap->btnAdatXml, Qt::LeftButton);
        EXPECT_EQ(lap->gbXmlTartalom->title(), str("ADAT.XML file tartalma"));
        ASSERT_EQ(lap->tvXml->topLevelItemCount(), 1);
        QTreeWidgetItem *gyoker = lap->tvXml->topLevelItem(0);
        EXPECT_EQ(gyoker->text(0), str("tomeges_adatok"));
        // The three groups appear in this order also when one has no items, as the test of a day
        // without ordinary letters shows.
        ASSERT_EQ(gyoker->childCount(), 3);
        EXPECT_EQ(gyoker->child(0)->text(0), str("kozonseges_tetelek"));
        EXPECT_EQ(gyoker->child(1)->text(0), str("nyilvantartott_tetelek"));
        EXPECT_EQ(gyoker->child(2)->text(0), str("evisszajelzes_tetelek"));
        ASSERT_GE(gyoker->child(0)->childCount(), 1);
        // The tree goes from the group to its first item and then to the item's first field; a
        // field is shown as "name = value" in one line.
        EXPECT_EQ(gyoker->child(0)->child(0)->child(0)->text(0), str("sorszam = 1"));
        QTest::mouseClick(lap->btnUgyfelXml, Qt::LeftButton);
        EXPECT_EQ(lap->gbXmlTartalom->title(), str("UGYFEL.XML file tartalma"));
        EXPECT_EQ(lap->tvXml->topLevelItem(0)->text(0), str("ugyfel_adatok"));
        EXPECT_EQ(lap->tvXml->topLevelItem(0)->child(6)->text(0), str("Kezdoallas = 1200"));

        // a second run writes the same items again
        EXPECT_EQ(keszites(*lap).value(1), str("Az elektronikus feladójegyzék elkészült ."));
        expectGolden(adat, "elektronikus/ADAT.XML");
    });
    EXPECT_TRUE(xmllintReads(adat));
    EXPECT_TRUE(xmllintReads(ugyfel));
    const QStringList cimzettek = elemek(adat, str("cimzett"));
    if (!cimzettek.isEmpty()) {
        // Entries 4, 5 and 6 in order: the second name is cut to 35 characters, and in the third
        // each angle bracket became "-*" while quotes, apostrophe and ampersand came back
        // unchanged.
        EXPECT_EQ(cimzettek, (QStringList{str("Kovács Anna"), str("Abcdefghij Klmnopqrst Uvwxyzabcd Ef"),
                                          str("O'Brien & \"Társa\" -*Kft-*")}));
        EXPECT_EQ(elemek(adat, str("cimzett_hely")).value(1), str("Køge"));
    }
    EXPECT_EQ(postazott(), 0);
    // The first counter was typed as 1200 and the second as 1350. Both are stored, and the next
    // run below takes 1350 as its start.
    EXPECT_EQ(one(str("SELECT Kezdoallas FROM IkTIntezmeny")).toString(), str("1200"));
    EXPECT_EQ(one(str("SELECT Zaroallas FROM IkTIntezmeny")).toString(), str("1350"));
    // The query looks for the temporary table by name; a null result means that closing the wizard
    // dropped it.
    EXPECT_TRUE(one(Dialect::of(conn()).tempTableExists(), {tabla}).isNull());
    // the next run starts both counters at the last end counter
    varazslo(*l, [&](Tfrmpostaifeladojegyzek &w) {
        TElektronikusFeladojegyzekLap *lap = w.plElektronikus->findChild<TElektronikusFeladojegyzekLap *>();
        ASSERT_NE(lap, nullptr);
        EXPECT_EQ(lap->edKezdoallas->text(), str("1350"));
        EXPECT_EQ(lap->edZaroallas->text(), str("1350"));
    });
}

// A day without ordinary letters: an empty ordinary group, the registered item and an empty
// feedback group; "No" to the question writes nothing.
TEST_P(ElektronikusFeladojegyzekOnBothEnginesTest, ADayWithoutOrdinaryLettersWritesAnEmptyGroup)
{
    eTetel(1, "Kovács Anna", false, ajanlott, {tertiveveny}, str("FLSuly = 30, FLOsszesen = ?"), {penz(1200)});
    QTemporaryDir dir;
    const QString adat = dir.filePath(str("ADAT.XML"));
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    varazslo(*l, [&](Tfrmpostaifeladojegyzek &w) {
        EXPECT_TRUE(popupEntry(w.popupTetelek, w.dbgTetelek, w.ActMindetKijelol->text()));
        TElektronikusFeladojegyzekLap *lap = elektronikusLap(w, dir.path());
        ASSERT_NE(lap, nullptr);
        {
            // The scope ends this set of answers before keszites() creates its own for the second
            // attempt.
            ScriptedMessageBoxes boxes({IDNO});
            QTest::mouseClick(lap->btnElektronikus, Qt::LeftButton);
            EXPECT_EQ(boxes.shown().size(), 1);
        }
        EXPECT_FALSE(QFile::exists(adat));
        EXPECT_EQ(keszites(*lap).value(1), str("Az elektronikus feladójegyzék elkészült ."));
    });
    QFile f(adat);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // An empty group is written as a self-closing element and not left out. Lines end with a
    // carriage return and a line feed, so the file is compared as bytes.
    EXPECT_TRUE(b.contains("<tomeges_adatok>\r\n  <kozonseges_tetelek/>\r\n  <nyilvantartott_tetelek>\r\n"))
        << b.toStdString();
    EXPECT_TRUE(b.contains("<kulonszolgok>K_TEV</kulonszolgok>")) << b.toStdString();
    EXPECT_TRUE(b.contains("</nyilvantartott_tetelek>\r\n  <evisszajelzes_tetelek/>\r\n</tomeges_adatok>\r\n"))
        << b.toStdString();
    EXPECT_TRUE(xmllintReads(adat));
}

// A routine the database refuses (a trigger on the registered items' table): the database's
// message, no file written; the counters were stored before.
TEST_P(ElektronikusFeladojegyzekOnBothEnginesTest, AFailingRoutineShowsTheDatabasesMessageAndWritesNoFile)
{
    fixtureNap();
    QTemporaryDir dir;
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    const bool sqlite = Dialect::of(conn()).kind() == Dialect::Kind::SQLite;
    varazslo(*l, [&](Tfrmpostaifeladojegyzek &w) {
        EXPECT_TRUE(popupEntry(w.popupTetelek, w.dbgTetelek, w.ActMindetKijelol->text()));
        TElektronikusFeladojegyzekLap *lap = elektronikusLap(w, dir.path());
        ASSERT_NE(lap, nullptr);
        // The trigger needs the name of the working table, which is known only once the wizard has
        // built its page; that is why it is created inside the callback.
        const QString tabla = lap->Tablak().nyilvantartott();
        if (sqlite) {
            // The working table is temporary, so the trigger, or on PostgreSQL its function, is
            // made temporary as well and leaves nothing behind in the test database.
            exec(str("CREATE TEMP TRIGGER tetel_hiba BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'Hibás tétel'); "
                     "END")
                     .arg(tabla));
        } else {
            exec(str("CREATE FUNCTION pg_temp.tetel_hiba() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                     "'Hibás tétel'; END $$ LANGUAGE plpgsql"));
            exec(str("CREATE TRIGGER tetel_hiba BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION "
                     "pg_temp.tetel_hiba()")
                     .arg(tabla));
        }
        // 1100 differs from the stored 1000, so finding it after the failure proves that the
        // counters were saved before the routine ran.
        retype(lap->edZaroallas, str("1100"));
        const QStringList szovegek = keszites(*lap);
        ASSERT_EQ(szovegek.size(), 2);
        // Looks for the text inside the message, because the engines and the driver may put their
        // own words around it.
        EXPECT_TRUE(szovegek.at(1).contains(str("Hibás tétel"))) << szovegek.at(1).toStdString();
        EXPECT_FALSE(lap->btnAdatXml->isVisible());
    });
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(one(str("SELECT Zaroallas FROM IkTIntezmeny")).toString(), str("1100"));
    EXPECT_EQ(postazott(), 0);
}

// A file that cannot be written (a folder of that name stands in its place): the list's
// failure message, the viewers stay hidden, the file written before it stays.
TEST_P(ElektronikusFeladojegyzekOnBothEnginesTest, AFileThatCannotBeWrittenSaysSoAndKeepsTheOneBefore)
{
    eTetel(1, "Kovács Anna", false, ajanlott, {}, str("FLSuly = 30, FLOsszesen = ?"), {penz(1200)});
    QTemporaryDir dir;
    // A folder of that name cannot be opened as a file for writing, which makes this one file fail
    // while the folder around it stays writable.
    ASSERT_TRUE(QDir(dir.path()).mkdir(str("ADAT.XML")));
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    varazslo(*l, [&](Tfrmpostaifeladojegyzek &w) {
        EXPECT_TRUE(popupEntry(w.popupTetelek, w.dbgTetelek, w.ActMindetKijelol->text()));
        TElektronikusFeladojegyzekLap *lap = elektronikusLap(w, dir.path());
        ASSERT_NE(lap, nullptr);
        EXPECT_EQ(keszites(*lap).value(1), str("A feladójegyzék Nem készült el ."));
        EXPECT_FALSE(lap->btnAdatXml->isVisible());
    });
    // UGYFEL.XML is written first, so it is complete and readable although ADAT.XML failed after
    // it.
    EXPECT_TRUE(QFileInfo(dir.filePath(str("UGYFEL.XML"))).isFile());
    EXPECT_TRUE(xmllintReads(dir.filePath(str("UGYFEL.XML"))));
}

// Called by name, as a script calls them: the sender row and the day's items fill the
// connection's working tables.
TEST_P(ElektronikusFeladojegyzekOnBothEnginesTest, TheRoutinesCalledByNameFillTheWorkingTables)
{
    fixtureNap();
    // Sets the selection without the wizard: active entries except number 7. Entry 8 is selected
    // already by fixtureNap() but deleted, so the routines still have to leave it out.
    exec(str("UPDATE IktFeladokonyvtetelek SET Flkijelol = 1 WHERE Aktiv = 1 AND FLTetelsorszam <> 7"));
    registerElektronikusFeladojegyzekRoutines();
    QSqlDatabase kapcsolat = conn();
    // Fails because the working tables do not exist yet. The name is not the reason: the calls
    // below succeed both with "dbo." in front and without it.
    EXPECT_FALSE(RoutineRegistry::instance().call(kapcsolat, str("Iktpostaugyfel")).ok());
    ElektronikusTablak t(kapcsolat);
    // letrehoz() and eldob() return an error text, so an empty string means success.
    ASSERT_EQ(t.letrehoz(), QString());
    RoutineResult r = RoutineRegistry::instance().call(kapcsolat, str("dbo.Iktpostaugyfel"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    r = RoutineRegistry::instance().call(
        kapcsolat, str("Iktpostaadat"), {{str("@kuldesiido"), QDateTime(Nap, QTime(0, 0))}, {str("@FeladokonyvID"), konyv}});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM %1").arg(t.ugyfel())).toInt(), 1);
    // Six entries are selected and divided up without overlap: 1 and 2 are ordinary, 4 to 6
    // registered, and 3 is in the feedback group alone.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM %1").arg(t.kozonseges())).toInt(), 2);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM %1").arg(t.nyilvantartott())).toInt(), 3);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM %1").arg(t.evisszajelzes())).toInt(), 1);
    // The serial counts within the group, so number 2 among the registered items is entry 5, whose
    // name of 50 characters was cut to 35.
    EXPECT_EQ(one(str("SELECT cimzett FROM %1 WHERE sorszam = 2").arg(t.nyilvantartott())).toString().size(), 35);
    EXPECT_EQ(t.eldob(), QString());
    // With the tables dropped and no arguments given, the routine has to report an error instead
    // of appearing to succeed.
    EXPECT_FALSE(RoutineRegistry::instance().call(kapcsolat, str("Iktpostaadat"), {}).ok());
}

KALVORA_DB_TEST_SUITE(ElektronikusFeladojegyzekOnBothEnginesTest);
