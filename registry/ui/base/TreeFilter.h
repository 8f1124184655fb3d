#pragma once
// The filter of a LevelTree: one cell per displayed field of each level on the tree's filter
// panel, only the current level's cells shown. Each level's cells make a ListFilter (typed
// text as the filter row reads it, date and date-time panels, Boolean and key combos), and
// TreeLevelQuery makes the level's statement from its form statement with it: the values
// bound, the form's own condition parenthesised and ANDed after the filter.
//
//   TreeFilter filter(plTreeFilter, btnBaseTreeFilter, DBMasterTreeView);
//   filter.build(savedValues, true);
//   ListQuery q = TreeLevelQuery(ds.dialect(), formSql, filter.levelFilter(1), order, TreeOrderKind::Branch);

#include "common/model/lists/ListFilter.h"
#include "common/model/lists/ListQuery.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class Field;
class LevelTree;
class QToolButton;
class QWidget;

class TreeFilter : public QObject {
    Q_OBJECT
public:
    // The panel's first control is the clear button ("-"), which stays.
    TreeFilter(QWidget *panel, QToolButton *clearButton, LevelTree *tree);

    // Builds the cells of the tree's displayed fields (once, while the panel holds only the
    // clear button), starting from "Field=value" lines. Without lookups an integer field
    // with a lookup gets an edit like any other field.
    void build(const QStringList &savedValues, bool withLookups);
    // Frees every cell; the clear button stays.
    void deleteControls();
    // Empties the cells (edits, date panels, combos back to their first item); each change
    // reports as usual.
    void clear();
    // The cells of a level (labels not counted).
    QList<QWidget *> levelControls(int level) const;
    // The level of a cell; -1 for the clear button and other controls.
    int levelOfControl(const QWidget *control) const;
    // The filter of a level's cells.
    ListFilter levelFilter(int level) const;
    // The cells of that level shown, all others hidden (-1: none shown).
    void showLevel(int level);
    // At creation: the cells of the first and the last level hidden.
    void hideFirstAndLast();
    // The cells' values as "Field=value" lines.
    QStringList values() const;

Q_SIGNALS:
    // A cell's value changed (the cell as sender).
    void changed(QObject *sender);
    // A cell got the focus.
    void entered(QObject *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Cell {
        QPointer<QWidget> control;
        QPointer<QWidget> label;
        int level = -1;
        Field *field = nullptr;
    };
    QWidget *makeCell(Field *field, int level, const QString &initial, bool withLookups, QWidget **label);

    QPointer<QWidget> m_panel;
    QPointer<QToolButton> m_clear;
    QPointer<LevelTree> m_tree;
    QList<Cell> m_cells;
};

// How a level orders when the tree is ordered by its display fields.
enum class TreeOrderKind {
    Root, // the display field's term alone
    Branch, // the display field's term, then the form's order
    Items, // the display field's term alone
};

// The statement of a tree level: the form statement with the filter's conditions (bound
// values) in front of its own condition. With an order term the form's ORDER BY line gives
// way to the term (the branch level keeps the form's order after it); without one the
// form's order stays. The order is always the statement's last line.
ListQuery TreeLevelQuery(const Dialect &dialect, const QString &formSql, const ListFilter &filter,
                         const QString &orderTerm, TreeOrderKind kind);

// "name=value, ..." of a statement's bound values, for the error log.
QString TreeParamsText(const QList<Param> &params);
