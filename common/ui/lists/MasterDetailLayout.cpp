#include "common/ui/lists/MasterDetailLayout.h"
#include "common/ui/lists/ListPane.h"

#include <QLayout>
#include <QSplitter>
#include <QWidget>

#include <algorithm>

namespace {

// The least height of a part: its constant, or more when what it holds needs more (a list
// keeps three rows below its filter row, beside the edit area).
int leastHeight(const QWidget *part, int minimum)
{
    return std::max(minimum, part->minimumSizeHint().height());
}

} // namespace

MasterDetailLayout::MasterDetailLayout(QWidget *window, QSplitter *splitter, ListPane *master, ListPane *detail)
    : QObject(window),
      m_window(window),
      m_splitter(splitter),
      m_master(master),
      m_detail(detail)
{
    setObjectName(QStringLiteral("masterDetailLayout"));
}

bool MasterDetailLayout::setState(int state)
{
    if (state == m_state)
        return false;
    if (m_state == 0 && m_placed)
        m_normalSizes = m_splitter->sizes();
    QWidget *masterPart = m_splitter->widget(0);
    QWidget *detailPart = m_splitter->widget(1);
    masterPart->setVisible(state >= 0);
    detailPart->setVisible(state <= 0);
    if (state == 0 && !m_normalSizes.isEmpty())
        m_splitter->setSizes(m_normalSizes);
    m_state = state;
    return true;
}

int MasterDetailLayout::normalMasterHeight() const
{
    if (m_state != 0 && !m_normalSizes.isEmpty())
        return m_normalSizes.value(0);
    if (!m_placed)
        return m_planned > 0 ? m_planned : MasterMinimumHeight;
    return m_splitter->sizes().value(0);
}

void MasterDetailLayout::place()
{
    if (m_placed || m_state != 0)
        return;
    m_window->layout()->activate();
    const int total = m_splitter->height() - SplitterHeight;
    if (total <= 0 || !m_splitter->isVisible())
        return;
    const int least = leastHeight(m_splitter->widget(0), MasterMinimumHeight);
    const int wanted = std::max(m_planned > 0 ? m_planned : MasterMinimumHeight, least);
    const int master = std::clamp(wanted, std::min(least, total), std::max(least, total));
    m_splitter->setSizes({master, std::max(0, total - master)});
    m_placed = true;
}

void MasterDetailLayout::resized()
{
    if (!m_placed) {
        place();
        return;
    }
    // The master part gives way so the detail keeps its minimum.
    if (m_state != 0)
        return;
    const QList<int> sizes = m_splitter->sizes();
    const int client = m_splitter->height();
    if (sizes.size() == 2 && client > 0 && client < sizes[0] + SplitterMinimumSize + SplitterHeight) {
        const int master = std::max(leastHeight(m_splitter->widget(0), MasterMinimumHeight),
                                    client - SplitterMinimumSize - SplitterHeight);
        m_splitter->setSizes({master, std::max(0, client - master - SplitterHeight)});
    }
}

void MasterDetailLayout::entered(ListPane &pane)
{
    const QList<int> sizes = m_splitter->sizes();
    if (autoMoveSplitter && m_state == 0 && m_placed && m_master->client->isVisible() && sizes.size() == 2) {
        // The splitter moves by the master's edit area: towards the detail when the master
        // is entered, back when the detail is.
        const bool master = &pane == m_master;
        const int room = master ? sizes[1] - SplitterMinimumSize : sizes[0] - MasterMinimumHeight;
        const int h = std::min(m_master->client->height(), room);
        if (h > 0)
            m_splitter->setSizes(master ? QList<int>{sizes[0] + h, sizes[1] - h}
                                        : QList<int>{sizes[0] - h, sizes[1] + h});
    }
    if (autoHideClientPanel) {
        // Only the entered part shows its edit area, right above its bar.
        for (ListPane *p : {m_master, m_detail})
            if (p->clientShownByForm)
                p->client->setVisible(p == &pane);
    }
}
