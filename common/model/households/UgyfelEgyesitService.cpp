/*
 * Merges one client into another and helps the user decide whether two records are the same
 * person. Lista and Adatok supply the candidates and their data, Pontszam scores how well a pair
 * agrees, and Kerdes turns the score into the confirmation text. SzeUgyfelOsszevonas does the
 * merge: it first handles the tables with rules of their own, then redirects the columns found by
 * Hivatkozasok, and deletes the second client last. It is reached either through Osszevonas or
 * through the routine registered by name.
 */
#include "common/model/households/UgyfelEgyesitService.h"

#include "common/model/households/HaztartasService.h"
#include "common/model/clients/UgyfelService.h"
#include "database/Routines.h"
#include "database/Schema.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>
#include <algorithm>
#include <utility>

namespace UgyfelEgyesitService {

namespace {

// Compares names without regard to case. A catalogue error throws instead of returning false,
// because false would make the merge quietly skip the table and leave its rows on the deleted
// client.
bool egyesitVanOszlop(QSqlDatabase &db, const QString &tabla, const QString &oszlop)
{
    QList<CatalogColumn> columns;
    QSqlError error;
    if (!Dialect::of(db).tableColumns(db, tabla, &columns, &error))
        throw DatasetError(error.text(), Dialect::of(db).errorCode(error));
    for (const CatalogColumn &c : columns)
        if (c.name.compare(oszlop, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The digits of a TAJ number's first n characters: their sum and the sum of their squares.
std::pair<int, int> tajOsszegek(const QString &taj, qsizetype n)
{
    // Two numbers with the same digits in another order give the same pair, while the squares
    // separate most other digits of equal sum: "12" and "21" both give (3, 5), "30" gives (3, 9).
    // A character that is not a digit counts as 0. The caller keeps n within the string's length.
    int osszeg = 0, negyzet = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int d = taj.at(i).isDigit() ? taj.at(i).digitValue() : 0;
        osszeg += d;
        negyzet += d * d;
    }
    return {osszeg, negyzet};
}

// Returns 0 on success or a code from the two opening checks, which come before any write; alap
// survives and masik is deleted. A failing step later on must undo the earlier ones, since the
// moves make sense only together.
int SzeUgyfelOsszevonas(RoutineCall &c, int programType, int alap, int masik)
{
    // Tested before the count, because IN (5, 5) finds one row and would be reported as a missing
    // client.
    if (alap == masik)
        return UgyanazAzUgyfel;
    const QString letezik = QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel WHERE UgyfelID IN (?, ?)");
    if (c.value(letezik, {alap, masik}).toInt() != 2)
        return NincsUgyfel;
    QSqlDatabase &db = c.db();

    // Addresses: the base client keeps its primary one.
    const bool vanElsodleges = c.value(QStringLiteral(
                                           "SELECT COUNT(*) FROM SzeUgyfelCim WHERE UgyfelID = ? AND Elsodleges = 1"),
                                       {alap})
                                   .toInt()
        > 0;
    // Has to precede the move, while the two clients' addresses can still be told apart by
    // UgyfelID. When the base client has no primary address, the other's flag is left alone and
    // its primary address becomes the base client's.
    if (vanElsodleges)
        c.exec(QStringLiteral("UPDATE SzeUgyfelCim SET Elsodleges = 0 WHERE UgyfelID = ?"), {masik});
    c.exec(QStringLiteral("UPDATE SzeUgyfelCim SET UgyfelID = ? WHERE UgyfelID = ?"), {alap, masik});

    // Qualifications the base client lacks; the others go with the deleted client.
    c.exec(QStringLiteral("UPDATE SzeUgyfelSzakkepzettseg SET UgyfelID = ? WHERE UgyfelID = ? AND SzakkepzettsegID "
                          "NOT IN (SELECT SzakkepzettsegID FROM SzeUgyfelSzakkepzettseg WHERE UgyfelID = ?)"),
           {alap, masik, alap});

    // Household: one per client. The base client's membership stands; the other's household
    // loses the row and is counted anew.
    const QVariant sajatHaztartas = c.value(QStringLiteral("SELECT HaztartasID FROM SzeTag WHERE TagID = ?"), {alap});
    // Both memberships are read before either row changes, as the branch below depends on the
    // original state. Taking over the row when only masik is a member leaves that household's
    // number of rows unchanged, so Egyuttlakok needs no recount there.
    const QVariant masikHaztartas = c.value(QStringLiteral("SELECT HaztartasID FROM SzeTag WHERE TagID = ?"), {masik});
    if (!masikHaztartas.isNull()) {
        if (sajatHaztartas.isNull()) {
            c.exec(QStringLiteral("UPDATE SzeTag SET TagID = ? WHERE TagID = ?"), {alap, masik});
        } else {
            c.exec(QStringLiteral("DELETE FROM SzeTag WHERE TagID = ?"), {masik});
            // Follows the delete so that the removed row is no longer counted. It also holds when
            // both were in the same household: four member rows become three.
            HaztartasService::RecountFor(db, programType, masikHaztartas);
        }
    }

    // Recipients of a document: one row per client and document.
    if (egyesitVanOszlop(db, QStringLiteral("Iktkapjak"), QStringLiteral("IKPUgyfelID"))) {
        // Removes the rows that would become duplicates, before the rest are moved. If the base
        // client has documents 7 and 8 and the other 8 and 9, the other's row for 8 is deleted and
        // only 9 changes owner.
        c.exec(QStringLiteral("DELETE FROM Iktkapjak WHERE IKPUgyfelID = ? AND IktAlszamID IN "
                              "(SELECT IktAlszamID FROM Iktkapjak WHERE IKPUgyfelID = ?)"),
               {masik, alap});
        c.exec(QStringLiteral("UPDATE Iktkapjak SET IKPUgyfelID = ? WHERE IKPUgyfelID = ?"), {alap, masik});
    }

    // Identifiers cannot be bound as parameters, so the table and column go into the text; they
    // come from the schema and the fixed list, not from user input. Where a column of SzeUgyfel
    // itself is among them, a base client that pointed to masik now points to itself, which the
    // two updates below clear.
    for (const UgyfelHivatkozas &h : Hivatkozasok(db))
        c.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(h.tabla, h.oszlop), {alap, masik});
    // The base client never represents, nor is married to, itself.
    c.exec(QStringLiteral("UPDATE SzeUgyfel SET KepviseloID = NULL WHERE UgyfelID = ? AND KepviseloID = ?"),
           {alap, alap});
    c.exec(QStringLiteral(
               "UPDATE SzeUgyfel SET HazastarsElettarsID = NULL WHERE UgyfelID = ? AND HazastarsElettarsID = ?"),
           {alap, alap});

    // Stays last: until here the steps still find rows by masik, and references should already
    // lead to the base client when the record disappears.
    c.exec(QStringLiteral("DELETE FROM SzeUgyfel WHERE UgyfelID = ?"), {masik});
    return 0;
}

} // namespace

// Columns that SzeUgyfelOsszevonas moves with steps of its own, since a plain update could leave a
// second primary address or duplicate rows. Hivatkozasok leaves them out, so an entry added here
// also needs its own step in the merge, or its rows stay with the deleted client.
const QList<UgyfelHivatkozas> &SajatSzabalyok()
{
    static const QList<UgyfelHivatkozas> list = {
        {QStringLiteral("SzeUgyfelCim"), QStringLiteral("UgyfelID")},
        {QStringLiteral("SzeUgyfelSzakkepzettseg"), QStringLiteral("UgyfelID")},
        {QStringLiteral("SzeTag"), QStringLiteral("TagID")},
        {QStringLiteral("Iktkapjak"), QStringLiteral("IKPUgyfelID")},
    };
    return list;
}

// Client columns that Hivatkozasok adds even when the schema declares no reference for them,
// provided the column exists in the database.
const QList<UgyfelHivatkozas> &HivatkozasNelkul()
{
    static const QList<UgyfelHivatkozas> list = {
        {QStringLiteral("IktFoszam"), QStringLiteral("IFUgyfelID")},
        {QStringLiteral("IktAlszam"), QStringLiteral("IAGyujtoUgyfelID")},
    };
    return list;
}

// Collects the columns the merge can redirect with a plain update: the declared references to
// SzeUgyfel.UgyfelID without those in SajatSzabalyok, then the entries of HivatkozasNelkul.
// Reading the schema lets a newly declared reference join the merge without a change here.
QList<UgyfelHivatkozas> Hivatkozasok(QSqlDatabase &db)
{
    auto egyezik = [](const UgyfelHivatkozas &a, const QString &tabla, const QString &oszlop) {
        return a.tabla.compare(tabla, Qt::CaseInsensitive) == 0 && a.oszlop.compare(oszlop, Qt::CaseInsensitive) == 0;
    };
    auto sajat = [&](const QString &tabla, const QString &oszlop) {
        const QList<UgyfelHivatkozas> &s = SajatSzabalyok();
        return std::any_of(s.cbegin(), s.cend(), [&](const UgyfelHivatkozas &h) { return egyezik(h, tabla, oszlop); });
    };
    QList<SchemaReference> refs;
    QString error;
    // An unreadable schema stops the merge, because an incomplete list would leave references to a
    // client about to be deleted.
    if (!Schema::referencesTo(db, QStringLiteral("SzeUgyfel"), &refs, &error))
        throw DatasetError(error, DbError::Other);
    QList<UgyfelHivatkozas> out;
    for (const SchemaReference &r : std::as_const(refs))
        if (r.parentColumn.compare(QLatin1String("UgyfelID"), Qt::CaseInsensitive) == 0 && !sajat(r.table, r.column))
            out << UgyfelHivatkozas{r.table, r.column};
    for (const UgyfelHivatkozas &h : HivatkozasNelkul()) {
        // A column that the schema already reported is not added again, whatever the case of its
        // name.
        const bool megvan = std::any_of(out.cbegin(), out.cend(),
                                        [&](const UgyfelHivatkozas &o) { return egyezik(o, h.tabla, h.oszlop); });
        if (!megvan && egyesitVanOszlop(db, h.tabla, h.oszlop))
            out << h;
    }
    return out;
}

// Returns the statement together with its bound values; the caller runs it. The alap flag adds the
// search for namesakes, and lehetsegesEgyezesek has an effect only together with it.
ListaSql Lista(QSqlDatabase db, const Szurok &szurok, bool alap, bool lehetsegesEgyezesek)
{
    const Dialect &d = Dialect::of(db);
    ListaSql out;
    QStringList feltetelek;
    // Adds the condition and its value under the same name, so placeholders and params cannot
    // drift apart. An empty filter adds neither and so does not restrict the list.
    auto szuro = [&](const QString &expr, const QString &name, const QString &text) {
        if (text.isEmpty())
            return;
        feltetelek << QStringLiteral("(%1)").arg(d.likeCIPrefixBound(expr, QLatin1Char(':') + name));
        out.params.insert(name, Dialect::likePrefixPattern(text));
    };
    szuro(QStringLiteral("U.UgyfelNev"), QStringLiteral("UgyfelNev"), szurok.nev);
    // Stored dates read "yyyy-mm-dd"; the filter is typed "yyyy.mm.dd".
    szuro(QStringLiteral("U.szulido"), QStringLiteral("SzulIdo"),
          QString(szurok.szulIdo).replace(QLatin1Char('.'), QLatin1Char('-')));
    szuro(QStringLiteral("U.anyjaneve"), QStringLiteral("AnyjaNeve"), szurok.anyjaNeve);
    szuro(QStringLiteral("U.tajszam"), QStringLiteral("TAJSzam"), szurok.taj);
    QString par;
    if (alap) {
        // Pairs clients by equal birth date and by name, ignoring white space and folding both
        // sides. A client with both values matches itself too, so the condition on differing ids
        // is what leaves only those with another matching record; it also drops clients without
        // any match, whose U2.UgyfelID is NULL.
        par = QStringLiteral(" LEFT OUTER JOIN SzeUgyfel U2 ON U2.szulido = U.szulido"
                             " AND kv_fold(delWhiteCh(U2.UgyfelNev)) = kv_fold(delWhiteCh(U.UgyfelNev))");
        if (lehetsegesEgyezesek)
            feltetelek << QStringLiteral("(U.UgyfelID <> U2.UgyfelID)");
    }
    // The values go in through one arg call, which replaces the markers in a single pass, so a
    // percent sign inside an inserted part is not taken for a marker. The left joins keep clients
    // that have no address of type 1.
    out.sql = QStringLiteral("SELECT U.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve,"
                             " U.tajszam AS TajSzam, %1 AS Cim FROM SzeUgyfel U%2"
                             " LEFT OUTER JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.CimTipusID = 1"
                             " LEFT OUTER JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID"
                             " LEFT OUTER JOIN CimUtca S ON S.UtcaID = C.UtcaID%3"
                             " ORDER BY %4, U.szulido, U.UgyfelID")
                  .arg(UgyfelService::CimSzovegSql(QStringLiteral("C"), QStringLiteral("T"), QStringLiteral("S")), par,
                       feltetelek.isEmpty() ? QString()
                                            : QStringLiteral(" WHERE ") + feltetelek.join(QStringLiteral(" AND ")),
                       d.collateHu(QStringLiteral("U.UgyfelNev")));
    return out;
}

UgyfelAdat Adatok(QSqlDatabase db, int ugyfelId)
{
    UgyfelAdat a;
    QSqlQuery q = runStatement(
        db, QStringLiteral("SELECT UgyfelID, UgyfelNev, szulido, anyjaneve, tajszam FROM SzeUgyfel WHERE UgyfelID = ?"),
        {ugyfelId});
    // An unknown id is no error: the structure is returned with none of its fields filled from the
    // database.
    if (q.next()) {
        a.id = q.value(0).toInt();
        a.nev = q.value(1).toString();
        a.szulIdo = Dialect::of(db).dateFromSql(q.value(2));
        a.anyjaNeve = q.value(3).toString();
        a.taj = q.value(4).toString();
    }
    return a;
}

// Gives 10 for equal dates, 6 when exactly two of year, month and day agree, otherwise 0.
// 1950-03-12 against 1950-04-12 scores 6, against 1951-04-12 it scores 0.
int SzulIdoPont(const QDate &a, const QDate &b)
{
    // Comes before the validity test, so two missing dates count as equal and score 10, while one
    // missing date scores 0.
    if (a == b)
        return 10;
    if (!a.isValid() || !b.isValid())
        return 0;
    const int egyezik = (a.year() == b.year() ? 1 : 0) + (a.month() == b.month() ? 1 : 0)
        + (a.day() == b.day() ? 1 : 0);
    return egyezik == 2 ? 6 : 0;
}

// Grades from full agreement down to 0; a number missing on either side scores 10, so it does not
// count against the pair. "123456789" against "123456798" has the same digits swapped and scores
// 8; against "123456780" the sums differ but eight positions agree, which scores 5.
int TajPont(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty() || a == b)
        return 10;
    // Only the common length is compared, which keeps both the sums and the position count inside
    // the shorter string.
    const qsizetype n = std::min(a.size(), b.size());
    if (tajOsszegek(a, n) == tajOsszegek(b, n))
        return 8;
    int azonos = 0;
    for (qsizetype i = 0; i < n; ++i)
        azonos += a.at(i) == b.at(i) ? 1 : 0;
    return azonos > 5 ? 5 : 0;
}

// Adds four parts: name, birth date, mother's name and TAJ number. The callback is asked only when
// the texts differ, with 1 for the client's name and 0 for the mother's; equal texts, two empty
// ones included, give 10 without it.
int Pontszam(const UgyfelAdat &alap, const UgyfelAdat &hozzarendelt, const std::function<int(int flag)> &nevhasonlit)
{
    int pont = 0;
    pont += alap.nev == hozzarendelt.nev ? 10 : nevhasonlit(1);
    pont += SzulIdoPont(alap.szulIdo, hozzarendelt.szulIdo);
    pont += alap.anyjaNeve == hozzarendelt.anyjaNeve ? 10 : nevhasonlit(0);
    pont += TajPont(alap.taj, hozzarendelt.taj);
    return pont;
}

int Pontszam(QSqlDatabase db, const UgyfelAdat &alap, const UgyfelAdat &hozzarendelt)
{
    return Pontszam(alap, hozzarendelt, [&](int flag) {
        // The SQL function receives the ids and the flag rather than the names, so it is not given
        // any name held only in the two structures.
        return runScalar(db, QStringLiteral("SELECT Nevhasonlit(?, ?, ?)"), {alap.id, hozzarendelt.id, flag}).toInt();
    });
}

// The lower the score, the stronger the warning: up to 18, 19 to 25, and 26 to 30 each have their
// own sentence, and above 30 only the question remains. Scores of 10, 6, 0 and 8 add up to 24 and
// give the second one. The notice that the merge cannot be undone is put before each.
QString Kerdes(int pontszam)
{
    const QString kerdes = QStringLiteral("Biztosan egyesíteni akarja a két ügyfelet?");
    QString szoveg = kerdes;
    if (pontszam <= 18)
        szoveg = QStringLiteral("A két ügyfél adatai erősen eltérnek egymástól!\r") + kerdes;
    else if (pontszam <= 25)
        szoveg = QStringLiteral("A két ügyfél adatai eltérnek egymástól!\r") + kerdes;
    else if (pontszam <= 30)
        szoveg = QStringLiteral("A két ügyfél adatai nem hasonlítanak!\r") + kerdes;
    return QStringLiteral(
               "Az ügyfelek egyesítése nem visszavonható!\rCsak abban az esetben végezze ha biztos benne!\r\r")
        + szoveg;
}

// Calls the merge body directly under the routine's name, with the program type chosen by the
// caller; the registered form asks the connection for it instead.
RoutineResult Osszevonas(const QSqlDatabase &db, int programType, int alapUgyfelID, int hozzarendeltUgyfelID)
{
    return RoutineRegistry::run(db, QStringLiteral("SzeUgyfelOsszevonas"), [&](RoutineCall &c) {
        return SzeUgyfelOsszevonas(c, programType, alapUgyfelID, hozzarendeltUgyfelID);
    });
}

} // namespace UgyfelEgyesitService

void registerUgyfelEgyesitRoutines()
{
    // @UgyfelID: the base client, who stays; @HozzarendeltUgyfelID: the assigned client, whose
    // addresses, memberships, periods, income rows, links, applications and grants move to the
    // base client before it is deleted. 1: the same client twice; 2: a client is missing. The
    // program type is the connection's.
    RoutineRegistry::instance().add(QStringLiteral("SzeUgyfelOsszevonas"), [](RoutineCall &c) {
        // These values are read at each call, not at registration, so the recount follows the
        // program type of the connection that runs the routine.
        return UgyfelEgyesitService::SzeUgyfelOsszevonas(
            c, c.value(QStringLiteral("SELECT GetCurrentAppType()")).toInt(),
            c.param(QStringLiteral("UgyfelID")).toInt(), c.param(QStringLiteral("HozzarendeltUgyfelID")).toInt());
    });
}
