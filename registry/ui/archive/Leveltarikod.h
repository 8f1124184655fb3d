#pragma once
// TfrmLeveltarikod (right 11038): the archive-transfer codes, the one-character codes of an
// archive item that say when a file goes to the archive. Codes are changed only: nothing is
// inserted or deleted here. The code takes a digit, "+" or "-", and is unique.

#include "registry/ui/lists/RegisterIkt.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Leveltarikod.h"

class TfrmLeveltarikod : public TfrmRegisterIkt, public DesignerForm<Ui::TfrmLeveltarikod> {
    Q_OBJECT
public:
    // keyField: the key a picker hands back ("kod" or "ID").
    TfrmLeveltarikod(QObject *AOwner, int nUser, int nType, int nFormStyle,
                     const QString &keyField = QStringLiteral("ID"));
    static const RegisterDescription &Description();

protected:
    void RegisterCreate() override;
    void FormCreate(QObject *Sender) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

TfrmLeveltarikod *ShowLeveltarikodFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The codes as a modal picker standing on the row whose keyField holds value; on OK value
// takes the chosen row's keyField.
int ShowLeveltarikodDlg(QObject *pOwner, int nUser, const QString &keyField, QVariant &value);
