#pragma once
// TFrmKKTetel "Kamatmentes kölcsön adatai": the editor of one interest-free loan. The decision
// ('F', 'M', 'E') decides which fields show and which are required (red labels); client,
// guarantor and purpose come from their pickers; "..." beside the per-capita income opens
// TFRMEgyFoJovSzamol on the client's household. Saving writes the loan and, when the per-capita
// dialog was confirmed during this edit, replaces its member income rows, in one transaction.

#include "common/ui/lists/BaseDataRow.h"
#include "platform/ui/DesignerForm.h"
#include "ui_KKTetel.h"

class QLabel;
struct TypedRecord;

class TFrmKKTetel : public TFrmBaseDataRow, public DesignerForm<Ui::FrmKKTetel> {
    Q_OBJECT
public:
    TFrmKKTetel(QObject *Owner, int UserID, const QVariant &ID, int Method);

    // The decision display: fields shown, labels red, the guarantor's button.
    void DontesMegjelenit();
    // The "..." buttons.
    void UgyfelExecute();
    void KezesExecute();
    void FelhCelExecute();
    void EgyFoJovExecute();

    // Whether the per-capita dialog was confirmed during this edit.
    bool JovSzamolva() const { return m_jovSzamolva; }

    // The labels by the field they name.
    QHash<QString, QLabel *> Cimkek;
    // Lists: active clients (client and guarantor), purposes, decisions; the per-capita work
    // table (#EgyFoJovSzamol), alive while the editor is.
    Dataset *qUgyfel = nullptr, *qFelhCel = nullptr, *qDontes = nullptr, *quEgyFoJovSzamol = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void aMentExecute() override;

private:
    void kkPar(const QString &field, bool visible);
    void ugyfelAdatok();
    // The client dialog for the client field (the client or the guarantor); a chosen client is
    // set after the active clients were read again.
    void ugyfelValasztas(const QString &field);
    bool m_jovSzamolva = false;
    int m_jovUgyfel = -1;
};
