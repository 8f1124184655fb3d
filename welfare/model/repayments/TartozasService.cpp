/*
 * Checks, stores and lists amounts that clients have to pay back, with helpers for instalment
 * plans, interest and the income rows attached to them. A new obligation should go through
 * Ellenorzes first and then Ment, which turns the form's texts into routine parameters and, in one
 * transaction, inserts the row, moves the instalments and binds the income rows. Until that save,
 * income rows of join type 5 belong to a window through a Handle: JovedelemAtemel creates them,
 * Ment or JovedelemKot ties them to an obligation, and JovedelemElvet discards them. The remaining
 * functions provide list SQL, temporary tables and repayment data.
 */
#include "welfare/model/repayments/TartozasService.h"
#include "common/model/base/DataModuleOn.h"
#include "common/model/base/KesedelmiSzamitas.h"

#include "common/model/base/SessionToken.h"
#include "database/Routines.h"
#include "welfare/model/repayments/VFizService.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace TartozasService {

namespace {

// A null that still carries the int type, used wherever a key, year or month is missing.
QVariant tzNullInt()
{
    return QVariant(QMetaType::fromType<int>());
}

// Stores a day as a date-time at midnight; tzDatumVissza drops the time again on reading. An
// invalid day becomes a typed null.
QVariant tzDatum(const Dialect &d, const QDate &day)
{
    return day.isValid() ? d.dateTimeToSql(QDateTime(day, QTime(0, 0))) : QVariant(QMetaType::fromType<QString>());
}

QDate tzDatumVissza(const Dialect &d, const QVariant &v)
{
    return v.isNull() ? QDate() : d.dateTimeFromSql(v).date();
}

// A decimal edit's text without white space: null when empty.
std::optional<Currency> tzSzam(const QString &text)
{
    const QString s = FeherNelkul(text);
    if (s.isEmpty())
        return std::nullopt;
    return Currency::parse(s);
}

// Accepts an amount either as a Currency or as text, since Ment sends its amounts as text. The
// type is tested first so that a Currency goes to the dialect directly, without a detour through
// toString. Text that does not parse is bound as null.
QVariant tzPenzParam(const Dialect &d, const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QVariant(QMetaType::fromType<QString>());
    if (v.typeId() == QMetaType::fromType<Currency>().id())
        return d.currencyToSql(v.value<Currency>());
    const std::optional<Currency> c = Currency::parse(v.toString());
    return c ? d.currencyToSql(*c) : QVariant(QMetaType::fromType<QString>());
}

QVariant tzSzoveg(const QVariant &v)
{
    return v.isNull() || v.toString().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.toString());
}

// Zero means "nothing chosen" for a key, so it is stored as null just like a missing value.
QVariant tzKulcs(const QVariant &v)
{
    return v.isNull() || !v.isValid() || v.toInt() == 0 ? tzNullInt() : QVariant(v.toInt());
}

