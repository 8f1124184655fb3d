/*
 * Saves, deletes, restores, closes and reopens main numbers (IktFoszam) and their sub-numbers
 * (IktAlszam), and keeps states, retention dates and audit lines in step with them. The writing
 * actions, apart from giving a number back, hand their work to tranzakcio, which turns a thrown
 * refusal or database error into an IktatasEredmeny. A save lays the window's fields over the
 * stored row, checks and completes the whole, and then inserts it or updates the columns that
 * differ. Rows travel as maps with lower-case column names. mentFoszam and mentAlszam share
 * m_zarolt, through which a new document can reuse its case's locked row.
 */
#include "registry/model/registration/IktatasService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "database/Routines.h"
#include "registry/model/numbering/IktSema.h"
#include "registry/model/numbering/IktRutinok.h"
#include "registry/model/numbering/IktSzamozas.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/Savepoint.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/data/StatementCache.h"
#include "platform/data/StatementMark.h"
#include "registry/model/base/IktFunc.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>

#include <optional>

namespace IktatasKerdes {

QString foszamTorles(const QString &ugy)
{
    return QStringLiteral("A(z) ") + ugy + QStringLiteral(" főszámot töröltként jelöli meg?");
}

// Not a question like its neighbours: torolFoszam returns it as the information of a successful
// deletion.
QString foszamTorolve(const QString &ugy)
{
    return QStringLiteral("A(z) ") + ugy + QStringLiteral(" föszám összes alszáma törölt alszám lett.");
}

QString foszamVisszaallitas(const QString &ugy)
{
    return QStringLiteral("A(z) ") + ugy + QStringLiteral(" főszámot visszaállítja aktívvá?");
}

QString foszamAlszamaiVisszaallitasa(const QString &ugy)
{
    return QStringLiteral("A(z) ") + ugy + QStringLiteral(" főszám összes alszámát visszaállítja aktívvá?");
}

QString alszamTorles(const QString &alszam)
{
    return QStringLiteral("A(z) ") + alszam + QStringLiteral(" alszámot töröltként jelöli meg?");
}

QString alszamVisszaallitas(const QString &alszam)
{
    return QStringLiteral("A(z) ") + alszam + QStringLiteral(" alszámot visszaállítja élőnek?");
}

} // namespace IktatasKerdes

// Named: the library builds as one unity file.
namespace iktatas_service {

using Fajta = IktatasEredmeny::Fajta;

const QString Foszam = QStringLiteral("IktFoszam");
const QString Alszam = QStringLiteral("IktAlszam");

// A row as column (lower case) -> value.
using Sor = QVariantMap;

// A check that refuses the save: its result goes back as it stands.
struct Elutasitas {
    // It is not a DatasetError, so tranzakcio rolls back on it without running the work again and
    // returns the carried result. Code that can throw it has to run inside tranzakcio or under a
    // catch of its own, as in foszamLezarasAkadalya.
    IktatasEredmeny eredmeny;
};

// A database error as the service's error result.
IktatasEredmeny adatbazisHiba(const DatasetError &e)
{
    IktatasEredmeny r;
    r.ok = false;
    r.fajta = Fajta::Hiba;
    r.uzenet = e.message();
    r.adatbazisHiba = true;
    return r;
}

// Leaves by throwing, so code after a failed check never runs and needs no else branch. savok
// tells the caller that the number bands should be read again.
[[noreturn]] void elutasit(Fajta fajta, const QString &uzenet, bool savok = false,
                          IktatasAkadaly akadaly = IktatasAkadaly::Egyeb, const QString &mezo = QString())
{
    IktatasEredmeny e;
    e.ok = false;
    e.fajta = fajta;
    e.uzenet = uzenet;
    e.savokUjraolvasasa = savok;
    e.akadaly = akadaly;
    e.mezo = mezo;
    throw Elutasitas{e};
}

[[noreturn]] void elutasit(const IktatasProblema &p)
{
    elutasit(p.fajta, p.uzenet, false, p.akadaly, p.mezo);
}

IktatasProblema problema(IktatasAkadaly akadaly, const char *mezo, Fajta fajta, const QString &uzenet)
{
    return IktatasProblema{akadaly, QString::fromLatin1(mezo), fajta, uzenet};
}

// Window fields arrive in the table's spelling, while olvas returns lower-case names. Without one
// common spelling the overlay would add a second entry instead of replacing the stored value, and
// the lookups by lower-case name would miss it.
Sor kisbetus(const QVariantMap &mezok)
{
    Sor sor;
    for (auto it = mezok.cbegin(); it != mezok.cend(); ++it)
        sor.insert(it.key().toLower(), it.value());
    return sor;
}

bool ures(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Null, 0 and a text that is no number all become 0, which is why the checks below can ask "is
// there an id" with a plain comparison to 0.
qint64 szam(const QVariant &v)
{
    return ures(v) ? 0 : v.toLongLong();
}

QString szoveg(const QVariant &v)
{
    return ures(v) ? QString() : v.toString();
}

// A date column's value; empty, 0 and no date are an invalid date.
QDate datum(const Dialect &d, const QVariant &v)
{
    if (ures(v))
        return QDate();
    // Any plain number means no date here, not only 0; only date types and non-empty texts can
    // yield one.
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime().date();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return QDate();
    default: return v.toString().trimmed().isEmpty() ? QDate() : d.dateFromSql(v);
    }
}

QVariant datumErtek(const QDate &date)
{
    // A null variant of the date type instead of a wrapped invalid QDate: ures recognises it, so
    // mas sees no change between a stored NULL and a date that is still missing.
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

// The value as the database takes it: dates through the dialect, an invalid date as NULL.
QVariant kotes(const Dialect &d, const QVariant &v)
{
    // A null variant that carries a date type takes these branches too and is bound as a plain
    // NULL.
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().isValid() ? d.dateToSql(v.toDate()) : QVariant();
    case QMetaType::QDateTime: return v.toDateTime().isValid() ? d.dateTimeToSql(v.toDateTime()) : QVariant();
    default: return v;
    }
}

// Prepares a whole row for the numbering's inserts; frissit binds its values one by one through
// kotes.
QVariantMap kotesek(const Dialect &d, const Sor &sor)
{
    QVariantMap out;
    for (auto it = sor.cbegin(); it != sor.cend(); ++it)
        out.insert(it.key(), kotes(d, it.value()));
    return out;
}

// Whether the window's value differs from the stored one: dates as days, numbers and flags
// as numbers, the rest as text.
bool mas(const Dialect &d, const QVariant &regi, const QVariant &uj)
{
    // Null against anything filled is a change, even against 0 or an empty text; null against null
    // is none.
    if (ures(regi) || ures(uj))
        return ures(regi) != ures(uj);
    const auto datumos = [](const QVariant &v) {
        return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
    };
    // One side being a date is enough, because the database may return the stored day as text
    // while the window sends a QDate; datum brings both to a day. The time of day is ignored, so
    // two moments of the same day are equal.
    if (datumos(regi) || datumos(uj))
        return datum(d, regi) != datum(d, uj);
    bool okR = false, okU = false;
    // Numbers come before text so that a stored "5" equals the window's 5. Two texts that both
    // read as numbers are compared this way as well: "05" and "5" are equal.
    const double r = regi.toDouble(&okR), u = uj.toDouble(&okU);
    if (okR && okU)
        return r != u;
    return regi.toString() != uj.toString();
}

// The first row of sql; every statement of the service is prepared once per connection. The
// lower-case names of a statement's columns are kept per thread, driver and statement text
// when it names them (no "*" but "(*)"): they are the same for every row it reads.
Sor olvas(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    // Finds a "*" that is not followed by ")". "SELECT * FROM" matches, so its names are read
    // afresh from every result, since the columns depend on the table and not on the text;
    // COUNT(*) does not match and can be kept.
    static const QRegularExpression csillag(QStringLiteral("\\*(?!\\))"));
    thread_local QHash<QString, QHash<QString, QStringList>> kept;
    QHash<QString, QStringList> &nevek = kept[db.driverName()];
    Sor sor;
    // Names known: the row through the kept statements (on SQLite the engine's own).
    if (const auto known = nevek.constFind(sql); known != nevek.cend()) {
        const QStringList names = *known;
        const QList<QVariantList> rows = statement_cache::rows(db, sql, binds, 1);
        // No row gives an empty map; callers test isEmpty() to find out that a record does not
        // exist.
        if (!rows.isEmpty())
            for (qsizetype i = 0; i < names.size(); ++i)
                sor.insert(names[i], rows.first().value(i));
        return sor;
    }
    statement_cache::run(db, sql, binds, [&](QSqlQuery &q) {
        if (!q.next())
            return;
        auto it = nevek.constFind(sql);
        if (it == nevek.cend()) {
            const QSqlRecord rec = q.record();
            QStringList names;
            for (int i = 0; i < rec.count(); ++i)
                names << rec.fieldName(i).toLower();
            // For a statement with a bare "*" the row is filled from the names just read, and
            // nothing is kept.
            if (csillag.match(sql).hasMatch()) {
                for (int i = 0; i < names.size(); ++i)
                    sor.insert(names[i], q.value(i));
                return;
            }
            // The store is bounded by emptying it whole at 256 statements. This has to come before
            // the insert below, because clearing would invalidate the iterator the loop then uses.
            if (nevek.size() >= 256)
                nevek.clear();
            it = nevek.insert(sql, names);
        }
        for (int i = 0; i < it->size(); ++i)
            sor.insert(it->at(i), q.value(i));
    });
    return sor;
}

// The routines of a save run without savepoints of their own; a failed one leaves its writes
// for the save to undo, so the save fails even where its work went on.
void eljarasHiba(const RoutineSavepointsOff &bare)
{
    // Has to be called after the work and before the commit or release. The exception is what
    // makes tranzakcio undo the writes.
    if (bare.failed())
        throw DatasetError(QStringLiteral("Hiba! Egy adatbázis-eljárás nem sikerült, a mentés visszavonva."));
}

// Keeps a save undoable inside the caller's open transaction. A save refuses before it writes
// where it can, so most saves need no savepoint (two round trips fewer on a server); one that
// may still refuse after writing calls visszavonhato() before its first write.
class IktatasMentesipont {
public:
    // With hivoTranzakcioja false the object does nothing: the save owns its transaction and a
    // rollback undoes everything. With true the outer transaction belongs to the caller and must
    // not be rolled back here.
    IktatasMentesipont(const QSqlDatabase &db, bool hivoTranzakcioja)
        : m_db(db),
          m_hivoe(hivoTranzakcioja)
    {
    }

