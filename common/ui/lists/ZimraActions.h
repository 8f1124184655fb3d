#pragma once
// ZimraActions: the actions of the browse-and-edit window (TfrmBaseZimra), the buttons of its
// bottom bar and its popup menus. It takes the window's own actions from the window's Designer
// form into the window's members of the same names (actOK, TalalatiListaSzukitese ...), gives
// the master list's dataset actions their roles and captions, registers the window's actions
// with its ActionList in the original order, connects them, sets their update handlers, wires
// the bar's buttons (the master pane's) and updates and runs the dataset actions of the
// window's lists. The window owns it; the window has taken the master pane's widgets and
// actions (btnMasterPost, FileSaveMasterAs, actRefreshMaster ...) before.

class QAction;
class TfrmBaseZimra;

namespace Ui {
class frmBaseZimra;
}

class ZimraActions {
public:
    ZimraActions(TfrmBaseZimra &window, const Ui::frmBaseZimra &ui);

    // A chooser closes with "OK" or "Mégsem", a child window with "Bezárás".
    void showCloseButtons(bool chooser);

    // The master list's dataset actions shown and enabled by its rights and state; false for
    // an action that works on another data source.
    bool updateMasterDatasetAction(QAction *action);
    // Runs a dataset action of one of the window's lists by its role, after the window's
    // update handler enabled it; false for an action that works on none of them.
    bool executeDatasetAction(QAction *action);

private:
    void takeFromForm(const Ui::frmBaseZimra &ui);
    void setUpDatasetActions();
    void registerActions();
    void connectActions();
    void setUpdateHandlers();
    void attachButtons();
    void createMenus();

    TfrmBaseZimra &m_window;
};
