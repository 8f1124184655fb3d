#pragma once
// The period dialog (TFIdoszak): a from-month and a to-month. Both start in the current
// year, January and December; GetFrom and GetTo answer the first day of the chosen months.
// The caller shows it modally (exec: 1 OK, 2 Cancel) and reads the two dates after OK.

#include <QDate>
#include <QDialog>
#include "platform/ui/DesignerForm.h"
#include "ui_Idoszak.h"

class TFIdoszak : public QDialog, public DesignerForm<Ui::TFIdoszak> {
    Q_OBJECT
public:
    // CreateEx: info is the question shown above the two months.
    TFIdoszak(QWidget *AOwner, const QString &info);

    QDate GetFrom() const;
    QDate GetTo() const;

    void reject() override;
};
