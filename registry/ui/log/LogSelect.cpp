/*
 * Shows one change log as a grid with a period, an operation choice, kind switches and a filter
 * panel, all driven by the LogBeallitas given at construction. Each change of a control ends in
 * Requery, which rebuilds the whole statement from the present state of the controls and opens it.
 * Typed filters reach it through a short timer, the other controls directly. m_opening and
 * m_clearing silence the change signals while code sets the controls itself, so that such a step
 * costs one query. The constructor declares the fields, and the filter panel is built after the
 * first successful opening.
 */
#include "registry/ui/log/LogSelect.h"
#include "ui_LogSelect.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ErrorLog.h"
#include "common/ui/base/Wait.h"
#include "common/ui/controls/DateFilterPanel.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/lists/ListRoutines.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Rows of collectives: money green, olive while selected.
const QColor PenzZold(192, 220, 192);
const QColor Oliva(128, 128, 0);

// Colours the rows of collectives. The field name and the value that mark them are copied from the
// settings at construction.
class LogGridDelegate : public QStyledItemDelegate {
public:
    LogGridDelegate(DBGrid *grid, const LogBeallitas &b)
        : QStyledItemDelegate(grid),
          m_grid(grid),
          m_field(b.gyujtoJelField),
          m_value(b.gyujtoJelErtek)
    {
    }

    // With no value in the settings, anything but null in the field marks the row; otherwise the
    // field's text must equal the value, so an integer 1 matches "1". Without a field name no row
    // is marked. The row is read with valueAt, so painting does not move the cursor.
    bool isCollective(int row) const
    {
        if (m_field.isEmpty() || !m_grid->dataSource() || !m_grid->dataSource()->dataset())
            return false;
        const Field *f = m_grid->dataSource()->dataset()->findField(m_field);
        if (!f)
            return false;
        const QVariant v = f->valueAt(row);
        if (m_value.isEmpty())
            return !v.isNull() && v.isValid();
        return v.toString() == m_value;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (isCollective(index.row())) {
            const bool selected = opt.state & QStyle::State_Selected;
            // The fill is drawn here because the base paint calls initStyleOption again, which
            // takes the background brush from the model.
            painter->fillRect(opt.rect, selected ? Oliva : PenzZold);
            // With the selected state left on, the style would draw its own highlight over the
            // colour. Without it the normal text colour is used, hence the white set below for
            // selected rows.
            opt.state &= ~QStyle::State_Selected;
            opt.backgroundBrush = QBrush(selected ? Oliva : PenzZold);
            if (selected)
                opt.palette.setColor(QPalette::Text, Qt::white);
        }
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    DBGrid *m_grid;
    QString m_field;
    QString m_value;
};

const QRegularExpression &logOrSplit()
{
    static const QRegularExpression re(QStringLiteral(" OR "), QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

TframeLogSelect::TframeLogSelect(const LogBeallitas &beallitas, QWidget *parent)
    : TframeSelect(parent),
      m_beallitas(beallitas)
{
    // The top panel is a separate Designer form, placed first in the layout that the base frame
    // has already made.
    plTop = new QWidget(this);
    Ui::frameLogSelectTop::setupUi(plTop);
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->insertWidget(0, plTop);
    // The filter cells are positioned by hand, so a change of the panel's width has to be noticed
    // in eventFilter.
    plFilter->installEventFilter(this);

    cbGyujto->setVisible(m_beallitas.hasKindSwitches());
    cbFoszam->setVisible(m_beallitas.hasKindSwitches());

    pmHonapok = new QMenu(btnHonap);
    pmHonapok->setObjectName(QStringLiteral("pmHonapok"));
    const QStringList honapok = HonapNevek();
    for (int m = 1; m <= 12; ++m) {
        // The month names are counted from 0 and the months from 1, so January is at(0). The
        // lambda takes m by value and keeps its own month.
        QAction *a = pmHonapok->addAction(honapok.at(m - 1));
        a->setObjectName(QStringLiteral("Honap%1").arg(m));
        connect(a, &QAction::triggered, this, [this, m] { HonapValasztas(m); });
    }
    btnHonap->setMenu(pmHonapok);

    ActSzuresTorles = new QAction(QStringLiteral("-"), this);
    ActSzuresTorles->setObjectName(QStringLiteral("ActSzuresTorles"));
    ActSzuresTorles->setToolTip(QStringLiteral("Szűrési feltételek törlése"));
    connect(ActSzuresTorles, &QAction::triggered, this, [this] { SzuresTorles(); });
    btnSzuresTorles = new QToolButton(plFilter);
    btnSzuresTorles->setObjectName(QStringLiteral("btnSzuresTorles"));
    btnSzuresTorles->setDefaultAction(ActSzuresTorles);
    QFont bold = btnSzuresTorles->font();
    bold.setBold(true);
    btnSzuresTorles->setFont(bold);
    // Stays hidden until buildFilterPanel has made cells to clear.
    btnSzuresTorles->hide();

    ActMentes = new QAction(QStringLiteral("Napló állomány mentése - Ctrl+S"), this);
    ActMentes->setObjectName(QStringLiteral("ActMentes"));
    ActMentes->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ActFejlettMentes = new QAction(QStringLiteral("Napló állomány fejlett mentése - Ctrl+F2"), this);
    ActFejlettMentes->setObjectName(QStringLiteral("ActFejlettMentes"));
    ActFejlettMentes->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    for (QAction *a : {ActMentes, ActFejlettMentes}) {
        a->setToolTip(QStringLiteral("Napló állomány mentése"));
        // Several of these frames can live in one window with the same keys; limiting the shortcut
        // to the frame and its children keeps the keys from being ambiguous.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Hidden until Open has looked up the user's rights.
        a->setVisible(false);
        addAction(a);
    }
    connect(ActMentes, &QAction::triggered, this, [this] { Mentes(false); });
    connect(ActFejlettMentes, &QAction::triggered, this, [this] { Mentes(true); });
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ActFejlettMentes);
    dbgSelGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgSelGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The position arrives in viewport coordinates, as usual for a scroll area, so it is the
        // viewport that maps it to the screen.
        if (ActFejlettMentes->isVisible())
            PopupMenu1->popup(dbgSelGrid1->viewport()->mapToGlobal(at));
    });

    dbgSelGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgSelGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgSelGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgSelGrid1->setItemDelegate(new LogGridDelegate(dbgSelGrid1, m_beallitas));
    connect(dbgSelGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { OszlopRendezes(column); });
    qSelect->afterScroll = [this](Dataset &) { updateHint(); };

    timSzures = new QTimer(this);
    timSzures->setObjectName(QStringLiteral("timSzures"));
    timSzures->setSingleShot(true);
    timSzures->setInterval(200);
    connect(timSzures, &QTimer::timeout, this, [this] { Requery(); });

    // Clearing and filling the box in Open also changes its index; the guard keeps those changes,
    // and any made while the log is closed, from starting a query.
    connect(cbMuvelet, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_opening && qSelect->isActive())
            Requery();
    });
    connect(dtpTol, &QDateEdit::dateChanged, this, [this] { datumValtozas(true); });
    connect(dtpIg, &QDateEdit::dateChanged, this, [this] { datumValtozas(false); });
    for (QCheckBox *c : {cbGyujto, cbFoszam})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!m_opening && qSelect->isActive())
                Requery();
        });
    // The fields exist from construction on, so SetOszlopFelirat can reach them before the first
    // Open.
    declareFields();
}

// Declares the grid's columns first, in the order of the settings, and then the remaining
// statement fields as hidden ones. Names are compared without regard to case, so a column listed
// in both places is declared once.
void TframeLogSelect::declareFields()
{
    qSelect->clearFields();
    QStringList inGrid;
    for (const LogOszlop &o : std::as_const(m_beallitas.oszlopok)) {
        Field &f = qSelect->addField(o.field, o.kind, o.size);
        f.setDisplayLabel(o.caption).setOrigin(o.field);
        if (o.kind == FieldKind::DateTime)
            f.setDisplayFormat(QStringLiteral("yyyy.mm.dd hh:nn"));
        inGrid << o.field;
    }
    for (const QString &name : std::as_const(m_beallitas.mezok)) {
        if (inGrid.contains(name, Qt::CaseInsensitive))
            continue;
        Field &f = qSelect->addField(name);
        f.setVisible(false).setOrigin(name);
        if (name == QLatin1String("ID"))
            f.setBase(m_beallitas.tableName, name).setAutoIncrement(true);
        // Tag -1 marks a field to be left out of the export. A grid column never gets it here,
        // since the loop has already skipped it.
        if (m_beallitas.exportKihagy.contains(name))
            f.setTag(-1);
    }
}

