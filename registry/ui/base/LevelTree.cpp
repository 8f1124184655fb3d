/*
 * Shows up to three master-detail datasets as one tree and keeps their current rows in step with
 * the current node. reload builds the root nodes, and expanding a node runs loadChildren, which
 * first moves the datasets to that node through syncDatasets and then lets addNodes turn the rows
 * of the next level into children. Selecting a node runs syncDatasets as well and then emits
 * currentNodeChanged. The flag m_loading mutes these signals during reload, which does the final
 * sync and the emit itself. Levels must be set before reload, without a gap from level 0.
 */
#include "registry/ui/base/LevelTree.h"

#include <QHeaderView>

namespace {

constexpr int LevelTreeKeyRole = Qt::UserRole;
constexpr int LevelTreeLevelRole = Qt::UserRole + 1;
constexpr int LevelTreeLoadedRole = Qt::UserRole + 2;
constexpr int LevelTreeImageRole = Qt::UserRole + 3;

// A node of the tree keeps its key, level and whether its children were read as members:
// a branch's hundreds of nodes are made on every expand, and item roles cost a stored
// value each. A node put in by other code keeps them in the roles above.
class LevelTreeNode : public QTreeWidgetItem {
public:
    static constexpr int NodeType = QTreeWidgetItem::UserType + 1;
    LevelTreeNode(const QVariant &nodeKey, int nodeLevel)
        : QTreeWidgetItem(NodeType),
          key(nodeKey),
          level(nodeLevel)
    {
    }
    static LevelTreeNode *of(const QTreeWidgetItem *node)
    {
        // The type test is what makes the downcast valid; items of another type give nullptr and
        // callers fall back to the roles. The const_cast lets const and non-const callers share
        // this lookup.
        return node && node->type() == NodeType ? static_cast<LevelTreeNode *>(const_cast<QTreeWidgetItem *>(node))
                                                : nullptr;
    }
    QVariant key;
    int level;
    bool loaded = false;
};

bool levelTreeLoaded(const QTreeWidgetItem *node)
{
    if (const LevelTreeNode *n = LevelTreeNode::of(node))
        return n->loaded;
    return node->data(0, LevelTreeLoadedRole).toBool();
}

void levelTreeSetLoaded(QTreeWidgetItem *node, bool loaded)
{
    if (LevelTreeNode *n = LevelTreeNode::of(node))
        n->loaded = loaded;
    else
        node->setData(0, LevelTreeLoadedRole, loaded);
}

// Keys compare as numbers when both are whole numbers (an integer column reads as int on
// one engine and as a long on the other), else as text.
bool levelTreeSameKey(const QVariant &a, const QVariant &b)
{
    // A null key matches only another null, so it is never taken for 0 or for an empty text.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // An int 7 and a text "7" both convert to 7 and match; "A7" fails to convert, so that pair is
    // compared as text.
    bool okA = false, okB = false;
    const qlonglong na = a.toLongLong(&okA);
    const qlonglong nb = b.toLongLong(&okB);
    if (okA && okB)
        return na == nb;
    return a.toString() == b.toString();
}

} // namespace

LevelTree::LevelTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setIndentation(19);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) {
        // The children are read before the signal goes out, so a receiver of nodeExpanded finds
        // them in place.
        loadChildren(node);
        updateImage(node);
        if (!m_loading)
            Q_EMIT nodeExpanded(nodeLevel(node));
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *node) { updateImage(node); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // During reload the selection passes through here too; reload syncs and emits once at its
        // end instead.
        if (m_loading)
            return;
        syncDatasets(current);
        Q_EMIT currentNodeChanged(current ? nodeLevel(current) : -1);
    });
}

void LevelTree::setLevel(int level, Dataset *dataset, const QString &keyField)
{
    if (level < 0 || level >= MaxLevels)
        return;
    m_levels[level].dataset = dataset;
    m_levels[level].keyField = keyField;
}

int LevelTree::levelCount() const
{
    int n = 0;
    // Counting stops at the first level without a dataset: with datasets at levels 0 and 2 the
    // count is 1, and level 2 is not reached.
    while (n < MaxLevels && m_levels[n].dataset)
        ++n;
    return n;
}

Dataset *LevelTree::levelDataset(int level) const
{
    return level >= 0 && level < MaxLevels ? m_levels[level].dataset.data() : nullptr;
}

QString LevelTree::levelKeyField(int level) const
{
    return level >= 0 && level < MaxLevels ? m_levels[level].keyField : QString();
}

