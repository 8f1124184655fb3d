/*
 * Runs a SQL query and shows its rows in a modal grid, with the row count in the status bar.
 * ShowInformationGrid sets the heading and the SQL, opens the query and shows the window only when
 * there are rows. Saving goes through one action shared by the button and the context menu, which
 * calls either a replaceable save function or SaveDataset. That function is held once for the
 * whole program, so replacing it affects every window of this type.
 */
#include "common/ui/output/InformationGrid.h"
#include "common/ui/output/SaveDataset.h"

#include "common/model/base/DataModule.h"
#include "common/model/lib/CommFunc.h"
#include "platform/ui/DBGrid.h"
#include "ui_InformationGrid.h"
#include "common/model/base/NamedDataset.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

namespace {

TfrmInformationGrid::Saver &saverSlot()
{
    static TfrmInformationGrid::Saver saver;
    return saver;
}

} // namespace

TfrmInformationGrid::Saver TfrmInformationGrid::setSaver(Saver saver)
{
    // The old function is moved out before the slot is overwritten, so a caller can hand it back
    // later to restore it.
    Saver previous = std::move(saverSlot());
    saverSlot() = std::move(saver);
    return previous;
}

TfrmInformationGrid::TfrmInformationGrid(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    Ui::TfrmInformationGrid::setupUi(this);
    setMinimumHeight(250);

    ADOQuery1 = NewNamedDataset(this, TDataModule1::adbOmniraName, "ADOQuery1");
    DataSource1 = new DataSource(ADOQuery1, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1->setDataSource(DataSource1);

    ActionList1->addAction(aSave);
    connect(aSave, &QAction::triggered, this, [this] { aSaveExecute(); });
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(aSave);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(Button2, &QPushButton::clicked, aSave, &QAction::trigger);
    connect(Button1, &QPushButton::clicked, this, [this] { Close(); });

    // Hooked up before any open, so the count follows each opening of the query.
    ADOQuery1->afterOpen = [this](Dataset &) { ShowRowCount(); };
}

void TfrmInformationGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Close();
        return;
    }
    TfrmDBBase::keyPressEvent(event);
}

void TfrmInformationGrid::ShowRowCount()
{
    // A closed query counts as 0 rows.
    const int n = ADOQuery1->isActive() ? ADOQuery1->recordCount() : 0;
    StatusBar1->showMessage(getEzresCsoportositas(QString::number(n)) + QStringLiteral(" tétel"));
}

QString TfrmInformationGrid::SaveFileName() const
{
    return ValidFileName(Label1->text(), QString());
}

void TfrmInformationGrid::aSaveExecute()
{
    // Saving may move the cursor, so the current row is remembered and restored afterwards,
    // provided the query is still open and the row number was not negative.
    const int row = ADOQuery1->recNo();
    if (saverSlot())
        saverSlot()(this, UserID(), ADOQuery1, SaveFileName());
    else
        SaveDataset(this, UserID(), ADOQuery1, SaveFileName());
    if (ADOQuery1->isActive() && row >= 0)
        ADOQuery1->moveTo(row);
}

void ShowInformationGrid(const QString &text, const QString &sql, int FirstColumnWith)
{
    FormPtr<TfrmInformationGrid> form(CreateForm<TfrmInformationGrid>(nullptr, 0, 0, FormStyleModal));
    form->Label1->setText(text);
    form->ADOQuery1->setSql(sql);
    if (!TryShowingError([&] { form->ADOQuery1->open(); }))
        return;
    if (form->ADOQuery1->isEmpty()) {
        ShowInformationMessage(QStringLiteral("Nincsenek a feltételnek megfelelő tételek."));
        form->ADOQuery1->close();
        return;
    }
    // Zero or a negative width leaves the first column as the grid set it.
    if (FirstColumnWith > 0)
        form->DBGrid1->setColumnWidth(0, FirstColumnWith);
    form->ShowModal();
    form->ADOQuery1->close();
}
