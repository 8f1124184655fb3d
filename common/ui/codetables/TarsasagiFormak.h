#pragma once
// TfrmTarsasagiFormak "Szervezeti formák": the company forms of organisations (TarsasagiForma).
// Changes need right 4011. A new form gets the next free number; a new form's name must be
// unique (an existing form may be renamed to another's name).

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_TarsasagiFormak.h"

class TfrmTarsasagiFormak : public TfrmRegister, public DesignerForm<Ui::TfrmTarsasagiFormak> {
    Q_OBJECT
public:
    TfrmTarsasagiFormak(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // Switches Delete off until the list next scrolls (the value picker).
    void SetDeleteOffUntilScroll();

protected:
    void RegisterCreate() override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;

private:
    // Deleting as the window's right allows it.
    bool m_deleteRight = false;
};

// The registry program's "Társasági formák": a child of the main window (the open one with
// bOneFrm), deletion allowed.
TfrmTarsasagiFormak *ShowTarsasagiFormakFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The company forms as a modal dialog on the value of the caller's field; the field is not
// written (the caller reloads its list of forms and the user picks there). Returns the modal
// result.
int ShowTarsasagiFormakDlg(QObject *pOwner, int nUser, Field *fdKeyField);
// Modal picker on Value (key TarsasagiFormaID); on OK Value takes the chosen key. Delete is off
// until the list first scrolls. Returns the modal result.
int ShowTarsasagiFormakDlg(QObject *pOwner, int nUser, QVariant &Value);
