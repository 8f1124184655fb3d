#include "gyvszoc/PenzugyRoutines.h"

#include "database/Routines.h"
#include "platform/data/Dialect.h"

#include <QDateTime>
#include <QHash>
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

QString pmNormal(const Dialect &d, Fajta f, const QVariant &v)
{
    if (f == Fajta::Logikai)
        return pmErtek(d, f, v).toString();
    if (v.isNull() || !v.isValid())
        return QStringLiteral("\x01");
    switch (f) {
    case Fajta::Penz: return QString::number(d.currencyFromSql(v).raw());
    case Fajta::Datum: return d.dateTimeFromSql(v).toString(Qt::ISODate);
    case Fajta::Logikai:
    case Fajta::Egesz: return QString::number(v.toLongLong());
    case Fajta::Szoveg: return v.toString();
    }
    return v.toString();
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

void pmBetoltveLetrehoz(RoutineCall &c, const QString &nev)
{
    const Dialect &d = c.dialect();
    if (c.value(d.tempTableExists(), {nev}).isNull())
        c.exec(d.createTempTable(d.quoteIdentifier(nev), QStringLiteral("PugyID INTEGER NOT NULL")));
}

int pmBetolt(RoutineCall &c, const PmTablak &t, const QVariant &felvetel, bool utolsoEv)
{
    const Dialect &d = c.dialect();
    c.exec(QStringLiteral("DELETE FROM %1").arg(t.tmp));
    pmBetoltveLetrehoz(c, t.betoltveNev);
    c.exec(QStringLiteral("DELETE FROM %1").arg(t.betoltve));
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
    c.exec(sql, binds);
    c.exec(QStringLiteral("INSERT INTO %1 (PugyID) SELECT PugyID FROM %2 WHERE PugyID IS NOT NULL")
               .arg(t.betoltve, t.tmp));
    return 0;
}

// The rows of a select keyed by the first column (PugyID), the moved columns after it.
QHash<qint64, QVariantList> pmSorok(RoutineCall &c, const QString &sql, const QVariantList &binds)
{
    QHash<qint64, QVariantList> out;
    const RowSet rs = c.select(sql, binds);
    for (const QVariantList &row : rs.rows)
        out.insert(row.value(0).toLongLong(), row.mid(1));
    return out;
}

int pmTarol(RoutineCall &c, const PmTablak &t, const QVariant &felvetel, bool utolsoEv)
{
    if (pmUresFelvetel(felvetel))
        return 2;
    const Dialect &d = c.dialect();
    const auto &oszlopok = pmOszlopok();
    const QStringList nevek = PenzugyMove::MozgatottOszlopok();
    const QString lista = pmLista(d, nevek);
    pmBetoltveLetrehoz(c, t.betoltveNev);
    int kihagyott = 0;

    // Rows not stored yet: the item of their month when there is one, else a new item.
    const RowSet ujak = c.select(
        QStringLiteral("SELECT TempID, %1 FROM %2 WHERE PugyID IS NULL ORDER BY TempID").arg(lista, t.tmp));
    for (const QVariantList &row : ujak.rows) {
        const QDate nap = d.dateTimeFromSql(row.value(1)).date();
        const QDate elso(nap.year(), nap.month(), 1);
        QVariant kulcs = c.value(QStringLiteral("SELECT PugyID FROM PugyPenzugy WHERE FelvetelID = ? AND EsedekesDatum "
                                                ">= ? AND EsedekesDatum < ?"),
                                 {felvetel, pmIdopont(d, elso), pmIdopont(d, elso.addMonths(1))});
        if (kulcs.isNull()) {
            QVariantList binds{felvetel};
            for (size_t i = 0; i < oszlopok.size(); ++i)
                binds << pmErtek(d, oszlopok[i].fajta, row.value(int(i) + 1));
            kulcs = c.value(d.insertReturning(QStringLiteral("PugyPenzugy"),
                                              QStringList{QStringLiteral("FelvetelID")} + nevek, QStringLiteral("PugyID")),
                            binds);
            c.exec(QStringLiteral("INSERT INTO %1 (PugyID) VALUES (?)").arg(t.betoltve), {kulcs});
        }
        c.exec(QStringLiteral("UPDATE %1 SET PugyID = ?, FelvetelID = ? WHERE TempID = ?").arg(t.tmp),
               {kulcs, felvetel, row.value(0)});
    }

    // Stored rows: only what differs, and only while the item is unpaid.
    const auto temp = pmSorok(c, QStringLiteral("SELECT PugyID, %1 FROM %2 WHERE PugyID IS NOT NULL").arg(lista, t.tmp),
                              {});
    const auto tarolt = pmSorok(
        c, QStringLiteral("SELECT P.PugyID, %1 FROM PugyPenzugy P WHERE P.FelvetelID = ? AND P.PugyID IN (SELECT B.PugyID "
                          "FROM %2 B UNION SELECT T.PugyID FROM %3 T WHERE T.PugyID IS NOT NULL)")
               .arg(pmLista(d, nevek, QStringLiteral("P.")), t.betoltve, t.tmp),
        {felvetel});
    QStringList sets;
    for (const QString &n : nevek)
        sets << d.quoteIdentifier(n) + QStringLiteral(" = ?");
    const QString update = QStringLiteral("UPDATE PugyPenzugy SET %1 WHERE PugyID = ? AND FelvetelID = ? AND Fizetve = 'N'")
                               .arg(sets.join(QStringLiteral(", ")));
    for (auto it = temp.cbegin(); it != temp.cend(); ++it) {
        const auto s = tarolt.constFind(it.key());
        if (s == tarolt.cend())
            continue; // another grant's key, or an item gone meanwhile
        bool mas = false;
        for (size_t i = 0; i < oszlopok.size() && !mas; ++i)
            mas = pmNormal(d, oszlopok[i].fajta, it->value(int(i))) != pmNormal(d, oszlopok[i].fajta, s->value(int(i)));
        if (!mas)
            continue;
        QVariantList binds;
        for (size_t i = 0; i < oszlopok.size(); ++i)
            binds << pmErtek(d, oszlopok[i].fajta, it->value(int(i)));
        binds << it.key() << felvetel;
        if (c.exec(update, binds).numRowsAffected() == 0)
            ++kihagyott;
    }

    // Loaded items the table no longer holds: the unpaid ones go.
    const QString eltunt = QStringLiteral("FROM PugyPenzugy WHERE FelvetelID = ? AND PugyID IN (SELECT B.PugyID FROM %1 B) "
                                          "AND PugyID NOT IN (SELECT T.PugyID FROM %2 T WHERE T.PugyID IS NOT NULL)")
                               .arg(t.betoltve, t.tmp);
    kihagyott += c.value(QStringLiteral("SELECT COUNT(*) %1 AND Fizetve <> 'N'").arg(eltunt), {felvetel}).toInt();
    c.exec(QStringLiteral("DELETE %1 AND Fizetve = 'N'").arg(eltunt), {felvetel});

    c.exec(QStringLiteral("DELETE FROM %1").arg(t.betoltve));
    c.exec(QStringLiteral("INSERT INTO %1 (PugyID) SELECT T.PugyID FROM %2 T WHERE T.PugyID IS NOT NULL").arg(t.betoltve,
                                                                                                           t.tmp));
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
        c.exec(QStringLiteral("DELETE FROM %1").arg(t.tmp));
        if (!c.value(d.tempTableExists(), {t.betoltveNev}).isNull())
            c.exec(QStringLiteral("DELETE FROM %1").arg(t.betoltve));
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
