#pragma once
// National-register data of an application, apart from the window: the register right, the
// application's own register row (PTell without a grant key) with its last error, the send
// state a save writes, the excluding-case warning read from the error text, and the save
// itself (the declaration update or the routine PTellAzonositoIns), all with bound values.

#include "database/Routines.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace KerelemPTell {

// The register fields of an application and the window's state of its row.
struct Adatok {
    QString MegallapitAzon, ElutasitasAzon, MegszAzon, EllatasAzon;
    QString Ready; // the send state as text: "", "0", "1", ...
    QString Hiba; // the last error text (PTELL_IOValidHibaLista."except")
    QString TranzicioNev; // OTranzicioNev
};

// The send state a save writes: a stored "1" stays; "0" when the box is ticked in state N;
// empty otherwise.
QString FeladasAllapot(const QString &tarolt, bool feladas, const QString &allapot);

// The excluding case the register reported, read from the error text.
struct KizaroEset {
    QString UgyintezoNev, EllatasAzonosito, Folyositas;
};
// When the error text contains "kizaro" and the transition is "JOVAHAGYASRA_VAR": the text read
// as name-value lines (each literal "\r\n" a line break, each " : " an "="). nullopt when
// either condition fails or no line reads as name=value.
std::optional<KizaroEset> KizaroEsetOlvas(const QString &hiba, const QString &tranzicio);
// The warning's text.
QString KizaroUzenet(const KizaroEset &e);

// PTellAzonositoIns for C++ callers: the application's own register row with the four
// identifiers of mezok and the send state ready (null: none).
RoutineResult AzonositoIns(const QSqlDatabase &db, int kerelemID, const Adatok &mezok, const QVariant &ready);

class Service {
public:
    explicit Service(const QSqlDatabase &db);

    // The register row's save a save runs (AzonositoIns when empty); tests replace it.
    static inline std::function<RoutineResult(const QSqlDatabase &db, int kerelemID, const Adatok &mezok,
                                              const QVariant &ready)>
        AzonositoTarolas;

    // The service user always; another user with a non-empty PTellUserName while the register
    // interface is in use.
    bool Jog(int userID, bool interfeszHasznalat) const;
    // Whether the register interface is in use: DBParams PTELLInterface above 0.
    bool InterfeszHasznalat() const;
    // The application's own register row; every value empty without one.
    Adatok Betoltes(const QVariant &kerelemID) const;
    // After an application was saved: state E touches nothing; the box ticked with the
    // declaration flag sets the transition "NYILATKOZAT" and Ready 0 on the rows waiting for
    // approval; otherwise PTellAzonositoIns stores the fields and the send state. A refusal
    // raises DatasetError.
    void Mentes(int kerelemID, const QString &allapot, const Adatok &mezok, const QString &feladasAllapot, bool feladas,
                bool nyilatkozat) const;

private:
    QSqlDatabase m_db;
};

} // namespace KerelemPTell

// Registers PTellAzonositoIns (@KerelemID, @MegallapitAzon, @ElutasitasAzon, @MegszAzon,
// @EllatasAzon, @Ready): creates or updates the application's own register row in one
// statement; empty identifiers and an empty send state are stored as null.
void registerKerelemPTellRoutines();
