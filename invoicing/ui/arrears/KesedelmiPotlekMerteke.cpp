/*
 * Sets up the late-payment rate register on TfrmRegister and fills in its hooks. The description
 * carries the table, columns and right, while the list statement comes from HatralekService and
 * gets the current year's bounds in RegisterCreate(). New rows receive their defaults in
 * quMasterNewRecord(), and quMasterBeforePost() stops a save whose first day is already taken.
 */
#include "invoicing/ui/arrears/KesedelmiPotlekMerteke.h"

#include "invoicing/model/arrears/HatralekService.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "platform/ui/DBControls.h"
#include "ui_KesedelmiPotlekMerteke.h"

#include <QRegularExpressionValidator>

namespace {

constexpr int KamatHossz = 6;

} // namespace

const RegisterDescription &TfrmKesedelmiPotlekMerteke::Description()
{
    static const RegisterDescription s{
        .caption = QStringLiteral("Késedelmi pótlék mértéke"),
        .right = 5008,
        .helpContext = 5008,
        .table = QStringLiteral("SzlaPotlekMerteke"),
        .key = QStringLiteral("PotlekMertekeID"),
        .listSql = HatralekService::PotlekMertekeSql(),
        .columns
        = {{.name = "Kezdete",
            .kind = FieldKind::DateTime,
            .label = QStringLiteral("Kezdő nap"),
            .origin = QStringLiteral("P.Kezdete"),
            .required = true,
            .displayFormat = QStringLiteral("yyyy.mm.dd.")},
           {.name = "Mertek",
            .kind = FieldKind::Currency,
            .label = QStringLiteral("Kamat"),
            .origin = QStringLiteral("P.Mertek"),
            .required = true,
            .displayFormat = QStringLiteral("#,##0.00 %")},
           {.name = "Tipus", .kind = FieldKind::Integer, .origin = QStringLiteral("P.Tipus"), .visible = false},
           {.name = "PotlekMertekeID",
            .kind = FieldKind::Integer,
            .origin = QStringLiteral("P.PotlekMertekeID"),
            .visible = false,
            .autoIncrement = true}},
        .deleteSql = QStringLiteral("DELETE FROM SzlaPotlekMerteke WHERE PotlekMertekeID=:PotlekMertekeID"),
        .sortColumn = 1,
        .deleting = RegisterDeleting::WithInsert,
    };
    return s;
}

TfrmKesedelmiPotlekMerteke::TfrmKesedelmiPotlekMerteke(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    // Has to come first, because edMertek belongs to the edit area built here. The validator's
    // pattern becomes .{0,6}, which limits the length but not which characters are typed.
    setupEditArea<Ui::TfrmKesedelmiPotlekMerteke>(*this);
    // The rate is typed in at most six characters.
    edMertek->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,%1}").arg(KamatHossz)), edMertek));
}

void TfrmKesedelmiPotlekMerteke::RegisterCreate()
{
    // The year is read once so that both bounds agree: on 10 May 2024 they are 1 January 2024 and
    // 1 January 2025.
    const int ev = SzlaContext::Today().year();
    quMaster->setParam(QStringLiteral("EvKezdete"), QDate(ev, 1, 1));
    quMaster->setParam(QStringLiteral("KovetkezoEv"), QDate(ev + 1, 1, 1));
}

void TfrmKesedelmiPotlekMerteke::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    // An empty QTime beside a valid date gives midnight, so the default carries no time of day.
    quMaster->fieldByName(QStringLiteral("Kezdete"))->setValue(QDateTime(SzlaContext::Today(), QTime()));
    // Tipus is a hidden column, so its value is set here.
    quMaster->fieldByName(QStringLiteral("Tipus"))->setValue(1);
}

void TfrmKesedelmiPotlekMerteke::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegister::quMasterBeforePost(DataSet);
    const Field *kezdete = quMaster->fieldByName(QStringLiteral("Kezdete"));
    // The null test runs first, so an empty day skips the lookup. Only the date part is compared,
    // and the row's own key goes along so that an edited rate can be told from the others.
    if (kezdete->isNull()
        || !HatralekService::KezdoNapFoglalt(quMaster->database(), kezdete->asDateTime().date(),
                                             quMaster->fieldByName(QStringLiteral("PotlekMertekeID"))->value()))
        return;
    ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
    // The focus moves before Abort(), which ends the save.
    dtKezdete->setFocus();
    Abort();
}

TfrmKesedelmiPotlekMerteke *ShowKesedelmiPotlekMertekeFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmKesedelmiPotlekMerteke>(pOwner, nUser, bOneFrm);
}