int LevelTree::levelOf(const Dataset *dataset) const
{
    // The null test matters because unset levels hold a null dataset and would match a null
    // argument.
    for (int i = 0; i < MaxLevels; ++i)
        if (dataset && m_levels[i].dataset == dataset)
            return i;
    return -1;
}

Field *LevelTree::displayField(int level) const
{
    Dataset *ds = levelDataset(level);
    if (!ds || level >= DisplayFields.size())
        return nullptr;
    return ds->findField(DisplayFields.at(level).trimmed());
}

void LevelTree::setLevelImages(int level, const QIcon &closed, const QIcon &expanded)
{
    if (level < 0 || level >= MaxLevels)
        return;
    m_levels[level].closed = closed;
    m_levels[level].expanded = expanded.isNull() ? closed : expanded;
}

void LevelTree::setNodeImage(QTreeWidgetItem *node, int image, const QIcon &icon)
{
    node->setData(0, LevelTreeImageRole, image);
    node->setIcon(0, icon);
}

int LevelTree::nodeImage(const QTreeWidgetItem *node)
{
    const QVariant image = node ? node->data(0, LevelTreeImageRole) : QVariant();
    return image.isValid() ? image.toInt() : -1;
}

QVariant LevelTree::nodeKey(const QTreeWidgetItem *node)
{
    if (const LevelTreeNode *n = LevelTreeNode::of(node))
        return n->key;
    return node ? node->data(0, LevelTreeKeyRole) : QVariant();
}

int LevelTree::nodeLevel(const QTreeWidgetItem *node)
{
    if (const LevelTreeNode *n = LevelTreeNode::of(node))
        return n->level;
    return node ? node->data(0, LevelTreeLevelRole).toInt() : -1;
}

void LevelTree::updateImage(QTreeWidgetItem *node) const
{
    const int level = nodeLevel(node);
    if (level < 0 || level >= MaxLevels)
        return;
    const QIcon &icon = node->isExpanded() ? m_levels[level].expanded : m_levels[level].closed;
    // A level without images leaves the icon alone, so one given by setNodeImage stays through
    // expanding and collapsing.
    if (!icon.isNull())
        node->setIcon(0, icon);
}

void LevelTree::addNodes(QTreeWidgetItem *parent, int level)
{
    Dataset *ds = levelDataset(level);
    if (!ds || !ds->isActive())
        return;
    // All rows are fetched first, so that the fetched row count used below covers the whole level.
    ds->fetchAll();
    Field *key = ds->findField(m_levels[level].keyField);
    Field *text = displayField(level);
    const bool deeper = level + 1 < levelCount();
    QList<QTreeWidgetItem *> nodes;
    const int rows = ds->fetchedRowCount();
    nodes.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        // Without a key field the row number stands in as the key, so such nodes are told apart by
        // position only.
        const QVariant k = key ? key->valueAt(row) : QVariant(row);
        auto *node = new LevelTreeNode(k, level);
        node->setText(0, text ? text->displayTextAt(row) : QString());
        // Nodes of the last level never offer expanding. Above it, HasChildren can say no; a
        // missing handler or an empty answer leaves the marker on until loadChildren finds
        // nothing.
        bool mayHave = deeper;
        if (deeper && HasChildren) {
            if (const std::optional<bool> answer = HasChildren(level, k))
                mayHave = *answer;
        }
        node->setChildIndicatorPolicy(mayHave ? QTreeWidgetItem::ShowIndicator
                                              : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        // A node known to have no children counts as loaded, so loadChildren returns at once and
        // runs no query for it.
        node->loaded = !mayHave;
        updateImage(node);
        nodes << node;
    }
    // The nodes are inserted in one call, and the tree owns them from here on.
    if (parent)
        parent->addChildren(nodes);
    else
        addTopLevelItems(nodes);
}

