/*
 * Turns the stored data of one or more clients into ready-to-print report content: RowSets for the
 * master sheet, address list and income summary, and plain text lines for reviews, suspensions,
 * households and rejected applications. The queries run on the connection handed in, and raw
 * values then pass through the small formatters, which turn null into an empty text; ftOsszeg
 * differs and prints an amount even then. Nothing is kept between calls, so the functions can be
 * called in any order. The grant rows of torzslapTamogatasok carry the ids that
 * felulvizsgalatSorok, szunetSorok and haztartasSor take as arguments.
 */
#include "welfare/model/lists/UgyfelRiportService.h"

#include "common/model/clients/UgyfelCimService.h"
#include "welfare/model/catalogue/EllatasConsts.h"
#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlParams.h"
#include "platform/data/SqlRun.h"

#include <QHash>
#include <algorithm>

namespace UgyfelRiport {

namespace {

// A null that still has the type int, so an id parameter without a value is bound as an integer.
// In SQL a comparison with it is not true, so the condition using it finds no row.
QVariant nullInt()
{
    return QVariant(QMetaType::fromType<int>());
}

Currency toCurrency(const Dialect &d, const QVariant &value)
{
    return d.currencyFromSql(value);
}

// A number as the field shows it as text: no grouping, a decimal comma, no trailing zeros.
QString szamSzoveg(const QSqlDatabase &db, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    QString text = toCurrency(Dialect::of(db), value).toPlainString(4, QLatin1Char(','));
    // The comma has to be in the text to stop this loop: "1500,5000" becomes "1500,5" and
    // "1500,0000" becomes "1500,". A text without decimals, such as "100", would shrink to "1".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

// A decimal column (not money) as text: at most three decimals, a decimal comma.
QString tizedesSzoveg(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool ok = false;
    const double d = value.toString().toDouble(&ok);
    // A text that is not a number in the C locale, for example one that already has a decimal
    // comma, is handed back unchanged instead of being lost.
    if (!ok)
        return value.toString();
    // Three fixed decimals guarantee a point for the trimming to stop at: 2.5 gives "2.500", then
    // "2.5", and 3 gives "3.000", "3." and "3". The point becomes a comma last, because the
    // trimming looks for the point.
    QString text = QString::number(d, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Groups the whole part by threes with blanks.
QString csoportosit(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // Counts from the right end: with "1234567" the remaining length n - i is 6 before the 2
        // and 3 before the 5, giving "1 234 567". The test on i prevents a leading blank when the
        // length is a multiple of three.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(' ');
        out += digits.at(i);
    }
    return out;
}

// "# ##0.##" alike: grouped whole part, at most two decimals rounded half away from zero.
QString formazott(Currency value)
{
    // The step of 100 raw units is one hundredth. Rounding comes before the split, so a carry
    // reaches the whole part: 9.999 becomes "10".
    const Currency r = value.roundedTo(Currency::fromRaw(100));
    const std::int64_t raw = r.raw() < 0 ? -r.raw() : r.raw();
    const std::int64_t whole = raw / Currency::Scale;
    const std::int64_t cents = (raw % Currency::Scale) / 100;
    QString text = csoportosit(QString::number(whole));
    if (cents != 0) {
        // The padding to two digits keeps 5 hundredths as ",05" instead of ",5". Removing a single
        // zero is enough, since cents is not 0 here.
        QString dec = QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
        if (dec.endsWith(QLatin1Char('0')))
            dec.chop(1);
        text += QLatin1Char(',') + dec;
    }
    // The sign comes from the rounded value, so a tiny negative amount that rounds to nothing
    // prints "0" and not "-0".
    return r.raw() < 0 ? QLatin1Char('-') + text : text;
}

} // namespace

QString datum(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

// For a date as the query returned it. The dialect reads the engine's own form of it, and the time
// of day is dropped.
QString datum(const QSqlDatabase &db, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    return datum(Dialect::of(db).dateTimeFromSql(value).date());
}

// For a value that is already Currency or can be parsed from its text, when no connection is at
// hand. Text that does not parse gives an empty result, so it looks the same as null. Column
// values straight from a query belong in the overload with the connection.
QString osszeg(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.metaType() == QMetaType::fromType<Currency>())
        return formazott(value.value<Currency>());
    const std::optional<Currency> c = Currency::parse(value.toString());
    return c ? formazott(*c) : QString();
}

QString osszeg(const QSqlDatabase &db, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    return formazott(Dialect::of(db).currencyFromSql(value));
}

// Unlike osszeg, this does not return an empty text: null and unreadable input fall back to the
// default Currency, so the line still shows an amount with its unit. A text of "1500,5" is read as
// 1500.5 and printed as "1 500,5 Ft.".
QString ftOsszeg(const QVariant &value)
{
    Currency c;
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        c = value.value<Currency>();
    } else if (!value.isNull() && value.isValid()) {
        bool ok = false;
        const double d = value.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        c = ok ? Currency::fromDouble(d) : Currency();
    }
    return formazott(c) + QStringLiteral(" Ft.");
}

namespace {

// The address list's marks in the legend's order, each with the seeded address type it stands
// for: 0 where no seeded type means it (billing, delivery); "E:" marks every other type.
struct CimJel {
    // A row with 0 appears in the legend, but cimTipusJel does not select it.
    int cimTipusId;
    const char *jel;
    const char *jelmagyarazat;
};
const CimJel cimJelek[] = {
    {1, "L:", "L: Lakcím"},
    {2, "T:", "T:Tartózkodási hely"},
    {4, "U:", "U: Utalási cím"},
    {0, "SZM:", "SZM: Számlázási cím"},
    {0, "SZL:", "SZL: Szállítási cím"},
    {0, "E:", "E: egyéb"},
};

} // namespace

// Types 1, 2 and 4 get their own mark and other ids get "E:"; type 3, for example, has no row in
// the table.
QString cimTipusJel(int cimTipusId)
{
    // The test against 0 matters because a null address type read with toInt is 0. Without it such
    // an address would match the first row holding 0 and be marked "SZM:".
    for (const CimJel &j : cimJelek)
        if (j.cimTipusId != 0 && j.cimTipusId == cimTipusId)
            return QString::fromUtf8(j.jel);
    return QStringLiteral("E:");
}

// Lists every row of the table in its order, including marks that cimTipusJel does not give out.
// The texts are UTF-8 because of their accented letters.
QStringList cimListaJelmagyarazat()
{
    QStringList out;
    for (const CimJel &j : cimJelek)
        out << QString::fromUtf8(j.jelmagyarazat);
    return out;
}

// Lays out one review by character positions, so the columns line up in a fixed-pitch font. With a
// ten-character date the file number starts after 18 characters and the income ends at character
// 58. Longer texts are not cut; they push the rest of the line to the right.
QString felulvizsgalatSor(const QString &datum, const QString &ugyiratszam, const QString &egyFoJov,
                          const QString &penznem)
{
    return datum + QString(8, QLatin1Char(' ')) + ugyiratszam.leftJustified(20, QLatin1Char(' '))
        + egyFoJov.rightJustified(20, QLatin1Char(' ')) + QLatin1Char(' ') + penznem;
}

// The same kind of layout for a suspension: with ten-character dates the end date starts after 53
// characters, its decision number after 69 and the reason after 108. The widths have to agree with
// any heading printed above the lines.
QString szunetSor(const QString &kezdete, const QString &kezdeteHatSzam, const QString &vege,
                  const QString &vegeHatSzam, const QString &ok)
{
    return kezdete + QString(6, QLatin1Char(' ')) + kezdeteHatSzam.leftJustified(37, QLatin1Char(' ')) + vege
        + QString(6, QLatin1Char(' ')) + vegeHatSzam.leftJustified(39, QLatin1Char(' ')) + ok;
}

// "1011", "Budapest", "Fő utca" and "5" give "1011 Budapest, Fő utca 5"; without the postcode the
// text starts at the settlement. The final trim removes the blank left behind a postcode that has
// no settlement.
QString teljesCim(const QVariant &irszam, const QVariant &telepules, const QVariant &utca, const QVariant &hazszam)
{
    // As the client views build their address: a missing part leaves out its separator.
    const auto resz = [](const QVariant &v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); };
    QString cim = resz(irszam).isEmpty() ? resz(telepules) : resz(irszam) + QLatin1Char(' ') + resz(telepules);
    if (!resz(utca).isEmpty())
        cim += QStringLiteral(", ") + resz(utca);
    if (!resz(hazszam).isEmpty())
        cim += QLatin1Char(' ') + resz(hazszam);
    return cim.trimmed();
}

namespace {

// The residence of client U on the sheet: the permanent address, or the settlement-level address
// of a client who has no permanent one.
QString lakohelyOszlopok()
{
    return QStringLiteral("CASE WHEN UV.TelepulesNev IS NULL THEN LT.IrSzam ELSE UV.IrSzam END AS IrSzam,"
                          " coalesce(UV.TelepulesNev, LT.TelepulesNev) AS TelepulesNev, UV.UtcaNev, UV.Hazszam");
}

// The join that supplies LT for lakohelyOszlopok, so the two fragments go together. It expects the
// client under the alias U and begins with a blank because it is appended directly to the
// preceding join. Left joins keep clients who have no settlement-level address.
QString lakohelyKapcsolat()
{
    return QStringLiteral(" LEFT JOIN SzeUgyfelCim LC ON LC.UgyfelID = U.UgyfelID AND LC.CimTipusID = %1"
                          " LEFT JOIN CimTelepules LT ON LT.TelepulesID = LC.TelepulesID")
        .arg(CimTipusTelepulesSzintu);
}

} // namespace

// Reads the client in one query, then folds the eight address columns into two texts. The result
// has its columns even when no row is found. The view is joined with an inner join, so a client
// missing from it gives no row.
RowSet torzslapUgyfel(const QSqlDatabase &db, int ugyfelId, const QDate &nap)
{
    const Dialect &d = Dialect::of(db);
    const QVariant ma = d.dateToSql(nap);
    // A period's mark: one of the kind whose validity holds the day (an open end is open).
    const auto jel = [](int kind) {
        // Each use of this fragment brings two placeholders, both for the same day. The first and
        // last day of a period count as inside it, and one match is enough for the mark.
        return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM SzeUgyfelHHH H WHERE H.UgyfelID = U.UgyfelID"
                              " AND H.HH_v_HHH = %1 AND H.ErvenyessegKezdete <= ? AND (H.ErvenyessegVege IS NULL"
                              " OR H.ErvenyessegVege >= ?)) THEN '[X]' ELSE '[ ]' END")
            .arg(kind);
    };
    // The placeholders are filled by position: two for each of the two marks, which stand in the
    // select list, then the client id in the WHERE. That is why the day is bound four times before
    // the id. Moving a mark or adding a parameter means reordering the binds.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT U.UgyfelNev, %1 AS SzulNev, UV.SzulHely, U.szulido, U.anyjaneve, %4,"
                       " UV.TartHelyIrsz, UV.TartHelyTelepules, UV.TartHelyUtca, UV.TartHelyHsz,"
                       " A.MEGNEVEZES AS Allampolgarsag, U.tajszam, U.adoszam, U.KepviseloID, UV.Vegzettseg,"
                       " GetSzakkepzetseg(U.UgyfelID) AS szakkepzettseg, M.Megnevezes AS Tartozkodas,"
                       " %2 AS Ugyfel2H, %3 AS Ugyfel3H"
                       " FROM SzeUgyfel U"
                       " LEFT JOIN SzeAllampolgarsag A ON A.ID = U.allampolgarsagid"
                       " LEFT JOIN SzeMoTartozkodasJogcim M ON M.ID = U.MoTartozkodasJogcimID"
                       " JOIN SzeUgyfelExtView UV ON UV.UgyfelID = U.UgyfelID%5"
                       " WHERE U.UgyfelID = ?")
            .arg(d.isnull(QStringLiteral("U.leanykorinev"), QStringLiteral("U.UgyfelNev")), jel(0), jel(1),
                 lakohelyOszlopok(), lakohelyKapcsolat()),
        {ma, ma, ma, ma, ugyfelId});
    RowSet raw = RowSet::fromQuery(q);
    RowSet out;
    // These names and the values appended below are matched by position, so both lists must be
    // changed together.
    out.columns = {QStringLiteral("UgyfelNev"),      QStringLiteral("SzulNev"),        QStringLiteral("SzulHely"),
                   QStringLiteral("szulido"),        QStringLiteral("anyjaneve"),      QStringLiteral("Cim"),
                   QStringLiteral("THCim"),          QStringLiteral("Allampolgarsag"), QStringLiteral("tajszam"),
                   QStringLiteral("adoszam"),        QStringLiteral("KepviseloID"),    QStringLiteral("Vegzettseg"),
                   QStringLiteral("szakkepzettseg"), QStringLiteral("Tartozkodas"),    QStringLiteral("Ugyfel2H"),
                   QStringLiteral("Ugyfel3H")};
    for (qsizetype r = 0; r < raw.size(); ++r) {
        const auto v = [&](const char *c) { return raw.value(r, QString::fromLatin1(c)); };
        out.rows << QVariantList{
            v("UgyfelNev"),
            v("SzulNev"),
            v("SzulHely"),
            datum(db, v("szulido")),
            v("anyjaneve"),
            teljesCim(v("IrSzam"), v("TelepulesNev"), v("UtcaNev"), v("Hazszam")),
            teljesCim(v("TartHelyIrsz"), v("TartHelyTelepules"), v("TartHelyUtca"), v("TartHelyHsz")),
            v("Allampolgarsag"),
            v("tajszam"),
            v("adoszam"),
            v("KepviseloID"),
            v("Vegzettseg"),
            v("szakkepzettseg"),
            v("Tartozkodas"),
            v("Ugyfel2H"),
            v("Ugyfel3H")};
    }
    return out;
}

