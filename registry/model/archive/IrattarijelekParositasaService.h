#pragma once
// Pairing the office's filing plan with the central plan of a year, apart from the dialog:
// the years, the kind of local government written into every central item (the column from
// the kind map), and the three actions of the middle column. Each action is one transaction;
// a local item is always saved with its code composed by BuildArchiveItemCode.
//
// A local branch (IktAgazatok) is paired with a central branch (IKTKozpontiAgazatok) when its
// KozpontiAgazatID is the central IktAgazatID; KozpontiCsoportID then holds the central group.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class IrattarijelekParositasaService {
public:
    static inline const QString Cim = QStringLiteral("Iratttári tételek párosítása központi irattári tételekkel");

    IrattarijelekParositasaService(QSqlDatabase db, int userID);

    // --- the trees: left the central plan of :Ev, right the office's; the branch levels bind
    // :AgazatCsoportID, the item levels :IktAgazatID; every level has Megnevezes, items rovidnev ---
    static QString KozpontiCsoportSql();
    static QString KozpontiAgazatSql();
    static QString KozpontiTetelSql();
    static QString HelyiCsoportSql();
    static QString HelyiAgazatSql();
    static QString HelyiTetelSql();

    // The years of the central items, latest first.
    QList<int> Evek() const;

    // Aktualis of every central item of every year := the kind's column (from the kind map),
    // then the year's item codes prepared. A kind outside the map changes nothing and returns
    // false.
    bool TipusValasztas(int tipusID, int ev);
    // The year's central item codes prepared (Iktaktualiskozpontiiratarijel).
    void Aktualis(int ev);

    // Whether the local branch is paired with the central branch.
    bool Parositott(const QVariant &helyiAgazatID, const QVariant &kozpontiAgazatID) const;
    // Active items of the local branch.
    int TetelDb(const QVariant &helyiAgazatID) const;

    // ">" on two branches: a branch paired with this central branch takes its AGAgazat,
    // AGSzam, AgBetu and AGnev; an unpaired one, or one paired with another central branch,
    // with the same AGAgazat is paired with it and takes the same fields. AGSajat := false.
    // Returns whether the local branch changed.
    bool AgazatFrissites(const QVariant &helyiAgazatID, const QVariant &kozpontiAgazatID);
    // ">" on two items: when their branches are paired the local item takes the central
    // item's ugykorszam, Megnevezes, LtID and selejtid and its code is composed anew.
    bool TetelFrissites(const QVariant &helyiTetelID, const QVariant &helyiAgazatID, const QVariant &kozpontiTetelID,
                        const QVariant &kozpontiAgazatID, int ev);
    // "+ >": when the branches are paired, a local item made from the central item under the
    // local branch; its key, or null when nothing was inserted.
    QVariant UjTetel(const QVariant &kozpontiTetelID, const QVariant &helyiAgazatID, const QVariant &kozpontiAgazatID,
                     int ev);
    // "+ >"'s second step, on the branches current after its first (after a reload, the first
    // ones): an unpaired local branch with the central branch's AGAgazat is paired with it; a
    // local branch then paired that has items gets a local item made from the central item,
    // unless it holds an active item of that item number already. Returns whether anything
    // changed.
    bool UjTetelMasodikLepes(const QVariant &helyiAgazatID, const QVariant &kozpontiAgazatID,
                             const QVariant &kozpontiTetelID, int ev);
    // "+> >": when the branches are paired and the local branch has no items, a local item for
    // every active central item of the central branch and year, all in one transaction. An
    // unpaired local branch with the same AGAgazat and no items is paired first when parosit
    // is set. Returns the number of items inserted.
    int OsszesUjTetel(const QVariant &helyiAgazatID, const QVariant &kozpontiAgazatID, int ev, bool parosit);

private:
    void tetelBeszuras(const QVariant &kozpontiTetelID, const QVariant &helyiAgazatID, int ev);
    bool agazatParositas(const QVariant &helyiAgazatID, const QVariant &kozpontiAgazatID);

    QSqlDatabase m_db;
    int m_userID = 0;
};
