/*
 * Lets a modal form answer IDOK only for the typed word, which is compared on each text change, on
 * the click, and again after the form has closed.
 */
#include "common/ui/base/IgenKerdes.h"

#include "ui_IgenKerdes.h"

TfrmIgenKerdes::TfrmIgenKerdes(QObject *AOwner, const QString &szMuvelet)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    Ui::TfrmIgenKerdes::setupUi(this);
    lblMuvelet->setText(szMuvelet);
    SetBorderStyle(bsDialog);
    btnOK->setDefault(true);
    // The comparison is exact and case-sensitive: "igen" or "IGEN" with a trailing space keeps the
    // button disabled.
    connect(edIgen, &QLineEdit::textChanged, this, [this](const QString &text) { btnOK->setEnabled(text == IgenSzo); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (edIgen->text() == IgenSzo)
            SetModalResult(IDOK);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
}

void TfrmIgenKerdes::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    edIgen->setFocus();
}

int ShowIgenKerdesDlg(QObject *pOwner, const QString &szMuvelet)
{
    FormPtr<TfrmIgenKerdes> form(CreateForm<TfrmIgenKerdes>(pOwner, szMuvelet));
    return form->ShowModal() == IDOK && form->edIgen->text() == IgenSzo ? IDOK : IDCANCEL;
}
