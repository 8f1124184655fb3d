/*
 * Reads what a new invoice is filled from (suppliers, buyers, articles, VAT rates, units),
 * converts account numbers and payment days between stored and shown forms, and keeps the items
 * being entered in a temporary table. The free functions share no state: those that need the
 * database take the connection and run their own statement. TetelTabla ties a connection to a
 * checked table name; letrehoz has to run before darab and osszesen can read the table, and eldob
 * drops it. Both the preview of one item and the table's total go through Szla::tetelOsszeg, so
 * they round alike.
 */
#include "invoicing/model/invoices/UjSzamlaService.h"

#include "invoicing/model/engine/SzlaOsszeg.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace UjSzamla {

namespace {

QString text(const QSqlQuery &q, int i)
{
    return q.value(i).toString();
}

// A typed null from the driver becomes an invalid QVariant, so a missing value fails isValid as
// well as passing isNull.
QVariant nullIfNull(const QVariant &v)
{
    return v.isNull() ? QVariant() : v;
}

} // namespace

int AktivSzallitok(const QSqlDatabase &db)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(1) FROM SzlaSzallito WHERE Aktiv = 1")).toInt();
}

QList<Szallito> Szallitok(const QSqlDatabase &db)
{
    // The left joins keep a supplier whose settlement, street or payment method is missing; those
    // texts are then empty. SzallitoID as the last sort key gives suppliers of the same name a
    // fixed order. The fields below are read by position, so a new column belongs at the end or
    // the indexes must move with it.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT Sz.SzallitoID, Sz.SzallitoNev, T.IrSzam, T.TelepulesNev, U.UtcaNev, "
                       "Sz.SzallitoHazszam, Sz.Hrsz, Sz.SzallitoAdoszam, Sz.SzallitoSzamlaszam, Sz.SzallitoBank, "
                       "Sz.SzallitoUtcaID, Sz.Peldanyszam, Sz.FizetesiHatarido, Sz.FizetesiModID, M.Megnevezes "
                       "FROM SzlaSzallito Sz LEFT JOIN CimTelepules T ON Sz.SzallitoTelepulesID = T.TelepulesID "
                       "LEFT JOIN CimUtca U ON Sz.SzallitoUtcaID = U.UtcaID "
                       "LEFT JOIN SzlaFizetesiMod M ON Sz.FizetesiModID = M.ID "
                       "WHERE Sz.Aktiv = 1 ORDER BY %1, Sz.SzallitoID")
            .arg(Dialect::of(db).collateHu(QStringLiteral("Sz.SzallitoNev"))));
    QList<Szallito> out;
    while (q.next()) {
        Szallito s;
        s.SzallitoID = q.value(0).toInt();
        s.SzallitoNev = text(q, 1);
        s.IrSzam = text(q, 2);
        s.TelepulesNev = text(q, 3);
        s.Utcanev = text(q, 4);
        s.SzallitoHazszam = text(q, 5);
        s.Hrsz = text(q, 6);
        s.SzallitoAdoszam = text(q, 7);
        s.SzallitoSzamlaszam = text(q, 8);
        s.SzallitoBank = text(q, 9);
        // Whether there is a street depends on the stored id, not on the joined name; SzallitoCim
        // chooses between street address and plot number by this flag.
        s.vanUtca = !q.value(10).isNull();
        s.Peldanyszam = nullIfNull(q.value(11));
        s.FizetesiHatarido = nullIfNull(q.value(12));
        s.FizetesiModID = nullIfNull(q.value(13));
        s.FizetesiModNev = text(q, 14);
        out << s;
    }
    return out;
}

QList<FizetesiMod> FizetesiModok(const QSqlDatabase &db)
{
    // The choice is limited to two methods, while Szallitok joins the whole table: a supplier's
    // default method can be one that is not in this list.
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT ID, Megnevezes FROM SzlaFizetesiMod WHERE ID IN (1, 2) "
                                              "ORDER BY %1")
                                   .arg(Dialect::of(db).collateHu(QStringLiteral("Megnevezes"))));
    QList<FizetesiMod> out;
    while (q.next())
        out << FizetesiMod{q.value(0).toInt(), text(q, 1)};
    return out;
}

