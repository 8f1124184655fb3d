// The script runner window: running (a failing batch selected, everything rolled back, the
// window kept open and locked while it runs), removing text, marking blocks, saving messages.

#include "registry/ui/log/ScriptRun.h"
#include "tests/programs/tavrin/TavrinTestSupport.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"
#include "tests/support/TestEvents.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

using namespace admintest;
using namespace tavrintest;

// Runs the script window against a real table on the engines the suite is instantiated for.
// Scripts reach the editor either by keystrokes (gepel) or from a file (writeFile with open or
// LoadFile), and the result is read back from the database with rows() and from the window's
// message box.
class ScriptRunTest : public TavrinTest {
protected:
    // Types the script over what the editor holds, a line break by Return.
    static void gepel(QTextEdit *edit, const QString &script)
    {
        // The old text is removed by Ctrl+A and Delete, as a user would do it, which needs the
        // focus in the editor.
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        const QStringList sorok = script.split(QLatin1Char('\n'));
        for (int i = 0; i < sorok.size(); ++i) {
            // Return is pressed between the pieces, not after them. "a\n" splits into "a" and an
            // empty piece, so it gives one Return and ends with an empty line.
            if (i > 0)
                QTest::keyClick(edit, Qt::Key_Return);
            typeText(edit, sorok[i]);
        }
    }
    void SetUp() override
    {
        TavrinTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Created after the check for a skipped or failed setup, because it needs the open
        // connection.
        exec(str("CREATE TABLE ScriptAblak (ID INTEGER PRIMARY KEY, Nev VARCHAR(40))"));
    }

