#pragma once
// Assigning a year's archive items without a branch to the branches of that year, apart from
// its window: the statements of the list and of the tree (groups, branches, the items of a
// branch with their valid code), the years of the register books, and the four moves. Every
// move is one statement in a transaction of its own; ">>" and "<<" are one set-based UPDATE
// each. Values are bound. Statements raise DatasetError.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

class IrattarijelekbesorolasaService {
public:
    static constexpr int Jog = 11040;
    static inline const QString Cim = QStringLiteral("Irattári tételek besorolása");
    static inline const QString ListaFej = QStringLiteral("Ágazattal nem rendelkező tételek listája.");
    static inline const QString FaFej = QStringLiteral(
        "A rendszerben használatban lévő ágazati csoportokon belüli ágazatok és azok alá tartozó irattári tételek. A "
        "bal oldalon lévő besorolatlan irattári tételeket kell a megfelelő ágazatba besorolni a \">\" gombal.");
    static inline const QString Inicializalas = QStringLiteral("Inicializálás...");
    static inline const QString EvekOlvasasa = QStringLiteral("Iktatott évek ..");
    static inline const QString JelekOlvasasa = QStringLiteral("Irattári jelek ..");
    // The node images: another group, a central item, an own group, another item.
    enum Kep { MasCsoport = 0, KozpontiTetel = 2, SajatCsoport = 3, MasTetel = 4 };

    explicit IrattarijelekbesorolasaService(QSqlDatabase db);

    // The left list: the items of :Ev without a branch.
    static QString ListaSql();
    // The tree's items: those of :Ev under :IktAgazatID (TetelNev: the valid code, " | ", 16
    // characters of the name and "..."; Ervenyeskod: the valid code). The groups and branches
    // are those of the archive item tree (IrattarijelService).
    static QString TetelSql();
    // The keys of groups with active branches; of branches with items of :Ev.
    static QString CsoportokAgazattalSql();
    static QString AgazatokTetellelSql();

    // The distinct years of the active register books, latest first.
    QList<int> Evek() const;
    // Active items without a branch, of the year (of every year with 0).
    int BesorolatlanDb(int ev = 0) const;

    // ">": the item under the branch.
    void Besorol(const QVariant &tetelID, const QVariant &agazatID) const;
    // "<": the item without a branch.
    void Visszavesz(const QVariant &tetelID) const;
    // ">>": the listed items still without a branch under the branch, in one statement; the
    // count of items moved.
    int MindBesorol(const QVariantList &tetelIDs, const QVariant &agazatID) const;
    // "<<": the branch's items without a branch, central ones kept, in one statement; the count.
    int MindVisszavesz(const QVariant &agazatID) const;

    // The questions of ">>" and "<<" with the selected node's text.
    static QString MindBesorolKerdes(const QString &csomopont);
    static QString MindVisszaveszKerdes(const QString &csomopont);
    // The label under the tree for an item: its valid code, "-" and its name.
    static QString TetelCimke(const QString &ervenyeskod, const QString &megnevezes);

private:
    QSqlDatabase m_db;
};
