/*
 * Asks whether to print or preview and, for printing, how many copies. The radio buttons and the
 * number are folded into one value by Peldanyszam, which ShowPeldanyszamDlg splits again into
 * copies and print.
 */
#include "invoicing/ui/dialogs/PeldanyszamInput.h"

#include "ui_PeldanyszamInput.h"

#include <QEvent>
#include <QRegularExpressionValidator>
#include <QTimer>

TfrmPeldanyszamInput::TfrmPeldanyszamInput(QObject *AOwner, int userID)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    Q_UNUSED(userID) // the caller's user; the dialog keeps no setting of its own
    Ui::TfrmPeldanyszamInput::setupUi(this);
    SetBorderStyle(bsDialog);
    // The pattern must match the whole text, so "3" is accepted and a second digit is blocked.
    edPeldanyszam->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]")), edPeldanyszam));
    edPeldanyszam->installEventFilter(this);
    connect(rbNyomtatas, &QRadioButton::toggled, this, [this](bool on) {
        lblPeldanyszam->setVisible(on);
        edPeldanyszam->setVisible(on);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(IDOK); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
}

int TfrmPeldanyszamInput::Peldanyszam() const
{
    return rbMegtekintes->isChecked() ? -1 : edPeldanyszam->text().toInt();
}

// The selection is queued until the press has been handled, since the edit's own handling places
// the cursor and would clear a selection made here.
bool TfrmPeldanyszamInput::eventFilter(QObject *watched, QEvent *event)
{
    // A click into the number selects it, so the digit typed replaces it.
    if (watched == edPeldanyszam && event->type() == QEvent::MouseButtonPress)
        QTimer::singleShot(0, edPeldanyszam, &QLineEdit::selectAll);
    return TfrmBase::eventFilter(watched, event);
}

bool ShowPeldanyszamDlg(QObject *owner, int userID, const QString &title, int &copies, bool &print)
{
    Q_UNUSED(title)
    FormPtr<TfrmPeldanyszamInput> form(CreateForm<TfrmPeldanyszamInput>(owner, userID));
    if (form->ShowModal() != IDOK) {
        copies = 0;
        print = false;
        return false;
    }
    copies = form->Peldanyszam();
    // The preview's -1 gives print false; a typed 3 gives copies 3 and print true.
    print = copies >= 0;
    return true;
}
