/*
 * Holds the bodies of three server-side routines and two ways to reach them: by name through the
 * registry, with parameters read from the call, and through typed C++ functions that run the same
 * bodies. One copies a new case into the log, one clears a whole year, and one fills or carries
 * out a disposal or archive-transfer book. The bodies return 0 on success and small positive codes
 * on refusal, and work entirely through the RoutineCall they are given. Table and column names in
 * the SQL come from constants here, while callers' values are bound.
 */
#include "registry/model/numbering/IktatoLogRoutines.h"

#include "database/Routines.h"
#include "registry/model/numbering/IktSema.h"
#include "registry/model/numbering/IktSzamozas.h"
#include "platform/data/Dialect.h"

#include <QStringList>

namespace {

// One list serves as both the INSERT's columns and the SELECT's, so the positions cannot drift
// apart. A column added here must exist in both IktFoszam and IktFoszamNaplo.
const QString kFoszamNaploColumns = QStringLiteral(
    "IktFoszamID, IFFoszam, IFEv, IFFoGyujto, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, IFUgyTipus, "
    "IFAgazatID, IFIrattariJel, IFIrattariJelKod, IFUgyiratHelye, kozosID, IFUgyfelID, IFJogiSzemelyID, IFEloado, "
    "IFEljarastInditotta, IFEljarasJellege, IFEloirat, IFEloiratID, IFUtoirat, IFUtoiratID, IFEgyebEloirat, "
    "IFMegjegyzes, IFGyujtoElintIdo, IFhataridobe, IFirataridatum, IFSelejtezesdatuma, IFLevertardatuma, IFLogolas, "
    "IktAllapotID, IktKolcsonzesitetelID, Aktiv, RogzitoID, RogzitesDatuma");

// Copies the case's row as it stands in the database, so it has to run after the case has been
// inserted. MuveletID is fixed at 1.
int insertIktFoszam(RoutineCall &call, const QVariant &id)
{
    // Kept prepared: every new case runs it.
    static const QString sql = QStringLiteral("INSERT INTO IktFoszamNaplo (%1, MuveletID, MuveletvegzoID) "
                                              "SELECT %1, 1, GetCurrentUserID() FROM IktFoszam WHERE IktFoszamID = ? "
                                              "RETURNING IktFoszamID")
                                   .arg(kFoszamNaploColumns);
    // RETURNING yields one row when the case was found and none otherwise; an unknown or null id
    // therefore gives 1.
    return IktSema::futtat(call, sql, {id}).size() == 1 ? 0 : 1;
}

// Tables whose rows hang on a case or a document of the deleted year, deleted first when the
// database has them (a fixed list: names never come from the caller).
struct Dependent {
    // Shared by the delete list and the link list below; only the loop that walks the list decides
    // whether the row goes or just its column is emptied.
    const char *table;
    const char *column;
    bool ofDocument; // the column holds an IktAlszamID, else an IktFoszamID
};
// The lending table appears twice because an item can hang on a document or on the case itself. An
// item matching both is already gone when the second entry runs.
const Dependent kDependents[] = {
    {"Iktkapjak", "IktAlszamID", true},
    {"IktAlszamJogorvoslat", "IktAlszamID", true},
    {"IktAdatlap", "IktAlszamID", true},
    {"IktKolcsonzesitetelek", "IktAlszamID", true},
    {"IktKolcsonzesitetelek", "IktFoszamID", false},
    {"IktSelejttetelek", "IktFoszamID", false},
    {"IktLeveltaritetelek", "IktFoszamID", false},
};

// Rows of other years that name a deleted case or document as the one that ordered them keep
// their own data; the link is cleared.
const Dependent kLinks[] = {
    {"IktKolcsonzesitetelek", "engIktAlszamID", true}, {"IktKolcsonzesitetelek", "engIktFoszamID", false},
    {"IktSelejtkonyv", "engIktAlszamID", true},        {"IktSelejtkonyv", "engIktFoszamID", false},
    {"Iktleveltarikonyv", "engIktAlszamID", true},     {"Iktleveltarikonyv", "engIktFoszamID", false},
};

// Answers false also when the table's columns cannot be read, so callers skip that table. Names
// are compared without case because PostgreSQL folds unquoted names to lower case.
bool hasColumn(RoutineCall &call, const QString &table, const QString &column)
{
    QList<CatalogColumn> columns;
    if (!call.dialect().tableColumns(call.db(), table, &columns))
        return false;
    for (const CatalogColumn &c : columns)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Turns the connection's change logging off for the scope, and on again after it.
class LoggingOff {
public:
    // Throws when logging cannot be switched off, which stops the year's deletion before its first
    // change.
    explicit LoggingOff(RoutineCall &call)
        : m_call(call)
    {
        QString error;
        if (!m_call.dialect().setChangeLogging(m_call.db(), false, &error))
            throw RoutineError(DbError::Other, error);
    }
    // Runs on an early exit or an exception too, so the connection does not go on working
    // unlogged.
    ~LoggingOff() { m_call.dialect().setChangeLogging(m_call.db(), true); }
    // A copy would switch logging back on when it was destroyed, while the original's scope was
    // still running.
    LoggingOff(const LoggingOff &) = delete;
    LoggingOff &operator=(const LoggingOff &) = delete;

private:
    RoutineCall &m_call;
};

// Works from the outside in: counts, links, dependent rows, documents, cases, then counters and
// the audit row. A null year gives 1 and changes nothing; a year without cases still resets its
// counters and writes an audit row with zero counts.
int deleteIktato(RoutineCall &call, const QVariant &ev)
{
    if (ev.isNull())
        return 1;
    // Each of these two selects holds exactly one placeholder, the year. That is why every
    // statement built around either of them binds the year once; a second placeholder would break
    // them all.
    const QString cases = QStringLiteral("SELECT IktFoszamID FROM IktFoszam WHERE IFEv = ?");
    const QString documents = QStringLiteral("SELECT IktAlszamID FROM IktAlszam WHERE IktFoszamID IN (%1)").arg(cases);
    auto count = [&](const QString &sql) { return call.value(sql, {ev}).toLongLong(); };
    // The counts are taken before anything is deleted, as the audit text needs them. A row with a
    // main number counts as a case, one without as a collective.
    const qint64 foszam = count(
        QStringLiteral("SELECT COUNT(*) FROM IktFoszam WHERE IFEv = ? AND IFFoszam IS NOT NULL"));
    const qint64 gyujto = count(QStringLiteral("SELECT COUNT(*) FROM IktFoszam WHERE IFEv = ? AND IFFoszam IS NULL"));
    const qint64 alszam = count(QStringLiteral("SELECT COUNT(*) FROM (%1) X").arg(documents));
    const qint64 kapjak = count(
        QStringLiteral("SELECT COUNT(*) FROM Iktkapjak WHERE IktAlszamID IN (%1)").arg(documents));

    LoggingOff off(call);
    // Open lending items of the year's rows are let go before the items themselves.
    if (hasColumn(call, QStringLiteral("IktKolcsonzesitetelek"), QStringLiteral("IktFoszamID"))) {
        call.exec(
            QStringLiteral("UPDATE IktAlszam SET IktKolcsonzesitetelID = NULL WHERE IktFoszamID IN (%1)").arg(cases),
            {ev});
        call.exec(QStringLiteral("UPDATE IktFoszam SET IktKolcsonzesitetelID = NULL WHERE IFEv = ?"), {ev});
    }
    for (const Dependent &d : kLinks) {
        const QString table = QString::fromLatin1(d.table);
        const QString column = QString::fromLatin1(d.column);
        if (hasColumn(call, table, column))
            call.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 IN (%3)")
                          .arg(table, column, d.ofDocument ? documents : cases),
                      {ev});
    }
    for (const Dependent &d : kDependents) {
        const QString table = QString::fromLatin1(d.table);
        const QString column = QString::fromLatin1(d.column);
        if (!hasColumn(call, table, column))
            continue;
        call.exec(
            QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(table, column, d.ofDocument ? documents : cases),
            {ev});
    }
    // Cases of other years that continue or precede the year's cases lose those links.
    IktElozmenyekElengedese(call, cases, {ev});
    // Documents go before cases because they are found through the year's rows in IktFoszam; with
    // those gone, the subselect would match nothing.
    call.exec(QStringLiteral("DELETE FROM IktAlszam WHERE IktFoszamID IN (%1)").arg(cases), {ev});
    call.exec(QStringLiteral("DELETE FROM IktFoszam WHERE IFEv = ?"), {ev});
    // Puts each band of the year's books back to its lower limit: a band starting at 100 whose
    // next number was 257 hands out 100 again. This is only right once the year's cases are gone.
    call.exec(QStringLiteral("UPDATE IktSavok SET SavKovetkezo = SavAlsohatar WHERE SavIktatoKonyv IN "
                             "(SELECT IktatoKonyvID FROM IktIktatoKonyv WHERE IKEv = ?)"),
              {ev});
    call.exec(QStringLiteral("UPDATE IktIktatoKonyv SET IKGyujtoKovetkezo = 1 WHERE IKEv = ?"), {ev});
    // The user is looked up in AdmUser instead of being written directly, so a current user
    // without a row there is stored as null.
    call.exec(QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) "
                             "VALUES ((SELECT UserID FROM AdmUser WHERE UserID = GetCurrentUserID()), 4, ?, "
                             "GetCurrentAppType())"),
              {QStringLiteral("A(z) %1 év iktatási adatai törölve lettek: %2 főszám, %3 gyűjtőszám, %4 alszám, "
                              "%5 címzett.")
                   .arg(ev.toString())
                   .arg(foszam)
                   .arg(gyujto)
                   .arg(alszam)
                   .arg(kapjak)});
    return 0;
}

