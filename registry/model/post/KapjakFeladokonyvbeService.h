#pragma once
// The recipients waiting for a dispatch book (outside recipients of registered documents with no
// entry yet) and their turning into entries of one book: the list's statement with the
// registration number and the case officer, the selection kept in the database (IKPkijelol, shared
// by every user), and the fill. Each recipient is written in a transaction of its own: it is
// claimed first by a conditional update, so a recipient another session has put into a book is
// skipped and counted, never entered twice; then its entry (serial from the database), the audit
// line, its state 2 and the entry's kind and service rows.

#include "common/model/lists/ListFilter.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

namespace KapjakFeladokonyvbeSzoveg {
inline constexpr int Jog = 11019;
inline const QString Cim = QStringLiteral("Feladókönyv");
inline const QString Kesz = QStringLiteral("A Feladókönyv generálása kész!");
// The audit line's identifier of an entry made from a recipient.
inline const QString Csoportos = QStringLiteral("csoportos");
// Recipients another session put into a book while the run went on.
QString kimaradt(int db);
} // namespace KapjakFeladokonyvbeSzoveg

// A recipient of the list as the fill reads it.
struct VarakozoCimzett {
    qint64 kapjaID = 0;
    qint64 alszamID = 0;
    QVariant ev; // IKPev
    QString nev, irszam, telepules, utca, hazszam;
    QString ugyiratszam; // IFFoszam/IAAlszam-IKPev
    QVariant kuldo; // the case officer's name; null when the case has none
};

// What every entry of one run gets.
struct FeladokonyvBeiras {
    qint64 konyvID = 0;
    QDate kuldesiIdo;
    QVariant levelID, orszagID; // null when none chosen
    qint64 suly = 0;
    bool vakok = false;
    QString utanvetelBizazon;
    Currency utanvetelOsszeg, ertekOsszeg;
    Currency sulydij, kulonszolgdij, uvKuldottdij, egyebdij;
    // A notification channel ("E", "T") and address, only when its panel shows.
    bool cimzettErtesites = false, feladoErtesites = false;
    QString cimzettCsatorna, cimzettCim, feladoCsatorna, feladoCim;
    QString faja; // the checked kinds' codes
    QList<qint64> fajtak, szolgaltatasok; // the checked kinds and services
};

class KapjakFeladokonyvbeService {
public:
    // ablak: the caption the audit lines name; userID: the user; programType: the audit lines'
    // module.
    KapjakFeladokonyvbeService(const QSqlDatabase &db, const QString &ablak, int userID, int programType);

    // The waiting recipients: the list's template (its condition on the WHERE line, no order)
    // and its order while no column is sorted.
    static QString listaSablon();
    static QString alapRendezes();
    // The waiting recipients that are selected: their number, and the recipients in the list's
    // first order.
    int kijeloltSzam() const;
    QList<VarakozoCimzett> kijeloltek() const;

    // The pickers' rows: the countries ("code | name") and the active size markings
    // ("post code | name"), with their ids.
    QList<QPair<QVariant, QString>> orszagok() const;
    QList<QPair<QVariant, QString>> levelmeretek() const;

    // Flips the recipient's selection.
    void kijelolesValtas(qint64 kapjaID) const;
    // Selects (or clears) every waiting recipient szuro lets through.
    void mindet(bool kijelol, const ListFilter &szuro = {}) const;

    // One recipient into the book in a transaction of its own. False when another session had
    // put it into a book already (nothing written). Raises DatasetError; nothing of it is kept.
    bool beiras(const VarakozoCimzett &c, const FeladokonyvBeiras &b) const;

    struct Eredmeny {
        int keszult = 0; // entries made
        int kimaradt = 0; // recipients skipped
        bool hibas = false;
        QString hiba; // the database's message of the failing recipient, and its code
        int hibaKod = 0;
    };
    // FillDispatchBookFromRecipients: the recipients in their order, each by beiras; lepes runs
    // after each. A failure stops the run; what was made stays.
    Eredmeny Feltoltes(const QList<VarakozoCimzett> &cimzettek, const FeladokonyvBeiras &b,
                       const std::function<void(int kesz)> &lepes = {}) const;

private:
    QSqlDatabase m_db;
    QString m_ablak;
    int m_userID;
    int m_programType;
};