// Body of the routine Pugy_Egyeb_Visszafizetendo, run by Ment. It inserts one obligation and
// returns its key as a single row with the column NewID.
int tzEgyebVisszafizetendo(RoutineCall &c)
{
    const Dialect &d = c.dialect();
    const QVariant felvetel = tzKulcs(c.param(QStringLiteral("KapcsolodoTamogatas")));
    QVariant ugyfel = tzKulcs(c.param(QStringLiteral("UID")));
    // When a support is linked, its own client replaces the UID parameter, so the obligation
    // cannot point to a different person than the support does. UID is kept if the support is not
    // found or has no client.
    if (!felvetel.isNull()) {
        const QVariant sajat = c.value(QStringLiteral("SELECT UgyfelID FROM EllFelvetel WHERE FelvetelID = ?"),
                                       {felvetel});
        if (!sajat.isNull())
            ugyfel = sajat;
    }
    // This day is stored itself and also supplies EV and HONAP: 15 March 2024 gives 2024 and 3. If
    // it is invalid, all three become null.
    const QDate tudomas = RutinParameterNap(c.param(QStringLiteral("TudomasSzerzes")));
    const auto datum = [&](const char *name) { return tzDatum(d, RutinParameterNap(c.param(QString::fromLatin1(name)))); };
    const auto penz = [&](const char *name) { return tzPenzParam(d, c.param(QString::fromLatin1(name))); };
    // Paired by position with the values below, 22 of each, so a column must be added at the same
    // place in both lists. Some names differ between the two sides: the parameter IktSzam goes to
    // Ugyiratszam, and datum goes to NyilvDatum.
    const QStringList oszlopok{
        QStringLiteral("FelvetelID"),     QStringLiteral("UgyfelID"),
        QStringLiteral("OSSZEG"),         QStringLiteral("EV"),
        QStringLiteral("HONAP"),          QStringLiteral("Tipus"),
        QStringLiteral("Ugyiratszam"),    QStringLiteral("NyilvDatum"),
        QStringLiteral("HatJogeros"),     QStringLiteral("VisszafizVege"),
        QStringLiteral("TudomasSzerzes"), QStringLiteral("JogosulatlanIgenybevetel"),
        QStringLiteral("EredetiOsszeg"),  QStringLiteral("EgyFoJov"),
        QStringLiteral("Toke"),           QStringLiteral("Kamat"),
        QStringLiteral("Meltanyossag"),   QStringLiteral("Rendszeresseg"),
        QStringLiteral("RendszEgyeb"),    QStringLiteral("DologiJavak"),
        QStringLiteral("Mennyiseg"),      QStringLiteral("ME"),
    };
    const QVariantList ertekek{
        felvetel,
        ugyfel,
        penz("Osszeg"),
        tudomas.isValid() ? QVariant(tudomas.year()) : tzNullInt(),
        tudomas.isValid() ? QVariant(tudomas.month()) : tzNullInt(),
        QStringLiteral("E"),
        tzSzoveg(c.param(QStringLiteral("IktSzam"))),
        datum("datum"),
        datum("HatJogeros"),
        datum("VisszafizVege"),
        tzDatum(d, tudomas),
        datum("JogosulatlanIgenybevetel"),
        penz("EredetiOsszeg"),
        penz("EgyFoJov"),
        penz("Toke"),
        penz("Kamat"),
        tzSzoveg(c.param(QStringLiteral("Meltanyossag"))),
        tzSzoveg(c.param(QStringLiteral("Rendszeresseg"))),
        tzSzoveg(c.param(QStringLiteral("RendszEgyeb"))),
        tzKulcs(c.param(QStringLiteral("DologiJavak"))),
        penz("Mennyiseg"),
        tzKulcs(c.param(QStringLiteral("ME"))),
    };
    const QVariant kulcs = c.value(
        d.insertReturning(QStringLiteral("ELL_Visszafizetendo"), oszlopok, QStringLiteral("VisszafizetendoID")),
        ertekek);
    c.result().columns = {QStringLiteral("NewID")};
    c.result().rows << QVariantList{kulcs};
    return 0;
}

// The names declared for the routine at registration. They cover every parameter that
// tzEgyebVisszafizetendo reads and every one that Ment sends, so a new field has to be added in
// all three places.
const QStringList &tzMentParameterek()
{
    static const QStringList p{
        QStringLiteral("UID"),
        QStringLiteral("Osszeg"),
        QStringLiteral("IktSzam"),
        QStringLiteral("datum"),
        QStringLiteral("UserID"),
        QStringLiteral("HatJogeros"),
        QStringLiteral("VisszafizVege"),
        QStringLiteral("TudomasSzerzes"),
        QStringLiteral("KapcsolodoTamogatas"),
        QStringLiteral("Rendszeresseg"),
        QStringLiteral("EredetiOsszeg"),
        QStringLiteral("EgyFoJov"),
        QStringLiteral("Toke"),
        QStringLiteral("Kamat"),
        QStringLiteral("Meltanyossag"),
        QStringLiteral("DologiJavak"),
        QStringLiteral("Mennyiseg"),
        QStringLiteral("ME"),
        QStringLiteral("RendszEgyeb"),
        QStringLiteral("JogosulatlanIgenybevetel"),
        QStringLiteral("NewID"),
    };
    return p;
}

// Runs a routine inside the caller's transaction; its failure raises, so the caller's whole
// save is undone.
RoutineResult tzHivas(RoutineResult r)
{
    // The DatasetError leaves the transaction block first and is caught in Ment outside it, which
    // is where it turns into an error text.
    if (!r.ok())
        throw DatasetError(r.failureText(), r.code);
    return r;
}

// Pugy_Visszafizetendo_Update: nothing relies on its work, the obligation's own columns are
// already saved.
int tzVisszafizetendoUpdate(RoutineCall &)
{
    return 0;
}

} // namespace

bool AdossagRendezesi(int ellFormaID)
{
    return ellFormaID == 5033 || ellFormaID == 5035;
}