// iktselejtezendo: the items of a disposal book (@parameter 1) or of an archive-transfer book (2).
struct RetentionKind {
    const char *itemTable;
    const char *bookKey;
    // Null or 0 here means the item is still open, 1 that it was carried out; the queries treat
    // null as 0 through COALESCE.
    const char *doneColumn;
    const char *view;
    const char *yearColumn;
    // Written to IktAllapotID of the cases whose items are carried out.
    int caseState;
    // The book, its state column and the state table's key.
    const char *bookTable;
    const char *bookState;
    const char *stateTable;
    const char *stateKey;
};
const RetentionKind kSelejtezes = {"IktSelejttetelek",
                                   "IktselejtID",
                                   "Selejtezve",
                                   "IktFoszamselejtview",
                                   "selejtev",
                                   8,
                                   "IktSelejtkonyv",
                                   "IktselejtezesallapotID",
                                   "IktSelejtezesallapot",
                                   "IktselejtezesallapotID"};
const RetentionKind kLeveltar = {"IktLeveltaritetelek",   "IktLeveltarID",        "Leveltarozva",
                                 "IktFoszamLeveltarview", "Leveltarozaseve",      9,
                                 "Iktleveltarikonyv",     "IktLeveltarallapotID", "IktLeveltarozasallapot",
                                 "IktLeveltarallapotID"};

