#include "common/ui/codetables/TarsasagiFormak.h"

#include "common/model/codetables/TarsasagiFormakService.h"
#include "platform/ui/DBControls.h"
#include "ui_TarsasagiFormak.h"

#include <QTabWidget>

TfrmTarsasagiFormak::TfrmTarsasagiFormak(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(QStringLiteral("Szervezeti formák"));
    SetTag(4011);
    quMaster->setSql(QStringList{QStringLiteral("SELECT T.TarsasagiFormaID, T.TFSzam, T.Nev, T.RovidNev, T.Aktiv"),
                                 QStringLiteral("FROM TarsasagiForma T")});
    quMaster->setUpdateTable(QStringLiteral("TarsasagiForma"), {QStringLiteral("TarsasagiFormaID")});
    quMaster->addField(QStringLiteral("TFSzam"), FieldKind::String, 10)
        .setDisplayLabel(QStringLiteral("Szám"))
        .setOrigin(QStringLiteral("T.TFSzam"));
    quMaster->addField(QStringLiteral("Nev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Név"))
        .setRequired(true)
        .setOrigin(QStringLiteral("T.Nev"));
    quMaster->addField(QStringLiteral("RovidNev"), FieldKind::String, 10)
        .setDisplayLabel(QStringLiteral("Rövidnév"))
        .setOrigin(QStringLiteral("T.RovidNev"));
    quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setRequired(true)
        .setOrigin(QStringLiteral("T.Aktiv"));
    quMaster->addField(QStringLiteral("TarsasagiFormaID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("T.TarsasagiFormaID"))
        .setVisible(false);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM TarsasagiForma WHERE TarsasagiFormaID=:TARSASAGIFORMAID"));

    Ui::TfrmTarsasagiFormak ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edTFSzam = ui.edTFSzam;
    edNev = ui.edNev;
    edRovidNev = ui.edRovidNev;
    cbAktiv = ui.cbAktiv;
    const auto bind = [this](auto *control, const char *field) {
        control->setDataSource(dsMaster);
        control->setDataField(QString::fromLatin1(field));
    };
    bind(edTFSzam, "TFSzam");
    bind(edNev, "Nev");
    bind(edRovidNev, "RovidNev");
    bind(cbAktiv, "Aktiv");
    plMasterClient->setVisible(true);
}

void TfrmTarsasagiFormak::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // UpdateJog has applied right 4011 to inserting and modifying; deleting follows it.
    m_deleteRight = CanInsert();
    SetCanDelete(m_deleteRight);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    RefreshMaster();
}

void TfrmTarsasagiFormak::SetDeleteOffUntilScroll()
{
    SetCanDelete(false);
}

void TfrmTarsasagiFormak::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    SetCanDelete(m_deleteRight);
}

void TfrmTarsasagiFormak::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("TFSzam"))->setValue(NextTFSzam(quMaster->database()));
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
}

void TfrmTarsasagiFormak::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    if (quMaster->state() == DatasetState::Insert
        && HasDuplicateValue(QStringLiteral("TarsasagiForma"), {quMaster->fieldByName(QStringLiteral("Nev"))},
                             quMaster->fieldByName(QStringLiteral("TarsasagiFormaID")), false))
        Abort();
}

// ---------------------------------------------------------------------------

TfrmTarsasagiFormak *ShowTarsasagiFormakFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmTarsasagiFormak>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmTarsasagiFormak>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}

int ShowTarsasagiFormakDlg(QObject *pOwner, int nUser, Field *fdKeyField)
{
    FormPtr<TfrmTarsasagiFormak> form(CreateExModal<TfrmTarsasagiFormak>(
        pOwner, nUser, QStringLiteral("TarsasagiFormaID"), fdKeyField ? fdKeyField->value() : QVariant()));
    return form->ShowModal();
}

int ShowTarsasagiFormakDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    FormPtr<TfrmTarsasagiFormak> form(
        CreateExModal<TfrmTarsasagiFormak>(pOwner, nUser, QStringLiteral("TarsasagiFormaID"), Value));
    form->SetDeleteOffUntilScroll();
    const int result = form->ShowModal();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}
