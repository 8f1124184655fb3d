/*
 * Register window for rejection reasons on top of TfrmEllOkaZimra: one static description supplies
 * the list SQL, the columns and the delete statement, and the overrides fill in the query
 * parameters and the defaults of a new row. FormaNyitasElott turns the program type into module
 * bits kept in m_modul; RefreshMaster passes them to the list and quMasterNewRecord writes them
 * into new rows. The picker stores its benefit kind before Valasztas runs, because RefreshMaster
 * derives a filter switch from it.
 */
#include "welfare/ui/catalogue/Elutasitasoka.h"

#include "common/model/base/ProgramIdentity.h"
#include "welfare/model/catalogue/KodlistaService.h"
#include "common/ui/lists/RegisterHiddenColumn.h"
#include "platform/ui/DBControls.h"
#include "ui_Elutasitasoka.h"

#include <QTabWidget>

namespace {

const QString ElutasitasSzotar = QStringLiteral("ELUTASITAS_OKA");
constexpr int JogElutasitasOka = 12022;

} // namespace

const RegisterDescription &TfrmElutasitasoka::Description()
{
    // Built on the first call; every later call returns the same object.
    static const RegisterDescription s = Leiras({
        .caption = QStringLiteral("Elutasítás okok"),
        .right = JogElutasitasOka,
        .table = QStringLiteral("EllElutasitasOka"),
        .key = QStringLiteral("ID"),
        .listSql = KodlistaService::ElutasitasOkaListSql().join(QLatin1Char('\n')),
        .columns = {{.name = "NEV",
                     .size = 200,
                     .label = QStringLiteral("Elutasítás oka"),
                     .origin = QStringLiteral("elok.NEV")},
                    PTellParositvaOszlop(QStringLiteral("elok")),
                    {.name = "Aktivkoruellatas",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Aktívkorú ellátás"),
                     .origin = QStringLiteral("F.Aktivkoruellatas"),
                     .visible = false,
                     .readOnly = true},
                    {.name = "ID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Azonosító"),
                     .origin = QStringLiteral("elok.ID"),
                     .visible = false,
                     .autoIncrement = true},
                    HiddenColumn(QStringLiteral("elok"), "EllFormaID", FieldKind::Integer, "Ellátás neve"),
                    HiddenColumn(QStringLiteral("elok"), "Aktiv", FieldKind::Boolean, "Aktív"),
                    HiddenColumn(QStringLiteral("elok"), "Modul", FieldKind::Integer, "Modul"),
                    HiddenColumn(QStringLiteral("elok"), "PTellKodID", FieldKind::Integer, "Ptell elutasítás oka"),
                    HiddenColumn(QStringLiteral("elok"), "details", FieldKind::String, "Leírás", 8000)},
        .deleteSql = QStringLiteral("DELETE FROM EllElutasitasOka WHERE ID=:ID"),
    });
    return s;
}

TfrmElutasitasoka::TfrmElutasitasoka(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmEllOkaZimra(AOwner, nUser, nType, nFormStyle, Description(),
                      {.formaSql = KodlistaService::ElutasitasOkaFormaSql(), .szotar = ElutasitasSzotar})
{
    // The parameter has a value from the start; the real module bits are known only after
    // FormaNyitasElott, and RefreshMaster then replaces this 0.
    quMaster->setParam(QStringLiteral("MODUL1"), 0);

    Ui::TfrmElutasitasoka ui;
    Kotes(ui);
    TSAdatok = ui.TSAdatok;
    edNEV = ui.edNEV;
    medetails = ui.medetails;
}

void TfrmElutasitasoka::SetEllForma(const QVariant &ellFormaID)
{
    // Only stores the kind. A list that is already open shows no change until the next
    // RefreshMaster.
    m_ellFormaID = ellFormaID;
}

void TfrmElutasitasoka::FormaNyitasElott()
{
    const int type = programIdentity().ProgramType;
    // Two different values go out here: the list and new rows work with the module bits from
    // AdmTipusModul, the kind lookup with the program type itself.
    m_modul = KodlistaService(quMaster->database()).AdmTipusModul(type);
    qEllForma->setParam(QStringLiteral("MODULID"), type);
}

void TfrmElutasitasoka::RefreshMaster()
{
    quMaster->setParam(QStringLiteral("MODUL1"), m_modul);
    // vanellatas is a 0/1 switch and not the kind: a null kind gives 0, any other value 1. Both
    // parameters are set before the base refresh so that it already runs with them.
    quMaster->setParam(QStringLiteral("vanellatas"), m_ellFormaID.isNull() ? 0 : 1);
    TfrmEllOkaZimra::RefreshMaster();
}

void TfrmElutasitasoka::quMasterNewRecord(Dataset &DataSet)
{
    // The base defaults come first, so the values set below win if both touch the same field.
    TfrmEllOkaZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    quMaster->fieldByName(QStringLiteral("Modul"))->setValue(m_modul);
}

// ---------------------------------------------------------------------------

TfrmElutasitasoka *ShowElutasitasOkaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmElutasitasoka>(pOwner, nUser, bOneFrm);
}

int ShowElutasitasOkaDlg(QObject *pOwner, int nUser, const QVariant &n_EllFormaID, QVariant &Value)
{
    FormPtr<TfrmElutasitasoka> form(new TfrmElutasitasoka(pOwner, nUser, 0, FormStyleModal));
    form->SetEllForma(n_EllFormaID);
    return form->Valasztas(Value);
}
