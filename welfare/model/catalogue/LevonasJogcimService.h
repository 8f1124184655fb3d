#pragma once
// Rules and SQL of the deduction groups and titles window (TfrmLevonasJogcim): the lists, the
// creditors with their primary site, the statistics lines, the checks before a title is saved
// and the two pushes onto the deductions already recorded (a new percentage from a date
// through Pugy_LevonasSzazalekModosit, the default creditor). Every value is bound; each push
// runs in one transaction. Testable without windows.

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialect;

class LevonasJogcimService {
public:
    // The group whose creditor is fixed (read only in the window).
    static constexpr int RogzitettJogiSzemelyCsoport = 2;

    explicit LevonasJogcimService(const QSqlDatabase &db);

    // --- list statements ---
    static QStringList MasterSql();
    // Titles of :LevonasCsoportID of database type 2 or the database's.
    static QStringList DetailSql();
    // Legal persons with the address of their primary site, by name.
    static QString JogiSzemelySql(const Dialect &d);
    // The statistics lines (ID, NEV) 4-12.
    static QList<QPair<int, QString>> KshStatSorok();

    // --- the window's positioning ---
    // The first group whose name begins with "Közüzemi" (any letter case); null without one.
    QVariant KozuzemiCsoport() const;
    // The group of a title; null for an unknown title.
    QVariant CsoportOf(const QVariant &levonasJogcimID) const;

    // --- checks ---
    // Another title of the group with the name.
    bool Exists(const QVariant &levonasJogcimID, int csoportID, const QString &nev) const;
    // A typed percentage or amount counts when it is a number above 0.
    static bool Megadott(const QString &text);

    // --- pushes onto recorded deductions ---
    // Runs Pugy_LevonasSzazalekModosit for the title from the date; the routine's result.
    int SzazalekAlkalmaz(int levonasJogcimID, const QDate &datum, double szazalek) const;

    enum class JogiSzemelyAlkalmazas { Kesz, NincsJogiSzemely, NincsUtalasTipus };
    // Gives the title's deductions that have not ended, on grants not terminated or ending in
    // the future, the creditor and the creditor's default transfer type. rows: the number changed.
    JogiSzemelyAlkalmazas JogiSzemelyAlkalmaz(int levonasJogcimID, const QVariant &celJogiSzemelyID,
                                              int *rows = nullptr) const;

private:
    QSqlDatabase m_db;
};

// Registers Pugy_LevonasSzazalekModosit (@tipus the deduction title, @datum the date the new
// percentage holds from, @szazalek): sets the percentage of the title's deductions without a
// fixed amount that run on or start after the date (no end or an end not before it) on grants
// not ended before it.
void registerLevonasRoutines();
