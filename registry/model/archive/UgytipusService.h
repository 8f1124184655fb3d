#pragma once
// The case types (IktUgyTipus) apart from the window: the list and the lookups of its pages.
// Each case type names a branch of the year, an archive item, a handling time and a
// procedure nature.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class UgytipusService {
public:
    static constexpr int Jog = 11003;
    static inline const QString Cim = QStringLiteral("Ügytípusok");
    // The setting that gives the archive item picker with the branch tree.
    static inline const QString IrataritetelfaKulcs = QStringLiteral("Irataritetelfa");
    static inline const QString EljarasJellegeTabla = QStringLiteral("IktEljarasJellege");

    explicit UgytipusService(QSqlDatabase db);

    static QString ListSql();
    // Branches whose group belongs to the year :Ev, by code; KodNev is code, blank, name.
    static QString AgazatSql();
    // The active archive items of the year :Ev, by code; KodNev is code, blank, name.
    static QString IrattarijelSql();
    // The active procedure natures by code; KodNev is code, " | ", name.
    static QString EljarasJellegeSql();

    // "kod|megnevezes" of an archive item (of any year); empty for none.
    QString TetelSzoveg(const QVariant &id) const;

private:
    QSqlDatabase m_db;
};
