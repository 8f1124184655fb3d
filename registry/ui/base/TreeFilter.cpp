/*
 * Gives each level of a LevelTree one filter control and turns its content into conditions for
 * that level's query. build creates the cells from the tree's display fields and restores saved
 * values; a user's change is then told through changed, and levelFilter yields the ListFilter that
 * TreeLevelQuery puts into a statement. The cells lie at the same place in the panel, so showLevel
 * is what brings a single level forward. values writes the lines that build reads back. The tree's
 * levels and DisplayFields must be set before build.
 */
#include "registry/ui/base/TreeFilter.h"

#include "common/ui/controls/DateFilterPanel.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/lists/ListRoutines.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/data/Dataset.h"
#include "registry/ui/base/LevelTree.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

namespace {

// The text of a line that begins with word (blanks before it allowed, any case).
bool treeFilterLineBegins(const QString &line, const QString &word)
{
    return line.trimmed().startsWith(word, Qt::CaseInsensitive);
}

} // namespace

TreeFilter::TreeFilter(QWidget *panel, QToolButton *clearButton, LevelTree *tree)
    : QObject(panel),
      m_panel(panel),
      m_clear(clearButton),
      m_tree(tree)
{
}

// Creates the control for one field, and a label unless the control is a date panel, both owned by
// the panel. Initial values are set before the change signals are connected, so restoring a filter
// does not emit changed. Gives nullptr, with no label, when the field's kind has no control.
QWidget *TreeFilter::makeCell(Field *field, int level, const QString &initial, bool withLookups, QWidget **labelOut)
{
    // Leaves room for the clear button: a panel of 200 pixels with a 20 pixel button gives 180.
    // The floor of 40 covers a panel that has no real size yet.
    const int width = std::max(40, m_panel->width() - (m_clear ? m_clear->width() : 0));
    Dataset *ds = field->dataset();
    // For a tree named "tvFa", dataset "quTreeroot" and field "ACNev", the edit is called
    // "fctvFads_quTreeroot_LEACNev", so equal field names on two levels stay distinct.
    const QString prefix = QStringLiteral("fc") + m_tree->objectName() + QStringLiteral("ds_") + ds->objectName()
        + QLatin1Char('_');
    QLabel *label = nullptr;
    auto newLabel = [&](const QString &marker) {
        label = new QLabel(field->displayLabel(), m_panel);
        label->setObjectName(prefix + QStringLiteral("lb") + field->fieldName());
        label->move(1, 0);
        label->resize(width, 16);
        if (!marker.isEmpty())
            label->setText(FitLabelCaption(label, width, marker));
        else
            label->setText(FitLabelCaption(label, width, QString()));
        label->setToolTip(field->displayLabel());
    };
    auto newEdit = [&](int maxLength, bool readOnly) {
        auto *edit = new QLineEdit(m_panel);
        edit->setObjectName(prefix + QStringLiteral("LE") + field->fieldName());
        // A length of 0 means no limit is set, and the edit keeps its default.
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        if (readOnly) {
            SetFilterCellReadOnly(edit);
        } else {
            edit->setText(initial);
            connect(edit, &QLineEdit::textChanged, this, [this, edit] { Q_EMIT changed(edit); });
        }
        // The buddy is set here, so newLabel has to run before newEdit or newCombo; otherwise the
        // label stays without one.
        if (label)
            label->setBuddy(edit);
        return edit;
    };
    auto newCombo = [&] {
        auto *combo = new QComboBox(m_panel);
        combo->setObjectName(prefix + QStringLiteral("CB") + field->fieldName());
        if (label)
            label->setBuddy(combo);
        return combo;
    };

    // A condition needs a real column: a calculated field, or one without an origin, gets a
    // read-only edit unless the lookup branch takes it.
    const bool filters = field->isDataField() && !field->origin().isEmpty();
    const bool integer = field->kind() == FieldKind::Integer || field->kind() == FieldKind::LargeInt;
    QWidget *control = nullptr;
    // A combo is offered for an integer key with an origin, or for a lookup field. A lookup field
    // that is no data field passes even without an origin, but levelFilter then makes no condition
    // from it.
    if (withLookups && field->lookupDataset() && (integer || field->isLookup())
        && (!field->isDataField() || !field->origin().isEmpty())) {
        newLabel(QString());
        auto *combo = newCombo();
        FillLookupCombo(combo, field);
        if (!initial.isEmpty()) {
            bool ok = false;
            const qlonglong key = initial.toLongLong(&ok);
            // The saved value is the key, not the shown text. If it is no number, or its row is
            // gone from the lookup, the combo stays as it was filled.
            const int index = ok ? combo->findData(key) : -1;
            if (index > 0)
                combo->setCurrentIndex(index);
        }
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { Q_EMIT changed(combo); });
        control = combo;
    } else if (!filters) {
        newLabel(QString());
        control = newEdit(0, true);
    } else {
        switch (field->kind()) {
        case FieldKind::String:
        case FieldKind::Memo:
            newLabel(QString());
            control = newEdit(field->size() > 0 ? field->size() : 0, false);
            break;
        case FieldKind::Boolean: {
            newLabel(QString());
            auto *combo = newCombo();
            combo->addItems({QStringLiteral(" "), BooleanFilterText(field, true), BooleanFilterText(field, false)});
            // A saved value that is no Boolean counts as true.
            static const QStringList falseTexts = {QStringLiteral("0"), QStringLiteral("false"),
                                                   QStringLiteral("hamis"), QStringLiteral("nem")};
            // Empty gives the blank entry. " Nem " is trimmed and lowered to "nem" and gives entry
            // 2, false; "1" gives entry 1, true.
            combo->setCurrentIndex(initial.isEmpty() ? 0 : (falseTexts.contains(initial.trimmed().toLower()) ? 2 : 1));
            connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { Q_EMIT changed(combo); });
            control = combo;
            break;
        }
        case FieldKind::Date:
        case FieldKind::DateTime: {
            TDateFilterPanelBase *panel = nullptr;
            if (field->displayFormat().contains(QStringLiteral("hh"), Qt::CaseInsensitive)) {
                auto *p = new TDateTimeFilterPanelsort(m_panel);
                p->SetLabel(field->displayLabel());
                p->SetDisplayFormat(field->displayFormat());
                p->SetSQLFormat(QStringLiteral("yyyy-mm-dd hh:nn"));
                p->resize(166, p->sizeHint().height());
                field->setDisplayWidth(166);
                panel = p;
            } else {
                auto *p = new TDateFilterPanelShort(m_panel);
                p->setJoLabelText(field->displayLabel());
                p->resize(100, p->sizeHint().height());
                field->setDisplayWidth(100);
                panel = p;
            }
            panel->setObjectName(prefix + QStringLiteral("DPS") + field->fieldName());
            panel->move(1, 0);
            // A saved date is one operator character followed by the date: "<2024.03.15" sets "<"
            // and 15 March 2024. A text that does not parse is ignored.
            if (initial.size() > 1) {
                const QDate d = QDate::fromString(initial.mid(1).trimmed(), QStringLiteral("yyyy.MM.dd"));
                if (d.isValid()) {
                    // The panel may refuse the operator or the date. A bad saved value then costs
                    // only itself, and the building of the other cells goes on.
                    try {
                        panel->SetDatum(initial.at(0), d);
                    } catch (const EDateFilterError &) {
                    }
                }
            }
            // Attached after the restore above, so that setting the saved date is not reported.
            // The panel has its own caption and size, hence the early return past the common
            // placing.
            panel->SetOnChange([this](QObject *sender) { Q_EMIT changed(sender); });
            *labelOut = nullptr;
            return panel;
        }
        case FieldKind::Integer:
        case FieldKind::LargeInt:
        case FieldKind::Float:
        case FieldKind::Currency:
            // The "<=>" in the caption marks a numeric field. The length limit comes from the
            // display width, not from the field size as for texts.
            newLabel(QStringLiteral("<=>"));
            control = newEdit(field->displayWidth(), false);
            break;
        default: break;
        }
    }
    if (!control) {
        delete label;
        *labelOut = nullptr;
        return nullptr;
    }
    // Placed right below the 16 pixel label strip.
    control->move(1, 16);
    control->resize(width, control->sizeHint().height());
    *labelOut = label;
    Q_UNUSED(level);
    return control;
}

