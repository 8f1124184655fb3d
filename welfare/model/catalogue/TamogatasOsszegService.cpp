/*
 * Computes, checks and completes a dated amount row of a legal title, and finds the amount valid
 * on a date. For a save, Elokeszit comes first because it sets the amount that Ellenoriz compares
 * with the limits; TablaKezdetei can supply the other starts for that check, and Befejez then
 * fills the displayed percentage. Elokeszit and Ellenoriz report a problem as text, with an empty
 * string meaning success.
 */
#include "welfare/model/catalogue/TamogatasOsszegService.h"
#include "common/model/base/DataModuleOn.h"

#include "welfare/model/catalogue/KedvOsszegService.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

// Any ID other than these two, an unknown one included, falls to the pension minimum. The result
// decides which fields Elokeszit empties.
TamogatasOsszegMod TamogatasOsszegModFor(int ellFormaID)
{
    return ellFormaID == 5013 || ellFormaID == 5037 ? TamogatasOsszegMod::TeritesiDij
                                                    : TamogatasOsszegMod::Nyugdijminimum;
}

// Works in 128-bit integers so that an exact half is recognised. 50 percent of 5 gives whole 2 and
// a rest of exactly half; 2 is even, so the result is 2. 50 percent of 7 gives 3 and a half; 3 is
// odd, so the result is 4.
Currency SzazalekKerekitve(Currency base, double pct)
{
    // Exact: the percentage in ten-thousandths times the amount in ten-thousandths.
    const __int128 pctRaw = static_cast<__int128>(std::llround(pct * Currency::Scale));
    const __int128 num = pctRaw * base.raw();
    const __int128 den = static_cast<__int128>(100) * Currency::Scale * Currency::Scale;
    __int128 whole = num / den;
    __int128 rest = num % den;
    // Division truncates toward zero, so a negative result has a negative rest and rounds away
    // from zero by decrementing: -3.5 becomes -4, -2.5 stays -2.
    if (rest < 0) {
        rest = -rest;
        if (2 * rest > den || (2 * rest == den && whole % 2 != 0))
            --whole;
    } else if (2 * rest > den || (2 * rest == den && whole % 2 != 0)) {
        ++whole;
    }
    return Currency::fromInt(static_cast<std::int64_t>(whole));
}

TamogatasOsszegService::TamogatasOsszegService(const QSqlDatabase &db)
    : m_db(db)
{
}

QString TamogatasOsszegService::Elokeszit(TamogatasOsszegSor &sor, TamogatasOsszegMod mod) const
{
    sor.PenznemID = 1;
    sor.KepletID = QVariant();
    if (mod == TamogatasOsszegMod::TeritesiDij) {
        sor.Szazalek.reset();
    } else {
        sor.TeritesiDijSzazalek.reset();
        sor.TeritesiDij.reset();
    }
    // When the percentage, the fee or the start that a computation needs is missing, the typed
    // Osszeg stays.
    if (!sor.Szazalek && sor.TeritesiDijSzazalek) {
        if (sor.TeritesiDij)
            sor.Osszeg = SzazalekKerekitve(*sor.TeritesiDij, *sor.TeritesiDijSzazalek);
    } else if (sor.Szazalek && sor.Kezdete.isValid()) {
        const auto minimum = KedvOsszegService(m_db).JogcimOsszegNyugdijminimum(sor.Kezdete);
        // The lookup wants a row strictly before the start, so the message names the day before:
        // for a start on 1 January, 31 December.
        if (!minimum)
            return KedvOsszegService::HianyUzenet(sor.Kezdete.date().addDays(-1));
        sor.Osszeg = SzazalekKerekitve(*minimum, *sor.Szazalek);
    }
    return {};
}

QString TamogatasOsszegService::Ellenoriz(const TamogatasOsszegSor &sor, const QList<QDateTime> &masikKezdetek,
                                          const JogcimHatarok &hatarok)
{
    if (sor.Kezdete.isValid() && masikKezdetek.contains(sor.Kezdete))
        return QStringLiteral("A megadott adat már rögzítve lett!");
    if (sor.Osszeg && ((hatarok.Min && *sor.Osszeg < *hatarok.Min) || (hatarok.Max && *sor.Osszeg > *hatarok.Max)))
        return QStringLiteral("Az összegnek az alábbi értékhatáron belül kell lennie:\r%1 - %2")
            .arg(HatarSzoveg(hatarok.Min), HatarSzoveg(hatarok.Max));
    return {};
}

void TamogatasOsszegService::Befejez(TamogatasOsszegSor &sor)
{
    // Elokeszit empties Szazalek again in fee mode, so the copied value does not disturb a later
    // save.
    if (!sor.Szazalek && sor.TeritesiDijSzazalek)
        sor.Szazalek = sor.TeritesiDijSzazalek;
}

QString TamogatasOsszegService::HatarSzoveg(const std::optional<Currency> &value)
{
    if (!value)
        return {};
    QString text = value->toPlainString(4, QLatin1Char(','));
    // The comma stops the loop before the whole part: "28500,0000" becomes "28500," and then
    // "28500".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

QList<QDateTime> TamogatasOsszegService::TablaKezdetei(const QString &tempTable, const QVariant &kiveve) const
{
    // A table name cannot be bound as a value and goes into the statement as text, so it has to
    // match this pattern first.
    static const QRegularExpression pattern(QStringLiteral("^temp_[A-Za-z0-9_]{1,100}$"));
    if (!pattern.match(tempTable).hasMatch())
        throw DatasetError(QStringLiteral("Érvénytelen munkatábla: %1").arg(tempTable));
    const Dialect &d = Dialect::of(m_db);
    // With NULL bound, the <> test would hold for no row, hence a separate statement when nothing
    // is left out.
    QSqlQuery q = kiveve.isNull()
        ? RunQueryOn(m_db, QStringLiteral("SELECT Kezdete FROM %1").arg(tempTable))
        : RunQueryOn(m_db, QStringLiteral("SELECT Kezdete FROM %1 WHERE TempTableID <> ?").arg(tempTable), {kiveve});
    QList<QDateTime> starts;
    while (q.next())
        starts << d.dateTimeFromSql(q.value(0));
    return starts;
}

std::optional<Currency> TamogatasOsszegService::GetJogcimAlapOsszeg(int jogcimID, const QDateTime &datum) const
{
    const Dialect &d = Dialect::of(m_db);
    QSqlQuery q = RunQueryOn(m_db,
                             d.limit(QStringLiteral("SELECT Osszeg FROM EllJogcimOsszeg WHERE JogcimID = ? AND ? >= "
                                                    "Kezdete ORDER BY Kezdete DESC"),
                                     1),
                             {jogcimID, d.dateTimeToSql(datum)});
    // A NULL amount in the latest row gives no value; an earlier row is not tried.
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return d.currencyFromSql(q.value(0));
}
