#include "welfare/model/payments/PenzugyRoutines.h"

#include "database/Routines.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <memory>

namespace {

enum class Fajta { Szoveg, Egesz, Logikai, Penz, Datum };

struct Oszlop {
    const char *nev;
    Fajta fajta;
};

// The moved columns with their kinds, in the order of the statements.
const std::vector<Oszlop> &pmOszlopok()
{
    static const std::vector<Oszlop> o{
        {"EsedekesDatum", Fajta::Datum},       {"UtalasOsszeg", Fajta::Penz},
        {"CimzettUgyfelID", Fajta::Egesz},     {"CimzettJogiSzemelyID", Fajta::Egesz},
        {"CimzettTelepulesID", Fajta::Egesz},  {"CimzettUtcaID", Fajta::Egesz},
        {"CimzettSzamlaSzam", Fajta::Szoveg},  {"CimzettHazszam", Fajta::Szoveg},
        {"UtalasPenznemID", Fajta::Egesz},     {"PugyUtalasTipusID", Fajta::Egesz},
        {"Kozlemeny1", Fajta::Szoveg},         {"Kozlemeny2", Fajta::Szoveg},
        {"Kozlemeny3", Fajta::Szoveg},         {"Megjegyzes", Fajta::Szoveg},
        {"Torolve", Fajta::Logikai},           {"EgyediOsszeg", Fajta::Logikai},
        {"Kiegeszites", Fajta::Egesz},         {"Kiegeszitesosszege", Fajta::Penz},
    };
    return o;
}

bool pmTablaNev(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^temp_[A-Za-z0-9_]{1,90}$"));
    return pattern.match(name).hasMatch();
}

bool pmUresFelvetel(const QVariant &v)
{
    return v.isNull() || !v.isValid() || v.toLongLong() == 0;
}

QVariant pmIdopont(const Dialect &d, const QDate &day)
{
    return d.dateTimeToSql(QDateTime(day, QTime(0, 0)));
}

// A value as the other table takes it, and in a form two engines' readings compare equal. An
// empty flag is off.
QVariant pmErtek(const Dialect &d, Fajta f, const QVariant &v)
{
    if (f == Fajta::Logikai)
        return !v.isNull() && v.toBool() ? 1 : 0;
    if (v.isNull() || !v.isValid())
        return QVariant();
    switch (f) {
    case Fajta::Penz: return d.currencyToSql(d.currencyFromSql(v));
    case Fajta::Datum: return d.dateTimeToSql(d.dateTimeFromSql(v));
    case Fajta::Logikai:
    case Fajta::Egesz: return v.toLongLong();
    case Fajta::Szoveg: return v.toString();
    }
    return v;
}

QString pmLista(const Dialect &d, const QStringList &cols, const QString &prefix = QString())
{
    QStringList out;
    for (const QString &c : cols)
        out << prefix + d.quoteIdentifier(c);
    return out.join(QStringLiteral(", "));
}

// The statements of one work table (SZTABLE and its loaded keys table), built once per table
// name and engine; the connection keeps them prepared (runRows).
struct PmSql {
    QString betoltveNev;
    // The two tables as the statements name them (emptied through the dialect).
    QString tmp, betoltve;
    QString betoltveLetrehoz, betolt, betoltUtolsoEv, betoltveKulcsok;
    QString fej, sorok, ujSorok, ujNapok, kulcsNelkul, igazit, fizetettEltunt, torolEltunt, torolHianyzo;
    // A grant without stored items whose new rows are of different months: the rows become
    // items in one statement, take their keys by due date in another and the items' copies
    // in a third.
    QString ujTetelek, ujTetelKulcsok, ujTetelMasolatok;
    // The new rows: the insert of an item (its key read from the connection when ujKulcsKapcsolat
    // is set); in batches of kPmCsomag the copies of the taken items (found, new) and the rows'
    // keys.
    QString ujTetel, ujKulcsok[2], tmpKulcsok;
    bool ujKulcsKapcsolat = false;
    // Where the engine writes inside WITH: the load with its copy in one statement, and the whole
    // write of the changed rows (pmTarol) in one.
    QString betoltEgyben, betoltUtolsoEvEgyben, tarolEgyben;
};

// Rows per batch of the new rows' keys (two values each in tmpKulcsok); a batch not full is
// padded with nulls, which match no row, so each statement has one text.
constexpr int kPmCsomag = 50;

// The condition "the temporary row T differs from the loaded copy B" over the moved columns;
// an empty flag counts as off (the copy's flags are never empty). A row without a copy differs.
QString pmElter(const Dialect &d)
{
    QStringList out;
    for (const Oszlop &o : pmOszlopok()) {
        const QString n = d.quoteIdentifier(QString::fromLatin1(o.nev));
        if (o.fajta == Fajta::Logikai)
            out << QStringLiteral("COALESCE(T.%1, 0) <> B.%1").arg(n);
        else
            out << d.differs(QStringLiteral("T.") + n, QStringLiteral("B.") + n);
    }
    return QStringLiteral("(B.PugyID IS NULL OR ") + out.join(QStringLiteral(" OR ")) + u')';
}

// The moved columns of the row alias as the loaded copy holds them (an empty flag is off).
QStringList pmMasolat(const Dialect &d, const QString &alias = QStringLiteral("T"))
{
    QStringList out;
    for (const Oszlop &o : pmOszlopok()) {
        const QString n = alias + u'.' + d.quoteIdentifier(QString::fromLatin1(o.nev));
        out << (o.fajta == Fajta::Logikai ? QStringLiteral("COALESCE(%1, 0)").arg(n) : n);
    }
    return out;
}

FieldKind pmMezoFajta(Fajta f)
{
    switch (f) {
    case Fajta::Szoveg: return FieldKind::String;
    case Fajta::Egesz: return FieldKind::Integer;
    case Fajta::Logikai: return FieldKind::Boolean;
    case Fajta::Penz: return FieldKind::Currency;
    case Fajta::Datum: return FieldKind::DateTime;
    }
    return FieldKind::Unknown;
}

std::shared_ptr<const PmSql> pmSqlEpit(const Dialect &d, const QSqlDatabase &db, const QString &nev)
{
    auto s = std::make_shared<PmSql>();
    s->betoltveNev = nev + QStringLiteral("_B");
    const QString tmp = d.quoteIdentifier(nev);
    const QString betoltve = d.quoteIdentifier(s->betoltveNev);
    const QStringList nevek = PenzugyMove::MozgatottOszlopok();
    s->tmp = tmp;
    s->betoltve = betoltve;

    const QStringList cols =
        QStringList{QStringLiteral("PugyID"), QStringLiteral("FelvetelID")} + PenzugyMove::BetoltottOszlopok() + nevek;
    const QString betolt = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM PugyPenzugy WHERE FelvetelID = ?")
                               .arg(tmp, pmLista(d, cols));
    const QString sorrend = QStringLiteral(" ORDER BY EsedekesDatum");
    s->betolt = betolt + sorrend;
    s->betoltUtolsoEv = betolt + QStringLiteral(" AND EsedekesDatum >= ?") + sorrend;
    // The loaded keys with a copy of what the load brought: a store compares the rows with it,
    // so it reads no stored item. Betoltott is 0 for an item a new row found by its month.
    // Where a store reads the copies whole in one statement (writesInWith), they carry no key
    // index: it would only slow every load. The statements keep one copy per key either way.
    QStringList oszlopDdl{d.writesInWith() ? QStringLiteral("PugyID INTEGER NOT NULL")
                                           : QStringLiteral("PugyID INTEGER NOT NULL PRIMARY KEY"),
                          QStringLiteral("Betoltott %1 NOT NULL").arg(d.columnType(FieldKind::Integer))};
    for (const Oszlop &o : pmOszlopok())
        oszlopDdl << d.quoteIdentifier(QString::fromLatin1(o.nev)) + u' '
                + d.columnType(pmMezoFajta(o.fajta), o.fajta == Fajta::Szoveg ? 500 : 0);
    s->betoltveLetrehoz = d.createTempTable(betoltve, oszlopDdl.join(QStringLiteral(", ")));
    const QString masolatOszlopok = QStringLiteral("PugyID, Betoltott, ") + pmLista(d, nevek);
    s->betoltveKulcsok = QStringLiteral("INSERT INTO %1 (%2) SELECT T.PugyID, 1, %3 FROM %4 T WHERE T.PugyID IS NOT NULL")
                             .arg(betoltve, masolatOszlopok, pmMasolat(d).join(QStringLiteral(", ")), tmp);

    const QString tKulcsok = QStringLiteral("SELECT T.PugyID FROM %1 T WHERE T.PugyID IS NOT NULL").arg(tmp);
    // The count of the loaded keys the table no longer holds and of the new rows (no PugyID).
    // Then the rows that differ from their copy (B.PugyID null: no copy), with their values and
    // the copy's, after three columns of nothing so the new rows below share their layout. Two
    // statements rather than one: PostgreSQL plans every statement on the work tables again
    // after they are emptied, and the one joined statement cost more to plan than the two.
    const QStringList masolat = pmMasolat(d);
    QStringList sorOszlopok{QStringLiteral("T.TempID AS s"), QStringLiteral("T.PugyID AS k")};
    for (qsizetype i = 0; i < masolat.size(); ++i)
        sorOszlopok << QStringLiteral("%1 AS t%2").arg(masolat[i]).arg(i);
    sorOszlopok << QStringLiteral("B.PugyID AS bk");
    for (qsizetype i = 0; i < nevek.size(); ++i)
        sorOszlopok << QStringLiteral("B.%1 AS b%2").arg(d.quoteIdentifier(nevek[i])).arg(i);
    const QString szamok = QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE Betoltott = 1 AND PugyID NOT IN (%2)), (SELECT "
                                          "COUNT(*) FROM %3 WHERE PugyID IS NULL)")
                               .arg(betoltve, tKulcsok, tmp);
    s->fej = QStringLiteral("SELECT ") + szamok;
    // A row of T joined with its copy B has changed. Of the rows holding one key (two new rows of
    // one month) the last one added counts; a row looks for a later one only once it differs
    // (CASE keeps that order on both engines).
    const QString valtozott = QStringLiteral("CASE WHEN %1 THEN NOT EXISTS (SELECT 1 FROM %2 X WHERE X.PugyID = T.PugyID "
                                             "AND X.TempID > T.TempID) ELSE 1 = 0 END")
                                  .arg(pmElter(d), tmp);
    s->sorok = QStringLiteral("SELECT 0, 0, 0, %1 FROM %2 T LEFT JOIN %3 B ON B.PugyID = T.PugyID WHERE T.PugyID IS NOT "
                              "NULL AND %4")
                   .arg(sorOszlopok.join(QStringLiteral(", ")), tmp, betoltve, valtozott);
    // The new rows with all their values, laid out as the rows above; their due dates alone.
    s->ujSorok = QStringLiteral("SELECT 0, 0, 0, T.TempID, T.PugyID, %1 FROM %2 T WHERE T.PugyID IS NULL ORDER BY "
                                "T.TempID")
                     .arg(masolat.join(QStringLiteral(", ")), tmp);
    s->ujNapok = QStringLiteral("SELECT EsedekesDatum FROM %1 WHERE PugyID IS NULL").arg(tmp);
    s->kulcsNelkul = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PugyID IS NULL").arg(tmp);
    // A stored item a new row takes: its copy as stored (marked new or found), unless the load
    // brought it; the rows then carry their keys.
    s->ujTetel = d.identityInsert(db, QStringLiteral("PugyPenzugy"), QStringList{QStringLiteral("FelvetelID")} + nevek,
                                  QStringLiteral("PugyID"), &s->ujKulcsKapcsolat);
    const QString kulcsJelek = QStringList(kPmCsomag, QStringLiteral("?")).join(QStringLiteral(", "));
    for (int uj = 0; uj < 2; ++uj)
        s->ujKulcsok[uj] = QStringLiteral("INSERT INTO %1 (%2) SELECT PugyID, %3, %4 FROM PugyPenzugy WHERE PugyID IN (%5) "
                                          "AND NOT EXISTS (SELECT 1 FROM %1 X WHERE X.PugyID = PugyPenzugy.PugyID)")
                               .arg(betoltve, masolatOszlopok)
                               .arg(uj)
                               .arg(pmLista(d, nevek), kulcsJelek);
    s->tmpKulcsok = QStringLiteral("UPDATE %1 AS T SET PugyID = V.column2, FelvetelID = ? FROM (VALUES %2) AS V WHERE "
                                   "T.TempID = V.column1")
                        .arg(tmp, QStringList(kPmCsomag, QStringLiteral("(CAST(? AS INTEGER), CAST(? AS INTEGER))"))
                                      .join(QStringLiteral(", ")));
    s->ujTetelek = QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, %1) SELECT ?, %2 FROM %3 T WHERE T.PugyID IS NULL "
                                  "ORDER BY T.TempID")
                       .arg(pmLista(d, nevek), masolat.join(QStringLiteral(", ")), tmp);
    s->ujTetelKulcsok = QStringLiteral("UPDATE %1 AS T SET PugyID = (SELECT P.PugyID FROM PugyPenzugy P WHERE "
                                       "P.FelvetelID = ? AND P.EsedekesDatum = T.EsedekesDatum), FelvetelID = ? WHERE "
                                       "T.PugyID IS NULL")
                            .arg(tmp);
    s->ujTetelMasolatok = QStringLiteral("INSERT INTO %1 (%2) SELECT P.PugyID, 1, %3 FROM PugyPenzugy P WHERE "
                                         "P.FelvetelID = ? AND P.PugyID IN (%4) AND NOT EXISTS (SELECT 1 FROM %1 X WHERE "
                                         "X.PugyID = P.PugyID)")
                              .arg(betoltve, masolatOszlopok, pmLista(d, nevek, QStringLiteral("P.")), tKulcsok);

    // Afterwards the copy of a written row takes its values, by key (a statement PostgreSQL
    // plans cheaply again after each emptying of the tables, unlike a join of the two).
    QStringList masolatSets;
    for (const QString &oszlop : nevek)
        masolatSets << d.quoteIdentifier(oszlop) + QStringLiteral(" = ?");
    s->igazit = QStringLiteral("UPDATE %1 SET %2 WHERE PugyID = ?").arg(betoltve, masolatSets.join(QStringLiteral(", ")));
    // Loaded items the table no longer holds: the unpaid ones go, and leave the loaded keys.
    const QString eltunt = QStringLiteral("FROM PugyPenzugy WHERE FelvetelID = ? AND PugyID IN (SELECT B.PugyID FROM "
                                          "%1 B WHERE B.Betoltott = 1) AND PugyID NOT IN (%2)")
                               .arg(betoltve, tKulcsok);
    s->fizetettEltunt = QStringLiteral("SELECT COUNT(*) %1 AND Fizetve <> 'N'").arg(eltunt);
    s->torolEltunt = QStringLiteral("DELETE %1 AND Fizetve = 'N'").arg(eltunt);
    s->torolHianyzo = QStringLiteral("DELETE FROM %1 WHERE PugyID NOT IN (%2)").arg(betoltve, tKulcsok);

    if (d.writesInWith()) {
        const QString egyben = QStringLiteral("WITH L AS (%1 RETURNING PugyID, %2) INSERT INTO %3 (%4) SELECT L.PugyID, 1, %5 "
                                              "FROM L");
        const QString lOszlopok = pmMasolat(d, QStringLiteral("L")).join(QStringLiteral(", "));
        s->betoltEgyben = egyben.arg(s->betolt, pmLista(d, nevek), betoltve, masolatOszlopok, lOszlopok);
        s->betoltUtolsoEvEgyben = egyben.arg(s->betoltUtolsoEv, pmLista(d, nevek), betoltve, masolatOszlopok, lOszlopok);
        // D, from one pass over both tables: the changed rows with their copies (k set), the new
        // rows (tid set, k empty) and the copies whose rows are gone (tid empty). U writes a
        // changed row's item while it is unpaid, a column only where the row differs from its
        // copy (every column without a copy), so what another program wrote meanwhile into the
        // others stays; M brings the copies to the rows. Then the rows U could not write (items
        // paid meanwhile), the loaded keys gone and the new rows.
        QStringList dOszlopok{QStringLiteral("T.TempID AS tid"), QStringLiteral("B.Betoltott AS bt"),
                              QStringLiteral("T.PugyID AS k"), QStringLiteral("B.PugyID AS bk")},
            uSets, mSets;
        for (qsizetype i = 0; i < nevek.size(); ++i) {
            const QString n = d.quoteIdentifier(nevek[i]);
            const QString ti = QStringLiteral("D.t%1").arg(i), bi = QStringLiteral("D.b%1").arg(i);
            dOszlopok << QStringLiteral("%1 AS t%2").arg(masolat[i]).arg(i) << QStringLiteral("B.%1 AS b%2").arg(n).arg(i);
            uSets << QStringLiteral("%1 = CASE WHEN D.bk IS NULL OR %2 THEN %3 ELSE P.%1 END").arg(n, d.differs(ti, bi), ti);
            mSets << QStringLiteral("%1 = %2").arg(n, ti);
        }
        s->tarolEgyben =
            QStringLiteral("WITH D AS (SELECT %1 FROM %2 T FULL JOIN %3 B ON B.PugyID = T.PugyID WHERE T.TempID IS NULL OR "
                           "T.PugyID IS NULL OR %4), U AS (UPDATE PugyPenzugy AS P SET %5 FROM D WHERE P.PugyID = D.k AND "
                           "P.FelvetelID = ? AND P.Fizetve = 'N' RETURNING P.PugyID), M AS (UPDATE %3 AS C SET %6 FROM D "
                           "WHERE C.PugyID = D.bk AND D.k IS NOT NULL) SELECT (SELECT COUNT(*) FROM D WHERE D.k IS NOT "
                           "NULL) - (SELECT COUNT(*) FROM U), (SELECT COUNT(*) FROM D WHERE D.tid IS NULL AND D.bt = 1), "
                           "(SELECT COUNT(*) FROM D WHERE D.tid IS NOT NULL AND D.k IS NULL)")
                .arg(dOszlopok.join(QStringLiteral(", ")), tmp, betoltve, valtozott, uSets.join(QStringLiteral(", ")),
                     mSets.join(QStringLiteral(", ")));
    }
    return s;
}

