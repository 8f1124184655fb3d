#pragma once
// A register built the way a new one is: its edit area is a Designer form, its class declares
// the list (a key, a text, a date and a money column) and the delete statement; filtering,
// sorting, the row limit, editing, export, import and printing come from TfrmBaseZimra.

#include "common/ui/lists/BaseZimra.h"
#include "platform/ui/DBControls.h"
#include "ui_PenztarProba.h"

class TfrmPenztarProba : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmPenztarProba(QObject *owner, int user, int type, int style)
        : TfrmBaseZimra(owner, user, type, style)
    {
        quMaster->setSql(QStringList{QStringLiteral("SELECT /*MindenTetel*/ P.ID, P.Megnevezes, P.Datum, P.Osszeg"),
                                     QStringLiteral("FROM Penztar P")});
        quMaster->setUpdateTable(QStringLiteral("Penztar"), {QStringLiteral("ID")});
        quMaster->addField(QStringLiteral("ID"), FieldKind::Integer)
            .setOrigin(QStringLiteral("P.ID"))
            .setVisible(false);
        quMaster->addField(QStringLiteral("Megnevezes"), FieldKind::String, 40)
            .setDisplayLabel(QStringLiteral("Megnevezés"))
            .setOrigin(QStringLiteral("P.Megnevezes"))
            .setRequired(true);
        quMaster->addField(QStringLiteral("Datum"), FieldKind::Date)
            .setDisplayLabel(QStringLiteral("Dátum"))
            .setOrigin(QStringLiteral("P.Datum"));
        quMaster->addField(QStringLiteral("Osszeg"), FieldKind::Currency)
            .setDisplayLabel(QStringLiteral("Összeg"))
            .setOrigin(QStringLiteral("P.Osszeg"));
        quMasterDelete->setSql(QStringLiteral("DELETE FROM Penztar WHERE ID=:ID"));

        auto *page = new QWidget(pageMaster);
        ui.setupUi(page);
        pageMaster->addTab(page, QStringLiteral("Pénztár"));
        plMasterClient->setVisible(true);
        ui.edMegnevezes->setDataSource(dsMaster);
        ui.edMegnevezes->setDataField(QStringLiteral("Megnevezes"));
        ui.dtDatum->setDataSource(dsMaster);
        ui.dtDatum->setDataField(QStringLiteral("Datum"));
        ui.edOsszeg->setDataSource(dsMaster);
        ui.edOsszeg->setDataField(QStringLiteral("Osszeg"));
    }

    Ui::tsPenztar ui;

protected:
    void FormCreate(QObject *Sender) override
    {
        TfrmBaseZimra::FormCreate(Sender);
        SetCanDelete(true);
        SetVisibleMasterSaveas(true);
        SetVisibleFileMasterImport(true);
        SetMasterDBGridHitList(true);
        SetColumnsAutoSort(true);
        SetCanSelectTopN(true);
        RefreshMaster();
    }
};
