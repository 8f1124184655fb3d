#pragma once
// The health-insurance entitlement report apart from its windows: the TAJ check, the report
// numbers, the run that compares today's entitlements with every earlier report row and writes
// the new report, the changes to a report (finalise, discard, renumber, trim, delete), the
// corrections of the error list, the certificate rows and the settings file "zimra.ini".
//
// A report is the rows of one year and number N, the rows numbered -N (items removed for good)
// included. Every statement binds its values.

#include "database/Routines.h"
#include "platform/data/RowSet.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// A client whose TAJ number or citizenship stopped a run.
struct TTAJUgyfelElem {
    QString tajszam;
    QString nev;
    int ugyfelid = 0;
};

// The result of a run.
struct OEPFuttatas {
    QString ev; // the year of the report
    int jelSzam = 0; // its number
    bool uj = false; // rows were written
    bool hibas = false; // the check pass stopped the run: nothing written
    QList<TTAJUgyfelElem> tajHibak;
    QList<TTAJUgyfelElem> allampHibak; // tajszam empty
};

// The last report with positive numbers ("Utolsó jelentés törlése").
struct OEPUtolsoJelentes {
    QString ev; // "0" when there is none
    int jelSzam = 0;
    bool fix = false;
};

class OEPJelentesService {
public:
    explicit OEPJelentesService(const QSqlDatabase &db);

    // The clock of the runs; tests fix it.
    static inline std::function<QDateTime()> Most;
    static QDateTime most();

    // 0 valid; 5 a character other than a digit, blank or "-"; 4 not nine digits (none
    // included); 1 a wrong check digit.
    static int CHECK_TAJ(const QString &taj);
    static QString CsakSzam(const QString &s);
    // The label of a client in the error lists: surname, given names and the birth date.
    static QString UgyfelCimke(const QString &vezNev, const QString &utoNev, const QDate &szulIdo);

    // The list's columns ("oepmezok"): legal title 2718 shown as 2717.
    static QString oepmezok();
    // The rows of report jelSzam of year ev, in key order.
    static QString listaSql();

    // The highest report number, 0 without a report; an item removed for good keeps its
    // report's number taken.
    int MaxJelSzam() const;

    // The query run: refills the entitlements, checks them (tajEllenorzes) and writes report
    // N = highest + 1 of the current year, all in one transaction under the write lock. A
    // stopped or failed run writes nothing; a failure raises DatasetError / RoutineError.
    OEPFuttatas Lekerdezes(bool tajEllenorzes);

    // Finalises / discards the unfinalised rows of a report.
    void Veglegesites(const QString &ev, int jelSzam);
    void Elvetes(const QString &ev, int jelSzam);

    // The refusal of a renumbering, or empty when it may go on. regi: the number shown.
    QString ModositasHiba(const QString &ev, int ujSzam, int regi) const;
    // Whether the report is finalised.
    bool Vegleges(const QString &ev, int jelSzam) const;
    void Modositas(const QString &ev, int regi, int uj);

    // Removes an item from its report (kivetel) or for good (a negative number); the later
    // items of the report move up.
    void Kivetel(qint64 key, int jelSzam, const QString &ev);
    void VeglegesTorles(qint64 key, int jelSzam, const QString &ev);

    OEPUtolsoJelentes UtolsoJelentes() const;
    void JelentesTorles(const QString &ev, int jelSzam);

    // Corrections of the error list: the client's TAJ (digits), the citizenship coded "348".
    void TajJavitas(int ugyfelid, const QString &taj);
    // Every client at once; false when there is no citizenship coded "348" (nothing changed).
    bool AllampJavitas(const QList<int> &ugyfelek);

    // The certificate query of one item (key) or of a report; one row per address row.
    RowSet IgazolasSorok(qint64 key) const;
    RowSet IgazolasSorok(int jelSzam, const QString &ev) const;
    void IgazolasRogzit(qint64 jelentesId, const QDate &nap);
    // The days certificates were made for an item.
    QStringList Igazolasok(qint64 jelentesId) const;

    // The search window's statement over every row.
    static QString keresesSql(const QSqlDatabase &db);

private:
    QSqlDatabase m_db;
};

// Registers OEP_Jogosultsag_levalogat, GetStrDBParam and SetStrDBParam.
void registerOEPRoutines();
// OEP_Jogosultsag_levalogat and SetStrDBParam for C++ callers.
RoutineResult OEPJogosultsagLevalogat(const QSqlDatabase &db);
RoutineResult SetStrDBParam(const QSqlDatabase &db, const QString &nev, const QString &ertek);

// The lines of a certificate's merge data for one row of the certificate query ("&NAME=value").
QStringList OEPIgazolasValtozok(const RowSet &rows, int row);
// A date of the certificate: "yyyy. mmmm dd." (long) or "yyyy. mm. dd.".
QString OEPHosszuDatum(const QDate &d);
