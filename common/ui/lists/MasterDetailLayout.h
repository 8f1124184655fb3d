#pragma once
// MasterDetailLayout: how the two lists of the master-detail window share it. The master part
// stands above a splitter, the detail part below; either list can be shown alone (display
// states 0 both, 1 the master alone, -1 the detail alone) and returns to the heights it had.
// The master part keeps its height from the settings ("PanelHeight") and gives way when the
// window gets too low for the detail's minimum. Entering a part can move the splitter by the
// master's edit area (AutoMoveSplitter) and show only the entered part's edit area, right
// above its bar (AutoHideClientPanel).

#include <QList>
#include <QObject>

class ListPane;
class QSplitter;
class QWidget;

class MasterDetailLayout : public QObject {
    Q_OBJECT
public:
    static constexpr int MasterMinimumHeight = 200;
    static constexpr int SplitterMinimumSize = 200;
    static constexpr int SplitterHeight = 8;

    MasterDetailLayout(QWidget *window, QSplitter *splitter, ListPane *master, ListPane *detail);

    // 0 both lists, 1 the master alone, -1 the detail alone; false when it was so already.
    bool setState(int state);
    int state() const { return m_state; }

    // The master part's height to place when the window is first laid out.
    void setPlannedMasterHeight(int height) { m_planned = height; }
    // The master part's height of the normal layout (both lists shown).
    int normalMasterHeight() const;
    // Places the splitter once the window has its size.
    void place();
    // The window changed its size.
    void resized();
    // The user entered a part of the window (its list or edit area).
    void entered(ListPane &pane);

    bool autoMoveSplitter = false;
    bool autoHideClientPanel = false;

private:
    QWidget *m_window;
    QSplitter *m_splitter;
    ListPane *m_master;
    ListPane *m_detail;
    int m_state = 0;
    QList<int> m_normalSizes; // the splitter's sizes of the normal layout while one list is hidden
    int m_planned = -1;
    bool m_placed = false;
};