// The update of a changed row's item: only the columns of mask (bit i: the i-th moved column),
// while the item is unpaid, its key returned.
QString pmFrissitSzoveg(const Dialect &d, quint32 mask)
{
    const QStringList &nevek = PenzugyMove::MozgatottOszlopok();
    QStringList sets;
    for (qsizetype i = 0; i < nevek.size(); ++i)
        if (mask & (1u << i))
            sets << d.quoteIdentifier(nevek[i]) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE PugyPenzugy SET %1 WHERE PugyID = ? AND FelvetelID = ? AND Fizetve = 'N' RETURNING "
                          "PugyID")
        .arg(sets.join(QStringLiteral(", ")));
}

// pmFrissitSzoveg built once per engine and mask.
const QString &pmFrissit(const Dialect &d, quint32 mask)
{
    static thread_local QHash<quint64, QString> epitett;
    const quint64 kulcs = (quint64(d.kind()) << 32) | mask;
    if (const auto it = epitett.constFind(kulcs); it != epitett.cend())
        return *it;
    return *epitett.insert(kulcs, pmFrissitSzoveg(d, mask));
}

// The statements of the table SZTABLE names on this thread's connections of the engine; null
// for a name that is not one of this program's work tables.
std::shared_ptr<const PmSql> pmSql(const Dialect &d, const QSqlDatabase &db, const QString &nev)
{
    static thread_local QHash<QString, std::shared_ptr<const PmSql>> epitett;
    const QString kulcs = QString::number(int(d.kind())) + u':' + nev;
    if (const auto it = epitett.constFind(kulcs); it != epitett.cend())
        return *it;
    if (!pmTablaNev(nev))
        return nullptr;
    // Every frame opening names a table of its own: the oldest are not kept for ever.
    if (epitett.size() >= 64)
        epitett.clear();
    return *epitett.insert(kulcs, pmSqlEpit(d, db, nev));
}

