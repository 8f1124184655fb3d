#pragma once
// What the registry's tree windows share: the three level datasets of a LevelTree (root,
// branch, items, each bound to the one above through its master source), their form
// statements taken at creation, the tree filter and its delay timer, the status texts of
// the wait window and the levels' command time-out; the refresh of the levels with the
// filter and the order, keeping the tree's position by key; and the opening of a level that
// survives the engine's time-out and deadlock.

#include "common/model/lists/ListQuery.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "registry/ui/base/TreeFilter.h"

#include <QObject>
#include <QPointer>
#include <QString>

class LevelTree;
class QTimer;
class QToolButton;
class QWidget;
class SettingsKey;
class TfrmBaseZimra;

class TreeLevels : public QObject {
    Q_OBJECT
public:
    // Creates the datasets and sources under the given names (on form's connection); the
    // tree and the filter panel come from the window's Designer form.
    TreeLevels(TfrmBaseZimra *form, LevelTree *tree, QWidget *filterPanel, QToolButton *clearButton,
               const QStringList &datasetNames, const QStringList &sourceNames);

    Dataset *level[3] = {};
    DataSource *source[3] = {};
    LevelTree *tree = nullptr;
    TreeFilter *filter = nullptr;
    QTimer *timer = nullptr;
    // The form statements, copied at creation (every refresh starts from them).
    QString formSql[3];
    QString statusText[3];
    // The larger of the setting and the database parameter "COMMANDTIMEOUT", seconds.
    int commandTimeout = 30;
    // While the levels are read anew (the list waits for the end).
    bool refreshing = false;

    // Takes the form statements and binds the tree to the levels (key fields per level).
    void takeFormStatements(const QStringList &keyFields);
    // Reads "COMMANDTIMEOUT" and "FilterDelay" of the program's settings.
    void readSettings(SettingsKey &settings);
    // The ORDER BY term of a level (the origin of its display field) when the tree orders by
    // its display fields; empty otherwise.
    QString orderTerm(int level) const;
    // True when the item level has declared fields (a descendant uses it).
    bool itemLevelUsed() const;

    // Reads the levels anew with the filter (and with order, the display fields' order),
    // opening the item level only when it is used; the tree stands again on the same keys.
    // A level whose statement fails opens with its form statement (OpenLevel).
    void refresh(bool order, bool waitTexts);
    // Opens a level with its built statement. A deadlock is retried once. Any failure writes
    // one error-log line with the statement and its bound values, stops the filter timer,
    // shows the time-out hint (engine time-out) or the engine's message, and opens the
    // level's form statement; false then.
    bool openLevel(int index, const ListQuery &query);
    // A level whose statement failed (also when it followed its parent's row): a deadlock
    // runs once more; otherwise, or when that fails too, the failure is logged and shown and
    // the level opens with its form statement.
    void levelFailed(int index, const DatasetError &error);

private:
    void report(int index, const DatasetError &error, const QString &sql, const QList<Param> &params);
    void fallBack(int index);

    TfrmBaseZimra *m_form;
};

// The error-box text of a level that ran out of its command time-out.
QString TreeTimeoutMessage(int seconds);
