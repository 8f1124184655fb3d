#include "gyvszoc/PenzugyRoutines.h"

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
    QString torolTmp, torolBetoltve, betolt, betoltUtolsoEv, betoltveKulcsok;
    QString ujak, ujKulcs, tmpKulcs, frissit, kihagyott, kihagyottEltunt, torolEltunt, torolHianyzo;
};

// The condition "the temporary row T differs from the stored item P" over the moved columns;
// an empty flag counts as off (the item's flags are never empty).
QString pmElter(const Dialect &d)
{
    QStringList out;
    for (const Oszlop &o : pmOszlopok()) {
        const QString n = d.quoteIdentifier(QString::fromLatin1(o.nev));
        if (o.fajta == Fajta::Logikai)
            out << QStringLiteral("COALESCE(T.%1, 0) <> P.%1").arg(n);
        else
            out << d.differs(QStringLiteral("T.") + n, QStringLiteral("P.") + n);
    }
    return out.join(QStringLiteral(" OR "));
}

std::shared_ptr<const PmSql> pmSqlEpit(const Dialect &d, const QString &nev)
{
    auto s = std::make_shared<PmSql>();
    s->betoltveNev = nev + QStringLiteral("_B");
    const QString tmp = d.quoteIdentifier(nev);
    const QString betoltve = d.quoteIdentifier(s->betoltveNev);
    const QStringList nevek = PenzugyMove::MozgatottOszlopok();
    s->torolTmp = QStringLiteral("DELETE FROM %1").arg(tmp);
    s->torolBetoltve = QStringLiteral("DELETE FROM %1").arg(betoltve);

    const QStringList cols =
        QStringList{QStringLiteral("PugyID"), QStringLiteral("FelvetelID")} + PenzugyMove::BetoltottOszlopok() + nevek;
    const QString betolt = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM PugyPenzugy WHERE FelvetelID = ?")
                               .arg(tmp, pmLista(d, cols));
    const QString sorrend = QStringLiteral(" ORDER BY EsedekesDatum");
    s->betolt = betolt + sorrend;
    s->betoltUtolsoEv = betolt + QStringLiteral(" AND EsedekesDatum >= ?") + sorrend;
    s->betoltveKulcsok =
        QStringLiteral("INSERT INTO %1 (PugyID) SELECT PugyID FROM %2 WHERE PugyID IS NOT NULL").arg(betoltve, tmp);

    const QString tKulcsok = QStringLiteral("SELECT T.PugyID FROM %1 T WHERE T.PugyID IS NOT NULL").arg(tmp);
    const QString elter = pmElter(d);
    const QString valtozott = QStringLiteral("SELECT P.PugyID FROM PugyPenzugy P CROSS JOIN %1 T WHERE P.FelvetelID = ? "
                                             "AND T.PugyID = P.PugyID AND (%2)")
                                  .arg(tmp, elter);
    // The first column counts the loaded keys the table no longer holds, the second the keyed
    // rows that differ from their item.
    s->ujak = QStringLiteral("SELECT X.n, X.v, T.TempID, %1 FROM (SELECT (SELECT COUNT(*) FROM %2 WHERE PugyID NOT IN "
                             "(%3)) AS n, (SELECT COUNT(*) FROM (%5) V) AS v) X LEFT JOIN %4 T ON T.PugyID IS NULL "
                             "ORDER BY T.TempID")
                  .arg(pmLista(d, nevek, QStringLiteral("T.")), betoltve, tKulcsok, tmp, valtozott);
    s->ujKulcs = QStringLiteral("INSERT INTO %1 (PugyID) VALUES (?)").arg(betoltve);
    s->tmpKulcs = QStringLiteral("UPDATE %1 SET PugyID = ?, FelvetelID = ? WHERE TempID = ?").arg(tmp);

    // The unpaid items of the grant that differ from their row take the row's values in one
    // UPDATE ... FROM (both engines take it) that hands back the keys it wrote. The rows to
    // write are picked in a subquery led by the grant's items, so an index serves it; with the
    // condition in the UPDATE's own WHERE SQLite's plan is a hundred times slower.
    QStringList sets;
    for (const Oszlop &o : pmOszlopok()) {
        const QString n = d.quoteIdentifier(QString::fromLatin1(o.nev));
        sets << QStringLiteral("%1 = %2").arg(n, o.fajta == Fajta::Logikai ? QStringLiteral("COALESCE(T.%1, 0)").arg(n)
                                                                          : QStringLiteral("T.") + n);
    }
    s->frissit = QStringLiteral("UPDATE PugyPenzugy AS U SET %1 FROM (SELECT T.PugyID AS Kulcs, %2 FROM PugyPenzugy P "
                                "CROSS JOIN %3 T WHERE P.FelvetelID = ? AND T.PugyID = P.PugyID AND P.Fizetve = 'N' AND "
                                "(%4)) T WHERE U.PugyID = T.Kulcs RETURNING PugyID")
                     .arg(sets.join(QStringLiteral(", ")), pmLista(d, nevek, QStringLiteral("T.")), tmp, elter);
    // What still differs afterwards belongs to items paid meanwhile.
    s->kihagyott = QStringLiteral("SELECT COUNT(*) FROM (%1) X").arg(valtozott);
    // Loaded items the table no longer holds: the unpaid ones go, and leave the loaded keys.
    const QString eltunt = QStringLiteral("FROM PugyPenzugy WHERE FelvetelID = ? AND PugyID IN (SELECT B.PugyID FROM "
                                          "%1 B) AND PugyID NOT IN (%2)")
                               .arg(betoltve, tKulcsok);
    s->kihagyottEltunt = QStringLiteral("SELECT (%1) + (SELECT COUNT(*) %2 AND Fizetve <> 'N')").arg(s->kihagyott, eltunt);
    s->torolEltunt = QStringLiteral("DELETE %1 AND Fizetve = 'N'").arg(eltunt);
    s->torolHianyzo = QStringLiteral("DELETE FROM %1 WHERE PugyID NOT IN (%2)").arg(betoltve, tKulcsok);
    return s;
}