// Counts completed months between two days given in either order; an invalid day gives 0. From 15
// January to 14 March is 2 calendar months less one, so 1. From 31 January to 28 February 2023 is
// 1, because the 28th is that month's last day.
int EgeszHonapok(const QDate &a, const QDate &b)
{
    if (!a.isValid() || !b.isValid())
        return 0;
    const QDate tol = qMin(a, b);
    const QDate ig = qMax(a, b);
    int honapok = (ig.year() - tol.year()) * 12 + ig.month() - tol.month();
    // A month counts once its day is reached; the last day of a shorter month reaches any day.
    if (ig.day() < tol.day() && ig.day() < ig.daysInMonth())
        --honapok;
    return honapok;
}

UtemJavaslat Utemezes(Currency osszeg, const QDate &kezdete, const QDate &vege)
{
    UtemJavaslat j;
    if (!kezdete.isValid() || !vege.isValid())
        return j;
    // Both the first and the last month carry an instalment, hence the + 1: 10 January to 10
    // December is 11 whole months and 12 instalments. It also keeps m at 1 or more, so the
    // divisions below never meet a zero.
    const int m = EgeszHonapok(kezdete, vege) + 1;
    // A plan is proposed only if every instalment is the same whole amount. 120000 over 12 months
    // gives 10000 each; 100000 over 12 leaves a remainder, so j goes back without Van being set.
    // Multiplying by Scale is what rules out fractional instalments.
    if (osszeg.raw() % (Currency::Scale * m) != 0)
        return j;
    j.Van = true;
    // Both ends are moved to the first day of their month, as the plan works in months.
    j.Kezdete = QDate(kezdete.year(), kezdete.month(), 1);
    j.Vege = QDate(vege.year(), vege.month(), 1);
    j.Havi = Currency::fromRaw(osszeg.raw() / m);
    return j;
}

// Lets amounts typed with digit grouping be parsed: "1 250 000" becomes "1250000", also when the
// gaps are no-break spaces (0x00A0). Exactly these five characters are removed; other Unicode
// spaces stay. Elsewhere it serves to tell whether a field is blank.
QString FeherNelkul(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text)
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t') && ch != QLatin1Char('\n') && ch != QLatin1Char('\r')
            && ch != QChar(0x00A0))
            out += ch;
    return out;
}

Tamogatas TamogatasAdatai(const QSqlDatabase &db, const QVariant &felvetelID)
{
    Tamogatas t;
    // Without a linked support there is nothing to query, and the result goes back without Van
    // being set, the same as for a key that is not found.
    if (felvetelID.isNull() || !felvetelID.isValid() || felvetelID.toInt() == 0)
        return t;
    const Dialect &d = Dialect::of(db);
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT F.FelvetelID, F.UgyfelID, F.EllFormaID, J.Folyositas, F.FolyositasDatum,"
                       " F.MegszunesDatuma, F.FelvUgyiratszam, F.FelvEgyFoJov"
                       " FROM EllFelvetel F LEFT JOIN EllJogcim J ON J.JogcimID = F.JogcimID"
                       " WHERE F.FelvetelID = ?"),
        {felvetelID.toInt()});
    if (!q.next())
        return t;
    t.Van = true;
    t.FelvetelID = q.value(0).toInt();
    t.UgyfelID = q.value(1).toInt();
    t.EllFormaID = q.value(2).toInt();
    // Trimmed and upper-cased because Ellenorzes compares it with exactly "E". The join to
    // EllJogcim is a left join, so a support without a matching row there is still found and this
    // is then empty.
    t.Folyositas = q.value(3).toString().trimmed().toUpper();
    t.FolyositasDatum = tzDatumVissza(d, q.value(4));
    t.MegszunesDatuma = tzDatumVissza(d, q.value(5));
    t.FelvUgyiratszam = q.value(6).toString();
    if (!q.value(7).isNull())
        t.FelvEgyFoJov = d.currencyFromSql(q.value(7));
    return t;
}