QStringList SzallitoSzamlaszamok(const QSqlDatabase &db, int szallitoID)
{
    // UNION ALL is enough because duplicates are dropped below, after the hyphens are gone:
    // "12345678-12345678" and "1234567812345678" differ as stored but give one entry. An account
    // without a digit is left out.
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT SzallitoSzamlaszam FROM SzlaSzallito WHERE SzallitoID = ? "
                                              "UNION ALL SELECT Szamlaszam FROM SzlaSzallitoSzamlaszami "
                                              "WHERE SzallitoID = ?"),
                               {szallitoID, szallitoID});
    QStringList out;
    while (q.next()) {
        const QString szam = Szamjegyek(text(q, 0));
        if (!szam.isEmpty() && !out.contains(szam))
            out << szam;
    }
    std::sort(out.begin(), out.end());
    return out;
}

QString SzallitoBank(const QSqlDatabase &db, int szallitoID, const QString &szamjegyek)
{
    // Accounts are kept with or without hyphens: they are compared by their digits.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT SzallitoBank, Szamlaszam FROM SzlaSzallitoSzamlaszami WHERE SzallitoID = ? "
                       "ORDER BY SzallitoSzamlaszamiID"),
        {szallitoID});
    // szamjegyek has to be bare digits, as SzallitoSzamlaszamok returns them; with a hyphen in it
    // nothing would match. The first match by id wins. A matching account with a null bank answers
    // a single space, which differs from the empty text returned when no account matches.
    while (q.next())
        if (Szamjegyek(text(q, 1)) == szamjegyek)
            return q.value(0).isNull() ? QStringLiteral(" ") : text(q, 0);
    // The supplier's own account carries the supplier's bank.
    QSqlQuery sajat = runStatement(
        db, QStringLiteral("SELECT SzallitoBank, SzallitoSzamlaszam FROM SzlaSzallito WHERE SzallitoID = ?"),
        {szallitoID});
    if (sajat.next() && Szamjegyek(text(sajat, 1)) == szamjegyek)
        return text(sajat, 0);
    return {};
}

void SzallitoVisszairas(const QSqlDatabase &db, int szallitoID, const QVariant &fizetesiModID, const QString &napok)
{
    // Spaces are dropped wherever they stand, so the padded "8  " made by NapokSzoveg is read as
    // 8. Text that is not a whole number, empty text included, is stored as 0 days.
    const QString n = napok.simplified().remove(QLatin1Char(' '));
    bool ok = false;
    const int nap = n.toInt(&ok);
    runStatement(db,
                 QStringLiteral("UPDATE SzlaSzallito SET FizetesiModID = ?, FizetesiHatarido = ? WHERE SzallitoID = ?"),
                 {fizetesiModID, ok ? nap : 0, szallitoID});
}

std::optional<Vevo> TermeszetesSzemely(const QSqlDatabase &db, int ugyfelID)
{
    // The test for the primary address stands in the join and not in WHERE, so a buyer without one
    // is still found, with empty address texts. An empty result therefore means that the buyer
    // itself does not exist.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT Sz.UgyfelNev, T.IrSzam, T.TelepulesNev, U.UtcaNev, C.Hazszam, C.Helyrajziszam, "
                       "Sz.AdoSzam, Sz.SzamlaSzam FROM SzeUgyfel Sz "
                       "LEFT JOIN SzeUgyfelCim C ON Sz.UgyfelID = C.UgyfelID AND C.Elsodleges = 1 "
                       "LEFT JOIN CimTelepules T ON C.TelepulesID = T.TelepulesID "
                       "LEFT JOIN CimUtca U ON C.UtcaID = U.UtcaID WHERE Sz.UgyfelID = ?"),
        {ugyfelID});
    if (!q.next())
        return std::nullopt;
    // Vevo is filled by position: the order of the selected columns is the order of its fields,
    // and JogiSzemely has to select in the same order.
    return Vevo{text(q, 0), text(q, 1), text(q, 2), text(q, 3), text(q, 4), text(q, 5), text(q, 6), text(q, 7)};
}

