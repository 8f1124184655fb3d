#include "welfare/ui/catalogue/KiegAdat.h"

#include "common/model/base/DBCommFunc.h"
#include "welfare/model/catalogue/AddonsService.h"
#include "platform/ui/DBControls.h"
#include "ui_KiegAdat.h"

#include <QTabWidget>

namespace {

constexpr int JogKiegAdat = 13002;

} // namespace

TfrmKiegAdat::TfrmKiegAdat(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmKiegAdat"));
    setWindowTitle(QStringLiteral("Kiegészítő kódtába"));
    SetTag(JogKiegAdat);
    quMaster->setSql(AddonsService::KiegAdatListSql());
    quMaster->setUpdateTable(QStringLiteral("EllAddTetel"), {QStringLiteral("AddTetelID")});
    quMaster->addField(QStringLiteral("Megnevezes"), FieldKind::String, 500)
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setOrigin(QStringLiteral("Megnevezes"))
        .setRequired(true);
    quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setOrigin(QStringLiteral("Aktiv"));
    quMaster->addField(QStringLiteral("AddTetelID"), FieldKind::Integer).setAutoIncrement(true).setVisible(false);
    quMaster->addField(QStringLiteral("AddTorzsID"), FieldKind::Integer).setVisible(false);
    quMasterDelete->setSql(QStringList{QStringLiteral("DELETE FROM EllAddTetel"),
                                       QStringLiteral("WHERE AddTetelID=:ADDTETELID")}
                               .join(QLatin1Char('\n')));

    Ui::TfrmKiegAdat ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edMegnevezes = ui.edMegnevezes;
    cbAktiv = ui.cbAktiv;
    edMegnevezes->setDataSource(dsMaster);
    edMegnevezes->setDataField(QStringLiteral("Megnevezes"));
    cbAktiv->setDataSource(dsMaster);
    cbAktiv->setDataField(QStringLiteral("Aktiv"));
    pageMaster->setCurrentWidget(TSAdatok);
    plMasterClient->setVisible(true);
}

void TfrmKiegAdat::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    try {
        setWindowTitle(QStringLiteral("Kiegészítő kódtába") + QStringLiteral(" - ")
                       + AddonsService(quMaster->database()).TorzsNev(FormType()));
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    SetCanDelete(CanInsert());
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    quMaster->setParam(QStringLiteral("ADDTORZSID"), FormType());
    RefreshMaster();
}

void TfrmKiegAdat::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("AddTorzsID"))->setValue(FormType());
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
}

void TfrmKiegAdat::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    Field *nev = quMaster->fieldByName(QStringLiteral("Megnevezes"));
    const QVariant kulcs = quMaster->state() == DatasetState::Insert
        ? QVariant()
        : quMaster->fieldByName(QStringLiteral("AddTetelID"))->value();
    if (AddonsService(quMaster->database()).TetelLetezik(kulcs, FormType(), nev->asString())) {
        ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
        FocusField(nev);
        Abort();
    }
}

TfrmKiegAdat *ShowKiegeszitoAdatFrm(QObject *pOwner, int nUser, int nAddTorzsID, bool bOneFrm)
{
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmKiegAdat>(nAddTorzsID)) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmKiegAdat>(pOwner, nUser, nAddTorzsID, FormStyleMDIChild);
    form->Show();
    return form;
}
