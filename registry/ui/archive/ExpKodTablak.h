#pragma once
// TfrmExpKodTablak "Kódtáblák": the editor and picker of the registry's small code tables
// (ID, Kod, MEGNEVEZES, Aktiv) that ExpKodTabla lists as editable. ExpKodTabla's row says
// which of insert, modify and delete the table allows, besides the window's right; deletion
// sets Aktiv to 0. A table ExpKodTabla does not list is refused before any window opens.

#include "common/ui/lists/Register.h"
#include "registry/model/archive/ExpKodTablaService.h"
#include "platform/ui/DesignerForm.h"
#include "ui_ExpKodTablak.h"

class TfrmExpKodTablak : public TfrmRegister, public DesignerForm<Ui::TfrmExpKodTablak> {
    Q_OBJECT
public:
    // nTag: the right number; tabla: the checked ExpKodTabla row; caption: empty for the
    // table's description.
    TfrmExpKodTablak(QObject *AOwner, int nUser, int nType, int nFormStyle, int nTag,
                     const ExpKodTablaService::Tabla &tabla, const QString &caption);
    // The register of the table, under the right nTag.
    static RegisterDescription Description(int nTag, const ExpKodTablaService::Tabla &tabla);

    QString TableName() const { return m_tabla.tablaNev; }
    bool CanInsertTabla() const { return m_tabla.canInsert; }
    bool CanModifyTabla() const { return m_tabla.canModify; }
    bool CanDeleteTabla() const { return m_tabla.canDelete; }

protected:
    void RegisterCreate() override;
    void ListBeforeInsert(ListPane &pane) override;
    void ListBeforeEdit(ListPane &pane) override;
    void quMasterBeforeDelete(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;

private:
    ExpKodTablaService::Tabla m_tabla;
    QString m_caption;
};

// The editor of the table as a child of the main window; with bOneFrm an open editor (of any
// table) is brought to front instead. A table that is not editable gets "A(z) '<name>'
// kódtábla nem szerkeszthető." and no window (nullptr).
TfrmExpKodTablak *ShowExpKodTablakFrm(QObject *pOwner, int nTag, int nUser, bool bOneFrm, const QString &caption,
                                      const QString &tableName);
// The editor as a modal picker standing on the row whose ID is id; on OK id takes the chosen
// row's ID. Returns the modal result (1 for OK; cancel for a table that is not editable).
int ShowExpKodTablakDlg(QObject *pOwner, int nTag, const QString &tableName, const QString &caption, int nUser,
                        QVariant &id);
