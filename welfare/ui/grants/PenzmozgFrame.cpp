/*
 * Lists a grant's payment items and colours them as they are painted. SetFelvetel passes the grant
 * to the query, and the delegate then asks EgyebTamService for the colours of a row from its paid
 * state, individual flag and due date. The frame can also be placed beside a form's grid and float
 * that form's legend over itself while the mouse is on the label.
 */
#include "welfare/ui/grants/PenzmozgFrame.h"
#include "platform/ui/RgbColor.h"

#include "welfare/model/grants/EgyebTamService.h"
#include "platform/ui/DBGrid.h"
#include "ui_PenzmozgFrame.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Draws a payment item in the colours of its paid state and year.
class PenzmozgDelegate : public QStyledItemDelegate {
public:
    PenzmozgDelegate(TframePenzmozg *frame)
        : QStyledItemDelegate(frame->dbgSelGrid1)
        , m_frame(frame)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The copy is filled from the model before the colours are set. The base paint would fill
        // a fresh option and lose them, so the style draws the cell directly.
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        Dataset *ds = m_frame->qSelect;
        // Reads by row number, not from the current record; a missing field gives an invalid
        // value.
        const auto mezo = [&](const char *name) {
            const Field *f = ds->findField(QString::fromLatin1(name));
            return f ? f->valueAt(index.row()) : QVariant();
        };
        const EgyebTamService::Szin szin = EgyebTamService::PenzmozgSzin(mezo("Fizetve"), mezo("EgyediOsszeg"),
                                                                         mezo("EsedekesDatum").toDateTime().date());
        opt.font.setBold(szin.felkover);
        // On a selected row the state colour becomes the background under white text, so the paid
        // state still shows.
        if (opt.state & QStyle::State_Selected) {
            opt.palette.setColor(QPalette::Highlight, toQColor(szin.szoveg));
            opt.palette.setColor(QPalette::HighlightedText, QColor(Qt::white));
        } else {
            opt.palette.setColor(QPalette::Text, toQColor(szin.szoveg));
            opt.backgroundBrush = toQColor(szin.hatter);
        }
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    }

private:
    TframePenzmozg *m_frame;
};

} // namespace

TframePenzmozg::TframePenzmozg(QWidget *parent)
    : TframeSelect(parent)
{
    setObjectName(QStringLiteral("framePenzmozg"));
    plSzinmagyarazat = new QWidget(this);
    Ui::TframePenzmozg::setupUi(plSzinmagyarazat);
    lbFizetett->setStyleSheet(QStringLiteral("color: red"));
    lbNemFizetett->setStyleSheet(QStringLiteral("color: navy"));
    lbEgyedi->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout()->addWidget(plSzinmagyarazat);
    plSzinmagyarazat->setVisible(false);
    qSelect->addField(QStringLiteral("EsedekesDatum"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Hó"))
        .setDisplayFormat(QStringLiteral("yyyy.MM."));
    qSelect->addField(QStringLiteral("UtalasOsszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Összeg"))
        .setDisplayFormat(QStringLiteral("#,##0.##"));
    // Hidden, but the delegate reads this field and the next by name.
    qSelect->addField(QStringLiteral("Fizetve"), FieldKind::String, 1).setVisible(false);
    qSelect->addField(QStringLiteral("EgyediOsszeg"), FieldKind::Boolean).setVisible(false);
    dbgSelGrid1->setItemDelegate(new PenzmozgDelegate(this));
}

void TframePenzmozg::Open(int nUserID)
{
    TframeSelect::Open(nUserID);
    SetColumnsAutoSort(true);
}

void TframePenzmozg::SetFelvetel(const QVariant &felvetelID)
{
    // A null grant is sent as 0; the parameter must be set before ReQuery.
    qSelect->setParam(QStringLiteral("FELVETELID"), felvetelID.isNull() ? QVariant(0) : felvetelID);
    ReQuery(EgyebTamService::PenzmozgSql());
}

void TframePenzmozg::BesideGrid(QWidget *grid)
{
    QWidget *panel = grid ? grid->parentWidget() : nullptr;
    auto *oszlop = panel ? qobject_cast<QBoxLayout *>(panel->layout()) : nullptr;
    const int i = oszlop ? oszlop->indexOf(grid) : -1;
    // No grid, no parent, no box layout or a grid in a nested layout all end here; the frame is
    // then appended if the panel has a layout.
    if (i < 0) {
        if (panel && panel->layout())
            panel->layout()->addWidget(this);
        return;
    }
    // The new row takes the grid's old index: with the grid at 1 of three, the third widget slides
    // to 1, and inserting there puts the row back between the two.
    oszlop->removeWidget(grid);
    auto *sor = new QHBoxLayout;
    sor->setContentsMargins(0, 0, 0, 0);
    sor->addWidget(grid, 1);
    sor->addWidget(this);
    oszlop->insertLayout(i, sor, 1);
}

void TframePenzmozg::SetLegend(QFrame *legend)
{
    m_legend = legend;
    // As a child of the frame, the legend is positioned in the frame's coordinates. It must not be
    // null.
    m_legend->setParent(this);
    m_legend->setVisible(false);
    lbSzinmagyarazat->setAttribute(Qt::WA_Hover);
    lbSzinmagyarazat->installEventFilter(this);
}

bool TframePenzmozg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbSzinmagyarazat && m_legend) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter) {
            m_legend->adjustSize();
            // The label lies in plSzinmagyarazat, hence the mapping. A label at y 300 puts a
            // legend 120 high at 180; one at y 80 would give -40, which is held to 0.
            const QPoint hol = lbSzinmagyarazat->mapTo(this, QPoint(0, 0));
            m_legend->move(hol.x(), qMax(0, hol.y() - m_legend->height()));
            m_legend->show();
            m_legend->raise();
        } else if (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave) {
            m_legend->hide();
        }
    }
    return TframeSelect::eventFilter(watched, event);
}
