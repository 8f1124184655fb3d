/*
 * Drives the connection dialog and the connection check as a user would, then compares what was
 * shown with what the caller got back. The dialog is modal and blocks, so runDialog queues the
 * test's steps before opening it; they run inside the dialog's own event loop and must end by
 * closing it. ScriptedMessageBoxes collects the message boxes raised meanwhile, so it is set up
 * before the action that raises one. The edited string comes back through the text argument, with
 * IDOK or IDCANCEL as the result. Database files live in a temporary folder made anew for each
 * test.
 */
#include "common/ui/administration/Kapcsolat.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/Kodolas.h"
#include "platform/data/ConnectionString.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <functional>

namespace {

const QString TestOk = QStringLiteral("A kapcsolat vizsgálata sikeres.");
const QString TestFailed = QStringLiteral("Nem sikerült a kapcsolat vizsgálata!");

// The form sits inside a ModalFrame, so the active window is cast first and its content second.
// The result is null when no modal window is open or when it holds some other content;
// qobject_cast passes a null pointer through.
TfrmKapcsolat *activeKapcsolat()
{
    auto *frame = qobject_cast<ModalFrame *>(QApplication::activeModalWidget());
    return frame ? qobject_cast<TfrmKapcsolat *>(frame->content()) : nullptr;
}

// Shows the connection dialog with text; steps act on it once it shows and must close it.
int runDialog(QString &text, const std::function<void(TfrmKapcsolat &)> &steps)
{
    // Queued before ShowConnectionDlg is called, because that call does not return until the
    // dialog closes. A zero timer fires as soon as an event loop runs, which here is the dialog's
    // loop.
    QTimer::singleShot(0, [steps] {
        TfrmKapcsolat *dlg = activeKapcsolat();
        if (!dlg) {
            ADD_FAILURE() << "the connection dialog is not shown";
            return;
        }
        steps(*dlg);
    });
    // Keeps a failing test from hanging: steps that return early, for instance on an ASSERT, leave
    // the dialog open, and closing it here lets the modal loop end. The timer is a local, so it is
    // stopped on return when the dialog closed in time.
    QTimer guard;
    guard.setSingleShot(true);
    guard.callOnTimeout([] {
        ADD_FAILURE() << "the dialog was left open";
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->done(IDCANCEL);
    });
    guard.start(testwait::GuardMs);
    return ShowConnectionDlg(nullptr, text);
}

// A radio button reacts only on its indicator and label. In a layout that stretches the widget its
// centre can lie outside both, so the click goes 6 pixels from the left edge at half height.
void clickRadio(QRadioButton *radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(6, radio->height() / 2));
}

} // namespace

// The framework builds a new fixture object for each test, so files made in m_dir by one test are
// not seen by the next.
class KapcsolatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // unusable folder.
        ASSERT_TRUE(m_dir.isValid());
        qputenv(SettingsFolderVariable, m_dir.filePath(QStringLiteral("settings")).toUtf8());
    }
    void TearDown() override { qunsetenv(SettingsFolderVariable); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A real SQLite database with one table.
    QString makeDatabase(const QString &name) const
    {
        const QString file = path(name);
        {
            // The handle and the query have to be gone before removeDatabase is called, or Qt
            // warns that the connection is still in use; the inner block ends their life in time.
            // The fixed connection name can be used again by a later call because it is removed
            // here.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kapcsolat_fixture"));
            db.setDatabaseName(file);
            EXPECT_TRUE(db.open());
            // Creating a table makes SQLite write a real header and schema to the file.
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (id INTEGER)"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kapcsolat_fixture"));
        return file;
    }

private:
    // Deletes the folder with its contents when the fixture is destroyed, which happens after
    // TearDown.
    QTemporaryDir m_dir;
};

