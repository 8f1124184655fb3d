/*
 * Works out and checks the amounts of a grant's prescriptions, and keeps the parameter rows that
 * the calculators leave in the database. The functions hold nothing in memory between calls; what
 * ties them together is the Handle column, where a token marks the rows of one program instance.
 * KalkulatorValasztas picks a calculator, SavSzamitas or LakasKiegeszites delivers its amount, and
 * SavKerdes words the question about a band. After that the marked rows are either dated by
 * ParameterHonap, dropped by one of the ParameterElvetes functions, or bound to the grant by
 * FogyEgysegTarolas. Table names passed in are quoted as identifiers, because a name cannot be
 * bound like a value.
 */
#include "welfare/model/grants/EloirasService.h"

#include "database/Routines.h"
#include "welfare/model/grants/EloirasRoutines.h"
#include "welfare/model/meanstest/FogyEgysegService.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>
#include <algorithm>
#include <array>

namespace EloirasService {

namespace {

template <std::size_t N>
bool esKozott(const std::array<int, N> &set, int v)
{
    return std::find(set.begin(), set.end(), v) != set.end();
}

// Gives midnight at the start of the day, so ranges built from it take a closed lower and an open
// upper bound.
QVariant esDatum(const Dialect &d, const QDate &day)
{
    return d.dateTimeToSql(QDateTime(day, QTime(0, 0)));
}

// The kind of an add-on value row, as a condition on EllAddons.
const QString AddonsFajta =
    QStringLiteral("(SELECT Z.AddTorzsID FROM EllAddonsMov Z WHERE Z.AddonsMovID = EllAddons.AddonsMovID) = ?");

} // namespace

bool AktivKoru(int f)
{
    return esKozott(std::array{2102, 2116, 2221, 2222}, f);
}

bool LakasFenntartas(int f)
{
    return esKozott(std::array{2103, 2201, 5001, 5002}, f);
}

bool Ovodaztatasi(int f)
{
    return f == 1210 || f == 1211;
}

bool Kozgyogy(int f)
{
    return esKozott(std::array{5027, 5007, 2210}, f);
}

// The kind is tested before the two settings, so 2116 with jovSzamolas 1 and szamolasTip 0 still
// gets no calculator, only its own hint. Moving the settings' branches up would change that.
KalkulatorKotes KalkulatorValasztas(int ellForma, int jovSzamolas, int szamolasTip)
{
    KalkulatorKotes k;
    k.hint = QStringLiteral("Összeg számolása");
    if (ellForma == 2116 || ellForma == 2221) {
        k.hint = QStringLiteral("Foglalkoztatást helyettesítő támogatás");
    } else if (ellForma == 2102 || ellForma == 2222) {
        k.hint = QStringLiteral("Rerndszeres szociális segély számítás");
    } else if (Ovodaztatasi(ellForma)) {
        k.kalkulator = Kalkulator::Ovodaztatasi;
    } else if (jovSzamolas == 1 && szamolasTip == 1) {
        // This test is nested so that a kind outside the housing set ends here with Nincs. For
        // example 2103 with 1 and 1 gets LakasFenntartas, while 2210 with the same settings gets a
        // disabled button.
        if (LakasFenntartas(ellForma))
            k.kalkulator = Kalkulator::LakasFenntartas;
    } else if (jovSzamolas == 1 && (szamolasTip == 0 || szamolasTip == 2)) {
        k.kalkulator = Kalkulator::FogyEgyseg;
    } else if (jovSzamolas == 0 && szamolasTip == 2) {
        k.kalkulator = Kalkulator::JovSavok;
    }
    return k;
}

// Takes the newest row whose Kezdete lies before midnight of the following day. For 15 March the
// bound is 16 March 00:00, so a row starting on the 15th at 14:30 is still found. A missing title
// or an invalid day returns the empty proposal without a query.
JogcimOsszegJavaslat JogcimOsszeg(const QSqlDatabase &db, const QVariant &jogcimID, const QDate &datum)
{
    JogcimOsszegJavaslat j;
    if (jogcimID.isNull() || !jogcimID.isValid() || !datum.isValid())
        return j;
    const Dialect &d = Dialect::of(db);
    // Every row starting on the day counts, whatever its time.
    QSqlQuery q = runStatement(db,
                               d.limit(QStringLiteral("SELECT Osszeg, PenznemID, KepletID FROM EllJogcimOsszeg "
                                                      "WHERE JogcimID = ? AND Kezdete < ? ORDER BY Kezdete DESC"),
                                       1),
                               {jogcimID, esDatum(d, datum.addDays(1))});
    if (!q.next())
        return j;
    // Set before the amount is known, so a caller can tell a missing row from a row that yields no
    // amount.
    j.talalt = true;
    j.penznem = q.value(1);
    const QVariant keplet = q.value(2);
    // A formula takes precedence over the row's Osszeg, which is not used as a fallback when the
    // formula fails.
    if (!keplet.isNull()) {
        const RoutineResult r = KepletErtek(db, keplet, QDateTime(datum, QTime(0, 0)));
        const QVariant v = r.rows.isEmpty() ? QVariant() : r.rows.value(0, 0);
        // An error code, an empty result and a null value all count as a failed formula, and
        // osszeg stays unset.
        if (r.code != 0 || v.isNull())
            j.kepletHiba = true;
        else
            j.osszeg = v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>()
                                                                         : d.currencyFromSql(v);
    } else if (!q.value(0).isNull()) {
        // Reached only without a formula. If Osszeg is null too, the result is talalt with neither
        // an amount nor kepletHiba.
        j.osszeg = d.currencyFromSql(q.value(0));
    }
    return j;
}

// Both limits are inclusive: with a minimum of 1000 and a maximum of 5000, the amounts 1000 and
// 5000 pass and 999 gives the first message. The minimum is tested first, so at most one message
// comes back.
QString OsszegHatarUzenet(Currency osszeg, const QVariant &minOsszeg, const QVariant &maxOsszeg)
{
    const auto penz = [](const QVariant &v) {
        // A limit may arrive as a Currency or as text; text that does not parse is taken as a
        // default Currency.
        return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>()
                                                               : Currency::parse(v.toString()).value_or(Currency());
    };
    if (!minOsszeg.isNull() && minOsszeg.isValid() && osszeg < penz(minOsszeg))
        return QStringLiteral("Az összeg kisebb mint a megengedett minimum: ")
            + KerelemSzamitas::OsszegSzoveg(penz(minOsszeg));
    if (!maxOsszeg.isNull() && maxOsszeg.isValid() && osszeg > penz(maxOsszeg))
        return QStringLiteral("Az összeg nagyobb mint a megengedett maximum: ")
            + KerelemSzamitas::OsszegSzoveg(penz(maxOsszeg));
    return {};
}

QVariant LegutobbiDatum(const QSqlDatabase &db, const QString &table, const QVariant &sajatID)
{
    const Dialect &d = Dialect::of(db);
    QString sql = QStringLiteral("SELECT MAX(EloirasDatum) FROM %1").arg(d.quoteIdentifier(table));
    QVariantList binds;
    // The condition is added only for a real identifier. Bound to null, the comparison would be
    // true for no row and the maximum would come back null.
    if (!sajatID.isNull() && sajatID.isValid()) {
        sql += QStringLiteral(" WHERE EloirasID <> ?");
        binds << sajatID;
    }
    const QVariant v = runScalar(db, sql, binds);
    // MAX over no rows is NULL, which becomes a null QVariant here and not an invalid date.
    return v.isNull() ? QVariant() : QVariant(d.dateTimeFromSql(v));
}

// Compares the full timestamp, so rows of the same day with different times do not count as equal.
// Passing the edited row's own identifier keeps it from being counted as its own duplicate.
int AzonosDatumu(const QSqlDatabase &db, const QString &table, const QDateTime &datum, const QVariant &sajatID)
{
    const Dialect &d = Dialect::of(db);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EloirasDatum = ?").arg(d.quoteIdentifier(table));
    QVariantList binds{d.dateTimeToSql(datum)};
    if (!sajatID.isNull() && sajatID.isValid()) {
        sql += QStringLiteral(" AND EloirasID <> ?");
        binds << sajatID;
    }
    return runScalar(db, sql, binds).toInt();
}

int Sorok(const QSqlDatabase &db, const QString &table)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(Dialect::of(db).quoteIdentifier(table)))
        .toInt();
}

