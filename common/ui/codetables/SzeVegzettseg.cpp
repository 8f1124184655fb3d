#include "common/ui/codetables/SzeVegzettseg.h"

#include "platform/ui/DBControls.h"
#include "ui_SzeVegzettseg.h"

#include <QTabWidget>

const QStringList TfrmSzeVegzettseg::StandardLevels{QStringLiteral("általános iskola nyolc osztálya"),
                                                    QStringLiteral("befejezett szakközépiskola"),
                                                    QStringLiteral("befejezett gimnázium"),
                                                    QStringLiteral("befejezett szakmunkásképző iskola, szakiskola"),
                                                    QStringLiteral("általános iskola nyolc osztályánál kevesebb"),
                                                    QStringLiteral("egyetem"),
                                                    QStringLiteral("főiskola"),
                                                    QStringLiteral("érettségire épülő befejezett okj iskola")};

TfrmSzeVegzettseg::TfrmSzeVegzettseg(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(QStringLiteral("Ellátott legmagasabb iskolai végzettsége"));
    QStringList quoted;
    for (const QString &level : StandardLevels)
        quoted << QLatin1Char('\'') + level + QLatin1Char('\'');
    quMaster->setSql(QStringList{QStringLiteral("SELECT V.ID, V.MEGNEVEZES, V.sorrend, V.Ours"),
                                 QStringLiteral("FROM SzeVegzettseg V"),
                                 QStringLiteral("WHERE V.MEGNEVEZES IN (%1)").arg(quoted.join(QStringLiteral(", ")))});
    quMaster->setUpdateTable(QStringLiteral("SzeVegzettseg"), {QStringLiteral("ID")});
    quMaster->addField(QStringLiteral("MEGNEVEZES"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Végzettség típusa"))
        .setOrigin(QStringLiteral("V.MEGNEVEZES"));
    quMaster->addField(QStringLiteral("ID"), FieldKind::Integer).setOrigin(QStringLiteral("V.ID")).setVisible(false);
    quMaster->addField(QStringLiteral("sorrend"), FieldKind::Integer)
        .setOrigin(QStringLiteral("V.sorrend"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("Ours"), FieldKind::Boolean)
        .setOrigin(QStringLiteral("V.Ours"))
        .setVisible(false);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM SzeVegzettseg WHERE ID=:ID"));

    Ui::TfrmSzeVegzettseg ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edMegnevezes = ui.edMegnevezes;
    edMegnevezes->setDataSource(dsMaster);
    edMegnevezes->setDataField(QStringLiteral("MEGNEVEZES"));
    plMasterClient->setVisible(true);
}

void TfrmSzeVegzettseg::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // The standard levels are read only for everybody.
    SetCanInsert(false);
    SetCanModify(false);
    SetCanDelete(false);
    SetColumnsAutoSort(true);
    RefreshMaster();
}

int ShowVegzettsegDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    FormPtr<TfrmSzeVegzettseg> form(CreateExModal<TfrmSzeVegzettseg>(pOwner, nUser, QStringLiteral("ID"), Value));
    const int result = form->ShowModal();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}
