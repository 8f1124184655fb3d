#pragma once
// The edit session of a new invoice: the header as the editor holds it, its checks and
// questions before the save, and the save that writes the working header, copies the items of
// the editor's item table and finishes the invoice through SzlaFinish, all in one transaction
// that asks nothing. A failed finish leaves nothing behind: the header stays with the editor and
// the items in its table, so the closing can be repeated.

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

class TSzlaDM;

namespace UjSzamla {

struct SzamlaFej {
    QVariant SzallitoID;
    QString SzallitoNev, SzallitoIrsz, SzallitoTelepules, SzallitoUtca, SzallitoHazszam, SzallitoHrsz;
    QString SzallitoAdoszam, SzallitoSzamlaszam, SzallitoBank;
    QVariant UgyfelID, JogiszemelyID, DolgozoID;
    QString VevoNev, VevoIrsz, VevoTelepules, VevoUtca, VevoHazszam, VevoHrsz, VevoAdoszam, VevoSzamlaszam;
    QVariant FizetesiModID;
    QString FizetesiMod;
    QDate SzamlaKelte, TeljesitesIdeje, FizetesiHatarido;
    QVariant Peldanyszam;
    bool Fizetve = false;
    QDate DatumFizetve;
    QString Megjegyzes;
    QString PenzNemRovidNev = QStringLiteral("HUF");
    int Tipus = 1;
    QString MegrendelesSzama;
    Currency KerekitesMerteke = Currency::fromInt(5);

    bool keszpenz() const { return FizetesiModID.isValid() && !FizetesiModID.isNull() && FizetesiModID.toInt() == 1; }
};

// The settled flag and date by the payment mode: cash is settled on the performance date.
void FizetesRendezese(SzamlaFej &fej);

class UjSzamlaSession {
public:
    // tetelTabla: the editor's item table (UjSzamla::TetelTabla).
    UjSzamlaSession(QSqlDatabase db, QString tetelTabla);

    // A check that stops the save: its text and the header field to focus.
    struct Problem {
        QString szoveg;
        QString mezo;
        QString lap;
    };
    // The first of: no item, a required header field empty (in the header's order), a rounding
    // step out of range.
    std::optional<Problem> problems(const SzamlaFej &fej) const;

    // A Yes/No question of the save; No stops it and focuses mezo.
    struct Question {
        QString szoveg;
        bool figyelmeztetes = false; // the "Figyelmeztetés" box, else a confirmation
        QString mezo;
    };
    // A due date before the invoice date; a remark of more than two lines.
    QList<Question> questions(const SzamlaFej &fej) const;

    struct Result {
        int kod = 0; // 0, or SzlaFinish's code or a DbError number
        int SzamlaID = 0; // the issued invoice
        QString uzenet; // the engine's text of a failure, for the log
        QString lap, mezo;
        bool ok() const { return kod == 0; }
    };
    // Writes the working header and items, finishes the invoice and empties the item table, in
    // one transaction; on any failure nothing is written.
    Result save(SzamlaFej fej) const;

    // The required fields of the header with their labels, in the order they are checked.
    static QList<std::pair<QString, QString>> KotelezoMezok();

private:
    QSqlDatabase m_db;
    QString m_tetelTabla;
};

} // namespace UjSzamla
