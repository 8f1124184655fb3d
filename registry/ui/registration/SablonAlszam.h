#pragma once
// TfrmSablonAlszam "Alszám sablonok" (right 11008): the sub-number templates (IktSablonAlszam)
// on the pages "Adatok" and "Elintézett". A new template starts with the subject
// "<Ugyfel> <Ugyfelcim>" and active; "Makró mezők" in the subject's pop-up menu inserts a macro
// at the caret. The year's data-sheet captions name "Döntés formája", "Döntést hozó szerv" and
// "Eljárás jellege". In an institutional registry "Előadó" reads "Dolgozó" and "Címzett" and
// "Eljárás jellege" are hidden. As a picker (ShowSablonAlszamDlg) its OK needs an active
// template.

#include "registry/ui/lists/BaseZimraIkt.h"
#include "platform/ui/DesignerForm.h"
#include "ui_SablonAlszam.h"

class TfrmSablonAlszam : public TfrmBaseZimraIkt, public DesignerForm<Ui::TfrmSablonAlszam> {
    Q_OBJECT
public:
    TfrmSablonAlszam(QObject *AOwner, int nUser, int nType, int nFormStyle);

    void ActmakrocomboExecute();
    void MakroBeszuras(const QString &makro);

    QAction *actEloado = nullptr, *actHataridoOka = nullptr, *actUgyiratjellege = nullptr, *actBekuldo = nullptr,
            *acCimzett = nullptr, *Acteljaras = nullptr, *actHatForma = nullptr, *actHatTipus = nullptr,
            *actHatHozoszerv = nullptr, *actHatTartalma = nullptr, *actRegTev = nullptr, *actElintIdo = nullptr;
    QList<Dataset *> Listak;

protected:
    void FormCreate(QObject *Sender) override;
    void quMasterNewRecord(Dataset &DataSet) override;
};

TfrmSablonAlszam *ShowSablonAlszamFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The window as a modal picker "Alszám sablon választása" standing on value; on OK value takes
// the chosen template's key. The mode ("F" main-number window, "G" collective window) does not
// change it. Returns the modal result.
int ShowSablonAlszamDlg(QObject *pOwner, int nUser, const QString &mode, QVariant &value);
