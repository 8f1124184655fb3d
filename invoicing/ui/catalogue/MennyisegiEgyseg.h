#pragma once
// TfrmMennyisegiEgyseg "Mennyiségi egység": the quantity units of the invoice items, listed by
// the "Listázás" choice "Aktív" or "Inaktív". Changes need right 5001. A unit needs its name
// and abbreviation, and no other unit may have both the same.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_MennyisegiEgyseg.h"

class QComboBox;

class TfrmMennyisegiEgyseg : public TfrmRegister, public DesignerForm<Ui::TfrmMennyisegiEgyseg> {
    Q_OBJECT
public:
    TfrmMennyisegiEgyseg(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // Design
    QComboBox *cbListazas = nullptr;

protected:
    void RegisterCreate() override;
};

// A child of the main window (the open one with bOneFrm).
TfrmMennyisegiEgyseg *ShowMennyisegiEgysegFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Modal picker standing on the unit whose szTableID column holds Value; on OK Value takes that
// column of the chosen unit (the invoice editor asks for "MEgyseg"). Returns the modal result.
int ShowMennyisegiEgysegDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value);
// Modal picker bound to Field: on OK the field (its record put into edit) takes the chosen
// unit's szTableID column. Returns the modal result.
int ShowMennyisegiEgysegDlgField(QObject *pOwner, int nUser, const QString &szTableID, Field *Field);
