/*
 * Edits and offers for choice any code table that ExpKodTabla allows, with one window class for
 * all of them. Both Show functions first look the table up and open no window without a result.
 * The row found then supplies the table name and SQL of the description, and its copy in m_tabla
 * decides at each insert, edit and delete whether the action goes on to the base class.
 */
#include "registry/ui/archive/ExpKodTablak.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "ui_ExpKodTablak.h"

#include <QTabWidget>

namespace exp_kod_tablak {

const QString Aktiv = QStringLiteral("Aktiv");

// The ExpKodTabla row of the table; a message and none when it is not editable.
std::optional<ExpKodTablaService::Tabla> szerkesztheto(const QString &tableName)
{
    // There are two ways to fail, each with its own message: a database error shows the error's
    // text, and a table without an editable row shows the NemSzerkesztheto text. Callers get an
    // empty optional for both, so they must not report the failure again.
    std::optional<ExpKodTablaService::Tabla> t;
    try {
        t = ExpKodTablaService(TDataModule1::programConnection()).tabla(tableName);
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return std::nullopt;
    }
    if (!t)
        ShowErrorMessage(ExpKodTablaService::NemSzerkesztheto(tableName));
    return t;
}

} // namespace exp_kod_tablak

// The description is returned by value and built anew for each window, because the right, the
// table and both SQL texts depend on the arguments. A static one would keep the first table opened
// for all later windows.
RegisterDescription TfrmExpKodTablak::Description(int nTag, const ExpKodTablaService::Tabla &tabla)
{
    const ExpKodTablaService service(TDataModule1::programConnection());
    return {
        .name = "frmExpKodTablak",
        .caption = QStringLiteral("Kódtáblák"),
        .right = nTag,
        .table = tabla.tablaNev,
        .listSql = service.listSql(tabla),
        .columns = {{.name = "ID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true},
                    {.name = "Kod", .size = 20, .label = QStringLiteral("Kód"), .required = true},
                    {.name = "MEGNEVEZES", .size = 100, .label = QStringLiteral("Megnevezés"), .required = true},
                    {.name = "Aktiv",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Aktív"),
                     .displayValues = QStringLiteral("Aktív;Nem aktív")}},
        .deleteSql = service.deleteSql(tabla),
        .sortColumn = 1,
    };
}

// The base class is constructed before the members, so Description must take the parameter tabla;
// m_tabla does not exist yet at that point.
TfrmExpKodTablak::TfrmExpKodTablak(QObject *AOwner, int nUser, int nType, int nFormStyle, int nTag,
                                   const ExpKodTablaService::Tabla &tabla, const QString &caption)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description(nTag, tabla)),
      m_tabla(tabla),
      m_caption(caption)
{
    setupEditArea<Ui::TfrmExpKodTablak>(*this);
}

void TfrmExpKodTablak::RegisterCreate()
{
    // Delete goes with the window's modify right; ExpKodTabla's flags are checked at each use.
    SetCanDelete(CanModify());
    // The title set here replaces the general caption of the description, so that the window shows
    // which table it edits.
    setWindowTitle(ExpKodTablaService::Felirat(m_tabla, m_caption));
    pageMaster->setCurrentWidget(TSAdatok);
}

void TfrmExpKodTablak::ListBeforeInsert(ListPane &pane)
{
    // The flag is checked before the base class, so a refused insert ends with the message and
    // starts no new row. Other panes than the master go straight to the base class. The value is
    // the one read when the window was opened; a later change in ExpKodTabla takes effect only in
    // a new window.
    if (&pane == m_master && !m_tabla.canInsert) {
        ShowInformationMessage(QStringLiteral("Az adatok rendszeradatok, ezért új nem vihető fel."));
        Abort();
    }
    TfrmRegister::ListBeforeInsert(pane);
}

void TfrmExpKodTablak::ListBeforeEdit(ListPane &pane)
{
    // Modifying has its own flag, so a table may accept new rows and still refuse changes to
    // existing ones.
    if (&pane == m_master && !m_tabla.canModify) {
        ShowInformationMessage(QStringLiteral("Az adat rendszeradat, ezért nem módosítható."));
        Abort();
    }
    TfrmRegister::ListBeforeEdit(pane);
}

void TfrmExpKodTablak::quMasterBeforeDelete(Dataset &DataSet)
{
    // SetCanDelete in RegisterCreate covers only the user's right. A user with that right is still
    // stopped here when the table itself forbids deletion.
    if (!m_tabla.canDelete) {
        ShowInformationMessage(QStringLiteral("Az adat rendszeradat, ezért nem törölhető."));
        Abort();
    }
    TfrmRegister::quMasterBeforeDelete(DataSet);
}

void TfrmExpKodTablak::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    // Set after the base class has filled in its defaults, so a new code is active unless the user
    // changes it before saving.
    quMaster->fieldByName(exp_kod_tablak::Aktiv)->setValue(true);
}

void TfrmExpKodTablak::quMasterBeforePost(Dataset &DataSet)
{
    // The general checks of the base class come first, so the query for duplicates runs only for a
    // row that passed them. The comparison is made on MEGNEVEZES within this window's table; Kod
    // takes no part in it.
    TfrmRegister::quMasterBeforePost(DataSet);
    RefuseDuplicate(*this, quMaster->fieldByName(QStringLiteral("MEGNEVEZES")),
                    [this](const QString &nev, const QVariant &id) {
                        return ExpKodTablaService(TDataModule1::programConnection()).hasNev(m_tabla, nev, id);
                    });
}

TfrmExpKodTablak *ShowExpKodTablakFrm(QObject *pOwner, int nTag, int nUser, bool bOneFrm, const QString &caption,
                                      const QString &tableName)
{
    const std::optional<ExpKodTablaService::Tabla> tabla = exp_kod_tablak::szerkesztheto(tableName);
    // The caller gets nullptr when the table was refused, with the message already shown, so the
    // result must be checked before use.
    if (!tabla)
        return nullptr;
    return openRegister<TfrmExpKodTablak>(pOwner, nUser, bOneFrm, 0, nTag, *tabla, caption);
}

int ShowExpKodTablakDlg(QObject *pOwner, int nTag, const QString &tableName, const QString &caption, int nUser,
                        QVariant &id)
{
    const std::optional<ExpKodTablaService::Tabla> tabla = exp_kod_tablak::szerkesztheto(tableName);
    // A refused table looks like a cancelled choice to the caller, and id keeps the value it came
    // with.
    if (!tabla)
        return IDCANCEL;
    return pickFromRegister<TfrmExpKodTablak>(pOwner, nUser, id, QString(), 0, nTag, *tabla, caption);
}