// Reads a private representative and a legal entity in one statement. A missing id is bound as a
// typed null and its half gives no row, so the result can be empty, hold one of them or hold both.
// There is no ORDER BY, so callers should not rely on which comes first.
RowSet torzslapKepviselo(const QSqlDatabase &db, const QVariant &kepviseloId, const QVariant &jogiKepviseloId)
{
    const QVariant k = kepviseloId.isNull() || !kepviseloId.isValid() ? nullInt() : kepviseloId;
    const QVariant j = jogiKepviseloId.isNull() || !jogiKepviseloId.isValid() ? nullInt() : jogiKepviseloId;
    // A union takes its column names from the first SELECT, so the legal entity's J.Telepules is
    // read below as TelepulesNev. The second half must keep the same number and order of columns
    // as lakohelyOszlopok gives; the NULLs stand in for birth data.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT U.UgyfelNev AS Nev, UV.SzulHely, U.szulido, U.anyjaneve, %1"
                       " FROM SzeUgyfel U JOIN SzeUgyfelExtView UV ON UV.UgyfelID = U.UgyfelID%2"
                       " WHERE U.UgyfelID = ?"
                       " UNION ALL"
                       " SELECT J.Nev, NULL, NULL, NULL, J.IrSzam, J.Telepules, J.Utca, J.Hazszam"
                       " FROM JogiSzemelyCimView J WHERE J.JogiSzemelyID = ?")
            .arg(lakohelyOszlopok(), lakohelyKapcsolat()),
        {k, j});
    RowSet raw = RowSet::fromQuery(q);
    RowSet out;
    out.columns = {QStringLiteral("Nev"), QStringLiteral("SzulHely"), QStringLiteral("szulido"),
                   QStringLiteral("anyjaneve"), QStringLiteral("Cim")};
    for (qsizetype r = 0; r < raw.size(); ++r) {
        const auto v = [&](const char *c) { return raw.value(r, QString::fromLatin1(c)); };
        out.rows << QVariantList{v("Nev"), v("SzulHely"), datum(db, v("szulido")), v("anyjaneve"),
                                 teljesCim(v("IrSzam"), v("TelepulesNev"), v("UtcaNev"), v("Hazszam"))};
    }
    return out;
}