    // Writes from here on may be followed by a refusal: they are undone with it.
    void visszavonhato()
    {
        // A second call keeps the first savepoint, so the undo reaches back to the earliest
        // protected write.
        if (!m_hivoe || m_sp)
            return;
        m_sp.emplace(m_db, QStringLiteral("iktatas"));
        if (!m_sp->set()) {
            // The text is copied before reset() destroys the object that holds it.
            const QString hiba = m_sp->lastError();
            m_sp.reset();
            throw DatasetError(hiba);
        }
    }

    void kesz()
    {
        if (m_sp)
            m_sp->release();
    }

    void visszavon()
    {
        // Without a savepoint nothing is undone here. Inside a caller's transaction, work that may
        // throw a refusal after a write therefore has to call visszavonhato() before that write.
        if (!m_sp)
            return;
        // Rolling back to a savepoint leaves it in place, so it is released afterwards and does
        // not stay behind in the caller's transaction.
        m_sp->rollback();
        m_sp->release();
    }

private:
    QSqlDatabase m_db;
    bool m_hivoe;
    std::optional<RepeatedSavepoint> m_sp;
};

using IktatasMunka = std::function<IktatasEredmeny(IktatasMentesipont &)>;

// Runs work in one transaction that takes the write lock at once (inside the caller's open
// one, see IktatasMentesipont). Its own transaction is run again when the database was busy
// or chose it as a deadlock's victim.
IktatasEredmeny tranzakcio(const QSqlDatabase &connection, const IktatasMunka &work)
{
    // What undoes the work is an exception leaving it. A result that work returns is released or
    // committed whatever its ok says, so checks inside the work refuse through elutasit and not by
    // returning.
    QSqlDatabase db = connection;
    const Dialect &d = Dialect::of(db);
    suspendPendingReads(db.connectionName());
    try {
        // No second attempt in this branch: it would need a rollback of the caller's earlier work
        // as well. A busy database or a deadlock comes back as an error result, and the caller
        // decides about its transaction.
        if (d.inTransaction(db)) {
            IktatasMentesipont mp(db, true);
            try {
                // Constructed before the work so that it covers every routine the work calls;
                // eljarasHiba then asks it whether one of them failed.
                RoutineSavepointsOff bare(db);
                IktatasEredmeny e = work(mp);
                eljarasHiba(bare);
                mp.kesz();
                return e;
            } catch (...) {
                mp.visszavon();
                throw;
            }
        }
        // Up to three attempts: a timeout or deadlock in the first or second starts over, the
        // third is reported. The work can therefore run more than once, and whatever it writes to
        // captured variables has to be assigned anew, not added up.
        for (int proba = 1;; ++proba) {
            QSqlError hiba;
            // Thrown outside the inner try, so a transaction that cannot be started is reported at
            // once and not retried.
            if (!d.beginTransaction(db, true, &hiba))
                throw DatasetError(hiba.text(), d.errorCode(hiba));
            try {
                RoutineSavepointsOff bare(db);
                IktatasMentesipont mp(db, false);
                IktatasEredmeny e = work(mp);
                eljarasHiba(bare);
                suspendPendingReads(db.connectionName());
                if (!db.commit())
                    throw DatabaseError(d, db.lastError());
                return e;
            } catch (const DatasetError &e) {
                db.rollback();
                if ((e.code() == DbError::Timeout || e.code() == DbError::Deadlock) && proba < 3)
                    continue;
                throw;
            } catch (...) {
                // Refusals arrive here: the transaction is rolled back and the refusal goes on to
                // the outer catch, with no retry, since the same data would be refused again.
                db.rollback();
                throw;
            }
        }
    } catch (const Elutasitas &e) {
        return e.eredmeny;
    } catch (const DatasetError &e) {
        return adatbazisHiba(e);
    }
}

// Updates the row's columns given in ertekek; a name the table does not have refuses the save.
void frissit(const QSqlDatabase &connection, const QString &tabla, const QString &kulcs, qint64 id, const Sor &ertekek)
{
    if (ertekek.isEmpty())
        return;
    QSqlDatabase db = connection;
    const Dialect &d = Dialect::of(db);
    QStringList sets;
    QVariantList binds;
    for (auto it = ertekek.cbegin(); it != ertekek.cend(); ++it) {
        // The lower-case key is turned into the table's own column name, and an unknown one
        // throws. Only names found in the schema get into the statement text; the values are
        // bound.
        const QString oszlop = IktSema::oszlop(db, tabla, it.key());
        if (oszlop.isEmpty())
            throw DatasetError(QStringLiteral("Hiba! Ismeretlen oszlop: %1.%2").arg(tabla, it.key()));
        sets << d.quoteIdentifier(oszlop) + QStringLiteral(" = ?");
        binds << kotes(d, it.value());
    }
    // The id belongs to the last "?" of the WHERE part, so it is appended after all the column
    // values.
    binds << id;
    runRows(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabla, sets.join(QStringLiteral(", ")), kulcs),
            binds);
}

// The columns of uj that differ from regi.
Sor valtozasok(const Dialect &d, const Sor &regi, const Sor &uj)
{
    // A column the stored row does not have counts as changed even when its new value is null.
    // Columns with the same value stay out of the UPDATE, so a save does not rewrite them.
    Sor out;
    for (auto it = uj.cbegin(); it != uj.cend(); ++it)
        if (!regi.contains(it.key()) || mas(d, regi.value(it.key()), it.value()))
            out.insert(it.key(), it.value());
    return out;
}

// The change flag: a data column with a new value; the memo columns in kulon count only
// through their marks.
bool logolando(const Dialect &d, const Sor &regi, const Sor &uj, const QSet<QString> &kulon)
{
    // These columns are bookkeeping and keys. Counting them would set the flag on every save,
    // because rogzitesdatuma is new each time.
    static const QSet<QString> nemAdat{QStringLiteral("rogzitoid"),   QStringLiteral("rogzitesdatuma"),
                                       QStringLiteral("iflogolas"),   QStringLiteral("ialogolas"),
                                       QStringLiteral("iktfoszamid"), QStringLiteral("iktalszamid")};
    // One changed data column is enough. Memo columns in kulon are skipped here, and the callers
    // add their own marks (such as megjegyzesGepelve) with "or".
    for (auto it = uj.cbegin(); it != uj.cend(); ++it)
        if (!nemAdat.contains(it.key()) && !kulon.contains(it.key()) && mas(d, regi.value(it.key()), it.value()))
            return true;
    return false;
}

} // namespace iktatas_service

using namespace iktatas_service;

IktatasService::IktatasService(const QSqlDatabase &db, const QString &ablak, int userID, int programType)
    : m_db(db),
      m_ablak(ablak),
      m_userID(userID),
      m_programType(programType)
{
}