// Changes both the settings, from which declareFields would build again, and the live field.
// Labels of a filter panel that already exists keep their old text, so the call belongs before the
// first opening.
void TframeLogSelect::SetOszlopFelirat(const QString &field, const QString &caption)
{
    for (LogOszlop &o : m_beallitas.oszlopok)
        if (o.field.compare(field, Qt::CaseInsensitive) == 0)
            o.caption = caption;
    if (Field *f = qSelect->findField(field))
        f->setDisplayLabel(caption);
}

QDate TframeLogSelect::MaiNap() const
{
    return QDate::currentDate();
}

void TframeLogSelect::Open(int nUserID)
{
    // Setting the dates and filling the operations would each start a query; with the flag on
    // there is only the one at the end.
    m_opening = true;
    // The period: the current month, before the 10th the previous one.
    const LogIdoszak idoszak = KezdoIdoszak(MaiNap());
    dtpTol->setDate(idoszak.tol);
    dtpIg->setDate(idoszak.ig);
    m_sort = 0;
    m_orderLine.clear();
    ShowSortMarker(dbgSelGrid1->horizontalHeader(), 0, false);

    // The exports: the advanced one for rights groups 1 and 6, the simple one for them and
    // for holders of right 11034.
    bool fejlett = false;
    bool egyszeru = false;
    // Without a data module both exports stay hidden. Group 6 gets both without a look at the
    // right; a user of group 2 gets the simple one only with right 11034.
    if (DataModule1) {
        const int csoport = DataModule1->GetUserGroup(nUserID);
        fejlett = csoport == 1 || csoport == 6;
        egyszeru = fejlett || DataModule1->IsActiveFunction(nUserID, 11034);
    }
    ActFejlettMentes->setVisible(fejlett);
    ActFejlettMentes->setEnabled(fejlett);
    ActMentes->setVisible(egyszeru);
    ActMentes->setEnabled(egyszeru);

    // The select frame's opening: the connection and the user; the query follows.
    TframeSelect::Open(nUserID);
    // The frame is opened again at each return to its page, so the old entries go first.
    cbMuvelet->clear();
    TryShowingError([&] {
        for (const auto &[id, nev] : LogMuveletek(qSelect->database()))
            cbMuvelet->addItem(nev, id);
    });
    // With no entries the index is -1, and Muvelet then returns 0.
    cbMuvelet->setCurrentIndex(cbMuvelet->count() > 0 ? 0 : -1);
    m_opening = false;
    Requery();
}

void TframeLogSelect::Close()
{
    // A filter typed just before would otherwise fire the timer later and open the closed log
    // again.
    timSzures->stop();
    TframeSelect::Close();
}

int TframeLogSelect::Muvelet() const
{
    return cbMuvelet->currentIndex() >= 0 ? cbMuvelet->currentData().toInt() : 0;
}

QList<QWidget *> TframeLogSelect::SzuroMezok() const
{
    QList<QWidget *> out;
    for (const FilterCell &cell : FilterCells(plFilter))
        out << cell.control;
    return out;
}