// Works only while there are no cells. To build again after the levels or display fields change,
// call deleteControls first.
void TreeFilter::build(const QStringList &savedValues, bool withLookups)
{
    if (!m_panel || !m_tree || !m_cells.isEmpty())
        return;
    const QString saved = savedValues.join(QLatin1Char('\n'));
    // A level needs both a dataset and a display field: three levels with two display fields give
    // two cells at most.
    const int levels = std::min<int>(m_tree->levelCount(), m_tree->DisplayFields.size());
    for (int level = 0; level < levels; ++level) {
        Field *field = m_tree->displayField(level);
        if (!field)
            continue;
        const QString initial = saved.isEmpty() ? QString()
                                                : GetParamFromStr(saved, field->fieldName(), QStringLiteral("\n"));
        QWidget *label = nullptr;
        QWidget *control = makeCell(field, level, initial, withLookups, &label);
        if (!control)
            continue;
        // Lets eventFilter report through entered when this control gets the focus.
        control->installEventFilter(this);
        m_cells.append({control, label, level, field});
        AddFilterCell(m_panel, control, *field, qobject_cast<QLabel *>(label));
        // All cells are shown on top of each other at this point; the caller picks one level with
        // showLevel.
        control->show();
        if (label)
            label->show();
    }
    if (m_clear) {
        m_clear->move(m_panel->width() - m_clear->width(), 15);
        QFont font = m_clear->font();
        font.setBold(true);
        m_clear->setFont(font);
        m_clear->raise();
    }
}

