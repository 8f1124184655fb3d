/*
 * Shows the standard education levels as a fixed list: the static description builds a select
 * restricted to StandardLevels and marks the register read only, the constructor passes it to
 * TfrmRegister, and ShowVegzettsegDlg lets the user pick a row's key from it.
 */
#include "common/ui/codetables/SzeVegzettseg.h"

#include "platform/ui/DBControls.h"
#include "ui_SzeVegzettseg.h"

// The texts must match MEGNEVEZES in the table, or the level drops out of the list and cannot be
// picked. They go into the SQL text between plain apostrophes, so none of them may contain one.
const QStringList TfrmSzeVegzettseg::StandardLevels{QStringLiteral("általános iskola nyolc osztálya"),
                                                    QStringLiteral("befejezett szakközépiskola"),
                                                    QStringLiteral("befejezett gimnázium"),
                                                    QStringLiteral("befejezett szakmunkásképző iskola, szakiskola"),
                                                    QStringLiteral("általános iskola nyolc osztályánál kevesebb"),
                                                    QStringLiteral("egyetem"),
                                                    QStringLiteral("főiskola"),
                                                    QStringLiteral("érettségire épülő befejezett okj iskola")};

const RegisterDescription &TfrmSzeVegzettseg::Description()
{
    // Built once, on the first call, and shared by later windows; StandardLevels has to be filled
    // by then.
    static const RegisterDescription s = [] {
        QStringList quoted;
        // With just two levels the finished clause would read IN ('egyetem', 'főiskola').
        for (const QString &level : TfrmSzeVegzettseg::StandardLevels)
            quoted << QLatin1Char('\'') + level + QLatin1Char('\'');
        return RegisterDescription{
            .caption = QStringLiteral("Ellátott legmagasabb iskolai végzettsége"),
            .table = QStringLiteral("SzeVegzettseg"),
            .listSql = QStringLiteral("SELECT V.ID, V.MEGNEVEZES, V.sorrend, V.Ours\nFROM SzeVegzettseg V\n"
                                      "WHERE V.MEGNEVEZES IN (%1)")
                           .arg(quoted.join(QStringLiteral(", "))),
            .columns
            = {{.name = "MEGNEVEZES",
                .size = 50,
                .label = QStringLiteral("Végzettség típusa"),
                .origin = QStringLiteral("V.MEGNEVEZES")},
               {.name = "ID", .kind = FieldKind::Integer, .origin = QStringLiteral("V.ID"), .visible = false},
               {.name = "sorrend", .kind = FieldKind::Integer, .origin = QStringLiteral("V.sorrend"), .visible = false},
               {.name = "Ours", .kind = FieldKind::Boolean, .origin = QStringLiteral("V.Ours"), .visible = false}},
            .deleteSql = QStringLiteral("DELETE FROM SzeVegzettseg WHERE ID=:ID"),
            // The standard levels are read only for everybody.
            .readOnly = true,
        };
    }();
    return s;
}

TfrmSzeVegzettseg::TfrmSzeVegzettseg(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setupEditArea<Ui::TfrmSzeVegzettseg>(*this);
}

int ShowVegzettsegDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    return pickFromRegister<TfrmSzeVegzettseg>(pOwner, nUser, Value);
}
