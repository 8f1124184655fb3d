#pragma once
// The registration templates (IktSablonFoszam, IktSablonAlszam) apart from their windows: the
// lists' statements, the main template's save rules and the text of an archive item of
// another year. No widgets.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class SablonService {
public:
    static inline const QString EljarasJellegKerdes = QStringLiteral(
        "Az ügytipushoz megadott eljárás jelleg nem egyezik a beállított eljárás jelleggel ! Folytatja ? ");
    // The subject a new template starts with, and the macros "Makró mezők" offers.
    static inline const QString UjTargy = QStringLiteral("<Ugyfel> <Ugyfelcim>");
    static QStringList Makrok();

    explicit SablonService(QSqlDatabase db);

    // The templates, every column.
    static QString FoszamListSql();
    static QString AlszamListSql();
    // A code list: ID and Megnevezes of table, by name.
    QString KodListaSql(const QString &table) const;
    // A code list with codes: ID and "kod | Megnevezes" as Megnevezes of the active rows, by code.
    QString KodosListaSql(const QString &table) const;
    // Case types: ID, Megnevezes, IktAgazatID, IFEljarasjellegID, by name.
    QString UgytipusSql() const;
    // Active officers (TipusID 1): DolgozoID, DolgozoNev, by name.
    QString DolgozoSql() const;
    // Case-file locations (ID, Megnevezes, Color), without the office's own (onk) ones in an
    // institutional registry.
    QString UgyiratHelyeSql(bool intezmenyi) const;
    // The active archive items of the year (parameter EV): ID and "<valid code> <name>" as
    // Megnevezes, by code.
    QString IrattariJelSql() const;
    // Organisational units: SzervID, SzervNev, by name.
    QString SzervEgysegSql() const;

    // The procedure kind of a case type; 0 for none (or no case type).
    int UgytipusEljarasJellege(const QVariant &ugytipus) const;
    // A main template's procedure kind contradicts its case type's: both given and different.
    static bool EljarasJellegEltero(int ugytipusJellege, const QVariant &sablonJellege);
    // The branch a main template takes from its archive item; null when the item has none.
    QVariant IrattariJelAgazat(const QVariant &irattariJel) const;
    // An archive item as "kod|megnevezes" (a NULL name as a blank); empty when there is none.
    QString IrattariJelSzoveg(const QVariant &irattariJel) const;

private:
    QSqlDatabase m_db;
};
