/*
 * Shows the result of an SQL query in a modal window with a heading text, a grid and a row count.
 * ShowInformationGrid is the way in: it creates the form, opens the query, and shows the window
 * only if there are rows. Saving goes through the aSave action, which calls either a replaceable
 * saver function or SaveDataset.
 */
#include "common/output/InformationGrid.h"
#include "common/output/SaveDataset.h"

#include "common/base/DataModule.h"
#include "common/lib/CommFunc.h"
#include "platform/ui/DBGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Holds the one saver shared by all forms of this class. Being a local static, it is created on
// first use, so it does not depend on the order in which static objects are initialised.
TfrmInformationGrid::Saver &saverSlot()
{
    static TfrmInformationGrid::Saver saver;
    return saver;
}

} // namespace

// Returns the earlier saver so that a caller can put it back; setting an empty one restores the
// use of SaveDataset.
TfrmInformationGrid::Saver TfrmInformationGrid::setSaver(Saver saver)
{
    Saver previous = std::move(saverSlot());
    saverSlot() = std::move(saver);
    return previous;
}

TfrmInformationGrid::TfrmInformationGrid(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(QStringLiteral("Információ"));
    setMinimumHeight(250);
    auto *layout = new QVBoxLayout(this);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    layout->addWidget(Label1);

    ADOQuery1 = new Dataset(this);
    ADOQuery1->setObjectName(QStringLiteral("ADOQuery1"));
    ADOQuery1->setConnectionName(TDataModule1::adbOmniraName);
    DataSource1 = new DataSource(ADOQuery1, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DataSource1);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Without this policy Qt does not emit customContextMenuRequested, which opens the menu below.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(DBGrid1, 1);

    aSave = new QAction(QStringLiteral("Információk mentése..."), this);
    aSave->setObjectName(QStringLiteral("aSave"));
    ActionList1->addAction(aSave);
    connect(aSave, &QAction::triggered, this, [this] { aSaveExecute(); });
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(aSave);
    // For a scroll area such as the grid the position is relative to the viewport, not to the
    // outer widget.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    auto *bottom = new QHBoxLayout;
    Button2 = new QPushButton(aSave->text(), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setVisible(false);
    // The button triggers the action instead of calling the save itself, so menu and button share
    // one path.
    connect(Button2, &QPushButton::clicked, aSave, &QAction::trigger);
    Button1 = new QPushButton(QStringLiteral("Bezárás"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { Close(); });
    bottom->addWidget(Button2);
    bottom->addStretch();
    bottom->addWidget(Button1);
    layout->addLayout(bottom);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);

    // Refreshes the count after each opening of the query, so no caller has to do it.
    ADOQuery1->afterOpen = [this](Dataset &) { ShowRowCount(); };
}

void TfrmInformationGrid::keyPressEvent(QKeyEvent *event)
{
    // Escape is used up here and does not reach the base class.
    if (event->key() == Qt::Key_Escape) {
        Close();
        return;
    }
    TfrmDBBase::keyPressEvent(event);
}

void TfrmInformationGrid::ShowRowCount()
{
    const int n = ADOQuery1->isActive() ? ADOQuery1->recordCount() : 0;
    StatusBar1->showMessage(getEzresCsoportositas(QString::number(n)) + QStringLiteral(" tétel"));
}

QString TfrmInformationGrid::SaveFileName() const
{
    return ValidFileName(Label1->text(), QString());
}

void TfrmInformationGrid::aSaveExecute()
{
    // The saver gets the live dataset and may move its current row, so the position is noted first
    // and restored afterwards, provided the dataset is still open and there was a current row.
    const int row = ADOQuery1->recNo();
    if (saverSlot())
        saverSlot()(this, UserID(), ADOQuery1, SaveFileName());
    else
        SaveDataset(this, UserID(), ADOQuery1, SaveFileName());
    if (ADOQuery1->isActive() && row >= 0)
        ADOQuery1->moveTo(row);
}

// A database error or an empty result ends in a message, and the window is never shown. The text
// must be set before the window opens, as it is the heading and also the source of the suggested
// file name.
void ShowInformationGrid(const QString &text, const QString &sql, int FirstColumnWith)
{
    FormPtr<TfrmInformationGrid> form(CreateForm<TfrmInformationGrid>(nullptr, 0, 0, FormStyleModal));
    form->Label1->setText(text);
    form->ADOQuery1->setSql(sql);
    try {
        form->ADOQuery1->open();
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return;
    }
    if (form->ADOQuery1->isEmpty()) {
        ShowInformationMessage(QStringLiteral("Nincsenek a feltételnek megfelelő tételek."));
        form->ADOQuery1->close();
        return;
    }
    // Zero or a negative width leaves the first column at its default.
    if (FirstColumnWith > 0)
        form->DBGrid1->setColumnWidth(0, FirstColumnWith);
    form->ShowModal();
    form->ADOQuery1->close();
}
