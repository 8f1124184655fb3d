#pragma once
// The invoicing program's main window: the main base window with the
// program's caption, its menus "Törzsadatok", "Számlázás", "Listák" and its entries of "Súgó",
// and tool bar 1, all built from the action table (BillaroActions.h). An entry with a right
// number shows only to users whose group holds it; an entry without its window never shows, nor
// a submenu left without an entry.
//
// Creation, after the base's: "Jogosultság csoport..." stays hidden (and the "Alkalmazás" menu,
// as in the base) and the remembered settlement date (SzlaContext) becomes today. Reading the
// window's settings at the start writes today into "Kelt dátuma" and "Teljesítés dátuma" and
// each supplier's payment mode into "Fizetési mód SzallitoID=<id>" (section "Settings").

#include "common/ui/administration/MainBase.h"
#include "programs/billaro/BillaroActions.h"

#include <QHash>
#include <functional>

class TfrmMainBillaro : public TfrmMainBase {
    Q_OBJECT
public:
    explicit TfrmMainBillaro(QObject *AOwner = nullptr, const BillaroActionTable &table = billaroActionTable());

    // "Beállítások": the invoicing settings sheet with the general page, whichever child window
    // is active; after its OK the window reads its own settings of the sheet again.
    void aPropertyExecute(QObject *Sender) override;
    // The base's rights and menu trimming, then the entries without a window hidden.
    void RefreshComponent() override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

    // "Felhasználói dokumentáció": "dokumentumok/Számlázó.doc" of the program folder, opened
    // through the desktop.
    void FelhasznaloiDokumentacio();
    // "Névjegy...": the about box.
    void Nevjegy();

    // The action (or submenu entry) of that object name; none when there is none.
    QAction *entry(const QString &name) const { return m_entries.value(name); }
    // The submenu of a menu path of the table ("Listák/Stornó listák"); none when there is none.
    QMenu *menu(const QString &path) const { return m_menuPaths.menu(path); }
    const BillaroActionTable &actionTable() const { return m_table; }

    // The settings sheet of "Beállítások": gets the owner and the mask, returns the modal result.
    using SettingsSheet = std::function<int(QWidget *owner, int mask)>;
    void SetSettingsSheet(SettingsSheet sheet) { m_settingsSheet = std::move(sheet); }

    // --- design ---
    QMenu *mSzamlazas = nullptr;
    QMenu *mListak = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    void buildActions();
    void hideUnavailable();

    BillaroActionTable m_table;
    QHash<QString, QAction *> m_entries;
    MenuPaths m_menuPaths;
    SettingsSheet m_settingsSheet;
};