std::optional<Vevo> JogiSzemely(const QSqlDatabase &db, int jogiSzemelyID)
{
    // The address comes from the primary site, joined so that a legal person without one is still
    // returned. The account is a subselect, null and so an empty text when no account is marked
    // primary.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT J.Nev, CT.IrSzam, CT.TelepulesNev, U.UtcaNev, T.Hazszam, T.Hrsz, J.Adoszam, "
                       "(SELECT B.SzamlaSzam FROM JSzBszla B WHERE B.JogiSzemelyID = J.JogiSzemelyID "
                       "AND B.Elsodleges = 1 ORDER BY B.SzamlaszamID) FROM JogiSzemely J "
                       "LEFT JOIN JSzTelephely T ON J.JogiSzemelyID = T.JogiSzemelyID AND T.Elsodleges = 1 "
                       "LEFT JOIN CimTelepules CT ON T.TelepulesID = CT.TelepulesID "
                       "LEFT JOIN CimUtca U ON T.UtcaID = U.UtcaID WHERE J.JogiSzemelyID = ?"),
        {jogiSzemelyID});
    if (!q.next())
        return std::nullopt;
    return Vevo{text(q, 0), text(q, 1), text(q, 2), text(q, 3), text(q, 4), text(q, 5), text(q, 6), text(q, 7)};
}

std::optional<Arucikk> ArucikkAdatai(const QSqlDatabase &db, const QVariant &aruCikkID)
{
    // These are inner joins: an article whose unit, VAT rate or currency row is missing is
    // answered as not found, just like an inactive one.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT A.AruCikkNev, A.SZJ, Me.MEgyseg, Me.MEgysegNev, P.RovidNev, A.Egysegar, Afa.Kulcs, "
                       "A.AfaID FROM SzlaArucikk A JOIN MennyisegiEgyseg Me ON A.MEgysegID = Me.MEgysegID "
                       "JOIN AfaKulcs Afa ON A.AfaID = Afa.AfaKulcsID JOIN PenzNem P ON A.PenznemID = P.PenznemID "
                       "WHERE A.AruCikkID = ? AND A.Aktiv = 1"),
        {aruCikkID});
    if (!q.next())
        return std::nullopt;
    const Dialect &d = Dialect::of(db);
    Arucikk a;
    a.AruCikkNev = text(q, 0);
    a.SZJ = text(q, 1);
    a.MEgyseg = text(q, 2);
    a.MEgysegNev = text(q, 3);
    a.PenzNem = text(q, 4);
    // Price and percentage are converted by the dialect, because the stored form of a Currency
    // depends on the database.
    a.Egysegar = d.currencyFromSql(q.value(5));
    a.Kulcs = d.currencyFromSql(q.value(6));
    a.AfaID = q.value(7);
    return a;
}

std::optional<Currency> AfaKulcs(const QSqlDatabase &db, const QVariant &afaID)
{
    // An item without a VAT rate is answered without asking the database. The query below does not
    // look at Aktiv, so a rate that AfaListaSql no longer offers can still be resolved for an item
    // that has it.
    if (afaID.isNull() || !afaID.isValid())
        return std::nullopt;
    QSqlQuery q = runStatement(db, QStringLiteral("SELECT Kulcs FROM AfaKulcs WHERE AfaKulcsID = ?"), {afaID});
    if (!q.next())
        return std::nullopt;
    return Dialect::of(db).currencyFromSql(q.value(0));
}

QStringList MennyisegiEgysegek(const QSqlDatabase &db, bool nevvel)
{
    // A column name cannot be a bound value, so it is put into the text; it is one of two fixed
    // literals and never comes from the caller.
    const QString oszlop = nevvel ? QStringLiteral("MEgysegNev") : QStringLiteral("MEgyseg");
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT %1 FROM MennyisegiEgyseg WHERE %1 IS NOT NULL ORDER BY %2")
                                   .arg(oszlop, Dialect::of(db).collateHu(oszlop)));
    QStringList out;
    while (q.next())
        out << text(q, 0);
    return out;
}