// Statements run again for every grant are kept prepared by the connection; a failure carries
// the engine's error number out of the routine.
QList<QVariantList> pmSorok(RoutineCall &c, const QString &sql, const QVariantList &binds = {})
{
    try {
        return runRows(c.db(), sql, binds);
    } catch (const DatasetError &e) {
        throw RoutineError(e.code(), e.message());
    }
}

void pmFut(RoutineCall &c, const QString &sql, const QVariantList &binds = {})
{
    pmSorok(c, sql, binds);
}

// A load empties the tables with the statements on them kept planned; the close gives their room
// back (whole).
void pmUrit(RoutineCall &c, const QString &tabla, bool egeszen = false)
{
    try {
        if (egeszen)
            c.dialect().emptyTable(c.db(), tabla);
        else
            c.dialect().emptySmallTable(c.db(), tabla);
    } catch (const DatasetError &e) {
        throw RoutineError(e.code(), e.message());
    }
}

QVariant pmErtekSql(RoutineCall &c, const QString &sql, const QVariantList &binds = {})
{
    const QList<QVariantList> rows = pmSorok(c, sql, binds);
    return rows.isEmpty() || rows[0].isEmpty() ? QVariant() : rows[0][0];
}

// The loaded keys tables known to exist, per connection (and opening of it). Only a table found
// by asking is remembered: one created by this call goes again when its transaction is undone.
QString pmBetoltveKulcs(RoutineCall &c, const QString &nev)
{
    const QSqlDatabase &db = c.db();
    return db.connectionName() + u'\n' + QString::number(connectionOpening(db)) + u'\n'
        + QString::number(quintptr(c.dialect().nativeHandle(db))) + u'\n' + nev;
}

