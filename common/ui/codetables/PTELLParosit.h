#pragma once
// TfrmPTELLParosit: the pairing dialog of the code lists. A modal list of the national
// benefit register's values of one dictionary type (PTell_Kodtabla, read only, sorted on
// Ertek), standing on the current pairing; OK gives the chosen row's ID, which the caller
// writes into its own PTellKodID.
//
// Every paired code list has a pairing combo (the register values of its dictionary type)
// and a "..." action beside it that runs this dialog while the row is being edited:
//
//   FillPTELLCombo(cbPTellKod, qPTell, QStringLiteral("KOZTERULET_JELLEG"));
//   cbPTellKod->setDataSource(dsMaster);
//   cbPTellKod->setDataField(QStringLiteral("PTellKodID"));
//   ConnectPTELLParositAction(this, aPTellParosit, [] { return QStringLiteral("KOZTERULET_JELLEG"); });

#include "common/ui/lists/Register.h"

#include <QString>
#include <QVariant>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_PTELLParosit.h"

class DBLookupComboBox;

class TfrmPTELLParosit : public TfrmRegister, public DesignerForm<Ui::TfrmPTELLParosit> {
    Q_OBJECT
public:
    TfrmPTELLParosit(QObject *AOwner, int nUser, int nType, int nFormStyle, const QString &szSzotarTipus = QString());
    static const RegisterDescription &Description();

    // The dictionary type the list shows; set before the list opens.
    void SetSzotarTipus(const QString &szSzotarTipus);
    QString SzotarTipus() const { return m_szSzotarTipus; }

protected:
    void RegisterCreate() override;

private:
    QString m_szSzotarTipus;
};

// Value: the dictionary type (SzotarTipus); IDValue: in the current pairing, out the chosen ID.
// The key is always ID, whatever szTableID names. Returns the modal result (1 for OK).
int ShowPTELLParositDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, QVariant &IDValue);

// Opens list on the register values of szSzotarTipus (ID, Ertek; sorted on Ertek) and makes it
// the list of combo (key ID, shown Ertek). A database error is shown; the combo stays empty.
// With source the combo edits its dataField.
void FillPTELLCombo(DBLookupComboBox *combo, Dataset *list, const QString &szSzotarTipus, DataSource *source = nullptr,
                    const QString &dataField = QStringLiteral("PTellKodID"));
// Runs the pairing dialog for field (a PTellKodID) with szSzotarTipus while field's dataset is
// being edited or inserted, and on OK writes the chosen ID into field. Returns the modal result;
// cancel (0) without a dialog when the dataset is not being edited.
int ShowPTELLParositDlg(QObject *pOwner, int nUser, const QString &szSzotarTipus, Field *field);
// Gives action its work in form: triggered, the dialog for form's master field fieldName with
// the dictionary type szotarTipus() gives then; enabled only while the master record is being
// edited or inserted.
void ConnectPTELLParositAction(TfrmBaseZimra *form, QAction *action, std::function<QString()> szotarTipus,
                               const QString &fieldName = QStringLiteral("PTellKodID"));
