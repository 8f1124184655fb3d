/*
 * Keeps three datasets chained as master and detail and loads the ones in use into a tree. The
 * form's own statements are copied by takeFormStatements; refresh builds filtered and ordered
 * queries from these copies, opens the levels from the root down and then has the tree reload on
 * the remembered path. A level that fails to open goes through levelFailed, which retries a
 * deadlock, reports what remains and falls back to the plain statement. takeFormStatements has to
 * run before refresh, because refresh reads both formSql and the tree's level count.
 */
#include "registry/ui/lists/TreeLevels.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Wait.h"
#include "common/ui/lists/BaseZimra.h"
#include "platform/settings/SettingsKey.h"
#include "registry/ui/base/LevelTree.h"
#include "platform/ui/WaitCursor.h"

#include <QGuiApplication>
#include <QTimer>

namespace {

// A statement on one line of the error log.
QString treeLevelsOneLine(const QString &sql)
{
    return QString(sql).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

QString TreeTimeoutMessage(int seconds)
{
    return QStringLiteral("Kérem állítsa be a tulajdonság menüpont alatt\r a speciális fülön a command time időt "
                          "nagyobbra !\r CommandTime jelenlegi értéke: %1mp")
        .arg(seconds);
}

TreeLevels::TreeLevels(TfrmBaseZimra *form, LevelTree *treeView, QWidget *filterPanel, QToolButton *clearButton,
                       const QStringList &datasetNames, const QStringList &sourceNames)
    : QObject(form),
      tree(treeView),
      m_form(form)
{
    for (int i = 0; i < 3; ++i) {
        level[i] = new Dataset(form);
        level[i]->setObjectName(datasetNames.value(i));
        level[i]->setConnectionName(form->quMaster->connectionName());
        source[i] = new DataSource(level[i], form);
        source[i]->setObjectName(sourceNames.value(i));
        source[i]->setAutoEdit(false);
        if (i > 0)
            level[i]->setMasterSource(source[i - 1]);
    }
    filter = new TreeFilter(filterPanel, clearButton, tree);
    timer = new QTimer(form);
    timer->setObjectName(QStringLiteral("timTree"));
    timer->setSingleShot(true);
    timer->setInterval(1000);
    // A list bound to the branch level is closed when that level re-opens under another
    // root row; it is read again then.
    connect(source[1], &DataSource::stateChanged, this, [this] {
        Dataset *list = m_form->quMaster;
        // During refresh the flag keeps this from reading the list while the levels are still
        // being opened; the other tests limit it to a closed list that hangs on the branch level
        // and has a statement.
        if (!refreshing && level[1]->isActive() && !list->isActive() && list->masterSource() == source[1]
            && !list->sql().trimmed().isEmpty())
            m_form->RefreshMaster();
    });
    for (QString &text : statusText)
        text = QStringLiteral("Adatok beolvasása ...");
}

void TreeLevels::takeFormStatements(const QStringList &keyFields)
{
    for (int i = 0; i < 3; ++i) {
        formSql[i] = level[i]->sql();
        // Each level is cleared first, so a second call with fewer keys leaves no old level in the
        // tree.
        tree->setLevel(i, nullptr, QString());
    }
    // The tree has as many levels as the descendant gives statements and keys.
    for (int i = 0; i < 3; ++i) {
        // Stopping at the first gap keeps the levels contiguous from the root: with keys for
        // levels 0 and 2 only, the tree gets level 0 alone.
        if (formSql[i].trimmed().isEmpty() || keyFields.value(i).isEmpty())
            break;
        if (i == 2 && !itemLevelUsed())
            break;
        tree->setLevel(i, level[i], keyFields.value(i));
    }
}

void TreeLevels::readSettings(SettingsKey &settings)
{
    const int own = settings.readInteger(ProgramSettingsSection, QStringLiteral("COMMANDTIMEOUT"), 30);
    const int db = DataModule1 ? DataModule1->GetIntDBParam(QStringLiteral("COMMANDTIMEOUT"), 30) : 30;
    // The larger value wins: 30 in the settings and 60 in the database give 60. Without a data
    // module the database side counts as 30.
    commandTimeout = std::max(own, db);
    timer->setInterval(settings.readInteger(ProgramSettingsSection, QStringLiteral("FilterDelay"), 1000));
}

QString TreeLevels::orderTerm(int index) const
{
    const int lines = tree->DisplayFields.size();
    // With one display field no level is ordered, with two the root and branch levels can be, and
    // the items need a third.
    if ((index < 2 && lines < 2) || (index == 2 && lines < 3) || index >= lines)
        return QString();
    Field *f = level[index]->findField(tree->DisplayFields.at(index).trimmed());
    return f ? f->origin() : QString();
}

bool TreeLevels::itemLevelUsed() const
{
    for (const Field *f : level[2]->fields())
        if (f->isDeclared())
            return true;
    return false;
}

bool TreeLevels::openLevel(int index, const ListQuery &query)
{
    Dataset &ds = *level[index];
    ds.close();
    query.applyTo(ds);
    try {
        ds.open();
        return true;
    } catch (const DatasetError &e) {
        levelFailed(index, e);
    }
    return false;
}

void TreeLevels::levelFailed(int index, const DatasetError &error)
{
    Dataset &ds = *level[index];
    // The statement and parameters are copied before the retry closes the dataset, so the report
    // shows what was run.
    const QString sql = ds.sql();
    const QList<Param> params = ds.params();
    if (error.code() == DbError::Deadlock) {
        // A deadlock victim runs once more before it counts as a failure.
        ds.close();
        try {
            ds.open();
            return;
        } catch (const DatasetError &again) {
            report(index, again, sql, params);
        }
    } else {
        report(index, error, sql, params);
    }
    fallBack(index);
}

void TreeLevels::report(int index, const DatasetError &error, const QString &sql, const QList<Param> &params)
{
    TfrmBaseZimra::ErrorSaveFile(error.message() + QLatin1Char(' ') + level[index]->objectName()
                                 + QStringLiteral(" SQl:") + treeLevelsOneLine(sql) + QStringLiteral(" Paraméterek: ")
                                 + TreeParamsText(params));
    timer->stop();
    if (error.code() == DbError::Timeout)
        m_form->ShowErrorMessage(TreeTimeoutMessage(commandTimeout));
    else
        m_form->HandleDatabaseErrors(error.code(), error.message());
}

void TreeLevels::fallBack(int index)
{
    Dataset &ds = *level[index];
    ds.close();
    // The form's statement carries neither the tree filter nor the order term, so a fault in these
    // does not keep the level closed. If it fails too, the error is logged and shown, and the
    // level stays unopened.
    ds.setSql(formSql[index]);
    try {
        ds.open();
    } catch (const DatasetError &e) {
        TfrmBaseZimra::ErrorSaveFile(e.message() + QLatin1Char(' ') + ds.objectName() + QStringLiteral(" SQl:")
                                     + treeLevelsOneLine(formSql[index]));
        m_form->HandleDatabaseErrors(e.code(), e.message());
    }
}

void TreeLevels::refresh(bool order, bool waitTexts)
{
    const WaitCursor cursor;
    refreshing = true;
    // Read before the levels are closed, since the reopened datasets no longer stand on the tree's
    // rows.
    const QVariantList path = tree->currentPath();
    // The wait texts appear only if the wait window exists and has no caption yet, so a caption
    // set by a caller is not overwritten.
    const bool showTexts = waitTexts && frmWait && getWaitingCaption().isEmpty();
    static const TreeOrderKind kinds[3] = {TreeOrderKind::Root, TreeOrderKind::Branch, TreeOrderKind::Items};
    const int levels = tree->levelCount();
    for (int i = 0; i < levels; ++i) {
        if (showTexts)
            Waiting(statusText[i]);
        const ListQuery query = TreeLevelQuery(level[i]->dialect(), formSql[i], filter->levelFilter(i),
                                               order ? orderTerm(i) : QString(), kinds[i]);
        // The result is not used: a level rescued by the second run or the fallback returns false
        // and yet is open, so isActive decides below.
        openLevel(i, query);
        // The next level opens under the row the tree stood on.
        if (i + 1 < levels && i < path.size() && level[i]->isActive()) {
            const QString key = tree->levelKeyField(i);
            const int row = level[i]->findRow(key, path.at(i));
            if (row >= 0)
                level[i]->moveTo(row);
        }
    }
    tree->reload(path);
    refreshing = false;
}