// Returns the rows as queried, with dates still unformatted. Grants come in order of their start,
// and the id settles the order of those starting on the same day.
RowSet torzslapTamogatasok(const QSqlDatabase &db, int ugyfelId)
{
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT F.FelvetelID, F.EllFormaID, F.KerelemID, E.EllFormaTeljesNev AS EllForma,"
                       " J.Jogcim AS JogcimTeljesNev, F.FelvetelDatuma, F.FelvUgyiratszam,"
                       " F.MegszunesDatuma, F.MegszUgyiratszam, F.FelvEgyFoJov,"
                       " P.RovidNev AS Penznem"
                       " FROM EllFelvetel F"
                       " JOIN EllForma E ON E.EllFormaID = F.EllFormaID"
                       " LEFT JOIN EllJogcim J ON J.JogcimID = F.JogcimID"
                       " LEFT JOIN Penznem P ON P.PenzNemID = F.FelvPenznemID"
                       " WHERE F.UgyfelID = ?"
                       " ORDER BY F.FelvetelDatuma, F.FelvetelID"),
        {ugyfelId});
    return RowSet::fromQuery(q);
}

QStringList felulvizsgalatSorok(const QSqlDatabase &db, int felvetelId)
{
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT V.Datum, V.Ugyiratszam, V.EgyFoJov, P.RovidNev"
                       " FROM EllFelulvizsgalat V LEFT JOIN Penznem P ON P.PenzNemID = V.PenznemID"
                       " WHERE V.FelvetelID = ? ORDER BY V.Datum, V.FelulvizsgalatID"),
        {felvetelId});
    QStringList lines;
    // The income per head goes through szamSzoveg, so it has no grouping blanks: 45000 is shown as
    // "45000". A missing currency leaves the end of the line empty.
    while (q.next())
        lines << felulvizsgalatSor(datum(db, q.value(0)), q.value(1).toString(), szamSzoveg(db, q.value(2)),
                                   q.value(3).toString());
    return lines;
}

