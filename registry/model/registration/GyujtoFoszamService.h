#pragma once
// The collective numbers of a book and year (IktFoszam rows without a main number) apart from
// their window: the lists' statements, the closed-year and open tests, the save's steps (the
// number from the schema's IktUjGetGyujtoFoszam, the retention dates of the case service, the
// 2 -> 3 state step and the change flag), closing and reopening with the documents, deleting
// and restoring, and the audit lines. Every change is one transaction (a savepoint of the
// caller's when one is open). No widgets.

#include "registry/model/registration/IktatasNaplo.h"
#include "registry/model/registration/Megorzes.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace GyujtoFoszamSzoveg {
inline const QString Cim = QStringLiteral("Gyűjtőszámok karbantartása");
inline const QString NincsSzabad = QStringLiteral("Hiba! Nincs több szabad gyűjtő a kiválasztott iktatókönyvhöz!");
inline const QString Elintezetlen = QStringLiteral("A gyűjtőt nem lehet lezárni, nincs az összes irat elintézve !");
inline const QString NincsTetel = QStringLiteral("A gyűjtőt nem lehet lezárni, nincs megadva az irattári tételszám !");
inline const QString LezarKerdes = QStringLiteral("Szeretné a gyűjtőt lezárni ?");
inline const QString NyitasKerdes = QStringLiteral("Szeretné a gyűjtőt megnyitni ?");
inline const QString NincsKonyv = QStringLiteral("Hiba! Nincs iktatókönyv, amibe gyűjtőszámokat lehet rögzíteni!");
QString torlesKerdes(qint64 szam);
QString torolve(qint64 szam);
QString visszaallitasKerdes(qint64 szam);
QString alszamokVisszaallitasa(qint64 szam);
QString visszaallitva(qint64 szam);
} // namespace GyujtoFoszamSzoveg

// Rights of the window.
namespace GyujtoFoszamJog {
constexpr int Ablak = 11013;
constexpr int Torles = 11012;
constexpr int Zaras = 11035;
constexpr int MindenKonyv = 11047;
} // namespace GyujtoFoszamJog

struct GyujtoEredmeny {
    bool ok = true;
    QString uzenet; // the failure in the system's words
    qint64 id = 0;
    qint64 szam = 0; // IFFoGyujto
};

class GyujtoFoszamService {
public:
    // ablak: the window's caption (audit texts); userID: the window's user; programType: the
    // running program's type (the audit lines' module).
    GyujtoFoszamService(const QSqlDatabase &db, const QString &ablak, int userID, int programType);

    // --- lists ---
    // The collectives of :EV (deleted ones too), of :KONYV only with konyvSzerint, with the
    // item's valid code and name in one text (IrattariTetel), IrattariKod, IrattariMegnev,
    // ElintIdo, ElintNapSzam and foszamallapotneve.
    QString ListaSql(bool konyvSzerint) const;
    // The years of the active books, newest first.
    QList<int> Evek() const;
    // The books of :EV that take collectives (limit above 0, lowest band above 1), by name:
    // IktatoKonyvID, Konyv ("IKKod | IKNev" or the name), SzervID, Lezart, IFIrattariJel,
    // IFIrattariJelKod; without mindenKonyv only those of :USERID's units.
    QString KonyvSql(bool mindenKonyv) const;
    // The active items of :EV with a branch: ID, Megnevezes ("<code> <name>"), Kod, Nev,
    // selejtezesev, Ltev, Bmjel, IktAgazatID, LtID, by the code.
    QString IrattariJelSql() const;
    // Branches: IktAgazatID, Megnevezes ("AGAgazat AGNev"), by code.
    QString AgazatSql() const;
    // Handling times: ID, Megnevezes, NapokSzama, by days.
    static QString ElintIdoSql();
    // An item of any year as "isnull(kod, generated code)|megnevezes"; empty when there is none.
    QString IrattariJelSzoveg(const QVariant &irattariJel) const;

    // --- state of the window ---
    // One or more rows of IktEvzaras for the year.
    bool EvLezart(int ev) const;
    // The flags of a state: CanModify, CanDelete, CanClose, CanOpen (false when missing).
    struct AllapotJelzok {
        bool modify = false, del = false, close = false, open = false;
    };
    AllapotJelzok Jelzok(const QVariant &allapot) const;

    // --- save ---
    // The IktFoszam columns a save reads and writes.
    static const QStringList &MentettOszlopok();
    // The change flag: a column of uj with another value than in regi, apart from the audit
    // columns and the notes.
    static bool Valtozott(const QVariantMap &regi, const QVariantMap &uj);
    // The retention dates of sor (IFirataridatum, IFIrattariJel) into IFSelejtezesdatuma and
    // IFLevertardatuma, through the case service's computation.
    void Hataridok(QVariantMap &sor) const;
    // The save's steps on the row being posted, inside the caller's transaction: a new one
    // takes the book's next free number (NincsSzabad when none is left); the item's code, the
    // retention dates, 2 -> 3 with its audit line on a placement date, IFLogolas.
    GyujtoEredmeny Elokeszit(QVariantMap &sor, bool uj, bool valtozott) const;
    // After a new collective was written: InsertIKtfoszam.
    void UjNaplo(qint64 id) const;
    // A whole save in one transaction: id 0 inserts into the book of mezok' IFIktatoKonyvID.
    GyujtoEredmeny Ment(qint64 id, const QVariantMap &mezok) const;

    // --- actions ---
    // Why the collective cannot be closed (Elintezetlen, NincsTetel); empty when it can.
    QString LezarasAkadaly(qint64 id) const;
    // Closes (5, documents 4) or reopens (3, documents 3) with the state line and the save's steps.
    GyujtoEredmeny Lezar(qint64 id) const;
    GyujtoEredmeny Nyit(qint64 id) const;
    // Marks the collective and all its documents deleted; restores it, its documents with
    // alszamokIs (else they stay deleted).
    GyujtoEredmeny Torol(qint64 id) const;
    GyujtoEredmeny Visszaallit(qint64 id, bool alszamokIs) const;

    // --- audit lines ---
    void ListaNaplo(int db) const;
    void MegtekintesNaplo(qint64 szam) const;
    void EloadoiIvNaplo(qint64 szam) const;

    // --- the case officer sheet ---
    // The collective's data for the sheet: IFFoGyujto, IFEv, IFTargy, IrattariKod,
    // IrattariMegnev, ElintIdo; empty when there is none.
    QVariantMap EloadoiIvAdat(qint64 id) const;
    // The legend titles of the sheet in order, and with the rows "Kod. Megnevezes" of each
    // title's code table (active rows).
    static QStringList JelmagyarazatCimek();
    QList<QStringList> Jelmagyarazat() const;

private:
    GyujtoEredmeny allapotValtas(qint64 id, int uj, int alszamAllapot) const;
    // One audit line on the service's connection (inside an open transaction); the caption first.
    void naplo(IktNaplo esemeny, const QStringList &ertekek) const;
    QSqlDatabase m_db;
    QString m_ablak;
    int m_userID;
    int m_programType;
};
