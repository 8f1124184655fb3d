/*
 * Supplies the SQL text behind the template windows' lists and answers a few lookups on code
 * tables. The list methods only build a statement and return it, so running it and binding its
 * parameters is the caller's job. The lookups run at once on m_db and turn a missing value into 0,
 * a null QVariant or an empty string. Dialect is asked for whatever differs between databases:
 * identifier quoting, Hungarian collation and string joining.
 */
#include "registry/model/registration/SablonService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

SablonService::SablonService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QStringList SablonService::Makrok()
{
    return {QStringLiteral("<Ugyfel>"), QStringLiteral("<Ugyfelcim>"), QStringLiteral("<Adotargy>")};
}

// No ORDER BY here or in AlszamListSql, so the rows come in no guaranteed order.
QString SablonService::FoszamListSql()
{
    return QStringLiteral("SELECT IktSablonFoszamID, IktSablonFoszamNev, IFTargy, IFUgyTipus, IFIrattariJel, "
                          "IFAgazatID, IFSzervEgysegID, IFUgyiratHelye, IFEloado, IFEljarastInditotta, "
                          "IFEljarasJellege, IFEloirat, IFUtoirat, IFMegjegyzes, IFIktatoKonyvID, Aktiv\n"
                          "FROM IktSablonFoszam");
}

QString SablonService::AlszamListSql()
{
    return QStringLiteral("SELECT IktSablonAlszamID, IktSablonFoszamID, IktSablonAlszamNev, IATargy, IAElintIdo, "
                          "IAHataridoOka, IAUgyiratJellege, IABekuldo, IACimzett, IAHivatkozasiSzam, IAGyujtoEloado, "
                          "IAGyujtoEljarasJellege, IAHatFormaja, IAHatarozatTipusa, IAHatHozoSzerv, IAHatTartalma, "
                          "IARegTevekenyseg, IAMellekletek, IAMegjegyzes, Aktiv\n"
                          "FROM IktSablonAlszam");
}

QString SablonService::KodListaSql(const QString &table) const
{
    // A table name cannot be a bound value, so it is quoted as an identifier and put into the
    // text.
    const Dialect &d = Dialect::of(m_db);
    return QStringLiteral("SELECT ID, Megnevezes FROM %1 ORDER BY %2")
        .arg(d.quoteIdentifier(table), d.collateHu(QStringLiteral("Megnevezes")));
}

QString SablonService::KodosListaSql(const QString &table) const
{
    const Dialect &d = Dialect::of(m_db);
    // The pieces given to concat are SQL expressions, hence the inner quotes in ' | '. A row with
    // Kod 12 and Megnevezes Adó reads "12 | Adó". Sorting uses the bare Kod column, not the joined
    // text.
    return QStringLiteral("SELECT ID, %1 AS Megnevezes FROM %2 WHERE Aktiv = 1 ORDER BY Kod")
        .arg(d.concat({QStringLiteral("Kod"), QStringLiteral("' | '"), QStringLiteral("Megnevezes")}),
             d.quoteIdentifier(table));
}

QString SablonService::UgytipusSql() const
{
    return QStringLiteral("SELECT ID, Megnevezes, IktAgazatID, IFEljarasjellegID FROM IktUgyTipus ORDER BY %1")
        .arg(Dialect::of(m_db).collateHu(QStringLiteral("Megnevezes")));
}

QString SablonService::DolgozoSql() const
{
    return QStringLiteral("SELECT DolgozoID, DolgozoNev FROM Dolgozo WHERE Aktiv = 1 AND TipusID = 1 ORDER BY %1")
        .arg(Dialect::of(m_db).collateHu(QStringLiteral("DolgozoNev")));
}

QString SablonService::UgyiratHelyeSql(bool intezmenyi) const
{
    // For an institutional registry Onk = 0 keeps only rows that hold a real 0; a NULL Onk fails
    // the comparison and is dropped too.
    return QStringLiteral("SELECT ID, Megnevezes, Color FROM IktUgyiratHelye%1 ORDER BY %2")
        .arg(intezmenyi ? QStringLiteral(" WHERE Onk = 0") : QString(),
             Dialect::of(m_db).collateHu(QStringLiteral("Megnevezes")));
}

QString SablonService::IrattariJelSql() const
{
    // :EV stays in the text as a named placeholder that must be bound before the statement runs.
    // The coalesce falls back to the plain Kod when the database function gives NULL.
    return QStringLiteral("SELECT ID, %1 AS Megnevezes FROM IktIrattariJel WHERE Aktiv = 1 AND ev = :EV ORDER BY Kod")
        .arg(Dialect::of(m_db).concat(
            {QStringLiteral("coalesce(IKtIrattaritetelszamGeneralas(ev, ID, IktAgazatID, selejtid, LtID), Kod)"),
             QStringLiteral("' '"), QStringLiteral("Megnevezes")}));
}

QString SablonService::SzervEgysegSql() const
{
    return QStringLiteral("SELECT SzervID, SzervNev FROM IktSzervEgyseg ORDER BY %1")
        .arg(Dialect::of(m_db).collateHu(QStringLiteral("SzervNev")));
}

int SablonService::UgytipusEljarasJellege(const QVariant &ugytipus) const
{
    // Without a case type no query is sent.
    if (ugytipus.isNull() || !ugytipus.isValid())
        return 0;
    return runScalar(m_db, QStringLiteral("SELECT IFEljarasjellegID FROM IktUgyTipus WHERE ID = ?"), {ugytipus})
        .toInt();
}

bool SablonService::EljarasJellegEltero(int ugytipusJellege, const QVariant &sablonJellege)
{
    // 0 and NULL both mean "not given", and a missing side never counts as a conflict: 3 against 5
    // is true, while 0 against 5 or 3 against NULL is false.
    const int sajat = sablonJellege.isNull() ? 0 : sablonJellege.toInt();
    return ugytipusJellege != 0 && sajat != 0 && ugytipusJellege != sajat;
}

QVariant SablonService::IrattariJelAgazat(const QVariant &irattariJel) const
{
    const QVariant agazat = runScalar(m_db, QStringLiteral("SELECT IktAgazatID FROM IktIrattariJel WHERE ID = ?"),
                                      {irattariJel});
    // A stored 0 and a NULL are both answered as a null QVariant, so callers have one form of "no
    // branch" to test.
    return agazat.isNull() || agazat.toInt() == 0 ? QVariant() : QVariant(agazat.toInt());
}

QString SablonService::IrattariJelSzoveg(const QVariant &irattariJel) const
{
    if (irattariJel.isNull() || !irattariJel.isValid())
        return {};
    QSqlQuery q = runStatement(m_db, QStringLiteral("SELECT Kod, Megnevezes FROM IktIrattariJel WHERE ID = ?"),
                               {irattariJel});
    if (!q.next())
        return {};
    // The separator stays even without a name: Kod A1 with a NULL Megnevezes gives "A1|" followed
    // by one blank.
    const QString nev = q.value(1).isNull() ? QStringLiteral(" ") : q.value(1).toString();
    return q.value(0).toString() + u'|' + nev;
}
