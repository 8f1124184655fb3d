#pragma once
// The payments program's main window: the main base window with the
// program's caption, the additions to "Törzsadat", the menus "Levonás", "Pénzügy" (with the
// payout submenus "Utalás" / "Egyszerű utalás" and "Összevont utalás") and "Kimutatások", tool
// bar 1 with the two payout drop-down buttons and tool bar 2, all built from the action table
// (DrumontActions.h). Rights work as in the base: an entry with a right number shows only to
// users whose group holds it.
//
// Every entry without an open function, or whose condition does not hold, is hidden (after
// every rights walk too), every submenu left without an entry too, and a drop-down button
// whose pop-up offers no channel. "Beállítások" opens the finance settings sheet (page set 3)
// while no child window is active and does nothing while one is. "Felhasználói dokumentáció"
// opens "dokumentumok\általános.doc".

#include "common/ui/administration/MainBase.h"
#include "programs/drumont/DrumontActions.h"

#include <QHash>
#include "platform/ui/DesignerForm.h"
#include "ui_MainDrumont.h"

class TfrmMainDrumont : public TfrmMainBase, public DesignerForm<Ui::TfrmMainDrumont> {
    Q_OBJECT
public:
    explicit TfrmMainDrumont(QObject *AOwner = nullptr, const DrumontActionTable &table = drumontActionTable());

    void aPropertyExecute(QObject *Sender) override;
    // The base's rights and menu trimming, then the entries without a window hidden.
    void RefreshComponent() override;

    // The action (or submenu entry, or a payout's menu item "<name>Menu") of that object name;
    // none when there is none.
    QAction *entry(const QString &name) const;
    // The submenu of a menu path of the table ("Pénzügy/Utalás/Egyszerű utalás"); none when
    // there is none.
    QMenu *menu(const QString &path) const { return m_menuPaths.menu(path); }
    const DrumontActionTable &actionTable() const { return m_table; }

    // Pops a drop-down button's menu up under the button (its top-left at the button's
    // bottom-left corner).
    void PopupUtalas(QAction *button, QMenu *popup);

    // --- design ---
    QMenu *mLevonas = nullptr;
    QMenu *mPenzugy = nullptr;
    QMenu *mKimutatasok = nullptr;
    // Tool bar 1's drop-down buttons and their pop-ups.
    QMenu *pmEgyszeruUtalas = nullptr;
    QMenu *pmOsszevontUtalas = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    void buildActions();
    void buildPopups(QWidget *holder);
    void hideUnavailable();

    DrumontActionTable m_table;
    QHash<QString, QAction *> m_entries;
    MenuPaths m_menuPaths;
};
