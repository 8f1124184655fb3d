#pragma once
// A program's main window swept entry by entry: every wired entry a user can choose is chosen
// in table order, the windows it opens and the dialogs their keys open are looked at
// (LookupSweep), and closed again; and the checks of what the sweep found.

#include "common/ui/base/BaseForm.h"
#include "tests/common/administration/LookupSweep.h"
#include "tests/support/TestWait.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

template <class MainWindow>
void closeEntryWindows(MainWindow &w)
{
    for (QWidget *child : w.MDIChildren())
        if (auto *form = qobject_cast<TfrmBase *>(child))
            form->Close();
    EXPECT_EVENTUALLY_EQ(w.MDIChildCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The windows open at start, then each entry of table that is wired, shown and enabled, save
// those in noWindow (entries that run a job or wait for something outside the program).
template <class MainWindow, class Table>
void sweepEntries(MainWindow &w, const Table &table, const QSet<QString> &noWindow, LookupSweep &sweep)
{
    for (QWidget *child : w.MDIChildren())
        sweep.look(child);
    closeEntryWindows(w);
    for (const auto &row : table) {
        if (row.isSeparator() || row.repeated || !row.available() || noWindow.contains(row.name))
            continue;
        QAction *entry = w.entry(row.name);
        w.UpdateActions();
        if (!entry || !entry->isVisible() || !entry->isEnabled())
            continue;
        SCOPED_TRACE(row.name.toStdString());
        sweep.run(entry);
        closeEntryWindows(w);
    }
}

// Each window the sweep looked at shows whole: nothing cut off, no list under three rows high.
inline void expectNothingCutOff(const LookupSweep &sweep)
{
    for (auto it = sweep.layout.cbegin(); it != sweep.layout.cend(); ++it)
        EXPECT_TRUE(it.value().isEmpty()) << it.key().toStdString() << ":\n"
                                          << it.value().join(QLatin1Char('\n')).toStdString();
}

// Everything the sweep met, for a failure's message.
inline std::string sweepReport(const LookupSweep &sweep)
{
    return (sweep.dropped + QStringList{QStringLiteral("modal windows:")} + sweep.modals
            + QStringList{QStringLiteral("messages:")} + sweep.messages)
        .join(QLatin1Char('\n'))
        .toStdString();
}

// One row in each look-up table of the shared registers (addresses, clients, staff, legal
// persons, transfer types, the national register's dictionaries), where no window of a program
// makes them: the lists of its windows have something to show.
inline void insertSharedLookupRows(const QSqlDatabase &c)
{
    QStringList statements = {
        QStringLiteral("INSERT INTO CimOrszag (OrszagNev, OrszagKod) VALUES ('Kalvorai Köztársaság', 'KK')"),
        // the shipped "utca" stays
        QStringLiteral("DELETE FROM CimKozterJellege WHERE Megnevezes <> 'utca'"),
        QStringLiteral("INSERT INTO CimUtcaCsopNev (Csoportnev) VALUES ('Belváros')"),
        QStringLiteral("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Pécs', '7600')"),
        QStringLiteral("INSERT INTO CimUtca (TelepulesID, KozteruletNev, JellegID) SELECT MAX(TelepulesID), 'Fő', "
                       "(SELECT MAX(KozJellegID) FROM CimKozterJellege) FROM CimTelepules"),
        QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kovács Kata')"),
        QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Szabó Éva', 1)"),
        QStringLiteral("INSERT INTO SzeTitulus (MEGNEVEZES) VALUES ('dr.')"),
        QStringLiteral("INSERT INTO SzeCsalAllapot (MEGNEVEZES) VALUES ('hajadon')"),
        QStringLiteral("INSERT INTO SzeAllampolgarsag (MEGNEVEZES) VALUES ('magyar')"),
        QStringLiteral("INSERT INTO SzeMoTartozkodasJogcim (Megnevezes) VALUES ('letelepedett')"),
        QStringLiteral("INSERT INTO SzeSzakkepzettseg (Megnevezes) VALUES ('ács')"),
        QStringLiteral("INSERT INTO SzeFoglalkozas (MEGNEVEZES) VALUES ('tanár')"),
        QStringLiteral("INSERT INTO TarsasagiForma (Nev) VALUES ('Betéti társaság')"),
        QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus, DBTipus) VALUES ('Átutalás', 2)"),
        QStringLiteral("INSERT INTO JogiSzemely (Nev) VALUES ('Víz Kft.')"),
    };
    for (const char *dictionary :
         {"ORSZAG", "TELEPULES", "IRANYITOSZAM", "KOZTERULET_JELLEG", "SZOLGALTATO_NEVE", "MEGSZUNTETES_OKAI",
          "ELUTASITAS_OKA", "KIFIZETES_TIPUSA", "TAMOGATAS_JOGCIME", "FELHASZNALASI_CEL"})
        statements << QStringLiteral("INSERT INTO PTell_Kodtabla (Ertek, SzotarTipus) VALUES ('1', '%1')")
                          .arg(QLatin1String(dictionary));
    for (const QString &sql : std::as_const(statements)) {
        QSqlQuery q(c);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
}