// The highest ID counts as the latest record. With no records max gives NULL, nothing equals it,
// and the result returns without Van being set.
AdosRend LegutolsoAdosRend(const QSqlDatabase &db, int felvetelID)
{
    AdosRend r;
    const Dialect &d = Dialect::of(db);
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT R.Adossag, R.Onresz, R.ReszlFizKezdet, R.ReszlFizVege"
                       " FROM EllFelvetelAdosRendPlus R WHERE R.ID ="
                       " (SELECT max(R2.ID) FROM EllFelvetelAdosRendPlus R2 WHERE R2.FelvetelID = ?)"),
        {felvetelID});
    if (!q.next())
        return r;
    r.Van = true;
    // Each taken as a whole number.
    const auto egesz = [&](const QVariant &v) {
        return v.isNull() ? Currency() : Currency::fromInt(d.currencyFromSql(v).truncated());
    };
    // Fractions are cut from each amount before subtracting, not from the difference: 1000.60 and
    // 200.90 give 1000 - 200 = 800, whereas the exact difference is 799.70. A null amount counts
    // as 0.
    r.Fizetendo = egesz(q.value(0)) - egesz(q.value(1));
    r.ReszlFizKezdet = tzDatumVissza(d, q.value(2));
    r.ReszlFizVege = tzDatumVissza(d, q.value(3));
    return r;
}

// Returns the message of the first rule broken, or a null string when all pass, and writes
// nothing. The order matters: the later date rules rely on TudomasSzerzes having been found valid
// at the top, and the number test at the end on the amount not being blank.
QString Ellenorzes(const QSqlDatabase &db, const UjTartozas &t)
{
    if (!t.TudomasSzerzes.isValid())
        return QStringLiteral("Nincs kitöltve a tudomásra jutás időpontja.");
    if (t.UgyfelID.isNull() || !t.UgyfelID.isValid() || t.UgyfelID.toInt() == 0)
        return QStringLiteral("Nincs kitöltve az ügyfél.");
    if (FeherNelkul(t.Osszeg).isEmpty())
        return QStringLiteral("Nincs kitöltve az összeg.");
    if (FeherNelkul(t.IktSzam).isEmpty())
        return QStringLiteral("Nincs kitöltve a határozatszám.");
    const Tamogatas tam = TamogatasAdatai(db, t.FelvetelID);
    if (tam.Van) {
        // The one-year limit runs from the payment date for supports marked "E" and from the end
        // date for others. An end date of 10 May 2023 gives the limit 10 May 2024; that day still
        // passes and 11 May fails. If the date concerned is missing, no limit applies.
        const bool egyszeri = tam.Folyositas == QLatin1String("E");
        const QDate alap = egyszeri ? tam.FolyositasDatum : tam.MegszunesDatuma;
        const QDate hatar = alap.isValid() ? alap.addYears(1) : QDate();
        if (egyszeri && hatar.isValid() && t.TudomasSzerzes > hatar)
            return QStringLiteral("Az igénybevételtől számított 1 éven túlmegy a tudomás szerzés időpontja.");
        // Takes effect for supports not marked "E", since one marked "E" that is past its limit
        // has already returned above.
        if (tam.MegszunesDatuma.isValid() && hatar.isValid() && t.TudomasSzerzes > hatar)
            return QStringLiteral("A támogatás megszűnésétől számított 1 éven túlmegy a tudomás szerzés időpontja.");
    }
    // Only a date that is too late is refused, and a missing one is let through. addMonths stops
    // at the month's end, so 31 January allows up to 30 April.
    if (t.Kelte.isValid() && t.Kelte > t.TudomasSzerzes.addMonths(3))
        return QStringLiteral("A visszafizetés keltének a tudomásra jutástól számított 3 hónapon belül kell lennie.");
    if (t.Rendszeresseg == QLatin1String("X") && FeherNelkul(t.RendszEgyeb).isEmpty())
        return QStringLiteral("Ha a rendszeresség értéke egyéb, akkor kötelező kitölteni az értékét.");
    const QString osszeg = FeherNelkul(t.Osszeg);
    bool egesz = false;
    // Only the success flag is used here. "1 250 000" passes once its spaces are gone, while an
    // amount with decimals is refused with the text shown in the message.
    osszeg.toLongLong(&egesz);
    if (!egesz)
        return QStringLiteral("'%1' nem érvényes egész szám.").arg(osszeg);
    return QString();
}

// Interest stops at the earlier of the two days; an invalid end of support leaves the day of
// knowledge.
QDate KamatVege(const QDate &tudomas, const QDate &megszunes)
{
    return megszunes.isValid() && megszunes < tudomas ? megszunes : tudomas;
}

KamatEredmeny Kamat(const QSqlDatabase &db, Currency toke, const QDate &kezdete, const QDate &vege)
{
    const KesedelmiEredmeny e = KesedelmiSzamit(db, toke, kezdete, vege, Currency::fromInt(2));
    KamatEredmeny k;
    k.Ok = e.Ok;
    k.Kamat = e.Osszeg;
    k.Hiba = e.Hiba;
    return k;
}