QSet<QString> &pmLetezoBetoltve()
{
    static thread_local QSet<QString> tablak;
    return tablak;
}

bool pmBetoltveVan(RoutineCall &c, const QString &nev)
{
    const QString kulcs = pmBetoltveKulcs(c, nev);
    QSet<QString> &tablak = pmLetezoBetoltve();
    if (tablak.contains(kulcs))
        return true;
    if (pmErtekSql(c, c.dialect().tempTableExists(), {nev}).isNull())
        return false;
    if (tablak.size() >= 256)
        tablak.clear();
    tablak.insert(kulcs);
    return true;
}

void pmBetoltveLetrehoz(RoutineCall &c, const PmSql &t)
{
    if (!pmBetoltveVan(c, t.betoltveNev))
        c.exec(t.betoltveLetrehoz);
}

int pmBetolt(RoutineCall &c, const PmSql &t, const QVariant &felvetel, bool utolsoEv)
{
    const Dialect &d = c.dialect();
    pmUrit(c, t.tmp);
    pmBetoltveLetrehoz(c, t);
    pmUrit(c, t.betoltve);
    if (pmUresFelvetel(felvetel))
        return 0;
    // Where the engine can, the copy is made from the load's own rows.
    const bool egyben = !t.betoltEgyben.isEmpty();
    if (utolsoEv) {
        // The bound first day, made again only when the day or the engine changes.
        static thread_local struct {
            QDate ma;
            Dialect::Kind kind;
            QVariant hatar;
        } utolso{};
        const QDate ma = PenzugyMove::Ma ? PenzugyMove::Ma() : QDate::currentDate();
        if (utolso.ma != ma || utolso.kind != d.kind() || !utolso.hatar.isValid())
            utolso = {ma, d.kind(), pmIdopont(d, PenzugyMove::UtolsoEvKezdete(ma))};
        pmFut(c, egyben ? t.betoltUtolsoEvEgyben : t.betoltUtolsoEv, {felvetel, utolso.hatar});
    } else {
        pmFut(c, egyben ? t.betoltEgyben : t.betolt, {felvetel});
    }
    if (!egyben)
        pmFut(c, t.betoltveKulcsok);
    return 0;
}

