/*
 * Ties an editable combo to a data field and offers a dataset column as its choices. setList() and
 * invalidateItems() only mark the choices as stale; they are read when the list next drops down.
 * Typed text and picked items both go to the field through m_link, and a refused edit brings the
 * field's value back.
 */
#include "registry/ui/post/CimCombo.h"

#include "platform/data/Dataset.h"

#include <QLineEdit>
#include <QStringListModel>

TDBCimCombo::TDBCimCombo(QWidget *parent)
    : DataComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // A plain string list: a long list (every client's name) fills at once, without an item object
    // per name.
    setModel(new QStringListModel(this));
    m_link->onDataChange = [this] { load(); };
    m_link->onReadOnlyChange = [this](bool ro) {
        m_readOnly = ro;
        lineEdit()->setReadOnly(ro);
    };
    connect(lineEdit(), &QLineEdit::textEdited, this, &TDBCimCombo::onEdited);
    connect(this, &QComboBox::activated, this, &TDBCimCombo::onActivated);
    m_link->reload();
}

void TDBCimCombo::setList(Dataset *list, const QString &column)
{
    m_list = list;
    m_column = column;
    invalidateItems();
}

void TDBCimCombo::invalidateItems()
{
    m_filled = false;
}

void TDBCimCombo::fillItems()
{
    if (!m_list || m_filled)
        return;
    if (!m_list->isActive())
        m_list->open();
    // While the guard lives, onEdited() and onActivated() ignore changes. The text is saved and
    // put back because clear() empties it too.
    FieldDataLink::Loading guard(*m_link);
    const QString text = currentText();
    clear();
    Field *f = m_list->fieldByName(m_column);
    const int n = m_list->recordCount();
    QStringList items;
    items.reserve(n);
    for (int row = 0; row < n; ++row)
        items << f->valueAt(row).toString();
    // The cast holds because the constructor installed this model.
    static_cast<QStringListModel *>(model())->setStringList(items);
    setCurrentIndex(-1);
    setEditText(text);
    m_filled = true;
}

void TDBCimCombo::showPopup()
{
    if (m_readOnly && !m_dropDownWhileReadOnly)
        return;
    try {
        fillItems();
    } catch (const DatasetError &) {
        // If the choices cannot be read, the list simply does not open.
        return;
    }
    DataComboBox::showPopup();
}

void TDBCimCombo::load()
{
    Field *f = field();
    setEditText(f ? f->asString() : QString());
}

void TDBCimCombo::onEdited(const QString &text)
{
    if (m_link->isLoading() || !field())
        return;
    if (!m_link->isEditing() && !m_link->edit()) {
        m_link->reload();
        return;
    }
    try {
        m_link->writeText(text);
    } catch (const DatasetError &) {
    }
}

void TDBCimCombo::onActivated(int index)
{
    if (m_link->isLoading() || !field() || index < 0)
        return;
    if (!m_link->write(itemText(index), true)) {
        m_link->reload();
        return;
    }
    // Items were added one per record in order, so the item index is also the record's row.
    if (m_list && m_list->isActive())
        m_list->moveTo(index);
    load();
    Q_EMIT closedUp(index);
}