TEST_F(KapcsolatTest, ConnectionTestTellsSuccessAndFailureWithoutCreatingFiles)
{
    const QString good = makeDatabase(QStringLiteral("jo.db"));
    const QString garbage = path(QStringLiteral("szemet.db"));
    {
        // The block closes the file, and so flushes it, before the check opens it. 4096 letters do
        // not start with SQLite's file header, so the file exists but is no database.
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // Two ways to be missing: here the folder "nincs" does not exist either, while missingHere
    // lies in an existing folder, where an ordinary SQLite open could create the file.
    const QString missing = path(QStringLiteral("nincs/uj.db"));
    const QString missingHere = path(QStringLiteral("uj.db"));

    struct Row {
        QString connection;
        bool ok;
        QString messageStart;
    };
    // The second row differs from the first in the letter case of the keys and in the closing ";",
    // and must succeed just the same. Failures are compared only up to "Hiba: ", which leaves the
    // reason after it open.
    const Row rows[] = {
        {QStringLiteral("Provider=SQLite;Data Source=") + good, true, TestOk},
        {QStringLiteral("provider=sqlite;data source=") + good + QStringLiteral(";"), true, TestOk},
        {QStringLiteral("Provider=SQLite;Data Source=") + garbage, false, TestFailed + QStringLiteral("\rHiba: ")},
        {QStringLiteral("Provider=SQLite;Data Source=") + missing, false, TestFailed + QStringLiteral("\rHiba: ")},
        {QStringLiteral("Provider=SQLite;Data Source=") + missingHere, false, TestFailed + QStringLiteral("\rHiba: ")},
        {QStringLiteral("Provider=SQLOLEDB.1;Data Source=SZERVER"), false, TestFailed + QStringLiteral("\rHiba: ")},
        {QString(), false, TestFailed + QStringLiteral("\rHiba: ")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.connection.toStdString());
        // A new recorder for each row, so the count of one below means one box for this row and
        // not a running total.
        ScriptedMessageBoxes boxes;
        EXPECT_EQ(TestConnectionString(r.connection), r.ok);
        // Has to be fatal, since the next lines read element 0.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(r.messageStart)) << boxes.shown()[0].text.toStdString();
        EXPECT_EQ(boxes.shown()[0].caption, r.ok ? QStringLiteral("Információ") : QStringLiteral("Hiba"));
    }
    // A test never leaves a database behind.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(missingHere));
    // Lists the connections of the whole process, so others may be present; only names with the
    // prefix looked for here would show that a check left its own connection registered.
    const QStringList left = QSqlDatabase::connectionNames();
    for (const QString &name : left)
        EXPECT_FALSE(name.startsWith(QStringLiteral("kalvora_kapcsolat_teszt"))) << name.toStdString();
}

TEST_F(KapcsolatTest, ConnectionTestOnTheServer)
{
    const QString server = qEnvironmentVariable("KALVORA_TEST_PG");
    if (server.isEmpty())
        GTEST_SKIP() << "KALVORA_TEST_PG is not set";
    ScriptedMessageBoxes boxes;
    EXPECT_TRUE(TestConnectionString(server));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, TestOk);

    // Only the database name is changed. Server and login stay as they were in the check that just
    // succeeded, so the failure comes from the missing database.
    ConnectionString wrong = ConnectionString::parse(server);
    wrong.initialCatalog = QStringLiteral("kalvora_nincs_ilyen_adatbazis");
    EXPECT_FALSE(TestConnectionString(wrong.toString()));
    // The recorder still holds the success box from the first check, so the newest one is read
    // with last().
    EXPECT_TRUE(boxes.shown().last().text.startsWith(TestFailed + QStringLiteral("\rHiba: ")));
}

