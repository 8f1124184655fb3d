/*
 * Implements a check list of fields that paints each row by its field's state and lets the display
 * label be edited in place. List item i and m_fields[i] describe the same field, and both painting
 * and editing depend on that match. A single line edit, given by setLabelEditor, is laid over the
 * current row: editCurrentLabel opens it, placeEditor keeps it in position, and commitLabelEditor
 * stores the text and hides it. keyPressEvent passes keys on to the open editor, while eventFilter
 * handles Enter, Esc and loss of focus in it.
 */
#include "common/ui/base/FieldCheckList.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Paints a line with the look its field and state ask for.
class FieldLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void style(QStyleOptionViewItem &option, const QModelIndex &index, const TFieldCheckListBox *list) const
    {
        // Runs first because it fills the option from the index; the font and colours set below
        // build on the result. Both paint and lineStyle come through here, so the reported look
        // matches the drawn one.
        initStyleOption(&option, index);
        const int row = index.row();
        const bool required = row >= 0 && row < list->count() && list->fieldAt(row).Required;
        if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked)
            option.font.setUnderline(true);
        if (!(index.flags() & Qt::ItemIsEnabled))
            option.font.setStrikeOut(true);
        const QPalette &listPalette = list->palette();
        if (required) {
            option.palette.setColor(QPalette::Text, Qt::red);
            option.palette.setColor(QPalette::WindowText, Qt::red);
            option.palette.setColor(QPalette::Highlight, Qt::red);
            option.palette.setColor(QPalette::HighlightedText, Qt::white);
        } else {
            option.palette.setColor(QPalette::Highlight, listPalette.color(QPalette::Highlight));
            option.palette.setColor(QPalette::HighlightedText, listPalette.color(QPalette::Base));
        }
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        // The cast requires the delegate to be created with its TFieldCheckListBox as parent, as
        // the list's constructor does.
        style(opt, index, static_cast<const TFieldCheckListBox *>(parent()));
        const QWidget *widget = opt.widget;
        QStyle *s = widget ? widget->style() : QApplication::style();
        s->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }
};

} // namespace

