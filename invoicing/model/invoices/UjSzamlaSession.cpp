/*
 * Checks the header and items of a new invoice and turns them into an issued invoice. The checks
 * and the save are separate steps: save() calls neither problems() nor questions(), so the caller
 * has to run both first and act on their answers. save() settles the payment fields, inserts the
 * header, copies the items from the editor's table under the new SzamlaID, runs SzlaFinish and
 * empties the table, all in one transaction. Failures leave that transaction as exceptions and
 * come back to the caller as a Result with a code other than 0.
 */
#include "invoicing/model/invoices/UjSzamlaSession.h"

#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/model/invoices/SzlaTetelID.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QHash>
#include <QSqlQuery>
#include <functional>

namespace UjSzamla {

namespace {

// A finish that failed inside the save's transaction: rolls it back.
struct FinishFailed {
    // The finish reports failure by its return value, so the result travels in this exception; its
    // code and message end up in save()'s Result.
    RoutineResult r;
};

// An empty text is bound as a null of string type, so the column holds NULL and not ''. A text of
// blanks alone is not empty here and is stored as it is.
QVariant str(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

// Null and invalid values both become a null of integer type. Otherwise the value goes through
// toInt(), which gives 0 for a text that is not a number.
QVariant id(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QVariant(QMetaType::fromType<int>()) : QVariant(v.toInt());
}

// Looks up the emptiness test of a header field by its name. mezo must be a key of this table: for
// an unknown name value() returns an empty std::function, and calling that throws. A field added
// to KotelezoMezok() therefore needs an entry here too.
bool ures(const SzamlaFej &fej, const QString &mezo)
{
    // Texts are trimmed, so blanks alone count as empty; dates must be valid. Ids and the copy
    // count need only be set, so a 0 passes as filled.
    static const QHash<QString, std::function<bool(const SzamlaFej &)>> vizsgalat{
        {QStringLiteral("SzallitoID"),
         [](const SzamlaFej &f) { return f.SzallitoID.isNull() || !f.SzallitoID.isValid(); }},
        {QStringLiteral("SzallitoNev"), [](const SzamlaFej &f) { return f.SzallitoNev.trimmed().isEmpty(); }},
        {QStringLiteral("SzallitoIrsz"), [](const SzamlaFej &f) { return f.SzallitoIrsz.trimmed().isEmpty(); }},
        {QStringLiteral("SzallitoTelepules"),
         [](const SzamlaFej &f) { return f.SzallitoTelepules.trimmed().isEmpty(); }},
        {QStringLiteral("SzallitoAdoszam"), [](const SzamlaFej &f) { return f.SzallitoAdoszam.trimmed().isEmpty(); }},
        {QStringLiteral("SzallitoSzamlaszam"),
         [](const SzamlaFej &f) { return f.SzallitoSzamlaszam.trimmed().isEmpty(); }},
        {QStringLiteral("FizetesiMod"), [](const SzamlaFej &f) { return f.FizetesiMod.trimmed().isEmpty(); }},
        {QStringLiteral("SzamlaKelte"), [](const SzamlaFej &f) { return !f.SzamlaKelte.isValid(); }},
        {QStringLiteral("FizetesiHatarido"), [](const SzamlaFej &f) { return !f.FizetesiHatarido.isValid(); }},
        {QStringLiteral("TeljesitesIdeje"), [](const SzamlaFej &f) { return !f.TeljesitesIdeje.isValid(); }},
        {QStringLiteral("Peldanyszam"),
         [](const SzamlaFej &f) { return f.Peldanyszam.isNull() || !f.Peldanyszam.isValid(); }},
        {QStringLiteral("PenzNemRovidNev"), [](const SzamlaFej &f) { return f.PenzNemRovidNev.trimmed().isEmpty(); }},
        {QStringLiteral("VevoNev"), [](const SzamlaFej &f) { return f.VevoNev.trimmed().isEmpty(); }},
        {QStringLiteral("VevoIrsz"), [](const SzamlaFej &f) { return f.VevoIrsz.trimmed().isEmpty(); }},
        {QStringLiteral("VevoTelepules"), [](const SzamlaFej &f) { return f.VevoTelepules.trimmed().isEmpty(); }},
    };
    return vizsgalat.value(mezo)(fej);
}

} // namespace

// Cash is decided by FizetesiModID, not by the mode's name; a header without a mode id counts as
// not cash. Both fields are overwritten whatever they held, and an unsettled invoice gets an
// invalid date.
void FizetesRendezese(SzamlaFej &fej)
{
    fej.Fizetve = fej.keszpenz();
    fej.DatumFizetve = fej.Fizetve ? fej.TeljesitesIdeje : QDate();
}

UjSzamlaSession::UjSzamlaSession(QSqlDatabase db, QString tetelTabla)
    : m_db(std::move(db)),
      m_tetelTabla(std::move(tetelTabla))
{
}

// The first string is the key ures() looks up and the field the editor focuses, the second the
// label put into the message. The order decides which of several empty fields is reported.
QList<std::pair<QString, QString>> UjSzamlaSession::KotelezoMezok()
{
    return {
        {QStringLiteral("SzallitoID"), QStringLiteral("Szállító")},
        {QStringLiteral("SzallitoNev"), QStringLiteral("Szállító neve")},
        {QStringLiteral("SzallitoIrsz"), QStringLiteral("Szállító irányítószáma")},
        {QStringLiteral("SzallitoTelepules"), QStringLiteral("Szállító települése")},
        {QStringLiteral("SzallitoAdoszam"), QStringLiteral("Szállító adószáma")},
        {QStringLiteral("SzallitoSzamlaszam"), QStringLiteral("Szállító számlaszáma")},
        {QStringLiteral("FizetesiMod"), QStringLiteral("Fizetési mód")},
        {QStringLiteral("SzamlaKelte"), QStringLiteral("Számla kelte")},
        {QStringLiteral("FizetesiHatarido"), QStringLiteral("Fizetési határidő")},
        {QStringLiteral("TeljesitesIdeje"), QStringLiteral("Teljesítés ideje")},
        {QStringLiteral("Peldanyszam"), QStringLiteral("Példányszám")},
        {QStringLiteral("PenzNemRovidNev"), QStringLiteral("Pénznem")},
        {QStringLiteral("VevoNev"), QStringLiteral("Vevő neve")},
        {QStringLiteral("VevoIrsz"), QStringLiteral("Vevő irányítószáma")},
        {QStringLiteral("VevoTelepules"), QStringLiteral("Vevő települése")},
    };
}

std::optional<UjSzamlaSession::Problem> UjSzamlaSession::problems(const SzamlaFej &fej) const
{
    // The table name is spliced in because SQL cannot bind an identifier; it must therefore be a
    // plain table name, never typed text.
    if (runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_tetelTabla)).toInt() == 0)
        return Problem{QStringLiteral("Nincs tétel a számlán. A mentés nem lehetséges."), {}, {}};
    for (const auto &[mezo, cimke] : KotelezoMezok())
        if (ures(fej, mezo))
            return Problem{QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!").arg(cimke), mezo, {}};
    // Both limits are allowed. One raw unit is the smallest amount, 0,0001, so a step of 0 or
    // below is refused, while the header's default of 5 passes.
    if (fej.KerekitesMerteke < Currency::fromRaw(1) || fej.KerekitesMerteke > Currency::fromInt(1000000))
        return Problem{QStringLiteral("A kerekítés mértéke 0,0001 és 1 000 000 között lehet!"),
                       QStringLiteral("KerekitesMerteke"),
                       {}};
    return std::nullopt;
}

// The questions are independent, so a header can raise none, one or both, in this order.
QList<UjSzamlaSession::Question> UjSzamlaSession::questions(const SzamlaFej &fej) const
{
    QList<Question> out;
    // Only a strictly earlier due date asks; one equal to the invoice date, usual for cash, does
    // not.
    if (fej.SzamlaKelte > fej.FizetesiHatarido)
        out << Question{QStringLiteral("A fizetési határidő korábbi, mint a számla kelte!\rBiztosan rögzíteni "
                                       "akkarja aszámlát ezzel az adatokkal?"),
                        true, QStringLiteral("FizetesiHatarido")};
    // Line ends are unified on a copy, so the remark itself keeps its own. CRLF must go first:
    // replacing the lone CR first would turn each CRLF into two line ends, and a two-line remark
    // would count as three. A line end after the second line also counts, as split() then yields
    // an empty third part.
    QString megjegyzes = fej.Megjegyzes;
    megjegyzes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (megjegyzes.split(QLatin1Char('\n')).size() > 2)
        out << Question{QStringLiteral("A kinyomtatott számlán csak a megjegyzés első két sora fog látszani. "
                                       "Folytatja a lezárást?"),
                        false, QStringLiteral("Megjegyzes")};
    return out;
}

// The header is taken by value, so the changes made here do not reach the editor's own header.
UjSzamlaSession::Result UjSzamlaSession::save(SzamlaFej fej) const
{
    // The account is stored without its grouping: 11111111-22222222 becomes 16 digits in a row.
    fej.SzallitoSzamlaszam.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    // Must come before the column list below, which copies Fizetve and DatumFizetve.
    FizetesRendezese(fej);
    const Dialect &d = Dialect::of(m_db);
    Result result;
    try {
        runInTransaction(m_db, [&] {
            // The header's columns and values.
            const std::pair<const char *, QVariant> fejOszlopok[] = {
                {"SzallitoID", id(fej.SzallitoID)},
                {"SzallitoNev", str(fej.SzallitoNev)},
                {"SzallitoIrsz", str(fej.SzallitoIrsz)},
                {"SzallitoTelepules", str(fej.SzallitoTelepules)},
                {"SzallitoUtca", str(fej.SzallitoUtca)},
                {"SzallitoHazszam", str(fej.SzallitoHazszam)},
                {"SzallitoHrsz", str(fej.SzallitoHrsz)},
                {"SzallitoAdoszam", str(fej.SzallitoAdoszam)},
                {"SzallitoSzamlaszam", str(fej.SzallitoSzamlaszam)},
                {"SzallitoBank", str(fej.SzallitoBank)},
                {"UgyfelID", id(fej.UgyfelID)},
                {"JogiszemelyID", id(fej.JogiszemelyID)},
                {"DolgozoID", id(fej.DolgozoID)},
                {"VevoNev", str(fej.VevoNev)},
                {"VevoIrsz", str(fej.VevoIrsz)},
                {"VevoTelepules", str(fej.VevoTelepules)},
                {"VevoUtca", str(fej.VevoUtca)},
                {"VevoHazszam", str(fej.VevoHazszam)},
                {"VevoHrsz", str(fej.VevoHrsz)},
                {"VevoAdoszam", str(fej.VevoAdoszam)},
                {"VevoSzamlaszam", str(fej.VevoSzamlaszam)},
                {"FizetesiMod", str(fej.FizetesiMod)},
                {"SzamlaKelte", d.dateToSql(fej.SzamlaKelte)},
                {"TeljesitesIdeje", d.dateToSql(fej.TeljesitesIdeje)},
                {"FizetesiHatarido", d.dateToSql(fej.FizetesiHatarido)},
                {"Peldanyszam", id(fej.Peldanyszam)},
                {"Nyomtatva", 0},
                {"UjraNyomtatva", 0},
                {"Fizetve", fej.Fizetve ? 1 : 0},
                {"DatumFizetve", d.dateToSql(fej.DatumFizetve)},
                {"StornoSzamla", 0},
                {"StornoKeszult", 0},
                {"Megjegyzes", str(fej.Megjegyzes)},
                {"PenzNemRovidNev", str(fej.PenzNemRovidNev)},
                {"Tipus", fej.Tipus},
                {"MegrendelesSzama", str(fej.MegrendelesSzama)},
                {"KerekitesMerteke", d.currencyToSql(fej.KerekitesMerteke)},
            };
            QStringList oszlopok;
            QVariantList ertekek;
            // Names and values are appended in pairs, so the n-th value is bound to the n-th
            // column.
            for (const auto &[oszlop, ertek] : fejOszlopok) {
                oszlopok << QString::fromLatin1(oszlop);
                ertekek << ertek;
            }
            QSqlQuery uj = runStatement(
                m_db, d.insertReturning(QStringLiteral("SzlaSzamlaFej"), oszlopok, QStringLiteral("SzamlaID")),
                ertekek);
            if (!uj.next())
                throw DatasetError(QStringLiteral("A számlafej nem jött létre."));
            // Already set while the transaction is still open, which is why both handlers below
            // reset it.
            result.SzamlaID = uj.value(0).toInt();
            uj.finish();

            // The items in the order they were written.
            QSqlQuery tetelek = runStatement(
                m_db,
                QStringLiteral("SELECT AruCikkID, AruCikkNev, SZJ, EgysegAr, AfaID, AfaTartalom, Mennyiseg, "
                               "MEgyseg, Kedvezmeny FROM %1 ORDER BY TetelID")
                    .arg(m_tetelTabla));
            // The rows are read into memory and the query is finished before the inserts start, so
            // no open read remains on the item table when it is emptied.
            QList<QVariantList> sorok;
            while (tetelek.next()) {
                QVariantList sor;
                // The 9 values follow the order of the SELECT list. With the new TetelID and the
                // SzamlaID in front they fill the 11 placeholders of the insert, so the three
                // lists change together.
                for (int i = 0; i < 9; ++i)
                    sor << tetelek.value(i);
                sorok << sor;
            }
            tetelek.finish();
            // A copy of a QSqlDatabase refers to the same connection, so the ids are drawn inside
            // this transaction. Items get new TetelIDs; the editor's own numbers serve only for
            // the order.
            QSqlDatabase db = m_db;
            for (const QVariantList &t : sorok)
                runStatement(m_db,
                             QStringLiteral("INSERT INTO SzlaSzamlaTetel (TetelID, SzamlaID, AruCikkID, AruCikkNev, "
                                            "SZJ, EgysegAr, AfaID, AfaTartalom, Mennyiseg, MEgyseg, Kedvezmeny) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             QVariantList{SzlaTetelID::next(db), result.SzamlaID} + t);

            // Runs last on the invoice, once the header and all its items are in place.
            const RoutineResult r = Szla::SzlaFinish(m_db, result.SzamlaID);
            if (!r.ok())
                throw FinishFailed{r};
            // Part of the transaction, so a rollback also brings the editor's items back for
            // another try.
            runStatement(m_db, QStringLiteral("DELETE FROM %1").arg(m_tetelTabla));
        });
    } catch (const FinishFailed &f) {
        result.kod = f.r.code;
        result.uzenet = f.r.message;
        // The header row was rolled back, so its id must not reach the caller.
        result.SzamlaID = 0;
    } catch (const DatasetError &e) {
        // Result::ok() means kod is 0, so an error without a number is turned into -1 to remain a
        // failure.
        result.kod = e.code() != 0 ? e.code() : -1;
        result.uzenet = e.message();
        result.SzamlaID = 0;
    }
    return result;
}

} // namespace UjSzamla
