#include "registry/ui/archive/UgyiratHelye.h"

#include "common/model/base/DBCommFunc.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "registry/ui/archive/IrattarijelLap.h"
#include "registry/ui/archive/ListaAblak.h"
#include "registry/ui/archive/UgyiratHelyeSzin.h"
#include "registry/model/archive/UgyiratHelyeService.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_UgyiratHelye.h"

#include <QColorDialog>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace ugyirathelye {

// Rows with a colour: the text in it; a selected one on it with the contrasting text.
class SzinesDelegate : public ZimraGridDelegate {
public:
    SzinesDelegate(DBGrid *grid, TfrmBaseZimra *form)
        : ZimraGridDelegate(grid, form, false),
          m_grid(grid)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        Dataset *ds = m_grid->datasetModel() ? m_grid->datasetModel()->dataset() : nullptr;
        const Field *color = ds ? ds->findField(QStringLiteral("Color")) : nullptr;
        const int value = color ? color->valueAt(index.row()).toInt() : 0;
        if (value != 0) {
            const QColor szin = colorFromTColor(value);
            opt.palette.setColor(QPalette::Text, szin);
            opt.palette.setColor(QPalette::Highlight, szin);
            opt.palette.setColor(QPalette::HighlightedText, UgyiratHelyeService::KontrasztSzin(szin));
        }
        ZimraGridDelegate::paint(painter, opt, index);
    }

private:
    DBGrid *m_grid;
};

} // namespace ugyirathelye

TfrmUgyiratHelye::TfrmUgyiratHelye(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    namespace S = UgyiratHelyeService;
    listaablak::Alap(*this, "frmUgyiratHelye", S::Cim, S::Jog, S::ListSql(), "IktUgyiratHelye");
    quMaster->setParam(QStringLiteral("onk"), tavrinContext().IntezmenyiIktato() ? 1 : 0);
    listaablak::Mezo(quMaster, "Megnevezes", FieldKind::String, 50, "Megnevezés").setRequired(true);
    listaablak::Mezo(quMaster, "Color", FieldKind::Integer, 0, "Jelzőszín").setRequired(true).setVisible(false);
    listaablak::Mezo(quMaster, "OwnerID", FieldKind::Integer, 0, "A hely pontos megadása").setVisible(false);
    dbgMaster->setItemDelegate(new ugyirathelye::SzinesDelegate(dbgMaster, this));
    quHely = irattarijellap::KodLista(this, quMaster, "quHely", S::HelySql(), dsHely);

    Ui::TfrmUgyiratHelye ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    TSReszletes = ui.TSReszletes;
    DBEMegnevezes = ui.DBEMegnevezes;
    pnColor = ui.pnColor;
    btnModosit = ui.btnModosit;
    dblcOwnerID = ui.dblcOwnerID;
    listaablak::Kot(DBEMegnevezes, dsMaster, "Megnevezes");
    dblcOwnerID->bindLookup(dsHely, QStringLiteral("ID"), QStringLiteral("hely"), dsMaster, QStringLiteral("OwnerID"));
    pnColor->setFrameShape(QFrame::Box);
    pnColor->setAutoFillBackground(true);
    pnColor->setMinimumSize(40, 20);
    pageMaster->setTabVisible(pageMaster->indexOf(TSReszletes), false);
    plMasterClient->setVisible(true);

    ActModosit = ActionList1->addAction(QStringLiteral("ActModosit"), QStringLiteral("Módosít"));
    btnModosit->setDefaultAction(ActModosit);
    connect(ActModosit, &QAction::triggered, this, [this] { ModositExecute(); });
    ActionList1->setOnUpdate(ActModosit, [this](QAction *a) { a->setEnabled(quMaster->isEditing()); });
    festes(0);
}

void TfrmUgyiratHelye::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    pageMaster->setCurrentWidget(TSAdatok);
    try {
        quHely->open();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    RefreshMaster();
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
    if (!quMaster->isEditing())
        return;
    const QColor initial = colorFromTColor(m_szin);
    const QColor chosen = ColorChooser ? ColorChooser(this, initial) : QColorDialog::getColor(initial, this);
    if (chosen.isValid())
        festes(colorToTColor(chosen));
}

void TfrmUgyiratHelye::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    if (DataSet.state() == DatasetState::Browse)
        festes(quMaster->isEmpty() ? 0 : quMaster->fieldByName(QStringLiteral("Color"))->value().toInt());
}

void TfrmUgyiratHelye::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Color"))->setValue(0);
    festes(0);
}

void TfrmUgyiratHelye::quMasterBeforePost(Dataset &DataSet)
{
    quMaster->fieldByName(QStringLiteral("Color"))->setValue(m_szin);
    TfrmBaseZimra::quMasterBeforePost(DataSet);
}

TfrmUgyiratHelye *ShowUgyiratHelyeFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return listaablak::MegnyitFrm<TfrmUgyiratHelye>(pOwner, nUser, bOneFrm);
}

int ShowUgyiratHelyeDlg(QObject *pOwner, int nUser, QVariant &id)
{
    return listaablak::ValasztDlg<TfrmUgyiratHelye>(pOwner, nUser, 0, id);
}
