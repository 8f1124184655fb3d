#include "common/ui/codetables/MnypBrowse.h"

#include "platform/ui/DBControls.h"
#include "ui_MnypBrowse.h"

#include <QTabWidget>

TfrmMnypBrowse::TfrmMnypBrowse(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(QStringLiteral("Magánnyugdíjpénztárak"));
    quMaster->setSql(
        QStringList{QStringLiteral("SELECT M.id, M.megnevezes, M.pt_kod"), QStringLiteral("FROM SzeMaganNyugdijP M")});
    quMaster->setUpdateTable(QStringLiteral("SzeMaganNyugdijP"), {QStringLiteral("id")});
    quMaster->addField(QStringLiteral("megnevezes"), FieldKind::String, 120)
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setRequired(true)
        .setOrigin(QStringLiteral("M.megnevezes"));
    quMaster->addField(QStringLiteral("pt_kod"), FieldKind::String, 4)
        .setDisplayLabel(QStringLiteral("Pénztárazonosító"))
        .setRequired(true)
        .setOrigin(QStringLiteral("M.pt_kod"));
    quMaster->addField(QStringLiteral("id"), FieldKind::Integer).setOrigin(QStringLiteral("M.id")).setVisible(false);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM SzeMaganNyugdijP WHERE id=:ID"));

    Ui::TfrmMnypBrowse ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edMegnevezes = ui.edMegnevezes;
    edPtKod = ui.edPtKod;
    edMegnevezes->setDataSource(dsMaster);
    edMegnevezes->setDataField(QStringLiteral("megnevezes"));
    edPtKod->setDataSource(dsMaster);
    edPtKod->setDataField(QStringLiteral("pt_kod"));
    plMasterClient->setVisible(true);
}

void TfrmMnypBrowse::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanDelete(true);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    RefreshMaster();
}

int ShowMnypBrowseDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value)
{
    FormPtr<TfrmMnypBrowse> form(CreateExModal<TfrmMnypBrowse>(pOwner, nUser, szTableID, Value));
    const int result = form->ShowModal();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}
