/*
 * Lists the events of the temporary event table in a read-only grid. The constructor builds the
 * query, the fields and the grid; FormCreate opens the dataset, so the table must already exist on
 * the adbOmniraName connection by then. FormDestroy closes the dataset and drops the table, so the
 * events can be viewed once and must be written anew for another window.
 */
#include "common/base/EventView.h"

#include "common/base/DataModule.h"
#include "common/base/EventTable.h"
#include "platform/data/DatasetModel.h"
#include "platform/ui/DBGrid.h"
#include "ui_EventView.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// Headings bold, warnings italic: the row's kind read from the dataset.
class EsemenyDelegate : public QStyledItemDelegate {
public:
    EsemenyDelegate(Dataset *ds, QObject *parent)
        : QStyledItemDelegate(parent),
          m_ds(ds)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The kind is taken by the grid's row number, not from the current record. The nType field
        // is hidden in the grid but still needed for this.
        const Field *f = m_ds->findField(QStringLiteral("nType"));
        if (!f)
            return;
        const int kind = f->valueAt(index.row()).toInt();
        option->font.setBold(kind == 1);
        option->font.setItalic(kind == 2);
    }

private:
    Dataset *m_ds;
};

} // namespace

TfrmEventView::TfrmEventView(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    // Only this helper object is local; the widgets belong to the form, so the pointers copied
    // from it stay valid after it is gone.
    Ui::TfrmEventView ui;
    ui.setupUi(this);
    dbgEsemeny = ui.dbgEsemeny;
    btnBezaras = ui.btnBezaras;
    ConnectModalButtons();
    SetCloseOnEscape(true);

    QString where;
    const QList<int> rejtett = RejtettEsemenyTipusok();
    // Kinds 4 and 7 would give " WHERE nType NOT IN (4, 7)"; with no hidden kind the text stays
    // empty and the whole table is read.
    for (int kind : rejtett)
        where += (where.isEmpty() ? QStringLiteral(" WHERE nType NOT IN (") : QStringLiteral(", "))
            + QString::number(kind);
    if (!where.isEmpty())
        where += QLatin1Char(')');
    quEsemeny = new Dataset(this);
    quEsemeny->setObjectName(QStringLiteral("quEsemeny"));
    quEsemeny->setConnectionName(TDataModule1::adbOmniraName);
    // ID settles the order of events with the same time, by the order they were inserted.
    quEsemeny->setSql(
        QStringLiteral("SELECT ID, Datum, Esemeny, nType FROM %1%2 ORDER BY Datum, ID").arg(EsemenyTablaNev(), where));
    quEsemeny->addField(QStringLiteral("ID"), FieldKind::Integer).setVisible(false);
    quEsemeny->addField(QStringLiteral("Datum"), FieldKind::DateTime).setDisplayLabel(QStringLiteral("Dátum"));
    quEsemeny->addField(QStringLiteral("Esemeny"), FieldKind::String, 255)
        .setDisplayLabel(QStringLiteral("Esemény"))
        .setDisplayWidth(70);
    quEsemeny->addField(QStringLiteral("nType"), FieldKind::Integer).setVisible(false);
    quEsemeny->addCalcField(QStringLiteral("nTypes"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Esemény típusa"));
    // The type name is not stored in the table: it is worked out from nType.
    quEsemeny->onCalcFields = [](Dataset &ds) {
        ds.fieldByName(QStringLiteral("nTypes"))
            ->setValue(GETEsemenyNTYPEneve(ds.fieldByName(QStringLiteral("nType"))->asInteger()));
    };
    dsEsemeny = new DataSource(quEsemeny, this);
    dbgEsemeny->setDataSource(dsEsemeny);
    dbgEsemeny->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgEsemeny->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgEsemeny->setWordWrap(true);
    dbgEsemeny->setItemDelegate(new EsemenyDelegate(quEsemeny, dbgEsemeny));
}

void TfrmEventView::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    quEsemeny->open();
    dbgEsemeny->setColumnWidth(1, 502);
    dbgEsemeny->setColumnWidth(2, 200);
}

void TfrmEventView::FormDestroy(QObject *Sender)
{
    // Closed first, so that no open query holds the table being dropped. The false keeps a closed
    // connection from being reopened just for this; DropEventTable then returns at once.
    quEsemeny->close();
    DropEventTable(QSqlDatabase::database(TDataModule1::adbOmniraName, false));
    TfrmDBBase::FormDestroy(Sender);
}

int ShowEventViewDlg(QObject *pOwner, int nUser, const QString &caption)
{
    FormPtr<TfrmEventView> form(CreateForm<TfrmEventView>(pOwner, nUser, 0, FormStyleSystemMenu));
    if (!caption.isEmpty())
        form->setWindowTitle(caption);
    // Set before the window is shown, because changing a flag hides a visible window.
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return form->ShowModal();
}