// Reports its outcome in the result: NewID on success, the message in Hiba when a DatasetError is
// raised. Other exceptions pass through to the caller.
MentesEredmeny Ment(const QSqlDatabase &db, const UjTartozas &t, int userID, const QString &reszletTabla,
                    qint64 jovHandle, bool jovment)
{
    MentesEredmeny e;
    // Turns an edit's text into plain number text that tzPenzParam parses again inside the
    // routine; a blank field becomes a typed null.
    const auto szam = [](const QString &text) {
        const std::optional<Currency> v = tzSzam(text);
        return v ? QVariant(v->toPlainString(4)) : QVariant(QMetaType::fromType<QString>());
    };
    QVariantMap p;
    p.insert(QStringLiteral("UID"), t.UgyfelID);
    // Depends on Ellenorzes having accepted the amount: toLongLong yields 0 for text that is not a
    // whole number, and the flag is not looked at here.
    p.insert(QStringLiteral("Osszeg"), QVariant(QString::number(FeherNelkul(t.Osszeg).toLongLong())));
    p.insert(QStringLiteral("IktSzam"), t.IktSzam);
    p.insert(QStringLiteral("datum"), t.Kelte);
    p.insert(QStringLiteral("UserID"), userID);
    p.insert(QStringLiteral("HatJogeros"), t.HatJogeros);
    p.insert(QStringLiteral("VisszafizVege"), t.VisszafizVege);
    p.insert(QStringLiteral("TudomasSzerzes"), t.TudomasSzerzes);
    p.insert(QStringLiteral("KapcsolodoTamogatas"), t.FelvetelID);
    p.insert(QStringLiteral("Rendszeresseg"), t.Rendszeresseg);
    p.insert(QStringLiteral("EredetiOsszeg"), szam(t.EredetiOsszeg));
    p.insert(QStringLiteral("EgyFoJov"), szam(t.EgyFoJov));
    p.insert(QStringLiteral("Toke"), szam(t.Toke));
    p.insert(QStringLiteral("Kamat"), szam(t.Kamat));
    p.insert(QStringLiteral("Meltanyossag"), t.Meltanyossag);
    p.insert(QStringLiteral("DologiJavak"), t.DologiJavak);
    p.insert(QStringLiteral("Mennyiseg"), szam(t.Mennyiseg));
    p.insert(QStringLiteral("ME"), t.ME);
    // Blankness is judged without white space, but a filled-in text is passed on with its own
    // spaces.
    p.insert(QStringLiteral("RendszEgyeb"),
             FeherNelkul(t.RendszEgyeb).isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t.RendszEgyeb));
    p.insert(QStringLiteral("JogosulatlanIgenybevetel"), t.JogosulatlanIgenybevetel);
    try {
        // The three steps share one transaction because the instalments and income rows need the
        // new key, and an obligation must not remain without them. tzHivas turns a failed routine
        // into an exception, which undoes the steps already taken.
        runInTransaction(db, [&] {
            const RoutineResult r = tzHivas(
                RoutineRegistry::run(db, QStringLiteral("Pugy_Egyeb_Visszafizetendo"), tzEgyebVisszafizetendo, p));
            e.NewID = r.rows.value(0, 0);
            tzHivas(VFizService::ReszletekMozgatas(db, reszletTabla, e.NewID, 2));
            // Clearing Handle ends the window's hold on the rows, so a later JovedelemElvet with
            // the same handle no longer finds them.
            if (jovment)
                runStatement(db,
                             QStringLiteral("UPDATE SzeUgyfelJov SET Handle = NULL, VisszafizetendoID = ? "
                                            "WHERE JoinType = 5 AND Handle = ?"),
                             {e.NewID, jovHandle});
        });
    } catch (const DatasetError &err) {
        // NewID may have been filled before a later step failed; that row is rolled back, so its
        // key must not reach the caller.
        e.NewID = QVariant();
        e.Hiba = err.message();
    }
    return e;
}

