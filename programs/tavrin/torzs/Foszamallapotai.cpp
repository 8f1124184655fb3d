/*
 * Edits the list of Főszám states, each a name with nine yes/no flags. The Flags table drives the
 * constructor, which declares one hidden Boolean field per entry and ties it to the check box
 * named after the column; new records walk the same table. FormCreate settles rights and sorting
 * and then loads the list, and a new row gets its key just before it is posted.
 */
#include "programs/tavrin/torzs/Foszamallapotai.h"

#include "platform/ui/DBControls.h"
#include "programs/tavrin/torzs/AllapotService.h"
#include "ui_Foszamallapotai.h"

#include <QGroupBox>
#include <QTabWidget>

namespace {

constexpr int JogFoszamallapot = 11043;

// The flags in the order of the group box: column and caption.
const struct {
    // Used as field name, as origin and, after "cb", as the object name of the check box:
    // "CanRent" leads to cbCanRent. Each entry therefore needs a DBCheckBox of that name in the
    // form.
    const char *column;
    const char *caption;
} Flags[] = {
    {"CanModify", "Módosítható"},
    {"CanDelete", "Törölhető"},
    {"CanClose", "Főszám lezárható"},
    {"CanLookUp", "Főszám megnézhető"},
    {"CanOpen", "Főszám megnyitható"},
    {"CanRent", "Főszám kölcsönözhető"},
    {"CanRentDetail", "Alszám kölcsönözhető"},
    {"CanIratminta", "Irat készíthető"},
    {"CanModifyDetail", "Alszám módosítható"},
};

} // namespace

Tfrmfoszamallapot::Tfrmfoszamallapot(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    using AllapotService::Tabla;
    setWindowTitle(QStringLiteral("Főszám állapotai"));
    SetTag(JogFoszamallapot);
    quMaster->setSql(AllapotService::ListSql(Tabla::Foszam));
    quMaster->setUpdateTable(AllapotService::TablaNev(Tabla::Foszam), {QStringLiteral("IktAllapotID")});
    quMaster->addField(QStringLiteral("IktAllapotID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("IktAllapotID"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("Megnevezes"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Állapot megnevezés"))
        .setOrigin(QStringLiteral("Megnevezes"))
        .setRequired(true);
    for (const auto &f : Flags)
        quMaster->addField(QString::fromLatin1(f.column), FieldKind::Boolean)
            .setDisplayLabel(QString::fromUtf8(f.caption))
            .setOrigin(QString::fromLatin1(f.column))
            .setVisible(false);
    quMasterDelete->setSql(AllapotService::DeleteSql(Tabla::Foszam));

    // The local ui object only hands over pointers. The widgets themselves belong to pageMaster's
    // tree and outlive it.
    Ui::Tfrmfoszamallapot ui;
    ui.setupUi(pageMaster);
    TSBeallitasok = ui.TSBeallitasok;
    edMegnevezes = ui.edMegnevezes;
    gbAllapot = ui.gbAllapot;
    cbCanModify = ui.cbCanModify;
    cbCanDelete = ui.cbCanDelete;
    cbCanClose = ui.cbCanClose;
    cbCanLookUp = ui.cbCanLookUp;
    cbCanOpen = ui.cbCanOpen;
    cbCanRent = ui.cbCanRent;
    cbCanRentDetail = ui.cbCanRentDetail;
    cbCanIratminta = ui.cbCanIratminta;
    cbCanModifyDetail = ui.cbCanModifyDetail;
    edMegnevezes->setDataSource(dsMaster);
    edMegnevezes->setDataField(QStringLiteral("Megnevezes"));
    // Must follow setupUi, because the boxes are looked up by name among the window's children.
    for (const auto &f : Flags) {
        auto *box = findChild<DBCheckBox *>(QStringLiteral("cb") + QString::fromLatin1(f.column));
        box->setDataSource(dsMaster);
        box->setDataField(QString::fromLatin1(f.column));
    }
    plMasterClient->setVisible(true);
}

void Tfrmfoszamallapot::FormCreate(QObject *Sender)
{
    TfrmBaseZimraIkt::FormCreate(Sender);
    FileImport->setVisible(false);
    // The right to delete follows the right to insert.
    SetCanDelete(CanInsert());
    FileSaveAsExport->setVisible(true);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    RefreshMaster();
}

void Tfrmfoszamallapot::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterNewRecord(DataSet);
    // An explicit false for each flag, so a box the user never touches is not left without a
    // value.
    for (const auto &f : Flags)
        quMaster->fieldByName(QString::fromLatin1(f.column))->setValue(false);
}

void Tfrmfoszamallapot::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterBeforePost(DataSet);
    // Only an insert draws a key. An edited row keeps its IktAllapotID, by which the update finds
    // it.
    if (DataSet.state() == DatasetState::Insert)
        quMaster->fieldByName(QStringLiteral("IktAllapotID"))
            ->setValue(AllapotService::UjKulcs(quMaster->database(), AllapotService::Tabla::Foszam));
}

// ---------------------------------------------------------------------------

Tfrmfoszamallapot *ShowFoszamallapotFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    if (bOneFrm) {
        if (auto *open = FindMDIChild<Tfrmfoszamallapot>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<Tfrmfoszamallapot>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}