// Deletes the controls and empties both cell lists, this object's and the panel's, which allows
// build to run again.
void TreeFilter::deleteControls()
{
    for (const Cell &cell : std::as_const(m_cells)) {
        delete cell.control.data();
        delete cell.label.data();
    }
    m_cells.clear();
    if (m_panel)
        ClearFilterCells(m_panel);
}

// Edits and combos report through their own signals, and only if their content really changes, so
// one call can emit changed several times, once for each level that held a filter.
void TreeFilter::clear()
{
    for (const Cell &cell : std::as_const(m_cells)) {
        QWidget *w = cell.control;
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (!edit->isReadOnly())
                edit->clear();
        } else if (auto *date = qobject_cast<TDateFilterPanelBase *>(w)) {
            // Index 0 means no operator is chosen, so an unused date panel is left alone and
            // causes no needless reread.
            if (date->OperatorIndex() != 0) {
                date->Clear();
                Q_EMIT changed(date);
            }
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->count() > 0)
                combo->setCurrentIndex(0);
        }
    }
}

QList<QWidget *> TreeFilter::levelControls(int level) const
{
    QList<QWidget *> out;
    for (const Cell &cell : m_cells)
        if (cell.level == level && cell.control)
            out << cell.control;
    return out;
}

// A label answers for its control, so a click on either leads to the same level. Gives -1 for a
// widget that is not part of the filter.
int TreeFilter::levelOfControl(const QWidget *control) const
{
    for (const Cell &cell : m_cells)
        if (cell.control == control || (cell.label && cell.label == control))
            return cell.level;
    return -1;
}

// Joins the conditions of one level. Cells whose control or field is gone are skipped.
ListFilter TreeFilter::levelFilter(int level) const
{
    ListFilter filter;
    for (const Cell &cell : m_cells) {
        if (cell.level != level || !cell.control || !cell.field)
            continue;
        Field *field = cell.field;
        auto *combo = qobject_cast<QComboBox *>(cell.control.data());
        // A Boolean field uses a combo too, but its entries are texts without a key, so it takes
        // the general way below.
        if (combo && field->kind() != FieldKind::Boolean) {
            // A key chosen from a lookup: the field's origin is the key column.
            const int index = combo->currentIndex();
            if (index <= 0 || field->origin().isEmpty())
                continue;
            // The condition compares the entry's key, while the text chosen in the combo serves
            // only for the readable description.
            filter.addKey(FieldKind::Integer, field->origin(),
                          field->displayLabel() + QStringLiteral(": ") + combo->currentText(), combo->itemData(index));
            continue;
        }
        filter.append(ListPane::FilterOfCells({cell.control.data()}));
    }
    return filter;
}

// A level without cells, such as -1 for no current node, hides everything.
void TreeFilter::showLevel(int level)
{
    for (const Cell &cell : std::as_const(m_cells)) {
        const bool on = cell.level == level;
        if (cell.control)
            cell.control->setVisible(on);
        if (cell.label)
            cell.label->setVisible(on);
    }
}

void TreeFilter::hideFirstAndLast()
{
    if (!m_tree)
        return;
    // With three levels this hides 0 and 2 and leaves the middle one as it is; with two levels or
    // one nothing stays visible.
    const int last = m_tree->levelCount() - 1;
    for (const Cell &cell : std::as_const(m_cells)) {
        if (cell.level != 0 && cell.level != last)
            continue;
        if (cell.control)
            cell.control->hide();
        if (cell.label)
            cell.label->hide();
    }
}

