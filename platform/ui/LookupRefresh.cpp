/*
 * Reads stale lookup lists again when their window is activated. An event filter owned by the
 * window starts the pass, which goes from each lookup box to its list dataset.
 */
#include "platform/ui/LookupRefresh.h"

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/TableWrites.h"
#include "platform/ui/DBControls.h"

#include <QEvent>
#include <QSet>
#include <exception>

namespace {

// Watches its window's activation.
class ActivationRefresh : public QObject {
public:
    // The window is also the parent, so the filter lives exactly as long as the window it watches.
    explicit ActivationRefresh(QWidget *window)
        : QObject(window),
          m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowActivate)
            refreshChangedLookupLists(m_window);
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void refreshChangedLookupLists(QWidget *root)
{
    if (!root)
        return;
    // Several boxes can share one list dataset; it is refreshed once per pass, even when that
    // refresh fails.
    QSet<Dataset *> done;
    for (DBLookupComboBox *lookup : root->findChildren<DBLookupComboBox *>()) {
        DataSource *list = lookup->listSource();
        Dataset *ds = list ? list->dataset() : nullptr;
        // Only a browsing dataset is read again, so a record being edited or inserted is left
        // alone.
        if (!ds || done.contains(ds) || ds->state() != DatasetState::Browse || !tablesWrittenSinceRead(*ds))
            continue;
        done << ds;
        try {
            // The boxes over the list follow its reset.
            ds->refresh();
        } catch (const std::exception &) {
            // The rows read before stay; the next activation tries again.
        }
    }
}

void refreshLookupListsOnActivation(QWidget *window)
{
    if (window)
        new ActivationRefresh(window);
}
