/*
 * Reads, decides and saves the PTell data of an application, held in the one PTell row per
 * application that has no grant key. Betoltes loads that row, FeladasAllapot works out the next
 * send state, and Mentes writes it back with the identifiers. Mentes reaches the database through
 * a direct call that shares its body with the routine registered by name, so both store the same
 * way. Apart from this, an error text can be parsed into an excluding case and turned into the
 * warning shown to the user.
 */
#include "welfare/model/applications/KerelemPTellService.h"

#include "common/model/base/UserIds.h"
#include "database/Routines.h"
#include "welfare/model/nationalregister/PTellService.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

namespace KerelemPTell {

// Gives the text Mentes stores in Ready, where an empty result becomes null. A stored "0" is not
// kept by itself: with feladas false the result is empty.
QString FeladasAllapot(const QString &tarolt, bool feladas, const QString &allapot)
{
    // Tested first so that a later save cannot set a stored "1" back: "1" with feladas true and
    // allapot "N" still gives "1".
    if (tarolt == QLatin1String("1"))
        return tarolt;
    if (feladas && allapot == QLatin1String("N"))
        return QStringLiteral("0");
    return QString();
}

// Reads the error text as lines of name and value. Both conditions must hold, and the search for
// "kizaro" is case-sensitive.
std::optional<KizaroEset> KizaroEsetOlvas(const QString &hiba, const QString &tranzicio)
{
    if (!hiba.contains(QLatin1String("kizaro")) || tranzicio != QLatin1String("JOVAHAGYASRA_VAR"))
        return std::nullopt;
    QString szoveg = hiba;
    // These are the four typed characters backslash, r, backslash, n, not a real line break. They
    // and the " : " separator are unified before the split, so "ellatas.kizaro[0].azonosito : 12"
    // becomes a name, "=" and 12.
    szoveg.replace(QLatin1String("\\r\\n"), QLatin1String("\n"));
    szoveg.replace(QLatin1String(" : "), QLatin1String("="));
    QHash<QString, QString> ertekek;
    for (QString sor : szoveg.split(QLatin1Char('\n'))) {
        // Real CRLF line ends leave a carriage return behind after the split, which would
        // otherwise end up in the value.
        if (sor.endsWith(QLatin1Char('\r')))
            sor.chop(1);
        const qsizetype eq = sor.indexOf(QLatin1Char('='));
        // Skips lines with no "=" and lines that begin with it, as they have no name. Only the
        // first "=" divides, so later ones stay in the value.
        if (eq <= 0)
            continue;
        const QString nev = sor.left(eq).trimmed().toLower();
        // The first line with a name wins; repeats are ignored. Names are trimmed and lower-cased,
        // so the lookups below must be lower case, while values are kept as they came.
        if (!ertekek.contains(nev))
            ertekek.insert(nev, sor.mid(eq + 1));
    }
    if (ertekek.isEmpty())
        return std::nullopt;
    // A name that did not occur gives an empty text, so the result can be partly filled. Of
    // several excluding cases just the first, index 0, is read.
    return KizaroEset{ertekek.value(QStringLiteral("adatrogzito.nev")),
                      ertekek.value(QStringLiteral("ellatas.kizaro[0].azonosito")),
                      ertekek.value(QStringLiteral("ellatas.kizaro[0].folyositas"))};
}

// The values are joined with + rather than arg(), so a "%1" inside them stays plain text.
QString KizaroUzenet(const KizaroEset &e)
{
    return QStringLiteral("Az ellátás elutasítását kizáró ügyek vannak az alábbi ellátás esetén:\r\rÜgyintéző neve: ")
        + e.UgyintezoNev + QStringLiteral("\rEllátás azonosító: ") + e.EllatasAzonosito
        + QStringLiteral("\rFolyósítás: ") + e.Folyositas
        + QStringLiteral("\r\rA figyelmeztetést tudomásul vettem, ennek ellenére továbbfolytatom az adatok "
                         "rögzítését.");
}

Service::Service(const QSqlDatabase &db)
    : m_db(db)
{
}

bool Service::InterfeszHasznalat() const
{
    // This is the Service of the PTell namespace, not the class defined here.
    return PTell::Service(m_db).InterfeszHasznalat();
}

// The service user passes even with the interface off. Others need the interface on and a
// non-empty PTellUserName; a null name counts as empty, and an unknown user gives a count of 0, so
// false.
bool Service::Jog(int userID, bool interfeszHasznalat) const
{
    if (userID == ServiceUserID)
        return true;
    if (!interfeszHasznalat)
        return false;
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(1) FROM AdmUser WHERE UserID = ? "
                                    "AND COALESCE(PTellUserName, '') <> ''"),
                     {userID})
               .toInt()
        >= 1;
}

