/*
 * Hands out and takes back the registry's numbers: case numbers from bands, collective numbers
 * from books, sub-numbers from per-case counters and document keys from a key table. The methods
 * of IktSzamozas wrap a routine body in a lambda and run it through hivas, and
 * registerIktSzamozasRoutines makes the same bodies callable by name with parameters. A body locks
 * or advances a counter row first, then writes the case or document carrying the number, so both
 * belong to one transaction. Refusals come back as codes or as a thrown RoutineError, with 0
 * meaning success.
 */
#include "registry/model/numbering/IktSzamozas.h"

#include "database/Routines.h"
#include "registry/model/numbering/IktRutinok.h"
#include "registry/model/numbering/IktSema.h"
#include "registry/model/numbering/IktatoLogRoutines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QDateTime>

// Named: the library builds as one unity file with the registry's other routines.
namespace ikt_szamozas {

using namespace IktSzamozasHiba;

// Routines of the service: a number and its row in one call, so one transaction holds both.
const QString FoszamFelvitel = QStringLiteral("IktFoszamFelvitel");
const QString GyujtoFelvitel = QStringLiteral("IktGyujtoFelvitel");
const QString AlszamFelvitel = QStringLiteral("IktAlszamFelvitel");

// Shared by the routine's own refusal and by giveBackCase, which reports the same text when the
// returned number does not match.
const QString NemAdhatoVisszaSzoveg = QStringLiteral("Hiba! Nem sikerült visszagörgetni a főszámot!");
const QString NincsGyujtoSzoveg = QStringLiteral("Hiba! Nincs több szabad gyűjtő a kiválasztott iktatókönyvhöz!");

// The keys GetNextTablaID hands out: table and its key column.
const QList<std::pair<QString, QString>> &tablaKulcsok()
{
    // These names are placed in SQL text as identifiers, which cannot be bound as values, so a
    // pair must be listed here before GetNextTablaID accepts it. IktFoszam is not listed: the key
    // of a case comes back from the insert itself.
    static const QList<std::pair<QString, QString>> pairs = {
        {QStringLiteral("IktAlszam"), QStringLiteral("IktAlszamID")},
    };
    return pairs;
}

// Null counts as false just like 0, so a book whose Aktiv is null is treated as inactive.
bool igaz(const QVariant &v)
{
    return !v.isNull() && v.toInt() != 0;
}

// A year is closed as soon as IktEvzaras holds a row for it; a year without a row is open.
bool evLezart(RoutineCall &c, int ev)
{
    return IktSema::ertek(c, QStringLiteral("SELECT COUNT(*) FROM IktEvzaras WHERE IktLezartEv = ?"), {ev}).toInt() > 0;
}

// Replaces the whole result with one row of one column, so a later call in the same routine
// overwrites an earlier one. Callers fill it before they throw, as nothing after the throw would
// run.
void kimenet(RoutineCall &c, const QString &column, const QVariant &value)
{
    RowSet &out = c.result();
    out.columns = QStringList{column};
    out.rows = {QVariantList{value}};
}

// Outcome of asking a band for a number. With code 0 the number, book and unit are filled; with
// another code the number stays 0 and message holds the reason. szervID is kept as a variant so
// that a null unit stays null when it is written to the case.
struct Foszam {
    int code = 0;
    QString message;
    qint64 number = 0;
    qint64 konyvID = 0;
    QVariant szervID;
    QString irattariKod; // the code of the archive item asked for
};

// Rule of the bands: the book must be of the year, active and open, the year open and the
// band not full. The band's row is locked and advanced by the one statement that hands the
// number out, so the lock is held for as short a time as the call allows; the reasons of a
// refusal are read only when it gave none. The code of the archive item irattariJel (none for
// null) comes with the number.
Foszam foszamKivetel(RoutineCall &c, int ev, const QVariant &savID, const QVariant &irattariJel = QVariant())
{
    Foszam f;
    // The next number is SavKovetkezo, or the lower limit while the counter lies below it.
    const QString kovetkezo = QStringLiteral("(CASE WHEN SavKovetkezo IS NULL OR SavKovetkezo < SavAlsohatar "
                                             "THEN SavAlsohatar ELSE SavKovetkezo END)");
    // RETURNING sees the row after the update, hence the minus 1. With a lower limit of 100 and a
    // null counter, the counter becomes 101 and 100 is handed out. With counter and upper limit
    // both 150, 150 is handed out; the next call finds 151 above the limit and updates no row.
    // SavKellFelsohatar = 0 switches the upper limit off.
    const RowSet szam = IktSema::futtat(
        c,
        QStringLiteral("UPDATE IktSavok SET SavKovetkezo = %1 + 1 WHERE SavID = ? AND "
                       "(SavKellFelsohatar = 0 OR %1 <= SavFelsohatar) AND EXISTS (SELECT 1 FROM IktIktatoKonyv k "
                       "WHERE k.IktatoKonyvID = IktSavok.SavIktatoKonyv AND k.IKEv = ? AND k.Aktiv <> 0 AND "
                       "k.Lezart = 0) AND NOT EXISTS (SELECT 1 FROM IktEvzaras WHERE IktLezartEv = ?) "
                       "RETURNING SavKovetkezo - 1, SavIktatoKonyv, SzervEgysegID, "
                       "(SELECT Kod FROM IktIrattariJel WHERE ID = ?)")
            .arg(kovetkezo),
        {savID, ev, ev, irattariJel});
    // A returned row means the band has already moved on, so the number must now be used in this
    // transaction or be undone with it.
    if (!szam.isEmpty()) {
        f.number = szam.value(0, 0).toLongLong();
        f.konyvID = szam.value(0, 1).toLongLong();
        f.szervID = szam.value(0, 2);
        f.irattariKod = szam.value(0, 3).isNull() ? QString() : szam.value(0, 3).toString();
        return f;
    }
    f.code = Elutasitva;
    // Read only to choose the message; nothing has been changed at this point. The LEFT JOIN keeps
    // the band's row when its book does not exist: the null year then reads as 0 and gives the
    // wrong-year message instead of the one for an unknown band.
    const RowSet sav = IktSema::futtat(c,
                                       QStringLiteral("SELECT k.IKEv, k.Aktiv, k.Lezart, "
                                                      "(SELECT COUNT(*) FROM IktEvzaras WHERE IktLezartEv = ?) "
                                                      "FROM IktSavok s LEFT JOIN IktIktatoKonyv k "
                                                      "ON k.IktatoKonyvID = s.SavIktatoKonyv WHERE s.SavID = ?"),
                                       {ev, savID});
    // The first cause that matches decides the message. A full band is not tested for: it is the
    // conclusion left when the other causes have been ruled out.
    if (sav.isEmpty())
        f.message = QStringLiteral("Hiba! A főszámsáv nem található!");
    else if (sav.value(0, 0).toInt() != ev)
        f.message = QStringLiteral("Hiba! A főszámsáv iktatókönyve nem a(z) %1. évé!").arg(ev);
    else if (!igaz(sav.value(0, 1)))
        f.message = QStringLiteral("Hiba! A főszámsáv iktatókönyve nem aktív!");
    else if (igaz(sav.value(0, 2)))
        f.message = QStringLiteral("Hiba! A főszámsáv iktatókönyve le van zárva!");
    else if (sav.value(0, 3).toInt() > 0)
        f.message = QStringLiteral("A %1 évre nem lehet iktatni !").arg(ev);
    else
        f.message = QStringLiteral("Hiba! A főszámsáv betelt, nincs több kiadható főszám!");
    return f;
}

// Give-back: only the band's last number, and only while its case has no document.
int foszamVisszaadas(RoutineCall &c, const QVariant &savID, qint64 szam)
{
    // The band is locked before the counter is compared, so no other call can take a number
    // between this check and the update that steps the counter back.
    const RowSet sav = c.selectForUpdate(QStringLiteral("SELECT SavKovetkezo FROM IktSavok WHERE SavID = ?"), {savID});
    // The counter holds the next number, so with a counter of 58 only 57 can be given back. An
    // earlier number would leave a gap the counter cannot express, and an unknown band or a number
    // of 0 or less is refused too.
    if (sav.isEmpty() || szam <= 0 || sav.value(0, 0).toLongLong() - 1 != szam)
        return NemAdhatoVissza;
    const RowSet eset = c.select(QStringLiteral("SELECT IktFoszamID FROM IktFoszam WHERE IFSavID = ? AND IFFoszam = ?"),
                                 {savID, szam});
    // Exactly one case must carry the number in this band. A number taken without a case being
    // stored is therefore refused as well.
    if (eset.size() != 1)
        return NemAdhatoVissza;
    const QVariant id = eset.value(0, 0);
    if (c.value(QStringLiteral("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ?"), {id}).toInt() > 0)
        return NemAdhatoVissza;
    // Other cases may point to this one, so their links are cleared before the row is deleted;
    // otherwise they would keep the key of a case that is gone.
    IktElozmenyekElengedese(c, QStringLiteral("SELECT CAST(? AS INTEGER)"), {id});
    c.exec(QStringLiteral("DELETE FROM IktFoszam WHERE IktFoszamID = ?"), {id});
    // The counter is set to the number itself, not to the one before it, because it names the next
    // number: after 57 is given back it holds 57 and the next case receives 57 again.
    c.exec(QStringLiteral("UPDATE IktSavok SET SavKovetkezo = ? WHERE SavID = ?"), {szam, savID});
    return 0;
}

// Mode 1 takes a number and mode 2 gives one back; another mode yields 0 and HibasMod without
// touching a band. The year matters only in mode 1 and visszaadott only in mode 2.
int iktUjGetNextFoszam(RoutineCall &c, int ev, const QVariant &savID, int mod, qint64 visszaadott)
{
    switch (mod) {
    case 1: {
        const Foszam f = foszamKivetel(c, ev, savID);
        // A refusal is shown as -1 here, while a refused give-back shows 0.
        kimenet(c, QStringLiteral("NextFoszam"), f.code == 0 ? f.number : -1);
        if (f.code != 0)
            throw RoutineError(f.code, f.message);
        return 0;
    }
    case 2: {
        const qint64 szam = visszaadott;
        const int code = foszamVisszaadas(c, savID, szam);
        kimenet(c, QStringLiteral("NextFoszam"), code == 0 ? szam : 0);
        if (code != 0)
            throw RoutineError(code, NemAdhatoVisszaSzoveg);
        return 0;
    }
    default: kimenet(c, QStringLiteral("NextFoszam"), 0); return HibasMod;
    }
}

// Collectives: the book is locked; the highest collective of book and year + 1, at most the
// book's limit; none from a wrong-year, inactive or closed book or a closed year.
qint64 gyujtoKivetel(RoutineCall &c, int ev, const QVariant &konyvID)
{
    // The book is locked by an update that changes no value: it waits for no case being saved
    // in the book (their references only share the row's key), as a locking read would.
    const RowSet konyv = IktSema::futtat(
        c,
        QStringLiteral("UPDATE IktIktatoKonyv SET IKGyujtoKovetkezo = IKGyujtoKovetkezo WHERE IktatoKonyvID = ? "
                       "RETURNING IKEv, Aktiv, Lezart, IKGyujtoFelsoHatar, "
                       "(SELECT COUNT(*) FROM IktEvzaras WHERE IktLezartEv = ?)"),
        {konyvID, ev});
    // Unlike foszamKivetel, the causes are not told apart: each gives -1, and the callers turn
    // that into one common message.
    if (konyv.isEmpty() || konyv.value(0, 0).toInt() != ev || !igaz(konyv.value(0, 1)) || igaz(konyv.value(0, 2))
        || konyv.value(0, 4).toInt() > 0)
        return -1;
    const qint64 hatar = konyv.value(0, 3).toLongLong();
    // The number comes from the stored collectives, not from IKGyujtoKovetkezo. A book without
    // collectives in the year starts at 1, because the null maximum reads as 0. This read must
    // follow the locking update, or two calls could find the same maximum.
    const qint64 kovetkezo = IktSema::ertek(c,
                                            QStringLiteral("SELECT MAX(IFFoGyujto) FROM IktFoszam "
                                                           "WHERE IFIktatoKonyvID = ? AND IFEv = ?"),
                                            {konyvID, ev})
                                 .toLongLong()
        + 1;
    // The limit itself may still be given: with a limit of 8 and a highest collective of 7 the
    // result is 8, and once that is stored, 9 is refused. A null or zero limit gives no number at
    // all.
    if (kovetkezo > hatar)
        return -1;
    // Keeps the book's stored next number in step with what was handed out; the calculation above
    // does not read it.
    IktSema::futtat(c, QStringLiteral("UPDATE IktIktatoKonyv SET IKGyujtoKovetkezo = ? WHERE IktatoKonyvID = ?"),
                    {kovetkezo + 1, konyvID});
    return kovetkezo;
}

// Only mode 1 exists: there is no give-back for collectives, and another mode returns -1 with
// HibasMod before the book is locked.
int iktUjGetGyujtoFoszam(RoutineCall &c, int ev, const QVariant &konyvID, int mod)
{
    if (mod != 1) {
        kimenet(c, QStringLiteral("NextGyujto"), -1);
        return HibasMod;
    }
    const qint64 szam = gyujtoKivetel(c, ev, konyvID);
    kimenet(c, QStringLiteral("NextGyujto"), szam);
    if (szam < 0)
        throw RoutineError(Elutasitva, NincsGyujtoSzoveg);
    return 0;
}

// The key table's row of the pair is locked; the key goes past the table's own highest too,
// so rows written past the key table never meet their key again. Only keys above the counter
// are looked at: one short index probe that usually finds none.
qint64 tablaKulcs(RoutineCall &c, const QString &tabla, const QString &oszlop)
{
    // Serves only the first use of a pair, when the key table has no row yet. COALESCE makes an
    // empty table start from 0, so its first key is 1.
    const QString maxKulcs = QStringLiteral("(SELECT COALESCE(MAX(%1), 0) FROM %2)").arg(oszlop, tabla);
    // With a counter of 40 and a highest key of 45 in the table, the inner MAX finds 45 and the
    // new key is 46. With a highest key of 38 it finds nothing, COALESCE falls back to 40 and the
    // key is 41. The counter thus never steps backwards, even after rows are deleted.
    const RowSet sor = IktSema::futtat(c,
                                       QStringLiteral("UPDATE IktTablaKulcs SET UtolsoID = COALESCE((SELECT MAX(%1) "
                                                      "FROM %2 WHERE %1 > IktTablaKulcs.UtolsoID), UtolsoID) + 1 "
                                                      "WHERE TablaNev = ? AND IDOszlop = ? RETURNING UtolsoID")
                                           .arg(oszlop, tabla),
                                       {tabla, oszlop});
    if (!sor.isEmpty())
        return sor.value(0, 0).toLongLong();
    // No row was updated, so the pair is new to the key table. The key is taken from the table's
    // own highest and stored as the last one used, which lets the next call go through the update.
    const qint64 kulcs = IktSema::ertek(c, QStringLiteral("SELECT %1").arg(maxKulcs)).toLongLong() + 1;
    IktSema::futtat(c, QStringLiteral("INSERT INTO IktTablaKulcs (TablaNev, IDOszlop, UtolsoID) VALUES (?, ?, ?)"),
                    {tabla, oszlop, kulcs});
    return kulcs;
}

// The pair as the key table knows it; empty when the pair takes no keys from it.
std::pair<QString, QString> kulcsPar(const QString &tabla, const QString &oszlop)
{
    // Spaces around the names and letter case are ignored, but the listed spelling is returned.
    // Callers must go on with that result, since tablaKulcs both builds SQL from it and looks the
    // key row up by it.
    for (const auto &p : tablaKulcsok())
        if (p.first.compare(tabla.trimmed(), Qt::CaseInsensitive) == 0
            && p.second.compare(oszlop.trimmed(), Qt::CaseInsensitive) == 0)
            return p;
    return {};
}

int getNextTablaID(RoutineCall &c, const QString &tablaNev, const QString &idOszlop)
{
    const auto par = kulcsPar(tablaNev, idOszlop);
    // An empty first name is kulcsPar's sign for an unlisted pair. It is refused here, before a
    // name from the caller could reach the SQL text.
    if (par.first.isEmpty()) {
        kimenet(c, QStringLiteral("NextID"), 0);
        throw RoutineError(Elutasitva,
                           QStringLiteral("Hiba! Ismeretlen tábla vagy kulcsoszlop: %1.%2").arg(tablaNev, idOszlop));
    }
    kimenet(c, QStringLiteral("NextID"), tablaKulcs(c, par.first, par.second));
    return 0;
}

// Runs InsertIKtfoszam for a new case or collective, inside this call's transaction.
void foszamNaplo(RoutineCall &c, qint64 id)
{
    // The log's error code is thrown rather than returned, so a failed log entry ends the routine
    // as a failure instead of leaving a case that looks successfully stored. The message is empty
    // because the log gives only a code.
    if (const int code = IktatoLog::foszamNaplo(c, id); code != 0)
        throw RoutineError(code, QString());
}

// Stores a new case under a number from the band. mezok is taken by value, so the changes made
// below do not reach the caller's map.
int foszamFelvitel(RoutineCall &c, int ev, const QVariant &savID, QVariantMap mezok, bool irattariKod)
{
    // A call inside the caller's transaction refuses before it takes a number.
    IktSema::mezokEllenorzese(c, QStringLiteral("IktFoszam"), mezok);
    QVariant irattariJel;
    // The loop runs only when the caller asked for the archive item's code. Field names are
    // compared without regard to case, so the item is found however the caller spelled the column.
    for (auto it = mezok.cbegin(); irattariKod && it != mezok.cend(); ++it)
        if (it.key().compare(QLatin1String("IFIrattariJel"), Qt::CaseInsensitive) == 0)
            irattariJel = it.value();
    // An item of 0, a negative one or a missing one is passed as null: the subquery then matches
    // nothing and the code stays empty.
    const Foszam f = foszamKivetel(c, ev, savID, irattariJel.toLongLong() > 0 ? irattariJel : QVariant());
    if (f.code != 0)
        throw RoutineError(f.code, f.message);
    if (!f.irattariKod.isEmpty())
        IktSema::felulir(mezok, QStringLiteral("IFIrattariJelKod"), f.irattariKod);
    IktSema::elore(mezok, QStringLiteral("IFSzervEgysegID"), f.szervID);
    IktSema::elore(mezok, QStringLiteral("Aktiv"), 1);
    IktSema::elore(mezok, QStringLiteral("IktAllapotID"), 1);
    IktSema::elore(mezok, QStringLiteral("IFLogolas"), 0);
    IktSema::felulir(mezok, QStringLiteral("IFFoszam"), f.number);
    // A case has a number and no collective number, a collective the reverse. iktGyujtoAtvezetes
    // tells the two apart by exactly these nulls, so both routines must keep setting them.
    IktSema::felulir(mezok, QStringLiteral("IFFoGyujto"), QVariant());
    IktSema::felulir(mezok, QStringLiteral("IFEv"), ev);
    IktSema::felulir(mezok, QStringLiteral("IFSavID"), savID);
    IktSema::felulir(mezok, QStringLiteral("IFIktatoKonyvID"), f.konyvID);
    const qint64 id = IktSema::beszur(c, QStringLiteral("IktFoszam"), QStringLiteral("IktFoszamID"), mezok);
    // Runs after the insert because the log needs the key of the stored case.
    foszamNaplo(c, id);
    c.result().columns = QStringList{QStringLiteral("IktFoszamID"), QStringLiteral("IFFoszam")};
    c.result().rows = {QVariantList{id, f.number}};
    return 0;
}

// Stores a collective: a row of the same table as cases, but numbered by the book instead of a
// band. The number is taken first, so a refusal ends the call before a row is written.
int gyujtoFelvitel(RoutineCall &c, int ev, const QVariant &konyvID, QVariantMap mezok)
{
    const qint64 szam = gyujtoKivetel(c, ev, konyvID);
    if (szam < 0)
        throw RoutineError(Elutasitva, NincsGyujtoSzoveg);
    // A collective has no band to supply the unit, so it is taken from the book.
    IktSema::elore(
        mezok, QStringLiteral("IFSzervEgysegID"),
        IktSema::ertek(c, QStringLiteral("SELECT SzervID FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyvID}));
    IktSema::elore(mezok, QStringLiteral("Aktiv"), 1);
    IktSema::elore(mezok, QStringLiteral("IktAllapotID"), 2);
    IktSema::elore(mezok, QStringLiteral("IFLogolas"), 0);
    // The null number and band mark the row as a collective; its own number goes into IFFoGyujto.
    IktSema::felulir(mezok, QStringLiteral("IFFoszam"), QVariant());
    IktSema::felulir(mezok, QStringLiteral("IFSavID"), QVariant());
    IktSema::felulir(mezok, QStringLiteral("IFFoGyujto"), szam);
    IktSema::felulir(mezok, QStringLiteral("IFEv"), ev);
    IktSema::felulir(mezok, QStringLiteral("IFIktatoKonyvID"), konyvID);
    const qint64 id = IktSema::beszur(c, QStringLiteral("IktFoszam"), QStringLiteral("IktFoszamID"), mezok);
    foszamNaplo(c, id);
    c.result().columns = QStringList{QStringLiteral("IktFoszamID"), QStringLiteral("IFFoGyujto")};
    c.result().rows = {QVariantList{id, szam}};
    return 0;
}

// The case's counter of sub-numbers, raised to its highest document at least (rows written past
// the counter count too) and moved on by lepes; the last sub-number given comes back. A statement
// begun after the case was locked, so it sees every document committed before the lock.
qint64 alszamSzamlalo(RoutineCall &c, const QVariant &foszamID, int lepes)
{
    // With lepes 1, a stored counter of 5 and a highest document of 3, the choice is between 4 and
    // 6, giving 6. If the highest document is 9, it is between 10 and 6, giving 10. With lepes 0
    // nothing is handed out, but a counter of 5 is still raised to a highest document of 7. A case
    // without a counter row gets one from its highest document plus lepes.
    return IktSema::ertek(c,
                          QStringLiteral("INSERT INTO IktFoszamAlszam (IktFoszamID, UtolsoAlszam) VALUES (?, "
                                         "(SELECT COALESCE(MAX(IAAlszam), 0) FROM IktAlszam WHERE IktFoszamID = ?) "
                                         "+ %1) ON CONFLICT (IktFoszamID) DO UPDATE SET UtolsoAlszam = CASE WHEN "
                                         "excluded.UtolsoAlszam > IktFoszamAlszam.UtolsoAlszam + %1 THEN "
                                         "excluded.UtolsoAlszam ELSE IktFoszamAlszam.UtolsoAlszam + %1 END "
                                         "RETURNING UtolsoAlszam")
                              .arg(lepes),
                          {foszamID, foszamID})
        .toLongLong();
}

// A document of the case: the case is locked, the next number of its counter (a number once
// given, to a document deleted or lifted out since, is never given again), the key from the
// key table.
int alszamFelvitel(RoutineCall &c, const QVariant &foszamID, QVariantMap mezok, bool foszamZarolva)
{
    // foszamZarolva says the caller's transaction already holds the lock on the case. The query is
    // then skipped, and with it the check that the case exists. Passing true without the lock
    // would let two documents be numbered side by side.
    if (!foszamZarolva
        && IktSema::futtat(
               c, QStringLiteral("SELECT IktFoszamID FROM IktFoszam WHERE IktFoszamID = ?") + c.dialect().forUpdate(),
               {foszamID})
               .isEmpty())
        throw RoutineError(Elutasitva, QStringLiteral("Hiba! A főszám nem található!"));
    // Checked before the key and the sub-number are taken, so that a bad field list uses up
    // neither.
    IktSema::mezokEllenorzese(c, QStringLiteral("IktAlszam"), mezok);
    const qint64 id = tablaKulcs(c, QStringLiteral("IktAlszam"), QStringLiteral("IktAlszamID"));
    IktSema::elore(mezok, QStringLiteral("Aktiv"), 1);
    IktSema::elore(mezok, QStringLiteral("IktAlszamAllapotID"), 1);
    IktSema::elore(mezok, QStringLiteral("IALogolas"), 1);
    IktSema::felulir(mezok, QStringLiteral("IktAlszamID"), id);
    IktSema::felulir(mezok, QStringLiteral("IktFoszamID"), foszamID);
    // Needs the lock on the case from above, as the counter is compared with the highest document
    // stored so far.
    const qint64 szam = alszamSzamlalo(c, foszamID, 1);
    IktSema::felulir(mezok, QStringLiteral("IAAlszam"), szam);
    // The key is already among the fields, so no key column is named and the return value is not
    // used.
    IktSema::beszur(c, QStringLiteral("IktAlszam"), QString(), mezok);
    c.result().columns = QStringList{QStringLiteral("IktAlszamID"), QStringLiteral("IAAlszam")};
    c.result().rows = {QVariantList{id, szam}};
    return 0;
}

// Turns 0, negative values and null into null, so that a missing case type is not stored as a type
// with the key 0.
QVariant pozitivTipus(const QVariant &v)
{
    return v.toLongLong() > 0 ? v : QVariant();
}

// Bands of the book with room left, lowest first.
QVariantList savokHellyel(RoutineCall &c, qint64 konyvID)
{
    // Reads without locking, so the list is only a selection of candidates. A band may fill up
    // before its turn comes; foszamKivetel checks it again and has the final say.
    const RowSet savok = c.select(QStringLiteral("SELECT SavID FROM IktSavok WHERE SavIktatoKonyv = ? AND "
                                                 "(SavKellFelsohatar IS NULL OR SavKellFelsohatar = 0 OR "
                                                 "COALESCE(SavKovetkezo, SavAlsohatar) <= SavFelsohatar) "
                                                 "ORDER BY SavAlsohatar"),
                                  {konyvID});
    QVariantList ids;
    for (const QVariantList &row : savok.rows)
        ids << row.value(0);
    return ids;
}

// IktGyujtoAtvezetes: the document becomes document 1 of a new case of the collective's book
// and year, numbered by the band rule (@Sav, else the lowest band with room).
int iktGyujtoAtvezetes(RoutineCall &c, const QVariant &alszamID, const QVariant &ugytipus, qint64 kertSav,
                       const QVariant &userID)
{
    // Set first so that the refusals below, which return a code instead of throwing, still leave a
    // well-formed row of 0 and an empty text.
    c.result().columns = QStringList{QStringLiteral("FoszamID"), QStringLiteral("Foszam")};
    c.result().rows = {QVariantList{0, QString()}};
    const RowSet alszam = c.select(QStringLiteral("SELECT a.IktFoszamID, a.IATargy, a.IAGyujtoUgyfelID, "
                                                  "a.IAGyujtoJogiSzemelyID, a.kozosId, a.IAGyujtoEloado, "
                                                  "a.IAGyujtoEljarasJellege, a.IAGyujtoUgyiratHelye, a.IAElintezve, "
                                                  "f.IFFoszam, f.IFFoGyujto, f.IFEv, f.IFIktatoKonyvID, "
                                                  "f.IFIrattariJel, f.IFAgazatID "
                                                  "FROM IktAlszam a JOIN IktFoszam f ON f.IktFoszamID = a.IktFoszamID "
                                                  "WHERE a.IktAlszamID = ?"),
                                   {alszamID});
    // Only a document of a collective can be lifted: its case must have no IFFoszam but must have
    // an IFFoGyujto. An unknown document key is refused with the same code.
    if (alszam.isEmpty() || !alszam.value(0, 9).isNull() || alszam.value(0, 10).isNull())
        return NemGyujto;
    // The collective is locked as a new document of it locks it, and its counter keeps the lifted
    // document's number as given: its next document goes past it.
    IktSema::futtat(c, QStringLiteral("SELECT IktFoszamID FROM IktFoszam WHERE IktFoszamID = ?") + c.dialect().forUpdate(),
                    {alszam.value(0, 0)});
    // Must run while the document still belongs to the collective. If it is number 9, the highest,
    // the counter is raised to at least 9, so the next document gets 10 although 9 has left.
    alszamSzamlalo(c, alszam.value(0, 0), 0);
    const int ev = alszam.value(0, 11).toInt();
    const qint64 konyvID = alszam.value(0, 12).toLongLong();
    // foszamKivetel would refuse a closed book or year too, but the outcome would then be
    // NincsSav. Checking here reports the true cause.
    if (evLezart(c, ev)
        || igaz(c.value(QStringLiteral("SELECT Lezart FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyvID})))
        return Lezart;

    QVariantList savok;
    // A requested band must belong to the collective's book and is then the only one tried; there
    // is no falling back to the other bands.
    if (kertSav > 0) {
        if (c.value(QStringLiteral("SELECT SavIktatoKonyv FROM IktSavok WHERE SavID = ?"), {kertSav}).toLongLong()
            != konyvID)
            return NincsSav;
        savok << kertSav;
    } else {
        savok = savokHellyel(c, konyvID);
    }
    Foszam f;
    QVariant savID;
    // A refusal updates no band row, so the next band can be tried with nothing to undo. The loop
    // stops at the first number, as going on would use up a number from a further band.
    for (const QVariant &s : std::as_const(savok)) {
        f = foszamKivetel(c, ev, s);
        if (f.code == 0) {
            savID = s;
            break;
        }
    }
    // savID is set only when a number was obtained, so null covers both an empty list and a
    // refusal by each band tried.
    if (savID.isNull())
        return NincsSav;

    // Without a positive case type the set stays empty, and the values below come from their
    // fallbacks.
    const RowSet tipus = ugytipus.toLongLong() > 0
        ? c.select(QStringLiteral("SELECT IktAgazatID, IktIratariID, IFEljarasjellegID FROM IktUgyTipus WHERE ID = ?"),
                   {ugytipus})
        : RowSet();
    // A null, zero or negative setting of the case type counts as not set and gives way to the
    // fallback. This relies on value() giving a null when there is no row.
    auto tipusErtek = [&](int col, const QVariant &fallback) {
        const QVariant v = tipus.value(0, col);
        return !v.isNull() && v.toLongLong() > 0 ? v : fallback;
    };
    const QVariant irattariJel = tipusErtek(1, alszam.value(0, 13));
    // Here the order is reversed: the document's own value wins and the case type only fills a
    // gap. For the archive item and IFAgazatID the case type comes first and the collective's
    // value second.
    const QVariant eljarasJellege = alszam.value(0, 6).isNull() ? tipusErtek(2, QVariant()) : alszam.value(0, 6);
    const QVariantMap mezok = {
        {QStringLiteral("IFFoszam"), f.number},
        {QStringLiteral("IFEv"), ev},
        {QStringLiteral("IFIktatoKonyvID"), konyvID},
        {QStringLiteral("IFSavID"), savID},
        {QStringLiteral("IFSzervEgysegID"), f.szervID},
        {QStringLiteral("IFTargy"), alszam.value(0, 1)},
        {QStringLiteral("IFUgyTipus"), pozitivTipus(ugytipus)},
        {QStringLiteral("IFAgazatID"), tipusErtek(0, alszam.value(0, 14))},
        {QStringLiteral("IFIrattariJel"), irattariJel},
        {QStringLiteral("IFIrattariJelKod"),
         irattariJel.isNull() ? QVariant()
                              : c.value(QStringLiteral("SELECT Kod FROM IktIrattariJel WHERE ID = ?"), {irattariJel})},
        {QStringLiteral("IFUgyfelID"), alszam.value(0, 2)},
        {QStringLiteral("IFJogiSzemelyID"), alszam.value(0, 3)},
        {QStringLiteral("kozosID"), alszam.value(0, 4)},
        {QStringLiteral("IFEloado"), alszam.value(0, 5)},
        {QStringLiteral("IFEljarasJellege"), eljarasJellege},
        {QStringLiteral("IFUgyiratHelye"), alszam.value(0, 7)},
        {QStringLiteral("IktAllapotID"), alszam.value(0, 8).isNull() ? 1 : 2},
        {QStringLiteral("Aktiv"), 1},
        {QStringLiteral("IFLogolas"), 0},
        {QStringLiteral("RogzitoID"), userID},
        {QStringLiteral("RogzitesDatuma"), c.dialect().dateTimeToSql(QDateTime::currentDateTime())},
    };
    // The case has to be stored before the document is moved, because the document needs its new
    // key.
    const qint64 id = IktSema::beszur(c, QStringLiteral("IktFoszam"), QStringLiteral("IktFoszamID"), mezok);
    // The document keeps its own key and only changes its case and sub-number. The new case gets
    // no counter row here; its next document finds 1 as the highest and becomes 2.
    c.exec(QStringLiteral("UPDATE IktAlszam SET IktFoszamID = ?, IAAlszam = 1, IALogolas = 1 WHERE IktAlszamID = ?"),
           {id, alszamID});
    // Called after the move, so the log routine runs when the case already has its document 1.
    foszamNaplo(c, id);
    // The number is returned as text with the year, such as 57/2024; liftDocument takes the part
    // before the slash as the number.
    c.result().rows = {QVariantList{id, QStringLiteral("%1/%2").arg(f.number).arg(ev)}};
    return 0;
}

// Translates a routine's first row: column 0 is the key, and column 1 goes to text if it is a
// string, otherwise to number. On a failure the row is not read, so a caller cannot mistake its
// contents for a number. defaultMessage applies only to a failure that brought no message.
IktSzamozasEredmeny eredmeny(const RoutineResult &r, const QString &defaultMessage = {})
{
    IktSzamozasEredmeny e;
    e.code = r.code;
    e.message = r.message.isEmpty() && r.code != 0 ? defaultMessage : r.message;
    if (r.code == 0 && !r.rows.isEmpty()) {
        e.id = r.rows.value(0, 0).toLongLong();
        const QVariant v = r.rows.value(0, 1);
        if (v.typeId() == QMetaType::QString)
            e.text = v.toString();
        else
            e.number = v.toLongLong();
    }
    return e;
}

// The public methods of IktSzamozas come through here, so the connection's pending reads are
// suspended before a number is taken. The routine runs with the same HandsOutNumbers setting under
// which it is registered by name.
RoutineResult hivas(const QSqlDatabase &db, const QString &name, const Routine &torzs)
{
    suspendPendingReads(db.connectionName());
    return RoutineRegistry::run(db, name, torzs, RoutineRegistry::HandsOutNumbers);
}

} // namespace ikt_szamozas

IktSzamozas::IktSzamozas(const QSqlDatabase &db)
    : m_db(db)
{
}

IktSzamozasEredmeny IktSzamozas::insertCase(int ev, qint64 savID, const QVariantMap &fields, bool irattariKod) const
{
    return ikt_szamozas::eredmeny(ikt_szamozas::hivas(m_db, ikt_szamozas::FoszamFelvitel, [&](RoutineCall &c) {
        return ikt_szamozas::foszamFelvitel(c, ev, savID, fields, irattariKod);
    }));
}

// Gives back the last number of a band together with its case, which is deleted. It works only
// while the case has no documents.
IktSzamozasEredmeny IktSzamozas::giveBackCase(int ev, qint64 savID, qint64 foszam) const
{
    const RoutineResult r = ikt_szamozas::hivas(m_db, QStringLiteral("IktUjGetNextFoszam"), [&](RoutineCall &c) {
        return ikt_szamozas::iktUjGetNextFoszam(c, ev, savID, 2, foszam);
    });
    IktSzamozasEredmeny e;
    e.code = r.code;
    e.message = r.message;
    e.number = r.rows.value(0, 0).toLongLong();
    // Success is accepted only if the routine confirms the very number asked for; another value is
    // turned into a refusal.
    if (e.ok() && e.number != foszam) {
        e.code = IktSzamozasHiba::NemAdhatoVissza;
        e.message = ikt_szamozas::NemAdhatoVisszaSzoveg;
    }
    return e;
}

IktSzamozasEredmeny IktSzamozas::insertCollective(int ev, qint64 iktatoKonyvID, const QVariantMap &fields) const
{
    return ikt_szamozas::eredmeny(ikt_szamozas::hivas(m_db, ikt_szamozas::GyujtoFelvitel, [&](RoutineCall &c) {
        return ikt_szamozas::gyujtoFelvitel(c, ev, iktatoKonyvID, fields);
    }));
}

// Takes a number without storing a collective. As gyujtoKivetel counts from stored rows, the same
// number comes again until a collective carrying it has been written.
IktSzamozasEredmeny IktSzamozas::takeCollectiveNumber(int ev, const QVariant &iktatoKonyvID) const
{
    const RoutineResult r = ikt_szamozas::hivas(m_db, QStringLiteral("IktUjGetGyujtoFoszam"), [&](RoutineCall &c) {
        return ikt_szamozas::iktUjGetGyujtoFoszam(c, ev, iktatoKonyvID, 1);
    });
    IktSzamozasEredmeny e;
    e.code = r.code;
    e.message = r.message;
    // A missing row becomes -1, the same value the routine gives for a refusal, rather than a 0
    // that could pass for a number.
    e.number = r.rows.isEmpty() ? -1 : r.rows.value(0, 0).toLongLong();
    return e;
}

// Pass foszamZarolva as true only when the case was locked earlier in the same transaction.
IktSzamozasEredmeny IktSzamozas::insertDocument(qint64 iktFoszamID, const QVariantMap &fields,
                                                bool foszamZarolva) const
{
    return ikt_szamozas::eredmeny(ikt_szamozas::hivas(m_db, ikt_szamozas::AlszamFelvitel, [&](RoutineCall &c) {
        return ikt_szamozas::alszamFelvitel(c, iktFoszamID, fields, foszamZarolva);
    }));
}

// A savID of 0 or less leaves the choice to the routine, which then tries the book's bands with
// room from the lowest limit up.
IktSzamozasEredmeny IktSzamozas::liftDocument(qint64 iktAlszamID, qint64 ugytipus, qint64 savID, int userID) const
{
    const RoutineResult r = ikt_szamozas::hivas(m_db, QStringLiteral("IktGyujtoAtvezetes"), [&](RoutineCall &c) {
        return ikt_szamozas::iktGyujtoAtvezetes(c, iktAlszamID, ugytipus, savID, userID);
    });
    IktSzamozasEredmeny e;
    e.code = r.code;
    e.message = r.message;
    // The row is read only on success, because a refused lift still carries its prepared row of 0
    // and an empty text.
    if (r.ok()) {
        e.id = r.rows.value(0, 0).toLongLong();
        e.text = r.rows.value(0, 1).toString();
        e.number = e.text.section(QLatin1Char('/'), 0, 0).toLongLong();
    }
    return e;
}

IktSzamozasEredmeny IktSzamozas::nextTablaID(const QString &tablaNev, const QString &idOszlop) const
{
    const RoutineResult r = ikt_szamozas::hivas(m_db, QStringLiteral("GetNextTablaID"), [&](RoutineCall &c) {
        return ikt_szamozas::getNextTablaID(c, tablaNev, idOszlop);
    });
    IktSzamozasEredmeny e;
    e.code = r.code;
    e.message = r.message;
    // The key is put into both id and number, so callers may read either one.
    e.id = e.number = r.rows.value(0, 0).toLongLong();
    return e;
}

// Clears both kinds of links to the given cases; the cases holding the links stay. ugyek is the
// text of a subquery giving case keys and is inserted into two separate statements. binds is
// passed to each of them, so it must match the placeholders of a single copy.
void IktElozmenyekElengedese(RoutineCall &c, const QString &ugyek, const QVariantList &binds)
{
    c.exec(QStringLiteral("UPDATE IktFoszam SET IFEloiratID = NULL, IFEloirat = NULL WHERE IFEloiratID IN (%1)")
               .arg(ugyek),
           binds);
    c.exec(QStringLiteral("UPDATE IktFoszam SET IFUtoiratID = NULL, IFUtoirat = NULL WHERE IFUtoiratID IN (%1)")
               .arg(ugyek),
           binds);
}

// Must run before these routines are called by name. The names are the ones used in hivas, so a
// call by name and a call through IktSzamozas reach the same body.
void registerIktSzamozasRoutines()
{
    using namespace ikt_szamozas;
    RoutineRegistry &r = RoutineRegistry::instance();
    const auto szamot = RoutineRegistry::HandsOutNumbers;
    // The small reader p is captured by value in the routines below, because they stay in the
    // registry after this function and its locals are gone.
    auto p = [](RoutineCall &c, const char *nev) { return c.param(QString::fromLatin1(nev)); };
    r.add(
        QStringLiteral("IktUjGetNextFoszam"),
        [p](RoutineCall &c) {
            // NextFoszam serves both ways: as a parameter it brings the number to give back in
            // mode 2, and as the result column it carries the number out.
            return iktUjGetNextFoszam(c, p(c, "Evszam").toInt(), p(c, "SavID"), p(c, "Mod").toInt(),
                                      p(c, "NextFoszam").toLongLong());
        },
        szamot);
    r.add(
        QStringLiteral("IktUjGetGyujtoFoszam"),
        [p](RoutineCall &c) {
            return iktUjGetGyujtoFoszam(c, p(c, "Evszam").toInt(), p(c, "IktatoKonyvID"), p(c, "Mod").toInt());
        },
        szamot);
    r.add(
        QStringLiteral("GetNextTablaID"),
        [p](RoutineCall &c) { return getNextTablaID(c, p(c, "TablaNev").toString(), p(c, "IDOszlop").toString()); },
        szamot);
    r.add(
        QStringLiteral("IktGyujtoAtvezetes"),
        [p](RoutineCall &c) {
            return iktGyujtoAtvezetes(c, p(c, "AlszamID"), p(c, "Ugytipus"), p(c, "Sav").toLongLong(), p(c, "UserID"));
        },
        szamot);
    r.add(
        FoszamFelvitel,
        [p](RoutineCall &c) {
            return foszamFelvitel(c, p(c, "Evszam").toInt(), p(c, "SavID"), p(c, "Mezok").toMap(),
                                  p(c, "IrattariKod").toBool());
        },
        szamot);
    r.add(
        GyujtoFelvitel,
        [p](RoutineCall &c) {
            return gyujtoFelvitel(c, p(c, "Evszam").toInt(), p(c, "IktatoKonyvID"), p(c, "Mezok").toMap());
        },
        szamot);
    r.add(
        AlszamFelvitel,
        [p](RoutineCall &c) {
            // A caller by name makes the same promise with FoszamZarolva as with insertDocument:
            // when true, the case must already be locked in its transaction.
            return alszamFelvitel(c, p(c, "IktFoszamID"), p(c, "Mezok").toMap(), p(c, "FoszamZarolva").toBool());
        },
        szamot);
    // Registers the routines of IktRutinok as well, so one call at start covers both groups.
    registerIktRutinok();
}