namespace iktatas_service {

// Writes one audit line on the service's connection, inside the save's transaction.
void naplo(const QSqlDatabase &db, int userID, int programType, IktNaplo esemeny, const QStringList &ertekek)
{
    // The user id goes through a subselect, so an id that is not in AdmUser is inserted as NULL.
    // The line is written on the same connection, so it vanishes with the action when that is
    // rolled back.
    const IktNaploSor sor = iktNaploSor(esemeny, ertekek);
    runRows(db,
            QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) "
                           "VALUES ((SELECT UserID FROM AdmUser WHERE UserID = ?), ?, ?, ?)"),
            {userID, sor.esemeny, sor.szoveg, programType});
}

QString allapotNev(const QSqlDatabase &db, bool foszam, int allapot)
{
    // Main numbers and sub-numbers have separate state tables with separate key columns, so the
    // flag has to fit the number passed. A state without a row gives an empty name.
    return szoveg(runScalar(db,
                            foszam ? QStringLiteral("SELECT Megnevezes FROM IKTFoszamallapot WHERE IktAllapotID = ?")
                                   : QStringLiteral("SELECT Megnevezes FROM IktAlszamallapot "
                                                    "WHERE IktAlszamAllapotID = ?"),
                            {allapot}));
}

void allapotNaplo(const QSqlDatabase &db, int userID, int programType, const QString &ablak, bool foszam,
                  const QString &szam, int regi, int uj)
{
    naplo(db, userID, programType, foszam ? IktNaplo::FoszamAllapot : IktNaplo::AlszamAllapot,
          {ablak, szam, allapotNev(db, foszam, regi), allapotNev(db, foszam, uj)});
}

// Handled documents of the case are marked handled again.
void elintezettekJelolese(const QSqlDatabase &db, qint64 foszamID)
{
    // Restoring sets documents to state 1 whatever they were before; this step then moves those
    // with a resolution date to 3. It has to follow the restoring UPDATE, and the filter on state
    // 1 leaves documents in other states alone.
    runRows(db,
            QStringLiteral("UPDATE IktAlszam SET IktAlszamAllapotID = 3 WHERE IktFoszamID = ? "
                           "AND IAElintezve IS NOT NULL AND IktAlszamAllapotID = 1"),
            {foszamID});
}

void ugyTorlese(const QSqlDatabase &db, qint64 foszamID)
{
    // The case and all its documents go together, and their former states are overwritten. A later
    // restore therefore cannot bring those back: it sets 2 on the case and 1 on documents, and
    // works out the handled ones from their dates.
    runRows(db, QStringLiteral("UPDATE IktFoszam SET Aktiv = 0, IktAllapotID = 10 WHERE IktFoszamID = ?"), {foszamID});
    runRows(db, QStringLiteral("UPDATE IktAlszam SET Aktiv = 0, IktAlszamAllapotID = 7 WHERE IktFoszamID = ?"),
            {foszamID});
}

// The number of a full band or a refused book or year, in words the window shows.
[[noreturn]] void szamHiba(const QSqlDatabase &db, qint64 savID, const IktSzamozasEredmeny &e)
{
    // Only Elutasitva is explained from the band below; other failures of the numbering keep their
    // own message.
    if (e.code != IktSzamozasHiba::Elutasitva)
        elutasit(Fajta::Hiba, e.message);
    const Sor sav = olvas(db,
                          QStringLiteral("SELECT SavKellFelsohatar, SavFelsohatar, SavKovetkezo, SavAlsohatar "
                                         "FROM IktSavok WHERE SavID = ?"),
                          {savID});
    // The next number is the larger of the counter and the lower limit: a counter of 0 in a band
    // starting at 100 means 100.
    const qint64 kovetkezo = qMax(szam(sav.value(QStringLiteral("savkovetkezo"))),
                                  szam(sav.value(QStringLiteral("savalsohatar"))));
    // A band is full only when it has an upper limit and the next number lies above it: with a
    // limit of 200, 200 can still be given and 201 cannot. That refusal also asks for the bands to
    // be read again. A band without a limit falls through to the refusal of the year or book.
    if (!sav.isEmpty() && szam(sav.value(QStringLiteral("savkellfelsohatar"))) != 0
        && kovetkezo > szam(sav.value(QStringLiteral("savfelsohatar"))))
        elutasit(Fajta::Figyelmeztetes, QStringLiteral("A kiválasztott főszám sávban nincs több szabad főszám!"), true);
    elutasit(Fajta::Figyelmeztetes, QStringLiteral("A választott évre vagy iktatókönyvbe nem lehet iktatni!"));
}

// A document's case, its number as "main/sub" and the case's other live documents.
struct AlszamHelye {
    // tobbiElo leaves out the document itself, so 0 means that no other live document keeps the
    // case alive.
    qint64 foszamID = 0;
    QString szam;
    qint64 tobbiElo = 0;
};

QString alszamSzam(const QVariant &foszam, const QVariant &alszam)
{
    return szoveg(foszam) + QLatin1Char('/') + szoveg(alszam);
}

AlszamHelye alszamHelye(const QSqlDatabase &db, qint64 alszamID)
{
    const Sor sor = olvas(db,
                          QStringLiteral("SELECT A.IktFoszamID, A.IAAlszam, F.IFFoszam FROM IktAlszam A "
                                         "JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID WHERE A.IktAlszamID = ?"),
                          {alszamID});
    // Throws instead of returning an empty place, so it may only be called from work running
    // inside tranzakcio.
    if (sor.isEmpty())
        elutasit(Fajta::Hiba, QStringLiteral("Hiba! Az alszám nem található!"));
    AlszamHelye h;
    h.foszamID = szam(sor.value(QStringLiteral("iktfoszamid")));
    h.szam = alszamSzam(sor.value(QStringLiteral("iffoszam")), sor.value(QStringLiteral("iaalszam")));
    // Only rows with Aktiv = 1 count and the document's own id is excluded, so the number is the
    // same before and after the document is deleted or restored.
    h.tobbiElo = szam(runScalar(
        db, QStringLiteral("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND Aktiv = 1 AND IktAlszamID <> ?"),
        {h.foszamID, alszamID}));
    return h;
}

} // namespace iktatas_service

IrattariTetelAdat IktatasService::irattariTetel(const QVariant &irattariJel) const
{
    IrattariTetelAdat t;
    // Without an item all fields stay at their defaults and no query runs.
    if (szam(irattariJel) <= 0)
        return t;
    // The outer join keeps an item without an IKTkLevido row: its years are still returned, with
    // honap and nap as 0.
    const Sor sor = olvas(m_db,
                          QStringLiteral("SELECT J.selejtezesev, J.Ltev, J.Bmjel, L.honap, L.nap FROM IktIrattariJel J "
                                         "LEFT JOIN IKTkLevido L ON L.ID = J.LtID WHERE J.ID = ?"),
                          {irattariJel});
    t.selejtezesev = int(szam(sor.value(QStringLiteral("selejtezesev"))));
    t.ltev = int(szam(sor.value(QStringLiteral("ltev"))));
    t.kozponti = szam(sor.value(QStringLiteral("bmjel"))) != 0;
    t.honap = int(szam(sor.value(QStringLiteral("honap"))));
    t.nap = int(szam(sor.value(QStringLiteral("nap"))));
    return t;
}

