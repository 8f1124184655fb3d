/*
 * Shows the given days as a list in a modal window and returns its modal result.
 */
#include "welfare/ui/insurance/Igazolasok.h"

#include "platform/core/MessageBox.h"
#include "ui_Igazolasok.h"

#include <QListWidget>
#include <QPushButton>

TFrm_Igazolasok::TFrm_Igazolasok(QObject *AOwner, const QStringList &napok)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    Ui::TFrm_Igazolasok::setupUi(this);
    ListBox1->addItems(napok);
    // The result is set before closing, so that ShowModal returns IDOK for this button.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        SetModalResult(IDOK);
        Close();
    });
}

int ShowIgazolasokDlg(QObject *pOwner, const QStringList &napok)
{
    FormPtr<TFrm_Igazolasok> form(CreateForm<TFrm_Igazolasok>(pOwner, napok));
    return form->ShowModal();
}
