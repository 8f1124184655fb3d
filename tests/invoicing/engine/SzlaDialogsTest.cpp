// The engine's four dialogs driven by keys and clicks: the copies dialog, the prefix input, the
// storno date dialog that remembers its choice, the progress window that refuses to close or
// asks first; and the engine asking the prefix through the real input.

#include "invoicing/model/engine/SzlaDM.h"
#include "invoicing/ui/dialogs/InputString.h"
#include "invoicing/ui/dialogs/PeldanyszamInput.h"
#include "invoicing/ui/dialogs/PrintProgress.h"
#include "invoicing/ui/dialogs/StornoSzamla.h"
#include "invoicing/ui/dialogs/SzlaDialogsUi.h"
#include "platform/core/MessageBox.h"
#include "tests/invoicing/engine/SzlaEngineTestSupport.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestModal.h"

#include <QTemporaryDir>
#include <QTest>

using namespace szlatest;

// These tests open the real windows. A modal call blocks until its dialog closes, so
// whenModalShown has to register the keys and clicks before the call is made, and the results are
// compared after it returns. The progress window is not modal and is driven directly through the
// pointer the test owns. The last test joins both sides: the engine opens the input itself and the
// typed prefix must reach the database.
TEST(SzlaDialogs, CopiesDialogGivesPreviewCopiesOrNothing)
{
    struct Case {
        const char *digit;
        bool megtekintes;
        bool ok;
        int copies;
        bool print;
    };
    // Preview gives -1 copies and no print whatever digit was typed. Zero copies confirmed with OK
    // still count as a print, while Cancel gives 0 and false.
    const Case cases[] = {
        {"7", true, true, -1, false},
        {"3", false, true, 3, true},
        {"0", false, true, 0, true},
        {"5", false, false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.digit);
        bool labelHidden = false;
        whenModalShown<TfrmPeldanyszamInput>([&](TfrmPeldanyszamInput &f) {
            EXPECT_EQ(f.windowTitle(), str("Számla nyomtatása vagy megtekintése"));
            EXPECT_EQ(f.edPeldanyszam->text(), str("1"));
            // A click selects the number: the digit typed replaces it.
            QTest::mouseClick(f.edPeldanyszam, Qt::LeftButton);
            // The selection may come only after the click has been handled. Typing too early would
            // add the digit to the 1 and give a two-digit number.
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.edPeldanyszam->selectedText() == str("1"); }));
            QTest::keyClicks(f.edPeldanyszam, QString::fromLatin1(c.digit));
            EXPECT_EQ(f.edPeldanyszam->text(), QString::fromLatin1(c.digit));
            if (c.megtekintes) {
                // The click goes near the left edge, onto the button's circle, because the default
                // centre of a wide radio button can lie outside the part that reacts.
                QTest::mouseClick(f.rbMegtekintes, Qt::LeftButton, {}, QPoint(5, f.rbMegtekintes->height() / 2));
                // Read here because the dialog's widgets may be gone once the call returns.
                labelHidden = f.lblPeldanyszam->isHidden() && f.edPeldanyszam->isHidden();
            }
            QTest::mouseClick(c.ok ? f.btnOK : f.btnCancel, Qt::LeftButton);
        });
        // Starting values that no case expects as a copy count, so an output left unwritten shows
        // up, also after Cancel.
        int copies = 99;
        bool print = true;
        EXPECT_EQ(ShowPeldanyszamDlg(nullptr, 1, str("Stornó számla készítése"), copies, print), c.ok);
        EXPECT_EQ(copies, c.copies);
        EXPECT_EQ(print, c.print);
        EXPECT_EQ(labelHidden, c.megtekintes);
    }
}

