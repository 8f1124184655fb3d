/*
 * Shows the parent and child rows of a dataset as a tree, reads children when a node is first
 * needed, and keeps the focused node and the current record together. Changes in the dataset
 * arrive through the DataSource signals in followDataset and followField; a focus change, rename
 * or drop in the tree goes to the dataset. m_index finds a node by its key. The flags m_updating,
 * m_syncing and m_following stop one side's change from coming back as a new change from the
 * other. TDTADOTree supplies the rows, querying the source's own statement as a derived table
 * through a second dataset.
 */
#include "registry/ui/base/DTDBTreeView.h"

#include "common/model/base/ErrorLog.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>

namespace {

// Data kept on each node beside its text. The parent role shows when a row has moved, and the
// loaded role that no query for children is needed. The caption role holds the last caption known
// from the dataset, so a text that differs from it is a user's edit or an unposted value.
constexpr int DTKeyRole = Qt::UserRole;
constexpr int DTParentRole = Qt::UserRole + 1;
constexpr int DTLoadedRole = Qt::UserRole + 2;
constexpr int DTCaptionRole = Qt::UserRole + 3;

// The accented letters are stored as UTF-8, so the text has to pass through fromUtf8 before the
// field name and key are filled in.
const char *const DTNoParentMessage = "Nem találom a szülő mezőt (%1=%2). Rossz az adatbázis.";

// A statement as a derived table: without its closing semicolons.
QString DTBareStatement(QString sql)
{
    // A semicolon inside the parentheses of a derived table would be a syntax error. "SELECT 1; ;"
    // loses one semicolon and the space before it in each round and ends as "SELECT 1".
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.left(sql.size() - 1).trimmed();
    return sql;
}

} // namespace

bool AskQuestion(const QString &text)
{
    return ShowMessageBox(text, QStringLiteral("Question"), MB_ICONQUESTION, MB_YESNO) == IDYES;
}

void ShowInformation(const QString &text)
{
    ShowMessageBox(text, QStringLiteral("Information"), MB_ICONASTERISK, MB_OK);
}

// ---------------------------------------------------------------------------

TDTDBTreeView::TDTDBTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->setVisible(false);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDefaultDropAction(Qt::MoveAction);
    // Children are read at the first expansion. The work runs in guarded because an exception must
    // not leave a slot that Qt calls.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) {
        if (!node->data(0, DTLoadedRole).toBool())
            guarded("expand", [&] { loadChildren(node); });
    });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current, QTreeWidgetItem *previous) {
        if (previous)
            updateImage(previous);
        if (current)
            updateImage(current);
        // The dataset follows a focus change made by the user. While m_syncing or m_updating is
        // set, the tree itself changed the focus, and locating would send the dataset's own move
        // back to it.
        if (current && !m_syncing && !m_updating && linkUsable())
            guarded("focus", [&] { locateDataset(nodeKey(current)); });
    });
    // Qt sends itemChanged for icons and data roles as well as for typed text, so code here that
    // changes a node in the tree sets m_updating first.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node, int column) {
        if (column == 0 && !m_updating)
            nodeRenamed(node);
    });
}

TDTDBTreeView::~TDTDBTreeView()
{
    // QObject would cut the connections too, but only after this class's members are gone; a
    // signal in between would reach a half-destroyed tree.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
}

void TDTDBTreeView::SetDataSource(DataSource *source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    // Recorded before the signals are connected, so that the first stateChanged has a correct
    // earlier state to compare with.
    m_lastState = source ? source->state() : DatasetState::Inactive;
    if (source) {
        connect(source, &DataSource::dataChanged, this, [this](Field *field) {
            if (field)
                followField(field);
            else
                followDataset();
        });
        connect(source, &DataSource::stateChanged, this, [this] {
            const DatasetState was = m_lastState;
            m_lastState = m_source ? m_source->state() : DatasetState::Inactive;
            // Opening or closing changes the whole set of rows, so the tree is rebuilt or emptied.
            // A return to Browse from another active state means a post or a cancel, and the tree
            // compares itself with the current record.
            if (m_lastState == DatasetState::Inactive || was == DatasetState::Inactive)
                linkChanged();
            else if (m_lastState == DatasetState::Browse)
                followDataset();
        });
        connect(source, &QObject::destroyed, this, [this] {
            // The pointer is cleared first, so linkChanged finds the link unusable and empties the
            // tree without touching the destroyed source.
            m_source = nullptr;
            m_lastState = DatasetState::Inactive;
            linkChanged();
        });
    }
    linkChanged();
}