// The test of A comes first, so a result of zero or less ignores S even when normativ is 4. A
// itself is handed back unchanged in each case.
LftKiegEredmeny LakasKiegeszites(const LftKiegSzabaly &szabaly, Currency A, int normativ, Currency S)
{
    if (A <= Currency())
        return {Currency(), A};
    if (normativ == 4)
        return {S, A};
    return lftKiegeszites(szabaly, A);
}

// With halves going to the even neighbour, 28500.50 becomes 28500 and 28501.50 becomes 28502.
Currency FogyEgysegJovKerekitve(Currency jov)
{
    return kerekitesParosra(jov);
}

// Finds the band for the income and legal status first, then takes the amount either from the
// legal title or from the band itself. Without a matching band talalt stays false and the other
// fields keep their defaults.
SavEredmeny SavSzamitas(const QSqlDatabase &db, int ellForma, const QVariant &jogcimID, const QDate &folyositas,
                        Currency egyfoJov, const QVariant &jogallas)
{
    SavEredmeny e;
    const KerelemSzamitas::Szamitas s(db);
    const std::optional<KerelemSzamitas::JovSavSor> sav =
        KerelemSzamitas::JovSavValasztas(s.JovSavok(ellForma), egyfoJov, jogallas);
    if (!sav)
        return e;
    e.talalt = true;
    e.savSzoveg = KerelemSzamitas::JovSavSzoveg(*sav);
    if (sav->JogcimOsszegSet) {
        std::optional<Currency> osszeg;
        try {
            osszeg = s.JogcimOsszeg(jogcimID, folyositas);
        } catch (...) {
            // A failed look-up reads as a missing amount.
        }
        // Covers both a look-up that threw and one that found nothing; the caller sees the flag
        // together with an empty osszeg.
        if (!osszeg)
            e.jogcimOsszegHianyzik = true;
        e.osszeg = osszeg;
    } else {
        // A band without an amount of its own counts as a default Currency, so
        // jogcimOsszegHianyzik is raised only for bands that refer to the title.
        e.osszeg = sav->Osszeg.value_or(Currency());
    }
    return e;
}