TEST(SzlaDialogs, TextInputCutsThePresetToItsLengthAndCancelKeepsTheText)
{
    whenModalShown<TfrmInputString>([](TfrmInputString &f) {
        EXPECT_EQ(f.windowTitle(), str("Számla előtagja"));
        EXPECT_EQ(f.lblPrompt->text(), str("&Most megadhatja a számla előtagját:"));
        // The eight-letter preset is cut to five, so the field is already full when it opens.
        EXPECT_EQ(f.edText->text(), str("ABCDE"));
        EXPECT_EQ(f.edText->toolTip(), str("Adja meg az értéket (max 5 karakter)"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.edText->hasFocus(); }));
        QTest::keyClick(f.edText, Qt::Key_End);
        // X and Y are refused because the field is full. Backspace then removes the E, Z fits in
        // its place, and ABCDE becomes ABCDZ.
        QTest::keyClicks(f.edText, str("XY"));
        QTest::keyClick(f.edText, Qt::Key_Backspace);
        QTest::keyClicks(f.edText, str("Z"));
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
    });
    QString text = str("ABCDEFGH");
    EXPECT_TRUE(ShowInputStringDlg(str("Most megadhatja a számla előtagját:"), str("Számla előtagja"), text, 5));
    EXPECT_EQ(text, str("ABCDZ"));

    whenModalShown<TfrmInputString>([](TfrmInputString &f) {
        QTest::keyClicks(f.edText, str("Q"));
        QTest::mouseClick(f.btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(ShowInputStringDlg(str("Előtag:"), str("Számla előtagja"), text, 5));
    // The typed Q is dropped: Cancel leaves the caller's text as the first dialog set it.
    EXPECT_EQ(text, str("ABCDZ"));
}

namespace szladialogtest {

// The user's settings in a folder of the test.
class SettingsFolder {
public:
    // qgetenv returns an empty array both for an unset and for an empty variable, so m_had is
    // needed to know which state to restore.
    SettingsFolder()
        : m_had(qEnvironmentVariableIsSet("KALVORA_SETTINGS_DIR")),
          m_old(qgetenv("KALVORA_SETTINGS_DIR"))
    {
        qputenv("KALVORA_SETTINGS_DIR", m_dir.path().toUtf8());
    }
    ~SettingsFolder()
    {
        if (m_had)
            qputenv("KALVORA_SETTINGS_DIR", m_old);
        else
            qunsetenv("KALVORA_SETTINGS_DIR");
    }

private:
    QTemporaryDir m_dir;
    bool m_had;
    QByteArray m_old;
};

} // namespace szladialogtest

TEST(SzlaDialogs, StornoDateDialogReopensWithTheLastChoice)
{
    // Has to exist before the first dialog opens, as the test expects no earlier choice to be
    // found.
    szladialogtest::SettingsFolder settings;
    whenModalShown<TfrmStornoSzamla>([](TfrmStornoSzamla &f) {
        EXPECT_EQ(f.windowTitle(), str("Jóváíró számla készítése"));
        EXPECT_EQ(f.dtpKelte->date(), QDate(2026, 4, 1));
        // In an empty settings folder the original dates are chosen.
        EXPECT_TRUE(f.rbEredeti->isChecked());
        EXPECT_TRUE(typeDay(f.dtpKelte, QDate(2026, 4, 7)));
        // Choosing the new date is what turns eredeti to false for the caller; the date itself
        // comes back in kelte.
        QTest::mouseClick(f.rbKelte, Qt::LeftButton, {}, QPoint(5, f.rbKelte->height() / 2));
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
    });
    bool eredeti = true;
    QDate kelte(2026, 4, 1);
    EXPECT_TRUE(ShowStornoSzamlaDlg(nullptr, str("Jóváíró számla készítése"), 3, eredeti, kelte));
    EXPECT_FALSE(eredeti);
    EXPECT_EQ(kelte, QDate(2026, 4, 7));

    bool reopened = false;
    whenModalShown<TfrmStornoSzamla>([&](TfrmStornoSzamla &f) {
        reopened = f.rbKelte->isChecked();
        // Switches the choice before cancelling, so the third opening can tell whether Cancel
        // stored it.
        QTest::mouseClick(f.rbEredeti, Qt::LeftButton, {}, QPoint(5, f.rbEredeti->height() / 2));
        QTest::mouseClick(f.btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(ShowStornoSzamlaDlg(nullptr, str("Stornó számla készítése"), 3, eredeti, kelte));
    EXPECT_TRUE(reopened);
    EXPECT_EQ(kelte, QDate(2026, 4, 7));
    // Cancel stored nothing: the last confirmed choice stays.
    whenModalShown<TfrmStornoSzamla>([&](TfrmStornoSzamla &f) {
        reopened = f.rbKelte->isChecked();
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowStornoSzamlaDlg(nullptr, str("Stornó számla készítése"), 3, eredeti, kelte));
    EXPECT_TRUE(reopened);
    EXPECT_FALSE(eredeti);
}

TEST(SzlaDialogs, ProgressWindowRefusesToCloseWithoutCancelAndAsksWithIt)
{
    {
        // The caller owns the window, and the block destroys it before the second one is opened.
        std::unique_ptr<TfrmPrintProgress> f(ShowPrintProgress(str("Számlák elkészítése"), 3, false));
        EXPECT_EQ(f->windowTitle(), str("Kérem várjon, a rendszer dolgozik."));
        EXPECT_EQ(f->lblText->text(), str("Számlák elkészítése"));
        EXPECT_EQ(f->lblSzamlalo->text(), str("0 / 3 tétel"));
        EXPECT_TRUE(f->btnMegsem->isHidden());
        EXPECT_FALSE(f->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        StepPrintProgress(f.get());
        EXPECT_EQ(f->lblSzamlalo->text(), str("1 / 3 tétel"));
        EXPECT_EQ(f->ProgressBar1->value(), 1);
        // A Yes is kept ready: if Escape or close() asked for confirmation, the window would be
        // cancelled. No box shown and the window still visible prove that it refuses without
        // asking.
        ScriptedMessageBoxes boxes({IDYES});
        QTest::keyClick(f.get(), Qt::Key_Escape);
        EXPECT_FALSE(f->close());
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->Cancelled());
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    std::unique_ptr<TfrmPrintProgress> f(ShowPrintProgress(str("Számlák nyomtatóra küldése"), 5, true));
    EXPECT_FALSE(f->btnMegsem->isHidden());
    EXPECT_EQ(f->btnMegsem->toolTip(), str("A folyamat megszakítása."));
    // Answers are used in order. No keeps the window open and uncancelled, and Yes on the second
    // click hides it and sets Cancelled().
    ScriptedMessageBoxes boxes({IDNO, IDYES});
    QTest::mouseClick(f->btnMegsem, Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->Cancelled());
    QTest::mouseClick(f->btnMegsem, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    // The window is hidden but not destroyed, so the loop that owns it can still read the flag.
    EXPECT_TRUE(f->Cancelled());
    // Stops the test here if a box is missing, since at() needs a valid index.
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().at(0).text, str("Biztosan megszakítja a folyamatot?"));
    EXPECT_EQ(boxes.shown().at(0).caption, str("Megerősítés:"));
    EXPECT_EQ(boxes.shown().at(0).buttons, MB_YESNO);
}

class SzlaDialogsEngine : public SchemaDbTest {
protected:
    SzlaDialogsEngine()
        : SchemaDbTest(QStringLiteral("szladialog"))
    {
    }
};

// The supplier is added without a numbering row, which is what makes the engine ask. Return in the
// text field confirms the dialog without a click on OK.
TEST_P(SzlaDialogsEngine, FirstInvoiceOfTheYearTakesThePrefixTypedIntoTheInput)
{
    addSzallito(conn, 3);
    const int id = addMunkaSzamla(conn, 3, QDate(2026, 3, 2), QDate(2026, 3, 2), {{"10", "1", "0", "27"}});
    whenModalShown<TfrmInputString>([](TfrmInputString &f) {
        EXPECT_EQ(f.edText->text(), QString());
        QTest::keyClicks(f.edText, str("ABC"));
        QTest::keyClick(f.edText, Qt::Key_Return);
    });
    SzlaDialogsUi dialogs;
    TSzlaDM dm(conn, dialogs);
    EXPECT_TRUE(dm.FinishSzamlak(1, {id}, 0, 0));
    EXPECT_EQ(one(str("SELECT Szamlaszam FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"), {id}).toString(),
              str("ABC-0001/2026"));
    // The new row holds the next number to give out: 1 went to this invoice, so 2 is stored.
    EXPECT_EQ(
        one(str("SELECT KovetkezoSzamlaSzam FROM SzlaSzallitoSzamlaszam WHERE SzallitoID = 3 AND Ev = 2026")).toInt(),
        2);
}

KALVORA_WINDOW_TEST_SUITE(SzlaDialogsEngine);