void TDTDBTreeView::SetDBTreeFields(const TDTDBTreeFields &fields)
{
    m_fields = fields;
    linkChanged();
}

// The link needs an open dataset with the key, parent and list fields. The children field is
// optional and is not tested here.
bool TDTDBTreeView::linkUsable() const
{
    if (!m_source || !m_source->dataset())
        return false;
    const Dataset *ds = m_source->dataset();
    return ds->isActive() && !m_fields.KeyFieldName.isEmpty() && ds->findField(m_fields.KeyFieldName)
        && ds->findField(m_fields.ParentFieldName) && ds->findField(m_fields.ListFieldName);
}

// Rebuilds the tree when the link is usable and otherwise empties it. The lookup set is freed only
// while m_active says that it was created. Errors end in the log.
void TDTDBTreeView::linkChanged()
{
    guarded("link", [&] {
        if (linkUsable()) {
            Rebuild();
        } else {
            clearTree();
            if (m_active)
                FreeLookupSet();
            m_active = false;
        }
    });
}

// Frees the old lookup set before it creates the new one, then loads the top rows and opens the
// path to the current record. Nodes the user had expanded elsewhere are closed afterwards.
void TDTDBTreeView::Rebuild()
{
    if (!linkUsable())
        return;
    if (m_active)
        FreeLookupSet();
    m_active = false;
    clearTree();
    CreateLookupSet();
    // Set only after CreateLookupSet has succeeded: if that throws, the tree stays empty and
    // inactive. SyncToDataSet needs the flag set.
    m_active = true;
    loadRoot();
    SyncToDataSet();
}

void TDTDBTreeView::clearTree()
{
    // The earlier value is put back rather than false, because these methods call each other, and
    // an inner one must not lift the block its caller still needs.
    const bool was = m_updating;
    m_updating = true;
    clear();
    // clear() has deleted the nodes, so the pointers in the index must go with them.
    m_index.clear();
    m_updating = was;
}

void TDTDBTreeView::loadRoot()
{
    const bool was = m_updating;
    m_updating = true;
    try {
        clear();
        m_index.clear();
        // The top rows are those whose parent field holds ParentOfRootValue; TDTADOTree takes an
        // empty value as NULL.
        for (const TDTLookupRow &row : FilterLookupSet(m_fields.ParentOfRootValue))
            addNode(nullptr, row);
    } catch (...) {
        // The flag has to be restored on failure too, or the tree would ignore later renames and
        // focus changes.
        m_updating = was;
        throw;
    }
    m_updating = was;
}

void TDTDBTreeView::loadChildren(QTreeWidgetItem *node)
{
    if (node->data(0, DTLoadedRole).toBool())
        return;
    const bool was = m_updating;
    m_updating = true;
    try {
        // Marked before the rows are read, so a call that comes back for the same node meanwhile,
        // for example from OnDBTreeCreateNode, returns at once instead of adding the rows twice.
        node->setData(0, DTLoadedRole, true);
        for (const TDTLookupRow &row : FilterLookupSet(nodeKey(node)))
            addNode(node, row);
        // The row was said to have children, but the query found none, so the expand sign goes.
        if (node->childCount() == 0)
            node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        updateImage(node);
    } catch (...) {
        m_updating = was;
        throw;
    }
    m_updating = was;
}

QTreeWidgetItem *TDTDBTreeView::addNode(QTreeWidgetItem *parent, const TDTLookupRow &row)
{
    // The index holds one node for each key; a second one would replace the first there and leave
    // it out of reach. The exception ends the reading of the remaining rows.
    if (m_index.contains(row.key))
        throw DatasetError(QStringLiteral("Duplicate list ID %1").arg(row.key));
    const bool was = m_updating;
    m_updating = true;
    auto *node = new QTreeWidgetItem;
    node->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
                   | Qt::ItemIsDropEnabled);
    node->setData(0, DTKeyRole, row.key);
    node->setData(0, DTParentRole, row.parent);
    node->setData(0, DTCaptionRole, row.caption);
    node->setText(0, row.caption);
    node->setChildIndicatorPolicy(row.hasChildren ? QTreeWidgetItem::ShowIndicator
                                                  : QTreeWidgetItem::DontShowIndicator);
    // A row without children counts as loaded, which saves a query when it is needed as a parent.
    if (!row.hasChildren)
        node->setData(0, DTLoadedRole, true);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    m_index.insert(row.key, node);
    updateImage(node);
    m_updating = was;
    // Called once the node stands in the tree and in the index, so the handler can already find it
    // among its siblings.
    if (OnDBTreeCreateNode)
        OnDBTreeCreateNode(this, node, row);
    return node;
}