QString MennyisegiEgyseg(const QSqlDatabase &db, const QString &megyseg, bool nevvel)
{
    // megyseg is always the short form; nevvel only selects what is answered, the long name or the
    // short form itself. When several units share a short form, the lowest MEgysegID decides.
    return runScalar(db,
                     QStringLiteral("SELECT %1 FROM MennyisegiEgyseg WHERE MEgyseg = ? ORDER BY MEgysegID")
                         .arg(nevvel ? QStringLiteral("MEgysegNev") : QStringLiteral("MEgyseg")),
                     {megyseg})
        .toString();
}

QVariant PenznemID(const QSqlDatabase &db, const QString &rovidNev)
{
    return runScalar(db, QStringLiteral("SELECT PenznemID FROM PenzNem WHERE RovidNev = ?"), {rovidNev});
}

QString PenznemRovidNev(const QSqlDatabase &db, const QVariant &penznemID)
{
    return runScalar(db, QStringLiteral("SELECT RovidNev FROM PenzNem WHERE PenznemID = ?"), {penznemID}).toString();
}

QString Szamjegyek(const QString &s)
{
    // Only the ASCII digits 0 to 9 are kept. QChar::isDigit would also let through digits of other
    // scripts, and the comparisons of accounts would then miss.
    QString out;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

QString SzamlaszamTagolt(const QString &szamjegyek)
{
    // Up to 16 digits make two groups, "12345678-12345678"; a longer number gets a third group
    // with everything from the 17th digit on. The input must hold digits only, since the groups
    // are cut by position.
    if (szamjegyek.size() <= 16)
        return szamjegyek.left(8) + QLatin1Char('-') + szamjegyek.mid(8);
    return szamjegyek.left(8) + QLatin1Char('-') + szamjegyek.mid(8, 8) + QLatin1Char('-') + szamjegyek.mid(16);
}

QString FejSzamlaszamTagolt(const QString &szamla)
{
    // The length is counted in characters, so only an unhyphenated number of full length is split.
    // "12345678-12345678" has 17 characters and gives an empty text.
    if (szamla.size() == 16 || szamla.size() == 24)
        return SzamlaszamTagolt(szamla);
    return {};
}

QString NapokSzoveg(const QString &napok)
{
    // The days are kept as a text exactly three characters wide: "8" becomes "8  ", and a fourth
    // character is cut off. Trimming comes first so that leading spaces do not use up the width.
    return napok.trimmed().left(3).leftJustified(3, QLatin1Char(' '));
}

QString KezdoNapok(bool keszpenz, const QVariant &szallitoNapok)
{
    // Cash comes first and means 0 days whatever the supplier's setting is. AlapHataridoNapok
    // stands in only for a null or blank setting; a stored 0 is a real value and stays 0.
    if (keszpenz)
        return NapokSzoveg(QStringLiteral("0"));
    const QString napok = szallitoNapok.isNull() ? QString() : szallitoNapok.toString();
    if (napok.trimmed().isEmpty())
        return NapokSzoveg(QString::number(AlapHataridoNapok));
    return NapokSzoveg(napok);
}

std::optional<QDate> HataridoNapokbol(const QDate &kelte, const QString &napok)
{
    bool ok = false;
    // The padding has to be trimmed before the conversion. Blank or non-numeric days, or an
    // invalid invoice date, give no deadline at all instead of a guessed one; the 10th with "8  "
    // gives the 18th.
    const int n = napok.trimmed().toInt(&ok);
    if (!ok || !kelte.isValid())
        return std::nullopt;
    return kelte.addDays(n);
}

QString NapokHataridobol(const QDate &kelte, const QDate &hatarido)
{
    if (!kelte.isValid() || !hatarido.isValid())
        return NapokSzoveg(QString());
    // The reverse of HataridoNapokbol, except that a deadline before the invoice date counts as 0
    // days. When either date is invalid the answer is three spaces, which HataridoNapokbol reads
    // as no number.
    return NapokSzoveg(QString::number(std::max<qint64>(0, kelte.daysTo(hatarido))));
}

Currency KerekitesMertek(const QString &fizetesiMod, Currency alap, Currency keszpenz)
{
    // The method is recognised by its name, not its id. Case does not matter, but the accents do:
    // "Készpénz" takes the cash step, and a renamed method would fall back to alap.
    return fizetesiMod.toUpper() == QStringLiteral("KÉSZPÉNZ") ? keszpenz : alap;
}

std::pair<QString, QString> SzallitoCim(const Szallito &s)
{
    if (!s.vanUtca)
        return {QStringLiteral("Helyrajzi szám:"), s.Hrsz};
    return {QStringLiteral("Cím:"),
            s.IrSzam + QLatin1Char(' ') + s.TelepulesNev + QStringLiteral(", ") + s.Utcanev + QLatin1Char(' ')
                + s.SzallitoHazszam};
}

Elonezet TetelElonezet(Currency egysegAr, Currency mennyiseg, Currency kedvezmeny, Currency afaSzazalek)
{
    // A unit price of 100, quantity 3, discount 10 per unit and 27 percent VAT give net 300 − 30 =
    // 270, VAT 72.9 and gross 342.9.
    const Szla::TetelOsszeg o = Szla::tetelOsszeg(egysegAr, mennyiseg, kedvezmeny, afaSzazalek);
    return {o.Netto, o.AfaErtek, o.Brutto};
}

QString BruttoFelirat(const QSqlDatabase &db, Currency brutto, Currency lepes)
{
    // Only the shown text is rounded to lepes; the caller's amount stays as it was.
    return SzlaOsszegSzoveg(SzlaKerekit(db, brutto, lepes)) + QStringLiteral(" HUF");
}

// ---------------------------------------------------------------------------

TetelTabla::TetelTabla(QSqlDatabase db, QString nev)
    : m_db(std::move(db)),
      m_nev(std::move(nev))
{
    // The table name is pasted into the statements, since SQL cannot bind one, so only this fixed
    // form is accepted. The constructor does not create the table.
    static const QRegularExpression re(QStringLiteral("^temp_SzlaTetelTmp_[0-9]{1,18}$"));
    if (!re.match(m_nev).hasMatch())
        throw DatasetError(QStringLiteral("Hibás ideiglenes táblanév: %1").arg(m_nev));
}

void TetelTabla::letrehoz()
{
    // TetelID is this table's own running key, not an id from SzlaTetelSeq. ListaSql and osszesen
    // name these columns, so a renamed column must change there too.
    const Dialect &d = Dialect::of(m_db);
    const QString penz = d.columnType(FieldKind::Currency);
    auto vc = [&d](int n) { return d.columnType(FieldKind::String, n); };
    // Netto, AfaErtek and Brutto are the undiscounted figures the grid shows; the invoice takes
    // its amounts from the finishing routine.
    const QStringList oszlopok{
        QStringLiteral("TetelID ") + d.autoIncrementKey(),
        QStringLiteral("AruCikkID INTEGER"),
        QStringLiteral("AruCikkNev ") + vc(200),
        QStringLiteral("SZJ ") + vc(25),
        QStringLiteral("EgysegAr %1 NOT NULL").arg(penz),
        QStringLiteral("AfaID INTEGER"),
        QStringLiteral("AfaTartalom %1 NOT NULL").arg(penz),
        QStringLiteral("Mennyiseg %1 NOT NULL").arg(penz),
        QStringLiteral("MEgyseg ") + vc(10),
        QStringLiteral("Penznem ") + vc(6),
        QStringLiteral("Netto ") + penz,
        QStringLiteral("AfaErtek ") + penz,
        QStringLiteral("Brutto ") + penz,
        QStringLiteral("Kedvezmeny ") + penz,
        QStringLiteral("AfaSzoveg ") + vc(20),
    };
    // An existing table is refused, not reused, so rows left by another entry cannot turn up among
    // the new items.
    if (runStatement(m_db, d.tempTableExists(), {m_nev}).next())
        throw DatasetError(QStringLiteral("Az ideiglenes tábla már létezik: %1").arg(m_nev));
    runStatement(m_db, d.createTempTable(m_nev, oszlopok.join(QStringLiteral(", "))));
}

void TetelTabla::eldob()
{
    // A temporary table lives no longer than its connection, so a closed one leaves nothing to
    // drop. IF EXISTS lets this be called before letrehoz or twice, and a DatasetError from the
    // drop does not reach the caller.
    if (!m_db.isOpen())
        return;
    try {
        runStatement(m_db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_nev));
    } catch (const DatasetError &) {
        // The table goes with the connection.
    }
}

