/*
 * Maintains the reasons for ending a support and also serves as a picker for one of them. The
 * static description supplies the columns, SQL and rights that the base class builds the register
 * from, and the constructor binds the page's controls. RefreshMaster is where the filters reach
 * the query: it turns the check box and the values stored by SetEllForma into parameters before
 * the base reloads the list. For picking, SetEllForma must therefore come before Valasztas.
 */
#include "welfare/ui/catalogue/MegszuntetesOka.h"

#include "common/model/base/ProgramIdentity.h"
#include "welfare/model/catalogue/KodlistaService.h"
#include "common/ui/lists/RegisterHiddenColumn.h"
#include "platform/ui/DBControls.h"
#include "ui_MegszuntetesOka.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

namespace {

const QString MegszuntetesSzotar = QStringLiteral("MEGSZUNTETES_OKAI");
constexpr int JogMegszuntetesOka = 12002;

} // namespace

// Built on the first call and then shared by every window of this type, so nothing specific to one
// window or user may go into it.
const RegisterDescription &TfrmMegszuntetesOka::Description()
{
    static const RegisterDescription s = Leiras({
        .caption = QStringLiteral("Támogatás megszüntetésének oka"),
        .right = JogMegszuntetesOka,
        .table = QStringLiteral("EllMegszuntetesOka"),
        .key = QStringLiteral("MegszOkaID"),
        .listSql = KodlistaService::MegszuntetesOkaListSql().join(QLatin1Char('\n')),
        .columns = {{.name = "MegszuntetesOka",
                     .size = 200,
                     .label = QStringLiteral("Megszüntetés oka"),
                     .origin = QStringLiteral("ok.MegszuntetesOka"),
                     .required = true},
                    {.name = "Aktiv",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Aktív"),
                     .origin = QStringLiteral("ok.Aktiv")},
                    PTellParositvaOszlop(QStringLiteral("ok")),
                    {.name = "MegszOkaID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Azonosító"),
                     .origin = QStringLiteral("ok.MegszOkaID"),
                     .visible = false,
                     .autoIncrement = true},
                    HiddenColumn(QStringLiteral("ok"), "EllFormaID", FieldKind::Integer, "Ellátás neve"),
                    HiddenColumn(QStringLiteral("ok"), "Modul", FieldKind::Integer, "Modul"),
                    HiddenColumn(QStringLiteral("ok"), "PTellKodID", FieldKind::Integer, "Ptell megszüntetés oka"),
                    HiddenColumn(QStringLiteral("ok"), "Details", FieldKind::String, "Leírás", 8000)},
        .deleteSql = QStringLiteral("DELETE FROM EllMegszuntetesOka WHERE MegszOkaID=:MEGSZOKAID"),
    });
    return s;
}

TfrmMegszuntetesOka::TfrmMegszuntetesOka(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmEllOkaZimra(
        AOwner, nUser, nType, nFormStyle, Description(),
        {.formaSql = KodlistaService::MegszuntetesOkaFormaSql(), .szotar = MegszuntetesSzotar, .torlesJoggal = true})
{
    // Gives the query a defined filter from the start: active reasons only, until RefreshMaster
    // sets it from the check box.
    quMaster->setParam(QStringLiteral("AKTIV"), 1);

    Ui::TfrmMegszuntetesOka ui;
    Kotes(ui);
    TSAdatok = ui.TSAdatok;
    edMegszuntetesOka = ui.edMegszuntetesOka;
    cbAktiv = ui.cbAktiv;
    lPTellKod = ui.lPTellKod;
    meDetails = ui.meDetails;
    chbCsakAktiv = ui.chbCsakAktiv;
    connect(chbCsakAktiv, &QCheckBox::clicked, this, [this] { RefreshMaster(); });
}

// Only stores the values; the list doesn't change until the next RefreshMaster.
void TfrmMegszuntetesOka::SetEllForma(bool vanEllatas, const QVariant &ellFormaID)
{
    m_vanEllatas = vanEllatas;
    m_ellFormaID = ellFormaID;
}

void TfrmMegszuntetesOka::RefreshMaster()
{
    // RefreshMaster is virtual and may run before the check box is assigned, so a missing box
    // counts as checked. Only an existing, unchecked box gives 0; otherwise the parameter is 1.
    quMaster->setParam(QStringLiteral("AKTIV"), chbCsakAktiv && !chbCsakAktiv->isChecked() ? 0 : 1);
    quMaster->setParam(QStringLiteral("vanellatas"), m_vanEllatas ? 1 : 0);
    TfrmEllOkaZimra::RefreshMaster();
}

void TfrmMegszuntetesOka::quMasterNewRecord(Dataset &DataSet)
{
    // The base sets its own defaults first, so the two values below have the last word. Modul is
    // derived from the running program's type, which ties the new reason to that program.
    TfrmEllOkaZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    quMaster->fieldByName(QStringLiteral("Modul"))->setValue(KodlistaService::ModulBit(programIdentity().ProgramType));
}

// ---------------------------------------------------------------------------

TfrmMegszuntetesOka *ShowMegszuntetesOkaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmMegszuntetesOka>(pOwner, nUser, bOneFrm);
}

int ShowMegszuntetesOkaDlg(QObject *pOwner, int nUser, const QVariant &n_EllFormaID, QVariant &Value)
{
    FormPtr<TfrmMegszuntetesOka> form(new TfrmMegszuntetesOka(pOwner, nUser, 0, FormStyleModal));
    // Stored before Valasztas runs the window, so that the list is already filtered for this
    // support form when it loads. Value carries the selection both ways.
    form->SetEllForma(true, n_EllFormaID);
    return form->Valasztas(Value);
}