// A null key and an application without a row both return the default Adatok, so the caller cannot
// tell them apart.
Adatok Service::Betoltes(const QVariant &kerelemID) const
{
    Adatok a;
    if (kerelemID.isNull())
        return a;
    const Dialect &d = Dialect::of(m_db);
    // The column is named like the SQL keyword EXCEPT, hence the dialect's quoting. The left join
    // keeps the row when no error is recorded, and the lowest ID is taken.
    QSqlQuery q = runStatement(
        m_db,
        d.limit(QStringLiteral("SELECT P.MegallapitAzon, P.ElutasitasAzon, P.MegszAzon, P.EllatasAzon, P.Ready, "
                               "H.%1, P.OTranzicioNev FROM PTell P LEFT JOIN PTELL_IOValidHibaLista H ON H.ID = P.ID "
                               "WHERE P.KerelemID = ? AND P.FelvetelID IS NULL ORDER BY P.ID")
                    .arg(d.quoteIdentifier(QStringLiteral("except"))),
                1),
        {kerelemID});
    if (!q.next())
        return a;
    a.MegallapitAzon = q.value(0).toString();
    a.ElutasitasAzon = q.value(1).toString();
    a.MegszAzon = q.value(2).toString();
    a.EllatasAzon = q.value(3).toString();
    // Null is tested first because toInt() would turn it into 0, a state of its own. The number
    // becomes "0" or "1" text, the form FeladasAllapot compares.
    a.Ready = q.value(4).isNull() ? QString() : QString::number(q.value(4).toInt());
    a.Hiba = q.value(5).toString();
    a.TranzicioNev = q.value(6).toString();
    return a;
}

// In state "E" nothing is written. Failures of the identifier save are thrown as DatasetError, so
// the caller has no result to check.
void Service::Mentes(int kerelemID, const QString &allapot, const Adatok &mezok, const QString &feladasAllapot,
                     bool feladas, bool nyilatkozat) const
{
    if (allapot == QLatin1String("E"))
        return;
    // A declaration only moves a waiting row on to NYILATKOZAT; the identifiers in mezok are not
    // saved on this path.
    if (feladas && nyilatkozat) {
        runStatement(m_db,
                     QStringLiteral("UPDATE PTell SET OTranzicioNev = 'NYILATKOZAT', Ready = 0 WHERE KerelemID = ? "
                                    "AND OTranzicioNev LIKE 'JOVAHAGYASRA_VAR'"),
                     {kerelemID});
        return;
    }
    const QVariant ready = feladasAllapot.isEmpty() ? QVariant() : QVariant(feladasAllapot.toInt());
    // AzonositoTarolas, when set, replaces the direct call and gets the same arguments.
    const RoutineResult r = AzonositoTarolas ? AzonositoTarolas(m_db, kerelemID, mezok, ready)
                                             : AzonositoIns(m_db, kerelemID, mezok, ready);
    if (!r.ok())
        throw DatasetError(r.failureText(), r.code);
}

} // namespace KerelemPTell

namespace {

// Stores a missing identifier as null rather than as an empty text.
QVariant ptellSzoveg(const QVariant &v)
{
    const QString s = v.toString();
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Returns 1 without writing when there is no application key, otherwise 0. An existing row has all
// four identifiers and Ready replaced, so an empty value clears what was stored and callers must
// pass the full set; OTranzicioNev is left alone. The conflict clause relies on a unique index on
// KerelemID limited to rows with a null FelvetelID.
int ptellAzonositoIns(RoutineCall &c, const QVariant &kerelem, const QVariant &megallapit, const QVariant &elutasitas,
                      const QVariant &megsz, const QVariant &ellatas, const QVariant &ready)
{
    if (kerelem.isNull())
        return 1;
    // One statement: the row without a grant key is unique per application.
    c.exec(
        QStringLiteral("INSERT INTO PTell (KerelemID, MegallapitAzon, ElutasitasAzon, MegszAzon, EllatasAzon, Ready) "
                       "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (KerelemID) WHERE FelvetelID IS NULL DO UPDATE SET "
                       "MegallapitAzon = excluded.MegallapitAzon, ElutasitasAzon = excluded.ElutasitasAzon, "
                       "MegszAzon = excluded.MegszAzon, EllatasAzon = excluded.EllatasAzon, Ready = excluded.Ready"),
        {kerelem, ptellSzoveg(megallapit), ptellSzoveg(elutasitas), ptellSzoveg(megsz), ptellSzoveg(ellatas),
         ready.isNull() || ready.toString().isEmpty() ? QVariant() : QVariant(ready.toInt())});
    return 0;
}

} // namespace

// Passes the values straight to the shared body instead of by parameter name. The key is an int
// here, so the null check matters for the registered routine.
RoutineResult KerelemPTell::AzonositoIns(const QSqlDatabase &db, int kerelemID, const Adatok &mezok,
                                         const QVariant &ready)
{
    return RoutineRegistry::run(db, QStringLiteral("PTellAzonositoIns"), [&](RoutineCall &c) {
        return ptellAzonositoIns(c, kerelemID, mezok.MegallapitAzon, mezok.ElutasitasAzon, mezok.MegszAzon,
                                 mezok.EllatasAzon, ready);
    });
}

void registerKerelemPTellRoutines()
{
    RoutineRegistry::instance().add(QStringLiteral("PTellAzonositoIns"), [](RoutineCall &c) {
        return ptellAzonositoIns(c, c.param(QStringLiteral("KerelemID")), c.param(QStringLiteral("MegallapitAzon")),
                                 c.param(QStringLiteral("ElutasitasAzon")), c.param(QStringLiteral("MegszAzon")),
                                 c.param(QStringLiteral("EllatasAzon")), c.param(QStringLiteral("Ready")));
    });
    // These names must match the ones the lambda above asks for; renaming one means changing both.
    RoutineRegistry::instance().setParameters(QStringLiteral("PTellAzonositoIns"),
                                              {QStringLiteral("KerelemID"), QStringLiteral("MegallapitAzon"),
                                               QStringLiteral("ElutasitasAzon"), QStringLiteral("MegszAzon"),
                                               QStringLiteral("EllatasAzon"), QStringLiteral("Ready")});
}