QString TetelTabla::UjNev()
{
    // The prefix has to agree with the pattern in the constructor, which would otherwise refuse
    // the new name.
    return QStringLiteral("temp_SzlaTetelTmp_%1").arg(Dialect::newTempNumber());
}

QString TetelTabla::ListaSql(const QString &nev)
{
    // The rows come in no promised order; osszesen, which reads the same table, sorts by TetelID
    // itself.
    return QStringLiteral("SELECT T.TetelID, T.AruCikkID, T.AruCikkNev, T.SZJ, T.EgysegAr, T.AfaID, T.AfaTartalom, "
                          "T.Mennyiseg, T.MEgyseg, T.Netto, T.Penznem, T.AfaErtek, T.Brutto, T.Kedvezmeny, T.AfaSzoveg "
                          "FROM %1 T")
        .arg(nev);
}

QString TetelTabla::TorlesSql(const QString &nev)
{
    // The id is a named placeholder that whoever runs the statement has to bind; only the table
    // name is filled in here.
    return QStringLiteral("DELETE FROM %1 WHERE TetelID=:TETELID").arg(nev);
}

QString TetelTabla::AfaListaSql()
{
    return QStringLiteral("SELECT AfaKulcsID, Kulcs, Megnevezes FROM AfaKulcs WHERE Aktiv = 1 ORDER BY Kulcs");
}

