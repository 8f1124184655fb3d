/*
 * Describes the register of consignment media as data and adds two rules to its saving. The
 * register base works from Description for the list, the fields and the values of a new row; the
 * constructor adds the edit page. A save meets quMasterBeforePost first, which stops a forbidden
 * combination of marks, and then MasterPostInTransaction, which keeps the default and e-mail marks
 * on a single row. The two functions at the end open the register as a window or as a modal
 * chooser.
 */
#include "registry/ui/post/Kuldemenyadathordozotipus.h"

#include "platform/ui/DBControls.h"
#include "registry/model/post/KuldemenyadathordozoService.h"
#include "ui_Kuldemenyadathordozotipus.h"

#include <QTabWidget>

namespace {

// The label arrives as UTF-8 bytes because it holds accented letters, hence fromUtf8. A column
// with visible false is still a field, so newRow can give it a value.
RegisterColumn jelzo(const char *name, const char *label, bool visible = true)
{
    return {.name = name,
            .kind = FieldKind::Boolean,
            .label = QString::fromUtf8(label),
            .visible = visible,
            .displayValues = QStringLiteral("Igen;Nem")};
}

bool jelzes(const Dataset &ds, const char *name)
{
    return ds.fieldByName(QString::fromLatin1(name))->asBoolean();
}

} // namespace

const RegisterDescription &TfrmKuldemenyadathordozotipus::Description()
{
    // Built on the first call and kept for the life of the program, so the reference handed to the
    // base constructor stays valid for as long as a window may need it.
    static const RegisterDescription s{
        .name = "frmKuldemenyadathordozotipus",
        .caption = KuldemenyadathordozoService::Cim,
        .table = QStringLiteral("IktKuldemenytipusa"),
        .listSql = KuldemenyadathordozoService::ListSql(),
        .columns = {{.name = "ID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true},
                    {.name = "Megnevezes",
                     .size = 100,
                     .label = QStringLiteral("Küldemény adathordozójának megnevezése"),
                     .required = true,
                     .width = 220},
                    {.name = "Elektronikus",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Küldemény adathordozójának a tipusa:"),
                     .displayValues = QStringLiteral("Elektronikus;Papír")},
                    jelzo("Kiserolevel", "Kell kisérő levél"),
                    jelzo("Alapertelmezett", "Alapértelmezett"),
                    jelzo("Email", "Email adathordozója"),
                    jelzo("Feltolteni", "Dokumentumokat fel kell tölteni"),
                    jelzo("Webes", "Web"),
                    jelzo("Kapcsolodik", "Irathoz kapcsolódik", false),
                    jelzo("Iktatni", "Iktatni kell", false),
                    jelzo("Aktiv", "Aktív", false)},
        .sortColumn = 1,
        .newRow = {{"Elektronikus", false},
                   {"Kiserolevel", false},
                   {"Alapertelmezett", false},
                   {"Email", false},
                   {"Feltolteni", false},
                   {"Kapcsolodik", false},
                   {"Webes", false},
                   {"Iktatni", true},
                   {"Aktiv", true}},
        .deleting = RegisterDeleting::Never,
    };
    return s;
}

TfrmKuldemenyadathordozotipus::TfrmKuldemenyadathordozotipus(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setupEditArea<Ui::TfrmKuldemenyadathordozotipus>(*this);
    // The two kinds of medium, built with the window.
    cbElektronikus->addItem(QStringLiteral("Elektronikus"), true);
    cbElektronikus->addItem(QStringLiteral("Papír"), false);
    // The items are added after the control was built, so its shown value is brought in line with
    // them here. Their texts match the field's display values, "Elektronikus;Papír".
    cbElektronikus->refreshValue();
    setToolTip(KuldemenyadathordozoService::Sugo);
}

void TfrmKuldemenyadathordozotipus::RegisterCreate()
{
    // Starts on the data page, whatever page the form's design leaves in front.
    pageMaster->setCurrentWidget(TSAdatok);
}

// Hiba answers with a message, or with an empty text when the marks go together. Paper marked for
// uploading, that is Elektronikus false with Feltolteni true, is refused. The check stands before
// the base's own steps, so a refused row does not get to them.
void TfrmKuldemenyadathordozotipus::quMasterBeforePost(Dataset &DataSet)
{
    const QString hiba = KuldemenyadathordozoService::Hiba(
        jelzes(*quMaster, "Elektronikus"), jelzes(*quMaster, "Feltolteni"), jelzes(*quMaster, "Kiserolevel"));
    if (!hiba.isEmpty()) {
        ShowErrorMessage(hiba);
        Abort();
    }
    TfrmRegister::quMasterBeforePost(DataSet);
}

// The base goes first, then EgyetlenJelzok gets the row's ID, which tells the saved row from those
// that lose the mark. Both run in the save's transaction, so a failure while the marks are being
// moved takes the row's own change back too, and no state with two defaults is left behind.
void TfrmKuldemenyadathordozotipus::MasterPostInTransaction()
{
    TfrmRegister::MasterPostInTransaction();
    KuldemenyadathordozoService::EgyetlenJelzok(quMaster->database(), quMaster->fieldByName(QStringLiteral("ID"))->value(),
                                                jelzes(*quMaster, "Alapertelmezett"), jelzes(*quMaster, "Email"));
}

TfrmKuldemenyadathordozotipus *ShowKuldemenyadathordozotipusFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmKuldemenyadathordozotipus>(pOwner, nUser, bOneFrm);
}

int ShowKuldemenyadathordozotipusDlg(QObject *pOwner, int nUser, QVariant &id)
{
    // The field name tells the chooser which column id stands for, both when looking up the
    // starting row and when handing back the choice.
    return pickFromRegister<TfrmKuldemenyadathordozotipus>(pOwner, nUser, id, QStringLiteral("ID"));
}
