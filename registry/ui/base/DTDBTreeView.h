#pragma once
// TDTDBTreeView: a tree over a dataset whose rows name their parent (key, parent, caption),
// kept in step with the dataset both ways. The tree reads its nodes from a lookup set of its
// own (TDTADOTree: the dataset's statement run again, read-only, one level at a time with the
// parent's key bound), so loading never moves or filters the user's dataset; a node's children
// are read when it is first expanded.
//
//   auto *tree = new TDTADOTree(parent);
//   tree->SetDBTreeFields({"SzervID", "SzervprnID", "SzervNev", "", "0"});
//   tree->SetDataSource(dsTree);   // the dataset's current row selects its node and back
//
// The dataset's current row selects its node (the path from the root is read on demand); a
// focused node moves the dataset; a deleted row's node goes (focus to its next sibling, else
// its previous one, else its parent); an inserted row appears under its parent; a posted
// caption or parent follows. Renaming a node in place posts the list field; dropping a node
// on another asks and re-parents it. Errors while following the dataset go to the error log.

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"

#include <QIcon>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTreeWidget>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

// A Yes/No box with the question icon, caption "Question"; true for Yes.
bool AskQuestion(const QString &text);
// A box with the information icon, caption "Information".
void ShowInformation(const QString &text);

struct TDTDBTreeFields {
    QString KeyFieldName;
    QString ParentFieldName;
    QString ListFieldName;
    // Optional Boolean field telling whether a row has children.
    QString HasChildrenFieldName;
    // The parent value of the top rows, as text.
    QString ParentOfRootValue;
};

// Indexes into the tree's image list; -1 for none.
struct TDTDBTreeImages {
    int HasChildrenImageIndex = -1;
    int NoChildrenImageIndex = -1;
    int HasChildrenSelectedIndex = -1;
    int NoChildrenSelectedIndex = -1;
};

// One row of the lookup set.
struct TDTLookupRow {
    QString key;
    QString parent;
    QString caption;
    bool hasChildren = false;
};

class TDTDBTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TDTDBTreeView(QWidget *parent = nullptr);
    ~TDTDBTreeView() override;

    DataSource *dataSource() const { return m_source; }
    virtual void SetDataSource(DataSource *source);
    const TDTDBTreeFields &DBTreeFields() const { return m_fields; }
    // Changing the fields builds the tree anew.
    void SetDBTreeFields(const TDTDBTreeFields &fields);
    TDTDBTreeImages DBTreeImages;
    // The images DBTreeImages points into.
    QList<QIcon> Images;

    // Raised for every node made, with the lookup row it shows.
    std::function<void(TDTDBTreeView *sender, QTreeWidgetItem *node, const TDTLookupRow &row)> OnDBTreeCreateNode;
    // When set, a caption edited in place goes here instead of into the dataset.
    std::function<void(QTreeWidgetItem *node, const QString &text)> OnNewText;

    // The current row has children (the has-children field when named, else a lookup).
    bool CurrentRecordHasChildren();

    // The node of a key (the node index, sorted by key text); none when not loaded.
    QTreeWidgetItem *nodeOfKey(const QString &key) const { return m_index.value(key); }
    static QString nodeKey(const QTreeWidgetItem *node);
    QString nodeCaption(const QTreeWidgetItem *node) const;
    int nodeCount() const { return int(m_index.size()); }
    // Whether the link shows a dataset (open, with the key, parent and list fields).
    bool linkUsable() const;

    // The drop of dragged onto target: nothing on itself, refused onto its own descendant,
    // else the question and, on Yes, the row's parent becomes target's key.
    void dropNode(QTreeWidgetItem *dragged, QTreeWidgetItem *target);
    // Builds the tree anew from the lookup set and selects the dataset's row.
    void Rebuild();
    // Selects the node of the dataset's current row.
    void SyncToDataSet();

protected:
    // The lookup set: made when the link becomes usable, dropped when it does not.
    virtual void CreateLookupSet() = 0;
    virtual void FreeLookupSet() = 0;
    // The rows whose parent is parentValue, in the statement's order.
    virtual QList<TDTLookupRow> FilterLookupSet(const QString &parentValue) = 0;
    // The row of a key; none when the set has no such row.
    virtual std::optional<TDTLookupRow> LookupRow(const QString &key) = 0;
    // Some row of the set has key as parent.
    virtual bool LookupHasChildren(const QString &key) = 0;

    void dropEvent(QDropEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;

private:
    void linkChanged();
    void clearTree();
    void loadRoot();
    void loadChildren(QTreeWidgetItem *node);
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const TDTLookupRow &row);
    void removeNode(QTreeWidgetItem *node);
    void updateImage(QTreeWidgetItem *node);
    QTreeWidgetItem *ensureNode(const QString &key, QSet<QString> &visited, bool asParent);
    void followDataset();
    void followField(Field *field);
    // Moves the focus off a node about to go: its next sibling, else the previous, else the parent.
    QTreeWidgetItem *neighbourOf(QTreeWidgetItem *node) const;
    void focusNode(QTreeWidgetItem *node, bool moveDataset);
    void locateDataset(const QString &key);
    QString currentKey() const;
    QVariant typedKey(const QString &fieldName, const QString &text) const;
    void nodeRenamed(QTreeWidgetItem *node);
    void logError(const QString &where, const QString &message) const;
    template <class F>
    void guarded(const char *where, F &&work);

    QPointer<DataSource> m_source;
    TDTDBTreeFields m_fields;
    QMap<QString, QTreeWidgetItem *> m_index;
    bool m_active = false;
    bool m_syncing = false;
    bool m_updating = false;
    bool m_following = false;
    DatasetState m_lastState = DatasetState::Inactive;
};

// The tree over a dataset of an SQL statement: the lookup set runs the dataset's statement
// again on its connection, as a derived table, with the parent or key bound as a value.
class TDTADOTree : public TDTDBTreeView {
    Q_OBJECT
public:
    explicit TDTADOTree(QWidget *parent = nullptr);
    ~TDTADOTree() override;

protected:
    void CreateLookupSet() override;
    void FreeLookupSet() override;
    QList<TDTLookupRow> FilterLookupSet(const QString &parentValue) override;
    std::optional<TDTLookupRow> LookupRow(const QString &key) override;
    bool LookupHasChildren(const QString &key) override;

private:
    QList<TDTLookupRow> read(const QString &boundField, const QString &value, bool withChildMark);
    QString col(const QString &fieldName) const;

    std::unique_ptr<Dataset> m_lookup;
    QString m_statement;
    QList<Param> m_params;
};