QStringList szunetSorok(const QSqlDatabase &db, int felvetelId)
{
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT S.Kezdete, S.KezdeteHatSzam, S.Vege, S.VegeHatSzam, O.SzunetOka"
                       " FROM EllSzunet S LEFT JOIN EllSzunetOka O ON O.SzunetOkaID = S.SzunetOkaID"
                       " WHERE S.FelvetelID = ? ORDER BY S.Kezdete, S.SzunetID"),
        {felvetelId});
    QStringList lines;
    // A suspension without an end date gets an empty text in that place, since datum turns null
    // into an empty string.
    while (q.next())
        lines << szunetSor(datum(db, q.value(0)), q.value(1).toString(), datum(db, q.value(2)), q.value(3).toString(),
                           q.value(4).toString());
    return lines;
}

// The benefit form decides which parameter table is read. The newest parameter row tied to the
// grant or to its application is used; with no such row, or for any other form, the result is an
// empty text.
QString haztartasSor(const QSqlDatabase &db, int ellFormaId, int felvetelId, const QVariant &kerelemId)
{
    const Dialect &d = Dialect::of(db);
    // Without an application the typed null makes the second half of the OR fail, so the rows are
    // found by the grant alone.
    const QVariant kerelem = kerelemId.isNull() || !kerelemId.isValid() ? nullInt() : kerelemId;
    if (ellFormaId == 2103 || ellFormaId == 2201) {
        QSqlQuery q = runStatement(
            db,
            d.limit(QStringLiteral("SELECT LP.OsszJov, LP.Eggyuttlakok, LP.Lakasnagysag FROM EllLftParameter LP"
                                   " WHERE LP.FelvetelID = ? OR LP.KerelemID = ?"
                                   " ORDER BY LP.Datum DESC, LP.EllLftParameterID DESC"),
                    1),
            {felvetelId, kerelem});
        if (!q.next())
            return {};
        // The dwelling size is a plain decimal and goes through tizedesSzoveg, while the income is
        // read as Currency. A null value leaves its place empty but its label and unit stay.
        return QStringLiteral("A család összjövedelme:") + szamSzoveg(db, q.value(0))
            + QStringLiteral(" Ft.    Eggyüttlakók száma:") + q.value(1).toString()
            + QStringLiteral(" fő   Támogatott lakásnagyság:") + tizedesSzoveg(q.value(2));
    }
    if (std::find(AktivKoruEllFormak.begin(), AktivKoruEllFormak.end(), ellFormaId) != AktivKoruEllFormak.end()) {
        QSqlQuery q = runStatement(
            db,
            d.limit(QStringLiteral("SELECT RP.Osszjov, RP.Nagykoru, RP.Kiskoru, RP.FogyasztasiEgys"
                                   " FROM EllRSzSParameter RP WHERE RP.EllFelvetelID = ? OR RP.KerelemID = ?"
                                   " ORDER BY RP.Datum DESC, RP.ID DESC"),
                    1),
            {felvetelId, kerelem});
        if (!q.next())
            return {};
        return QStringLiteral("A család összjövedelme:") + szamSzoveg(db, q.value(0))
            + QStringLiteral(" Ft.    Nagykorúak száma:") + q.value(1).toString()
            + QStringLiteral(" fő   Kiskorúak száma:") + q.value(2).toString()
            + QStringLiteral(" fő    Fogyasztási egység:") + szamSzoveg(db, q.value(3));
    }
    return {};
}