    FormPtr<TfrmScriptRun> open(const QString &file = QString())
    {
        FormPtr<TfrmScriptRun> w(CreateForm<TfrmScriptRun>(nullptr, m_admin, file));
        w->Show();
        QApplication::processEvents();
        return w;
    }
    int rows() { return value(str("SELECT COUNT(*) FROM ScriptAblak")).toInt(); }
    // Returns the full path. The file is closed when f goes out of scope, so its content is on
    // disk before the caller loads it.
    QString writeFile(const char *name, const QByteArray &content)
    {
        QFile f(path(str(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    }
};

TEST_P(ScriptRunTest, AFailingBatchIsSelectedAndTheWindowStaysOpen)
{
    // Four batches, of which the third names a table that does not exist and spans two lines.
    // Batches 1 and 2 succeed first, so there is something to roll back, and batch 4 must not be
    // run.
    const QString file = writeFile("negy.sql",
                                   "INSERT INTO ScriptAblak VALUES (1, 'a')\r\nGO\r\n"
                                   "INSERT INTO ScriptAblak VALUES (2, 'b')\r\nGO\r\n"
                                   "UPDATE NincsIlyen SET x = 1\r\nWHERE y = 2\r\nGO\r\n"
                                   "INSERT INTO ScriptAblak VALUES (4, 'd')\r\nGO\r\n");
    auto w = open(file);
    EXPECT_TRUE(w->aRunScript->isEnabled());
    ScriptedMessageBoxes boxes;
    w->aRunScript->trigger();
    // Nothing remains, although the messages below report one changed row for each of the first
    // two batches.
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(w->isVisible());
    // QTextCursor::selectedText separates lines by U+2029, not by a line feed, so the expected
    // text is built with that character.
    EXPECT_EQ(w->reSql->textCursor().selectedText(),
              str("UPDATE NincsIlyen SET x = 1") + QChar(QChar::ParagraphSeparator) + str("WHERE y = 2"));
    const QStringList lines = w->moMessage->toPlainText().split(QLatin1Char('\n'));
    // The comparison stops after the line that names the failing batch, and the closing line is
    // looked for separately, so the error text in between may differ by engine. The quoted command
    // has its line break turned into a blank.
    EXPECT_EQ(lines.mid(0, 7),
              (QStringList{str("Folyamat indítása..."), QString(), str("[1/4] 1 sor módosult."), QString(),
                           str("[2/4] 1 sor módosult."), QString(),
                           str("[3/4] Hibás parancs: \"UPDATE NincsIlyen SET x = 1 WHERE y = 2 ...\"!")}));
    EXPECT_TRUE(lines.contains(str("Folyamat leállítva.")));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().text.startsWith(
        str("A script futtatása a(z) 3. blokknál megszakadt, a változások visszavonva.")));
    EXPECT_TRUE(w->aRunScript->isEnabled());
    EXPECT_TRUE(w->Actexit->isEnabled());
    EXPECT_TRUE(w->sbtnMenu->isEnabled());
    EXPECT_FALSE(w->ProgressBar1->isVisible());

    // Mended, the same window runs it through.
    gepel(w->reSql, w->reSql->toPlainText().replace(str("UPDATE NincsIlyen SET x = 1\nWHERE y = 2"),
                                                    str("UPDATE ScriptAblak SET Nev = 'x'\nWHERE ID = 2")));
    w->aRunScript->trigger();
    // Batches 1, 2 and 4 insert rows and the mended third one changes row 2. The earlier rollback
    // is also needed here, since leftover ids 1 and 2 would collide with the primary key.
    EXPECT_EQ(rows(), 3);
    EXPECT_TRUE(w->moMessage->toPlainText().endsWith(str("Folyamat vége.\n")));
    // Two audit entries after one failed and one complete run, so the record of the failed run is
    // not lost with its rollback.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 10 AND UserID = ?"), {m_admin}).toInt(), 2);
}

TEST_P(ScriptRunTest, WhileItRunsTheWindowAnswersButCannotBeClosedOrRunAgain)
{
    QByteArray script;
    for (int i = 1; i <= 40; ++i)
        script += "INSERT INTO ScriptAblak VALUES (" + QByteArray::number(i) + ", 'x')\r\nGO\r\n";
    auto w = open(writeFile("hosszu.sql", script));
    QStringList seen;
    // A zero timer fires when events are next processed. The run handles events while it works, so
    // this code executes inside the trigger() call below and sees the locked state. The checks are
    // collected in a list and compared afterwards.
    QTimer::singleShot(0, w.get(), [&] {
        seen << (w->Running() ? str("fut") : str("áll"));
        seen << (w->aRunScript->isEnabled() || w->Actexit->isEnabled() || w->sbtnMenu->isEnabled() ? str("nyitva")
                                                                                                   : str("zárva"));
        seen << (w->ProgressBar1->isVisible() ? str("sáv") : str("nincs sáv"));
        // close() is refused during the run, which the visibility check right after it proves. The
        // 40 rows counted at the end show that the attempt did not cut the script short.
        w->close();
        seen << (w->isVisible() ? str("látszik") : str("bezárult"));
    });
    w->aRunScript->trigger();
    EXPECT_EQ(seen, (QStringList{str("fut"), str("zárva"), str("sáv"), str("látszik")}));
    EXPECT_EQ(rows(), 40);
    EXPECT_TRUE(w->isVisible());
}

TEST_P(ScriptRunTest, RunIsOfferedOnlyWithTextAndMessagesAreSaved)
{
    auto w = open();
    EXPECT_FALSE(w->aRunScript->isEnabled());
    // Typed text enables the action and clearing the editor disables it again, so the state
    // follows the content and is not set just once.
    gepel(w->reSql, str("INSERT INTO ScriptAblak VALUES (1, 'a')\nGO\n"));
    EXPECT_TRUE(w->aRunScript->isEnabled());
    w->reSql->clear();
    EXPECT_FALSE(w->aRunScript->isEnabled());
    gepel(w->reSql, str("SELECT 1\nGO\n"));
    w->aRunScript->trigger();
    ASSERT_TRUE(w->SaveMessages(path(str("uzenet.txt"))));
    QFile f(path(str("uzenet.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is UTF-8 with CRLF line ends, while the window's own text uses plain line feeds. A
    // SELECT reports success without a count of changed rows.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              str("Folyamat indítása...\r\n\r\n[1/1] A parancs sikeresen lefutott.\r\n\r\nFolyamat vége.\r\n\r\n"));
}

TEST_P(ScriptRunTest, RemovingTextReplacesEveryOccurrenceByABlank)
{
    auto w = open();
    struct Case {
        const char *script, *text;
        bool lineEnd;
        const char *result;
    };
    // With lineEnd set, a match counts at the end of a line and its line break goes with it: "a
    // --x\nb" becomes "a ", a blank and "b". The "--x" before " d" stays. Without it the line
    // break is kept. Case is ignored in both modes.
    const Case cases[] = {
        {"a --x\nb --X\nc --x d\n", "--x", true, "a  b  c --x d\n"},
        {"SELECT 1\nGO\nSELECT 2\ngo\n", "GO", true, "SELECT 1\n SELECT 2\n "},
        {"a --x\nb\n", "--X", false, "a  \nb\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        gepel(w->reSql, str(c.script));
        QString returned;
        // Has to be registered before the action is triggered, because the action opens the modal
        // dialog that this handler fills in and closes.
        whenModalShown<TfrmDelText>([&](TfrmDelText &d) {
            EXPECT_EQ(d.windowTitle(), str("Szöveg bekérés"));
            retype(d.LabeledEdit1, str(c.text));
            tick(d.CheckBox1, c.lineEnd);
            d.btnOk->click();
        });
        w->aRemoveStr->trigger();
        EXPECT_EQ(w->reSql->toPlainText(), str(c.result));
    }
    // Cancel removes nothing.
    gepel(w->reSql, str("a --x\n"));
    whenModalShown<TfrmDelText>([](TfrmDelText &d) {
        retype(d.LabeledEdit1, str("--x"));
        d.btnCancel->click();
    });
    w->aRemoveStr->trigger();
    EXPECT_EQ(w->reSql->toPlainText(), str("a --x\n"));
}

TEST_P(ScriptRunTest, BlockMarkingPaintsWholeWordsGoNavyAndBold)
{
    auto w = open();
    // The first "GO" starts at position 9, "GOTO" at 12 and the last "go" at 20. GOTO begins with
    // the same letters and must stay unmarked, while case and the place within the line do not
    // matter.
    gepel(w->reSql, str("SELECT 1\nGO\nGOTO x; go\n"));
    QTextCursor caret = w->reSql->textCursor();
    caret.setPosition(3);
    w->reSql->setTextCursor(caret);
    const auto marked = [&](int position) {
        QTextCursor c(w->reSql->document());
        // charFormat() describes the character before the cursor, so the cursor is put one past
        // the position asked about. A cursor of its own leaves the caret of the editor alone.
        c.setPosition(position + 1);
        const QTextCharFormat f = c.charFormat();
        return f.fontWeight() == QFont::Bold && f.foreground().color() == QColor(0, 0, 128);
    };
    EXPECT_FALSE(marked(9));
    w->aBlokk->trigger();
    EXPECT_TRUE(w->aBlokk->isChecked());
    EXPECT_TRUE(marked(9)); // "GO"
    EXPECT_FALSE(marked(12)); // "GOTO"
    EXPECT_TRUE(marked(20)); // "go"
    EXPECT_FALSE(marked(0));
    // The caret was put at 3 beforehand, so marking must not move the user's place in the text.
    EXPECT_EQ(w->reSql->textCursor().position(), 3);
    // Unchecking leaves the marks; a file loaded while checked is marked.
    w->aBlokk->trigger();
    EXPECT_TRUE(marked(9));
    w->aBlokk->trigger();
    ASSERT_TRUE(w->LoadFile(writeFile("jel.sql", "x\r\nGO\r\n")));
    EXPECT_TRUE(marked(2));
}

TEST_P(ScriptRunTest, ScriptsLoadInUtf8OrInCodePage1250)
{
    auto w = open();
    ASSERT_TRUE(w->LoadFile(writeFile("utf8.sql", str("-- Árvíztűrő\r\nGO\r\n").toUtf8())));
    EXPECT_EQ(w->reSql->toPlainText(), str("-- Árvíztűrő\nGO\n"));
    // The same line in code page 1250. Its accented letters are single bytes that do not form
    // valid UTF-8, so the loader has to fall back to the code page, and the editor must show the
    // same text as above.
    ASSERT_TRUE(w->LoadFile(writeFile("cp1250.sql", QByteArray("-- \xc1rv\xedzt\xfbr\xf5\r\nGO\r\n"))));
    EXPECT_EQ(w->reSql->toPlainText(), str("-- Árvíztűrő\nGO\n"));
}

TEST_P(ScriptRunTest, TheMenuAndTheFindWorkOnTheEditor)
{
    auto w = open();
    QStringList items;
    for (QAction *a : w->PopupMenu1->actions())
        items << (a->isSeparator() ? str("-") : a->text());
    EXPECT_EQ(items,
              (QStringList{str("Megnyitás..."), str("Keresés..."), str("Eltávolit..."), str("-"),
                           str("Üzenet mentése..."), str("-"), str("Blokk megjelenítés")}));
    EXPECT_EQ(w->SearchFind1->shortcut(), QKeySequence(str("Ctrl+F")));
    w->reSql->setFocus();
    typeText(w->reSql, str("SELECT 1\nGO\nSELECT 2\n"));
    // The search goes on from the cursor: back to the top first.
    QTest::keyClick(w->reSql, Qt::Key_Home, Qt::ControlModifier);
    // Written in lower case but found as "SELECT 2", so the search ignores case. The hit is left
    // selected in the editor.
    EXPECT_TRUE(w->FindText(str("select 2")));
    EXPECT_EQ(w->reSql->textCursor().selectedText(), str("SELECT 2"));
    EXPECT_FALSE(w->FindText(str("nincs")));
}

// The tests are TEST_P and are not run without this instantiation.
KALVORA_WINDOW_TEST_SUITE(ScriptRunTest);