// A row of PmSql::sorok: three columns of nothing, TempID, PugyID, the moved columns, the copy's
// key (null: no copy) and the copy's moved columns.
constexpr int kPmSorTemp = 3, kPmSorKulcs = 4, kPmSorErtek = 5;

// Rows not stored yet: the item of their month when there is one, else a new item. Either gets a
// copy beside the loaded ones, so the rows only add keys to both tables and no loaded key is
// missing afterwards when none was before; a row that took a stored item differs from its copy.
void pmUjSorok(RoutineCall &c, const PmSql &t, const QVariant &felvetel)
{
    const Dialect &d = c.dialect();
    const auto &oszlopok = pmOszlopok();
    const int n = int(oszlopok.size());
    // A grant without stored items has no item of a month but the ones added here: the month
    // is looked up only where a stored item or an added one may be.
    const bool vanTarolt =
        !pmErtekSql(c, QStringLiteral("SELECT MIN(PugyID) FROM PugyPenzugy WHERE FelvetelID = ?"), {felvetel})
             .isNull();
    bool kulonHonapok = !vanTarolt;
    if (kulonHonapok) {
        QSet<QDate> honapok;
        for (const QVariantList &row : pmSorok(c, t.ujNapok)) {
            const QDate nap = d.dateTimeFromSql(row.value(0)).date();
            const QDate elso(nap.year(), nap.month(), 1);
            if (honapok.contains(elso)) {
                kulonHonapok = false;
                break;
            }
            honapok.insert(elso);
        }
    }
    if (kulonHonapok) {
        // Each row an item of its own, its copy what the row holds.
        pmFut(c, t.ujTetelek, {felvetel});
        pmFut(c, t.ujTetelKulcsok, {felvetel, felvetel});
        pmFut(c, t.ujTetelMasolatok, {felvetel});
        if (pmErtekSql(c, t.kulcsNelkul).toLongLong() != 0)
            throw RoutineError(DbError::Other, QStringLiteral("Egy új fizetési tétel nem kapott azonosítót."));
    } else {
        QSet<QDate> hozzaadott;
        // Per row its TempID and key; per key whether it is new, as its first row found it.
        QVariantList sorKulcsok;
        QList<QVariant> kulcsSorrend;
        QHash<qlonglong, bool> kulcsUj;
        for (const QVariantList &row : pmSorok(c, t.ujSorok)) {
            const QDate nap = d.dateTimeFromSql(row.value(kPmSorErtek)).date();
            const QDate elso(nap.year(), nap.month(), 1);
            QVariant kulcs;
            if (vanTarolt || hozzaadott.contains(elso))
                kulcs = pmErtekSql(c, QStringLiteral("SELECT PugyID FROM PugyPenzugy WHERE FelvetelID = ? AND "
                                                     "EsedekesDatum >= ? AND EsedekesDatum < ?"),
                                   {felvetel, pmIdopont(d, elso), pmIdopont(d, elso.addMonths(1))});
            const bool uj = kulcs.isNull();
            if (uj) {
                QVariantList binds{felvetel};
                for (int i = 0; i < n; ++i)
                    binds << pmErtek(d, oszlopok[size_t(i)].fajta, row.value(kPmSorErtek + i));
                if (t.ujKulcsKapcsolat) {
                    pmFut(c, t.ujTetel, binds);
                    kulcs = d.lastInsertedKey(c.db());
                } else {
                    kulcs = pmErtekSql(c, t.ujTetel, binds);
                }
                hozzaadott.insert(elso);
            }
            sorKulcsok << row.value(kPmSorTemp) << kulcs;
            if (!kulcsUj.contains(kulcs.toLongLong())) {
                kulcsUj.insert(kulcs.toLongLong(), uj);
                kulcsSorrend << kulcs;
            }
        }
        // The taken items' copies, then the rows' keys, a batch at a time.
        const QVariant nincs(QMetaType::fromType<qlonglong>());
        for (int uj = 0; uj < 2; ++uj) {
            QVariantList kulcsok;
            for (const QVariant &k : std::as_const(kulcsSorrend))
                if (kulcsUj.value(k.toLongLong()) == bool(uj))
                    kulcsok << k;
            for (qsizetype i = 0; i < kulcsok.size(); i += kPmCsomag) {
                QVariantList binds = kulcsok.mid(i, kPmCsomag);
                while (binds.size() < kPmCsomag)
                    binds << nincs;
                pmFut(c, t.ujKulcsok[uj], binds);
            }
        }
        for (qsizetype i = 0; i < sorKulcsok.size(); i += 2 * kPmCsomag) {
            QVariantList binds{felvetel};
            binds << sorKulcsok.mid(i, 2 * kPmCsomag);
            while (binds.size() < 1 + 2 * kPmCsomag)
                binds << nincs;
            pmFut(c, t.tmpKulcsok, binds);
        }
        if (pmErtekSql(c, t.kulcsNelkul).toLongLong() != 0)
            throw RoutineError(DbError::Other, QStringLiteral("Egy új fizetési tétel nem kapott azonosítót."));
    }
}

