/*
 * Computes late-payment interest day by day from the rates stored in SzlaPotlekMerteke. The
 * calculation is a routine body that takes named parameters and answers with one row, so it can be
 * called by name from the registry or through the typed KesedelmiSzamit, which packs the
 * parameters, runs the same body and unpacks the row or the error.
 */
#include "common/model/base/KesedelmiSzamitas.h"

#include "database/Routines.h"
#include "platform/data/Dialect.h"
#include "platform/data/RowSet.h"

#include <QVariantMap>

namespace {

constexpr int KesedelmiHibaKod = 50001;

// Takes an amount as a Currency or as text. A missing or unreadable value gives alap, so a bad
// Toke counts as 0 and a bad Szorzo as 1.
Currency parameterOsszeg(const QVariant &v, Currency alap)
{
    if (v.isNull() || !v.isValid())
        return alap;
    if (v.typeId() == QMetaType::fromType<Currency>().id())
        return v.value<Currency>();
    return Currency::parse(v.toString()).value_or(alap);
}

} // namespace

QDate RutinParameterNap(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString();
    // Only the first ten characters are read, so a time after the date is dropped:
    // "2024-03-05T10:00" gives 5 March 2024.
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(s.left(10), QStringLiteral("yyyy.MM.dd"));
    return d;
}

// The rates are read once, then summed day by day in ten-thousandths of a percent, so the result
// is exact before its one rounding to ten-thousandths of a forint.
int szlaKesedelmiSzamit(RoutineCall &c)
{
    const Dialect &d = c.dialect();
    const Currency toke = parameterOsszeg(c.param(QStringLiteral("Toke")), Currency());
    const QDate kezdete = RutinParameterNap(c.param(QStringLiteral("Kezdete")));
    const QDate vege = RutinParameterNap(c.param(QStringLiteral("Vege")));
    const Currency szorzo = parameterOsszeg(c.param(QStringLiteral("Szorzo")), Currency::fromInt(1));
    c.result().columns = {QStringLiteral("res")};
    // An unreadable date also ends here with a row of 0, not with an error; the row is added so
    // that the caller finds a result.
    if (!kezdete.isValid() || !vege.isValid() || vege <= kezdete) {
        c.result().rows << QVariantList{QVariant::fromValue(Currency())};
        return 0;
    }
    // Rates starting before Kezdete are needed too, as one of them may still be in force on the
    // first day. The loop below relies on the order by date.
    const RowSet mertekek = c.select(QStringLiteral("SELECT Kezdete, Mertek FROM SzlaPotlekMerteke "
                                                    "WHERE Tipus = 1 AND Kezdete <= ? ORDER BY Kezdete"),
                                     {d.dateTimeToSql(QDateTime(vege, QTime(0, 0)))});
    __int128 osszeg = 0; // rate ten-thousandths summed over the days
    int i = -1;
    // The starting day itself bears no interest: from 1 March to 11 March ten days are counted.
    for (QDate nap = kezdete.addDays(1); nap <= vege; nap = nap.addDays(1)) {
        // Moves on to the last rate that has started by this day; i never steps back, because both
        // the days and the rates ascend.
        while (i + 1 < mertekek.size() && !mertekek.value(i + 1, 0).isNull()
               && d.dateTimeFromSql(mertekek.value(i + 1, 0)).date() <= nap)
            ++i;
        // Only days before the first rate can lack one. The calculation stops there instead of
        // counting them at zero.
        if (i < 0)
            throw RoutineError(KesedelmiHibaKod, QStringLiteral("Nincs megadva késedelmi pótlék mérték erre a napra: ")
                                                     + nap.toString(QStringLiteral("yyyy.MM.dd")));
        osszeg += d.currencyFromSql(mertekek.value(i, 1)).raw();
    }
    // toke.raw * osszeg * szorzo.raw / (100 * 365 * Scale * Scale), half away from zero.
    const __int128 szamlalo = __int128(toke.raw()) * osszeg * szorzo.raw();
    // Three raw factors carry Scale three times; dividing by it twice leaves a raw amount. With a
    // Scale of 10000, a capital of 100000 for 10 days at 7.3 percent and Szorzo 1 give 1000000000
    // * 730000 * 10000 / 3650000000000 = 2000000, that is 200 forints. A capital ten times larger
    // would already overflow 64 bits in the product.
    const __int128 nevezo = __int128(100) * 365 * Currency::Scale * Currency::Scale;
    __int128 eredmeny = szamlalo / nevezo;
    // Division truncates toward zero and the remainder takes the numerator's sign, hence a
    // separate branch for negative amounts.
    const __int128 maradek = szamlalo % nevezo;
    if (maradek * 2 >= nevezo)
        ++eredmeny;
    else if (maradek * 2 <= -nevezo)
        --eredmeny;
    c.result().rows << QVariantList{QVariant::fromValue(Currency::fromRaw(qint64(eredmeny)))};
    return 0;
}

void registerKesedelmiSzamit()
{
    auto &r = RoutineRegistry::instance();
    r.add(QStringLiteral("szlaKesedelmiSzamit"), szlaKesedelmiSzamit);
    // These names must match the ones the body reads with c.param.
    r.setParameters(QStringLiteral("szlaKesedelmiSzamit"), {QStringLiteral("Toke"), QStringLiteral("Kezdete"),
                                                            QStringLiteral("Vege"), QStringLiteral("Szorzo")});
}

KesedelmiEredmeny KesedelmiSzamit(const QSqlDatabase &db, Currency toke, const QDate &kezdete, const QDate &vege,
                                  Currency szorzo)
{
    KesedelmiEredmeny k;
    QVariantMap p;
    p.insert(QStringLiteral("Toke"), QVariant::fromValue(toke));
    p.insert(QStringLiteral("Kezdete"), kezdete);
    p.insert(QStringLiteral("Vege"), vege);
    p.insert(QStringLiteral("Szorzo"), QVariant::fromValue(szorzo));
    const RoutineResult r = RoutineRegistry::run(db, QStringLiteral("szlaKesedelmiSzamit"), szlaKesedelmiSzamit, p);
    // On failure Osszeg keeps its default, so callers must look at Ok before using it.
    if (!r.ok()) {
        k.Hiba = r.message;
        return k;
    }
    k.Ok = true;
    k.Osszeg = r.rows.value(0, 0).value<Currency>().roundedToWhole();
    return k;
}