TEST_F(KapcsolatTest, EmptyTextKeepsOkDisabledAndTypingBuildsTheString)
{
    ScriptedMessageBoxes boxes;
    QString text;
    // The steps run in a fixed sequence, each relying on the field contents left by the one
    // before: empty, filled, emptied again, refused, corrected. The boxes are captured by
    // reference, which holds because runDialog returns only after the dialog has closed.
    const int result = runDialog(text, [&boxes](TfrmKapcsolat &dlg) {
        // Without a string the server kind is chosen and nothing can be accepted.
        EXPECT_TRUE(dlg.rbAdatbazisKapcsolat->isChecked());
        // Index 1 is the server kind and 0 the file kind.
        EXPECT_EQ(dlg.ItemIndex(), 1);
        EXPECT_FALSE(dlg.btnOK->isEnabled());
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Kapcsolat beállítása"));
        EXPECT_EQ(dlg.sbtnDatabase->defaultAction(), dlg.aConnection);
        EXPECT_EQ(dlg.sbtnDatabase->toolTip(), QStringLiteral("Kapcsolat beállítás"));
        EXPECT_EQ(dlg.sbtnDatabase->text(), QStringLiteral("..."));
        EXPECT_TRUE(dlg.leDatabase->isReadOnly());

        QTest::keyClicks(dlg.edKiszolgalo, QStringLiteral("szerver"));
        // The server name alone is enough to enable OK; the other fields may stay empty.
        EXPECT_TRUE(dlg.btnOK->isEnabled());
        QTest::keyClicks(dlg.edPort, QStringLiteral("5433"));
        QTest::keyClicks(dlg.edAdatbazis, QStringLiteral("kalvora"));
        QTest::keyClicks(dlg.edFelhasznalo, QStringLiteral("ugyintezo"));
        QTest::keyClicks(dlg.edJelszo, QStringLiteral("titok"));
        // The title is built as "[server:port] database".
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Kapcsolat beállítása - [szerver:5433] kalvora"));
        // The password is never shown.
        EXPECT_FALSE(dlg.leDatabase->text().contains(QStringLiteral("titok")));
        EXPECT_TRUE(dlg.leDatabase->text().contains(QStringLiteral("User ID=ugyintezo")));

        // Emptying every field empties the string again.
        for (QLineEdit *e : {dlg.edKiszolgalo, dlg.edPort, dlg.edAdatbazis, dlg.edFelhasznalo, dlg.edJelszo}) {
            // Selecting all and pressing Backspace empties the field through key events, as a user
            // does; clear() or setText() would not emit textEdited.
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
        }
        EXPECT_FALSE(dlg.btnOK->isEnabled());
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Kapcsolat beállítása"));

        // A ";" inside a value cannot be carried by the string: refused, the dialog stays.
        QTest::keyClicks(dlg.edKiszolgalo, QStringLiteral("masik"));
        QTest::keyClicks(dlg.edJelszo, QStringLiteral("j;elszo"));
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        // A failed ASSERT leaves only this lambda, not the test. The dialog then stays open until
        // the guard in runDialog closes it.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("A kapcsolat adatai nem tartalmazhatnak pontosvesszőt (;)!"));
        EXPECT_EQ(activeKapcsolat(), &dlg);
        // With everything selected, the first typed letter replaces "j;elszo", so the offending
        // ";" is gone before OK is pressed again.
        dlg.edJelszo->selectAll();
        QTest::keyClicks(dlg.edJelszo, QStringLiteral("jelszo"));
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    // Fields left empty still appear with their keys, as in "Initial Catalog=;", and without a
    // port the data source is just "masik". A string built from the fields ends with ";".
    EXPECT_EQ(text, QStringLiteral("Provider=PostgreSQL;Data Source=masik;Initial Catalog=;User ID=;Password=jelszo;"));
}

// Types text, letters outside ASCII too, as the keyboard does.
void typeText(QLineEdit *edit, const QString &text)
{
    // Goes by UTF-16 unit, which is one letter for the texts used here; a character beyond the
    // basic plane would arrive as two halves.
    for (const QChar c : text) {
        // QLineEdit inserts the text an event carries, so the key code may stay unknown. The event
        // is sent straight to the field, which needs no focus for it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

TEST_F(KapcsolatTest, PasswordKeepsEveryCharacterTyped)
{
    ScriptedMessageBoxes boxes;
    QString text;
    const int result = runDialog(text, [](TfrmKapcsolat &dlg) {
        QTest::keyClicks(dlg.edKiszolgalo, QStringLiteral("szerver"));
        typeText(dlg.edJelszo, QStringLiteral("¸t‰iŽtok¸-ŐŰ"));
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // The key in front and the ";" behind are part of the search, so a character lost or added at
    // either end of the password fails too.
    EXPECT_TRUE(text.contains(QStringLiteral("Password=¸t‰iŽtok¸-ŐŰ;"))) << text.toStdString();
}

TEST_F(KapcsolatTest, EachSourceKindKeepsItsOwnText)
{
    const QString server = QStringLiteral(
                               "Provider=PostgreSQL;Data Source=szerver;Initial Catalog=kalvora;User ID=u;Password=")
        + CodeTextNew(QStringLiteral("titok"));
    // Ends with ";" because the dialog builds this string from the typed path, whereas the server
    // string has no closing ";" and must come back just as it was given.
    const QString file = QStringLiteral("Provider=SQLite;Data Source=/adat/hivatal.db;");
    QString text = server;
    const int result = runDialog(text, [&](TfrmKapcsolat &dlg) {
        EXPECT_TRUE(dlg.rbAdatbazisKapcsolat->isChecked());
        EXPECT_EQ(dlg.edKiszolgalo->text(), QStringLiteral("szerver"));
        EXPECT_EQ(dlg.edPort->text(), QString());
        EXPECT_EQ(dlg.edJelszo->text(), QStringLiteral("titok")); // unscrambled for editing
        // The password field shows plain text, yet the string still holds the coded form: it stays
        // as given while no field has been edited.
        EXPECT_EQ(dlg.ConnectionText(), server);
        EXPECT_TRUE(dlg.leDatabase->text().endsWith(QStringLiteral("Password=*****")));

        // The file kind has no text yet, so the shown string is empty and OK is disabled although
        // the server kind holds a complete string.
        clickRadio(dlg.rbKapcsolatFajl);
        EXPECT_EQ(dlg.ItemIndex(), 0);
        EXPECT_EQ(dlg.pcForras->currentIndex(), 0);
        EXPECT_EQ(dlg.sbtnDatabase->defaultAction(), dlg.aFileConnection);
        EXPECT_EQ(dlg.sbtnDatabase->toolTip(), QStringLiteral("Kapcsolat fájl kiválasztás"));
        EXPECT_EQ(dlg.leDatabase->text(), QString());
        EXPECT_FALSE(dlg.btnOK->isEnabled());
        QTest::keyClicks(dlg.edFajl, QStringLiteral("/adat/hivatal.db"));
        EXPECT_EQ(dlg.ConnectionText(), file);
        // The space before the closing quote belongs to the title: the database name that follows
        // it for a server is empty for a file.
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Kapcsolat beállítása - [/adat/hivatal.db] "));

        // Switching there and back must lose nothing on either side. The file kind is chosen last,
        // so its string is the one returned on OK.
        clickRadio(dlg.rbAdatbazisKapcsolat);
        EXPECT_EQ(dlg.ConnectionText(), server);
        EXPECT_EQ(dlg.edKiszolgalo->text(), QStringLiteral("szerver"));
        clickRadio(dlg.rbKapcsolatFajl);
        EXPECT_EQ(dlg.ConnectionText(), file);
        EXPECT_EQ(dlg.edFajl->text(), QStringLiteral("/adat/hivatal.db"));
        QTest::keyClick(dlg.edFajl, Qt::Key_Return); // the default button
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(text, file);
}

TEST_F(KapcsolatTest, CancelAndUntouchedOk)
{
    const QString file = QStringLiteral("Provider=SQLite;Data Source=/adat/hivatal.db");
    struct Row {
        const char *how;
        int result;
    };
    // In both cancelling rows an "x" is typed first, so the caller's string proves that an edit is
    // dropped. The OK row types nothing.
    const Row rows[] = {{"Mégse", IDCANCEL}, {"Escape", IDCANCEL}, {"OK", IDOK}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.how);
        QString text = file;
        const int result = runDialog(text, [&](TfrmKapcsolat &dlg) {
            // A file string starts on its own kind.
            EXPECT_TRUE(dlg.rbKapcsolatFajl->isChecked());
            EXPECT_EQ(dlg.edFajl->text(), QStringLiteral("/adat/hivatal.db"));
            EXPECT_EQ(dlg.leDatabase->text(), file);
            // The row's name holds a letter outside ASCII, so its bytes are read as UTF-8 before
            // comparing.
            const QString how = QString::fromUtf8(r.how);
            if (how == QStringLiteral("OK")) {
                QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
                return;
            }
            QTest::keyClicks(dlg.edFajl, QStringLiteral("x"));
            if (how == QStringLiteral("Escape"))
                QTest::keyClick(dlg.edFajl, Qt::Key_Escape);
            else
                QTest::mouseClick(dlg.btnMegse, Qt::LeftButton);
        });
        EXPECT_EQ(result, r.result);
        EXPECT_EQ(text, file); // untouched OK keeps the string exactly as given
    }
}

TEST_F(KapcsolatTest, FilePickerAndTestButton)
{
    const QString good = makeDatabase(QStringLiteral("hivatal.db"));
    ScriptedMessageBoxes boxes;
    // The provider alone selects the file kind, so the "..." button opens the file picker although
    // no path is given yet.
    QString text = QStringLiteral("Provider=SQLite;Data Source=");
    const int result = runDialog(text, [&](TfrmKapcsolat &dlg) {
        // Queued before the click for the same reason as in runDialog: the click does not return
        // until the picker has closed.
        QTimer::singleShot(0, [&] {
            auto *picker = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!picker) {
                ADD_FAILURE() << "no file dialog";
                return;
            }
            EXPECT_EQ(picker->windowTitle(), QStringLiteral("Kapcsolat fájl kiválasztás"));
            picker->selectFile(good);
            // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the
            // call through the base still runs the picker's own version.
            static_cast<QDialog *>(picker)->accept();
        });
        QTest::mouseClick(dlg.sbtnDatabase, Qt::LeftButton);
        EXPECT_EQ(dlg.edFajl->text(), good);
        QTest::mouseClick(dlg.btnEllenorzes, Qt::LeftButton);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, TestOk);
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    // The string gained a closing ";" because picking a file made the dialog build it anew.
    EXPECT_EQ(text, QStringLiteral("Provider=SQLite;Data Source=") + good + QStringLiteral(";"));
}
