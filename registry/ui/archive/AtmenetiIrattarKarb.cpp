/*
 * Maintains the temporary archives by handing a fixed description to the general register window
 * and adding a drop-down of organisational units. The description carries the list and delete SQL,
 * the columns and the defaults of a new row. The unit list lives as long as the window: the
 * constructor creates and binds it, RegisterCreate opens it and the destructor closes it.
 */
#include "registry/ui/archive/AtmenetiIrattarKarb.h"

#include "platform/ui/DBControls.h"
#include "registry/model/archive/AtmenetiIrattarKarbService.h"
#include "registry/ui/archive/IrattarijelLap.h"
#include "ui_AtmenetiIrattarKarb.h"

#include <QTabWidget>

// The description is built at the first call and shared by every window after that, so the
// returned reference stays valid and nothing in it may depend on one window. The row stores
// SzervID, which is hidden in the list; the list shows SzervNev instead, read-only because it
// comes from the joined unit and not from the archive's own row.
const RegisterDescription &TFrmAtmenetiIrattarKarb::Description()
{
    namespace S = AtmenetiIrattarKarbService;
    static const RegisterDescription s{
        .name = "FrmAtmenetiIrattarKarb",
        .caption = S::Cim,
        .table = QStringLiteral("IktAtmenetiIrattar"),
        .key = QStringLiteral("IktAtmenetiIrattarID"),
        .listSql = S::ListSql(),
        .columns = {{.name = "IktAtmenetiIrattarID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Sorsz."),
                     .origin = QStringLiteral("ai.IktAtmenetiIrattarID"),
                     .visible = false,
                     .autoIncrement = true},
                    {.name = "Megnevezes",
                     .size = 50,
                     .label = QStringLiteral("Megnevezés"),
                     .origin = QStringLiteral("ai.Megnevezes"),
                     .required = true,
                     .width = 206},
                    {.name = "SzervID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Szervezeti egység"),
                     .origin = QStringLiteral("ai.SzervID"),
                     .visible = false},
                    {.name = "TarolasiIdo",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Tárolási idő (év)"),
                     .origin = QStringLiteral("ai.TarolasiIdo"),
                     .visible = false},
                    {.name = "SzervNev",
                     .size = 50,
                     .label = QStringLiteral("Szervezeti egység neve"),
                     .origin = QStringLiteral("sze.SzervNev"),
                     .readOnly = true,
                     .width = 173}},
        .deleteSql = S::DeleteSql(),
        .sortColumn = 1,
        .newRow = {{"TarolasiIdo", 0}},
        .deleting = RegisterDeleting::Always,
    };
    return s;
}

TFrmAtmenetiIrattarKarb::TFrmAtmenetiIrattarKarb(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    // The order matters: KodLista prepares quSzerv and dsSzerv, setupEditArea creates the
    // controls, and only then can dblcSzervID be bound to both. The drop-down shows SzervNev and
    // writes the chosen SzervID into the current row of dsMaster.
    quSzerv = irattarijellap::KodLista(this, quMaster, "quSzerv", AtmenetiIrattarKarbService::SzervSql(), dsSzerv);
    setupEditArea<Ui::TFrmAtmenetiIrattarKarb>(*this);
    dblcSzervID->bindLookup(dsSzerv, QStringLiteral("SzervID"), QStringLiteral("SzervNev"), dsMaster,
                            QStringLiteral("SzervID"));
}

TFrmAtmenetiIrattarKarb::~TFrmAtmenetiIrattarKarb()
{
    quSzerv->close();
}

void TFrmAtmenetiIrattarKarb::RegisterCreate()
{
    // The units are read here and not in the constructor, inside TryDatabase, apart from the
    // reading of the archives themselves.
    TryDatabase([&] { quSzerv->open(); });
}

TFrmAtmenetiIrattarKarb *ShowAtmenetiIrattarKarbFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TFrmAtmenetiIrattarKarb>(pOwner, nUser, bOneFrm);
}
