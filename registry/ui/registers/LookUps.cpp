/*
 * Fills a combo box from a table named at run time and returns the key of the row the user picks.
 * ShowLookUpsDlg builds the dialog, has Feltolt load it and shows it only if that succeeds. Kulcs
 * is the one reading of the choice: the OK button's state, its click and the key handed to the
 * caller all rest on it.
 */
#include "registry/ui/registers/LookUps.h"

#include "common/model/base/DataModule.h"
#include "platform/data/Dataset.h"
#include "registry/model/registers/LookUpsService.h"
#include "ui_LookUps.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TfrmLookUps::TfrmLookUps(QObject *AOwner, int nUser)
    : TfrmBase(AOwner, 0, FormStyleModal),
      m_user(nUser)
{
    Ui::TfrmLookUps::setupUi(this);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (!Kulcs().isNull())
            FinishDialog(IDOK);
    });
    connect(btnMegsem, &QPushButton::clicked, this, [this] { FinishDialog(IDCANCEL); });
    connect(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, [this] { okAllapot(); });
    okAllapot();
}

bool TfrmLookUps::Feltolt(const QString &table, const QString &keyField, const QString &listField)
{
    DBLookupComboBox1->clear();
    try {
        const LookUpsService service(DataModule1->adbOmnira());
        const std::optional<QString> sql = service.Lekerdezes(table, keyField, listField);
        if (!sql) {
            ShowErrorMessage(LookUpsService::Ismeretlen(table));
            return false;
        }
        for (const LookUpsSor &sor : service.Sorok(*sql))
            DBLookupComboBox1->addItem(sor.szoveg, sor.kulcs);
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return false;
    }
    // Qt makes the first item added to an empty combo current. Without this reset OK would be
    // enabled on a row nobody chose.
    DBLookupComboBox1->setCurrentIndex(-1);
    okAllapot();
    return true;
}

QVariant TfrmLookUps::Kulcs() const
{
    // A row whose key is NULL counts as no choice, so OK stays disabled on it.
    const QVariant v = DBLookupComboBox1->currentIndex() < 0 ? QVariant() : DBLookupComboBox1->currentData();
    return v.isNull() || !v.isValid() ? QVariant() : v;
}

void TfrmLookUps::okAllapot()
{
    btnOK->setEnabled(!Kulcs().isNull());
}

int ShowLookUpsDlg(QObject *pOwner, int nUser, const QString &caption, int &key, const QString &label,
                   const QString &listField, const QString &keyField, const QString &table)
{
    FormPtr<TfrmLookUps> form(CreateForm<TfrmLookUps>(pOwner, nUser));
    form->SetDialogForm();
    form->setWindowTitle(caption);
    form->Label1->setText(label);
    if (!form->Feltolt(table, keyField, listField))
        return IDCANCEL;
    const int result = form->ShowModal();
    // key is written only on OK; after any other result the caller still has its old value.
    if (result == IDOK)
        key = form->Kulcs().toInt();
    return result;
}
