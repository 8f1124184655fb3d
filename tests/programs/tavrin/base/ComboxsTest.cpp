// The value dialog: its hint, the length limit, Esc and F12.

#include "registry/ui/base/Comboxs.h"
#include "platform/ui/WindowHost.h"
#include "tests/support/TestCombo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Order matters: the first test expects item 0 as the dialog's initial text, and the second picks
// items by zero-based position, so index 1 gives "<Ugyfelcim>".
const QStringList macros = {QStringLiteral("<Ugyfel>"), QStringLiteral("<Ugyfelcim>"), QStringLiteral("<Adotargy>")};

// Runs handler once the dialog is the active window (shortcuts such as F12 reach only that).
void whenDialogActive(std::function<void(TfrmComboxs &)> handler)
{
    // Lives on the heap because this function returns before the dialog exists; the modal loop
    // inside ShowComboxsDlg then delivers the ticks, so the handler must be armed before that
    // call.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, handler] {
        auto *frame = qobject_cast<ModalFrame *>(QApplication::activeModalWidget());
        auto *dlg = frame ? qobject_cast<TfrmComboxs *>(frame->content()) : nullptr;
        if (!dlg)
            return;
        // Activation may take effect only after control returns to the event loop, so the check is
        // left to the next tick.
        if (!frame->isActiveWindow()) {
            frame->activateWindow();
            return;
        }
        // Stopped before the handler runs, so that events processed during its key presses cannot
        // start it a second time. Deletion is deferred because this lambda still belongs to the
        // timer's connection.
        timer->stop();
        timer->deleteLater();
        handler(*dlg);
    });
    timer->start();
}

} // namespace

TEST(Comboxs, HintLimitAndTheTextOnF12)
{
    QString value = QStringLiteral("régi");
    QString hint, label, title, first;
    whenDialogActive([&](TfrmComboxs &dlg) {
        hint = dlg.ComboBoxvalaszt->toolTip();
        label = dlg.Label1->text();
        title = dlg.windowTitle();
        first = dlg.ComboBoxvalaszt->currentText();
        QLineEdit *edit = dlg.ComboBoxvalaszt->lineEdit();
        // Removes the preselected item, leaving only typed characters to count against the limit.
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("abcdefg"));
        QTest::keyClick(edit, Qt::Key_F12);
    });
    const int result = ShowComboxsDlg(nullptr, 0, QStringLiteral("Kérem adja meg a mezőben beszúrandó makrót"), 5,
                                      value, macros, QStringLiteral("Kérem adja meg makró mezőt"));
    EXPECT_EQ(result, 1);
    // The hint names the passed limit plus one, 5 + 1 = 6, while the seven typed characters come
    // back as five.
    EXPECT_EQ(hint, QStringLiteral("Adja meg az értéket (max 6 karakter)"));
    EXPECT_EQ(label, QStringLiteral("&Kérem adja meg makró mezőt"));
    EXPECT_EQ(title, QStringLiteral("Kérem adja meg a mezőben beszúrandó makrót"));
    EXPECT_EQ(first, QStringLiteral("<Ugyfel>"));
    EXPECT_EQ(value, QStringLiteral("abcde"));
}

TEST(Comboxs, EscCancelsAndKeepsTheValue)
{
    QString value = QStringLiteral("régi");
    whenDialogActive([](TfrmComboxs &dlg) {
        // Moves to another item first, so the unchanged value shows that Esc discards a choice
        // already made.
        EXPECT_TRUE(chooseIndexByKeys(dlg.ComboBoxvalaszt, 2));
        QTest::keyClick(dlg.ComboBoxvalaszt->lineEdit(), Qt::Key_Escape);
    });
    EXPECT_EQ(ShowComboxsDlg(nullptr, 0, QStringLiteral("Makró"), 20, value, macros, QStringLiteral("Makró")), 2);
    EXPECT_EQ(value, QStringLiteral("régi"));

    // A chosen item longer than the limit is taken whole; OK hands it back.
    whenDialogActive([](TfrmComboxs &dlg) {
        EXPECT_TRUE(chooseIndexByKeys(dlg.ComboBoxvalaszt, 1));
        dlg.actOk->trigger();
    });
    // The limit of 3 is far below the item's 11 characters.
    EXPECT_EQ(ShowComboxsDlg(nullptr, 0, QStringLiteral("Makró"), 3, value, macros, QStringLiteral("Makró")), 1);
    EXPECT_EQ(value, QStringLiteral("<Ugyfelcim>"));
}
