#pragma once
// The housing-support supplement: its settings (database parameters of the basic and the
// extended page, with their defaults), the one rule by which the application and the grant
// windows add the supplement to the amount the formula computed, the legal titles' marks of
// the extended page, and the routine ell_LFTKiegKIvezetes that takes the supplements out of
// the running grants.

#include "database/Routines.h"
#include "platform/core/Currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

// The benefit kind of the housing-maintenance support.
inline constexpr int LftEllFormaID = 2201;
// The supplement upper limit callers use when none is set.
inline constexpr int LftAlapKiegFelsoHatar = 252525;

// The basic page (integers; a switch is on only when stored as 1).
struct LakTamKiegAlap {
    bool VanKieg = false;
    bool KiegOsszegre = false;
    int KiegOsszegreErtek = 0;
    bool KiegOsszeggel = false;
    int KiegOsszeggelErtek = 0;
    bool KiegSzazalekkal = false;
    int KiegSzazalekkalErtek = 0;
    int KiegFelsoHatar = 0; // as stored: 0 when missing
    bool Helyi = false;
    int HelyiKoltseg = 0;
    int HelyiAlso = 0;
    int HelyiFelso = 0;
    int HelyiOsszeg = 0;
    int SzamMod = 0; // 1 = residents, otherwise consumption units
};

// The extended page.
struct LakTamKiegKibovitett {
    bool KiegVan = false;
    int KiegOsszegre = 5000;
    int SzazalekEgyedul = 260;
    int SzazalekKetten = 230;
    int SzazalekCsalad = 200;
    int HelyiOsszeg = 5000;
    int ElismKtsg = 600;
};

// The kind of the supplement, by its priority: percentage, then by an amount, then to an
// amount.
enum class LftKiegFajta { Nincs = 0, Osszegre = 1, Osszeggel = 2, Szazalekkal = 3 };

struct LftKiegSzabaly {
    LftKiegFajta Fajta = LftKiegFajta::Nincs;
    int X = 0; // the kind's amount or percentage
    int L = LftAlapKiegFelsoHatar; // kinds 2 and 3 apply below it
};

struct LftKiegEredmeny {
    Currency Kiegeszites;
    Currency Osszeg;
};

// The rule of the settings: the kind by priority, X, L (252525 when 0).
LftKiegSzabaly lftKiegSzabaly(const LakTamKiegAlap &a);
// The supplement of a payable amount P: none unless P > 0.
LftKiegEredmeny lftKiegeszites(const LftKiegSzabaly &s, Currency P);

class LakTamKiegService {
public:
    explicit LakTamKiegService(const QSqlDatabase &db);

    // Database parameters (ParamInt); the default when the name is missing.
    int IntParam(const QString &name, int alap) const;
    void SetIntParam(const QString &name, int value) const;

    LakTamKiegAlap Alap() const;
    LakTamKiegKibovitett Kibovitett() const;
    // Both pages in one transaction: the extended page (with the titles' marks) only when
    // given.
    void Mentes(const LakTamKiegAlap &a, const LakTamKiegKibovitett *k, const QVariant &norma, const QVariant &vegyes,
                const QVariant &helyi) const;

    // The rule of the stored settings, and its result for P.
    LftKiegSzabaly Szabaly() const;
    LftKiegEredmeny Kiegeszites(Currency P) const;

    // The regular titles of the housing support (JogcimID, Jogcim), and the first one with a
    // mark (1 normative, 2 normative and local, 3 local); null when none.
    QList<std::pair<int, QString>> RendszeresJogcimek() const;
    QVariant JelolesJogcim(int normativ) const;

private:
    QSqlDatabase m_db;
};

// Registers ell_LFTKiegKIvezetes (argument "Honap", 3 or 4): for every running regular
// housing-support grant whose prescription in force on the first day of that month of 2012
// carries a supplement, a prescription from that day with the amount less the supplement. It
// hands back one row with the number of grants changed.
void registerLakTamKiegRoutines();

// ell_LFTKiegKIvezetes for C++ callers: the row handed back holds the number of grants changed.
RoutineResult LFTKiegKivezetes(const QSqlDatabase &db, int honap);
// What LFTKiegKivezetes runs instead of the routine when set; tests replace it.
inline std::function<RoutineResult(const QSqlDatabase &db, int honap)> LFTKiegKivezetesFuttato;
