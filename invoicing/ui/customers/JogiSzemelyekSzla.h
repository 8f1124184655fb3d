#pragma once
// TfrmJogiSzemelyekSzla "Jogi személyek": the invoicing program's legal-entity customers, right
// 4010, on the legal persons window of the shared register. Its list carries the registry
// number, the company registration and statistical numbers and the legal form's short name
// (the list report prints it); a new entity gets "2" and the office's town code as registry
// number and the empty legal form; an active entity's tax number is refused on another active
// one. The site's "Számlázási cím" box marks the seat; an account is refused when the entity
// has it already, and a wrong one is shown red without stopping the save.

#include "common/ui/legalpersons/JogiSzemelyekOnk.h"
#include "platform/ui/DesignerForm.h"
#include "ui_JogiSzemelyekSzla.h"

class TfrmJogiSzemelyekSzla : public TfrmJogiSzemelyekOnk, public DesignerForm<Ui::TfrmJogiSzemelyekSzla> {
    Q_OBJECT
public:
    TfrmJogiSzemelyekSzla(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The legal form a new entity takes.
    QVariant UresTarsasagiFormaID() const { return m_uresForma; }

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;

private:
    static void declareFields(Dataset &ds);
    QVariant m_uresForma;
};

// The window as a child of the main window (the open one brought forward with bOneFrm).
TfrmJogiSzemelyekSzla *ShowJogiSzemelyekSzlaFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Modal chooser keyed by "JogiSzemelyID" standing on Value; on OK (1) Value takes the chosen id.
int ShowJogiSzemelyekSzlaDlg(QObject *pOwner, int nUser, QVariant &Value);
// Modal chooser bound to a caller's field: on OK the field (its record put into edit) takes the
// chosen id. Returns the modal result.
int ShowJogiSzemelyekSzlaDlgField(QObject *pOwner, int nUser, Field *Field);
// "Jogi személyek listája" of the rows of ds (the window's list).
bool PreviewJogiSzemelyListaSzla(QObject *pOwner, Dataset *ds);