namespace iktatas_service {

struct FoszamElokeszites {
    QList<IktatasProblema> problemak;
    bool ismeretlen = false; // the unknown client is saved
};

// What a case's save fills before its checks (a new case's unit from its band, the party from
// the common id) and the checks it then fails, in their order. Reads, never writes.
FoszamElokeszites foszamElokeszites(const QSqlDatabase &db, Sor &sor, const FoszamMentes &f)
{
    // sor is completed in place, and the checks look at the completed values. Saving goes on with
    // the changed map, while foszamProblemai works on a copy it throws away.
    FoszamElokeszites e;
    const auto ertek = [&sor](const QString &oszlop) { return sor.value(oszlop); };
    const auto beallit = [&sor](const QString &oszlop, const QVariant &v) { sor.insert(oszlop, v); };
    // A null of type int, written as NULL where an id of 0 would point to no row.
    const QVariant semmi(QMetaType::fromType<int>());
    // The key identifies the row and must not be among the columns written.
    sor.remove(QStringLiteral("iktfoszamid"));
    // Only a new case takes its unit from the band, and only when the window asked for it and gave
    // none. The check further down still fails if the band has no unit either.
    if (f.id == 0 && f.egysegSavbol && szam(ertek(QStringLiteral("ifszervegysegid"))) == 0)
        beallit(QStringLiteral("ifszervegysegid"),
                runScalar(db, QStringLiteral("SELECT SzervEgysegID FROM IktSavok WHERE SavID = ?"), {f.savID}));

    // In institutional mode a missing item is accepted; in both modes the column becomes NULL
    // instead of 0.
    if (szam(ertek(QStringLiteral("ifirattarijel"))) == 0) {
        if (!f.intezmenyi)
            e.problemak << problema(IktatasAkadaly::IrattariTetelHianyzik, "IFIrattariJel", Fajta::Figyelmeztetes,
                                    QStringLiteral("Az 'irattári tétel' mező kitöltése kötelező!"));
        beallit(QStringLiteral("ifirattarijel"), semmi);
    }
    if (szam(ertek(QStringLiteral("ifszervegysegid"))) == 0)
        e.problemak << problema(IktatasAkadaly::SzervezetiEgysegHianyzik, "IFSzervEgysegID", Fajta::Informacio,
                                QStringLiteral("Nincs kitöltve a szervezeti egység !"));

    // The party from the common id: negative a legal person, positive a client.
    if (!ures(ertek(QStringLiteral("kozosid")))) {
        // The sign separates the two kinds: -42 sets legal person 42 and clears the client, 42
        // sets client 42 and clears the legal person, and 0 clears both. An empty kozosid skips
        // this block and leaves the stored party as it is.
        const qint64 kozos = szam(ertek(QStringLiteral("kozosid")));
        beallit(QStringLiteral("ifjogiszemelyid"), kozos < 0 ? QVariant(-kozos) : semmi);
        beallit(QStringLiteral("ifugyfelid"), kozos > 0 ? QVariant(kozos) : semmi);
    }
    // The unknown client is stored as client -1. A party chosen through kozosid wins over the
    // flag.
    if (f.ismeretlenUgyfel && szam(ertek(QStringLiteral("kozosid"))) == 0) {
        beallit(QStringLiteral("ifugyfelid"), -1);
        beallit(QStringLiteral("ifjogiszemelyid"), semmi);
        e.ismeretlen = true;
    }
    // Has to follow the two blocks above, since they fill the columns it looks at. A stored -1 is
    // not 0, so a case already saved with the unknown client passes.
    if (!e.ismeretlen && szam(ertek(QStringLiteral("ifugyfelid"))) == 0
        && szam(ertek(QStringLiteral("ifjogiszemelyid"))) == 0)
        e.problemak << problema(IktatasAkadaly::UgyfelHianyzik, "kozosID", Fajta::Informacio,
                                QStringLiteral("Ügyfelet vagy Jogi személyt kötelező kiválasztani !"));
    return e;
}

// The dates of a document (IktAlszam columns, lower case) a save refuses.
QList<IktatasProblema> alszamDatumProblemai(const Dialect &d, const Sor &sor)
{
    // A rule applies only when both of its dates are present, and equal days pass: arrival and
    // resolution both on 10 March are accepted, a resolution on 9 March is refused. The order of
    // the list matters, because a save reports only its first entry.
    QList<IktatasProblema> p;
    const QDate elintezve = datum(d, sor.value(QStringLiteral("iaelintezve")));
    const QDate beerkezes = datum(d, sor.value(QStringLiteral("iabeerkezesideje")));
    const QDate tol = datum(d, sor.value(QStringLiteral("iafelfuggesztesidotol")));
    const QDate ig = datum(d, sor.value(QStringLiteral("iafelfuggesztesidoig")));
    if (elintezve.isValid() && beerkezes.isValid() && elintezve < beerkezes)
        p << problema(IktatasAkadaly::ElintezesBeerkezesElott, "IAElintezve", Fajta::Informacio,
                      QStringLiteral("Az ügyirat elintézésének a dátuma nem lehet kisebb az beérkezés dátumánál!"));
    if (elintezve.isValid() && ig.isValid() && elintezve < ig)
        p << problema(IktatasAkadaly::FelfuggesztesElintezesUtan, "IAfelfuggesztesidoig", Fajta::Hiba,
                      QStringLiteral("A felfüggesztés végének a dátuma nem lehet nagyobb mint az elintézés dátuma"));
    if (ig.isValid() && tol.isValid() && ig < tol)
        p << problema(IktatasAkadaly::FelfuggesztesKezdeteElott, "IAfelfuggesztesidoig", Fajta::Hiba,
                      QStringLiteral("A felfüggesztés végének a dátuma nem lehet kisebb mint a felfüggesztés kezdete"));
    return p;
}

} // namespace iktatas_service

QList<IktatasProblema> IktatasService::foszamProblemai(const FoszamMentes &f) const
{
    // Builds the same overlay as mentFoszam and runs the same preparation, so the window can learn
    // beforehand what the save would refuse, and gets every problem instead of the first. It reads
    // without a lock and writes nothing; the save checks again.
    try {
        Sor sor;
        if (f.id != 0) {
            sor = olvas(m_db, QStringLiteral("SELECT * FROM IktFoszam WHERE IktFoszamID = ?"), {f.id});
            if (sor.isEmpty())
                return {problema(IktatasAkadaly::Egyeb, "", Fajta::Hiba, QStringLiteral("Hiba! A főszám nem található!"))};
        }
        const Sor mezok = kisbetus(f.mezok);
        for (auto it = mezok.cbegin(); it != mezok.cend(); ++it)
            sor.insert(it.key(), it.value());
        return foszamElokeszites(m_db, sor, f).problemak;
    } catch (const DatasetError &e) {
        return {problema(IktatasAkadaly::Egyeb, "", Fajta::Hiba, e.message())};
    }
}

QList<IktatasProblema> IktatasService::alszamProblemai(const AlszamMentes &a) const
{
    // The preview of mentAlszam's date checks only. A missing case, a failed numbering or a
    // refusal by the remedies' routine shows up in the save itself.
    try {
        Sor sor;
        if (a.id != 0) {
            sor = olvas(m_db, QStringLiteral("SELECT * FROM IktAlszam WHERE IktAlszamID = ?"), {a.id});
            if (sor.isEmpty())
                return {problema(IktatasAkadaly::Egyeb, "", Fajta::Hiba, QStringLiteral("Hiba! Az alszám nem található!"))};
        }
        const Sor mezok = kisbetus(a.mezok);
        for (auto it = mezok.cbegin(); it != mezok.cend(); ++it)
            sor.insert(it.key(), it.value());
        return alszamDatumProblemai(Dialect::of(m_db), sor);
    } catch (const DatasetError &e) {
        return {problema(IktatasAkadaly::Egyeb, "", Fajta::Hiba, e.message())};
    }
}