// The statements of the table SZTABLE names on this thread's connections of the engine.
std::shared_ptr<const PmSql> pmSql(const Dialect &d, const QString &nev)
{
    static thread_local QHash<QString, std::shared_ptr<const PmSql>> epitett;
    const QString kulcs = QString::number(int(d.kind())) + u':' + nev;
    if (const auto it = epitett.constFind(kulcs); it != epitett.cend())
        return *it;
    // Every frame opening names a table of its own: the oldest are not kept for ever.
    if (epitett.size() >= 64)
        epitett.clear();
    return *epitett.insert(kulcs, pmSqlEpit(d, nev));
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

void pmBetoltveLetrehoz(RoutineCall &c, const QString &nev)
{
    const Dialect &d = c.dialect();
    if (!pmBetoltveVan(c, nev))
        c.exec(d.createTempTable(d.quoteIdentifier(nev), QStringLiteral("PugyID INTEGER NOT NULL")));
}

int pmBetolt(RoutineCall &c, const PmSql &t, const QVariant &felvetel, bool utolsoEv)
{
    const Dialect &d = c.dialect();
    pmFut(c, t.torolTmp);
    pmBetoltveLetrehoz(c, t.betoltveNev);
    pmFut(c, t.torolBetoltve);
    if (pmUresFelvetel(felvetel))
        return 0;
    if (utolsoEv) {
        const QDate ma = PenzugyMove::Ma ? PenzugyMove::Ma() : QDate::currentDate();
        pmFut(c, t.betoltUtolsoEv, {felvetel, pmIdopont(d, PenzugyMove::UtolsoEvKezdete(ma))});
    } else {
        pmFut(c, t.betolt, {felvetel});
    }
    pmFut(c, t.betoltveKulcsok);
    return 0;
}

int pmTarol(RoutineCall &c, const PmSql &t, const QVariant &felvetel, bool utolsoEv)
{
    if (pmUresFelvetel(felvetel))
        return 2;
    const Dialect &d = c.dialect();
    const auto &oszlopok = pmOszlopok();
    const QStringList nevek = PenzugyMove::MozgatottOszlopok();

    // Rows not stored yet: the item of their month when there is one, else a new item. The
    // rows below only add keys to both tables, so no loaded key is missing afterwards when
    // none was before.
    const QList<QVariantList> ujak = pmSorok(c, t.ujak, {felvetel});
    const bool hianyzik = !ujak.isEmpty() && ujak[0].value(0).toLongLong() > 0;
    const qint64 elterok = ujak.isEmpty() ? 0 : ujak[0].value(1).toLongLong();
    bool ujSor = false;
    for (const QVariantList &row : ujak) {
        if (row.value(2).isNull())
            continue;
        ujSor = true;
        const QDate nap = d.dateTimeFromSql(row.value(3)).date();
        const QDate elso(nap.year(), nap.month(), 1);
        QVariant kulcs = pmErtekSql(c, QStringLiteral("SELECT PugyID FROM PugyPenzugy WHERE FelvetelID = ? AND "
                                                      "EsedekesDatum >= ? AND EsedekesDatum < ?"),
                                    {felvetel, pmIdopont(d, elso), pmIdopont(d, elso.addMonths(1))});
        if (kulcs.isNull()) {
            QVariantList binds{felvetel};
            for (size_t i = 0; i < oszlopok.size(); ++i)
                binds << pmErtek(d, oszlopok[i].fajta, row.value(int(i) + 3));
            kulcs = c.value(d.insertReturning(QStringLiteral("PugyPenzugy"),
                                              QStringList{QStringLiteral("FelvetelID")} + nevek, QStringLiteral("PugyID")),
                            binds);
            pmFut(c, t.ujKulcs, {kulcs});
        }
        pmFut(c, t.tmpKulcs, {kulcs, felvetel, row.value(2)});
    }

    // Rows that differ from their item are written while the item is unpaid; those left
    // belong to items paid meanwhile. Without new rows the keyed rows counted above are all
    // there are (the payments program writes no compared column), so the count is what the
    // update did not write; else what still differs is counted.
    const qsizetype irt = pmSorok(c, t.frissit, {felvetel}).size();
    int kihagyott = 0;
    if (!hianyzik && !ujSor) {
        kihagyott = int(std::max<qint64>(0, elterok - irt));
    } else if (!hianyzik) {
        kihagyott = pmErtekSql(c, t.kihagyott, {felvetel}).toInt();
    } else {
        kihagyott = pmErtekSql(c, t.kihagyottEltunt, {felvetel, felvetel}).toInt();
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

int ellPenzugyMove(RoutineCall &c)
{
    const QString nev = c.param(QStringLiteral("SZTABLE")).toString();
    if (!pmTablaNev(nev))
        return 1;
    const std::shared_ptr<const PmSql> t = pmSql(c.dialect(), nev);
    const QVariant felvetel = c.param(QStringLiteral("NFELVETELID"));
    const bool utolsoEv = c.param(QStringLiteral("LASTYEAR")).toBool();
    switch (c.param(QStringLiteral("NSTATE")).toInt()) {
    case 1: return pmBetolt(c, *t, felvetel, utolsoEv);
    case 2: return pmTarol(c, *t, felvetel, utolsoEv);
    case 3:
        pmFut(c, t->torolTmp);
        if (pmBetoltveVan(c, t->betoltveNev))
            pmFut(c, t->torolBetoltve);
        return 0;
    default: return 3;
    }
}

} // namespace

namespace PenzugyMove {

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
    r.add(QStringLiteral("EllPenzugyMove"), ellPenzugyMove);
    r.setParameters(QStringLiteral("EllPenzugyMove"), {QStringLiteral("SZTABLE"), QStringLiteral("NFELVETELID"),
                                                       QStringLiteral("LASTYEAR"), QStringLiteral("NSTATE")});
}
