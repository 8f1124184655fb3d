/*
 * Asks for one line of text in a modal dialog. The constructor prepares the edit and its length
 * limit, the buttons set the modal result, and ShowInputStringDlg copies the text back only after
 * OK.
 */
#include "invoicing/ui/dialogs/InputString.h"

#include "ui_InputString.h"

TfrmInputString::TfrmInputString(QObject *AOwner, const QString &prompt, const QString &caption, const QString &text,
                                 int maxLength)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    Ui::TfrmInputString::setupUi(this);
    SetBorderStyle(bsDialog);
    setWindowTitle(caption);
    // The ampersand makes the prompt's first letter its keyboard mnemonic.
    lblPrompt->setText(QLatin1Char('&') + prompt);
    if (maxLength > 0) {
        edText->setMaxLength(maxLength);
        edText->setToolTip(QStringLiteral("Adja meg az értéket (max %1 karakter)").arg(maxLength));
        // The preset obeys the same limit as typing: with maxLength 4, "ABCDEF" is shown as
        // "ABCD".
        edText->setText(text.left(maxLength));
    } else {
        edText->setText(text);
    }
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(IDOK); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
}

void TfrmInputString::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    edText->setFocus();
}

bool ShowInputStringDlg(const QString &prompt, const QString &caption, QString &text, int maxLength)
{
    FormPtr<TfrmInputString> form(CreateForm<TfrmInputString>(nullptr, prompt, caption, text, maxLength));
    if (form->ShowModal() != IDOK)
        return false;
    text = form->edText->text();
    return true;
}