// Gives one "Field=value" line per filled cell, in the form makeCell understands: the text of an
// edit, 1 or 0 for a Boolean, the key for a lookup, and the operator followed by the date for a
// date panel.
QStringList TreeFilter::values() const
{
    QStringList out;
    for (const Cell &cell : m_cells) {
        if (!cell.control || !cell.field)
            continue;
        QString value;
        if (auto *edit = qobject_cast<QLineEdit *>(cell.control.data())) {
            if (!edit->isReadOnly())
                value = edit->text();
        } else if (auto *combo = qobject_cast<QComboBox *>(cell.control.data())) {
            const int index = combo->currentIndex();
            // Entry 0 is the blank one and is not saved. For a Boolean, entry 1 is true and entry
            // 2 false, the same order makeCell fills in.
            if (index > 0)
                value = cell.field->kind() == FieldKind::Boolean
                    ? (index == 1 ? QStringLiteral("1") : QStringLiteral("0"))
                    : combo->itemData(index).toString();
        } else if (auto *date = qobject_cast<TDateFilterPanelBase *>(cell.control.data())) {
            const int op = date->OperatorIndex();
            // Both an operator and a valid date are needed. Index 1 is saved as "<", 3 as ">", and
            // any other as "=".
            if (op > 0 && date->Date().isValid())
                value = QString(op == 1       ? QLatin1Char('<')
                                    : op == 3 ? QLatin1Char('>')
                                              : QLatin1Char('='))
                    + date->Date().toString(QStringLiteral("yyyy.MM.dd"));
        }
        if (!value.isEmpty())
            out << cell.field->fieldName() + QLatin1Char('=') + value;
    }
    return out;
}

bool TreeFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Only watches: the event is passed on, so the control still handles its focus as usual.
    if (event->type() == QEvent::FocusIn)
        Q_EMIT entered(watched);
    return QObject::eventFilter(watched, event);
}

// Builds the query of one tree level from the form's statement, a filter and an optional order
// term. Without a term the form's own order is kept. With one, the term comes first and a Branch
// query appends the form's terms: "ACNev" with "ORDER BY AGNev" gives " ORDER BY ACNev, AGNev",
// while any other kind gives " ORDER BY ACNev".
ListQuery TreeLevelQuery(const Dialect &dialect, const QString &formSql, const ListFilter &filter,
                         const QString &orderTerm, TreeOrderKind kind)
{
    // The form's ORDER BY line leaves the template, so the filter's added WHERE line can
    // never follow it; it returns as the last line.
    QStringList lines = formSql.split(QLatin1Char('\n'));
    QString formOrder;
    for (int i = 0; i < lines.size(); ++i) {
        // The order must begin a line of its own and fit on that line. Only the first such line is
        // taken out, and an ORDER BY later in a line stays in the template.
        if (treeFilterLineBegins(lines.at(i), QStringLiteral("ORDER"))) {
            formOrder = lines.takeAt(i).trimmed();
            break;
        }
    }
    QString order = formOrder.isEmpty() ? QString() : QLatin1Char(' ') + formOrder;
    if (!orderTerm.isEmpty()) {
        order = QStringLiteral(" ORDER BY ") + orderTerm;
        static const QRegularExpression orderBy(QStringLiteral("^ORDER\\s+BY\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
        // Cuts the leading keywords off, so that only the column list is appended and ORDER BY
        // does not appear twice.
        const QString rest = QString(formOrder).remove(orderBy).trimmed();
        if (kind == TreeOrderKind::Branch && !rest.isEmpty())
            order += QStringLiteral(", ") + rest;
    }
    ListQuery query(dialect, lines.join(QLatin1Char('\n')));
    query.setFilter(filter);
    query.setOrder(order);
    return query;
}

// Writes the parameters as readable text, for example "ID='7', Ev=NULL". Numbers are quoted like
// texts, and NULL stays bare so it differs from an empty value.
QString TreeParamsText(const QList<Param> &params)
{
    QStringList out;
    for (const Param &p : params)
        out << p.name + QLatin1Char('=')
                + (p.value.isNull() ? QStringLiteral("NULL")
                                    : QLatin1Char('\'') + p.value.toString() + QLatin1Char('\''));
    return out.join(QStringLiteral(", "));
}
