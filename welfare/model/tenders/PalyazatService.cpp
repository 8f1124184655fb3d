/*
 * Computes and checks what a couple's application is judged on, and stores its dependent rows. The
 * functions keep no state between calls: the caller passes the connection and carries settings and
 * results from one call to the next. The amount of NyugdijMinimum feeds SzamoltHatar, and
 * Ellenorzes compares such a limit with a per-head income as EgyFoJov computes it. Ellenorzes
 * works purely on its argument, while HelyiEllatas needs the database and is therefore a separate
 * check. UjHaztartas and PalyazatMentese group their statements with runInTransaction, so their
 * steps belong together.
 */
#include "welfare/model/tenders/PalyazatService.h"

#include "common/model/base/DataModuleOn.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

namespace {

// The stored key of a database parameter: BeallitasokBetoltese reads by it, BeallitasokMentese
// writes by it and returns it to the caller. With another text the saved value would no longer be
// found and the default would appear instead.
const QString palyazatHatarido = QStringLiteral("PAHATIDO");
const QString palyazatElbiralas = QStringLiteral("PADHATIDO");
const QString palyazatSzazalek = QStringLiteral("PAONYMSZZ");

// Cuts the fraction instead of rounding it and adds no digit grouping or currency sign; meant for
// the message texts of Ellenorzes.
QString palyazatPenz(Currency value)
{
    QString digits = QString::number(value.truncated());
    return digits;
}

} // namespace

