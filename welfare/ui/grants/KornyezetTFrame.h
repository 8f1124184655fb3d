#pragma once
// TframeKornyezettanulmany: the environment studies of a grant, each a first examination with its
// result and an optional repeated one, edited in a temporary table of the connection and moved by
// EllKornyezetVizsgalatMove (the grant's rows replaced whole).

#include "welfare/ui/grants/FelvetelKovetes.h"

#include <QDate>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_KornyezetTFrame.h"

class TframeKornyezettanulmany : public TamFelvTmpFrame, public DesignerForm<Ui::TframeKornyezettanulmany> {
    Q_OBJECT
public:
    explicit TframeKornyezettanulmany(QWidget *parent = nullptr);

    // The day new rows take; tests replace it.
    static inline std::function<QDate()> Ma;

    // The host's active staff list of the two staff combos; set before Open.
    void SetDolgozok(Dataset *dolgozok);
    // Creates the temporary table ("#KornyezetvizsgalatTmp") and opens the frame for the grant list.
    void Open(int user, Dataset *master) override;
    // The staff member a new row's first examination starts with (the last one used).
    QVariant UtolsoVegezte;

protected:
    void tbFrTableBeforePost(Dataset &DataSet) override;
    void tbFrTableAfterPost(Dataset &DataSet) override;

private:
    void createDesign();
    void declareFields();
};