QString SavKerdes(bool fogyEgyseg, Currency egyfoJov, const QString &savSzoveg, Currency osszeg)
{
    const QString szoveg = fogyEgyseg ? QStringLiteral("egy fogyasztási egységre jutó jövedelem")
                                      : QStringLiteral("egy főre jutó jövedelem");
    return szoveg + QStringLiteral(": ") + KerelemSzamitas::OsszegSzoveg(egyfoJov) + QLatin1Char('\r')
        + QStringLiteral("Jövedelem határ: ") + savSzoveg + QLatin1Char('\r') + QStringLiteral("A számolt összeg:")
        + KerelemSzamitas::OsszegSzoveg(osszeg);
}

// The delete and the updates share one transaction, so a failure cannot leave the month cleared
// but this instance's rows undated.
void ParameterHonap(const QSqlDatabase &db, int ellForma, qint64 token, const QDate &datum, const QVariant &felvetelID,
                    const QVariant &kerelemID, bool felvetelSzerkesztes)
{
    const Dialect &d = Dialect::of(db);
    runInTransaction(db, [&] {
        if (AktivKoru(ellForma)) {
            if (felvetelSzerkesztes) {
                // The month is a half-open range: a date of 15 February 2024 covers 1 February up
                // to, but not including, 1 March. A row with an EllFelvetelID is matched by that
                // alone; KerelemID decides only where the row has no grant. The Handle condition
                // spares the rows of this instance, which are dated next.
                const QDate honap(datum.year(), datum.month(), 1);
                const QVariant kerelem = kerelemID.isNull() || !kerelemID.isValid() ? QVariant(0) : kerelemID;
                runStatement(db,
                             QStringLiteral("DELETE FROM EllRSzSParameter WHERE ((EllFelvetelID IS NOT NULL AND "
                                            "EllFelvetelID = ?) OR (EllFelvetelID IS NULL AND KerelemID IS NOT NULL "
                                            "AND KerelemID = ?)) AND Datum >= ? AND Datum < ? AND Handle <> ?"),
                             {felvetelID.isNull() ? QVariant(0) : felvetelID, kerelem, esDatum(d, honap),
                              esDatum(d, honap.addMonths(1)), token});
            }
            runStatement(db, QStringLiteral("UPDATE EllRSzSParameter SET Datum = ? WHERE Handle = ?"),
                         {esDatum(d, datum), token});
        }
        // The two code sets have no kind in common, so a call touches at most one of the parameter
        // tables.
        if (LakasFenntartas(ellForma))
            runStatement(db, QStringLiteral("UPDATE EllLftParameter SET Datum = ? WHERE Handle = ?"),
                         {esDatum(d, datum), token});
    });
}

// A kind in neither set has no parameter rows here and the call does nothing.
void ParameterElvetes(const QSqlDatabase &db, int ellForma, qint64 token)
{
    if (AktivKoru(ellForma))
        runStatement(db, QStringLiteral("DELETE FROM EllRSzSParameter WHERE Handle = ?"), {token});
    else if (LakasFenntartas(ellForma))
        runStatement(db, QStringLiteral("DELETE FROM EllLftParameter WHERE Handle = ?"), {token});
}