// The changed rows (PmSql::sorok) written one by one; returns how many could not be written.
int pmIrValtozott(RoutineCall &c, const PmSql &t, const QVariant &felvetel)
{
    const Dialect &d = c.dialect();
    const auto &oszlopok = pmOszlopok();
    const int n = int(oszlopok.size());
    const QList<QVariantList> sorok = pmSorok(c, t.sorok);

    // Rows that differ from their copy are written while the item is unpaid, only the columns
    // that changed (what another program wrote meanwhile into the others stays); the rest belong
    // to items paid meanwhile. The copies of the rows take the rows' values.
    int kihagyott = 0;
    for (const QVariantList &row : std::as_const(sorok)) {
        if (row.value(kPmSorKulcs).isNull())
            continue;
        const bool masolattal = !row.value(kPmSorErtek + n).isNull();
        QVariantList ertekek, binds;
        quint32 mask = 0;
        for (int i = 0; i < n; ++i) {
            const Fajta f = oszlopok[size_t(i)].fajta;
            ertekek << pmErtek(d, f, row.value(kPmSorErtek + i));
            if (!masolattal || ertekek[i] != pmErtek(d, f, row.value(kPmSorErtek + n + 1 + i))) {
                mask |= 1u << i;
                binds << ertekek[i];
            }
        }
        if (mask != 0) {
            binds << row.value(kPmSorKulcs) << felvetel;
            if (pmSorok(c, pmFrissit(d, mask), binds).isEmpty())
                ++kihagyott;
        }
        if (masolattal) {
            ertekek << row.value(kPmSorKulcs);
            pmFut(c, t.igazit, ertekek);
        }
    }
    return kihagyott;
}

