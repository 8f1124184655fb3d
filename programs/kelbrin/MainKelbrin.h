#pragma once
// The child-protection program's main window: the main base window
// with the program's caption, its menus "Törzsadat", "Gyermekvédelem", "Listázás", its additions
// to "Adminisztráció" and "Súgó", and tool bar 1, all built from the action table
// (KelbrinActions.h). Rights work as in the base: an entry with a right number shows only to
// users whose group holds it.
//
// Creation, after the base's: the households submenu and "Ellátás besorolás" stay hidden (their
// entries' condition), the office notice of the form's memo goes into the notice label, the
// supplementary-data entries show, the holiday-meal titles are read (GyermekSzunEtk) and tool
// bar 1 shows at its width. Every entry without an open function, or whose condition does not
// hold, is hidden (after every rights walk too), and every submenu left without an entry too.

#include "common/ui/administration/MainBase.h"
#include "programs/kelbrin/KelbrinActions.h"

#include <QHash>
#include <QPlainTextEdit>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_MainKelbrin.h"

class TfrmMainKelbrin : public TfrmMainBase, public DesignerForm<Ui::TfrmMainKelbrin> {
    Q_OBJECT
    // The holiday-meal titles "[id][id]...", which the legal-title register keeps in step and
    // the application and grant windows read.
    Q_PROPERTY(QString GyermekSzunEtk MEMBER GyermekSzunEtk)
public:
    explicit TfrmMainKelbrin(QObject *AOwner = nullptr, const KelbrinActionTable &table = kelbrinActionTable());

    // The welfare settings sheet whichever child window is active; after its OK the entries
    // are read again.
    void aPropertyExecute(QObject *Sender) override;
    // The base's rights and menu trimming, then the entries without a window hidden.
    void RefreshComponent() override;
    // Reads the holiday-meal titles again.
    void LoadSzunEtkJogcimek();

    // The action (or submenu entry) of that object name; none when there is none.
    QAction *entry(const QString &name) const { return m_entries.value(name); }
    // The submenu of a menu path of the table ("Törzsadat/Cím"); none when there is none.
    QMenu *menu(const QString &path) const { return m_menuPaths.menu(path); }
    const KelbrinActionTable &actionTable() const { return m_table; }

    // The settings sheet of "Beállítások": gets the owner and the mask, returns 1 after OK. The
    // welfare settings sheet for the logged-in user unless replaced.
    using SettingsSheet = std::function<int(QWidget *owner, int mask)>;
    void SetSettingsSheet(SettingsSheet sheet) { m_settingsSheet = std::move(sheet); }

    // --- fields ---
    QString GyermekSzunEtk;

    // --- design ---
    // The office notice shown in the notice label.
    QMenu *mGyermekvedelem = nullptr;
    QMenu *mListazas = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    void buildActions();
    void hideUnavailable();

    KelbrinActionTable m_table;
    QHash<QString, QAction *> m_entries;
    MenuPaths m_menuPaths;
    SettingsSheet m_settingsSheet;
};
