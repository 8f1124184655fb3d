#pragma once

#include "common/ui/administration/MenuPaths.h"
// The registry program's main window: the main base window with the
// caption "Iktatás", shown maximised, its menus and tool bar 1 built from the action table
// (TavrinActions.h), and tool bar 3 with the processing date (MainTavrin.ui). Rights work as in
// the base: an entry with a right number shows only to users whose group holds it.
//
// Creation, after the base's (login and rights walk):
//   - one copy per log-on (TavrinEgyPeldany): a second copy asks the first to come forward,
//     says "Már fut egy példányban az Iktató modul! ..." and ends with exit code 0 unshown;
//   - the processing date is today; status panel 3 shows it and TavrinContext holds it;
//   - a work area of at most 800 × 600 hides the tool bars;
//   - groups 1 and 6 always see "Iktató rendszer napló adatainak a kezelése";
//   - the news-note rule of the base's counters; the data-sheet row captions of the year;
//   - the institutional mode ("IntezmenyiIktato" exactly 1): its hidden entries, captions and
//     the "Iktatás" entry in place of the submenu.
// Every later change of visibility (a login) applies the same rules again; an entry without its
// window and a submenu without a visible entry stay hidden.
//
// The processing date follows the picker's committed value (calendar, keys, the dialog of
// "Iktatás dátuma"): panel 3, the year and the data-sheet captions change together. A window
// opened earlier keeps the year it took.
//
// Closing asks "Befejezi a munkát?" (OK / Cancel) when the setting "KilepesMegerosit" is on;
// otherwise it closes without a question.

#include "common/ui/administration/MainBase.h"
#include "programs/tavrin/TavrinActions.h"

#include <QDate>
#include <QHash>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_MainTavrin.h"

class TavrinEgyPeldany;

class TfrmMainTavrin : public TfrmMainBase, public DesignerForm<Ui::TfrmMainTavrin> {
    Q_OBJECT
public:
    explicit TfrmMainTavrin(QObject *AOwner = nullptr, const TavrinActionTable &table = tavrinActionTable());
    ~TfrmMainTavrin() override;

    // The processing date and its year; the institutional mode.
    QDate GetIktatasDatuma() const;
    int IktatasEve() const;
    bool IntezmenyiIktato() const { return m_intezmenyi; }
    // Sets the processing date as the picker's commit does.
    void SetIktatasDatuma(const QDate &datum);

    // Renames the data-sheet row entries of the list for the processing year: the caption found
    // (its first 20 characters and "..." when longer), the whole caption as hint; without one
    // the hint is the current caption.
    void SetAdatlapActionCaptions(const QList<QAction *> &actions);
    // The data-sheet row caption of a field name and year (empty when there is none);
    // GetAdatlapSorMegnevezes unless replaced.
    using AdatlapSorLookup = std::function<QString(const QString &fieldName, int ev)>;
    void SetAdatlapSorLookup(AdatlapSorLookup lookup) { m_adatlapLookup = std::move(lookup); }

    void RefreshComponent() override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    // With an active child window its own properties; otherwise the registry's settings sheet
    // (mask 1), after whose OK the window reads again the exit question and the news note.
    void aPropertyExecute(QObject *Sender) override;
    void setVisibilities();

    // The action (or menu) of that object name; none when there is none.
    QAction *entry(const QString &name) const { return m_entries.value(name); }
    // The submenu of a menu path of the table ("Törzsadatok/Címek"); none when there is none.
    QMenu *menu(const QString &path) const { return m_menuPaths.menu(path); }
    const TavrinActionTable &actionTable() const { return m_table; }

    // Runs the entry's check for the processing year: shows its message and opens the set-up
    // window of a failure (when that entry has a window). True when the entry may open its own.
    bool Elofeltetel(IktElofeltetel kind);

    // Open functions of the entries.
    void ActIktatasdatumaExecute();
    void ActprinterbeallitExecute();
    void aIntAktivalasExecute();
    // The template chooser of one group as a child window; an open one of the group comes forward.
    void ShowIratmintaCsoport(int csoport);

    // --- fields ---
    bool KilepesMegerosit = false;
    bool NaploCsoport = false;
    int HelpContext = 11900;

protected:
    void FormCreate(QObject *Sender) override;
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;
    // Today's date; the work area of the screen (tests replace them).
    virtual QDate MaiNap() const;
    virtual QSize MunkaTerulet() const;
    // Where the single-copy lock lives (the user's runtime folder when empty).
    virtual QString PeldanyMappa() const { return QString(); }

private:
    void buildActions();
    QMenu *menuOf(const QString &path);
    void placeInMenu(QMenu *target, QAction *action, const TavrinAction &row);
    void run(const TavrinAction &row);
    void datumValtozott();
    void hozzaElore();
    // The news note's rule over the counters read from the settings.
    void ujdonsagSzabaly();
    static void tidyToolBar(QToolBar *bar);

    TavrinActionTable m_table;
    QHash<QString, QAction *> m_entries;
    MenuPaths m_menuPaths;
    AdatlapSorLookup m_adatlapLookup;
    TavrinEgyPeldany *m_egyPeldany = nullptr;
    bool m_intezmenyi = false;
    QDate m_datum;
};
