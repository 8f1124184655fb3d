#pragma once
// The archive items of the local filing plan (IktIrattariJel) apart from their two windows:
// the statements of the tree, the lists and the code lists, the years, the two uniqueness
// rules, the toggled delete, the counts behind the flat list's plan button and the maintenance
// routine IktFoszamkarbantartirattarijel.

#include <QList>
#include <QtGlobal>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class IrattarijelService {
public:
    static constexpr int Jog = 11004;
    static constexpr int JogIrattariTerv = 11039;
    static inline const QString Cim = QStringLiteral("Irattári tételszámok");
    static inline const QString MarRogzitve = QStringLiteral("A megadott adat már rögzítve lett!");
    static inline const QString Torol = QStringLiteral("Töröl");
    static inline const QString Visszaallitas = QStringLiteral("Visszaállítás");
    static inline const QString Besorolas = QStringLiteral("Besorolás");
    // The tip of the empty year.
    static inline const QString TippFejlec = QStringLiteral("Irattári terv készítése");
    static inline const QString TippCim = QStringLiteral("Irattári tételek");
    static inline const QString TippSzakasz = QStringLiteral("Irattaritetelek");
    // The node images of the tree: another group, an adopted branch, an own branch, an own group.
    enum Kep { MasCsoport = 0, AtvettAgazat = 1, SajatAgazat = 2, SajatCsoport = 3 };

    explicit IrattarijelService(QSqlDatabase db);

    // The tree: the active groups of :Ev, the active branches of the group.
    static QString CsoportSql();
    static QString AgazatSql();
    // The items of the branch (:IktAgazatID) with their valid code ervenyeskod.
    static QString AgazatTetelSql();
    // The items of the year (:Ev) for the flat picker.
    static QString EvTetelSql();
    // Delete toggles Aktiv by ID.
    static QString TorlesSql();
    // The code lists: case types by name, every branch by code, disposal and transfer codes.
    static QString UgytipusSql();
    static QString AgazatListaSql();
    static QString SelejtkodSql();
    static QString LevidoSql();

    // The distinct years of active items, latest first.
    QList<int> Evek() const;
    // Whether another item (not id) has the number in the branch and year.
    bool VanUgykorszam(const QString &ugykorszam, const QVariant &agazat, const QVariant &ev, const QVariant &id) const;
    // Whether another item (not id) has the code in the year.
    bool VanKod(const QString &kod, const QVariant &ev, const QVariant &id) const;
    // Active items of the year; of them the central ones.
    int AktivDb(int ev) const;
    int KozpontiDb(int ev) const;
    // Whether the branch is the office's own (AGSajat); null without the branch.
    QVariant AgazatSajat(const QVariant &agazat) const;
    // The item's group and branch; nulls when the item does not exist.
    QVariantList TetelHelye(const QVariant &id) const;
    // IktFoszamkarbantartirattarijel; throws DatasetError on a failure or a non-zero result.
    void TetelekKarbantartasa() const;

    // The empty year's message: with the plan button shown, or pointing to the menu.
    static QString NincsTetel(int ev, bool tervGomb, const QString &gombCim);
    // The text colour of a selected central row: the background's bytes inverted, then the
    // highest bit of the blue byte flipped (a Windows colour's blue byte is its highest).
    static quint32 KontrasztSzin(quint32 hatter);

private:
    QSqlDatabase m_db;
};
