#include "registry/ui/archive/ExpKodTablak.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "ui_ExpKodTablak.h"

#include <QTabWidget>

namespace exp_kod_tablak {

const QString Aktiv = QStringLiteral("Aktiv");

QSqlDatabase kapcsolat()
{
    return QSqlDatabase::database(TDataModule1::adbOmniraName, false);
}

// The ExpKodTabla row of the table; a message and none when it is not editable.
std::optional<ExpKodTablaService::Tabla> szerkesztheto(const QString &tableName)
{
    std::optional<ExpKodTablaService::Tabla> t;
    try {
        t = ExpKodTablaService(exp_kod_tablak::kapcsolat()).tabla(tableName);
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return std::nullopt;
    }
    if (!t)
        ShowErrorMessage(ExpKodTablaService::NemSzerkesztheto(tableName));
    return t;
}

} // namespace exp_kod_tablak

TfrmExpKodTablak::TfrmExpKodTablak(QObject *AOwner, int nUser, int nTag, const ExpKodTablaService::Tabla &tabla,
                                   const QString &caption, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, 0, nFormStyle),
      m_tabla(tabla),
      m_caption(caption)
{
    setObjectName(QStringLiteral("frmExpKodTablak"));
    setWindowTitle(QStringLiteral("Kódtáblák"));
    SetTag(nTag);
    const ExpKodTablaService service(exp_kod_tablak::kapcsolat());
    quMaster->setSql(service.listSql(m_tabla));
    quMaster->setUpdateTable(m_tabla.tablaNev, {QStringLiteral("ID")});
    SetTableIDName(QStringLiteral("ID"));
    quMaster->addField(QStringLiteral("ID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("ID"))
        .setAutoIncrement(true)
        .setVisible(false);
    quMaster->addField(QStringLiteral("Kod"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Kód"))
        .setOrigin(QStringLiteral("Kod"))
        .setRequired(true);
    quMaster->addField(QStringLiteral("MEGNEVEZES"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setOrigin(QStringLiteral("MEGNEVEZES"))
        .setRequired(true);
    quMaster->addField(exp_kod_tablak::Aktiv, FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setDisplayValues(QStringLiteral("Aktív;Nem aktív"))
        .setOrigin(exp_kod_tablak::Aktiv);
    quMasterDelete->setSql(service.deleteSql(m_tabla));

    Ui::TfrmExpKodTablak ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edKod = ui.edKod;
    edMegnevezes = ui.edMegnevezes;
    cbAktiv = ui.cbAktiv;
    edKod->setDataSource(dsMaster);
    edKod->setDataField(QStringLiteral("Kod"));
    edMegnevezes->setDataSource(dsMaster);
    edMegnevezes->setDataField(QStringLiteral("MEGNEVEZES"));
    cbAktiv->setDataSource(dsMaster);
    cbAktiv->setDataField(exp_kod_tablak::Aktiv);
    plMasterClient->setVisible(true);
}

void TfrmExpKodTablak::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // Delete goes with the window's modify right; ExpKodTabla's flags are checked at each use.
    SetCanDelete(CanModify());
    setWindowTitle(ExpKodTablaService::Felirat(m_tabla, m_caption));
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    pageMaster->setCurrentWidget(TSAdatok);
    RefreshMaster();
}

void TfrmExpKodTablak::ListBeforeInsert(ListPane &pane)
{
    if (&pane == m_master && !m_tabla.canInsert) {
        ShowInformationMessage(QStringLiteral("Az adatok rendszeradatok, ezért új nem vihető fel."));
        Abort();
    }
    TfrmBaseZimra::ListBeforeInsert(pane);
}

void TfrmExpKodTablak::ListBeforeEdit(ListPane &pane)
{
    if (&pane == m_master && !m_tabla.canModify) {
        ShowInformationMessage(QStringLiteral("Az adat rendszeradat, ezért nem módosítható."));
        Abort();
    }
    TfrmBaseZimra::ListBeforeEdit(pane);
}

void TfrmExpKodTablak::quMasterBeforeDelete(Dataset &DataSet)
{
    if (!m_tabla.canDelete) {
        ShowInformationMessage(QStringLiteral("Az adat rendszeradat, ezért nem törölhető."));
        Abort();
    }
    TfrmBaseZimra::quMasterBeforeDelete(DataSet);
}

void TfrmExpKodTablak::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(exp_kod_tablak::Aktiv)->setValue(true);
}

void TfrmExpKodTablak::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    Field *nev = quMaster->fieldByName(QStringLiteral("MEGNEVEZES"));
    const QVariant id = quMaster->state() == DatasetState::Insert
        ? QVariant()
        : quMaster->fieldByName(QStringLiteral("ID"))->value();
    bool foglalt = false;
    try {
        foglalt = ExpKodTablaService(exp_kod_tablak::kapcsolat()).hasNev(m_tabla, nev->value(), id);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        Abort();
    }
    if (foglalt) {
        ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
        FocusField(nev);
        Abort();
    }
}

TfrmExpKodTablak *ShowExpKodTablakFrm(QObject *pOwner, int nTag, int nUser, bool bOneFrm, const QString &caption,
                                      const QString &tableName)
{
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmExpKodTablak>(qobject_cast<QWidget *>(pOwner))) {
            open->BringToFront();
            return open;
        }
    }
    const std::optional<ExpKodTablaService::Tabla> tabla = exp_kod_tablak::szerkesztheto(tableName);
    if (!tabla)
        return nullptr;
    auto *form = CreateForm<TfrmExpKodTablak>(pOwner, nUser, nTag, *tabla, caption, FormStyleMDIChild);
    form->Show();
    return form;
}

int ShowExpKodTablakDlg(QObject *pOwner, int nTag, const QString &tableName, const QString &caption, int nUser,
                        QVariant &id)
{
    const std::optional<ExpKodTablaService::Tabla> tabla = exp_kod_tablak::szerkesztheto(tableName);
    if (!tabla)
        return IDCANCEL;
    auto *created = new TfrmExpKodTablak(pOwner, nUser, nTag, *tabla, caption, FormStyleModal);
    created->AfterConstruction();
    FormPtr<TfrmExpKodTablak> form(created);
    form->SetSelectedFieldValue(id);
    const int result = form->ShowModal();
    if (result == IDOK)
        id = form->GetSelectedFieldValue();
    return result;
}
