/*
 * Describes the economic activity table as data and leaves the list, editing and picking to
 * TfrmRegister. The constructor hands the base Description(), then puts its own edit boxes into
 * the window. The picker at the end opens the same window modally.
 */
#include "common/ui/codetables/GazdasagiAktivitas.h"

#include "platform/ui/DBControls.h"
#include "ui_GazdasagiAktivitas.h"

const RegisterDescription &TfrmGazdasagiAktivitas::Description()
{
    // Built once on the first call and returned by reference, so the windows share it. It has to
    // be reachable without an object, because the constructor passes it to the base before this
    // class is built.
    static const RegisterDescription s{
        .caption = QStringLiteral("Gazdasági aktivitás"),
        .table = QStringLiteral("SzeGazdasagiAktivitas"),
        .key = QStringLiteral("id"),
        .listSql = QStringLiteral("SELECT G.id, G.megnevezes, G.StatBesorolas\nFROM SzeGazdasagiAktivitas G"),
        .columns
        = {{.name = "id",
            .kind = FieldKind::Integer,
            .label = QStringLiteral("Kód"),
            .origin = QStringLiteral("G.id"),
            .readOnly = true},
           {.name = "megnevezes",
            .size = 50,
            .label = QStringLiteral("Megnevezés"),
            .origin = QStringLiteral("G.megnevezes")},
           // The statistical class: "1" Inaktív, "2" Tanuló, dolgozó, "3" Inaktív
           // családfenntartó, "4" Tanuló, dolgozó családfenntartó; kept, not edited here.
           {.name = "StatBesorolas", .size = 10, .origin = QStringLiteral("G.StatBesorolas"), .visible = false}},
        .deleteSql = QStringLiteral("DELETE FROM SzeGazdasagiAktivitas WHERE id=:ID"),
        .sortColumn = 1,
        .deleting = RegisterDeleting::Always,
    };
    return s;
}

TfrmGazdasagiAktivitas::TfrmGazdasagiAktivitas(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    // Runs in the body, since the edit boxes go into a window the base must have built first.
    setupEditArea<Ui::TfrmGazdasagiAktivitas>(*this);
}

int ShowGazdasagiAktivitasDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value)
{
    return pickFromRegister<TfrmGazdasagiAktivitas>(pOwner, nUser, Value, szTableID);
}