// Copies the support's own income rows (join type 1) as rows of type 5 that belong to the window's
// handle and to no obligation yet, so they can be changed without touching the originals.
void JovedelemAtemel(const QSqlDatabase &db, int felvetelID, qint64 jovHandle)
{
    runInTransaction(db, [&] {
        const QVariant sajat = runScalar(
            db, QStringLiteral("SELECT count(*) FROM SzeUgyfelJov WHERE FelvetelID = ? AND JoinType = 1"),
            {felvetelID});
        const QVariant masolt = runScalar(
            db, QStringLiteral("SELECT count(*) FROM SzeUgyfelJov WHERE FelvetelID = ? AND JoinType = 5"),
            {felvetelID});
        // Nothing is copied if the support has no income rows, or if type 5 rows already exist for
        // it under whatever handle or obligation. The return leaves just the lambda, before
        // anything is written.
        if (sajat.toInt() == 0 || masolt.toInt() != 0)
            return;
        // Clears what this handle still holds, perhaps from a support chosen earlier, so that the
        // window ends up with one set. The coalesce makes a null Handle count as 0, so a non-zero
        // handle matches its own rows and not those already bound to an obligation.
        runStatement(db, QStringLiteral("DELETE FROM SzeUgyfelJov WHERE JoinType = 5 AND coalesce(Handle, 0) = ?"),
                     {jovHandle});
        // INSERT and SELECT columns pair by position. The handle is bound before felvetelID
        // because its question mark stands in the select list, ahead of the WHERE.
        runStatement(
            db,
            QStringLiteral("INSERT INTO SzeUgyfelJov (KerelemID, FelvetelID, IsFamily, UgyfelID, JoinDate, Income,"
                           " IncomeWage, IncomeBusiness, IncomeSick, IncomeRetired, IncomeOther, IncomeAutonomy,"
                           " JoinType, Handle, VisszafizetendoID)"
                           " SELECT KerelemID, FelvetelID, IsFamily, UgyfelID, JoinDate, Income, IncomeWage,"
                           " IncomeBusiness, IncomeSick, IncomeRetired, IncomeOther, IncomeAutonomy, 5, ?, NULL"
                           " FROM SzeUgyfelJov WHERE FelvetelID = ? AND JoinType = 1"),
            {jovHandle, felvetelID});
    });
}

// Replaces the income rows of an existing obligation by those held under the handle. The delete
// must come first: after the update it would also remove the rows just bound. If the handle holds
// no rows, the obligation is left with none.
void JovedelemKot(const QSqlDatabase &db, const QVariant &visszafizetendoID, qint64 jovHandle)
{
    runInTransaction(db, [&] {
        runStatement(db, QStringLiteral("DELETE FROM SzeUgyfelJov WHERE VisszafizetendoID = ?"), {visszafizetendoID});
        runStatement(db,
                     QStringLiteral("UPDATE SzeUgyfelJov SET Handle = NULL, VisszafizetendoID = ? "
                                    "WHERE JoinType = 5 AND Handle = ?"),
                     {visszafizetendoID, jovHandle});
    });
}

// Drops the rows of a window closed without saving. Rows bound by Ment or JovedelemKot have a null
// Handle and are not matched.
void JovedelemElvet(const QSqlDatabase &db, qint64 jovHandle)
{
    runStatement(db, QStringLiteral("DELETE FROM SzeUgyfelJov WHERE JoinType = 5 AND Handle = ?"), {jovHandle});
}

qint64 UjJovHandle(SessionToken &token)
{
    try {
        return token.newWindowHandle();
    } catch (const DatasetError &) {
        // When the token cannot give a handle, a random one from -8999999 to -1000000 is used, so
        // work can go on. It is never 0, the value that JovedelemAtemel gives to rows without a
        // handle.
        return -qint64(QRandomGenerator::global()->bounded(1000000, 9000000));
    }
}

// Creates a temporary table under a freshly numbered name and returns that name, which the caller
// needs for MezokVan, TablaUrit and finally MezokEldob. All four %1 marks are replaced by the
// dialect's date-time type.
QString MezokLetrehoz(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    const QString name = d.tempTableName(QStringLiteral("#ELLVfiz"), Dialect::newTempNumber());
    const QString dt = d.columnType(FieldKind::DateTime);
    CreateTempTableOn(db, name,
                      QStringLiteral("ID INTEGER NOT NULL, HatJogeros %1, VisszafizVege %1, TudomasSzerzes %1,"
                                     " VisszafizetendoID INTEGER, DologiJavak INTEGER, ME INTEGER, "
                                     "JogosulatlanIgenybevetel %1")
                          .arg(dt));
    return name;
}

// Meant for clean-up, so it does nothing for an empty name or a closed connection. It executes the
// query directly instead of through runStatement, so that a failure does not disturb the caller,
// and notes the statement only once it has succeeded.
void MezokEldob(const QSqlDatabase &db, const QString &name)
{
    if (name.isEmpty() || !db.isOpen())
        return;
    const QString sql = QStringLiteral("DROP TABLE %1").arg(name);
    QSqlQuery q(db);
    if (q.exec(sql)) // a failing drop is ignored
        Dialect::noteStatement(db, sql);
}