int pmTarol(RoutineCall &c, const PmSql &t, const QVariant &felvetel, bool utolsoEv)
{
    if (pmUresFelvetel(felvetel))
        return 2;
    int kihagyott = 0;
    bool hianyzik = false;
    if (!t.tarolEgyben.isEmpty()) {
        // The loaded rows first; new rows then take their items and are written by a second run.
        const QVariantList egyben = pmSorok(c, t.tarolEgyben, {felvetel}).value(0);
        kihagyott = egyben.value(0).toInt();
        hianyzik = egyben.value(1).toLongLong() > 0;
        if (egyben.value(2).toLongLong() > 0) {
            pmUjSorok(c, t, felvetel);
            kihagyott += pmSorok(c, t.tarolEgyben, {felvetel}).value(0).value(0).toInt();
        }
    } else {
        // Whether loaded keys are missing and whether there are new rows.
        const QVariantList fej = pmSorok(c, t.fej).value(0);
        hianyzik = fej.value(0).toLongLong() > 0;
        if (fej.value(1).toLongLong() > 0)
            pmUjSorok(c, t, felvetel);
        kihagyott = pmIrValtozott(c, t, felvetel);
    }
    if (hianyzik) {
        kihagyott += pmErtekSql(c, t.fizetettEltunt, {felvetel}).toInt();
        pmFut(c, t.torolEltunt, {felvetel});
        pmFut(c, t.torolHianyzo);
    }
    if (kihagyott > 0)
        pmBetolt(c, t, felvetel, utolsoEv);
    RowSet out;
    out.columns = {QStringLiteral("Kihagyott")};
    out.rows = {QVariantList{kihagyott}};
    c.result() = out;
    return 0;
}

