#pragma once
// TfrmTelepules: the settlements (CimTelepules) with postal code, country and the pairing with
// the national benefit register's codes. From the main menu (right 11) with deletion; as a
// picker without it, optionally in the place-of-birth mode: one row per name, no postal code
// (a new one gets "-"). A settlement is unique by name, country and postal code together. The
// country of the last posted settlement is remembered ("Ország" in the window's section).

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Telepules.h"

class TfrmTelepules : public TfrmRegister, public DesignerForm<Ui::tsTelepules> {
    Q_OBJECT
public:
    TfrmTelepules(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // The place-of-birth mode; set before AfterConstruction.
    void SetSzulHely(bool on) { m_bSzulHely = on; }
    bool SzulHely() const { return m_bSzulHely; }
    // Whether a settlement was posted while the window was open.
    bool Changed() const { return m_bChanged; }
    // The remembered country.
    int Orszag() const { return m_nOrszag; }

    // Design
    QWidget *tsTelepules = nullptr;
    Dataset *quOrszag = nullptr;
    Dataset *quPTellTelepules = nullptr;
    Dataset *quPTellIrszam = nullptr;

protected:
    void RegisterCreate() override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void MasterPostInTransaction() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_bSzulHely = false;
    bool m_bChanged = false;
    int m_nOrszag = 0;
};

// The settlements window as a child of the main window (the open one with bOneFrm).
TfrmTelepules *ShowTelepulesFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Modal picker standing on the row whose szTableID column equals Value; on OK (1) Value takes
// that column of the chosen row.
int ShowTelepulesDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value);
// The same; Changed tells whether a settlement was posted, mySzulHelyBool selects the
// place-of-birth mode.
int ShowTelepulesDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, bool &Changed,
                     bool mySzulHelyBool);
// Standing on the field's value; on OK the field's dataset is put into edit state (unless it is
// being edited) and the chosen key is written into the field.
int ShowTelepulesDlg(QObject *pOwner, int nUser, const QString &szTableID, Field *Field);