// Gives four lines for each application in state 'N': benefit and title, the two dates, decision
// number with income, and an empty line as separator. The list therefore also ends with an empty
// line when there is any application.
QStringList elutasitottKerelmek(const QSqlDatabase &db, int ugyfelId)
{
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT E.EllFormaTeljesNev, J.Jogcim, K.BeadasDatuma, K.AllapotDatum,"
                                              " K.Ugyiratszam, K.EgyfoJov"
                                              " FROM EllKerelem K JOIN EllForma E ON E.EllFormaID = K.EllFormaID"
                                              " LEFT JOIN EllJogcim J ON J.JogcimID = K.JogcimID"
                                              " WHERE K.UgyfelID = ? AND K.Allapot = 'N'"
                                              " ORDER BY K.BeadasDatuma, K.KerelemID"),
                               {ugyfelId});
    QStringList lines;
    while (q.next()) {
        lines << q.value(0).toString() + QStringLiteral("; ") + q.value(1).toString();
        lines << QStringLiteral("Kérelem beadásának dátuma: ") + datum(db, q.value(2))
                + QStringLiteral(", Elutasítás dátuma: ") + datum(db, q.value(3));
        lines << QStringLiteral("Határozatszám: ") + q.value(4).toString()
                + QStringLiteral(", Egy főre jutó jövedelem: ") + szamSzoveg(db, q.value(5));
        lines << QString();
    }
    return lines;
}

