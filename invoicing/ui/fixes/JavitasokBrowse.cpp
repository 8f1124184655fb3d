/*
 * Lists the installed fixes in a register window that allows no adding or editing. Description
 * supplies the table, columns and statements to the shared register class, RegisterCreate sets
 * what the user may do, and ListAfterOpen moves to the newest row. ShowJavitasokBrowse opens the
 * window and fills in the label with the current fix version.
 */
#include "invoicing/ui/fixes/JavitasokBrowse.h"

#include "common/model/base/DataModule.h"
#include "platform/ui/DBControls.h"
#include "ui_JavitasokBrowse.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

// Used twice, as the right in the window's description and in the check that permits deleting, so
// both follow the same number.
constexpr int JogJavitasok = 5012;

} // namespace

const RegisterDescription &TfrmJavitasokBrowse::Description()
{
    // Built at the first call and kept for the life of the program. The constructor passes it to
    // the base class before this object is complete, which works because the method is static.
    static const RegisterDescription s{
        .name = "frmJavitasokBrowse",
        .caption = QStringLiteral("Telepített javítások"),
        .right = JogJavitasok,
        .table = QStringLiteral("javitasok"),
        .key = QStringLiteral("ID"),
        .listSql = QStringLiteral("SELECT J.ID, J.Modulok, J.DBVersion, J.Javitas, J.Datum, J.Leiras, J.Fontos\n"
                                  "FROM javitasok J"),
        .columns = {{.name = "Datum",
                     .kind = FieldKind::DateTime,
                     .label = QStringLiteral("Telepítés"),
                     .origin = QStringLiteral("J.Datum"),
                     .readOnly = true,
                     .displayFormat = QStringLiteral("yyyy.mm.dd. hh:nn")},
                    {.name = "Javitas",
                     .size = 50,
                     .label = QStringLiteral("Javítás azonosító"),
                     .origin = QStringLiteral("J.Javitas"),
                     .readOnly = true},
                    {.name = "Leiras",
                     .size = 500,
                     .label = QStringLiteral("Leírás"),
                     .origin = QStringLiteral("J.Leiras"),
                     .readOnly = true,
                     .width = 300},
                    {.name = "Modulok", .kind = FieldKind::Integer, .origin = QStringLiteral("J.Modulok"), .visible = false},
                    {.name = "DBVersion", .kind = FieldKind::Float, .origin = QStringLiteral("J.DBVersion"), .visible = false},
                    {.name = "Fontos", .kind = FieldKind::Boolean, .origin = QStringLiteral("J.Fontos"), .visible = false},
                    {.name = "ID",
                     .kind = FieldKind::Integer,
                     .origin = QStringLiteral("J.ID"),
                     .visible = false,
                     .autoIncrement = true}},
        .deleteSql = QStringLiteral("DELETE FROM javitasok WHERE ID=:ID"),
        // By the installation time: the newest last.
        .sortColumn = 1,
    };
    return s;
}

TfrmJavitasokBrowse::TfrmJavitasokBrowse(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setMinimumWidth(600);
    setupEditArea<Ui::TfrmJavitasokBrowse>(*this);
    mmLeiras->setReadOnly(true);
    // The label is created in code and put first in the bottom panel. It stays empty until
    // ShowJavitasokBrowse sets its text.
    lbJavitas = new QLabel(plMasterBottom);
    lbJavitas->setObjectName(QStringLiteral("lbJavitas"));
    insertIntoBox(plMasterBottom, 0, lbJavitas);
}

void TfrmJavitasokBrowse::RegisterCreate()
{
    // Rows can be neither added nor changed here. Deleting depends on the user's right, and
    // without a data module to ask it stays off.
    SetCanInsert(false);
    SetCanModify(false);
    // Deleting an installed fix's row needs the fixes' right.
    SetCanDelete(DataModule1 && DataModule1->IsActiveFunction(UserID(), JogJavitasok));
}

void TfrmJavitasokBrowse::ListAfterOpen(ListPane &pane)
{
    TfrmRegister::ListAfterOpen(pane);
    // The list is sorted by installation time, so the last row is the latest fix and the window
    // opens standing on it. Other panes and an empty or closed list are left where they are.
    if (&pane == masterPane() && quMaster->isActive() && !quMaster->isEmpty())
        quMaster->last();
}

TfrmJavitasokBrowse *ShowJavitasokBrowse(QObject *pOwner, int nUser, const QString &javitas)
{
    // The version text is captured by value, so the preparing function has its own copy. It can
    // use lbJavitas because the constructor has already created it.
    return openRegisterPrepared<TfrmJavitasokBrowse>(
        [javitas](TfrmJavitasokBrowse &w) {
            w.lbJavitas->setText(QStringLiteral("Aktuális belső javítás verziója: ") + javitas);
        },
        pOwner, nUser, true);
}
