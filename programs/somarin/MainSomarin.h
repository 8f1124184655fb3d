#pragma once

#include "common/ui/administration/MenuPaths.h"
// The welfare program's main window: the main base window with the
// program's caption, its menus "Törzsadat", "Szociálpolitika", "Listázás", its additions to
// "Adminisztráció", "Alkalmazás" and "Súgó", and tool bars 1 and 3, all built from the action
// table (SomarinActions.h). Rights work as in the base: an entry with a right number shows only
// to users whose group holds it.
//
// Visibility (setVisibilities, at creation and after the settings sheet's OK):
//   - "FHT" is hidden;
//   - set-up mode: "Törzsadat" keeps only the entries whose action's Tag is 4 or 32, of the
//     main menu only "Törzsadat", "Listázás", "Adminisztráció", "Ablak" and "Súgó" stay, and
//     "Adminisztráció" shows every entry but "Bejelentkezés" and "Jogosultság csoport";
//   - client-decision mode (UgyfelHatarozat) hides the registers of grants, "Listázás", the
//     administration tools and the documentation entries.
// Then every entry without an open function, or whose condition (SomarinAction::shownWhen) does
// not hold, is hidden (after every rights walk too) and every submenu left without an entry
// is hidden (never shown); a tool bar shows only with a visible button. The three entries of
// "Kiegészítő adatok (admin látja)" follow their rights (13001-13003), which the seed grants to
// the administrators, as every other entry does; at creation the service user sees them too.

#include "common/ui/administration/MainBase.h"
#include "programs/somarin/SomarinActions.h"

#include <QHash>
#include <functional>

class TfrmMainSomarin : public TfrmMainBase {
    Q_OBJECT
    // The school-holiday titles' tokens, kept in step by the kinds and titles window.
    Q_PROPERTY(QString GyermekSzunEtk MEMBER GyermekSzunEtk)
public:
    explicit TfrmMainSomarin(QObject *AOwner = nullptr, const SomarinActionTable &table = somarinActionTable());

    void aPropertyExecute(QObject *Sender) override;
    // The base's rights and menu trimming, then the tool bars' tidying.
    void RefreshComponent() override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void setVisibilities();

    // "PTell interfész dokumentáció": the document of the program folder through the desktop.
    void aIfaceDocExecute();

    // The action (or submenu entry) of that object name; none when there is none.
    QAction *entry(const QString &name) const { return m_entries.value(name); }
    // The submenu of a menu path of the table ("Törzsadat/Cím"); none when there is none.
    QMenu *menu(const QString &path) const { return m_menuPaths.menu(path); }
    const SomarinActionTable &actionTable() const { return m_table; }

    // The settings sheet "Beállítások" opens without an active child window: gets the owner and
    // the mask, returns 1 after OK. The welfare settings sheet for the logged-in user unless
    // replaced.
    using SettingsSheet = std::function<int(QWidget *owner, int mask)>;
    void SetSettingsSheet(SettingsSheet sheet) { m_settingsSheet = std::move(sheet); }

    // --- fields ---
    // Print the signature block on the advance-payment list ("Settings"/"ChB_ElolegAlairos").
    bool ElolegAlairas = false;
    QString GyermekSzunEtk;
    int HelpContext = 13000;

    // --- design ---
    QMenu *mSzocialpolitika = nullptr;
    QMenu *mListazas = nullptr;
    QMenu *mKiegeszitoAdatok = nullptr;
    QAction *aUgyintezo = nullptr;
    QAction *aIntezmeny = nullptr;
    QAction *aPrintLista = nullptr;
    QAction *aIfaceDoc = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    // Once, right after the first showing: the entries marked to open at start, when visible.
    void showEvent(QShowEvent *event) override;

private:
    void buildActions();
    // Hides the entries without an open function and those whose condition does not hold.
    void hideUnavailable();
    void openAtStart();

    SomarinActionTable m_table;
    QHash<QString, QAction *> m_entries;
    MenuPaths m_menuPaths;
    SettingsSheet m_settingsSheet;
    bool m_bStartOpened = false;
};
