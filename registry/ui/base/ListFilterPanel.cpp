/*
 * Builds a row of filter controls that follows a grid's columns and rereads the grid's dataset
 * when they change. A change in a control restarts the timer of SzurtLista, whose timeout runs
 * frissit; a click on a column title runs frissit directly. frissit assembles the statement from a
 * stored template, the controls and the sort, then returns to the former row by key. The first
 * frissit reads without controls and builds the panel afterwards, and panelUjra rebuilds it while
 * carrying the typed texts over.
 */
#include "registry/ui/base/ListFilterPanel.h"

#include "common/ui/controls/DateFilterPanel.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/lists/ListRoutines.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace szurosor {

constexpr int FirstX = 1;
constexpr int FirstY = 16;
// A row takes a 16 pixel caption and a 21 pixel control, 37 together, so a step of 40 leaves 3
// pixels between rows.
constexpr int RowStep = 40;
constexpr int PanelHeight = 37;
constexpr int TopHeight = 57;
constexpr int ControlHeight = 21;

bool numeric(FieldKind kind)
{
    return kind == FieldKind::Integer || kind == FieldKind::LargeInt || kind == FieldKind::Float
        || kind == FieldKind::Currency;
}

QString remembered(const QStringList &lines, const QString &field)
{
    for (const QString &line : lines) {
        // Splits at the first "=", so a value may hold further ones: "Nev=a=b" gives "a=b". A line
        // that starts with "=" has no field name and is skipped, and the first matching line wins.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).compare(field, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

} // namespace szurosor


void BuildListFilterPanel(DBGrid *grid, QWidget *panel, QWidget *top, const std::function<void()> &onChange,
                          const QStringList &texts)
{
    using namespace szurosor;
    if (!grid || !panel || !grid->datasetModel())
        return;
    ClearFilterCells(panel);
    // Only direct children are deleted here. Their own children go with them, and listing those
    // too would delete them twice.
    qDeleteAll(panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    // Takes the larger of the two widths, so a panel narrower than its window does not wrap the
    // controls too early.
    const int available = std::max(panel->width(), panel->window()->width() - 20);
    int x = FirstX, y = FirstY, height = PanelHeight, topHeight = TopHeight;
    const auto place = [&](int width) {
        // With 400 pixels available, x at 301 and a width of 120, the end would be 421, so the
        // control moves to x 1, y 56, and the heights grow to 77 and 97. The first control of a
        // row never wraps, however wide, or it would leave an empty row behind.
        if (x > FirstX && x + width > available) {
            x = FirstX;
            y += RowStep;
            height += RowStep;
            topHeight += RowStep;
        }
    };
    // Holds its own copy of onChange, because the connections made below outlive this call.
    const auto changed = [onChange] {
        if (onChange)
            onChange();
    };
    const int columns = grid->datasetModel()->columnCount();
    for (int i = 0; i < columns; ++i) {
        Field *f = grid->columnField(i);
        // A hidden column takes no room, unlike a visible one of an unsupported kind, which still
        // moves x on by its width.
        if (!f || grid->isColumnHidden(i))
            continue;
        const int width = grid->columnWidth(i);
        place(width);
        const QString value = remembered(texts, f->fieldName());
        const QString name = QStringLiteral("fc") + f->fieldName();
        QWidget *control = nullptr;
        QLabel *label = nullptr;
        QString suffix;
        // Such a column has no source column to put a condition on, so its edit accepts no input
        // and no remembered text is restored.
        if (!f->isDataField() || f->origin().isEmpty()) {
            auto *e = new QLineEdit(panel);
            SetFilterCellReadOnly(e);
            control = e;
        } else if (f->kind() == FieldKind::String || f->kind() == FieldKind::Memo) {
            auto *e = new QLineEdit(panel);
            if (f->size() > 0)
                e->setMaxLength(f->size());
            // The text is set before the connection is made, so restoring it does not count as a
            // change and start a reread.
            e->setText(value);
            QObject::connect(e, &QLineEdit::textChanged, panel, changed);
            control = e;
        } else if (f->kind() == FieldKind::Boolean) {
            auto *cb = new QComboBox(panel);
            const QStringList szovegek = f->displayValues().split(QLatin1Char(';'));
            cb->addItems({QStringLiteral(" "), szovegek.value(0, QStringLiteral("Igen")),
                          szovegek.value(1, QStringLiteral("Nem"))});
            // A remembered text that is no longer among the entries gives -1 and falls back to the
            // blank first entry, which means no condition.
            const int index = cb->findText(value);
            cb->setCurrentIndex(index > 0 ? index : 0);
            QObject::connect(cb, &QComboBox::currentIndexChanged, panel, changed);
            control = cb;
        } else if (f->kind() == FieldKind::Date || f->kind() == FieldKind::DateTime) {
            TDateFilterPanelBase *p = nullptr;
            // A Date column gets the short panel whatever its format; a DateTime column gets the
            // one with time only if its display format contains "hh".
            if (f->kind() == FieldKind::Date
                || !f->displayFormat().contains(QStringLiteral("hh"), Qt::CaseInsensitive)) {
                auto *d = new TDateFilterPanelShort(panel);
                d->setJoLabelText(f->displayLabel());
                p = d;
            } else {
                auto *d = new TDateTimeFilterPanelsort(panel);
                d->SetLabel(f->displayLabel());
                d->SetDisplayFormat(f->displayFormat());
                d->SetSQLFormat(QStringLiteral("yyyy-mm-dd hh:nn"));
                p = d;
            }
            p->SetOnChange([changed](QObject *) { changed(); });
            control = p;
        } else if (numeric(f->kind())) {
            auto *e = new QLineEdit(panel);
            e->setText(value);
            QObject::connect(e, &QLineEdit::textChanged, panel, changed);
            control = e;
            suffix = QStringLiteral("<=>");
        } else {
            x += width + 1;
            continue;
        }
        control->setObjectName(name);
        if (qobject_cast<TDateFilterPanelBase *>(control)) {
            // The date panel draws its own caption, so it starts in the caption strip and is 37
            // pixels high; that keeps it level with its neighbours.
            control->setGeometry(x, y - FirstY, width, FirstY + ControlHeight);
        } else {
            label = new QLabel(f->displayLabel(), panel);
            label->setObjectName(QStringLiteral("lb") + f->fieldName());
            label->setGeometry(x, y - FirstY, width, FirstY);
            SetLabelTextFit(label, width, suffix);
            label->setBuddy(control);
            label->show();
            control->setGeometry(x, y, width, ControlHeight);
        }
        AddFilterCell(panel, control, *f, label);
        control->show();
        x += width + 1;
    }
    // The 15 pixel button follows the same wrapping rule, so it may open a last row of its own.
    place(15);
    auto *torol = new QToolButton(panel);
    torol->setObjectName(QStringLiteral("btnSzuresTorles"));
    torol->setText(QStringLiteral("-"));
    torol->setToolTip(QStringLiteral("Szűrési feltételek törlése"));
    torol->setGeometry(x, y, 15, ControlHeight);
    QObject::connect(torol, &QToolButton::clicked, panel, [panel, changed] {
        // The controls are muted while they are emptied, so clearing many of them ends in one
        // changed call and not in one per control.
        for (QWidget *w : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            w->blockSignals(true);
        ClearFilterControls(panel);
        for (QWidget *w : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            w->blockSignals(false);
        changed();
    });
    torol->show();
    panel->setFixedHeight(height);
    if (top)
        top->setFixedHeight(topHeight);
}

QStringList FilterPanelTexts(QWidget *panel)
{
    QStringList out;
    for (const FilterCell &cell : FilterCells(panel)) {
        QString value;
        // Read-only edits and boxes on the blank entry give no line, so an untouched panel returns
        // an empty list.
        if (auto *e = qobject_cast<QLineEdit *>(cell.control.data()); e && !e->isReadOnly())
            value = e->text();
        else if (auto *cb = qobject_cast<QComboBox *>(cell.control.data()); cb && cb->currentIndex() > 0)
            value = cb->currentText();
        if (!value.isEmpty())
            out << cell.fieldName + QLatin1Char('=') + value;
    }
    return out;
}

SzurtLista::SzurtLista(QObject *parent, Dataset *ds, DBGrid *grid, QWidget *filterPanel, QWidget *topPanel,
                       const QString &alapRendezes)
    : QObject(parent),
      m_ds(ds),
      m_grid(grid),
      m_panel(filterPanel),
      m_top(topPanel),
      m_alapRendezes(alapRendezes),
      m_timer(new QTimer(this))
{
    // Each start runs the full 200 ms again: changes at 0, 100 and 180 ms lead to one read at 380
    // ms.
    m_timer->setSingleShot(true);
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, [this] { frissit(); });
    m_filter.SortingEnabled = true;
    m_filter.OrderByText = m_alapRendezes;
    m_grid->horizontalHeader()->setSectionsClickable(true);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { rendez(column); });
}

void SzurtLista::kesleltetett()
{
    m_timer->start();
}

ListFilter SzurtLista::szuro()
{
    return m_filter.BuildFilterCondition(m_panel);
}

void SzurtLista::frissit()
{
    // A direct refresh covers whatever a pending delayed one would have read.
    m_timer->stop();
    // The statement is taken once, at the first read. Each later read starts from this copy, so
    // conditions do not pile up, and a statement given to the dataset afterwards is not picked up
    // as the template.
    if (m_sablon.isEmpty())
        m_sablon = m_ds->sql();
    // The key must be saved before the statement is run again, as the current row is lost then.
    // Only the first key field is used.
    QVariant kulcs;
    const QString kulcsMezo = m_ds->keyFields().value(0);
    if (!kulcsMezo.isEmpty() && m_ds->isActive() && !m_ds->isEmpty())
        kulcs = m_ds->fieldByName(kulcsMezo)->value();
    m_filter.AssembleWhereOrderBy(*m_ds, m_sablon, m_grid, nullptr, m_epitve ? m_panel : nullptr);
    // With no former row, a null key or an empty result there is nothing to look for, and the list
    // stays where the read left it.
    if (kulcs.isValid() && !kulcs.isNull() && !m_ds->isEmpty())
        m_ds->locate(kulcsMezo, kulcs);
    ShowSortMarker(m_grid->horizontalHeader(), m_filter.SortColumn, true);
    if (!m_epitve) {
        m_epitve = true;
        // Built only now because the grid's columns come from the dataset, which has been read at
        // this point.
        panelUjra();
    }
    emit frissult();
}

void SzurtLista::panelUjra()
{
    // The texts must be collected first, since building deletes the controls that hold them.
    const QStringList texts = FilterPanelTexts(m_panel);
    BuildListFilterPanel(m_grid, m_panel, m_top, [this] { kesleltetett(); }, texts);
}

void SzurtLista::rendez(int column)
{
    const Field *f = m_grid->columnField(column);
    // A calculated column, or one without an origin, cannot be sorted by, so a click on its title
    // does nothing.
    if (!f || !f->isDataField() || f->origin().isEmpty())
        return;
    m_filter.SortColumn = NextSort(m_filter.SortColumn, column);
    frissit();
}
