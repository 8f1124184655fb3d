/*
 * Maintains the list of case-file locations, each with a marker colour that tints its row. The
 * colour being edited lives in m_szin, and festes sets it together with the coloured box.
 * Scrolling in browse state loads it from the row, a new record resets it to 0, the colour dialog
 * replaces it, and quMasterBeforePost copies it into the Color field. Until that save a picked
 * colour exists only in the window.
 */
#include "registry/ui/archive/UgyiratHelye.h"

#include "common/model/base/DBCommFunc.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "registry/ui/archive/IrattarijelLap.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "registry/ui/archive/UgyiratHelyeSzin.h"
#include "registry/model/archive/UgyiratHelyeService.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_UgyiratHelye.h"

#include <QColorDialog>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace ugyirathelye {

// Rows with a colour: the text in it.
QColor sorSzin(const Dataset &ds, int row)
{
    // A missing Color field and a stored 0 both give an invalid colour, which the delegate takes
    // as "draw the row normally".
    const Field *color = ds.findField(QStringLiteral("Color"));
    const int value = color ? color->valueAt(row).toInt() : 0;
    return value != 0 ? colorFromTColor(value) : QColor();
}

} // namespace ugyirathelye

const RegisterDescription &TfrmUgyiratHelye::Description()
{
    namespace S = UgyiratHelyeService;
    // Color is hidden from the grid but must stay among the columns: sorSzin and the scroll
    // handler read it for each row.
    static const RegisterDescription s{
        .name = "frmUgyiratHelye",
        .caption = S::Cim,
        .right = S::Jog,
        .table = QStringLiteral("IktUgyiratHelye"),
        .listSql = S::ListSql(),
        .columns = {{.name = "ID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true},
                    {.name = "Megnevezes", .size = 50, .label = QStringLiteral("Megnevezés"), .required = true},
                    {.name = "Color",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Jelzőszín"),
                     .visible = false,
                     .required = true},
                    {.name = "OwnerID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("A hely pontos megadása"),
                     .visible = false}},
        .sortColumn = 1,
    };
    return s;
}

TfrmUgyiratHelye::TfrmUgyiratHelye(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    namespace S = UgyiratHelyeService;
    quMaster->setParam(QStringLiteral("onk"), tavrinContext().IntezmenyiIktato() ? 1 : 0);
    dbgMaster->setItemDelegate(new KontrasztSorDelegate(dbgMaster, this, ugyirathelye::sorSzin));
    // This has to come before bindLookup, which needs the data source handed back in dsHely.
    quHely = irattarijellap::KodLista(this, quMaster, "quHely", S::HelySql(), dsHely);

    setupEditArea<Ui::TfrmUgyiratHelye>(*this);
    dblcOwnerID->bindLookup(dsHely, QStringLiteral("ID"), QStringLiteral("hely"), dsMaster, QStringLiteral("OwnerID"));
    pnColor->setFrameShape(QFrame::Box);
    // Without this the box would not paint the Window colour that festes puts in its palette.
    pnColor->setAutoFillBackground(true);
    pnColor->setMinimumSize(40, 20);
    // A hidden tab keeps its place, so the indexes of the other pages do not shift.
    pageMaster->setTabVisible(pageMaster->indexOf(TSReszletes), false);

    ActionList1->addActions({ActModosit});
    btnModosit->setDefaultAction(ActModosit);
    connect(ActModosit, &QAction::triggered, this, [this] { ModositExecute(); });
    ActionList1->setOnUpdate(ActModosit, [this](QAction *a) { a->setEnabled(quMaster->isEditing()); });
    festes(0);
}

void TfrmUgyiratHelye::RegisterCreate()
{
    pageMaster->setCurrentWidget(TSAdatok);
    TryDatabase([&] { quHely->open(); });
}

void TfrmUgyiratHelye::festes(int szin)
{
    m_szin = szin;
    QPalette p = pnColor->palette();
    p.setColor(QPalette::Window, colorFromTColor(szin));
    pnColor->setPalette(p);
}

void TfrmUgyiratHelye::ModositExecute()
{
    // Checked here as well as in the action's update, since the method is public and can be called
    // without the button.
    if (!quMaster->isEditing())
        return;
    const QColor initial = colorFromTColor(m_szin);
    const QColor chosen = ColorChooser ? ColorChooser(this, initial) : QColorDialog::getColor(initial, this);
    // Cancelling the dialog gives an invalid colour, and the box keeps the one it had.
    if (chosen.isValid())
        festes(colorToTColor(chosen));
}

void TfrmUgyiratHelye::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmRegister::quMasterAfterScroll(DataSet);
    // Only in browse state, so that a colour picked during an edit is not replaced by the stored
    // one. An empty list has no row to read and gives 0.
    if (DataSet.state() == DatasetState::Browse)
        festes(quMaster->isEmpty() ? 0 : quMaster->fieldByName(QStringLiteral("Color"))->value().toInt());
}

void TfrmUgyiratHelye::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Color"))->setValue(0);
    // Otherwise the box would keep the previous row's colour, and the save would write it into the
    // new record.
    festes(0);
}

void TfrmUgyiratHelye::quMasterBeforePost(Dataset &DataSet)
{
    // The box wins over whatever the field holds: after festes(255), the record is posted with
    // 255.
    quMaster->fieldByName(QStringLiteral("Color"))->setValue(m_szin);
    TfrmRegister::quMasterBeforePost(DataSet);
}

TfrmUgyiratHelye *ShowUgyiratHelyeFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmUgyiratHelye>(pOwner, nUser, bOneFrm);
}

int ShowUgyiratHelyeDlg(QObject *pOwner, int nUser, QVariant &id)
{
    return pickFromRegister<TfrmUgyiratHelye>(pOwner, nUser, id);
}