// Gives one row per address. Clients keep the order in which they were asked for, and their
// addresses follow the address id. A client without an address has no row because of the inner
// joins. The postcode has its own column and is not part of the address text.
RowSet cimLista(const QSqlDatabase &db, const QList<int> &ugyfelIds)
{
    RowSet out;
    out.columns = {QStringLiteral("UgyfelID"), QStringLiteral("ugyfelnev"), QStringLiteral("CimTipusID"),
                   QStringLiteral("Jel"),      QStringLiteral("Cim"),       QStringLiteral("irszam")};
    QHash<int, QList<QVariantList>> cimek;
    QHash<int, QString> nevek;
    // Limits the number of parameters bound in one statement: 900 different clients are read in
    // runs of 400, 400 and 100.
    constexpr int chunk = 400;
    QList<int> egyedi;
    // Drops repeated ids but keeps the first position of each. Here nevek serves as the set of ids
    // already seen. Without this a client asked for twice would have the addresses listed more
    // than once.
    for (int id : ugyfelIds)
        if (!nevek.contains(id)) {
            nevek.insert(id, QString());
            egyedi << id;
        }
    // With an empty list the loop does not run, so no statement with an empty IN () is sent.
    for (int from = 0; from < egyedi.size(); from += chunk) {
        const QList<int> part = egyedi.mid(from, chunk);
        QVariantList binds;
        for (int id : part)
            binds << id;
        QSqlQuery q = runStatement(db,
                                   QStringLiteral("SELECT U.UgyfelID, U.UgyfelNev, C.CimTipusID, T.TelepulesNev,"
                                                  " coalesce(S.UtcaNev, S.KozteruletNev), C.Hazszam, T.IrSzam"
                                                  " FROM SzeUgyfel U"
                                                  " JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID"
                                                  " JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID"
                                                  " LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID"
                                                  " WHERE U.UgyfelID IN (%1) ORDER BY U.UgyfelID, C.CimID")
                                       .arg(bindMarks(part.size())),
                                   binds);
        while (q.next()) {
            const int id = q.value(0).toInt();
            QString cim = q.value(3).toString();
            const QString utca = q.value(4).toString();
            const QString hazszam = q.value(5).toString();
            if (!utca.isEmpty())
                cim += QStringLiteral(", ") + utca;
            if (!hazszam.isEmpty())
                cim += QLatin1Char(' ') + hazszam;
            const int tipus = q.value(2).toInt();
            // Rows are collected per client because the query sorts by id within a run, while the
            // result must follow the caller's order.
            cimek[id] << QVariantList{id, q.value(1), tipus, cimTipusJel(tipus), cim, q.value(6)};
        }
    }
    for (int id : egyedi)
        for (const QVariantList &row : cimek.value(id))
            out.rows << row;
    return out;
}

