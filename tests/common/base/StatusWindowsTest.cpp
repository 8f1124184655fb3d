/*
 * Checks the windows that report on running work: the wait window, the progress window and the
 * status message window. The wait window is reached through the shared frmWait, so its tests use a
 * fixture that closes it afterwards, while a status message lives in a variable of its caller. The
 * tests hold windows in QPointers, which turn null on deletion and so show whether a window is
 * really gone. Where deletion is deferred, flushDeletes has to run before that check.
 */
#include "common/ui/base/MessageFrm.h"
#include "common/ui/base/Progress.h"
#include "common/ui/base/Wait.h"
#include "common/model/lib/CommFunc.h"
#include "tests/support/TestEvents.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>
#include <memory>

// Closes whatever wait window a test leaves behind, also after a failed assertion, because frmWait
// is shared by the tests. StopWaiting does nothing when no window is open.
class WaitWindow : public ::testing::Test {
protected:
    void TearDown() override
    {
        StopWaiting();
        flushDeletes();
    }
};

TEST_F(WaitWindow, ShowsUpdatesAndCloses)
{
    QWidget owner;
    // Sets an override cursor so that the later check for none proves it was taken off along the
    // way.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TfrmWait *wait = ShowWaitFrm(&owner, QStringLiteral("Adatok betöltése..."));
    ASSERT_NE(wait, nullptr);
    // The plain pointer would dangle after the window is deleted; this one turns null and can
    // still be asked.
    QPointer<TfrmWait> guard(wait);
    EXPECT_EQ(frmWait, wait);
    EXPECT_TRUE(wait->isVisible());
    EXPECT_TRUE(wait->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(wait->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(wait->size(), QSize(327, 126));
    EXPECT_EQ(wait->Label1->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(wait->Animate1->maximum(), 0); // running
    EXPECT_EQ(getWaitingCaption(), QStringLiteral("Adatok betöltése..."));
    EXPECT_EQ(wait->getWaitingText(), QStringLiteral("Adatok betöltése..."));
    EXPECT_EQ(getOwner(), &owner);
    EXPECT_TRUE(wait->Label2->isHidden());

    // One window height above the centre of the desktop.
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    // The halves are integer divisions. On a 1920 x 1080 desktop at the origin x is 960 - 163 =
    // 797 and y is 540 - 63 - 126 = 351.
    EXPECT_EQ(wait->pos(),
              QPoint(desktop.x() + desktop.width() / 2 - 327 / 2, desktop.y() + desktop.height() / 2 - 126 / 2 - 126));

    Waiting(QStringLiteral("Feldolgozás"), QStringLiteral("(05/125)"));
    EXPECT_EQ(getWaitingCaption(), QStringLiteral("Feldolgozás"));
    EXPECT_FALSE(wait->Label2->isHidden());
    EXPECT_EQ(wait->Label2->text(), QStringLiteral("(05/125)"));
    // Leaving out the second text keeps the one already shown; it neither clears nor hides Label2.
    Waiting(QStringLiteral("Még egy kicsit"));
    EXPECT_FALSE(wait->Label2->isHidden());
    EXPECT_EQ(wait->Label2->text(), QStringLiteral("(05/125)"));

    StopWaiting();
    // No flushDeletes comes first: the window must be gone as soon as StopWaiting returns.
    EXPECT_TRUE(frmWait.isNull());
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(getWaitingCaption(), QString());
    EXPECT_EQ(getOwner(), nullptr);

    // Without a wait window nothing happens.
    StopWaiting();
    // An update alone must not create a window.
    Waiting(QStringLiteral("semmi"), QStringLiteral("x"));
    EXPECT_TRUE(frmWait.isNull());
}

TEST_F(WaitWindow, SecondTextShownFromTheStart)
{
    // The font name stands before the second text in the parameter list, so it has to be given
    // here.
    TfrmWait *wait = ShowWaitFrm(nullptr, QStringLiteral("Másolás"), QStringLiteral("MS Sans Serif"),
                                 QStringLiteral("(01/10)"));
    ASSERT_NE(wait, nullptr);
    EXPECT_FALSE(wait->Label2->isHidden());
    EXPECT_EQ(wait->Label2->text(), QStringLiteral("(01/10)"));
}

TEST_F(WaitWindow, MessageBoxClosesTheWaitWindowFirst)
{
    QPointer<TfrmWait> wait = ShowWaitFrm(nullptr, QStringLiteral("Mentés..."));
    ASSERT_FALSE(wait.isNull());
    // Starts as true, so the test also fails if the handler is never called.
    bool openWhenAsked = true;
    // The handler refers to a local variable, so the previous one must be put back before the test
    // ends.
    MessageBoxHandler previous = setMessageBoxHandler([&](const MessageBoxRequest &) {
        openWhenAsked = !frmWait.isNull();
        return IDOK;
    });
    EXPECT_EQ(SoundMessageDlg2(QStringLiteral("Hiba történt"), mkError, MB_OK), IDOK);
    setMessageBoxHandler(previous);
    EXPECT_FALSE(openWhenAsked);
    EXPECT_TRUE(wait.isNull());
}

TEST_F(WaitWindow, AnOlderWindowStaysUntilItsOwnerIsFreed)
{
    auto owner = std::make_unique<QWidget>();
    QPointer<TfrmWait> first = ShowWaitFrm(owner.get(), QStringLiteral("első"));
    QPointer<TfrmWait> second = ShowWaitFrm(nullptr, QStringLiteral("második"));
    // frmWait follows the newest window only. StopWaiting therefore closes the second, and the
    // first remains until its owner goes.
    EXPECT_EQ(frmWait, second);
    StopWaiting();
    EXPECT_TRUE(second.isNull());
    EXPECT_FALSE(first.isNull());
    // The first window is deleted together with its owner, so no deferred deletion has to be run
    // before the check.
    owner.reset();
    EXPECT_TRUE(first.isNull());

    // An owner that is not a window frees it too.
    auto plainOwner = std::make_unique<QObject>();
    QPointer<TfrmWait> third = ShowWaitFrm(plainOwner.get(), QStringLiteral("harmadik"));
    EXPECT_EQ(getOwner(), plainOwner.get());
    plainOwner.reset();
    // A widget can only have another widget as its Qt parent, so a plain QObject does not delete
    // the window as its child. Pending deletions are run before the window is checked.
    flushDeletes();
    EXPECT_TRUE(third.isNull());
    EXPECT_TRUE(frmWait.isNull());
}

TEST(ProgressWindow, ShowsAPercentageOrACount)
{
    QPointer<TfrmProgress> progress = ShowProgressFrm(nullptr, QStringLiteral("Exportálás"), 10, 0);
    ASSERT_FALSE(progress.isNull());
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Folyamat elindítva..."));
    EXPECT_EQ(progress->Label1->text(), QStringLiteral("Exportálás"));
    EXPECT_EQ(progress->minimumSize(), QSize(290, 110));
    EXPECT_TRUE(progress->Percent());
    EXPECT_EQ(progress->Position(), 0);

    progress->SetPosition(3);
    EXPECT_EQ(progress->llNumber->text(), QStringLiteral("30 %"));
    // The label is read only after a further SetPosition, here and after each change of the
    // maximum.
    progress->SetPercent(false);
    progress->SetPosition(3);
    EXPECT_EQ(progress->Position(), 3);
    EXPECT_EQ(progress->llNumber->text(), QStringLiteral("3/10"));
    // With a maximum of 10, position 15 is cut to 10. Once the maximum is 40 the same 15 has to be
    // set again to show in full.
    progress->SetPosition(15); // kept inside the bar
    EXPECT_EQ(progress->llNumber->text(), QStringLiteral("10/10"));
    progress->SetMax(40);
    progress->SetPosition(15);
    EXPECT_EQ(progress->llNumber->text(), QStringLiteral("15/40"));

    // A bar without a maximum shows nothing done.
    progress->SetMax(0);
    // With a maximum of 0 the position is cut to 0, and the percentage below must come out as 0
    // without a division by zero.
    progress->SetPosition(5);
    EXPECT_EQ(progress->llNumber->text(), QStringLiteral("0/0"));
    progress->SetPercent(true);
    progress->SetPosition(5);
    EXPECT_EQ(progress->llNumber->text(), QStringLiteral("0 %"));

    progress->close();
    // Closing only schedules the deletion, so it has to be carried out before the pointer is
    // checked.
    flushDeletes();
    EXPECT_TRUE(progress.isNull());
}

TEST(ProgressWindow, PercentFormat)
{
    // Halves are rounded up, so 2.5 gives 3 and 99.5 gives 100. Values above 100 are not cut, and
    // thousands are set apart.
    const struct {
        double value;
        const char *text;
    } rows[] = {
        {0, "0 %"}, {2.5, "3 %"}, {33.4, "33 %"}, {99.5, "100 %"}, {100, "100 %"}, {1234, "1 234 %"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(FormatPercent(r.value), QString::fromUtf8(r.text)) << r.value;
}

TEST(StatusMessageWindow, LivesInTheCallersVariable)
{
    QPointer<TfrmMessage> frm;
    ShowMessageFrm(frm, QStringLiteral("Kapcsolódás a következőhöz: szerver"));
    ASSERT_FALSE(frm.isNull());
    // Kept for comparison: the next call must change the texts of this same window and not create
    // another.
    TfrmMessage *first = frm;
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(frm->Title(), QStringLiteral("Folyamat elindítva..."));
    EXPECT_EQ(frm->Text(), QStringLiteral("Kapcsolódás a következőhöz: szerver"));
    EXPECT_TRUE(frm->lbMessage->wordWrap());
    EXPECT_FALSE(frm->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    ShowMessageFrm(frm, QStringLiteral("Betöltés"), QStringLiteral("Indítás"));
    EXPECT_EQ(frm, first);
    EXPECT_EQ(frm->Text(), QStringLiteral("Betöltés"));
    EXPECT_EQ(frm->Title(), QStringLiteral("Indítás"));
    // Without a title the earlier one stays, while the text is replaced.
    ShowMessageFrm(frm, QStringLiteral("Még mindig"));
    EXPECT_EQ(frm->Title(), QStringLiteral("Indítás"));

    // An empty text closes the window and clears the variable at once; repeated on an empty
    // variable it does nothing.
    ShowMessageFrm(frm, QString());
    EXPECT_TRUE(frm.isNull());
    ShowMessageFrm(frm, QString());
    EXPECT_TRUE(frm.isNull());

    // A window closed by other means leaves the variable empty; the next text makes a new one.
    ShowMessageFrm(frm, QStringLiteral("Újra"));
    frm->close();
    flushDeletes();
    EXPECT_TRUE(frm.isNull());
    ShowMessageFrm(frm, QStringLiteral("Harmadszor"));
    ASSERT_FALSE(frm.isNull());
    // There is no fixture here to clean up, so the test closes its last window itself.
    ShowMessageFrm(frm, QString());
}

TEST(StatusMessageWindow, OwnedWindowGoesWithItsOwner)
{
    auto owner = std::make_unique<QWidget>();
    QPointer<TfrmMessage> frm = ShowMessageFrm(owner.get(), QStringLiteral("Szöveg"), QStringLiteral("Cím"));
    EXPECT_EQ(frm->Title(), QStringLiteral("Cím"));
    // It has the owner as parent but must still be a window of its own, not a child drawn inside
    // the owner.
    EXPECT_TRUE(frm->isWindow());
    owner.reset();
    EXPECT_TRUE(frm.isNull());
}