int ellPenzugyMove(RoutineCall &c, const QString &tabla, const QVariant &felvetel, bool utolsoEv, int allapot)
{
    const std::shared_ptr<const PmSql> t = pmSql(c.dialect(), c.db(), tabla);
    if (!t)
        return 1;
    switch (allapot) {
    case 1: return pmBetolt(c, *t, felvetel, utolsoEv);
    case 2: return pmTarol(c, *t, felvetel, utolsoEv);
    case 3:
        pmUrit(c, t->tmp, true);
        if (pmBetoltveVan(c, t->betoltveNev))
            pmUrit(c, t->betoltve, true);
        return 0;
    default: return 3;
    }
}

} // namespace

namespace PenzugyMove {

RoutineResult Mozgatas(const QSqlDatabase &db, const QString &tabla, const QVariant &felvetelID, bool utolsoEv,
                       int allapot)
{
    return RoutineRegistry::run(db, QStringLiteral("EllPenzugyMove"), [&](RoutineCall &c) {
        return ellPenzugyMove(c, tabla, felvetelID, utolsoEv, allapot);
    });
}

QDate UtolsoEvKezdete(const QDate &ma)
{
    const QDate elso(ma.year(), ma.month(), 1);
    return elso.addMonths(-12);
}

const QStringList &MozgatottOszlopok()
{
    static const QStringList nevek = [] {
        QStringList out;
        for (const Oszlop &o : pmOszlopok())
            out << QString::fromLatin1(o.nev);
        return out;
    }();
    return nevek;
}

const QStringList &BetoltottOszlopok()
{
    static const QStringList nevek{QStringLiteral("Fizetve"), QStringLiteral("visszafizetendo")};
    return nevek;
}

} // namespace PenzugyMove

void registerPenzugyRoutines()
{
    auto &r = RoutineRegistry::instance();
    r.add(QStringLiteral("EllPenzugyMove"), [](RoutineCall &c) {
        return ellPenzugyMove(c, c.param(QStringLiteral("SZTABLE")).toString(), c.param(QStringLiteral("NFELVETELID")),
                              c.param(QStringLiteral("LASTYEAR")).toBool(), c.param(QStringLiteral("NSTATE")).toInt());
    });
    r.setParameters(QStringLiteral("EllPenzugyMove"), {QStringLiteral("SZTABLE"), QStringLiteral("NFELVETELID"),
                                                       QStringLiteral("LASTYEAR"), QStringLiteral("NSTATE")});
}
