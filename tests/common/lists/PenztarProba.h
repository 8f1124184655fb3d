#pragma once
// A register built the way a new one is: a description of its list (a key, a text, a date and
// a money column) and its delete statement, and a Designer form whose controls name their
// fields; filtering, sorting, the row limit, editing, export, import and printing come from
// the list window.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"
#include "platform/ui/DBControls.h"
#include "ui_PenztarProba.h"

class TfrmPenztarProba : public TfrmRegister {
    Q_OBJECT
public:
    TfrmPenztarProba(QObject *owner, int user, int type, int style)
        : TfrmRegister(owner, user, type, style, description())
    {
        addEditPage(ui, QStringLiteral("Pénztár"));
    }

    static const RegisterDescription &description()
    {
        static const RegisterDescription s{
            .table = QStringLiteral("Penztar"),
            .listSql = QStringLiteral("SELECT /*MindenTetel*/ P.ID, P.Megnevezes, P.Datum, P.Osszeg\nFROM Penztar P"),
            .columns = {{.name = "ID", .kind = FieldKind::Integer, .origin = QStringLiteral("P.ID"), .visible = false},
                        {.name = "Megnevezes",
                         .size = 40,
                         .label = QStringLiteral("Megnevezés"),
                         .origin = QStringLiteral("P.Megnevezes"),
                         .required = true},
                        {.name = "Datum",
                         .kind = FieldKind::Date,
                         .label = QStringLiteral("Dátum"),
                         .origin = QStringLiteral("P.Datum")},
                        {.name = "Osszeg",
                         .kind = FieldKind::Currency,
                         .label = QStringLiteral("Összeg"),
                         .origin = QStringLiteral("P.Osszeg")}},
            .deleteSql = QStringLiteral("DELETE FROM Penztar WHERE ID=:ID"),
        };
        return s;
    }

    Ui::tsPenztar ui;

protected:
    void RegisterCreate() override
    {
        SetCanDelete(true);
        SetVisibleMasterSaveas(true);
        SetVisibleFileMasterImport(true);
        SetMasterDBGridHitList(true);
        SetCanSelectTopN(true);
    }
};