namespace PalyazatService {

namespace {

// The permanent address of client U as one text.
QString palyazatLakcimSql(const Dialect &)
{
    // Blank parts leave no double blanks.
    QStringList parts;
    // NULLIF turns an empty part into null, null || ' ' stays null, and COALESCE makes that an
    // empty text, so a part brings its blank along only when it is filled. The aliases CT, CU and
    // C must match those of palyazatCimJoin.
    for (const char *col : {"CT.IrSzam", "CT.TelepulesNev", "CU.UtcaNev", "C.Hazszam", "C.Helyrajziszam"})
        parts << QStringLiteral("COALESCE(NULLIF(TRIM(%1), '') || ' ', '')").arg(QString::fromLatin1(col));
    // The last filled part still carries its blank, which the outer TRIM removes: '1234 ' || 'Falu
    // ' || '' || '5 ' || '' becomes '1234 Falu 5'.
    return QStringLiteral("TRIM(") + parts.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

// MIN(CimID) picks one address of type 1, so a client with several of them still gives one row.
// The inner join drops clients without such an address, while the left joins keep an address whose
// settlement or street is not set. The query in front must name the client table U.
const QString palyazatCimJoin = QStringLiteral(
    "JOIN SzeUgyfelCim C ON C.CimID = (SELECT MIN(C1.CimID) FROM SzeUgyfelCim C1 WHERE C1.UgyfelID = U.UgyfelID"
    " AND C1.CimTipusID = 1)\n"
    "LEFT JOIN CimTelepules CT ON CT.TelepulesID = C.TelepulesID\n"
    "LEFT JOIN CimUtca CU ON CU.UtcaID = C.UtcaID\n");

} // namespace

// The text ends after the joins, without WHERE or ORDER BY. The judgement texts in the CASE repeat
// those of ElbiralasText and must be changed together with them; an unknown letter gives null here
// and an empty text there.
QString PalyazatListSql(const Dialect &d)
{
    return QStringLiteral("SELECT /*MindenTetel*/ P.ID, P.Datum, U.UgyfelNev, P.Iktatoszam, %1 AS LakCim,"
                          " CASE P.ElbiralasModja WHEN 'F' THEN 'Folyamatban' WHEN 'E' THEN 'Elfogadott'"
                          " WHEN 'N' THEN 'Elutasított' END AS ElbiralasText, P.ElbiralasModja, P.UgyfelID,"
                          " P.EgyFoJov\n"
                          "FROM EllPalyazatok P\n"
                          "JOIN SzeUgyfel U ON U.UgyfelID = P.UgyfelID\n")
               .arg(palyazatLakcimSql(d))
        + palyazatCimJoin;
}

// Compares exactly: a lower-case letter or one with a trailing blank counts as unknown.
QString ElbiralasText(const QString &elbiralas)
{
    if (elbiralas == QLatin1String("F"))
        return QStringLiteral("Folyamatban");
    if (elbiralas == QLatin1String("E"))
        return QStringLiteral("Elfogadott");
    if (elbiralas == QLatin1String("N"))
        return QStringLiteral("Elutasított");
    return {};
}

// Each arg() binds to the literal directly before it, not to the joined text. The first %1
// therefore takes the address and the second one, in the ORDER BY, the Hungarian collation of the
// name.
QString UgyfelekSql(const Dialect &d)
{
    return QStringLiteral("SELECT U.UgyfelID, U.UgyfelNev, %1 AS LakCim, U.neme AS Neme, U.szulido AS SzulIdo\n"
                          "FROM SzeUgyfel U\n")
               .arg(palyazatLakcimSql(d))
        + palyazatCimJoin
        + QStringLiteral("WHERE U.aktiv = 1\nORDER BY %1").arg(d.collateHu(QStringLiteral("U.UgyfelNev")));
}

// The caller must keep an untouched copy of the result, because BeallitasokMentese decides by
// comparing with it what to write.
Beallitasok BeallitasokBetoltese(const QSqlDatabase &db)
{
    Beallitasok b;
    b.beadasHatarido = GetDateDBParamOn(db, palyazatHatarido, QDate(2015, 5, 31));
    b.elbiralasHatarido = GetDateDBParamOn(db, palyazatElbiralas, QDate(2015, 9, 30));
    b.szazalek = GetIntDBParamOn(db, palyazatSzazalek, 300);
    return b;
}

// Compares with the loaded copy, not with the current content of the database. If 300 was loaded
// and is still 300 on the screen, nothing is written even if another user has stored 250
// meanwhile, so that value stays. Without the modify right the database is not touched and the
// list comes back empty.
QStringList BeallitasokMentese(const QSqlDatabase &db, const Beallitasok &betoltott, const Beallitasok &aktualis,
                               bool modosithat)
{
    QStringList irt;
    if (!modosithat)
        return irt;
    // Two invalid dates are equal, so an empty date left empty is no change, but clearing a valid
    // one is, and the invalid date is then passed on for writing.
    if (aktualis.beadasHatarido != betoltott.beadasHatarido) {
        SetDateDBParamOn(db, palyazatHatarido, aktualis.beadasHatarido);
        irt << palyazatHatarido;
    }
    if (aktualis.elbiralasHatarido != betoltott.elbiralasHatarido) {
        SetDateDBParamOn(db, palyazatElbiralas, aktualis.elbiralasHatarido);
        irt << palyazatElbiralas;
    }
    if (aktualis.szazalek != betoltott.szazalek) {
        SetIntDBParamOn(db, palyazatSzazalek, aktualis.szazalek);
        irt << palyazatSzazalek;
    }
    return irt;
}

// The row with the latest Kezdete wins, and among equal dates the one with the greater
// KedvOsszegID. The query does not compare Kezdete with today, so a row that starts in the future
// counts as well.
Currency NyugdijMinimum(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    const QVariant v = runScalar(
        db, d.limit(QStringLiteral("SELECT Osszeg FROM KedvOsszeg ORDER BY Kezdete DESC, KedvOsszegID DESC"), 1));
    return v.isNull() ? Currency() : d.currencyFromSql(v).roundedToWhole();
}

// Integer division cuts toward zero and the remainder keeps the sign, which is why negative
// amounts have a branch of their own. 2.5 gives whole 2 and exactly half, and 2 is even, so it
// stays 2; 3.5 becomes 4 and -3.5 becomes -4.
Currency KerekitParos(Currency value)
{
    const std::int64_t raw = value.raw();
    std::int64_t whole = raw / Currency::Scale;
    const std::int64_t rest = raw % Currency::Scale;
    const std::int64_t half = Currency::Scale / 2;
    // Oddness is tested with != 0, because the remainder of a negative odd number is -1: -3 % 2 ==
    // 1 would be false.
    if (rest > half || (rest == half && whole % 2 != 0))
        ++whole;
    else if (rest < -half || (rest == -half && whole % 2 != 0))
        --whole;
    return Currency::fromInt(whole);
}

// A missing income counts as 0, and the two spouses are added to the children as heads. 100001
// without children is 50000.5 a head and gives the even 50000; 100003 is 50001.5 and gives 50002.
// Rounding is coded upward only, so the sum is expected to be zero or more, and gyermekek must not
// be negative.
Currency EgyFoJov(std::optional<Currency> ferj, std::optional<Currency> feleseg, int gyermekek)
{
    const Currency sum = ferj.value_or(Currency()) + feleseg.value_or(Currency());
    // Divided exactly in ten-thousandths' remainders: the halves are decided on the quotient.
    const std::int64_t n = gyermekek + 2;
    const std::int64_t raw = sum.raw();
    std::int64_t whole = raw / (Currency::Scale * n);
    // Keeping the whole remainder avoids rounding twice. 7.5001 for three heads is 2.50003: raw
    // 75001 divided by 30000 gives 2 and rest 15001, and twice that exceeds 30000, so the result
    // is 3. Cut to four decimals first, it would be 2.5 and end as 2.
    const std::int64_t rest = raw - whole * Currency::Scale * n; // of Scale * n
    if (2 * rest > Currency::Scale * n || (2 * rest == Currency::Scale * n && whole % 2 != 0))
        ++whole;
    return Currency::fromInt(whole);
}

// The product is divided once, by Scale and 100 together, so the rounding sees the exact
// percentage. 300 percent of 28501 is 85503; 50 percent is 14250.5, which goes to the even 14250.
// A minimum of 0 gives a limit of 0, which as hatar is still a set limit that any income above 0
// exceeds.
Currency SzamoltHatar(int szazalek, Currency nyugdijMinimum)
{
    const std::int64_t raw = nyugdijMinimum.raw() * szazalek; // of Scale * 100
    std::int64_t whole = raw / (Currency::Scale * 100);
    const std::int64_t rest = raw - whole * Currency::Scale * 100;
    if (2 * rest > Currency::Scale * 100 || (2 * rest == Currency::Scale * 100 && whole % 2 != 0))
        ++whole;
    return Currency::fromInt(whole);
}

// The birthday itself does not count yet: born on 1980.05.31, a submission on 2015.05.31 gives
// false and one on 2015.06.01 true. For a birth on 29 February addYears yields 28 February in a
// common year. An invalid date gives false, so a missing birth date has to be caught separately,
// as Ellenorzes does.
bool Betoltotte35(const QDate &szulido, const QDate &beadas)
{
    return szulido.isValid() && beadas.isValid() && beadas > szulido.addYears(35);
}

// Stops at the first failure, so the order decides which message the user sees. Names, birth dates
// and the address are required for each judgement, 'N' included. The age rule applies to 'E' and
// 'F'; the deadline, income and residence rules apply to 'E' alone.
std::optional<Hiba> Ellenorzes(const Adatok &a)
{
    // With elutasito false the message points to data that can still be filled in; true marks a
    // broken rule, after which the application can be recorded only as rejected.
    const auto hiba = [](const QString &uzenet, bool elutasito = false) {
        Hiba h;
        h.uzenet = uzenet;
        h.elutasito = elutasito;
        return std::optional<Hiba>(h);
    };
    if (a.ferjNev.trimmed().isEmpty())
        return hiba(QStringLiteral("Nincsenek megadva a férj adatai"));
    if (a.felesegNev.trimmed().isEmpty())
        return hiba(QStringLiteral("Nincsenek megadva a feleség adatai"));
    if (!a.ferjSzul.isValid())
        return hiba(QStringLiteral("Nincs megadva ") + a.ferjNev + QStringLiteral(" születési dátuma"));
    if (!a.felesegSzul.isValid())
        return hiba(QStringLiteral("Nincs megadva ") + a.felesegNev + QStringLiteral(" születési dátuma"));
    const bool elfogadott = a.elbiralas == QLatin1String("E");
    if (elfogadott || a.elbiralas == QLatin1String("F")) {
        // The husband comes first, so when both spouses are past the age the message names him
        // alone. Both birth dates are known to be valid here.
        for (const auto &[nev, szul] : {std::pair{a.ferjNev, a.ferjSzul}, std::pair{a.felesegNev, a.felesegSzul}})
            if (Betoltotte35(szul, a.datum)) {
                // The text begins with the person's name; korOk marks this as the age rule, so
                // that the caller can set the matching rejection reason.
                auto h = hiba(nev + QStringLiteral(" már betöltötte a 35. életévét, ezért elutasítással rögzíthető"),
                              true);
                h->korOk = true;
                return h;
            }
    }
    // A submission on the deadline day itself still passes, and an unset deadline switches the
    // check off.
    if (elfogadott && a.beadasHatarido.isValid() && a.beadasHatarido < a.datum)
        return hiba(QStringLiteral("A pályázat benyújtásának határideje: ")
                        + a.beadasHatarido.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral("\r")
                        + QStringLiteral("ezért elutasítással lehet berögzíteni."),
                    true);
    if (!a.vanLakcim)
        return hiba(QStringLiteral("A ügyfélnek nincs megadva a lakcíme!"));
    // Without a computed limit the check is skipped. An income equal to the limit passes: with a
    // limit of 85503, 85503 is accepted and 85504 is refused.
    if (a.hatar && elfogadott && *a.hatar < a.egyFoJov)
        return hiba(QStringLiteral("Az egy főre jutó havi nettó jövedelem (") + palyazatPenz(a.egyFoJov)
                        + QStringLiteral(")") + QStringLiteral("\r")
                        + QStringLiteral("meghaladja a beállított határértéket (ÖNYM ") + QString::number(a.szazalek)
                        + QStringLiteral("%-a = ") + palyazatPenz(*a.hatar) + QStringLiteral(" ).")
                        + QStringLiteral("\r") + QStringLiteral("ezért a pályázatot elutasítással lehet berögzíteni."),
                    true);
    // One residence date of either spouse is enough. This is missing input, not a broken rule, so
    // elutasito stays false and lakhelyFokusz leads the user to the field.
    if (elfogadott && !a.lakhelyTol1.isValid() && !a.lakhelyTol2.isValid()) {
        auto h = hiba(
            QStringLiteral("A házastársak egyikénél az alábbi mezők kitöltése kötelező:\r")
            + QStringLiteral("A férj a településen állandó lakóhellyel vagy munkahellyel rendelkezik az alábbi "
                             "időponttól:")
            + QStringLiteral("\r")
            + QStringLiteral("A feleség a településen állandó lakóhellyel vagy munkahellyel rendelkezik az alábbi "
                             "időponttól:"));
        h->lakhelyFokusz = true;
        return h;
    }
    if (elfogadott && a.elbiralasHatarido.isValid()) {
        // For the deadline 2015.09.30 this is 2014.09.30: residence since that very day is long
        // enough, since 2014.10.01 is too short.
        const QDate egyEve = a.elbiralasHatarido.addYears(-1);
        // A missing date counts as too short, so a spouse without a date cannot satisfy the rule
        // and the other one has to.
        const auto rovid = [&](const QDate &tol) { return !tol.isValid() || tol > egyEve; };
        if (rovid(a.lakhelyTol1) && rovid(a.lakhelyTol2))
            return hiba(a.ferjNev + QStringLiteral(" és ") + a.felesegNev
                            + QStringLiteral(" a településen nem rendelkezik legalább egy éve") + QStringLiteral("\r")
                            + QStringLiteral("állandó lakóhellyel, vagy munkahellyel") + QStringLiteral("\r")
                            + QStringLiteral("ezért a pályázatot elutasítással lehet berögzíteni."),
                        true);
    }
    return std::nullopt;
}

// Looks at one person; a couple needs a call for each spouse. The result leaves elutasito and the
// other flags false, so it is a warning that does not itself ask for rejection.
std::optional<Hiba> HelyiEllatas(const QSqlDatabase &db, int ugyfelID, const QString &nev,
                                 const QDate &elbiralasHatarido)
{
    // Id 0 means no client is chosen, so there is nothing to look up.
    if (ugyfelID == 0)
        return std::nullopt;
    const Dialect &d = Dialect::of(db);
    // The %1 inside the EXISTS is the place of the optional due date condition. EXISTS keeps one
    // row per grant, however many payment items belong to it.
    QString sql = QStringLiteral(
        "SELECT GetellTamogatasTeljesneve(F.EllFormaID), F.FelvUgyiratszam, F.FolyositasDatum\n"
        "FROM EllFelvetel F\n"
        "WHERE F.UgyfelID = ? AND F.EllFormaID NOT IN (4000, 5030)\n"
        " AND EXISTS (SELECT 1 FROM PugyPenzugy P WHERE P.FelvetelID = F.FelvetelID%1)\n"
        "ORDER BY F.FolyositasDatum, F.FelvetelID");
    QVariantList binds{ugyfelID};
    if (elbiralasHatarido.isValid()) {
        // The due month's first day before the deadline: due before the first day of the month
        // after the one holding the day before the deadline.
        const QDate elotte = elbiralasHatarido.addDays(-1);
        // For the deadline 2015.09.30 the day before is 09.29 and the limit 2015.10.01. The
        // deadline 2015.10.01 gives the same limit, as its day before is still in September;
        // 2015.10.02 moves it to 2015.11.01.
        const QDate hatar = QDate(elotte.year(), elotte.month(), 1).addMonths(1);
        sql = sql.arg(QStringLiteral(" AND P.EsedekesDatum < ?"));
        // Bound after ugyfelID, because its question mark also comes second in the text.
        binds << d.dateTimeToSql(QDateTime(hatar, QTime(0, 0)));
    } else {
        // The empty text is still needed, otherwise %1 would stay in the statement.
        sql = sql.arg(QString());
    }
    const QList<QVariantList> rows = runRows(db, d.limit(sql, 1), binds);
    if (rows.isEmpty())
        return std::nullopt;
    const QVariantList &r = rows.first();
    // A grant without a valid payment start is reported too; the last line of the message is then
    // empty.
    const QDate kezdet = d.dateFromSql(r.value(2));
    Hiba h;
    h.uzenet = nev + QStringLiteral("-nak már van helyi ellátása: ") + QStringLiteral("\r") + r.value(0).toString()
        + QStringLiteral("\r") + r.value(1).toString() + QStringLiteral("\r")
        + (kezdet.isValid() ? kezdet.toString(QStringLiteral("yyyy.MM.dd")) : QString());
    return h;
}

namespace {

// Household roles by whole name, without regard to case: "Házastárs/élettárs szülője" is no
// spouse and "Gyermek házastársa/élettársa" no child.
bool palyazatSzerep(const QString &szerep, std::initializer_list<const char *> nevek)
{
    // Only the role from the database is lowered, so the names in nevek must be written in lower
    // case. They are read as UTF-8 because of their accents.
    const QString s = szerep.trimmed().toLower();
    for (const char *n : nevek)
        if (s == QString::fromUtf8(n))
            return true;
    return false;
}

// The roles of a couple's own members; the seeded spouse role is "Házastárs/élettárs".
bool hazastarsSzerep(const QString &szerep)
{
    // "családfő" and "családfenntartó" are left out on purpose of the comparison with the
    // applicant's own role: HaztartasAdatok accepts them for a member only after the applicant has
    // one of these roles.
    return palyazatSzerep(szerep, {"házastárs", "házastárs/élettárs", "szülő", "apa", "anya"});
}

// Joins the five columns starting at from, in the order postal code, settlement, street, house
// number, parcel number, and skips blank ones. It gives the same layout as palyazatLakcimSql does
// within a query.
QString palyazatCim(const QVariantList &r, int from)
{
    QStringList parts;
    for (int i = from; i < from + 5; ++i)
        if (!r.value(i).toString().trimmed().isEmpty())
            parts << r.value(i).toString().trimmed();
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Without a row the value is null and toInt() makes it 0, which HaztartasAdatok and UjHaztartas
// take as being in no household.
int UgyfelHaztartasa(const QSqlDatabase &db, int ugyfelID)
{
    return runScalar(db, QStringLiteral("SELECT HaztartasID FROM SzeTag WHERE TagID = ?"), {ugyfelID}).toInt();
}

// Goes through the members twice: first to find the applicant's own role, which decides whether
// there is a couple at all, then to put each person into a slot or list.
Haztartas HaztartasAdatok(const QSqlDatabase &db, int ugyfelID)
{
    Haztartas h;
    const int haztartas = UgyfelHaztartasa(db, ugyfelID);
    if (haztartas == 0)
        return h;
    const Dialect &d = Dialect::of(db);
    // The first arg() fills each %1 with the alias, the second one the remaining %2 with the
    // address type. So A1, A1T and A1U belong to type 1, and A2, A2T and A2U to type 2.
    const QString cim = QStringLiteral(
        "LEFT JOIN SzeUgyfelCim %1 ON %1.CimID = (SELECT MIN(C.CimID) FROM SzeUgyfelCim C WHERE C.UgyfelID ="
        " U.UgyfelID AND C.CimTipusID = %2)\n"
        "LEFT JOIN CimTelepules %1T ON %1T.TelepulesID = %1.TelepulesID\n"
        "LEFT JOIN CimUtca %1U ON %1U.UtcaID = %1.UtcaID\n");
    // The loop below reads the columns by position: 0 to 9 are the personal data and the role, 10
    // to 14 the first address, 15 to 19 the second. A new column in between shifts these numbers.
    // The order by birth date lists the elder children first.
    const QList<QVariantList> rows = runRows(
        db,
        QStringLiteral("SELECT U.UgyfelID, U.UgyfelNev, U.neme, U.szulido, SZ.TelepulesNev, U.anyjaneve, U.Munkahely,"
                       " F.MEGNEVEZES, U.MunkahelyCim, R.MEGNEVEZES,"
                       " A1T.IrSzam, A1T.TelepulesNev, A1U.UtcaNev, A1.Hazszam, A1.Helyrajziszam,"
                       " A2T.IrSzam, A2T.TelepulesNev, A2U.UtcaNev, A2.Hazszam, A2.Helyrajziszam\n"
                       "FROM SzeTag T\n"
                       "JOIN SzeUgyfel U ON U.UgyfelID = T.TagID\n"
                       "LEFT JOIN SzeRokoniAg R ON R.ID = T.RokoniAgID\n"
                       "LEFT JOIN CimTelepules SZ ON SZ.TelepulesID = U.szulhely\n"
                       "LEFT JOIN SzeFoglalkozas F ON F.ID = U.FoglalkozasID\n")
            + cim.arg(QStringLiteral("A1")).arg(1) + cim.arg(QStringLiteral("A2")).arg(2)
            + QStringLiteral("WHERE T.HaztartasID = ?\nORDER BY U.szulido, U.UgyfelID"),
        {haztartas});
    // Needs its own pass, since the birth date order can place the applicant after members whose
    // slot depends on this role.
    QString sajatSzerep;
    for (const QVariantList &r : rows)
        if (r.value(0).toInt() == ugyfelID)
            sajatSzerep = r.value(9).toString();
    const bool hazaspar = hazastarsSzerep(sajatSzerep);
    for (const QVariantList &r : rows) {
        Szemely p;
        p.ugyfelID = r.value(0).toInt();
        p.nev = r.value(1).toString();
        p.neme = r.value(2).toString().trimmed();
        p.szulIdo = d.dateFromSql(r.value(3));
        p.szulHely = r.value(4).toString();
        p.anyjaNeve = r.value(5).toString();
        p.munkahely = r.value(6).toString();
        p.foglalkozas = r.value(7).toString();
        p.munkahelyCim = r.value(8).toString();
        p.allandoLakcim = palyazatCim(r, 10);
        p.tartozkodasiHely = palyazatCim(r, 15);
        // Without an address of type 2 the person is taken to stay at the permanent one.
        if (p.tartozkodasiHely.isEmpty())
            p.tartozkodasiHely = p.allandoLakcim;
        const QString szerep = r.value(9).toString();
        if (hazaspar && (hazastarsSzerep(szerep) || palyazatSzerep(szerep, {"családfő", "családfenntartó"}))) {
            // Rows come by birth date, so with several candidates the first one in that order
            // takes the slot. The sex decides between the slots, not the role name.
            if (p.neme == QLatin1String("1") && !h.ferj) {
                h.ferj = p;
                continue;
            }
            if (p.neme == QLatin1String("2") && !h.feleseg) {
                h.feleseg = p;
                continue;
            }
        }
        // A spouse or parent who filled no slot goes into neither list, while a head of family who
        // filled none lands among egyebek.
        if (palyazatSzerep(szerep, {"gyermek"}))
            h.gyermekek << p;
        else if (!hazastarsSzerep(szerep))
            h.egyebek << p;
    }
    return h;
}

// The inner returns leave just the lambda; the function then returns what haztartas holds: the
// existing household, the new one, or 0 when the client does not exist.
int UjHaztartas(const QSqlDatabase &db, int ugyfelID, int rogzitoID)
{
    const Dialect &d = Dialect::of(db);
    int haztartas = 0;
    runInTransaction(db, [&] {
        // Asked again inside the transaction, so that a household recorded since the caller's own
        // check is returned instead of a second one being made.
        haztartas = UgyfelHaztartasa(db, ugyfelID);
        if (haztartas != 0)
            return;
        const QList<QVariantList> ugyfel = runRows(
            db, QStringLiteral("SELECT neme, szulido FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfelID});
        if (ugyfel.isEmpty())
            return;
        // identityInsert reports through this flag where the new key is found: on the connection,
        // or in the row the insert itself returns.
        bool keyFromConnection = false;
        const QString insert = d.identityInsert(
            db, QStringLiteral("SzeHaztartas"),
            {QStringLiteral("Kezdete"), QStringLiteral("RogzitoID"), QStringLiteral("RogzitesDatuma")},
            QStringLiteral("HaztartasID"), &keyFromConnection);
        QSqlQuery q = runStatement(db, insert,
                                   {d.dateTimeToSql(QDateTime(QDate(1900, 1, 1), QTime(0, 0))), rogzitoID,
                                    d.dateTimeToSql(QDateTime::currentDateTime())});
        if (keyFromConnection)
            haztartas = d.lastInsertedKey(db).toInt();
        else if (q.next())
            haztartas = q.value(0).toInt();
        // Any value other than '2', an empty one included, leads to "apa".
        const QString szerep = ugyfel[0].value(0).toString().trimmed() == QLatin1String("2") ? QStringLiteral("anya")
                                                                                             : QStringLiteral("apa");
        const QDate szul = d.dateFromSql(ugyfel[0].value(1));
        // The role is looked up by its lower-case name, and MIN(ID) picks one if several match;
        // without a match RokoniAgID becomes null. Without a valid birth date the membership
        // starts today.
        runStatement(db,
                     QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum, RokoniAgID) VALUES (?, ?, ?,"
                                    " (SELECT MIN(ID) FROM SzeRokoniAg WHERE LOWER(MEGNEVEZES) = ?))"),
                     {haztartas, ugyfelID,
                      d.dateTimeToSql(QDateTime(szul.isValid() ? szul : QDate::currentDate(), QTime(0, 0))), szerep});
    });
    return haztartas;
}

// Takes the named parameter :id, unlike VagyonSorok, which binds by position. ID as second key
// keeps rows of equal value in a steady order.
QString VagyonNyilSql()
{
    return QStringLiteral("SELECT ID, FKID, ForgErtek, TelepulesID, UtcaID, Hazszam, MegjelolesID, HaszonJogNT,"
                          " HaszonJogNTForgErtek, HelyrajziSzam, Tulajdonos FROM EllPalyazatVagyonNyil"
                          " WHERE FKID = :id ORDER BY ForgErtek DESC, ID");
}

QString KolcsonokSql()
{
    return QStringLiteral(
        "SELECT ID, FKID, FajtaID, Osszeg FROM EllPalyazatKolcsonok WHERE FKID = :id ORDER BY Osszeg DESC, ID");
}

QString MegjelolesekSql(const Dialect &d)
{
    return QStringLiteral("SELECT ID, NEV FROM EllPalyazatVagyonNyilMegjelolesek ORDER BY %1")
        .arg(d.collateHu(QStringLiteral("NEV")));
}

QString KolcsonFajtakSql(const Dialect &d)
{
    return QStringLiteral("SELECT ID, NEV FROM EllPalyazatKolcsonFajtak ORDER BY %1")
        .arg(d.collateHu(QStringLiteral("NEV")));
}

// A street counts as given as soon as utcaID is set, whatever its value, while a parcel number
// made of blanks counts as missing.
QString VagyonSorHiba(const VagyonSor &sor)
{
    if (!sor.utcaID && sor.helyrajziSzam.trimmed().isEmpty())
        return QStringLiteral("A \"Közterület\" és a \"Helyrajzi szám\" mezők közül az egyik kitöltése kötelező!");
    return {};
}

QString TulajdonosSzoveg(int tulajdonos, const QString &ferjNev, const QString &felesegNev)
{
    if (tulajdonos == 1)
        return ferjNev.isEmpty() ? QStringLiteral("A férj") : QStringLiteral("A férj: ") + ferjNev;
    if (tulajdonos == 2)
        return felesegNev.isEmpty() ? QStringLiteral("A feleség") : QStringLiteral("A feleség: ") + felesegNev;
    return {};
}

QString EpitesiMunkak(const QSqlDatabase &db, int palyazatID)
{
    return runScalar(db, QStringLiteral("SELECT EpitesiMunkak FROM EllPalyazatokText WHERE ID = ?"), {palyazatID})
        .toString();
}

// The columns are read by position, and the row's own ID is not kept: PalyazatMentese writes the
// rows anew instead of updating them.
QList<VagyonSor> VagyonSorok(const QSqlDatabase &db, int palyazatID)
{
    const Dialect &d = Dialect::of(db);
    QList<VagyonSor> out;
    for (const QVariantList &r :
         runRows(db,
                 QStringLiteral("SELECT ForgErtek, TelepulesID, UtcaID, Hazszam, MegjelolesID, HaszonJogNT,"
                                " HaszonJogNTForgErtek, HelyrajziSzam, Tulajdonos FROM EllPalyazatVagyonNyil"
                                " WHERE FKID = ? ORDER BY ForgErtek DESC, ID"),
                 {palyazatID})) {
        VagyonSor s;
        s.forgErtek = d.currencyFromSql(r.value(0));
        s.telepulesID = r.value(1).toInt();
        // A null street must stay unset. Turned into 0 it would pass VagyonSorHiba as a given
        // street and be written back as 0 instead of null.
        if (!r.value(2).isNull())
            s.utcaID = r.value(2).toInt();
        s.hazszam = r.value(3).toString();
        s.megjelolesID = r.value(4).toInt();
        s.haszonJogNT = r.value(5).toInt() != 0;
        if (!r.value(6).isNull())
            s.haszonJogNTForgErtek = d.currencyFromSql(r.value(6));
        s.helyrajziSzam = r.value(7).toString();
        s.tulajdonos = r.value(8).toInt();
        out << s;
    }
    return out;
}

QList<KolcsonSor> KolcsonSorok(const QSqlDatabase &db, int palyazatID)
{
    const Dialect &d = Dialect::of(db);
    QList<KolcsonSor> out;
    for (const QVariantList &r : runRows(db,
                                         QStringLiteral("SELECT FajtaID, Osszeg FROM EllPalyazatKolcsonok"
                                                        " WHERE FKID = ? ORDER BY Osszeg DESC, ID"),
                                         {palyazatID}))
        out << KolcsonSor{r.value(0).toInt(), d.currencyFromSql(r.value(1))};
    return out;
}

// Both lists must hold the application's full set of rows, because a stored row that is not in
// them is gone after the save. VagyonSorHiba is not called here, so the caller has to check the
// rows beforehand.
void PalyazatMentese(const QSqlDatabase &db, const std::function<int()> &postApplication, const QString &epitesiMunkak,
                     const QList<VagyonSor> &vagyon, const QList<KolcsonSor> &kolcsonok)
{
    const Dialect &d = Dialect::of(db);
    // A null of integer type, bound for an unset street and for an unset HaszonJogNTForgErtek.
    const QVariant nullInt(QMetaType::fromType<int>());
    runInTransaction(db, [&] {
        // Runs first, because the rows below need its key, and inside the transaction, so that the
        // application and its details are saved together.
        const int id = postApplication();
        // Deleting first lets the same insert serve a new application and an existing one.
        runStatement(db, QStringLiteral("DELETE FROM EllPalyazatokText WHERE ID = ?"), {id});
        runStatement(db, QStringLiteral("INSERT INTO EllPalyazatokText (ID, EpitesiMunkak) VALUES (?, ?)"),
                     {id, epitesiMunkak});
        runStatement(db, QStringLiteral("DELETE FROM EllPalyazatVagyonNyil WHERE FKID = ?"), {id});
        for (const VagyonSor &s : vagyon)
            runStatement(db,
                         QStringLiteral("INSERT INTO EllPalyazatVagyonNyil (FKID, ForgErtek, TelepulesID, UtcaID,"
                                        " Hazszam, MegjelolesID, HaszonJogNT, HaszonJogNTForgErtek, HelyrajziSzam,"
                                        " Tulajdonos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {id, d.currencyToSql(s.forgErtek), s.telepulesID, s.utcaID ? QVariant(*s.utcaID) : nullInt,
                          s.hazszam, s.megjelolesID, s.haszonJogNT ? 1 : 0,
                          s.haszonJogNTForgErtek ? d.currencyToSql(*s.haszonJogNTForgErtek) : nullInt, s.helyrajziSzam,
                          s.tulajdonos});
        runStatement(db, QStringLiteral("DELETE FROM EllPalyazatKolcsonok WHERE FKID = ?"), {id});
        for (const KolcsonSor &k : kolcsonok)
            runStatement(db,
                         QStringLiteral("INSERT INTO EllPalyazatKolcsonok (FKID, FajtaID, Osszeg) VALUES (?, ?, ?)"),
                         {id, k.fajtaID, d.currencyToSql(k.osszeg)});
    });
}

} // namespace PalyazatService
