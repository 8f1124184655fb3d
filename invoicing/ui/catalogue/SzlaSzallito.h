#pragma once
// TfrmSzlaSzallito "Szállító": the suppliers (the office's issuing units), right 5006, always a
// modal window. Pages "Szállító adatai" (name, settlement, the address mode with street and
// house number or lot number, contacts, tax number), "Elsődleges számlaszám", "További
// számlaszámok" (Tframeszamlaszamok) and "Megjegyzés". The tax number and the primary account
// are typed through their masks and shown red when their checks find them wrong; the colour
// never stops a save. The further accounts are written in the supplier's save transaction.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_SzlaSzallito.h"

class Tframeszamlaszamok;

class TfrmSzlaSzallito : public TfrmRegister, public DesignerForm<Ui::TfrmSzlaSzallito> {
    Q_OBJECT
public:
    TfrmSzlaSzallito(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // The red colours of the primary account and the tax number.
    void SzamlaszamEllenorzes();
    void AdoszamEllenorzes();

    // Design
    Dataset *quTelepules = nullptr;
    Dataset *quUtca = nullptr;

protected:
    void RegisterCreate() override;
    void FormDestroy(QObject *Sender) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void MasterPostInTransaction() override;
    void ListSaved(ListPane &pane) override;
    bool savePending() override;
    void saveStarting() override;
    void saveFinished(bool saved) override;
    void markRequired(bool red) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Street and house number or the lot number, as the current record's mode has it.
    void CimMezokMegjelenites();
    void reopenTelepules();
    void reopenUtca();
    // The accounts of the supplier shown (none for a new one).
    void loadSzamlak();
    bool m_saving = false;
};

// The supplier window as a modal chooser keyed by szTableID (the callers pass "SzallitoID")
// standing on Value; on OK (1) Value takes the chosen supplier's key. Returns the modal result.
int ShowSzlaSzallitoDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value);