// Returns true only when the log opened with the wanted filter and order; false also when it had
// to be read without them. The old result is closed before the new statement is applied.
bool TframeLogSelect::Requery()
{
    // This query already includes what was typed, so a pending timer would only repeat it.
    timSzures->stop();
    LogSelectQuery query(m_beallitas);
    query.setMuvelet(Muvelet());
    query.setIdoszak(LogIdoszak{dtpTol->date(), dtpIg->date()});
    query.setKinds(cbGyujto->isChecked(), cbFoszam->isChecked());
    m_orderLine.clear();
    // m_sort holds the column counted from 1, with the sign as direction and 0 for no order: -3
    // takes column index 2 and adds DESC.
    if (m_sort != 0)
        if (const Field *f = dbgSelGrid1->columnField(std::abs(m_sort) - 1))
            m_orderLine = QStringLiteral(" ORDER BY ") + orderTerm(f)
                + (m_sort > 0 ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    const ListFilter filter = ListPane::FilterOfCells(SzuroMezok());

    ShowWaitFrm(this, QStringLiteral("Adatok megnyitása..."));
    bool ok = true;
    qSelect->close();
    query.applyTo(*qSelect, filter, m_orderLine);
    try {
        const BusyList busy(qSelect);
        qSelect->open();
    } catch (const DatasetError &e) {
        // The engine refused the filtered statement: logged, shown, and the log read without it.
        ok = false;
        // The wait window is closed before the message box appears.
        StopWaiting();
        // Logged now, while qSelect still holds the refused statement; applyTo replaces it below.
        AppendErrorLog(
            QStringLiteral("Dátum: %1, Hiba: %2")
                .arg(ErrorLogDateTime(), ErrorLogQuoted(e.message() + QStringLiteral(" SQl:") + qSelect->sql())));
        ShowErrorMessage(e.message());
        qSelect->close();
        // The operation, the period and the kind switches stay in force; only the filter and the
        // order are dropped.
        query.applyTo(*qSelect, ListFilter(), QString());
        try {
            qSelect->open();
        } catch (const DatasetError &) {
            // A second failure leaves the log closed, without another message.
            qSelect->close();
        }
    }
    StopWaiting();
    if (qSelect->isActive()) {
        applyWidths();
        // Built once and kept, so that later queries do not wipe what the user has typed.
        if (!m_filterBuilt)
            buildFilterPanel();
        updateHint();
    }
    ShowSortMarker(dbgSelGrid1->horizontalHeader(), m_sort, true);
    return ok && qSelect->isActive();
}

// Chooses what a column is sorted by. An origin that joins several expressions with " OR " cannot
// stand in ORDER BY, so the field's own name is used; text columns get the Hungarian collation and
// the others their plain origin.
QString TframeLogSelect::orderTerm(const Field *field) const
{
    const QString origin = field->origin();
    if (origin.contains(logOrSplit()))
        return field->fieldName();
    if (IsTextColumnKind(field->kind()))
        return qSelect->dialect().collateHu(origin);
    return origin;
}

void TframeLogSelect::OszlopRendezes(int column)
{
    const Field *f = dbgSelGrid1->columnField(column);
    if (!f || !f->isDataField() || f->origin().isEmpty() || !qSelect->isActive())
        return;
    // Reached only for a column with an origin while the log is open, so a click on any other
    // header keeps the present order.
    m_sort = NextSort(m_sort, column);
    Requery();
}

// Sets the period to the given month in the year of the present start date, not in the current
// year.
void TframeLogSelect::HonapValasztas(int month)
{
    if (month < 1 || month > 12)
        return;
    const LogIdoszak idoszak = HonapIdoszak(dtpTol->date().year(), month);
    // Without the flag each setDate would start a query, and the first could move the end date
    // while the period is only half set.
    m_opening = true;
    dtpTol->setDate(idoszak.tol);
    dtpIg->setDate(idoszak.ig);
    m_opening = false;
    if (qSelect->isActive())
        Requery();
}

// Both dates come here. When the corrected end differs from the one shown, it is written back with
// m_opening on, because setDate signals again and would re-enter this method.
void TframeLogSelect::datumValtozas(bool tolValtozott)
{
    if (m_opening)
        return;
    const QDate ig = IgazitottIg(dtpTol->date(), dtpIg->date());
    if (ig != dtpIg->date()) {
        m_opening = true;
        dtpIg->setDate(ig);
        m_opening = false;
    }
    Q_UNUSED(tolValtozott);
    if (qSelect->isActive())
        Requery();
}

// Runs after each successful opening, so a column with a width in the settings returns to it even
// if the user has resized it. A width of 0 or less leaves the column as it is.
void TframeLogSelect::applyWidths()
{
    for (const LogOszlop &o : std::as_const(m_beallitas.oszlopok)) {
        if (o.width <= 0)
            continue;
        const Field *f = qSelect->findField(o.field);
        const int column = f ? dbgSelGrid1->datasetModel()->columnOf(f) : -1;
        if (column >= 0)
            dbgSelGrid1->setColumnWidth(column, o.width);
    }
}

// Follows the current row through afterScroll. A log with a hint field shows that field's text, or
// nothing for an empty log; the others show the record number text.
void TframeLogSelect::updateHint()
{
    if (!m_beallitas.hintField.isEmpty()) {
        const Field *f = qSelect->isActive() ? qSelect->findField(m_beallitas.hintField) : nullptr;
        dbgSelGrid1->setToolTip(f && !qSelect->isEmpty() ? f->asString() : QString());
        return;
    }
    dbgSelGrid1->setToolTip(GetRecordNumStr(qSelect));
}

// Makes one cell for each grid column, with a control that suits the field's kind. The cells are
// named "fc", the grid's name and the field's name, so these names must stay unique within the
// panel.
void TframeLogSelect::buildFilterPanel()
{
    m_filterBuilt = true;
    ClearFilterCells(plFilter);
    const QString gridName = dbgSelGrid1->objectName();
    for (int column = 0; column < dbgSelGrid1->datasetModel()->columnCount(); ++column) {
        Field *field = dbgSelGrid1->columnField(column);
        if (!field)
            continue;
        const QString name = QStringLiteral("fc") + gridName + field->fieldName();
        // A field without an origin has nothing to filter by; it still gets a read-only cell, so
        // that the row of cells matches the columns.
        const bool filters = field->isDataField() && !field->origin().isEmpty();
        QLabel *label = new QLabel(field->displayLabel(), plFilter);
        QWidget *control = nullptr;
        QString marker;
        auto edit = [&](int maxLength) {
            auto *e = new QLineEdit(plFilter);
            e->setObjectName(name);
            // A size of 0 keeps QLineEdit's own limit; setting it would forbid typing altogether.
            if (maxLength > 0)
                e->setMaxLength(maxLength);
            connect(e, &QLineEdit::textChanged, this, [this] { filterChanged(); });
            label->setBuddy(e);
            return e;
        };
        if (!filters) {
            auto *e = new QLineEdit(plFilter);
            e->setObjectName(name);
            SetFilterCellReadOnly(e);
            control = e;
        } else {
            switch (field->kind()) {
            case FieldKind::String:
            case FieldKind::Memo: control = edit(field->size()); break;
            case FieldKind::Boolean: {
                auto *combo = new QComboBox(plFilter);
                combo->setObjectName(name);
                combo->addItems({QStringLiteral(" "), QStringLiteral("Igen"), QStringLiteral("Nem")});
                // Connected after the entries are added, because adding the first one selects it
                // and would count as a change of the filter.
                connect(combo, &QComboBox::currentIndexChanged, this, [this] { filterChanged(); });
                label->setBuddy(combo);
                control = combo;
                break;
            }
            case FieldKind::Date:
            case FieldKind::DateTime: {
                auto *panel = new TDateFilterPanelShort(plFilter);
                panel->setObjectName(name);
                panel->setJoLabelText(field->displayLabel());
                panel->SetOnChange([this](QObject *) { filterChanged(); });
                control = panel;
                // The date panel shows its own caption, so the separate label is dropped;
                // layoutFilterPanel then gives the panel the full height of the cell.
                delete label;
                label = nullptr;
                break;
            }
            case FieldKind::Integer:
            case FieldKind::LargeInt:
            case FieldKind::Float:
            case FieldKind::Currency:
                control = edit(field->displayWidth());
                marker = QStringLiteral("<=>");
                break;
            default: break;
            }
        }
        if (!control) {
            // A kind without a control gets no cell, and its label must not remain in the panel.
            delete label;
            continue;
        }
        // Kept as a property because the caption is fitted again at every layout, which needs the
        // marker each time.
        if (label)
            label->setProperty("LogFilterMarker", marker);
        AddFilterCell(plFilter, control, *field, label);
        // Children added to a panel that is already visible stay hidden until they are shown.
        control->show();
        if (label)
            label->show();
    }
    btnSzuresTorles->show();
    layoutFilterPanel();
}

// Places the cells from left to right, each as wide as its grid column but at least 40, and breaks
// into rows 40 high: 16 for the label, 21 for the control and 3 between rows.
void TframeLogSelect::layoutFilterPanel()
{
    if (!m_filterBuilt)
        return;
    const int right = plFilter->width();
    int x = 4;
    int row = 0;
    // Returns the left edge for a cell and moves on. In a panel 300 wide, three cells of 120 go to
    // 4, to 128 and, as 252 + 120 passes 300, to 4 in the next row. The x > 4 test keeps a cell
    // wider than the panel from leaving an empty row.
    auto place = [&](int width) {
        if (x > 4 && x + width > right) {
            ++row;
            x = 4;
        }
        const int at = x;
        x += width + 4;
        return at;
    };
    for (const FilterCell &cell : FilterCells(plFilter)) {
        QWidget *control = cell.control;
        const Field *field = FilterControlField(control);
        const int column = field ? dbgSelGrid1->datasetModel()->columnOf(field) : -1;
        const int width = std::max(40, column >= 0 ? dbgSelGrid1->columnWidth(column) : 80);
        // Must come before row is used below, since it may start a new row.
        const int at = place(width);
        if (QLabel *label = cell.label) {
            label->setGeometry(at, row * 40, width, 16);
            FitLabelCaption(label, width, label->property("LogFilterMarker").toString());
            control->setGeometry(at, row * 40 + 16, width, 21);
        } else {
            control->setGeometry(at, row * 40, width, 37);
        }
    }
    const int at = place(24);
    btnSzuresTorles->setGeometry(at, row * 40 + 16, 24, 21);
    // Changing the height sends another Resize and so calls this method again; comparing the row
    // count ends that. Two rows give 37 + 40 = 77.
    if (m_filterRows != row + 1) {
        m_filterRows = row + 1;
        // The top panel's layout grows with it.
        plFilter->setFixedHeight(37 + 40 * row);
    }
}

void TframeLogSelect::filterChanged()
{
    if (m_clearing)
        return;
    // Each change starts the 200 ms anew: keys at 0, 150 and 300 ms give one query at 500 ms.
    timSzures->start();
}

void TframeLogSelect::SzuresTorles()
{
    // Emptying the controls signals for each of them; these changes are ignored, and one query
    // follows at once without the timer.
    m_clearing = true;
    ListPane::ClearFilterControlsOf(plFilter);
    m_clearing = false;
    if (qSelect->isActive())
        Requery();
}

// Only watches: the event always goes on to the base class. The panel already has its new width
// when Resize arrives, so the layout can use it.
bool TframeLogSelect::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == plFilter && event->type() == QEvent::Resize)
        layoutFilterPanel();
    return TframeSelect::eventFilter(watched, event);
}