bool MezokVan(const QSqlDatabase &db, const QString &name)
{
    return !runScalar(db, Dialect::of(db).tempTableExists(), {name}).isNull();
}

// A table name cannot be a bind value, so it is quoted as an identifier and put into the text.
void TablaUrit(const QSqlDatabase &db, const QString &name)
{
    runStatement(db, QStringLiteral("DELETE FROM %1").arg(Dialect::of(db).quoteIdentifier(name)));
}

QVariant Haztartas(const QSqlDatabase &db, const QVariant &ugyfelID)
{
    return runScalar(db, QStringLiteral("SELECT T.HaztartasID FROM SzeTag T WHERE T.TagID = ?"), {ugyfelID});
}

// The repaid total comes from a subquery rather than a join, which keeps an obligation with
// several payments on one row. The client is taken from the linked support first and from the
// obligation itself otherwise. TartozokFeltetel relies on the alias V used here.
QString ListaSql()
{
    return QStringLiteral(
        "SELECT V.VisszafizetendoID, U.UgyfelNev, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve, U.UgyfelID AS "
        "ugyfelid,"
        " V.FelvetelID, V.OSSZEG, V.EV, V.HONAP, V.Tipus, F.FelvUgyiratszam, F.FolyositasDatum, F.MegszunesDatuma,"
        " coalesce((SELECT sum(B.Osszeg) FROM Ell_visszafizetve B WHERE B.VisszafizetendoID = V.VisszafizetendoID), 0)"
        " AS Visszafizetve,"
        " V.VisszafizVege, V.Ugyiratszam, V.NyilvDatum, V.HatJogeros, V.TudomasSzerzes, V.EredetiOsszeg, V.EgyFoJov,"
        " V.Toke, V.Kamat, V.Meltanyossag, V.DologiJavak, V.Rendszeresseg, V.Mennyiseg, V.ME, DJ.NEV AS DologiJav,"
        " V.RendszEgyeb, V.JogosulatlanIgenybevetel, F.EllFormaID, F.JogcimID, EF.EllFormaTeljesNev"
        " FROM ELL_Visszafizetendo V"
        " LEFT JOIN EllFelvetel F ON V.FelvetelID = F.FelvetelID"
        " LEFT JOIN EllForma EF ON EF.EllFormaID = F.EllFormaID"
        " LEFT JOIN SzeUgyfel U ON U.UgyfelID = coalesce(F.UgyfelID, V.UgyfelID)"
        " LEFT JOIN EllDologiJavak DJ ON DJ.ID = V.DologiJavak");
}

// A condition to be placed in a query that has ELL_Visszafizetendo as V. It keeps obligations with
// something left to pay: 50000 due and 20000 paid leaves 30000 and stays, while 50000 paid drops
// out. Null amounts count as 0.
QString TartozokFeltetel()
{
    return QStringLiteral("coalesce(V.OSSZEG, 0) - coalesce((SELECT sum(B.Osszeg) FROM Ell_visszafizetve B"
                          " WHERE B.VisszafizetendoID = V.VisszafizetendoID), 0) > 0");
}

QString BefizetesSql()
{
    return QStringLiteral("SELECT B.VisszafizetveID, B.UgyfelID, B.Osszeg, B.VisszafizetendoID, B.Datum, B.DologiJavak,"
                          " B.Mennyiseg, B.ME FROM Ell_visszafizetve B WHERE B.VisszafizetendoID = :VisszafizetendoID");
}

// The result is dropped rather than passed through tzHivas, so a failed RoutineResult raises
// nothing here.
void Frissites(const QSqlDatabase &db, const QVariant &id, const QVariant &osszeg, const QDate &datum,
               const QDate &hatJogeros, const QDate &visszafizVege, const QVariant &felvetelID)
{
    QVariantMap p;
    p.insert(QStringLiteral("ID"), id);
    p.insert(QStringLiteral("Osszeg"), osszeg);
    p.insert(QStringLiteral("datum"), datum);
    p.insert(QStringLiteral("HatJogeros"), hatJogeros);
    p.insert(QStringLiteral("VisszafizVege"), visszafizVege);
    p.insert(QStringLiteral("FelvetelID"), felvetelID);
    // Its return value is not read.
    RoutineRegistry::run(db, QStringLiteral("Pugy_Visszafizetendo_Update"), tzVisszafizetendoUpdate, p);
}

