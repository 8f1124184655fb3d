#pragma once
// Registering and changing a case in the main-number window, apart from its widgets: the values a
// new case is proposed, what a template fills, the look-ups the edit reactions need (the case
// type's branch and item, the item's case type, the book's default item, the location setting),
// the disposal-year edit, and the save and give-back through the case service (IktatasService)
// in one transaction each (the party: UgyPartner). Look-ups are bound; statements raise
// DatasetError.

#include "registry/model/registration/IktatasService.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace FoszamRogzitesSzoveg {
inline const QString SelejtezesiEvHibas =
    QStringLiteral("Selejtezhetőség (év): hibás a beírt érték!\rA megfelelő érték 1900-nál nagyobb számérték, vagy "
                   "üres értékű.");
inline const QString UgyiratHelyeHibas =
    QStringLiteral("Az ügyirathely beállítása a tulajdonság ablakban nem megfelelő!");
inline const QString AlszamSablonKerdes = QStringLiteral("Kívánja az alszám adatait sablonból kitölteni?");
inline const QString IsmeretlenUgyfel = QStringLiteral("<ismeretlen ügyfél>");
} // namespace FoszamRogzitesSzoveg

// The disposal-year edit: empty gives no date; a whole number from 1900 gives 31 December of
// that year; anything else is refused.
struct FoszamSelejtezesiEv {
    bool ok = true;
    QDate datum;
};
FoszamSelejtezesiEv foszamSelejtezesiEv(const QString &szoveg);

// What the window knows when a new case is inserted.
struct FoszamUjAdatok {
    int ev = 0;
    qint64 eloado = 0; // the officer row of the window's user (0: none or not proposed)
    int ugyiratHelyeKey = 0; // UjalszamUgyiratHelyeKey
    QList<qint64> savok; // the bands offered
    qint64 aktualisSav = 0; // the band row the list stands on (its unit)
    qint64 aktualisKonyv = 0; // the current register book (its default item)
};

struct FoszamUjErtekek {
    QVariantMap mezok; // the fields to set, in the order given
    QStringList sorrend;
    QString uzenet; // the information to show (the location setting)
};

// A post item the incoming-post picker returns (iktpostazo columns).
struct FoszamPosta {
    qint64 PostazoID = 0;
    QString PLeiras;
    qint64 PUgyfelID = 0, PJogiszemelyID = 0, KozosID = 0, PEloado = 0;
    QDate PDatum; // the item's arrival: a document started from it arrived then
};

class FoszamRogzites {
public:
    FoszamRogzites(QSqlDatabase db, QString ablak, int userID, int programType);

    // The IktFoszam columns the window sends to the save.
    static const QStringList &Oszlopok();
    // The party list: the accepted unknown client (0), then the clients and legal persons.
    static QString PartnerSql();

    // The values of a new case in their order.
    FoszamUjErtekek ujErtekek(const FoszamUjAdatok &a) const;
    // The fields a template fills (empty for no template row).
    QVariantMap sablonbol(const QVariant &sablonID) const;

    // The case type's branch (0 for none) and archive item (0 for none).
    qint64 ugytipusAgazata(const QVariant &ugytipus) const;
    qint64 ugytipusTetele(const QVariant &ugytipus) const;
    // The archive item's case type (0 for none).
    qint64 tetelUgytipusa(const QVariant &tetel) const;
    // The band's book and unit.
    std::pair<qint64, qint64> savKonyvEgyseg(const QVariant &savID) const;
    // The retention dates of a case placed in the archive on irattarba under the item.
    MegorzesiDatumok datumok(const QVariant &tetel, const QDate &irattarba, const MegorzesiDatumok &most) const;

    // The checks the save would fail, read without writing.
    QList<IktatasProblema> problemak(const FoszamMentes &f) const;
    // The save of the case in one transaction. A new case carried over from atvezetesForras
    // (0: none) gives the source its successor in the same transaction.
    IktatasEredmeny ment(const FoszamMentes &f, qint64 atvezetesForras = 0) const;
    // Gives a just-saved case's number back; the case goes with it.
    IktatasEredmeny visszaad(int ev, qint64 savID, qint64 foszam) const;

private:
    QSqlDatabase m_db;
    QString m_ablak;
    int m_userID;
    int m_programType;
};