void LevelTree::loadChildren(QTreeWidgetItem *node)
{
    if (!node || levelTreeLoaded(node))
        return;
    // Set before reading, so a nested call for the same node, for instance through the expand
    // signal, returns at the top and does not add the children twice.
    levelTreeSetLoaded(node, true);
    const int level = nodeLevel(node);
    Dataset *next = levelDataset(level + 1);
    if (next) {
        // Moving the datasets to this node makes the next level hold its children; without it
        // addNodes would attach the rows of whichever node was synced last.
        syncDatasets(node);
    }
    if (next && next->isActive()) {
        addNodes(node, level + 1);
        // The datasets follow the current node again.
        if (QTreeWidgetItem *current = currentItem(); current && current != node)
            syncDatasets(current);
    }
    if (node->childCount() == 0)
        node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

bool LevelTree::ensureOpen(int level)
{
    Dataset *ds = levelDataset(level);
    if (!ds)
        return false;
    if (ds->isActive())
        return true;
    // A detail level can be opened only below an open parent. Level 0 has no parent, which is why
    // the test asks for level > 0.
    Dataset *parent = levelDataset(level - 1);
    if (level > 0 && (!parent || !parent->isActive()))
        return false;
    try {
        ds->open();
    } catch (const DatasetError &e) {
        if (!LevelFailed)
            throw;
        LevelFailed(level, e);
    }
    // Asked again after a failure, because the LevelFailed handler may have opened the dataset
    // itself.
    return ds->isActive();
}

void LevelTree::syncDatasets(QTreeWidgetItem *node)
{
    // The chain runs from the root to the node: a parent's row decides which rows the level below
    // holds, so the rows must be set in that order.
    QList<QTreeWidgetItem *> chain;
    for (QTreeWidgetItem *n = node; n; n = n->parent())
        chain.prepend(n);
    for (QTreeWidgetItem *n : chain) {
        Dataset *ds = levelDataset(nodeLevel(n));
        if (!ensureOpen(nodeLevel(n)))
            return;
        const QString keyField = m_levels[nodeLevel(n)].keyField;
        Field *key = ds->findField(keyField);
        // When the row is already current it is not moved to again, which spares reading the
        // levels below anew.
        if (key && levelTreeSameKey(key->value(), nodeKey(n)))
            continue;
        const int row = ds->findRow(keyField, nodeKey(n));
        // If the key is no longer in the dataset the sync ends here, since the levels below would
        // belong to another row.
        if (row < 0)
            return;
        // The level below follows the row and is read anew.
        try {
            ds->moveTo(row);
        } catch (const DatasetError &e) {
            if (!LevelFailed)
                throw;
            // The error is reported for the level below, as moving this row is what makes that
            // level read.
            LevelFailed(nodeLevel(n) + 1, e);
        }
    }
    // The levels below the node follow it.
    for (int level = node ? nodeLevel(node) + 1 : 0; level < levelCount(); ++level)
        if (!ensureOpen(level))
            break;
}

QVariantList LevelTree::currentPath() const
{
    QVariantList path;
    for (const QTreeWidgetItem *n = currentItem(); n; n = n->parent())
        path.prepend(nodeKey(n));
    return path;
}

int LevelTree::currentLevel() const
{
    return currentItem() ? nodeLevel(currentItem()) : -1;
}

QTreeWidgetItem *LevelTree::childByKey(QTreeWidgetItem *parent, const QVariant &key) const
{
    // Looks at direct children that exist already; children not yet read are not found, so
    // selectPath loads them first.
    const int n = parent ? parent->childCount() : topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem *child = parent ? parent->child(i) : topLevelItem(i);
        if (levelTreeSameKey(nodeKey(child), key))
            return child;
    }
    return nullptr;
}

// Walks one key per level. If the path is 5, 12, 40 and 12 is gone, node 5 becomes current and the
// result is false. An empty path selects the first root node and also gives false.
bool LevelTree::selectPath(const QVariantList &path)
{
    QTreeWidgetItem *node = nullptr;
    bool found = true;
    for (const QVariant &key : path) {
        if (node) {
            // An explicit load, so the next key can be looked up without relying on the expand
            // signal, which does not come for a node already expanded.
            loadChildren(node);
            node->setExpanded(true);
        }
        QTreeWidgetItem *child = childByKey(node, key);
        if (!child) {
            found = false;
            break;
        }
        node = child;
    }
    if (!node && topLevelItemCount() > 0)
        node = topLevelItem(0);
    setCurrentItem(node);
    return found && !path.isEmpty();
}

void LevelTree::reload(const QVariantList &path)
{
    m_loading = true;
    // This deletes the old nodes, so item pointers do not survive a reload; callers keep the key
    // path instead. The root dataset must be open, or addNodes leaves the tree empty.
    clear();
    addNodes(nullptr, 0);
    selectPath(path);
    m_loading = false;
    QTreeWidgetItem *current = currentItem();
    // Syncs once for the final node, because the handler of the selection change was muted above.
    // With no node at all it still tries to open the levels from the root down.
    syncDatasets(current);
    Q_EMIT currentNodeChanged(current ? nodeLevel(current) : -1);
}