// Uses the same precedence as ListaSql, the support's client before the obligation's, so both name
// the same person.
QVariant TorlesztesUgyfel(const QSqlDatabase &db, const QVariant &visszafizetendoID)
{
    return runScalar(
        db,
        QStringLiteral("SELECT coalesce(F.UgyfelID, V.UgyfelID) FROM ELL_Visszafizetendo V"
                       " LEFT JOIN EllFelvetel F ON F.FelvetelID = V.FelvetelID WHERE V.VisszafizetendoID = ?"),
        {visszafizetendoID});
}

// Each address part is wrapped in coalesce so that one missing part cannot turn the whole
// concatenation into NULL. A client without an address row therefore still gets the fixed spaces
// and comma.
RowSet TorlesztesUgyfelAdatai(const QSqlDatabase &db, const QVariant &ugyfelID)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT U.UgyfelNev AS Nev, %1 AS Cim, T.TelepulesNev AS SzulHely, U.szulido AS SzulIdo,"
                       " U.anyjaneve AS AnyjaNeve, U.tajszam AS TAJ, U.adoszam AS Adoszam, U.szamlaszam AS Szamlaszam"
                       " FROM SzeUgyfel U LEFT JOIN SzeUgyfelCimView A ON A.UgyfelID = U.UgyfelID"
                       " LEFT JOIN CimTelepules T ON T.TelepulesID = U.szulhely WHERE U.UgyfelID = ?")
            .arg(d.concat({QStringLiteral("coalesce(A.IrSzam, '')"), QStringLiteral("' '"),
                           QStringLiteral("coalesce(A.Telepules, '')"), QStringLiteral("', '"),
                           QStringLiteral("coalesce(A.Utca, '')"), QStringLiteral("' '"),
                           QStringLiteral("coalesce(A.Hazszam, '')")})),
        {ugyfelID});
    return RowSet::fromQuery(q);
}

// Gives one row per payment, with the obligation's columns repeated on each, and a single row with
// null payment columns if nothing has been paid. Three payments on 50000 show OSSZEG three times,
// so it must be counted once per VisszafizetendoID; sorting by that key first keeps the rows of an
// obligation together.
RowSet TorlesztesSorok(const QSqlDatabase &db, const QVariant &ugyfelID)
{
    QSqlQuery q = runStatement(
        db,
        QStringLiteral(
            "SELECT V.VisszafizetendoID, V.FelvetelID, V.EV, V.HONAP, V.OSSZEG, F.FolyositasDatum,"
            " F.MegszunesDatuma, F.FelvUgyiratszam, E.EllFormaTeljesNev, J.Jogcim AS JogcimTeljesNev, VF.Datum,"
            " VF.Osszeg AS Torlesztes"
            " FROM ELL_Visszafizetendo V"
            " LEFT JOIN Ell_visszafizetve VF ON VF.VisszafizetendoID = V.VisszafizetendoID"
            " LEFT JOIN EllFelvetel F ON F.FelvetelID = V.FelvetelID"
            " LEFT JOIN EllForma E ON E.EllFormaID = F.EllFormaID"
            " LEFT JOIN EllJogcim J ON J.JogcimID = F.JogcimID"
            " WHERE coalesce(F.UgyfelID, V.UgyfelID) = ?"
            " ORDER BY V.VisszafizetendoID, V.EV, V.HONAP, V.OSSZEG, F.FolyositasDatum, F.MegszunesDatuma,"
            " F.FelvUgyiratszam, E.EllFormaTeljesNev, J.Jogcim, VF.Datum"),
        {ugyfelID});
    return RowSet::fromQuery(q);
}

// The names must match those that Ment and Frissites pass to RoutineRegistry::run, and each
// parameter list must match the map they fill.
void registerTartozasRoutines()
{
    auto &r = RoutineRegistry::instance();
    registerKesedelmiSzamit();
    r.add(QStringLiteral("Pugy_Egyeb_Visszafizetendo"), tzEgyebVisszafizetendo);
    r.setParameters(QStringLiteral("Pugy_Egyeb_Visszafizetendo"), tzMentParameterek());
    r.add(QStringLiteral("Pugy_Visszafizetendo_Update"), tzVisszafizetendoUpdate);
    r.setParameters(QStringLiteral("Pugy_Visszafizetendo_Update"),
                    {QStringLiteral("ID"), QStringLiteral("Osszeg"), QStringLiteral("datum"),
                     QStringLiteral("HatJogeros"), QStringLiteral("VisszafizVege"), QStringLiteral("FelvetelID")});
}

} // namespace TartozasService
