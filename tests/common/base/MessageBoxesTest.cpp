/*
 * Opens real message boxes through SoundMessageDlg and checks what the user would see and what the
 * caller gets back. The call blocks until the box closes, so answerBox queues a timer first;
 * inside the box's event loop the timer copies its looks into a SeenBox and then presses a button
 * or Escape. The tests compare that copy and the returned code with their expected values. The
 * fixture sets the application title and the box handler, both global, and clears them afterwards.
 */
#include "common/ui/base/MessageBoxes.h"
#include "platform/core/MessageBoxButtons.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A copy of the box's properties, needed because the checks run after the box has closed.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// Shows a box through the library's routine and answers it from a zero timer: the box is
// already open when the timer fires. An empty label presses Escape.
int answerBox(unsigned char kind, int buttons, const QString &press, SeenBox &seen,
              const QString &text = QStringLiteral("Szöveg"))
{
    // The lambda uses answerBox's own variables by reference, which holds because SoundMessageDlg
    // is still waiting when it runs.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            // Without a box to answer the call could wait forever, so a visible box that is not
            // the active modal one is closed here and the test fails instead of hanging.
            ADD_FAILURE() << "no message box open";
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible())
                    b->done(0);
            return;
        }
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            seen.buttons << b->text();
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        if (press.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton *b : box->buttons())
            if (b->text() == press) {
                b->click();
                return;
            }
        // A wrong label in a test must not leave the box open either: the failure is noted and the
        // box closed.
        ADD_FAILURE() << "no button " << press.toStdString();
        box->done(0);
    });
    return SoundMessageDlg(text, kind, buttons);
}

} // namespace

class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kind 7 has no caption of its own and shows this title.
        setApplicationTitle(QStringLiteral("Szociálpolitika"));
        installMessageBoxes();
    }
    void TearDown() override
    {
        setMessageBoxHandler({});
        setApplicationTitle({});
    }
};

TEST_F(MessageBoxes, KindsButtonSetsAndResults)
{
    // Escape gives the result of the cancelling button: IDCANCEL where there is one, IDNO for Yes
    // and No, and IDOK when OK is the only button.
    const struct {
        unsigned char kind;
        int buttons;
        const char *press; // "" presses Escape
        int result;
        const char *caption;
        QMessageBox::Icon icon;
        QStringList labels;
    } cases[] = {
        {0, MB_OK, "OK", IDOK, "Figyelmeztetés", QMessageBox::Warning, {"OK"}},
        {1, MB_OK, "", IDOK, "Hiba", QMessageBox::Critical, {"OK"}},
        {2, MB_OKCANCEL, "OK", IDOK, "Információ", QMessageBox::Information, {"OK", "Mégse"}},
        {2, MB_OKCANCEL, "Mégse", IDCANCEL, "Információ", QMessageBox::Information, {"OK", "Mégse"}},
        {2, MB_OKCANCEL, "", IDCANCEL, "Információ", QMessageBox::Information, {"OK", "Mégse"}},
        {3, MB_YESNO, "Igen", IDYES, "Megerősítés", QMessageBox::Question, {"Igen", "Nem"}},
        {3, MB_YESNO, "Nem", IDNO, "Megerősítés", QMessageBox::Question, {"Igen", "Nem"}},
        {3, MB_YESNO, "", IDNO, "Megerősítés", QMessageBox::Question, {"Igen", "Nem"}},
        {3, MB_YESNOCANCEL, "Igen", IDYES, "Megerősítés", QMessageBox::Question, {"Igen", "Nem", "Mégse"}},
        {3, MB_YESNOCANCEL, "Nem", IDNO, "Megerősítés", QMessageBox::Question, {"Igen", "Nem", "Mégse"}},
        {3, MB_YESNOCANCEL, "", IDCANCEL, "Megerősítés", QMessageBox::Question, {"Igen", "Nem", "Mégse"}},
        {7, MB_OK, "OK", IDOK, "Szociálpolitika", QMessageBox::NoIcon, {"OK"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(c.kind) + " press '" + c.press + "'");
        SeenBox seen;
        EXPECT_EQ(answerBox(c.kind, c.buttons, QString::fromUtf8(c.press), seen), c.result);
        EXPECT_EQ(seen.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(seen.icon, c.icon);
        QStringList labels = seen.buttons;
        // The order of the buttons may depend on the platform's layout, so both lists are sorted
        // and compared as sets.
        labels.sort();
        QStringList expected = c.labels;
        expected.sort();
        EXPECT_EQ(labels, expected);
        // Taken from the unsorted row, where the first label is the expected default; expected has
        // been reordered by now.
        EXPECT_EQ(seen.defaultButton, c.labels.first());
    }
}

TEST_F(MessageBoxes, TextIsPlainWithCarriageReturnsAsLineBreaks)
{
    SeenBox seen;
    // A lone carriage return becomes one line break, and the pair \r\n also becomes one, not two.
    // The tags come through as they were written.
    answerBox(1, MB_OK, QStringLiteral("OK"), seen, QStringLiteral("Hiba történt <b>itt</b>.\r Hibakód : 547\r\nVége"));
    EXPECT_EQ(seen.text, QStringLiteral("Hiba történt <b>itt</b>.\n Hibakód : 547\nVége"));
}
