/*
 * Walks a tool bar's actions once, hiding separators and showing the last one passed only when a
 * visible action follows, so leading, doubled and trailing separators vanish.
 */
#include "common/ui/administration/MainActions.h"

void TidyToolBar(QToolBar *bar)
{
    QAction *pending = nullptr;
    bool shownBefore = false;
    for (QAction *a : bar->actions()) {
        if (a->isSeparator()) {
            a->setVisible(false);
            if (shownBefore)
                pending = a;
            continue;
        }
        if (!a->isVisible())
            continue;
        if (pending)
            pending->setVisible(true);
        pending = nullptr;
        shownBefore = true;
    }
    bar->setVisible(shownBefore);
}
