#pragma once
// The add-on fields of grants: the kinds assigned to a benefit kind (EllAddonsMov over
// EllAddTorzs), the values of one grant (EllAddons, one row per grant and assigned kind, the value
// in the column of the kind's control kind), the code values of list kinds (EllAddTetel) and the
// checks and deletions of the catalogue windows. Values are bound by their control kind; typed
// numbers are read with a decimal comma or point.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// Control kinds of EllAddTorzs.Control.
enum AddonControl { AddonSzoveg = 1, AddonEgesz = 2, AddonTort = 3, AddonDatum = 4, AddonLogikai = 5, AddonLista = 258 };

struct AddonFajta {
    int AddonsMovID = 0;
    int AddTorzsID = 0;
    QString TorzsNev;
    int Control = 0;
};

struct AddonErtek {
    int AddonsMovID = 0;
    int Control = 0;
    QVariant Field[5]; // Field1..Field5
    // The value of the kind's column.
    QVariant ertek() const;
};

struct AddonTetel {
    int AddTetelID = 0;
    QString Megnevezes;
};

// What a control of the grant form holds when saved.
struct AddonBeiras {
    int AddonsMovID = 0;
    int Control = 0;
    QVariant Ertek; // text as typed (1, 2, 3), QDate (4; null = empty), bool (5; null = never set), AddTetelID (258; null = none)
};

class AddonsService {
public:
    explicit AddonsService(const QSqlDatabase &db);

    // The add-on kind whose date ends the payment six months later.
    static constexpr int ElhelyezkedesFajta = 39;
    // Kinds whose controls are built hidden (the public health care allowances).
    static bool Rejtett(int addTorzsID) { return addTorzsID == 40 || addTorzsID == 50; }
    // The value column of a control kind: 1..5 (258 stores in Field2); 0 for an unknown kind.
    static int ErtekOszlop(int control);
    // The text of a control kind in the kinds list ("Varchar (50)", "Int", ...).
    static QString ControlSzoveg(int control);
    // The stored value of a typed or chosen value (null for an empty one). Raises
    // EConvertError for text that is not a number of the control kind.
    static QVariant TaroltErtek(int control, const QVariant &ertek);
    // The end of payment a placement date gives: six months later at 00:00:00.
    static QDateTime ElhelyezkedesVege(const QDate &datum);

    // The kinds assigned to the benefit kind, by control kind.
    QList<AddonFajta> Fajtak(const QVariant &ellFormaID) const;
    // The value rows of the grant.
    QList<AddonErtek> Ertekek(const QVariant &felvetelID) const;
    // The code values of a list kind, by name.
    QList<AddonTetel> Tetelek(int addTorzsID) const;

    // The statement that adds a grant's missing value rows of its kind (binds: grant, kind, grant).
    static QString HianyzoSorokSql();
    // Stores the grant's values inside the caller's transaction (one of its own when none is
    // open): the missing value rows, one update per control, then the placement date's end of
    // payment when the grant has none.
    void Ment(int felvetelID, int ellFormaID, const QList<AddonBeiras> &ertekek) const;

    // Catalogue checks: another assignment of the kind to the benefit kind, another code value
    // of the kind with the name (key: the row's own, null for a new row).
    bool HozzarendelesLetezik(const QVariant &addonsMovID, int ellFormaID, int addTorzsID) const;
    bool TetelLetezik(const QVariant &addTetelID, int addTorzsID, const QString &megnevezes) const;
    // Removes an assignment and every grant's value of it, in one transaction.
    void HozzarendelesTorlese(int addonsMovID) const;
    // The kind's name; empty when there is none.
    QString TorzsNev(int addTorzsID) const;

    // The statements of the catalogue windows.
    static QString AddTorzsListSql(); // kinds with their control kind's text (ControlNev)
    static QStringList EllKiegMasterSql(); // :MODULID
    static QStringList EllKiegDetailSql(); // :ELLFORMAID
    static QString TorzsValasztoSql(); // every kind by name
    static QStringList KiegAdatListSql(); // :ADDTORZSID
    static QStringList KiegAdatSelSql(); // the list kinds by name

private:
    QSqlDatabase m_db;
};