void TDTDBTreeView::removeNode(QTreeWidgetItem *node)
{
    const bool was = m_updating;
    m_updating = true;
    // The keys of the whole branch leave the index first, because deleting the node deletes its
    // descendants and would leave dangling pointers there.
    QList<QTreeWidgetItem *> stack{node};
    while (!stack.isEmpty()) {
        QTreeWidgetItem *n = stack.takeLast();
        m_index.remove(nodeKey(n));
        for (int i = 0; i < n->childCount(); ++i)
            stack << n->child(i);
    }
    // Deleting the focused node makes Qt choose another one; m_updating keeps that choice from
    // moving the dataset.
    delete node;
    m_updating = was;
}

void TDTDBTreeView::updateImage(QTreeWidgetItem *node)
{
    if (Images.isEmpty())
        return;
    // The expand sign counts as well, so a node whose children have not been read yet already gets
    // the image for nodes with children.
    const bool children = node->childCount() > 0 || node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
    const int normal = children ? DBTreeImages.HasChildrenImageIndex : DBTreeImages.NoChildrenImageIndex;
    const int selected = children ? DBTreeImages.HasChildrenSelectedIndex : DBTreeImages.NoChildrenSelectedIndex;
    QIcon icon;
    // An index outside the list adds no picture for that state, so -1 can stand for none.
    if (normal >= 0 && normal < Images.size())
        for (const QSize &size : Images.at(normal).availableSizes())
            icon.addPixmap(Images.at(normal).pixmap(size), QIcon::Normal);
    if (selected >= 0 && selected < Images.size())
        for (const QSize &size : Images.at(selected).availableSizes())
            icon.addPixmap(Images.at(selected).pixmap(size), QIcon::Selected);
    const bool was = m_updating;
    m_updating = true;
    node->setIcon(0, icon);
    m_updating = was;
}

QString TDTDBTreeView::nodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, DTKeyRole).toString() : QString();
}

QString TDTDBTreeView::nodeCaption(const QTreeWidgetItem *node) const
{
    // Gives the caption last known from the dataset, which differs from the node's text during a
    // rename.
    return node ? node->data(0, DTCaptionRole).toString() : QString();
}

// An empty result means that there is no usable row: the dataset is closed, has no current record,
// or its key is null. Callers treat it as nothing to follow.
QString TDTDBTreeView::currentKey() const
{
    const Dataset *ds = m_source ? m_source->dataset() : nullptr;
    if (!ds || !ds->isActive() || ds->recNo() < 0)
        return QString();
    const Field *key = ds->findField(m_fields.KeyFieldName);
    return key && !key->isNull() ? key->asString() : QString();
}

QVariant TDTDBTreeView::typedKey(const QString &fieldName, const QString &text) const
{
    // Nodes keep keys as text; the field turns them back into a value of its own type before they
    // reach the dataset. The caller must have checked the source.
    const Field *field = m_source->dataset()->fieldByName(fieldName);
    return field->coerce(text);
}

// Does nothing while a record is being edited, so the pending edit keeps its row. Success is not
// reported; a caller that depends on the move compares currentKey() with the node's key
// afterwards.
void TDTDBTreeView::locateDataset(const QString &key)
{
    Dataset *ds = m_source->dataset();
    if (ds->isEditing() || key == currentKey())
        return;
    ds->locate(m_fields.KeyFieldName, typedKey(m_fields.KeyFieldName, key));
}

// Focuses the node of the current record, loading and expanding its ancestors when needed.
// m_syncing is set meanwhile, so the new focus is not sent back to the dataset.
void TDTDBTreeView::SyncToDataSet()
{
    if (!m_active || !linkUsable() || m_source->dataset()->controlsDisabled())
        return;
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    const bool was = m_syncing;
    m_syncing = true;
    try {
        QSet<QString> visited;
        if (QTreeWidgetItem *node = ensureNode(key, visited, false)) {
            if (currentItem() != node) {
                setCurrentItem(node);
                scrollToItem(node);
            }
        }
    } catch (...) {
        m_syncing = was;
        throw;
    }
    m_syncing = was;
}

