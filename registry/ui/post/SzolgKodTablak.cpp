/*
 * Edits one fee table at a time through the generic register window, with the table chosen by name
 * at run time. Both entry functions first resolve the name to a Tabla through szerkesztheto and
 * give up if there is none. The Tabla then feeds Description, which supplies the SQL, caption and
 * columns the base register works from, and is kept in the form for the title and the duplicate
 * check. What the form adds itself is the lock on the post code and the refusal of a repeated
 * name.
 */
#include "registry/ui/post/SzolgKodTablak.h"

#include "common/model/base/DataModule.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "registry/model/base/IktKodTablaNev.h"
#include "ui_SzolgKodTablak.h"

#include <QPalette>
#include <QTabWidget>

namespace szolg_kod_tablak {

// The register's row of the table; a message and none when it is not offered.
std::optional<SzolgKodTablaService::Tabla> szerkesztheto(const QString &tableName)
{
    // Two different failures end in the same empty result: a database error shows its own text, a
    // name that is not found shows the refusal text. Callers therefore need just one test and show
    // no message themselves.
    std::optional<SzolgKodTablaService::Tabla> t;
    try {
        t = SzolgKodTablaService(TDataModule1::programConnection()).tabla(tableName);
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return std::nullopt;
    }
    if (!t)
        ShowErrorMessage(IktKodTablaNev::NemSzerkesztheto(tableName));
    return t;
}

} // namespace szolg_kod_tablak

// Static because the constructor calls it to build the base class argument, when no member of the
// form exists yet; it may use nothing but the table passed in.
RegisterDescription TfrmSzolgKodTablak::Description(const SzolgKodTablaService::Tabla &tabla)
{
    const SzolgKodTablaService service(TDataModule1::programConnection());
    return {
        .name = "frmSzolgKodTablak",
        .caption = SzolgKodTablaService::Felirat(tabla),
        .right = SzolgKodTablaService::Jog,
        .table = tabla.tablaNev,
        .listSql = service.listSql(tabla),
        .columns = {{.name = "ID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true},
                    {.name = "Kod", .size = 20, .label = QStringLiteral("Kód"), .required = true},
                    {.name = "MEGNEVEZES", .size = 100, .label = QStringLiteral("Megnevezés"), .required = true},
                    {.name = "PostaKod", .size = 9, .label = QStringLiteral("Posta kód")},
                    {.name = "Dij",
                     .kind = FieldKind::Currency,
                     .label = QStringLiteral("Szolgáltatás díja"),
                     .displayFormat = QStringLiteral("#,##0 Ft")},
                    {.name = "Aktiv",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Aktiv"),
                     .displayValues = QStringLiteral("Igen;Nem")}},
        .deleteSql = service.deleteSql(tabla),
        .sortColumn = 2,
        .newRow = {{"Aktiv", true}},
        .deleting = RegisterDeleting::Always,
    };
}

// The description is made from the parameter, not from m_tabla, which is initialised only after
// the base class.
TfrmSzolgKodTablak::TfrmSzolgKodTablak(QObject *AOwner, int nUser, int nType, int nFormStyle,
                                       const SzolgKodTablaService::Tabla &tabla)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description(tabla)),
      m_tabla(tabla)
{
    setupEditArea<Ui::TfrmSzolgKodTablak>(*this);
    // While the fee is being edited the " Ft" suffix of the display format is left out, so the
    // user types a plain number.
    quMaster->fieldByName(QStringLiteral("Dij"))->setEditFormat(QStringLiteral("#,##0"));
}

void TfrmSzolgKodTablak::RegisterCreate()
{
    setWindowTitle(SzolgKodTablaService::Felirat(m_tabla));
    pageMaster->setCurrentWidget(TSAdatok);
    // The post code is the post's own: only the holders of its right change it.
    if (!DataModule1 || !DataModule1->IsActiveFunction(UserID(), SzolgKodTablaService::PostaKodJog)) {
        // A missing DataModule1 also leads here and counts as not having the right. The field is
        // locked as well as the edit box, so the value cannot be changed through another control
        // bound to the same field.
        quMaster->fieldByName(QStringLiteral("PostaKod"))->setReadOnly(true);
        edPostaKod->setEnabled(false);
        // The box takes the button colour as its background to look locked; the palette is copied,
        // changed and set back on this one control.
        QPalette p = edPostaKod->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        edPostaKod->setPalette(p);
    }
}

void TfrmSzolgKodTablak::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegister::quMasterBeforePost(DataSet);
    // The row's own ID goes along with the name, so that an edited row which keeps its name is not
    // taken for its own duplicate. Abort stops the save.
    if (HasDuplicateValue(SzolgKodTablaService(quMaster->database()).ident(m_tabla),
                          {quMaster->fieldByName(QStringLiteral("MEGNEVEZES"))},
                          quMaster->fieldByName(QStringLiteral("ID")), false))
        Abort();
}

TfrmSzolgKodTablak *ShowSzolgKodTablakFrm(QObject *pOwner, int nUser, bool bOneFrm, const QString &tableName,
                                          int nType)
{
    // The name is checked even when bOneFrm would only bring an open editor to the front, so a
    // refused table gives nullptr in either case.
    const std::optional<SzolgKodTablaService::Tabla> tabla = szolg_kod_tablak::szerkesztheto(tableName);
    if (!tabla)
        return nullptr;
    return openRegister<TfrmSzolgKodTablak>(pOwner, nUser, bOneFrm, nType, *tabla);
}

int ShowSzolgKodTablakDlg(QObject *pOwner, const QString &tableName, int nUser, const QString &keyField,
                          QVariant &value)
{
    const std::optional<SzolgKodTablaService::Tabla> tabla = szolg_kod_tablak::szerkesztheto(tableName);
    // On refusal value is left as the caller passed it, because the picker is never reached.
    if (!tabla)
        return IDCANCEL;
    return pickFromRegister<TfrmSzolgKodTablak>(pOwner, nUser, value, keyField, 0, *tabla);
}
