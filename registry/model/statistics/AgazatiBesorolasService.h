#pragma once
// Placing the unclassified cases or collectives of a year under a filing item of the branch
// tree, apart from its two windows: the left list (cases with no branch, or no or zero filing
// item), the three tree levels (groups, branches, the year's items of a branch), the grid of
// the cases already on an item, and the move itself: the item's branch
// and the item written into the case with one UPDATE in a transaction of its own. Values are
// bound. Statements raise DatasetError.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class AgazatiBesorolasService {
public:
    // Main numbers (IFFoszam set) or collectives (IFFoszam empty).
    enum class Fajta { Foszam, Gyujto };
    // The node images: another group, another branch, an own branch, an own group.
    enum Kep { MasCsoport = 0, MasAgazat = 1, SajatAgazat = 2, SajatCsoport = 3 };

    static inline const QString Inicializalas = QStringLiteral("Inicializálás...");
    static inline const QString EvekOlvasasa = QStringLiteral("Iktatott évek ..");
    static inline const QString MindenRendben =
        QStringLiteral("Jelenleg nincs olyan tétel amit be kellene sorolni. Minden tétel besorolása rendben.");

    static QString Cim(Fajta fajta);
    static QString FaFej(Fajta fajta);

    explicit AgazatiBesorolasService(QSqlDatabase db);

    // The left list: :Ev; the book (:IktKonyvID) narrows only with :KellIktKonyvID other than
    // 0; :Hgazat 1 counts a case without branch as unclassified.
    static QString ListaSql(Fajta fajta);
    // The tree: the active groups of :Ev, the active branches of :AgazatCsoportID, the items of
    // :Ev under :IktAgazatID (rovidMegnevezes: the item number, " | ", 16 characters of the name
    // and "..."), ordered by the item number.
    static QString CsoportSql();
    static QString AgazatSql();
    static QString TetelSql();
    // The cases of the kind on item :ID in :Ev.
    static QString JobbSql(Fajta fajta);

    // ">": the case under the item and the item's branch, both or neither.
    void Besorol(const QVariant &foszamID, const QVariant &agazatID, const QVariant &tetelID) const;

private:
    QSqlDatabase m_db;
};
