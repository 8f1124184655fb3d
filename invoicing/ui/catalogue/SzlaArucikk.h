#pragma once
// TfrmSzlaArucikk "Árucikkek, szolgáltatások": the goods and services an invoice item is filled
// from, of the window's catalogue kind (form type; 1 lists every kind), listed by the "Listázás"
// choice "Aktív" or "Inaktív". An item is listed only with its unit, currency and VAT rate.
// Changes need right 5003. No other item may equal one in name, code, VAT rate, price, unit and
// currency together; the code is required when the setting "SZJ szám kötelező" is on.

#include "common/ui/lists/Register.h"

#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_SzlaArucikk.h"

class QComboBox;

class TfrmSzlaArucikk : public TfrmRegister, public DesignerForm<Ui::TfrmSzlaArucikk> {
    Q_OBJECT
public:
    static constexpr bool OneWindowPerType = true;

    TfrmSzlaArucikk(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    bool SzjKotelezo() const { return m_szjKotelezo; }

    // Design
    QComboBox *cbListazas = nullptr;
    Dataset *quMEgyseg = nullptr;
    Dataset *quPenzNem = nullptr;
    Dataset *quAfa = nullptr;

protected:
    void RegisterCreate() override;
    void RefreshMaster() override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

private:
    // Runs chooser on the edited record's field; on OK the field takes the chosen key.
    void valasztas(const QString &field, const std::function<int(QVariant &)> &chooser);
    void reopenMEgyseg();
    void reopenPenzNem();
    void reopenAfa();
    bool m_szjKotelezo = false;
};

// A child of the main window of catalogue kind nType (the main window passes 6; the open one
// with bOneFrm).
TfrmSzlaArucikk *ShowSzlaArucikkFrm(QObject *pOwner, int nUser, int nType, bool bOneFrm);

// The invoice editor's chooser: one window kept from CreateArucikkValaszto to
// FreeArucikkValaszto. ShowArucikkValaszto shows it modally standing on Value (in szTableID,
// "AruCikkID"); on OK (1) Value takes the chosen item's szTableID. Each returns 1 when done.
int CreateArucikkValaszto(QObject *pEditor, int nUser, int nType);
int ShowArucikkValaszto(const QString &szTableID, QVariant &Value);
int FreeArucikkValaszto();
// The kept chooser, null outside the editor's lifetime.
TfrmSzlaArucikk *ArucikkValaszto();
