#pragma once
// The bank files of four transfer kinds: the OTP branch group transfer, the OTP terminal's account
// and item files, the Raiffeisen bank file and the Raiffeisen postal payment table.
//
// Each writer takes the run's rows and its settings and, in this order: checks the identifier it
// needs, builds every record (an amount too long for its field stops it), checks that the run
// still holds every split row behind the rows, asks for the folder, creates the files, writes
// them with the list frozen and the progress stepping per row, and notes the written file.
// Whatever stops it is told through the questions' error box, before any file when it can be.

#include "payments/model/runs/PugyAdatKuldes.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace PugyRun {

// One row of a run's list as the writers read it.
struct UtalasiSor {
    QList<qint64> bontasIdk; // the split rows behind the row (one for a single-item run)
    Currency osszeg; // the run amount field
    QString cimzettId; // CimzettID
    QString szamlaSzam; // CimzettSzamlaSzam
    QString nev; // CimzettNev
    QString utca; // UtcaNev
    QString hazszam; // CimzettHazszam
    QString irSzam; // IrSzam
    QString telepules; // TelepulesNev
    QString kozlemeny1, kozlemeny2, kozlemeny3;
};

// The rows of a query over the payment views, in its order: the columns named as above
// (CimzettID ... Kozlemeny3, missing ones empty), PugyBontasID, and the amount column osszegMezo.
QList<UtalasiSor> UtalasiSorok(const QSqlDatabase &db, const QString &sql, const QVariantList &binds,
                               const QString &osszegMezo);

// What a writer works with besides its settings.
struct UtalasiKornyezet {
    QSqlDatabase db;
    qint64 runId = 0;
    AdatKuldesKerdesek *kerdesek = nullptr;
    CserelhetoTeszt cserelheto; // IsRemovableDrive when empty
    std::function<void(int pozicio, int maximum)> haladas; // the progress bar, after each row
    std::function<void(bool fagyaszt)> lista; // freezes (true) and releases (false) the list's controls
};

// What a writer did: the files written, and the characters the code page lacked.
struct IrasEredmeny {
    bool ok = false;
    QStringList fajlok;
    int csere = 0;
    explicit operator bool() const { return ok; }
};

// "A(z) <amount> összeg nem fér el a(z) <field> mezőben."
QString OsszegNemFerElHiba(const Currency &osszeg, const QString &mezo);

// OTP branch group transfer (kind 2).
struct OTPFiokBeallitas {
    int napiSorszam = 1; // 1-30
    QString jogcimKod; // three characters
    QString azonosito; // the technical identifier, at most 13 characters
    QString hivatalSzamla; // the office account text
    int m11 = 0; // 0 blanks, 1 "0" and blanks, 2 the office account's digits
    QDate terhelesDatum;
    QDate gyartasDatum;
};
// The file name: "M", characters 5-11 of the header's second field, ".", the production day and
// the last digit of the two-digit sequence.
QString OTPFiokFileName(const OTPFiokBeallitas &b);
// The header, item and trailer records; false with the message when an amount does not fit.
bool OTPFiokRecords(const OTPFiokBeallitas &b, const QList<UtalasiSor> &sorok, QStringList &out, QString &hiba);
IrasEredmeny WriteOTPFiokFile(const OTPFiokBeallitas &b, const QList<UtalasiSor> &sorok, UtalasiKornyezet &k);

// OTP terminal (kind 1).
struct OTPTerminalBeallitas {
    int napiSorszam = 0; // 0-30
    int tetelTipus = 0; // index of "Tételek típusa", 0-4
    bool ujTerminal = false; // "Újabb terminál program (3.3.0.308 verzió)"
    QDate tervezettDatum; // invalid for "Aktuális dátum (betöltés dátuma)"
    QString szamla; // the office account text as the frame padded it
    QString orszagKod = QStringLiteral("HU"); // PUGY_OTPT_ORSZAGKOD
    QString jogcimKod = QStringLiteral("000"); // PUGY_OTPT_JOGCIM
};
// The item type's code ("1", "3", "4", "A", "L") and whether it is a postal payment order.
QString OTPTerminalTipusKod(int tetelTipus);
bool OTPTerminalPostai(int tetelTipus);
// "Cnn.dat" and "Tnn.dat".
QString OTPTerminalSzamlaFileName(int napiSorszam);
QString OTPTerminalTetelFileName(int napiSorszam);
bool OTPTerminalRecords(const OTPTerminalBeallitas &b, const QList<UtalasiSor> &sorok, QStringList &out, QString &hiba);
// The country and title codes are read from the database parameters.
IrasEredmeny WriteOTPTerminalFiles(OTPTerminalBeallitas b, const QList<UtalasiSor> &sorok, UtalasiKornyezet &k);

// Raiffeisen bank (kind 5).
struct RaiffeisenBeallitas {
    QString kozlemeny; // the initiator's remark, at most 70 characters
    QString hivatalSzamla; // the office account text
    QString ugyfelAzonosito;
    QDate terhelesDatum;
};
// The customer id as it is, "." and the debit date's day of the year in three digits.
QString RaiffeisenFileName(const RaiffeisenBeallitas &b);
bool RaiffeisenRecords(const RaiffeisenBeallitas &b, const QList<UtalasiSor> &sorok, QStringList &out, QString &hiba);
IrasEredmeny WriteRaiffeisenFile(const RaiffeisenBeallitas &b, const QList<UtalasiSor> &sorok, UtalasiKornyezet &k);

// Raiffeisen postal payment (kind 7): "REXPOSTA.DBF", replaced in the folder.
inline const QString REXPostaFileName = QStringLiteral("REXPOSTA.DBF");
// Characters 4-7 and 11-19 of the office account text.
QString REXPostaSzamla(const QString &hivatalSzamla);
IrasEredmeny WriteREXPostaDBF(const QString &hivatalSzamla, const QDate &terhelesDatum, const QList<UtalasiSor> &sorok,
                              UtalasiKornyezet &k);

} // namespace PugyRun
