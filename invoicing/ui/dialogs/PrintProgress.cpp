/*
 * Shows the progress of a batch that runs on the interface thread. Each step moves the bar and
 * lets waiting events through, which is how a click on the close button reaches closeEvent and
 * sets the flag the batch reads.
 */
#include "invoicing/ui/dialogs/PrintProgress.h"

#include "ui_PrintProgress.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/WindowHost.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>

TfrmPrintProgress::TfrmPrintProgress(const QString &text, int steps, bool cancel)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint
                  | (cancel ? Qt::WindowCloseButtonHint : Qt::WindowType(0))),
      m_cancel(cancel)
{
    Ui::TfrmPrintProgress::setupUi(this);
    lblText->setText(text);
    ProgressBar1->setMaximum(steps);
    ProgressBar1->setValue(0);
    btnMegsem->setVisible(cancel);
    connect(btnMegsem, &QPushButton::clicked, this, &QWidget::close);
    showCounter();
}

void TfrmPrintProgress::Step()
{
    // Steps beyond the maximum are held there: after a sixth call with 5 steps the counter still
    // reads 5 / 5.
    ProgressBar1->setValue(qMin(ProgressBar1->value() + 1, ProgressBar1->maximum()));
    showCounter();
    QCoreApplication::processEvents();
}

void TfrmPrintProgress::showCounter()
{
    lblSzamlalo->setText(QStringLiteral("%1 / %2 tétel").arg(ProgressBar1->value()).arg(ProgressBar1->maximum()));
}

void TfrmPrintProgress::closeEvent(QCloseEvent *event)
{
    // The close is refused in every case, so the window ends only when its creator deletes it; a
    // confirmed cancel merely hides it.
    event->ignore();
    if (!m_cancel || m_cancelled)
        return;
    if (ShowMessageBox(QStringLiteral("Biztosan megszakítja a folyamatot?"), QStringLiteral("Megerősítés:"),
                       MB_ICONQUESTION, MB_YESNO)
        != IDYES)
        return;
    m_cancelled = true;
    hide();
}

void TfrmPrintProgress::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape takes the same way as the close button, including the question.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

TfrmPrintProgress *ShowPrintProgress(const QString &text, int steps, bool cancel)
{
    auto *form = new TfrmPrintProgress(text, steps, cancel);
    centerOn(form);
    form->show();
    QCoreApplication::processEvents();
    return form;
}

void StepPrintProgress(TfrmPrintProgress *form)
{
    // A null form is allowed, so a caller without a window can step too.
    if (form)
        form->Step();
}
