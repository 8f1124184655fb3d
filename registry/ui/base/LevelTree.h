#pragma once
// LevelTree: a tree of up to three levels over datasets (root, branch, items). Each level is
// a dataset whose statement binds the key of the level above through its master source
// (the branch level's master is the root level's source, the item level's the branch
// level's); one display field per level (DisplayFields, one line per level). The root
// level's rows are read when the tree is loaded, a level's nodes when their parent is first
// expanded. Selecting a node makes its row current in its level's dataset and its parents'
// rows current in theirs, so a list bound to a level follows the tree. Positions are kept by
// key (the path of keys from the root), never by bookmark.
//
//   tree->setLevel(0, quTreeroot, "AgazatCsoportID");
//   tree->setLevel(1, quTreechiel, "IktAgazatID");
//   tree->DisplayFields = {"ACNev", "AGNev"};
//   const QVariantList path = tree->currentPath();
//   ... reopen the datasets ...
//   tree->reload(path);

#include "platform/data/Dataset.h"

#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QTreeWidget>
#include <QVariant>
#include <functional>
#include <optional>

class LevelTree : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int MaxLevels = 3;

    explicit LevelTree(QWidget *parent = nullptr);

    // The field shown at each level, one line per level; further lines are ignored.
    QStringList DisplayFields;

    // The dataset of a level and its key field; none ends the tree above that level.
    void setLevel(int level, Dataset *dataset, const QString &keyField);
    // Levels with a dataset, from the root.
    int levelCount() const;
    Dataset *levelDataset(int level) const;
    QString levelKeyField(int level) const;
    // The level of a dataset; -1 for another.
    int levelOf(const Dataset *dataset) const;
    // The display field of a level in its dataset; none when the line or field is missing.
    Field *displayField(int level) const;
    // The images of a level's nodes: closed (and leaf) and expanded. A node's selected
    // image is its image.
    void setLevelImages(int level, const QIcon &closed, const QIcon &expanded = QIcon());

    // Whether a node may have children (an answer of a has-children statement); without an
    // answer the node offers expanding and loses its marker when it has none.
    std::function<std::optional<bool>(int level, const QVariant &key)> HasChildren;

    // A level that failed to read when its parent's row became current; the owner reopens it
    // (without a handler the error goes on to the caller).
    std::function<void(int level, const DatasetError &error)> LevelFailed;

    // Builds the nodes anew from the level datasets (the root level's rows) and goes back to
    // the node of the path of keys as far as it still exists; without a path, to the first
    // root node.
    void reload(const QVariantList &path = {});
    // The keys from the root to the current node; empty without one.
    QVariantList currentPath() const;
    // The level of the current node; -1 without one.
    int currentLevel() const;
    // Makes the node of the path current (expanding its parents); false when a key of it
    // is gone (the tree then stands on the deepest node found).
    bool selectPath(const QVariantList &path);
    // The key and level of a node.
    static QVariant nodeKey(const QTreeWidgetItem *node);
    static int nodeLevel(const QTreeWidgetItem *node);
    // A node's own image, beside its level's: its number (-1 for none) and the icon shown.
    static void setNodeImage(QTreeWidgetItem *node, int image, const QIcon &icon);
    static int nodeImage(const QTreeWidgetItem *node);
    // Reads the children of a node now (when not read yet).
    void loadChildren(QTreeWidgetItem *node);
    // Makes the rows of a node and its parents current in their datasets.
    void syncDatasets(QTreeWidgetItem *node);

Q_SIGNALS:
    // Another node became current (its level; -1 for none).
    void currentNodeChanged(int level);
    // The user expanded a node.
    void nodeExpanded(int level);

private:
    struct Level {
        QPointer<Dataset> dataset;
        QString keyField;
        QIcon closed, expanded;
    };
    void addNodes(QTreeWidgetItem *parent, int level);
    // Opens a level closed with its parent (a dataset that follows its master is closed when
    // the master re-opens); false when it stays closed.
    bool ensureOpen(int level);
    void updateImage(QTreeWidgetItem *node) const;
    QTreeWidgetItem *childByKey(QTreeWidgetItem *parent, const QVariant &key) const;

    Level m_levels[MaxLevels];
    bool m_loading = false;
};
