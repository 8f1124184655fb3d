#pragma once
// TfrmSzolgKodTablak "<description> szolgáltatás karbantartása": the editor and picker of the
// post's fee tables (mail kinds, services, size markings and fees) that IKTSzolgKodTabla
// registers as editable. Deletion sets Aktiv to 0; a new row is active; a name another row of
// the table holds is refused; the post code is changed only with its own right. A table the
// register does not offer is refused before any window opens.

#include "common/ui/lists/Register.h"
#include "registry/model/post/SzolgKodTablaService.h"
#include "platform/ui/DesignerForm.h"
#include "ui_SzolgKodTablak.h"

class TfrmSzolgKodTablak : public TfrmRegister, public DesignerForm<Ui::TfrmSzolgKodTablak> {
    Q_OBJECT
public:
    TfrmSzolgKodTablak(QObject *AOwner, int nUser, int nType, int nFormStyle, const SzolgKodTablaService::Tabla &tabla);
    static RegisterDescription Description(const SzolgKodTablaService::Tabla &tabla);

    QString TableName() const { return m_tabla.tablaNev; }

protected:
    void RegisterCreate() override;
    void quMasterBeforePost(Dataset &DataSet) override;

private:
    SzolgKodTablaService::Tabla m_tabla;
};

// The editor of the table as a child of the main window (form type nType); with bOneFrm an open
// editor (of any table) is brought to front instead. A table not registered as editable gets
// "A(z) '<name>' kódtábla nem szerkeszthető." and no window (nullptr).
TfrmSzolgKodTablak *ShowSzolgKodTablakFrm(QObject *pOwner, int nUser, bool bOneFrm, const QString &tableName,
                                          int nType = 1);
// The editor as a modal picker standing on the row whose keyField holds value; on OK value takes
// the chosen row's keyField. Returns the modal result (cancel for a table not offered).
int ShowSzolgKodTablakDlg(QObject *pOwner, const QString &tableName, int nUser, const QString &keyField,
                          QVariant &value);
