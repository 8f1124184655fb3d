#pragma once
// TfrmAlszamallapota "Alszám állapotai" (right 11044): the states of sub-numbers
// (IktAlszamallapot) with their two flags and signal colour. The colour is stored as a Windows
// colour integer (blue in the high byte, 0 for none) and converted only for painting; rows of a
// state with a colour are drawn in it.

#include "registry/ui/lists/AllapotZimraIkt.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Alszamallapotai.h"

class TfrmAlszamallapota : public TfrmAllapotZimraIkt, public DesignerForm<Ui::TfrmAlszamallapota> {
    Q_OBJECT
public:
    TfrmAlszamallapota(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // The colour combo: "Egyéni színek..." (the colour dialog), the standard colours and, for
    // a colour of none of them, "Egyéni ...".
    // The Windows colour the combo shows; SetSelectedColor adds "Egyéni ..." when needed.
    int SelectedColor() const;
    void SetSelectedColor(int color);
    // "...": the colour dialog at the combo's colour; OK sets the combo.
    void aColorExecute();
    // Tests answer the colour dialog: the chosen colour, or an invalid one for cancel.
    static inline std::function<QColor(QWidget *parent, const QColor &initial)> ColorChooser;

protected:
    void FormCreate(QObject *Sender) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;

private:
    void updateColorControls();
};

TfrmAlszamallapota *ShowAlszamallapotaFrm(QObject *pOwner, int nUser, bool bOneFrm);
