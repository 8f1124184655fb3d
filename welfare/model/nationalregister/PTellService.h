#pragma once
// The national register as the programs see it: the send-state families of PTell.Ready, the
// transition names they test, the send list's statement, the service's sign of life and
// version, and the error dialog's text and debug switch. The register itself is reached only
// by the outside interface service, which reads and writes the same tables.

#include "platform/core/Rgb.h"
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class Dataset;

namespace PTell {

// Transition names (PTell.OTranzicioNev) the programs test or write.
inline const QString TranzicioEnd = QStringLiteral("END");
inline const QString TranzicioPtlker = QStringLiteral("PTLKER");
inline const QString TranzicioJovahagyasraVar = QStringLiteral("JOVAHAGYASRA_VAR");
inline const QString TranzicioNyilatkozat = QStringLiteral("NYILATKOZAT");
inline const QString TranzicioPtltorEnd = QStringLiteral("PTLTOR-END");

// A send state read as its family: the base state 0-9 and whether an error offset (50, 100,
// 200, 300) was added. NULL is nothing to send.
struct Csalad {
    bool van = false; // false: NULL, nothing to send
    int alap = 0;
    bool hibas = false; // 10 and above: the send stopped with an error
    bool operator==(const Csalad &) const = default;
};
Csalad ReadyCsalad(const QVariant &ready);

// The send list's day count: every character that is not a digit dropped; empty gives 60.
QString NapokTisztitas(const QString &szoveg);
inline constexpr int AlapNapok = 60;
inline constexpr int MindenTetelNapok = 36500;
// The first moment listed: the start of the day that many days before today.
QDateTime Hatar(int napok, const QDate &ma);

// The search of the send list: begin-with texts on the client name and the decision number.
struct Kereses {
    QString nev, hatarozat;
};

// Sets the send list's statement on the dataset (the union of the grant and the application
// rows of the program, sent from the limit on, with a state, recorded by the user unless he is
// the service user; the search applied to the union; by client name) with bound values.
void InfoLekerdezes(Dataset &q, int userID, int programTipus, const QDateTime &hatar, const Kereses &kereses);
// The statement alone, for the dataset and for running by hand.
QString InfoSql(const QSqlDatabase &db, bool szervizFelhasznalo, bool nevSzerint, bool hatarozatSzerint);

// The counts line under the list.
struct Szamok {
    int kesz = 0, folyamatban = 0, hibas = 0;
};
Szamok Szamol(const QStringList &allapotok);
QString SzamokSzoveg(const Szamok &s);

// The colour of a send list row by its state: in progress navy, done green, any other red.
Rgb AllapotSzin(const QString &ptAllapot);

// The error text as stored with each four-character "\r\n" escape turned into a line break.
QString EredetiSzoveg(const QString &szoveg);

// The error shown for one register row.
struct Hiba {
    QVariant ptellID; // the register row's ID; null without a row
    bool debug = false;
    QString szoveg; // the text shown first: the replaced error, the message and the exception
    QString eredeti; // the same with the error text as stored (at most 8000 characters)
    QString message, except, soapMessage;
};

class Service {
public:
    explicit Service(const QSqlDatabase &db);

    // Whether the register interface is in use: DBParams PTELLInterface above 0.
    bool InterfeszHasznalat() const;
    // The service's version, "1.0" when it keeps none.
    QString Verzio() const;
    // Asks the service for a sign of life: ask 1, ping NULL.
    void PingKerdes() const;
    // Whether the service has answered (ping set).
    bool PingValasz() const;

    // The register row of the grant (felvetelID not 0) or of the application without a grant,
    // with its current error row (through ErrorID); the shown text has the codes replaced.
    Hiba HibaBetoltes(int felvetelID, int kerelemID) const;
    // The text with every PTELL_HibaKodReplace row's ItemKey replaced by its Name (in ItemKey
    // order; a Name "null" skipped).
    QString KodCsere(QString szoveg) const;
    // The service user's close: the row's Debug; switched off, its error rows lose SoapMessage
    // and Except. One transaction.
    void DebugIras(int felvetelID, int kerelemID, bool debug) const;

private:
    QSqlDatabase m_db;
};

} // namespace PTell
