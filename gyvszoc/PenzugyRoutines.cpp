#include "gyvszoc/PenzugyRoutines.h"

#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/StatementCache.h"

#include <QDateTime>
#include <QRegularExpression>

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

struct PmTablak {
    QString tmp; // quoted
    QString betoltve; // quoted
    QString betoltveNev;
};

// Statements run again for every grant go through the connection's prepared statements; a
// failure carries the engine's error number out of the routine.
int pmFut(RoutineCall &c, const QString &sql, const QVariantList &binds = {})
{
    int n = 0;
    try {
        statement_cache::run(c.db(), sql, binds, [&n](QSqlQuery &q) { n = q.numRowsAffected(); });
    } catch (const DatasetError &e) {
        throw RoutineError(e.code(), e.message());
    }
    return n;
}

QList<QVariantList> pmSorok(RoutineCall &c, const QString &sql, const QVariantList &binds = {})
{
    try {
        return statement_cache::rows(c.db(), sql, binds);
    } catch (const DatasetError &e) {
        throw RoutineError(e.code(), e.message());
    }
}

QVariant pmErtekSql(RoutineCall &c, const QString &sql, const QVariantList &binds = {})
{
    const QList<QVariantList> rows = pmSorok(c, sql, binds);
    return rows.isEmpty() || rows[0].isEmpty() ? QVariant() : rows[0][0];
}

void pmBetoltveLetrehoz(RoutineCall &c, const QString &nev)
{
    const Dialect &d = c.dialect();
    if (pmErtekSql(c, d.tempTableExists(), {nev}).isNull())
        c.exec(d.createTempTable(d.quoteIdentifier(nev), QStringLiteral("PugyID INTEGER NOT NULL")));
}

int pmBetolt(RoutineCall &c, const PmTablak &t, const QVariant &felvetel, bool utolsoEv)
{
    const Dialect &d = c.dialect();
    pmFut(c, QStringLiteral("DELETE FROM %1").arg(t.tmp));
    pmBetoltveLetrehoz(c, t.betoltveNev);
    pmFut(c, QStringLiteral("DELETE FROM %1").arg(t.betoltve));
    if (pmUresFelvetel(felvetel))
        return 0;
    const QStringList cols = QStringList{QStringLiteral("PugyID"), QStringLiteral("FelvetelID")}
                             + PenzugyMove::BetoltottOszlopok() + PenzugyMove::MozgatottOszlopok();
    QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM PugyPenzugy WHERE FelvetelID = ?")
                      .arg(t.tmp, pmLista(d, cols));
    QVariantList binds{felvetel};
    if (utolsoEv) {
        const QDate ma = PenzugyMove::Ma ? PenzugyMove::Ma() : QDate::currentDate();
        sql += QStringLiteral(" AND EsedekesDatum >= ?");
        binds << pmIdopont(d, PenzugyMove::UtolsoEvKezdete(ma));
    }
    sql += QStringLiteral(" ORDER BY EsedekesDatum");
    pmFut(c, sql, binds);
    pmFut(c, QStringLiteral("INSERT INTO %1 (PugyID) SELECT PugyID FROM %2 WHERE PugyID IS NOT NULL")
                 .arg(t.betoltve, t.tmp));
    return 0;
}

// The condition "the temporary row T differs from the stored item P" over the moved columns;
// an empty flag counts as off.
QString pmElter(const Dialect &d)
{
    QStringList out;
    for (const Oszlop &o : pmOszlopok()) {
        const QString n = d.quoteIdentifier(QString::fromLatin1(o.nev));
        if (o.fajta == Fajta::Logikai)
            out << QStringLiteral("COALESCE(T.%1, 0) <> P.%1").arg(n);
        else
            out << QStringLiteral("T.%1 <> P.%1 OR (T.%1 IS NULL AND P.%1 IS NOT NULL) OR (T.%1 IS NOT NULL AND P.%1 IS "
                                  "NULL)")
                       .arg(n);
    }
    return out.join(QStringLiteral(" OR "));
}

