#pragma once
// The progress window of batch operations on invoices: a text, a bar and "n / m tétel". It stays
// on top of the main window. Without cancel it has no border icons and cannot be closed by the
// user; with cancel, closing it (or "Mégsem") asks first, and Yes hides it, which the batch
// checks before each step.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include "platform/ui/DesignerForm.h"
#include "ui_PrintProgress.h"

class TfrmPrintProgress : public QWidget, public DesignerForm<Ui::TfrmPrintProgress> {
    Q_OBJECT
public:
    TfrmPrintProgress(const QString &text, int steps, bool cancel);

    void Step();
    // The user closed the window and confirmed.
    bool Cancelled() const { return m_cancelled; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showCounter();

    bool m_cancel = false;
    bool m_cancelled = false;
};

// Creates the window (owned by the application: the caller deletes it when done) and shows it.
TfrmPrintProgress *ShowPrintProgress(const QString &text, int steps, bool cancel);
void StepPrintProgress(TfrmPrintProgress *form);