// The kind picks the tables and columns, the state picks the action. It gives 1 for an unknown
// kind, a foreign table name, a null book or, when filling, a null year; these are all tested
// before anything is written.
int iktSelejtezendo(RoutineCall &call, int parameter, const QString &tabla, const QVariant &book, const QVariant &year,
                    int state)
{
    const RetentionKind *kind = parameter == 1 ? &kSelejtezes : parameter == 2 ? &kLeveltar : nullptr;
    if (!kind)
        return 1;
    // The table the caller names must be the kind's own: it never reaches the SQL.
    const QString named = tabla.trimmed();
    // An empty name is accepted and means the kind's own table.
    if (!named.isEmpty() && named.compare(QLatin1String(kind->itemTable), Qt::CaseInsensitive) != 0)
        return 1;
    const QString items = QString::fromLatin1(kind->itemTable);
    const QString key = QString::fromLatin1(kind->bookKey);
    const QString done = QString::fromLatin1(kind->doneColumn);
    if (book.isNull())
        return 1;

    if (state == 1 || state == 2) {
        if (year.isNull())
            return 1;
        // Any item blocks a first fill, including one already carried out.
        if (state == 1
            && call.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(items, key), {book}).toInt() > 0)
            return 2;
        // Open items are removed first so that the insert below can pick their cases again. With
        // three items of which one is carried out, two are deleted, and the third stays and keeps
        // its case from being added twice.
        if (state == 2)
            call.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND COALESCE(%3, 0) = 0").arg(items, key, done),
                      {book});
        // The first placeholder is the book's key in the select list, the second the year. NOT
        // EXISTS looks at the items of every book of the kind, so a case held by another book is
        // left out. New items start marked and not carried out.
        call.exec(
            QStringLiteral("INSERT INTO %1 (%2, IktFoszamID, IktIktatoszam, IFTargy, IFIktatoKonyvID, "
                           "IFIrattariJel, IFEloiratID, IFUtoiratID, Kijelol, %3) "
                           "SELECT ?, V.IktFoszamID, V.ugyiratszam, V.IFTargy, V.IFIktatoKonyvID, V.IFIrattariJel, "
                           "V.IFEloiratID, V.IFUtoiratID, 1, 0 FROM %4 V WHERE V.%5 = ? "
                           "AND NOT EXISTS (SELECT 1 FROM %1 T WHERE T.IktFoszamID = V.IktFoszamID) "
                           "ORDER BY V.IktFoszamID")
                .arg(items, key, done, QString::fromLatin1(kind->view), QString::fromLatin1(kind->yearColumn)),
            {book, year});
        return 0;
    }
    if (state == 3) {
        const QString marked = QStringLiteral(
                                   "SELECT IktFoszamID FROM %1 WHERE %2 = ? AND Kijelol = 1 AND COALESCE(%3, 0) = 0")
                                   .arg(items, key, done);
        // The cases must be updated before the items: the subselect finds only items not yet
        // carried out, and the next statement turns that flag on.
        call.exec(QStringLiteral("UPDATE IktFoszam SET IktAllapotID = ?, IFLogolas = 1 WHERE IktFoszamID IN (%1)")
                      .arg(marked),
                  {kind->caseState, book});
        // Repeats the condition of the subselect, so it flags the same items whose cases were just
        // changed. Running it again finds none, and the book's state then stays put.
        const int carried = call.exec(QStringLiteral("UPDATE %1 SET %3 = 1 WHERE %2 = ? AND Kijelol = 1 AND "
                                                     "COALESCE(%3, 0) = 0")
                                          .arg(items, key, done),
                                      {book})
                                .numRowsAffected();
        // A book whose items were carried out moves on to its next state (the next key).
        if (carried > 0) {
            const QString bookTable = QString::fromLatin1(kind->bookTable);
            const QString bookState = QString::fromLatin1(kind->bookState);
            const QString stateTable = QString::fromLatin1(kind->stateTable);
            const QString stateKey = QString::fromLatin1(kind->stateKey);
            // Takes the smallest state key above the current one: with keys 1, 2 and 4, a book at
            // 2 moves to 4, and a null state counts as 0 and moves to 1. The EXISTS leaves a book
            // at the highest key unchanged, where MIN would otherwise give null.
            call.exec(QStringLiteral("UPDATE %1 SET %2 = (SELECT MIN(S.%4) FROM %3 S WHERE S.%4 > COALESCE(%1.%2, 0)) "
                                     "WHERE %5 = ? AND EXISTS (SELECT 1 FROM %3 S WHERE S.%4 > COALESCE(%1.%2, 0))")
                          .arg(bookTable, bookState, stateTable, stateKey, key),
                      {book});
        }
        return 0;
    }
    return 0; // any other state changes nothing
}

} // namespace

