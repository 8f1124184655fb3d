/*
 * Writes who modified the current record, and when, into the main window's status bar.
 * ShowAdminDataEx builds the text first and then finds the bar, so bEmpty, an inactive dataset or
 * a missing field clears the panel instead of leaving the text of the previous record.
 */
#include "common/ui/base/AdminDataPanel.h"

#include "common/model/base/DataModule.h"
#include "platform/data/Dataset.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {

QStatusBar *mainStatusBar()
{
    // The main window goes first, so its bar wins over that of another QMainWindow.
    QList<QWidget *> candidates;
    if (QWidget *main = mainWindow())
        candidates << main->window();
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops)
        if (qobject_cast<QMainWindow *>(w))
            candidates << w;
    for (QWidget *w : std::as_const(candidates)) {
        if (auto *bar = w->findChild<QStatusBar *>(QStringLiteral("StatusBar")))
            return bar;
    }
    return nullptr;
}

} // namespace

void ShowAdminDataEx(TDataModule1 *DM, Dataset *dsName, bool bEmpty)
{
    QString text;
    if (!bEmpty && dsName && dsName->isActive()) {
        Field *user = dsName->findField(QStringLiteral("RogzitoID"));
        Field *date = dsName->findField(QStringLiteral("RogzitesDatuma"));
        // One filled field is enough for a text.
        if (user && date && (!user->isNull() || !date->isNull())) {
            const QString name = DM ? DM->GetUserName(user->asInteger()) : QString();
            text = QStringLiteral("Módosítva: %1 (%2).").arg(name, date->asString());
        }
    }
    QStatusBar *bar = mainStatusBar();
    if (!bar)
        return;
    // Labels nested deeper would shift the panel index.
    const QList<QLabel *> panels = bar->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    if (panels.size() > 2)
        panels.at(2)->setText(text);
}