int pmTarol(RoutineCall &c, const PmTablak &t, const QVariant &felvetel, bool utolsoEv)
{
    if (pmUresFelvetel(felvetel))
        return 2;
    const Dialect &d = c.dialect();
    const auto &oszlopok = pmOszlopok();
    const QStringList nevek = PenzugyMove::MozgatottOszlopok();
    const QString lista = pmLista(d, nevek, QStringLiteral("T."));
    const QString tKulcsok = QStringLiteral("SELECT T.PugyID FROM %1 T WHERE T.PugyID IS NOT NULL").arg(t.tmp);

    // Rows not stored yet: the item of their month when there is one, else a new item. The
    // first column counts the loaded keys the table no longer holds; the rows below only add
    // keys to both tables, so none are missing afterwards when none were before.
    const QList<QVariantList> ujak = pmSorok(
        c, QStringLiteral("SELECT X.n, T.TempID, %1 FROM (SELECT COUNT(*) AS n FROM %2 WHERE PugyID NOT IN (%3)) X "
                          "LEFT JOIN %4 T ON T.PugyID IS NULL ORDER BY T.TempID")
               .arg(lista, t.betoltve, tKulcsok, t.tmp));
    const bool hianyzik = !ujak.isEmpty() && ujak[0].value(0).toLongLong() > 0;
    for (const QVariantList &row : ujak) {
        if (row.value(1).isNull())
            continue;
        const QDate nap = d.dateTimeFromSql(row.value(2)).date();
        const QDate elso(nap.year(), nap.month(), 1);
        QVariant kulcs = pmErtekSql(c, QStringLiteral("SELECT PugyID FROM PugyPenzugy WHERE FelvetelID = ? AND "
                                                      "EsedekesDatum >= ? AND EsedekesDatum < ?"),
                                    {felvetel, pmIdopont(d, elso), pmIdopont(d, elso.addMonths(1))});
        if (kulcs.isNull()) {
            QVariantList binds{felvetel};
            for (size_t i = 0; i < oszlopok.size(); ++i)
                binds << pmErtek(d, oszlopok[i].fajta, row.value(int(i) + 2));
            kulcs = c.value(d.insertReturning(QStringLiteral("PugyPenzugy"),
                                              QStringList{QStringLiteral("FelvetelID")} + nevek, QStringLiteral("PugyID")),
                            binds);
            pmFut(c, QStringLiteral("INSERT INTO %1 (PugyID) VALUES (?)").arg(t.betoltve), {kulcs});
        }
        pmFut(c, QStringLiteral("UPDATE %1 SET PugyID = ?, FelvetelID = ? WHERE TempID = ?").arg(t.tmp),
              {kulcs, felvetel, row.value(1)});
    }

    // Rows that differ from their item are written while the item is unpaid; those that still
    // differ afterwards belong to items paid meanwhile. The grant's items lead the join, so an
    // index serves it on both engines.
    const QString valtozott = QStringLiteral("SELECT P.PugyID FROM PugyPenzugy P CROSS JOIN %1 T WHERE P.FelvetelID = ? "
                                             "AND T.PugyID = P.PugyID AND (%2)")
                                  .arg(t.tmp, pmElter(d));
    QStringList sets;
    for (const Oszlop &o : oszlopok) {
        const QString n = d.quoteIdentifier(QString::fromLatin1(o.nev));
        sets << QStringLiteral("%1 = (SELECT %2 FROM %3 T WHERE T.PugyID = PugyPenzugy.PugyID)")
                    .arg(n, o.fajta == Fajta::Logikai ? QStringLiteral("COALESCE(T.%1, 0)").arg(n) : QStringLiteral("T.") + n,
                         t.tmp);
    }
    pmFut(c, QStringLiteral("UPDATE PugyPenzugy SET %1 WHERE Fizetve = 'N' AND PugyID IN (%2)")
                 .arg(sets.join(QStringLiteral(", ")), valtozott),
          {felvetel});
    const QString kihagyottValtozas = QStringLiteral("SELECT COUNT(*) FROM (%1) X").arg(valtozott);
    int kihagyott = 0;
    if (!hianyzik) {
        kihagyott = pmErtekSql(c, kihagyottValtozas, {felvetel}).toInt();
    } else {
        // Loaded items the table no longer holds: the unpaid ones go, and leave the loaded keys.
        const QString eltunt = QStringLiteral("FROM PugyPenzugy WHERE FelvetelID = ? AND PugyID IN (SELECT B.PugyID FROM "
                                              "%1 B) AND PugyID NOT IN (%2)")
                                   .arg(t.betoltve, tKulcsok);
        kihagyott = pmErtekSql(c, QStringLiteral("SELECT (%1) + (SELECT COUNT(*) %2 AND Fizetve <> 'N')")
                                      .arg(kihagyottValtozas, eltunt),
                               {felvetel, felvetel})
                        .toInt();
        pmFut(c, QStringLiteral("DELETE %1 AND Fizetve = 'N'").arg(eltunt), {felvetel});
        pmFut(c, QStringLiteral("DELETE FROM %1 WHERE PugyID NOT IN (%2)").arg(t.betoltve, tKulcsok));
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
    const Dialect &d = c.dialect();
    PmTablak t;
    t.betoltveNev = nev + QStringLiteral("_B");
    t.tmp = d.quoteIdentifier(nev);
    t.betoltve = d.quoteIdentifier(t.betoltveNev);
    const QVariant felvetel = c.param(QStringLiteral("NFELVETELID"));
    const bool utolsoEv = c.param(QStringLiteral("LASTYEAR")).toBool();
    switch (c.param(QStringLiteral("NSTATE")).toInt()) {
    case 1: return pmBetolt(c, t, felvetel, utolsoEv);
    case 2: return pmTarol(c, t, felvetel, utolsoEv);
    case 3:
        pmFut(c, QStringLiteral("DELETE FROM %1").arg(t.tmp));
        if (!pmErtekSql(c, d.tempTableExists(), {t.betoltveNev}).isNull())
            pmFut(c, QStringLiteral("DELETE FROM %1").arg(t.betoltve));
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