IktatasEredmeny IktatasService::mentFoszam(const FoszamMentes &f) const
{
    // Dropped before anything can fail, so an earlier save's row is not offered to a document
    // after this one.
    m_zarolt = ZaroltUgy();
    // Asked before tranzakcio runs. A transaction opened by tranzakcio itself is over when it
    // returns, and the lock with it, so nothing may be handed on in that case.
    const bool hivoTranzakcioja = Dialect::of(m_db).inTransaction(m_db);
    // Has to hold every column that mentAlszam selects from IktFoszam. A column added to that
    // SELECT and not to this map would be read as missing for a document saved right after its new
    // case.
    Sor ujUgy; // a new case's columns its documents read
    const IktatasEredmeny eredmeny = tranzakcio(m_db, [&](IktatasMentesipont &) -> IktatasEredmeny {
        const Dialect &d = Dialect::of(m_db);
        const bool uj = f.id == 0;
        // An existing row is read with the dialect's locking clause, so the differences are worked
        // out against the row that is then updated.
        const Sor regi = uj
            ? Sor()
            : olvas(m_db, QStringLiteral("SELECT * FROM IktFoszam WHERE IktFoszamID = ?") + d.forUpdate(), {f.id});
        if (!uj && regi.isEmpty())
            elutasit(Fajta::Hiba, QStringLiteral("Hiba! A főszám nem található!"));
        // The window may send only some columns; the rest come from the stored row, so the checks
        // always see the complete record.
        Sor sor = regi;
        const Sor mezok = kisbetus(f.mezok);
        for (auto it = mezok.cbegin(); it != mezok.cend(); ++it)
            sor.insert(it.key(), it.value());
        const auto ertek = [&sor](const QString &oszlop) { return sor.value(oszlop); };
        const auto beallit = [&sor](const QString &oszlop, const QVariant &v) { sor.insert(oszlop, v); };
        const FoszamElokeszites elokeszites = foszamElokeszites(m_db, sor, f);
        // The first problem in the list's order decides the message. Nothing has been written yet.
        if (!elokeszites.problemak.isEmpty())
            elutasit(elokeszites.problemak.first());

        int allapot = ures(ertek(QStringLiteral("iktallapotid"))) ? FoszamAllapot::Iktatott : int(szam(ertek(QStringLiteral("iktallapotid"))));
        const QString foszamSzoveg = szoveg(ertek(QStringLiteral("iffoszam")));
        const QDate irattarba = datum(d, ertek(QStringLiteral("ifirataridatum")));
        // The state's moves, logged once nothing can refuse the save any more.
        QList<std::pair<int, int>> valtasok;
        // The two moves can follow each other in one save: a registered case that has documents
        // and gets an archive date goes to Folyamatban and then to Irattarban, with an audit line
        // for each. Without a document it stays Iktatott even with the date. Deleted documents
        // count here too.
        if (!uj && allapot == FoszamAllapot::Iktatott
            && szam(runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ?"), {f.id}))
                > 0) {
            valtasok.append({allapot, FoszamAllapot::Folyamatban});
            allapot = FoszamAllapot::Folyamatban;
        }
        if (!uj && allapot == FoszamAllapot::Folyamatban && irattarba.isValid()) {
            valtasok.append({allapot, FoszamAllapot::Irattarban});
            allapot = FoszamAllapot::Irattarban;
        }
        beallit(QStringLiteral("iktallapotid"), allapot);

        // With the text gone, its id must not go on pointing at the former case; the same holds
        // for the successor below.
        if (szoveg(ertek(QStringLiteral("ifeloirat"))).isEmpty())
            beallit(QStringLiteral("ifeloiratid"), 0);
        if (szoveg(ertek(QStringLiteral("ifutoirat"))).isEmpty())
            beallit(QStringLiteral("ifutoiratid"), 0);
        // The item's code is stored next to its id, so it is looked up again on every save of an
        // existing case. An item without a code leaves the stored one.
        if (!uj && szam(ertek(QStringLiteral("ifirattarijel"))) > 0) {
            const QString kod = szoveg(runScalar(m_db, QStringLiteral("SELECT Kod FROM IktIrattariJel WHERE ID = ?"),
                                                 {ertek(QStringLiteral("ifirattarijel"))}));
            if (!kod.isEmpty())
                beallit(QStringLiteral("ifirattarijelkod"), kod);
        }

        // The flag before the dates are worked out, so recomputed dates do not count.
        static const QSet<QString> kulon{QStringLiteral("ifmegjegyzes"), QStringLiteral("ifegyebeloirat")};
        const bool logolas
            = uj ? f.ujLogolva : (logolando(d, regi, sor, kulon) || f.megjegyzesGepelve || f.egyebEloiratValtozott);

        // The item is read only when there is an archive date; otherwise the calculation gets an
        // empty one. The dates now in the record go in as well, and both results are written back,
        // an invalid one as NULL.
        const MegorzesiDatumok datumok = CalcIrattariHataridok(
            irattarba, irattarba.isValid() ? irattariTetel(ertek(QStringLiteral("ifirattarijel"))) : IrattariTetelAdat(),
            {datum(d, ertek(QStringLiteral("ifselejtezesdatuma"))), datum(d, ertek(QStringLiteral("iflevertardatuma")))});
        beallit(QStringLiteral("ifselejtezesdatuma"), datumErtek(datumok.selejtezes));
        beallit(QStringLiteral("iflevertardatuma"), datumErtek(datumok.levertar));
        beallit(QStringLiteral("iflogolas"), logolas ? 1 : 0);
        beallit(QStringLiteral("rogzitoid"), m_userID);
        beallit(QStringLiteral("rogzitesdatuma"), QDateTime::currentDateTime());

        IktatasEredmeny e;
        if (uj) {
            // The year, band and number are given by the numbering from f.ev and f.savID. What the
            // window showed for them, such as a provisional number, must not reach the insert.
            for (const char *szamozott : {"iffoszam", "iffogyujto", "ifev", "ifsavid", "ifiktatokonyvid"})
                sor.remove(QString::fromLatin1(szamozott));
            // The item's code comes with the band's read.
            const IktSzamozasEredmeny sz = IktSzamozas(m_db).insertCase(f.ev, f.savID, kotesek(d, sor), true);
            // szamHiba does not return, so the lines below can rely on a valid id and number.
            if (!sz.ok())
                szamHiba(m_db, f.savID, sz);
            e.id = sz.id;
            e.szam = sz.number;
            // As stored: the columns are the service's, the one not given has no default.
            ujUgy = Sor{{QStringLiteral("iffoszam"), sz.number},
                        {QStringLiteral("iktallapotid"), allapot},
                        {QStringLiteral("ifselejtezesdatuma"), ertek(QStringLiteral("ifselejtezesdatuma"))},
                        {QStringLiteral("ifirattarijel"), ertek(QStringLiteral("ifirattarijel"))},
                        {QStringLiteral("ifeljarasjellege"), ertek(QStringLiteral("ifeljarasjellege"))}};
            return e;
        }
        // The audit lines of the state moves follow the update: all refusals lie behind this
        // point.
        frissit(m_db, Foszam, QStringLiteral("IktFoszamID"), f.id, valtozasok(d, regi, sor));
        for (const auto &[regiAllapot, ujAllapot] : std::as_const(valtasok))
            allapotNaplo(m_db, m_userID, m_programType, m_ablak, true, foszamSzoveg, regiAllapot, ujAllapot);
        e.id = f.id;
        e.szam = szam(ertek(QStringLiteral("iffoszam")));

        // Predecessors take the dates that are set.
        Sor elozok;
        if (datumok.selejtezes.isValid())
            elozok.insert(QStringLiteral("IFSelejtezesdatuma"), datumok.selejtezes);
        if (datumok.levertar.isValid())
            elozok.insert(QStringLiteral("IFLevertardatuma"), datumok.levertar);
        // Predecessors are the cases whose IFUtoiratID points here. A date that is not set is left
        // out, so this save never clears a predecessor's date. The keys of elozok go straight into
        // the SQL and are therefore spelled as columns.
        if (!elozok.isEmpty()) {
            QStringList sets;
            QVariantList binds;
            for (auto it = elozok.cbegin(); it != elozok.cend(); ++it) {
                sets << it.key() + QStringLiteral(" = ?");
                binds << kotes(d, it.value());
            }
            binds << f.id;
            runRows(
                m_db,
                QStringLiteral("UPDATE IktFoszam SET %1 WHERE IFUtoiratID = ?").arg(sets.join(QStringLiteral(", "))),
                binds);
        }
        // Documents follow a new central item's disposal date and the placement date.
        if (mas(d, regi.value(QStringLiteral("ifirattarijel")), ertek(QStringLiteral("ifirattarijel")))
            && irattariTetel(ertek(QStringLiteral("ifirattarijel"))).kozponti)
            runRows(m_db,
                    QStringLiteral("UPDATE IktAlszam SET IASelejtezesdatuma = ?, IALogolas = 1 WHERE IktFoszamID = ?"),
                    {kotes(d, datumErtek(datumok.selejtezes)), f.id});
        // Unlike the predecessors, the documents also follow when the archive date is removed:
        // they then get NULL. Deleted documents are updated too, as the statement does not filter
        // on Aktiv.
        if (mas(d, regi.value(QStringLiteral("ifirataridatum")), datumErtek(irattarba)))
            runRows(m_db,
                    QStringLiteral("UPDATE IktAlszam SET IAirataridatum = ?, IALogolas = 1 WHERE IktFoszamID = ?"),
                    {kotes(d, datumErtek(irattarba)), f.id});
        return e;
    });
    // Until its transaction ends no other can see the new row: it needs no lock of its own.
    if (eredmeny.ok && hivoTranzakcioja && !ujUgy.isEmpty())
        m_zarolt = ZaroltUgy{eredmeny.id, statementMark(m_db), ujUgy};
    return eredmeny;
}

IktatasEredmeny IktatasService::visszaadFoszam(int ev, qint64 savID, qint64 foszam) const
{
    // Does not go through tranzakcio; the numbering does the whole work. A failure is reported as
    // information with a text of its own, and the result carries the number in both cases.
    const IktSzamozasEredmeny sz = IktSzamozas(m_db).giveBackCase(ev, savID, foszam);
    IktatasEredmeny e;
    e.szam = foszam;
    if (!sz.ok()) {
        e.ok = false;
        e.fajta = Fajta::Informacio;
        e.uzenet = QStringLiteral("Hiba! Nem sikerült visszagörgetni a főszámot!");
    }
    return e;
}

IktatasEredmeny IktatasService::torolFoszam(qint64 foszamID) const
{
    return tranzakcio(m_db, [&](IktatasMentesipont &) -> IktatasEredmeny {
        // The number is read first because both the audit line and the returned message need it.
        const QString ugy = szoveg(
            runScalar(m_db, QStringLiteral("SELECT IFFoszam FROM IktFoszam WHERE IktFoszamID = ?"), {foszamID}));
        ugyTorlese(m_db, foszamID);
        naplo(m_db, m_userID, m_programType, IktNaplo::FoszamTorles, {m_ablak, ugy});
        IktatasEredmeny e;
        e.id = foszamID;
        // A success that also has something to say: ok stays true, and the window shows the text
        // as information.
        e.fajta = Fajta::Informacio;
        e.uzenet = IktatasKerdes::foszamTorolve(ugy);
        return e;
    });
}

IktatasEredmeny IktatasService::visszaallitFoszam(qint64 foszamID, bool alszamokIs) const
{
    return tranzakcio(m_db, [&](IktatasMentesipont &) -> IktatasEredmeny {
        const QString ugy = szoveg(
            runScalar(m_db, QStringLiteral("SELECT IFFoszam FROM IktFoszam WHERE IktFoszamID = ?"), {foszamID}));
        runRows(m_db, QStringLiteral("UPDATE IktFoszam SET Aktiv = 1, IktAllapotID = 2 WHERE IktFoszamID = ?"),
                {foszamID});
        // Without alszamokIs the case becomes live while its documents stay deleted. With it, all
        // of them are set to state 1 first and the handled ones are then moved on; the other order
        // would find nothing in state 1 to move.
        if (alszamokIs) {
            runRows(m_db,
                    QStringLiteral("UPDATE IktAlszam SET Aktiv = 1, IktAlszamAllapotID = 1 WHERE IktFoszamID = ?"),
                    {foszamID});
            elintezettekJelolese(m_db, foszamID);
        }
        naplo(m_db, m_userID, m_programType, IktNaplo::FoszamVisszaallitas, {m_ablak, ugy});
        IktatasEredmeny e;
        e.id = foszamID;
        return e;
    });
}

qint64 IktatasService::ideiglenesAlszam(qint64 foszamID) const
{
    // Deleted documents count as well: three rows give 4 even if one of them is deleted. The value
    // is only shown, as the numbering gives the final one when the document is saved.
    return szam(runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ?"), {foszamID}))
        + 1;
}

QVariantMap IktatasService::ujAlszam(qint64 foszamID, const QDate &iktatasDatuma) const
{
    // Only proposes values and writes nothing. The keys keep the table's spelling because the map
    // goes to the window; mentAlszam lowers them when it comes back.
    const Dialect &d = Dialect::of(m_db);
    const Sor ugy = olvas(m_db,
                          QStringLiteral("SELECT IFEloado, IFSelejtezesdatuma, IFirataridatum, IFIrattariJel "
                                         "FROM IktFoszam WHERE IktFoszamID = ?"),
                          {foszamID});
    // Several rows may be marked as default, and the lowest ID wins. If none is marked, the first
    // row of the table is taken; an empty table leaves no value.
    QVariant elintIdo = runScalar(
        m_db, d.limit(QStringLiteral("SELECT ID FROM IktElintezesiIdo WHERE Alapertelmezett = 1 ORDER BY ID"), 1));
    if (ures(elintIdo))
        elintIdo = runScalar(m_db, d.limit(QStringLiteral("SELECT ID FROM IktElintezesiIdo ORDER BY ID"), 1));
    // The direction is found by its name in IratIranya, so renaming that row would leave new
    // documents without a proposed direction.
    QVariantMap a{
        {QStringLiteral("IktFoszamID"), foszamID},
        {QStringLiteral("IAAlszam"), ideiglenesAlszam(foszamID)},
        {QStringLiteral("IranyID"),
         runScalar(m_db, QStringLiteral("SELECT ID FROM IratIranya WHERE Megnevezes = ?"),
                   {QStringLiteral("Bejövő külső")})},
        {QStringLiteral("IABeerkezesideje"), iktatasDatuma},
        {QStringLiteral("IAUgyiratDatuma"), iktatasDatuma},
        // No handling time yet: the field stays empty and the save asks for one.
        {QStringLiteral("IAElintIdo"), ures(elintIdo) ? QVariant() : elintIdo},
        {QStringLiteral("ElintezesHatarido"), hatarido(elintIdo, iktatasDatuma)},
        {QStringLiteral("IktAlszamAllapotID"), AlszamAllapot::Iktatott},
        {QStringLiteral("IAGyujtoEloado"), ugy.value(QStringLiteral("ifeloado"))},
        {QStringLiteral("Aktiv"), 1},
    };
    // A disposal date is proposed only when the case has one already. It is worked out from the
    // processing date, which is the proposed arrival date, and the case's archive item, with no
    // earlier date to keep.
    if (datum(d, ugy.value(QStringLiteral("ifselejtezesdatuma"))).isValid())
        a.insert(QStringLiteral("IASelejtezesdatuma"),
                 datumErtek(AlszamSelejtezesDatuma(
                     iktatasDatuma, irattariTetel(ugy.value(QStringLiteral("ifirattarijel"))), QDate())));
    const QDate irattarba = datum(d, ugy.value(QStringLiteral("ifirataridatum")));
    if (irattarba.isValid())
        a.insert(QStringLiteral("IAirataridatum"), irattarba);
    return a;
}

IktatasEredmeny IktatasService::mentAlszam(const AlszamMentes &a) const
{
    const bool uj = a.id == 0;
    // Nothing has run on the connection since this service saved the case's previous new
    // document in the caller's transaction, which is still open: its row and lock hold.
    const bool hivoTranzakcioja = Dialect::of(m_db).inTransaction(m_db);
    // Taken out and cleared in one step, so the row is used at most once and a save that fails
    // leaves none behind.
    const ZaroltUgy zarolt = std::exchange(m_zarolt, ZaroltUgy());
    // All of it must hold: a new document, the caller's transaction still open, the same case and
    // an unchanged statement mark. Any statement run in between changes the mark, and the case is
    // then read and locked again. In a series of new documents each save hands the row to the
    // next.
    const bool zaroltUgy = uj && hivoTranzakcioja && zarolt.jel != 0 && zarolt.foszamID == a.foszamID
        && statementMark(m_db) == zarolt.jel;
    Sor ugyUtana; // the case's row as this save leaves it; kept for the next new document
    const IktatasEredmeny eredmeny = tranzakcio(m_db, [&](IktatasMentesipont &mp) -> IktatasEredmeny {
        const Dialect &d = Dialect::of(m_db);
        const Sor regi = uj
            ? Sor()
            : olvas(m_db, QStringLiteral("SELECT * FROM IktAlszam WHERE IktAlszamID = ?") + d.forUpdate(), {a.id});
        if (!uj && regi.isEmpty())
            elutasit(Fajta::Hiba, QStringLiteral("Hiba! Az alszám nem található!"));
        // For an existing document the case comes from its stored row; a.foszamID counts only for
        // a new one.
        const qint64 foszamID = uj ? a.foszamID : szam(regi.value(QStringLiteral("iktfoszamid")));
        // A new document's case is locked by its read, for the numbering that follows.
        const Sor ugy = zaroltUgy
            ? zarolt.sor
            : olvas(m_db,
                    QStringLiteral("SELECT IFFoszam, IktAllapotID, IFSelejtezesdatuma, IFIrattariJel, "
                                   "IFEljarasJellege FROM IktFoszam WHERE IktFoszamID = ?")
                        + (uj ? d.forUpdate() : QString()),
                    {foszamID});
        if (ugy.isEmpty())
            elutasit(Fajta::Hiba, QStringLiteral("Hiba! A főszám nem található!"));
        Sor sor = regi;
        const Sor mezok = kisbetus(a.mezok);
        for (auto it = mezok.cbegin(); it != mezok.cend(); ++it)
            sor.insert(it.key(), it.value());
        const auto ertek = [&sor](const QString &oszlop) { return sor.value(oszlop); };
        const auto beallit = [&sor](const QString &oszlop, const QVariant &v) { sor.insert(oszlop, v); };

        const QDate elintezve = datum(d, ertek(QStringLiteral("iaelintezve")));
        const QDate beerkezes = datum(d, ertek(QStringLiteral("iabeerkezesideje")));
        const QDate tol = datum(d, ertek(QStringLiteral("iafelfuggesztesidotol")));
        const QDate ig = datum(d, ertek(QStringLiteral("iafelfuggesztesidoig")));
        // Checked on the merged row, so a new resolution date is also compared with an arrival
        // date the window did not send. Only the first problem is reported, and nothing is written
        // yet.
        if (const QList<IktatasProblema> p = alszamDatumProblemai(d, sor); !p.isEmpty())
            elutasit(p.first());

        const QString alszamSzoveg = alszamSzam(ugy.value(QStringLiteral("iffoszam")), ertek(QStringLiteral("iaalszam")));
        // The case's state before this save. The decisions below compare with it, and ugyUjAllapot
        // stays 0 while the case is not to change.
        const int ugyAllapot = int(szam(ugy.value(QStringLiteral("iktallapotid"))));
        int allapot = ures(ertek(QStringLiteral("iktalszamallapotid"))) ? AlszamAllapot::Iktatott
                                                        : int(szam(ertek(QStringLiteral("iktalszamallapotid"))));
        // The state's move and the case's, written once nothing can refuse the save any more.
        std::optional<std::pair<int, int>> valtas;
        int ugyUjAllapot = 0;
        // Remembers the old and new state for the audit line and moves allapot. A new document has
        // no earlier state, so no line is planned for it.
        const auto valt = [&](int ujAllapot) {
            if (allapot != ujAllapot && !uj)
                valtas = std::pair{allapot, ujAllapot};
            allapot = ujAllapot;
        };
        // A start without an end suspends the document, and the whole case only with
        // teljesUgyFelfuggesztese. In a case already suspended, an end date puts the document back
        // to Iktatott, and the case to Folyamatban only with teljesUgyFolytatasa. In other
        // combinations the state stays as it was.
        if (tol.isValid() && ugyAllapot != FoszamAllapot::Felfuggesztett && !ig.isValid()) {
            valt(AlszamAllapot::Felfuggesztett);
            if (a.teljesUgyFelfuggesztese)
                ugyUjAllapot = FoszamAllapot::Felfuggesztett;
        } else if (ugyAllapot == FoszamAllapot::Felfuggesztett && ig.isValid()) {
            valt(AlszamAllapot::Iktatott);
            if (a.teljesUgyFolytatasa)
                ugyUjAllapot = FoszamAllapot::Folyamatban;
        }
        // The kind of procedure is inherited from the case only when the document has none and the
        // case has one above 0.
        if (szam(ertek(QStringLiteral("iagyujtoeljarasjellege"))) == 0 && szam(ugy.value(QStringLiteral("ifeljarasjellege"))) > 0)
            beallit(QStringLiteral("iagyujtoeljarasjellege"), ugy.value(QStringLiteral("ifeljarasjellege")));
        // The deadline is edited under the name ElintezesHatarido and stored in IAHatarido, so it
        // is copied before the differences are worked out.
        beallit(QStringLiteral("iahatarido"), ertek(QStringLiteral("elintezeshatarido")));
        if (datum(d, ugy.value(QStringLiteral("ifselejtezesdatuma"))).isValid())
            beallit(
                "iaselejtezesdatuma",
                datumErtek(AlszamSelejtezesDatuma(beerkezes, irattariTetel(ugy.value(QStringLiteral("ifirattarijel"))),
                                                  datum(d, ertek(QStringLiteral("iaselejtezesdatuma"))))));
        // A resolution date overrides whatever the suspension rules chose. It is set directly and
        // not through valt, so it plans no state line of its own.
        if (elintezve.isValid())
            allapot = AlszamAllapot::Elintezett;
        beallit(QStringLiteral("iktalszamallapotid"), allapot);
        static const QSet<QString> kulon{QStringLiteral("iamegjegyzes"), QStringLiteral("iamellekletek")};
        // A new document always gets the flag. For an existing one the two memo columns do not
        // count by their content, only through the marks the window sets.
        const bool logolas = uj || logolando(d, regi, sor, kulon) || a.megjegyzesGepelve || a.mellekletekValtoztak;
        beallit(QStringLiteral("ialogolas"), logolas ? 1 : 0);
        beallit(QStringLiteral("rogzitoid"), m_userID);
        beallit(QStringLiteral("rogzitesdatuma"), QDateTime::currentDateTime());

        // The remedies' routine may refuse after the document is written.
        if (!a.jogorvoslat.isEmpty())
            mp.visszavonhato();
        IktatasEredmeny e;
        if (uj) {
            // The case goes to insertDocument as an argument, and the id and number come back from
            // it, so the window's values for these are removed.
            for (const char *szamozott : {"iktalszamid", "iktfoszamid", "iaalszam"})
                sor.remove(QString::fromLatin1(szamozott));
            beallit(QStringLiteral("aktiv"), 1);
            const IktSzamozasEredmeny sz = IktSzamozas(m_db).insertDocument(foszamID, kotesek(d, sor), true);
            if (!sz.ok())
                elutasit(Fajta::Hiba, sz.message);
            e.id = sz.id;
            e.szam = sz.number;
        } else {
            // Only the differing columns are written. The recording time always differs, so the
            // row is touched by every save.
            frissit(m_db, Alszam, QStringLiteral("IktAlszamID"), a.id, valtozasok(d, regi, sor));
            e.id = a.id;
            e.szam = szam(ertek(QStringLiteral("iaalszam")));
        }
        if (valtas)
            allapotNaplo(m_db, m_userID, m_programType, m_ablak, false, alszamSzoveg, valtas->first, valtas->second);
        if (ugyUjAllapot != 0)
            runRows(m_db, QStringLiteral("UPDATE IktFoszam SET IktAllapotID = ?, IFLogolas = 1 WHERE IktFoszamID = ?"),
                    {ugyUjAllapot, foszamID});
        // Runs after the insert or update because the routine needs the document's id, which a new
        // one gets only there.
        if (!a.jogorvoslat.isEmpty()) {
            static const char *const parameterek[] = {
                "IAJogElsofokuHatosag", "IAJogFellebbezes",         "IAJogBiroi",           "IAJogFelugyeleti",
                "IAJogUgyeszi",         "IAJogFellebbezesOk",       "IAJogBiroiOk",         "IAJogFelugyeletiOk",
                "IAJogUgyesziOk",       "IAJogVegrehajtIntezkedes", "IAJogVegrehajtKifogas"};
            const Sor jog = kisbetus(a.jogorvoslat);
            QVariantMap ertekek;
            // All eleven parameters are passed on every call: one the window did not send, or one
            // with 0 or less, goes as NULL.
            for (const char *p : parameterek) {
                const QVariant v = jog.value(QString::fromLatin1(p).toLower());
                ertekek.insert(QString::fromLatin1(p), szam(v) > 0 ? v : QVariant());
            }
            const RoutineResult r = IktRutinok::jogorvoslatMent(m_db, e.id, ertekek, m_userID);
            // The document is already written at this point. The refusal takes it back, through
            // the savepoint set above inside a caller's transaction or through the rollback
            // otherwise.
            if (!r.ok())
                elutasit(Fajta::Hiba, r.message);
        }
        // A further document or a handled one puts a registered case in progress.
        int ugyAllapotUtana = ugyUjAllapot != 0 ? ugyUjAllapot : ugyAllapot;
        // The first document of a case leaves it registered while it has no resolution date;
        // document number 2, or a resolved first one, moves the case from 1 to 2. If the case was
        // suspended a few lines above, the condition on state 1 no longer matches and the
        // suspension stays. ugyAllapotUtana follows the same logic in memory, so the row handed on
        // agrees with the table.
        if (ugyAllapot == FoszamAllapot::Iktatott && (e.szam > 1 || elintezve.isValid())) {
            runRows(m_db,
                    QStringLiteral("UPDATE IktFoszam SET IktAllapotID = 2, IFLogolas = 1 "
                                   "WHERE IktFoszamID = ? AND IktAllapotID = 1"),
                    {foszamID});
            if (ugyAllapotUtana == FoszamAllapot::Iktatott)
                ugyAllapotUtana = FoszamAllapot::Folyamatban;
        }
        // The remedies' routine is not followed: the case is read again after it.
        if (uj && a.jogorvoslat.isEmpty()) {
            // The state is the only one of these columns that this save can change in the case, so
            // the rest of the row is handed on as it was read.
            ugyUtana = ugy;
            ugyUtana.insert(QStringLiteral("iktallapotid"), ugyAllapotUtana);
        }
        return e;
    });
    // The mark is taken after the save's last statement; taken earlier, it would never match at
    // the next save. Outside a caller's transaction the lock has ended with the commit, and
    // nothing is kept.
    if (eredmeny.ok && hivoTranzakcioja && !ugyUtana.isEmpty())
        m_zarolt = ZaroltUgy{a.foszamID, statementMark(m_db), ugyUtana};
    return eredmeny;
}

IktatasEredmeny IktatasService::torolAlszam(qint64 alszamID) const
{
    return tranzakcio(m_db, [&](IktatasMentesipont &) -> IktatasEredmeny {
        const AlszamHelye h = alszamHelye(m_db, alszamID);
        // Deleting the last live document deletes the whole case, so no live case remains without
        // a live document. Only the document's own audit line is written for it.
        if (h.tobbiElo == 0)
            ugyTorlese(m_db, h.foszamID);
        else
            runRows(m_db,
                    QStringLiteral("UPDATE IktAlszam SET Aktiv = 0, IktAlszamAllapotID = 7 WHERE IktAlszamID = ?"),
                    {alszamID});
        naplo(m_db, m_userID, m_programType, IktNaplo::AlszamTorles, {m_ablak, h.szam});
        IktatasEredmeny e;
        e.id = alszamID;
        return e;
    });
}

IktatasEredmeny IktatasService::visszaallitAlszam(qint64 alszamID) const
{
    return tranzakcio(m_db, [&](IktatasMentesipont &) -> IktatasEredmeny {
        const AlszamHelye h = alszamHelye(m_db, alszamID);
        runRows(m_db, QStringLiteral("UPDATE IktAlszam SET Aktiv = 1, IktAlszamAllapotID = 1 WHERE IktAlszamID = ?"),
                {alszamID});
        // If no other document was live, the case may have been deleted with its last one and is
        // made live again. While others live, its state is left alone.
        if (h.tobbiElo == 0)
            runRows(m_db, QStringLiteral("UPDATE IktFoszam SET Aktiv = 1, IktAllapotID = 2 WHERE IktFoszamID = ?"),
                    {h.foszamID});
        // Works on the whole case, so the restored document with a resolution date goes from 1 to
        // 3, and so does any other document in that situation.
        elintezettekJelolese(m_db, h.foszamID);
        naplo(m_db, m_userID, m_programType, IktNaplo::AlszamVisszaallitas, {m_ablak, h.szam});
        IktatasEredmeny e;
        e.id = alszamID;
        return e;
    });
}

QDate IktatasService::hatarido(const QVariant &elintIdo, const QDate &beerkezes) const
{
    return GetHatarido(m_db, ures(elintIdo) ? QVariant() : elintIdo, beerkezes).date();
}

QVariant IktatasService::hatraVanNap(const QVariantMap &alszam, const QDate &iktatasDatuma) const
{
    // The order of the questions decides: a resolved document has no days left and gives an empty
    // value, even if its suspension was never ended; an open suspension gives 0; only then are
    // days counted.
    const Dialect &d = Dialect::of(m_db);
    const Sor sor = kisbetus(alszam);
    if (datum(d, sor.value(QStringLiteral("iaelintezve"))).isValid())
        return QVariant();
    if (datum(d, sor.value(QStringLiteral("iafelfuggesztesidotol"))).isValid()
        && !datum(d, sor.value(QStringLiteral("iafelfuggesztesidoig"))).isValid())
        return 0;
    const QVariant elintIdo = sor.value(QStringLiteral("iaelintido"));
    const QDate beerkezes = datum(d, sor.value(QStringLiteral("iabeerkezesideje")));
    const QDate hatarnap = datum(d, sor.value(QStringLiteral("elintezeshatarido")));
    // A handling time marked Egyedi has a deadline set by hand, so the days come from the dates
    // alone. Any of the three dates missing gives 0.
    if (szam(runScalar(m_db, QStringLiteral("SELECT Egyedi FROM IktElintezesiIdo WHERE ID = ?"), {elintIdo})) != 0) {
        if (!beerkezes.isValid() || !hatarnap.isValid() || !iktatasDatuma.isValid())
            return 0;
        // Comes down to the days from the processing date to the deadline: arrival 1 March,
        // deadline 11 March and processing 4 March give 10 - 3 = 7. Past the deadline it turns
        // negative: on 13 March it is 10 - 12 = -2.
        return int(beerkezes.daysTo(hatarnap) - beerkezes.daysTo(iktatasDatuma));
    }
    return GetHatralevoNap(m_db, ures(elintIdo) ? QVariant() : elintIdo, beerkezes, hatarnap, iktatasDatuma);
}

IktatasEredmeny iktatasTranzakcio(const QSqlDatabase &db, const std::function<IktatasEredmeny()> &work)
{
    // Work may refuse after it wrote: inside the caller's transaction it always runs under a
    // savepoint, so a refusal undoes exactly its own writes.
    return iktatas_service::tranzakcio(db, [&](iktatas_service::IktatasMentesipont &mp) {
        mp.visszavonhato();
        // An exception from work is what takes its writes back, so work given to this function has
        // to throw when they must not stay.
        return work();
    });
}

namespace iktatas_service {

// A case's state changed with its audit line, its live documents moved to alszamAllapot, and
// the action's own audit line.
IktatasEredmeny ugyAllapotValtas(const QSqlDatabase &db, const QString &ablak, int userID, int programType,
                                 qint64 foszamID, int ujAllapot, int alszamAllapot, IktNaplo esemeny)
{
    // Shared by closing and reopening. It runs inside the caller's tranzakcio, since it refuses by
    // throwing and its updates and audit lines belong together.
    const Sor ugy = olvas(db, QStringLiteral("SELECT IFFoszam, IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"),
                          {foszamID});
    if (ugy.isEmpty())
        elutasit(Fajta::Hiba, QStringLiteral("Hiba! A főszám nem található."));
    const QString szamSzoveg = szoveg(ugy.value(QStringLiteral("iffoszam")));
    const int regi = int(szam(ugy.value(QStringLiteral("iktallapotid"))));
    // A case already in the target state gets no line about a change, but the updates and the
    // action's own line still follow.
    if (regi != ujAllapot)
        allapotNaplo(db, userID, programType, ablak, true, szamSzoveg, regi, ujAllapot);
    runRows(db, QStringLiteral("UPDATE IktFoszam SET IktAllapotID = ?, IFLogolas = 1 WHERE IktFoszamID = ?"),
            {ujAllapot, foszamID});
    // Only live documents take the new state; deleted ones keep theirs.
    runRows(db,
            QStringLiteral("UPDATE IktAlszam SET IktAlszamAllapotID = ?, IALogolas = 1 "
                           "WHERE IktFoszamID = ? AND Aktiv = 1"),
            {alszamAllapot, foszamID});
    naplo(db, userID, programType, esemeny, {ablak, szamSzoveg});
    IktatasEredmeny e;
    e.id = foszamID;
    e.szam = szam(ugy.value(QStringLiteral("iffoszam")));
    return e;
}

void lezarasEllenorzes(const QSqlDatabase &db, qint64 foszamID, bool intezmenyi)
{
    // In institutional mode neither condition applies. Otherwise each live document needs a
    // resolution date, and after that the case needs an archive item. Deleted documents do not
    // hold up the closing.
    if (intezmenyi)
        return;
    if (szam(runScalar(db,
                       QStringLiteral("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND Aktiv = 1 "
                                      "AND IAElintezve IS NULL"),
                       {foszamID}))
        != 0)
        elutasit(Fajta::Informacio, IktatasLezaras::NyitottAlszam, false, IktatasAkadaly::NyitottAlszam);
    if (szam(runScalar(db, QStringLiteral("SELECT IFIrattariJel FROM IktFoszam WHERE IktFoszamID = ?"), {foszamID}))
        <= 0)
        elutasit(Fajta::Informacio, IktatasLezaras::NincsTetel, false, IktatasAkadaly::LezarasTetelNelkul,
                 QStringLiteral("IFIrattariJel"));
}

} // namespace iktatas_service

IktatasEredmeny foszamLezarasAkadalya(const QSqlDatabase &db, qint64 foszamID, bool intezmenyi)
{
    // The same check as in the closing, without a transaction and without writing, so a window can
    // tell the obstacle before it asks anything. A default result with ok true means that there is
    // none.
    try {
        lezarasEllenorzes(db, foszamID, intezmenyi);
        return IktatasEredmeny{};
    } catch (const Elutasitas &e) {
        return e.eredmeny;
    } catch (const DatasetError &e) {
        return adatbazisHiba(e);
    }
}

IktatasEredmeny foszamLezarasa(const QSqlDatabase &db, const QString &ablak, int userID, int programType,
                               qint64 foszamID, bool intezmenyi)
{
    return tranzakcio(db, [&](IktatasMentesipont &) {
        // Checked again inside the transaction even if the window asked foszamLezarasAkadalya
        // before, because documents may have been added or changed since then.
        lezarasEllenorzes(db, foszamID, intezmenyi);
        return ugyAllapotValtas(db, ablak, userID, programType, foszamID, FoszamAllapot::Lezart, AlszamAllapot::Lezart,
                                IktNaplo::FoszamLezaras);
    });
}

IktatasEredmeny foszamMegnyitasa(const QSqlDatabase &db, const QString &ablak, int userID, int programType,
                                 qint64 foszamID)
{
    return tranzakcio(db, [&](IktatasMentesipont &) {
        // The case goes back to Folyamatban and its live documents to Elintezett, not to the
        // states they had before closing, which are not kept. Nothing is checked first, except
        // that the case has to exist.
        return ugyAllapotValtas(db, ablak, userID, programType, foszamID, FoszamAllapot::Folyamatban,
                                AlszamAllapot::Elintezett, IktNaplo::FoszamMegnyitas);
    });
}
