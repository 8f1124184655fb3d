/*
 * Selects the voucher totals per representative and the children whose allowance runs on their 7th
 * or 14th birthday, and writes such lists as Windows-1250 text. Data goes from a query to row
 * structs, from these to semicolon-joined lines, and through kodolt and irFajl to disk. Two
 * builders return finished statements with the values written in as literals, while the functions
 * that run queries here bind theirs. kincstar and kincstarSql share one select, so the list and
 * the statement apply the same condition. No state is kept between calls.
 */
#include "childprotection/model/supplies/AdatszolgaltatasService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/files/CodePage.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>

namespace Adatszolgaltatas {

namespace {

const QString Crlf = QStringLiteral("\r\n");

// The birth date as yyyy.mm.dd text on both engines.
QString szulIdoSzoveg(const Dialect &d, const QString &expr)
{
    // The cast leaves text such as 2017-03-15, and the replace turns it into 2017.03.15.
    return QStringLiteral("replace(CAST(%1 AS VARCHAR(10)), '-', '.')").arg(d.dateTrim(expr));
}

// A child born from lo to hi reaches the age in the year; the grant runs on that birthday
// (an open end runs on).
QString szuletesnapon(const Dialect &d, int evek, const QString &lo, const QString &hi)
{
    // The age is added as months, 84 for 7 and 168 for 14. The aliases U and F are fixed here, so
    // a statement that uses this condition must name the client and the grant that way.
    const QString nap = d.dateTrim(d.addMonths(QStringLiteral("U.szulido"), QString::number(12 * evek)));
    // Both ends count: for a child born 2017-03-15 the 7th birthday is 2024-03-15, and a grant
    // ending that very day matches while one ending on 2024-03-14 does not. lo and hi each appear
    // once and in this order, which lets a caller pass "?" for them and bind in the same order.
    return QStringLiteral("(%1 BETWEEN %2 AND %3 AND %4 >= %5 AND (F.MegszunesDatuma IS NULL OR %4 <= %6))")
        .arg(d.dateTrim(QStringLiteral("U.szulido")), lo, hi, nap, d.dateTrim(QStringLiteral("F.FolyositasDatum")),
             d.dateTrim(QStringLiteral("F.MegszunesDatuma")));
}

// The treasury statement over the columns, each child once, ordered by the named columns; the
// birth years as lo7/hi7 and lo14/hi14 texts.
QString kincstarSelect(const Dialect &d, const QString &oszlopok, const QStringList &rendezes,
                       const QStringList &hatarok)
{
    // The sort keys refer to the outer alias K, so each name in rendezes must be a column name or
    // alias of the inner select.
    QStringList sorrend;
    for (const QString &oszlop : rendezes)
        sorrend << d.collateHu(QStringLiteral("K.") + oszlop);
    // DISTINCT folds a child with several matching grants into one row. The sort stands outside
    // the derived table because a collation expression is not in the DISTINCT column list. One arg
    // call fills all the places in a single pass, so a percent sign inside the quoted office name
    // is not taken for a placeholder.
    return QStringLiteral(
               "SELECT * FROM (SELECT DISTINCT %1 FROM EllFelvetel F JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID "
               "LEFT JOIN CimTelepules ct ON ct.TelepulesID = U.szulhely "
               "WHERE U.aktiv = 1 AND F.EllFormaID IN (1201, 1101) AND (%2 OR %3)) K ORDER BY %4")
        .arg(oszlopok, szuletesnapon(d, 7, hatarok.at(0), hatarok.at(1)),
             szuletesnapon(d, 14, hatarok.at(2), hatarok.at(3)), sorrend.join(QStringLiteral(", ")));
}

QList<QDate> szuletesiEvek(int ev)
{
    // For 2024 this gives 2017-01-01, 2017-12-31, 2010-01-01 and 2010-12-31. kincstarSelect takes
    // the bounds by position, so this order must stay.
    return {QDate(ev - 7, 1, 1), QDate(ev - 7, 12, 31), QDate(ev - 14, 1, 1), QDate(ev - 14, 12, 31)};
}

QString kincstarOszlopok(const Dialect &d)
{
    // kincstar reads these seven columns by index 0 to 6, and the sort in kincstarSelect uses
    // their names; a change of order or alias must be followed there.
    return QStringLiteral("U.vez_nev, U.uto_nev, U.adoszam, U.AnyjaVezNev, U.AnyjaUtoNev, %1 szulido, "
                          "ct.TelepulesNev SzulHely")
        .arg(szulIdoSzoveg(d, QStringLiteral("U.szulido")));
}

QString szoveg(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

bool irFajl(const QString &fileName, const QByteArray &bytes, QFileDevice::Permissions jog, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure at any
    // step leaves an existing file as it was.
    QSaveFile f(fileName);
    // The rights are set after opening and before the first byte is written, so the content does
    // not lie under wider rights in between. An empty jog skips that step. A short write counts as
    // failure and prevents the commit.
    const bool ok = f.open(QIODevice::WriteOnly) && (jog == QFileDevice::Permissions() || f.setPermissions(jog))
        && f.write(bytes) == bytes.size() && f.commit();
    if (!ok && error)
        *error = f.errorString();
    return ok;
}

QByteArray kodolt(const QStringList &lines)
{
    // The last line gets its CR LF too, and an empty list gives an empty file.
    QByteArray out;
    for (const QString &l : lines)
        out += encodeCodePage(l + Crlf, CodePage::CP1250);
    return out;
}

} // namespace

QString mezo(const QString &value)
{
    // The fields are not quoted, so a stray separator would shift the columns after it. Each
    // character is replaced on its own: "a;b" becomes "a b", and a CR LF pair becomes two blanks.
    QString out = value;
    out.replace(QLatin1Char(';'), QLatin1Char(' '));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

QString osszegSzoveg(Currency value)
{
    // raw() counts in units of 1/Scale, so a zero remainder means a whole amount: 17400 is written
    // "17400", while 17400.5 takes the other branch and becomes "17400,50".
    if (value.raw() % Currency::Scale == 0)
        return QString::number(value.truncated());
    return value.toPlainString(2, QLatin1Char(','));
}

bool mentes(const QString &fileName, const QStringList &lines, QString *error)
{
    return irFajl(fileName, kodolt(lines), {}, error);
}

QList<UtalvanySor> utalvanyok(const QSqlDatabase &db, const QDate &tol, const QDate &ig)
{
    const Dialect &d = Dialect::of(db);
    // The subselect picks the lowest CimID among the primary addresses. Without it a
    // representative with two primary addresses would have each payment joined twice and the sum
    // doubled. The left joins keep those who have no address, and UgyfelID settles the order of
    // equal names.
    const QString sql = QStringLiteral(
        "SELECT KV.UgyfelID, KV.UgyfelNev, T.IrSzam, T.TelepulesNev, coalesce(S.UtcaNev, S.KozteruletNev), "
        "C.Hazszam, sum(P.UtalasOsszeg) "
        "FROM EllFelvetel F "
        "JOIN SzeUgyfel KV ON KV.UgyfelID = F.KepviseloID "
        "JOIN SzeUgyfel UV ON UV.UgyfelID = F.UgyfelID "
        "JOIN PugyPenzugy P ON P.FelvetelID = F.FelvetelID "
        "LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = KV.UgyfelID AND C.Elsodleges = 1 "
        "    AND C.CimID = (SELECT min(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = KV.UgyfelID "
        "AND C2.Elsodleges = 1) "
        "LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID "
        "LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID "
        "WHERE F.EllFormaID IN (1101, 1201) AND F.ModulID = 13 "
        "AND F.JogcimID IN (SELECT JogcimID FROM EllJogcim WHERE Folyositas = 'E') "
        "AND P.EsedekesDatum BETWEEN ? AND ? AND P.UtalasOsszeg = ? "
        "GROUP BY KV.UgyfelID, KV.UgyfelNev, T.IrSzam, T.TelepulesNev, S.UtcaNev, S.KozteruletNev, C.Hazszam "
        "ORDER BY %1, KV.UgyfelID");
    // The same value serves as the filter on each item and as the divisor of the sum below, so the
    // two cannot drift apart.
    const Currency egy = Currency::fromInt(UtalvanyOsszeg);
    QList<UtalvanySor> out;
    for (const QVariantList &r : runRows(db, sql.arg(d.collateHu(QStringLiteral("KV.UgyfelNev"))),
                                         {d.dateTimeToSql(QDateTime(tol, QTime(0, 0))),
                                          d.dateTimeToSql(QDateTime(ig, QTime(23, 59, 59))), d.currencyToSql(egy)})) {
        UtalvanySor s;
        s.nev = szoveg(r.at(1));
        s.irSzam = szoveg(r.at(2));
        s.telepules = szoveg(r.at(3));
        // Trimming removes the joining blank when the street or the house number is missing.
        s.utca = (szoveg(r.at(4)) + QLatin1Char(' ') + szoveg(r.at(5))).trimmed();
        s.osszeg = d.currencyFromSql(r.at(6));
        // The division leaves no remainder, since each summed item equals the voucher amount: a
        // sum of 17400 gives 17400 / 5800 = 3.
        s.jogosultak = int(s.osszeg.raw() / egy.raw());
        out << s;
    }
    return out;
}

QStringList utalvanyLines(const QList<UtalvanySor> &sorok)
{
    // The header has seven names, matching the seven fields joined below; the numbering starts at
    // 1.
    QStringList out{QStringLiteral("Sorszám;Név;Irányítószám;Település;Utca házszám;Összeg;Jogosultak száma")};
    int n = 0;
    for (const UtalvanySor &s : sorok)
        out << QStringList{QString::number(++n),
                           mezo(s.nev),
                           mezo(s.irSzam),
                           mezo(s.telepules),
                           mezo(s.utca),
                           osszegSzoveg(s.osszeg),
                           QString::number(s.jogosultak)}
                   .join(QLatin1Char(';'));
    return out;
}

QString utalvanyFajlNev(const QDate &nap)
{
    return QStringLiteral("Utalvanyok_") + nap.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(".csv");
}

QString kincstarSql(const Dialect &d, int ev, const QString &hivatal)
{
    // The bounds go in as date literals because the statement is run elsewhere, with no binds.
    // kincstar passes "?" in the same four places instead.
    QStringList hatarok;
    for (const QDate &nap : szuletesiEvek(ev))
        hatarok << d.dateLiteral(nap);
    return kincstarSelect(d, kincstarOszlopok(d) + QStringLiteral(", ") + d.quote(hivatal) + QStringLiteral(" gyamhiv"),
                          {QStringLiteral("vez_nev"), QStringLiteral("uto_nev")}, hatarok);
}

QList<KincstarSor> kincstar(const QSqlDatabase &db, int ev, const QString &hivatal)
{
    const Dialect &d = Dialect::of(db);
    // UgyfelID is not copied into the row; it is selected so that DISTINCT keeps apart two
    // children whose other data are the same.
    const QString sql = kincstarSelect(
        d, kincstarOszlopok(d) + QStringLiteral(", U.UgyfelNev, U.anyjaneve, U.UgyfelID"),
        {QStringLiteral("vez_nev"), QStringLiteral("uto_nev"), QStringLiteral("UgyfelNev")},
        {QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")});
    // The binds follow the placeholders in the text: first the pair for age 7, then the pair for
    // age 14.
    QVariantList binds;
    for (const QDate &nap : szuletesiEvek(ev))
        binds << d.dateToSql(nap);
    QList<KincstarSor> out;
    for (const QVariantList &r : runRows(db, sql, binds)) {
        KincstarSor s;
        s.vezNev = szoveg(r.at(0));
        s.utoNev = szoveg(r.at(1));
        s.adoszam = szoveg(r.at(2));
        s.anyjaVezNev = szoveg(r.at(3));
        s.anyjaUtoNev = szoveg(r.at(4));
        s.szulIdo = szoveg(r.at(5));
        s.szulHely = szoveg(r.at(6));
        // The office comes from the argument, not from the query, which has no such column here.
        s.gyamhiv = hivatal;
        s.ugyfelNev = szoveg(r.at(7));
        s.anyjaNeve = szoveg(r.at(8));
        out << s;
    }
    return out;
}

QStringList kincstarLines(const QList<KincstarSor> &sorok)
{
    // Both header lines have eight fields, as do the data lines. ugyfelNev and anyjaNeve are not
    // written to the file.
    QStringList out{QStringLiteral("Gyermek;  ; ;Anyja szül.neve;  ; ; ; "),
                    QStringLiteral("vezetékneve;keresztneve;Adóazonosító jel;vezetékneve;keresztneve; Születési dátum;"
                                   " Születési hely; Gyámhivatal")};
    for (const KincstarSor &s : sorok)
        out << QStringList{mezo(s.vezNev),      mezo(s.utoNev),  mezo(s.adoszam),  mezo(s.anyjaVezNev),
                           mezo(s.anyjaUtoNev), mezo(s.szulIdo), mezo(s.szulHely), mezo(s.gyamhiv)}
                   .join(QLatin1Char(';'));
    return out;
}

QString kincstarFajlNev(const QString &folder, const QString &kiterjesztes)
{
    // The extension must bring its own dot: ".csv" gives "gyvklista.csv".
    return QDir(folder).filePath(QStringLiteral("gyvklista") + kiterjesztes);
}

QString eletkezdSql(const Dialect &d, int ev, const QString &hivatal, const QString &ugyintezo)
{
    // One birth year is enough here, as just the 7th birthday counts: for 2024 it is 2017.
    const QStringList hatarok{d.dateLiteral(QDate(ev - 7, 1, 1)), d.dateLiteral(QDate(ev - 7, 12, 31))};
    // Missing values come out as empty text instead of NULL. Unlike the treasury select, this one
    // asks for module 13 and a title with Folyositas 'R', and does not test U.aktiv.
    return QStringLiteral("SELECT coalesce(U.vez_nev, '') A, coalesce(U.uto_nev, '') B, coalesce(U.tajszam, '') C, "
                          "coalesce(SZ.TelepulesNev, '') D, coalesce(%1, '') E, coalesce(U.AnyjaVezNev, '') F, "
                          "coalesce(U.AnyjaUtoNev, '') G, %2 H, %3 I "
                          "FROM EllFelvetel F JOIN EllJogcim J ON J.JogcimID = F.JogcimID "
                          "JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID "
                          "LEFT JOIN CimTelepules SZ ON SZ.TelepulesID = U.szulhely "
                          "WHERE F.ModulID = 13 AND F.EllFormaID IN (1201, 1101) AND J.Folyositas = 'R' AND %4 "
                          "ORDER BY %5, %6, U.szulido")
        .arg(szulIdoSzoveg(d, QStringLiteral("U.szulido")), d.quote(hivatal), d.quote(ugyintezo),
             szuletesnapon(d, 7, hatarok.at(0), hatarok.at(1)), d.collateHu(QStringLiteral("U.vez_nev")),
             d.collateHu(QStringLiteral("U.uto_nev")));
}

QString teljesNev(const QSqlDatabase &db, int userId)
{
    const QList<QVariantList> rows = runRows(db, QStringLiteral("SELECT TeljesNev FROM AdmUser WHERE UserID = ?"),
                                             {userId});
    return rows.isEmpty() ? QString() : szoveg(rows.first().value(0));
}

QStringList CelvaroParameterek::lines() const
{
    // The position of a line tells its meaning, so the order is fixed. Just the statement is
    // folded; the other four values must not contain a line break.
    return {sablon, kapcsolat, egySorban(utasitas), cel, mod};
}

QString egySorban(const QString &sql)
{
    QString out = sql;
    // The pair must go first so that CR LF gives one blank; replaced singly, it would give two. As
    // all becomes one line, a "--" comment in the statement would swallow the rest of it.
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

bool celvaroFajl(const QString &fileName, const CelvaroParameterek &p, QString *error)
{
    // Unlike mentes, this passes explicit rights, which irFajl sets before writing the content.
    return irFajl(fileName, kodolt(p.lines()), QFileDevice::ReadOwner | QFileDevice::WriteOwner, error);
}

} // namespace Adatszolgaltatas
