#include "common/ui/codetables/GazdasagiAktivitas.h"

#include "platform/ui/DBControls.h"
#include "ui_GazdasagiAktivitas.h"

#include <QTabWidget>

TfrmGazdasagiAktivitas::TfrmGazdasagiAktivitas(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(QStringLiteral("Gazdasági aktivitás"));
    quMaster->setSql(QStringList{QStringLiteral("SELECT G.id, G.megnevezes, G.StatBesorolas"),
                                 QStringLiteral("FROM SzeGazdasagiAktivitas G")});
    quMaster->setUpdateTable(QStringLiteral("SzeGazdasagiAktivitas"), {QStringLiteral("id")});
    quMaster->addField(QStringLiteral("id"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Kód"))
        .setOrigin(QStringLiteral("G.id"))
        .setReadOnly(true);
    quMaster->addField(QStringLiteral("megnevezes"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setOrigin(QStringLiteral("G.megnevezes"));
    // The statistical class: "1" Inaktív, "2" Tanuló, dolgozó, "3" Inaktív családfenntartó,
    // "4" Tanuló, dolgozó családfenntartó; kept, not edited here.
    quMaster->addField(QStringLiteral("StatBesorolas"), FieldKind::String, 10)
        .setOrigin(QStringLiteral("G.StatBesorolas"))
        .setVisible(false);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM SzeGazdasagiAktivitas WHERE id=:ID"));

    Ui::TfrmGazdasagiAktivitas ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    edMegnevezes = ui.edMegnevezes;
    edMegnevezes->setDataSource(dsMaster);
    edMegnevezes->setDataField(QStringLiteral("megnevezes"));
    plMasterClient->setVisible(true);
}

void TfrmGazdasagiAktivitas::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanDelete(true);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    RefreshMaster();
}

int ShowGazdasagiAktivitasDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value)
{
    FormPtr<TfrmGazdasagiAktivitas> form(CreateExModal<TfrmGazdasagiAktivitas>(pOwner, nUser, szTableID, Value));
    const int result = form->ShowModal();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}