namespace IktatoLog {

// Starts no run of its own but works on the caller's RoutineCall, so the log row belongs to the
// same unit of work as the case.
int foszamNaplo(RoutineCall &c, qint64 iktFoszamID)
{
    return insertIktFoszam(c, iktFoszamID);
}

RoutineResult foszamNaplo(const QSqlDatabase &db, qint64 iktFoszamID)
{
    return RoutineRegistry::run(db, QStringLiteral("InsertIKtfoszam"),
                                [&](RoutineCall &c) { return insertIktFoszam(c, iktFoszamID); });
}

RoutineResult evTorles(const QSqlDatabase &db, int ev)
{
    return RoutineRegistry::run(db, QStringLiteral("Delete_Iktato"),
                                [&](RoutineCall &c) { return deleteIktato(c, ev); });
}

RoutineResult selejtezendo(const QSqlDatabase &db, int fajta, const QString &tabla, const QVariant &konyvID,
                           const QVariant &ev, int allapot)
{
    return RoutineRegistry::run(db, QStringLiteral("iktselejtezendo"),
                                [&](RoutineCall &c) { return iktSelejtezendo(c, fajta, tabla, konyvID, ev, allapot); });
}

} // namespace IktatoLog

// The names and parameter names here are what callers by name depend on, so renaming one breaks
// them without a compile error.
void registerIktatoLogRoutines()
{
    RoutineRegistry &r = RoutineRegistry::instance();
    r.add(QStringLiteral("InsertIKtfoszam"),
          [](RoutineCall &c) { return insertIktFoszam(c, c.param(QStringLiteral("IktFoszamID"))); });
    // The year is passed on as a QVariant so that a null one reaches the null test instead of
    // turning into 0.
    r.add(QStringLiteral("Delete_Iktato"),
          [](RoutineCall &c) { return deleteIktato(c, c.param(QStringLiteral("Ev"))); });
    // A null or non-numeric parameter becomes 0 through toInt: as the kind that is refused with 1,
    // as the state it changes nothing.
    r.add(QStringLiteral("iktselejtezendo"), [](RoutineCall &c) {
        return iktSelejtezendo(c, c.param(QStringLiteral("parameter")).toInt(),
                               c.param(QStringLiteral("SZTABLE")).toString(), c.param(QStringLiteral("IktTablaID")),
                               c.param(QStringLiteral("selectev")), c.param(QStringLiteral("NSTATE")).toInt());
    });
}
