#pragma once
// The filter row of a wizard's list (the dispatch list's items, the recipients waiting for a
// dispatch book): BuildListFilterPanel puts one control per visible grid column above the
// grid, and SzurtLista keeps a list's dataset, grid, panels, 200 ms timer and filter state
// together: a change of a control, a click on a column title or a refresh reads the list
// again through CommfuncFilter::AssembleWhereOrderBy (the controls' values bound) and comes
// back to the row it stood on.

#include "registry/ui/base/CommfuncFilter.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class DBGrid;
class Dataset;
class QLabel;
class QTimer;
class QWidget;

// The controls of the grid's visible columns, in grid order: each as wide as its column, placed
// from the left (x 1, y 16) with a one-pixel gap, its caption above it fitted to the width
// (SetLabelTextFit); a control that would not fit starts a new row 40 pixels lower and makes
// the filter panel and the top panel 40 pixels higher than their first 37 and 57. A column
// without an origin (or a calculated one) gets a grey read-only edit; a text column an edit
// as long as the field; a Boolean column " ", its true text and its false text; a date or
// date-time column a date filter panel; a numeric column an edit captioned "... <=>"; any
// other column no control, its place kept. A last "-" button ("Szűrési feltételek törlése")
// empties them. Controls built before are replaced; remembered ("Field=value" lines, as
// FilterPanelTexts gives them) are put back. onChange runs on every change.
void BuildListFilterPanel(DBGrid *grid, QWidget *filterPanel, QWidget *topPanel, const std::function<void()> &onChange,
                          const QStringList &remembered = {});
// "Field=value" of each edit and Boolean box of the panel that holds something.
QStringList FilterPanelTexts(QWidget *filterPanel);

class SzurtLista : public QObject {
    Q_OBJECT
public:
    // The dataset's statement (its condition on a line that starts with WHERE, no order) is the
    // list's template; alapRendezes the order while no column is sorted.
    SzurtLista(QObject *parent, Dataset *ds, DBGrid *grid, QWidget *filterPanel, QWidget *topPanel,
               const QString &alapRendezes);

    Dataset *ds() const { return m_ds; }
    // Reads the list again with the panel's filter and the sort, on the row it stood on; the
    // panel is built after the first read.
    void frissit();
    // Builds the panel again for the grid's visible columns, keeping what was typed.
    void panelUjra();
    // A refresh once the 200 ms have passed since the last call.
    void kesleltetett();
    // The panel's filter, and the order line of the list as it is read now.
    ListFilter szuro();
    QString rendezes() const { return m_filter.OrderByText; }

Q_SIGNALS:
    // The list was read again.
    void frissult();

private:
    void rendez(int column);

    Dataset *m_ds;
    DBGrid *m_grid;
    QWidget *m_panel;
    QWidget *m_top;
    QString m_alapRendezes;
    QString m_sablon;
    CommfuncFilter m_filter;
    QTimer *m_timer;
    bool m_epitve = false;
};