int TetelTabla::darab() const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_nev)).toInt();
}

Elonezet TetelTabla::osszesen() const
{
    const Dialect &d = Dialect::of(m_db);
    // The stored Netto, AfaErtek and Brutto leave out the discount, so they are not summed. Each
    // item is worked out again with its discount and rounded before it is added: 3 pieces at 100
    // with a discount of 10 are stored as net 300 but add 270 here.
    QSqlQuery q = runStatement(
        m_db,
        QStringLiteral("SELECT EgysegAr, Mennyiseg, Kedvezmeny, AfaTartalom FROM %1 ORDER BY TetelID").arg(m_nev));
    Elonezet sum;
    while (q.next()) {
        const Elonezet e = TetelElonezet(d.currencyFromSql(q.value(0)), d.currencyFromSql(q.value(1)),
                                         d.currencyFromSql(q.value(2)), d.currencyFromSql(q.value(3)));
        sum.Netto += e.Netto;
        sum.AfaErtek += e.AfaErtek;
        sum.Brutto += e.Brutto;
    }
    return sum;
}

QString TetelTabla::AfaSzoveg(const QSqlDatabase &db, const QVariant &afaID, Currency afaSzazalek)
{
    if (afaID.isNull())
        return {};
    // The rate's short name takes precedence over its percentage; a name of spaces only counts as
    // missing.
    const QString rovid = runScalar(db, QStringLiteral("SELECT RovidNev FROM AfaKulcs WHERE AfaKulcsID = ?"), {afaID})
                              .toString()
                              .trimmed();
    if (!rovid.isEmpty())
        return rovid;
    // Without a short name the percentage is shown, with no decimals when it is whole and with two
    // otherwise: 27 (raw 270000) gives "27", 5.5 gives "5,50". A rate whose whole part is 0 gives
    // an empty text.
    if (afaSzazalek.truncated() != 0)
        return afaSzazalek.toPlainString(afaSzazalek.raw() % 10000 == 0 ? 0 : 2, QLatin1Char(','));
    return {};
}

} // namespace UjSzamla
