/*
 * Carries values from a stored registration template into the record a window is editing.
 * FoszamSablon and AlszamSablon fetch a template's row as a map, FoszamAtvetel and AlszamAtvetel
 * decide which of its values pass on, and Alkalmaz writes the result into a Dataset. An empty map
 * runs through the whole chain, so a missing template changes no field. In a result map a missing
 * key leaves the record's field as it is, while 0 or an empty text overwrites it.
 */
#include "registry/model/registration/IktSablonAtvetel.h"

#include "platform/data/Dataset.h"
#include "platform/data/SqlRows.h"
#include "registry/model/archive/MakroKiertekelo.h"

#include <QStringList>

namespace {

// FoszamAtvetel sees only the columns listed here, because sablonSor keys its map by these names.
// A new rule needs its column added here too, or it reads an invalid value and counts it as none.
const QStringList FoszamOszlopok{
    QStringLiteral("IFTargy"),          QStringLiteral("IFUgyTipus"),      QStringLiteral("IFIrattariJel"),
    QStringLiteral("IFUgyiratHelye"),   QStringLiteral("IFEloado"),        QStringLiteral("IFEljarastInditotta"),
    QStringLiteral("IFEljarasJellege"), QStringLiteral("IFSzervEgysegID"), QStringLiteral("IFEloirat"),
    QStringLiteral("IFUtoirat"),        QStringLiteral("IFMegjegyzes")};
// The main number's code fields taken only when above 0.
const QStringList FoszamKodok{QStringLiteral("IFUgyiratHelye"), QStringLiteral("IFEloado"),
                              QStringLiteral("IFEljarastInditotta"), QStringLiteral("IFEljarasJellege"),
                              QStringLiteral("IFSzervEgysegID")};

// Serves twice: AlszamSablon appends it to the columns it selects and AlszamAtvetel loops over it,
// so a code added here is both read and taken over.
const QStringList AlszamKodok{
    QStringLiteral("IAHataridoOka"),     QStringLiteral("IAUgyiratJellege"), QStringLiteral("IABekuldo"),
    QStringLiteral("IACimzett"),         QStringLiteral("IAGyujtoEloado"),   QStringLiteral("IAGyujtoEljarasJellege"),
    QStringLiteral("IAHatarozatTipusa"), QStringLiteral("IAHatFormaja"),     QStringLiteral("IAHatHozoSzerv"),
    QStringLiteral("IAHatTartalma"),     QStringLiteral("IARegTevekenyseg")};

// The table, key and column names are spliced into the statement and must therefore be constants
// of the code; only the id is bound. The map's keys keep the spelling of oszlopok, whatever the
// database returns, since values are matched by position.
QVariantMap sablonSor(const QSqlDatabase &db, const QString &tabla, const QString &kulcs, const QVariant &id,
                      const QStringList &oszlopok)
{
    QVariantMap sor;
    if (id.isNull() || !id.isValid())
        return sor;
    const QList<QVariantList> sorok = runRows(
        db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(oszlopok.join(QStringLiteral(", ")), tabla, kulcs),
        {id});
    if (sorok.isEmpty())
        return sor;
    for (int i = 0; i < oszlopok.size(); ++i)
        sor.insert(oszlopok[i], sorok.first().value(i));
    return sor;
}

bool pozitiv(const QVariant &v)
{
    // Null, 0, a negative number and a text that is no number all count as not filled in.
    return !v.isNull() && v.toLongLong() > 0;
}

// The value of a code field, 0 for none.
qint64 kodVagyNulla(const QVariant &v)
{
    return pozitiv(v) ? v.toLongLong() : 0;
}

} // namespace

namespace IktSablonAtvetel {

QVariantMap FoszamSablon(const QSqlDatabase &db, const QVariant &id)
{
    return sablonSor(db, QStringLiteral("IktSablonFoszam"), QStringLiteral("IktSablonFoszamID"), id, FoszamOszlopok);
}

QVariantMap AlszamSablon(const QSqlDatabase &db, const QVariant &id)
{
    return sablonSor(
        db, QStringLiteral("IktSablonAlszam"), QStringLiteral("IktSablonAlszamID"), id,
        QStringList{QStringLiteral("IATargy"), QStringLiteral("IAElintIdo"), QStringLiteral("IAHivatkozasiSzam")}
            + AlszamKodok);
}

QVariantMap FoszamAtvetel(const QVariantMap &sablon)
{
    QVariantMap out;
    if (sablon.isEmpty())
        return out;
    // These three keys are set even when the template holds nothing: an IFUgyTipus that is null
    // gives 0 and replaces the record's value.
    out.insert(QStringLiteral("IFTargy"), sablon.value(QStringLiteral("IFTargy")).toString());
    out.insert(QStringLiteral("IFUgyTipus"), kodVagyNulla(sablon.value(QStringLiteral("IFUgyTipus"))));
    out.insert(QStringLiteral("IFIrattariJel"), kodVagyNulla(sablon.value(QStringLiteral("IFIrattariJel"))));
    // With IFEloado = 0 the key is left out altogether, so Alkalmaz does not touch the officer
    // already in the record; with 12 it becomes 12.
    for (const QString &kod : FoszamKodok)
        if (pozitiv(sablon.value(kod)))
            out.insert(kod, sablon.value(kod).toLongLong());
    for (const char *szoveg : {"IFEloirat", "IFUtoirat", "IFMegjegyzes"})
        out.insert(QString::fromLatin1(szoveg), sablon.value(QString::fromLatin1(szoveg)).toString());
    return out;
}

QVariantMap AlszamAtvetel(const QVariantMap &sablon, const AlszamHely &hely, const QSqlDatabase &db)
{
    QVariantMap out;
    if (sablon.isEmpty())
        return out;
    out.insert(QStringLiteral("IATargy"),
               FillSubjectMacros(sablon.value(QStringLiteral("IATargy")).toString(), QString(), hely.UgyfelID,
                                 hely.JogiSzemelyID, db));
    // In a collective the template's handling time is not even looked at, and gyujtoElintIdo goes
    // in as it stands, empty included.
    if (hely.gyujto)
        out.insert(QStringLiteral("IAElintIdo"), hely.gyujtoElintIdo);
    else if (pozitiv(sablon.value(QStringLiteral("IAElintIdo"))))
        out.insert(QStringLiteral("IAElintIdo"), sablon.value(QStringLiteral("IAElintIdo")).toLongLong());
    for (const QString &kod : AlszamKodok)
        if (pozitiv(sablon.value(kod)))
            out.insert(kod, sablon.value(kod).toLongLong());
    const QString hivatkozas = sablon.value(QStringLiteral("IAHivatkozasiSzam")).toString();
    if (!hivatkozas.isEmpty())
        out.insert(QStringLiteral("IAHivatkozasiSzam"), hivatkozas);
    return out;
}

void Alkalmaz(const QVariantMap &ertekek, Dataset &rekord)
{
    for (auto it = ertekek.cbegin(); it != ertekek.cend(); ++it)
        if (Field *f = rekord.findField(it.key()))
            f->setValue(it.value());
}

} // namespace IktSablonAtvetel
