#pragma once
// TFRMJovAdatok "Jövedelem adatok": the income box of the loan's per-capita dialog. Six category
// boxes under their long labels and the read-only total; "..." (and closing the box) sets the
// total to the sum of the non-blank boxes. OK takes every box over into the work table's current
// row, a blank box clearing its value; the caller saves the row whatever the result.

#include "common/ui/base/BaseForm.h"

#include <QList>
#include "platform/ui/DesignerForm.h"
#include "ui_JovAdatok.h"

class Dataset;
class QLabel;
class QLineEdit;

class TFRMJovAdatok : public TfrmBase, public DesignerForm<Ui::TFRMJovAdatok> {
    Q_OBJECT
public:
    TFRMJovAdatok(QObject *AOwner, Dataset *work);

    // "...": the total from the non-blank category boxes.
    void OsszesenExecute();
    // OK: the boxes into the work table's current row (being edited by the caller).
    void OKExecute();

    QList<QLabel *> lbKategoriak;
    QList<QLineEdit *> edKategoriak;

protected:
    void FormClose(QObject *Sender, TCloseAction &Action) override;

private:
    Dataset *m_work;
};
