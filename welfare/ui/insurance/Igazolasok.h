#pragma once
// TFrm_Igazolasok "Igazolások": the days certificates were made for a report item.

#include "common/ui/base/BaseForm.h"

#include <QStringList>
#include "platform/ui/DesignerForm.h"
#include "ui_Igazolasok.h"

class TFrm_Igazolasok : public TfrmBase, public DesignerForm<Ui::TFrm_Igazolasok> {
    Q_OBJECT
public:
    TFrm_Igazolasok(QObject *AOwner, const QStringList &napok);
};

// Shows the days modally and frees the window.
int ShowIgazolasokDlg(QObject *pOwner, const QStringList &napok);