// Needs no kind: it clears the token's rows from both tables, and either both deletes take effect
// or neither does.
void ParameterElvetesMind(const QSqlDatabase &db, qint64 token)
{
    runInTransaction(db, [&] {
        runStatement(db, QStringLiteral("DELETE FROM EllLftParameter WHERE Handle = ?"), {token});
        runStatement(db, QStringLiteral("DELETE FROM EllRSzSParameter WHERE Handle = ?"), {token});
    });
}

// Deletes without a condition, so the caller must pass a table whose whole content may go.
void TablaUrites(const QSqlDatabase &db, const QString &table)
{
    runStatement(db, QStringLiteral("DELETE FROM %1").arg(Dialect::of(db).quoteIdentifier(table)));
}

void PostKYGAdatok(const QSqlDatabase &db, const QVariant &felvetelID, const QVariant &egyeni, const QVariant &eseti)
{
    // A missing value, or text that does not parse, yields no amount, and the field is then
    // overwritten with NULL instead of being left alone.
    const auto penz = [](const QVariant &v) -> std::optional<Currency> {
        if (v.isNull() || !v.isValid())
            return std::nullopt;
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v.value<Currency>();
        return Currency::parse(v.toString());
    };
    const std::optional<Currency> e1 = penz(egyeni), e3 = penz(eseti);
    runInTransaction(db, [&] {
        // The kind is bound last because the placeholder inside AddonsFajta follows the one for
        // the grant. Field1 receives formatted text while Field3 below receives a number. Both are
        // updates, so a grant without such an add-on row gets none.
        runStatement(db, QStringLiteral("UPDATE EllAddons SET Field1 = ? WHERE FelvetelID = ? AND ") + AddonsFajta,
                     {e1 ? QVariant(KerelemSzamitas::OsszegSzoveg(*e1)) : QVariant(QMetaType::fromType<QString>()),
                      felvetelID, 40});
        runStatement(db, QStringLiteral("UPDATE EllAddons SET Field3 = ? WHERE FelvetelID = ? AND ") + AddonsFajta,
                     {e3 ? QVariant(e3->toDouble()) : QVariant(QMetaType::fromType<double>()), felvetelID, 50});
    });
}

// Opens no transaction of its own, so the attachment and the monthly replacements are atomic only
// inside the caller's.
void FogyEgysegTarolas(const QSqlDatabase &db, const QVariant &felvetelID, qint64 token, qint64 snapshot,
                       const QList<int> &honapok)
{
    if (honapok.isEmpty() || felvetelID.isNull() || felvetelID.toInt() <= 0)
        return;
    // Clearing Handle takes the row out of reach of the ParameterElvetes functions, so a later
    // cancel cannot delete what now belongs to the grant. Rows already tied to a grant or an
    // application are left alone.
    if (token != 0)
        runStatement(db,
                     QStringLiteral("UPDATE EllLftParameter SET FelvetelID = ?, Handle = NULL"
                                    " WHERE Handle = ? AND FelvetelID IS NULL AND KerelemID IS NULL"),
                     {felvetelID, token});
    // Without a snapshot the member rows stored earlier stay as they are; only the attachment
    // above has happened.
    if (snapshot <= 0)
        return;
    // One list serves both the INSERT and the SELECT, which keeps the columns aligned. A column
    // added here must exist in both tables.
    const QString oszlopok = QStringLiteral(
        "EloirasDatum, TagID, ugyfelnev, szulido, jovedelem, kell, Kiskoru, Fogyatek, EgyedulNevel, JovMunkaviszony, "
        "JovTarsas, JovTappenz, JovNyug, JovMugy, JovEgyeb");
    for (const int honap : honapok) {
        // Deleting first makes a repeat harmless: with the months 202401, 202401 the second pass
        // replaces the first copy instead of doubling it.
        runStatement(db, QStringLiteral("DELETE FROM EllLftUgyfelParam WHERE FelvetelID = ? AND EloirasDatum = ?"),
                     {felvetelID, honap});
        runStatement(db,
                     QStringLiteral("INSERT INTO EllLftUgyfelParam (FelvetelID, KerelemID, %1) SELECT ?, NULL, %1"
                                    " FROM EllLftTtlak WHERE TempTable = ? AND EloirasDatum = ? ORDER BY ID")
                         .arg(oszlopok),
                     {felvetelID, snapshot, honap});
    }
}

} // namespace EloirasService