// Finds or creates the node of a key by climbing to an ancestor that is already shown. If 1 is
// shown, 4 stands under 1 and 9 under 4, the call for 9 calls itself for 4 and then 1; on the way
// back the children of 1 are loaded, which adds 4, and then those of 4, which adds 9. Returns null
// when the path is broken.
QTreeWidgetItem *TDTDBTreeView::ensureNode(const QString &key, QSet<QString> &visited, bool asParent)
{
    if (QTreeWidgetItem *node = m_index.value(key))
        return node;
    if (visited.contains(key)) {
        // The parents of the rows form a loop: none of them stands under a top row.
        ShowInformation(QString::fromUtf8(DTNoParentMessage).arg(m_fields.KeyFieldName, key));
        return nullptr;
    }
    visited.insert(key);
    const std::optional<TDTLookupRow> row = LookupRow(key);
    if (!row) {
        // A missing parent is reported, because a row refers to it. When the requested row itself
        // is missing, the search ends silently.
        if (asParent)
            ShowInformation(QString::fromUtf8(DTNoParentMessage).arg(m_fields.KeyFieldName, key));
        return nullptr;
    }
    QTreeWidgetItem *parentNode = nullptr;
    if (row->parent != m_fields.ParentOfRootValue) {
        parentNode = ensureNode(row->parent, visited, true);
        if (!parentNode)
            return nullptr;
        // Loading comes before expanding, so the expansion signal finds the node loaded and starts
        // no second query.
        loadChildren(parentNode);
        parentNode->setExpanded(true);
    }
    if (QTreeWidgetItem *node = m_index.value(key))
        return node;
    // A row added since its parent's children were read.
    TDTLookupRow added = *row;
    // LookupRow reads no child mark, so the answer has to be asked for separately before the node
    // is made.
    added.hasChildren = LookupHasChildren(key);
    if (parentNode) {
        // The parent may have been read as a leaf, so its expand sign and image are brought up to
        // date.
        parentNode->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        updateImage(parentNode);
    }
    return addNode(parentNode, added);
}

// Picks the next sibling, then the previous one, then the parent; null when the node is the only
// top one. It has to be called while the node is still in the tree.
QTreeWidgetItem *TDTDBTreeView::neighbourOf(QTreeWidgetItem *node) const
{
    QTreeWidgetItem *parent = node->parent();
    const int count = parent ? parent->childCount() : topLevelItemCount();
    const int at = parent ? parent->indexOfChild(node) : indexOfTopLevelItem(node);
    auto sibling = [&](int i) { return parent ? parent->child(i) : topLevelItem(i); };
    if (at + 1 < count)
        return sibling(at + 1);
    if (at > 0)
        return sibling(at - 1);
    return parent;
}

void TDTDBTreeView::focusNode(QTreeWidgetItem *node, bool moveDataset)
{
    const bool was = m_syncing;
    // The handler of the focus change is blocked, so moveDataset alone decides whether the dataset
    // moves. A null node takes the focus away.
    m_syncing = true;
    setCurrentItem(node);
    m_syncing = was;
    if (node && moveDataset)
        locateDataset(nodeKey(node));
}

