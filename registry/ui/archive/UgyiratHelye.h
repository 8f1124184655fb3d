#pragma once
// TfrmUgyiratHelye "Ügyirat helye" (right 11005): the case-file locations with their marker
// colour. In institutional mode the locations of local-government offices are not listed.
// Rows with a colour are drawn in it; "Módosít" opens the colour dialog while editing, and the
// save writes the box's colour before the checks. The page "Részletes" (the exact place) is
// hidden.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"

#include <QColor>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_UgyiratHelye.h"

class TfrmUgyiratHelye : public TfrmRegister, public DesignerForm<Ui::TfrmUgyiratHelye> {
    Q_OBJECT
public:
    TfrmUgyiratHelye(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    Dataset *quHely = nullptr;
    DataSource *dsHely = nullptr;

    // The colour of the box as the stored Windows colour.
    int Szin() const { return m_szin; }
    // "Módosít": the colour dialog at the box's colour; its choice paints the box.
    void ModositExecute();
    // Tests answer the colour dialog: the chosen colour, or an invalid one for cancel.
    static inline std::function<QColor(QWidget *parent, const QColor &initial)> ColorChooser;

protected:
    void RegisterCreate() override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;

private:
    void festes(int szin);

    int m_szin = 0;
};

TfrmUgyiratHelye *ShowUgyiratHelyeFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The locations as a modal picker standing on id; on OK id takes the chosen row's ID.
int ShowUgyiratHelyeDlg(QObject *pOwner, int nUser, QVariant &id);