// Shows at most 20 income records, newest first. The date and file number come from the linked
// application for JoinType 3 and from the linked grant for 1; other types use JoinDate and have no
// file number. Records with no application, grant or repayment behind them are left out, as are
// those where Kell is not 1.
RowSet jovedelemOsszesito(const QSqlDatabase &db, int ugyfelId)
{
    const Dialect &d = Dialect::of(db);
    // ORDER BY 1 means the computed Datum, so that expression must stay first in the select list.
    // The JoinType tests sit in the join conditions, so an id left in the column of another type
    // does not link a record.
    QSqlQuery q = runStatement(
        db,
        d.limit(QStringLiteral("SELECT CASE J.JoinType WHEN 3 THEN K.AllapotDatum WHEN 1 THEN F.FelvetelDatuma"
                               " ELSE J.JoinDate END AS Datum,"
                               " CASE J.JoinType WHEN 3 THEN K.Ugyiratszam WHEN 1 THEN F.FelvUgyiratszam END"
                               " AS Ugyiratszam,"
                               " J.Income, J.IncomeWage, J.IncomeBusiness, J.IncomeSick, J.IncomeRetired,"
                               " J.IncomeAutonomy, J.IncomeOther,"
                               " coalesce(EK.EllFormaTeljesNev, EF.EllFormaTeljesNev) AS EllatasTipus,"
                               " CASE J.JoinType WHEN 3 THEN 'Kérelem' WHEN 1 THEN 'Támogatás'"
                               " WHEN 5 THEN 'Visszatérítésre kötelezés' END AS TIP"
                               " FROM SzeUgyfelJov J"
                               " LEFT JOIN EllKerelem K ON J.KerelemID = K.KerelemID AND J.JoinType = 3"
                               " LEFT JOIN EllFelvetel F ON J.FelvetelID = F.FelvetelID AND J.JoinType = 1"
                               " LEFT JOIN EllForma EK ON EK.EllFormaID = K.EllFormaID"
                               " LEFT JOIN EllForma EF ON EF.EllFormaID = F.EllFormaID"
                               " WHERE J.UgyfelID = ? AND J.Kell = 1"
                               " AND (F.FelvetelID IS NOT NULL OR K.KerelemID IS NOT NULL"
                               " OR J.VisszafizetendoID IS NOT NULL)"
                               " ORDER BY 1 DESC, J.ID DESC"),
                20),
        {ugyfelId});
    RowSet raw = RowSet::fromQuery(q);
    RowSet out;
    // The order here differs from the select list, which is fine because the values are fetched by
    // name.
    out.columns = {QStringLiteral("Datum"),          QStringLiteral("Income"),      QStringLiteral("IncomeWage"),
                   QStringLiteral("IncomeBusiness"), QStringLiteral("IncomeSick"),  QStringLiteral("IncomeRetired"),
                   QStringLiteral("IncomeAutonomy"), QStringLiteral("IncomeOther"), QStringLiteral("Ugyiratszam"),
                   QStringLiteral("EllatasTipus"),   QStringLiteral("TIP")};
    for (qsizetype r = 0; r < raw.size(); ++r) {
        QVariantList row;
        row << datum(db, raw.value(r, QStringLiteral("Datum")));
        for (qsizetype c = 1; c < out.columns.size(); ++c) {
            const QVariant v = raw.value(r, out.columns.at(c));
            // Columns 1 to 7 are the amounts, from Income to IncomeOther, and become text; the
            // later ones pass through unchanged. Adding a column before Ugyiratszam means changing
            // this bound.
            row << (c <= 7 ? QVariant(szamSzoveg(db, v)) : v);
        }
        out.rows << row;
    }
    return out;
}

// Joins the legend into one text with line breaks between the lines and none after the last.
QString jovedelemJelmagyarazat()
{
    QStringList lines;
    for (const char *line : JovedelemJelMagyarazatok)
        lines << QString::fromUtf8(line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace UgyfelRiport