// Brings the tree in line with the current record after a move, post, cancel or delete. It handles
// a vanished focused row first, then a changed caption, then a changed parent, and focuses the
// record's node last. During an edit it returns at once and the tree waits for Browse.
void TDTDBTreeView::followDataset()
{
    if (m_following)
        return;
    if (!linkUsable()) {
        if (m_active)
            linkChanged();
        return;
    }
    if (!m_active) {
        linkChanged();
        return;
    }
    Dataset *ds = m_source->dataset();
    if (ds->state() != DatasetState::Browse)
        return;
    // Moving the dataset to a neighbour below makes it signal again; the flag ends that inner call
    // at once.
    m_following = true;
    guarded("dataset", [&] {
        // A deleted row: its node goes, the focus to a neighbour and the dataset with it.
        if (QTreeWidgetItem *focused = currentItem()) {
            if (!LookupRow(nodeKey(focused))) {
                QTreeWidgetItem *next = neighbourOf(focused);
                removeNode(focused);
                if (next)
                    focusNode(next, true);
            }
        }
        // Read only now, since removing a deleted row may have moved the dataset to another
        // record.
        const QString key = currentKey();
        if (QTreeWidgetItem *node = key.isEmpty() ? nullptr : m_index.value(key)) {
            const Field *list = ds->fieldByName(m_fields.ListFieldName);
            // The text is compared as well as the stored caption, because followField may have
            // shown typing that was then cancelled.
            if (nodeCaption(node) != list->asString() || node->text(0) != list->asString()) {
                const bool was = m_updating;
                m_updating = true;
                node->setData(0, DTCaptionRole, list->asString());
                node->setText(0, list->asString());
                m_updating = was;
            }
            const Field *parentField = ds->fieldByName(m_fields.ParentFieldName);
            const QString parent = parentField->isNull() ? QString() : parentField->asString();
            if (parent != node->data(0, DTParentRole).toString()) {
                // A new parent: the node moves under it, or goes until that parent is read.
                TDTLookupRow moved{key, parent, list->asString(),
                                   node->childCount() > 0
                                       || node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator};
                // The whole branch goes with the node. The sign noted in moved lets its children
                // be read again when they are needed.
                removeNode(node);
                QTreeWidgetItem *target = nullptr;
                const bool toRoot = parent == m_fields.ParentOfRootValue;
                if (!toRoot) {
                    target = m_index.value(parent);
                    if (!target) {
                        focusNode(nullptr, false);
                        // Leaves only the lambda, so m_following is still reset below, but the
                        // synchronisation at its end is skipped.
                        return;
                    }
                }
                // Reading the new parent's children brings in the moved row too; adding it by hand
                // first would make that reading fail on a duplicate key.
                if (target && !target->data(0, DTLoadedRole).toBool()) {
                    loadChildren(target);
                } else {
                    addNode(target, moved);
                    if (target) {
                        target->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
                        updateImage(target);
                    }
                }
                if (target)
                    target->setExpanded(true);
            }
        }
        SyncToDataSet();
    });
    m_following = false;
}

void TDTDBTreeView::followField(Field *field)
{
    if (!m_active || m_updating || !field)
        return;
    guarded("field", [&] {
        // Shows typing in the list field at once on the focused node. The stored caption stays
        // unchanged, so a cancel can be recognised and the old text put back.
        if (field->fieldName().compare(m_fields.ListFieldName, Qt::CaseInsensitive) == 0) {
            QTreeWidgetItem *node = currentItem();
            if (node && nodeKey(node) == currentKey()) {
                const bool was = m_updating;
                m_updating = true;
                node->setText(0, field->asString());
                m_updating = was;
            }
        }
    });
}

bool TDTDBTreeView::CurrentRecordHasChildren()
{
    if (!linkUsable())
        return false;
    Dataset *ds = m_source->dataset();
    // A named children field answers from the current record without a query; otherwise the lookup
    // set searches for rows under the key.
    if (!m_fields.HasChildrenFieldName.isEmpty())
        return ds->fieldByName(m_fields.HasChildrenFieldName)->asBoolean();
    const QString key = currentKey();
    return !key.isEmpty() && m_active && LookupHasChildren(key);
}

// Writes an edited node text to the list field of its row and posts it. When the row cannot be
// reached or the post fails, the node gets its last known caption back.
void TDTDBTreeView::nodeRenamed(QTreeWidgetItem *node)
{
    const QString text = node->text(0);
    if (text == nodeCaption(node))
        return;
    // A handler takes over the rename completely: nothing is written to the dataset here.
    if (OnNewText) {
        OnNewText(node, text);
        return;
    }
    auto restore = [&] {
        const bool was = m_updating;
        m_updating = true;
        node->setText(0, nodeCaption(node));
        m_updating = was;
    };
    if (!linkUsable()) {
        restore();
        return;
    }
    Dataset *ds = m_source->dataset();
    try {
        // An edit is pending on another row; it is left alone and the new text is given up.
        if (ds->isEditing() && currentKey() != nodeKey(node)) {
            restore();
            return;
        }
        locateDataset(nodeKey(node));
        // The row may not have been found, and editing now would write the text into a different
        // record.
        if (currentKey() != nodeKey(node)) {
            restore();
            return;
        }
        if (!ds->isEditing())
            ds->edit();
        ds->fieldByName(m_fields.ListFieldName)->setAsString(text);
        ds->post();
        // Stored only after the post, because restore() needs the old caption when the post is
        // rejected.
        node->setData(0, DTCaptionRole, text);
    } catch (const DatasetError &e) {
        // The edit is cancelled before the message appears, so the dataset is not left in edit
        // state while the box waits.
        if (ds->isEditing())
            ds->cancel();
        restore();
        ShowErrorMessage(e.message());
    } catch (const EAbort &) {
        if (ds->isEditing())
            ds->cancel();
        restore();
    }
}