TFieldCheckListBox::TFieldCheckListBox(QWidget *parent)
    : QListWidget(parent)
{
    setItemDelegate(new FieldLineDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The editor floats over the rows as a separate widget, so a new current row or a scroll has
    // to move it.
    connect(this, &QListWidget::currentRowChanged, this, [this] { placeEditor(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeEditor(); });
}

int TFieldCheckListBox::addField(const TclbxField &field, const QString &text)
{
    auto *item = new QListWidgetItem(text, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // Appended before setCurrentRow, whose signal may lead a receiver to look up the new row's
    // field. In a list of three rows the new one gets row 3.
    m_fields << field;
    const int row = count() - 1;
    setCurrentRow(row);
    return row;
}

bool TFieldCheckListBox::isChecked(int row) const
{
    // item gives null for a row outside the list, so such a row counts as unchecked.
    const QListWidgetItem *it = item(row);
    return it && it->checkState() == Qt::Checked;
}

void TFieldCheckListBox::setChecked(int row, bool on)
{
    if (QListWidgetItem *it = item(row))
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TFieldCheckListBox::setAllChecked(bool on)
{
    for (int row = 0; row < count(); ++row)
        setChecked(row, on);
}

QStyleOptionViewItem TFieldCheckListBox::lineStyle(int row) const
{
    QStyleOptionViewItem option;
    option.initFrom(viewport());
    option.font = font();
    option.palette = palette();
    const QModelIndex index = model()->index(row, 0);
    if (index.isValid()) {
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        // Relies on the delegate installed by the constructor. For a row outside the list this is
        // skipped, and the option keeps the list's own font and palette.
        static_cast<const FieldLineDelegate *>(itemDelegate())->style(option, index, this);
    }
    return option;
}

void TFieldCheckListBox::setLabelEditor(QLineEdit *editor)
{
    m_editor = editor;
    if (!editor)
        return;
    // As a child of the viewport the editor shares the coordinates of visualItemRect, which
    // placeEditor uses unchanged.
    editor->setParent(viewport());
    editor->hide();
    editor->installEventFilter(this);
}

void TFieldCheckListBox::editCurrentLabel()
{
    const int row = currentRow();
    if (!m_editor || row < 0)
        return;
    // Remembers which row the text belongs to, so that storeEditedLabel can tell when the current
    // row has changed since.
    m_editRow = row;
    m_editor->setText(m_fields[row].DisplayLabel);
    placeEditor();
    m_editor->show();
    m_editor->setFocus();
    m_editor->selectAll();
}

void TFieldCheckListBox::commitLabelEditor()
{
    if (!m_editor || m_editor->isHidden())
        return;
    storeEditedLabel();
    // Cleared before hiding: a focused editor may lose focus as it hides, which leads back here
    // through eventFilter, and then there is no row left to store.
    m_editRow = -1;
    m_editor->hide();
}

void TFieldCheckListBox::storeEditedLabel()
{
    // Text is stored only while the row it was opened for is still current. If row 2 was opened
    // and row 4 is now current, nothing is written.
    if (!m_editor || m_editRow < 0 || m_editRow != currentRow() || m_editRow >= count())
        return;
    m_fields[m_editRow].DisplayLabel = m_editor->text();
    item(m_editRow)->setText(m_editor->text());
}

void TFieldCheckListBox::placeEditor()
{
    if (!m_editor || currentRow() < 0)
        return;
    m_editor->setGeometry(visualItemRect(currentItem()));
}

void TFieldCheckListBox::keyPressEvent(QKeyEvent *event)
{
    // Tab and Backtab are not sent to an open editor; they reach the list's own handling at the
    // end.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (m_editor && !m_editor->isHidden() && !tab) {
        // A key the editor does not take (Down, F-keys) comes back here: it goes on to the window.
        if (m_forwarding) {
            event->ignore();
            return;
        }
        // A key the editor ignores climbs to its parents and arrives here again. Without this flag
        // it would be sent back to the editor endlessly; the rollback resets it on leaving the
        // block.
        const QScopedValueRollback<bool> forwarding(m_forwarding, true);
        m_editor->setFocus();
        QApplication::sendEvent(m_editor, event);
        return;
    }
    // Reached only with the editor hidden, since an open one has taken Enter above.
    if (m_editor && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        editCurrentLabel();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Esc belongs to the window (it closes the dialog).
        event->ignore();
        return;
    }
    QListWidget::keyPressEvent(event);
}

bool TFieldCheckListBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape) {
                // Esc puts the stored label back and leaves the editor open. The event is
                // consumed, so this Esc does not also close the window.
                if (m_editRow >= 0 && m_editRow < count())
                    m_editor->setText(m_fields[m_editRow].DisplayLabel);
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Committing hides the editor before the list takes the focus. Consuming the key
                // stops it from reaching keyPressEvent, which would open the editor again.
                commitLabelEditor();
                setFocus();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            commitLabelEditor();
        }
    }
    return QListWidget::eventFilter(watched, event);
}

void LinkFieldLists(TFieldCheckListBox *checkList, QListWidget *nameList)
{
    // Each list follows the other, and the test for an equal row ends the exchange after one step.
    // The bound allows for lists of different length: row 4 leaves a list of three rows where it
    // is, while row -1 passes and clears its current row.
    QObject::connect(checkList, &QListWidget::currentRowChanged, nameList, [nameList](int row) {
        if (nameList->currentRow() != row && row < nameList->count())
            nameList->setCurrentRow(row);
    });
    QObject::connect(nameList, &QListWidget::currentRowChanged, checkList, [checkList](int row) {
        if (checkList->currentRow() != row && row < checkList->count())
            checkList->setCurrentRow(row);
    });
}
