/*
 * Builds an editor for the states a disposal book or an archive-transfer book can be in: each
 * state has a name and seven yes/no flags. One form class serves both tables, and the Allapotok
 * value given to the constructor picks the SQL, key column, captions and tag. The constructor
 * defines the dataset fields and binds the controls to them, then FormCreate sets the permissions
 * and sorting and loads the rows. The Flags table drives the fields, the check boxes and the
 * defaults of a new row, so these stay in step.
 */
#include "programs/tavrin/irattar/Selejtezesallapotai.h"

#include "platform/ui/DBControls.h"
#include "ui_Selejtezesallapotai.h"

#include <QGroupBox>
#include <QTabWidget>

using SelejtezesService::Allapotok;

namespace {

// The flags in the order of the group box: column, caption in the disposal and in the
// archive-transfer window.
const struct {
    // Serves as both the dataset field name and, with "cb" in front, the object name of the check
    // box: CanClose belongs to cbCanClose. A rename must reach the table column, this entry and
    // the .ui form together.
    const char *column;
    const char *selejtezes;
    const char *leveltar;
} Flags[] = {
    {"CanModify", "Módosítható", "Módosítható"},
    {"CanDelete", "Törölhető", "Törölhető"},
    {"CanInsert", "Új felvihető", "Új felvihető"},
    {"CanInsertDetail", "Új selejtezési tétel felvihető", "Új levéltári tétel felvihető"},
    {"CanModifyDetail", "A selejtezési tétel módosítható", "A levéltári tétel módosítható"},
    {"CanDeleteDetail", "A selejtezési tétel törölhető", "A levéltári tétel törölhető"},
    {"CanClose", "Selejtezés zárása", "Levéltárba adás lezárása"},
};

} // namespace

TfrmKonyvAllapotok::TfrmKonyvAllapotok(QObject *AOwner, int nUser, int nType, int nFormStyle, Allapotok tabla)
    : TfrmBaseZimraIkt(AOwner, nUser, nType, nFormStyle),
      m_tabla(tabla)
{
    const bool selejtezes = tabla == Allapotok::Selejtezes;
    setWindowTitle(selejtezes ? QStringLiteral("Selejtezés állapotai") : QStringLiteral("Levéltározás állapotai"));
    SetTag(selejtezes ? 11045 : 11046);
    const QString kulcs = SelejtezesService::AllapotKulcs(tabla);
    quMaster->setSql(SelejtezesService::AllapotListSql(tabla));
    quMaster->setUpdateTable(SelejtezesService::AllapotTabla(tabla), {kulcs});
    quMaster->addField(kulcs, FieldKind::Integer).setOrigin(kulcs).setVisible(false);
    // The name is mandatory only for disposal states; an archive-transfer state is not marked as
    // requiring one.
    quMaster->addField(QStringLiteral("Megnevezes"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Állapot megnevezése"))
        .setOrigin(QStringLiteral("Megnevezes"))
        .setRequired(selejtezes);
    for (const auto &f : Flags) {
        QString label = QString::fromUtf8(selejtezes ? f.selejtezes : f.leveltar);
        // The list column and the check box word this flag differently for disposal: "Selejtezés
        // lezárása" here, "Selejtezés zárása" from Flags on the box.
        if (selejtezes && qstrcmp(f.column, "CanClose") == 0)
            label = QStringLiteral("Selejtezés lezárása");
        quMaster->addField(QString::fromLatin1(f.column), FieldKind::Boolean)
            .setDisplayLabel(label)
            .setOrigin(QString::fromLatin1(f.column))
            .setVisible(false);
    }
    quMasterDelete->setSql(SelejtezesService::AllapotDeleteSql(tabla));
    ExportFileName = SelejtezesService::AllapotTabla(tabla);
    ExportTableName = SelejtezesService::AllapotTabla(tabla);

    // The ui object is only a local holder. The widgets become children of pageMaster and outlive
    // it, so the pointers needed later are copied into members.
    Ui::TfrmKonyvAllapotok ui;
    ui.setupUi(pageMaster);
    TSBeallitasok = ui.TSBeallitasok;
    edMegnevezes = ui.edMegnevezes;
    gbAllapot = ui.gbAllapot;
    cbCanModify = ui.cbCanModify;
    cbCanDelete = ui.cbCanDelete;
    cbCanInsert = ui.cbCanInsert;
    cbCanInsertDetail = ui.cbCanInsertDetail;
    cbCanModifyDetail = ui.cbCanModifyDetail;
    cbCanDeleteDetail = ui.cbCanDeleteDetail;
    cbCanClose = ui.cbCanClose;
    pageMaster->setTabText(pageMaster->indexOf(TSBeallitasok),
                           selejtezes ? QStringLiteral("Beállítások") : QStringLiteral("Beállítása"));
    edMegnevezes->setDataSource(dsMaster);
    edMegnevezes->setDataField(QStringLiteral("Megnevezes"));
    for (const auto &f : Flags) {
        // The lookup goes by object name and the result is used unchecked, so each Flags entry
        // needs a DBCheckBox of the matching name, already created by setupUi.
        auto *box = findChild<DBCheckBox *>(QStringLiteral("cb") + QString::fromLatin1(f.column));
        box->setText(QString::fromUtf8(selejtezes ? f.selejtezes : f.leveltar));
        box->setDataSource(dsMaster);
        box->setDataField(QString::fromLatin1(f.column));
    }
    plMasterClient->setVisible(true);
}

void TfrmKonyvAllapotok::FormCreate(QObject *Sender)
{
    TfrmBaseZimraIkt::FormCreate(Sender);
    FileImport->setVisible(false);
    // Deleting is tied to the insert permission: a user who may not add states may not delete them
    // either.
    SetCanDelete(CanInsert());
    FileSaveAsExport->setVisible(true);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    RefreshMaster();
}

void TfrmKonyvAllapotok::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterNewRecord(DataSet);
    // Starting from false rather than null means a new state permits nothing until its boxes are
    // ticked.
    for (const auto &f : Flags)
        quMaster->fieldByName(QString::fromLatin1(f.column))->setValue(false);
}

void TfrmKonyvAllapotok::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterBeforePost(DataSet);
    // Only an inserted row gets a key, taken just before it is posted; an edited row keeps the one
    // it has.
    if (DataSet.state() == DatasetState::Insert)
        quMaster->fieldByName(SelejtezesService::AllapotKulcs(m_tabla))
            ->setValue(SelejtezesService::UjAllapotKulcs(quMaster->database(), m_tabla));
}

// ---------------------------------------------------------------------------

TfrmSelejtezesallapotai *ShowSelejtezesallapotaiFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    // With bOneFrm set, an already open window is brought forward and returned, and nUser is then
    // not used; otherwise each call creates another window.
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmSelejtezesallapotai>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmSelejtezesallapotai>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}