// Writes the target's key into the dragged row's parent field. The node itself is not moved here:
// the post brings the dataset back to Browse, and followDataset then moves it.
void TDTDBTreeView::dropNode(QTreeWidgetItem *dragged, QTreeWidgetItem *target)
{
    if (!dragged || !target || dragged == target || !linkUsable())
        return;
    for (QTreeWidgetItem *up = target->parent(); up; up = up->parent())
        if (up == dragged)
            return; // under itself: the rows would form a loop
    if (!AskQuestion(QStringLiteral("Move node %1 into node %2?")
                         .arg(nodeCaption(dragged).trimmed(), nodeCaption(target).trimmed())))
        return;
    Dataset *ds = m_source->dataset();
    try {
        if (ds->isEditing())
            return;
        locateDataset(nodeKey(dragged));
        // The dragged row did not become current, so nothing is written.
        if (currentKey() != nodeKey(dragged))
            return;
        ds->edit();
        ds->fieldByName(m_fields.ParentFieldName)->setValue(typedKey(m_fields.ParentFieldName, nodeKey(target)));
        ds->post();
    } catch (const DatasetError &e) {
        if (ds->isEditing())
            ds->cancel();
        ShowErrorMessage(e.message());
    } catch (const EAbort &) {
        if (ds->isEditing())
            ds->cancel();
    }
}

void TDTDBTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDTDBTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    // A drop needs a node under the pointer, so empty space is refused.
    if (event->source() == this && itemAt(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDTDBTreeView::dropEvent(QDropEvent *event)
{
    // The tree never moves its own items: the dataset's change does.
    event->setDropAction(Qt::IgnoreAction);
    // The view removes the dragged rows itself when a drag ends as a move; with IgnoreAction as
    // the outcome it leaves them in place.
    event->accept();
    if (event->source() != this)
        return;
    // The dragged node is the current one, since pressing it gave it the focus. dropNode checks
    // both pointers for null.
    dropNode(currentItem(), itemAt(event->position().toPoint()));
}

void TDTDBTreeView::logError(const QString &where, const QString &message) const
{
    AppendErrorLog(QStringLiteral("Dátum: %1, Hiba: %2")
                       .arg(ErrorLogDateTime(),
                            ErrorLogQuoted(objectName() + QLatin1Char(' ') + where + QStringLiteral(": ") + message)));
}

// Runs work and keeps its exceptions from the caller: dataset and standard errors are logged under
// where, and EAbort ends the work silently. The particular types are caught ahead of
// std::exception so that they get their own treatment.
template <class F>
void TDTDBTreeView::guarded(const char *where, F &&work)
{
    try {
        work();
    } catch (const DatasetError &e) {
        logError(QString::fromLatin1(where), e.message());
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        logError(QString::fromLatin1(where), QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------------------

TDTADOTree::TDTADOTree(QWidget *parent)
    : TDTDBTreeView(parent)
{
}

TDTADOTree::~TDTADOTree() = default;

void TDTADOTree::CreateLookupSet()
{
    Dataset *ds = dataSource()->dataset();
    // Rows are read by wrapping the source's SQL, so a dataset without any cannot serve. During a
    // link change the exception is logged and the tree stays empty.
    if (ds->isMemory() || ds->sql().trimmed().isEmpty())
        throw DatasetError(QStringLiteral("DataSource Dataset is not TCustomADODataSet"));
    // Statement and parameters are copied as they are now. Reopening the source with other values
    // passes through Inactive, which rebuilds the tree and renews the copies.
    m_statement = DTBareStatement(ds->sql());
    m_params = ds->params();
    m_lookup = std::make_unique<Dataset>();
    m_lookup->setConnectionName(ds->connectionName());
}

void TDTADOTree::FreeLookupSet()
{
    m_lookup.reset();
    m_statement.clear();
    m_params.clear();
}

QString TDTADOTree::col(const QString &fieldName) const
{
    return m_lookup->dialect().quoteIdentifier(fieldName);
}

// Wraps the statement as dtlk and selects key, parent and caption under fixed names. With fields
// ID and SZULO, bound field SZULO and value 5, the condition is dtlk.SZULO = :DTErtek, names
// quoted by the dialect, and the child mark asks whether a dtgy row has SZULO equal to dtlk.ID.
QList<TDTLookupRow> TDTADOTree::read(const QString &boundField, const QString &value, bool withChildMark)
{
    if (!m_lookup)
        return {};
    const TDTDBTreeFields &f = DBTreeFields();
    const QString key = col(f.KeyFieldName), parent = col(f.ParentFieldName);
    QString mark;
    if (withChildMark) {
        mark = f.HasChildrenFieldName.isEmpty()
            ? QStringLiteral(", CASE WHEN EXISTS (SELECT 1 FROM (%1) dtgy WHERE dtgy.%2 = dtlk.%3) THEN 1 ELSE 0 END")
                  .arg(m_statement, parent, key)
            : QStringLiteral(", dtlk.%1").arg(col(f.HasChildrenFieldName));
        mark += QStringLiteral(" AS DTGyermeke");
    }
    // The value is bound, never written into the text; an empty one asks for NULL.
    const QString where = value.isEmpty() ? QStringLiteral("dtlk.%1 IS NULL").arg(col(boundField))
                                          : QStringLiteral("dtlk.%1 = :DTErtek").arg(col(boundField));
    // The columns differ with and without the child mark, so the previous result and its fields
    // are dropped before the new statement is set.
    m_lookup->close();
    m_lookup->clearFields();
    // All parts go in with one arg call, so a %1 in the statement, as in LIKE 'A%1', is not
    // mistaken for a place to fill.
    m_lookup->setSql(
        QStringLiteral("SELECT dtlk.%1 AS DTKulcs, dtlk.%2 AS DTSzulo, dtlk.%3 AS DTFelirat%4 FROM (%5) dtlk WHERE %6")
            .arg(key, parent, col(f.ListFieldName), mark, m_statement, where));
    // The wrapped statement still contains the source's own placeholders, so they need their
    // values here too.
    for (const Param &p : m_params)
        m_lookup->setParam(p.name, p.value);
    if (!value.isEmpty()) {
        // The value takes the type of the source's field, so a numeric key is compared as a number
        // and not as text.
        const Field *typed = dataSource()->dataset()->fieldByName(boundField);
        m_lookup->setParam(QStringLiteral("DTErtek"), typed->coerce(value));
    }
    QList<TDTLookupRow> rows;
    m_lookup->open();
    const Field *k = m_lookup->fieldByName(QStringLiteral("DTKulcs"));
    const Field *p = m_lookup->fieldByName(QStringLiteral("DTSzulo"));
    const Field *c = m_lookup->fieldByName(QStringLiteral("DTFelirat"));
    const Field *h = withChildMark ? m_lookup->fieldByName(QStringLiteral("DTGyermeke")) : nullptr;
    // A null parent becomes an empty string, the same form that asks for NULL in the condition
    // above, so parents can be passed back as they were read.
    for (m_lookup->first(); !m_lookup->eof(); m_lookup->next())
        rows.append(TDTLookupRow{k->asString(), p->isNull() ? QString() : p->asString(), c->asString(),
                                 h && !h->isNull() && h->asInteger() != 0});
    m_lookup->close();
    return rows;
}

QList<TDTLookupRow> TDTADOTree::FilterLookupSet(const QString &parentValue)
{
    return read(DBTreeFields().ParentFieldName, parentValue, true);
}

std::optional<TDTLookupRow> TDTADOTree::LookupRow(const QString &key)
{
    // Without the child mark the query is cheaper, but hasChildren is false in the result whatever
    // the row has.
    const QList<TDTLookupRow> rows = read(DBTreeFields().KeyFieldName, key, false);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

bool TDTADOTree::LookupHasChildren(const QString &key)
{
    // read would take an empty key as NULL and find the rows without a parent, so the question is
    // answered here.
    if (key.isEmpty())
        return false;
    return !read(DBTreeFields().ParentFieldName, key, false).isEmpty();
}
