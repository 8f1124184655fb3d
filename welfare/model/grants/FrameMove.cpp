/*
 * Moves rows between a grant's stored table and the temporary table that a frame edits, with one
 * routine driven by a description of the table. Each description names the columns and,
 * optionally, a key, and FrameMove builds its SQL from that. C++ callers come in through
 * FelvetelFrameMove or FrameMoveFuttatas, while registerFrameMoveRoutines offers the same moves by
 * name. A frame loads with state 1, stores with state 2 and empties its table with state 3.
 */
#include "welfare/model/grants/FrameMove.h"

#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "common/model/base/DataModuleOn.h"

#include <QRegularExpression>

namespace {

QString fmOszlopLista(const Dialect &d, const QStringList &columns, const QString &prefix = QString())
{
    QStringList out;
    for (const QString &c : columns)
        out << prefix + d.quoteIdentifier(c);
    return out.join(QStringLiteral(", "));
}

// Zero counts as no grant, just like NULL; loading then yields an empty table, while storing is
// refused.
bool fmUresFelvetel(const QVariant &v)
{
    return v.isNull() || !v.isValid() || v.toLongLong() == 0;
}

// Runs on the connection's kept statements: a frame's moves repeat the same texts with each save.
void fmFut(RoutineCall &c, const QString &sql, const QVariantList &binds)
{
    // Errors are rethrown as RoutineError with code and message kept, so that a move reports
    // failures in the form used for routines.
    try {
        runRows(c.db(), sql, binds);
    } catch (const DatasetError &e) {
        throw RoutineError(e.code(), e.message());
    }
}

void fmUrit(RoutineCall &c, const QString &tabla)
{
    try {
        c.dialect().emptyTable(c.db(), tabla);
    } catch (const DatasetError &e) {
        throw RoutineError(e.code(), e.message());
    }
}

} // namespace

// Returns 0 on success, 1 for a name that is not a work table, 2 for storing without a grant and 3
// for an unknown state. The refusals happen before any statement has run.
int FrameMove(RoutineCall &c, const FrameMoveLeiras &l)
{
    const QString tmpName = c.param(l.TablaParam).toString();
    // The name becomes part of the SQL text and its table gets emptied or updated, so anything but
    // a work table must be turned away first.
    if (!IsWorkTableName(tmpName))
        return 1;
    const Dialect &d = c.dialect();
    const QString tmp = d.quoteIdentifier(tmpName);
    const QString tabla = d.quoteIdentifier(l.Tabla);
    const QString felv = d.quoteIdentifier(l.Felvetel);
    const QVariant felvetel = c.param(l.FelvetelParam);
    const bool kulcsos = !l.Kulcs.isEmpty();
    const QString kulcs = kulcsos ? d.quoteIdentifier(l.Kulcs) : QString();
    // The key is loaded along with the moved columns because state 2 can match a temporary row to
    // its stored row only through it.
    QStringList betolt{l.Felvetel};
    if (kulcsos)
        betolt << l.Kulcs;
    betolt << l.Oszlopok;
    switch (c.param(l.AllapotParam).toInt()) {
    case 1: {
        // Emptied before the grant is looked at, so that a new grant does not show the rows of the
        // one edited before.
        fmUrit(c, tmp);
        if (fmUresFelvetel(felvetel))
            return 0;
        QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 = ?")
                          .arg(tmp, fmOszlopLista(d, betolt), tabla, felv);
        if (!l.Sorrend.isEmpty())
            sql += QStringLiteral(" ORDER BY %1").arg(d.quoteIdentifier(l.Sorrend));
        fmFut(c, sql, {felvetel});
        return 0;
    }
    // With a key, take stored rows 5, 6 and 7 and temporary rows 5, 7 and one without a key: 6 is
    // deleted, 5 and 7 are updated and the last one is inserted. The temporary row does not
    // receive its new key, so storing again without a reload deletes that stored row and inserts
    // it under another key.
    case 2: {
        if (fmUresFelvetel(felvetel))
            return 2;
        const QString cols = fmOszlopLista(d, l.Oszlopok);
        // Without a key rows cannot be matched, so the grant's rows are deleted and written anew.
        // In the keyed branch the IS NOT NULL filter is essential: NOT IN over a list containing
        // NULL is true for no row, and a single new row would stop all deletions.
        if (!kulcsos) {
            fmFut(c, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabla, felv), {felvetel});
            fmFut(c, QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, %3 FROM %4").arg(tabla, felv, cols, tmp),
                  {felvetel});
        } else {
            // Stored rows that no temporary row carries any more go first.
            fmFut(c,
                  QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 NOT IN (SELECT T.%3 FROM %4 T WHERE T.%3 IS "
                                 "NOT NULL)")
                      .arg(tabla, felv, kulcs, tmp),
                  {felvetel});
            QStringList sets;
            for (const QString &col : l.Oszlopok) {
                const QString q = d.quoteIdentifier(col);
                // Each column is read by a subquery tied to the stored row's key, which relies on
                // a key occurring only once in the temporary table.
                sets << QStringLiteral("%1 = (SELECT T.%1 FROM %2 T WHERE T.%3 = %4.%3)").arg(q, tmp, kulcs, tabla);
            }
            // An empty column list would leave SET with nothing behind it, which is not valid SQL.
            if (!sets.isEmpty())
                fmFut(c,
                      QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 IN (SELECT T.%4 FROM %5 T)")
                          .arg(tabla, sets.join(QStringLiteral(", ")), felv, kulcs, tmp),
                      {felvetel});
            // The key column is left out of the insert, so the stored table has to supply the
            // value itself.
            fmFut(c,
                  QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, %3 FROM %4 WHERE %5 IS NULL")
                      .arg(tabla, felv, cols, tmp, kulcs),
                  {felvetel});
        }
        // Runs last, once the store has succeeded. The inserts above bind the grant and do not
        // read it from the temporary rows, which may not carry it yet.
        fmFut(c, QStringLiteral("UPDATE %1 SET %2 = ?").arg(tmp, felv), {felvetel});
        return 0;
    }
    case 3: fmUrit(c, tmp); return 0;
    default: return 3;
    }
}

// The description is built on the first call and lives until the program ends, so the returned
// reference can be kept. The values follow the member order of FrameMoveLeiras; an empty second
// value means no key.
const FrameMoveLeiras &KiegeszitesMoveLeiras()
{
    static const FrameMoveLeiras leiras{
        QStringLiteral("EllKiegeszites"),
        QString(),
        QStringLiteral("FelvetelID"),
        {QStringLiteral("KiegeszitesKezdete"), QStringLiteral("KiegeszitesVege"), QStringLiteral("PenzOsszeg"),
         QStringLiteral("PenznemID"), QStringLiteral("Megjegyzes")},
        QStringLiteral("KiegeszitesKezdete"),
    };
    return leiras;
}

const FrameMoveLeiras &OsszegBontasMoveLeiras()
{
    static const FrameMoveLeiras leiras{
        QStringLiteral("PugyLevonas"),
        QString(),
        QStringLiteral("FelvetelID"),
        {QStringLiteral("LevonasJogcimID"), QStringLiteral("LevonasKezdete"), QStringLiteral("LevonasVege"),
         QStringLiteral("SzocTamID"), QStringLiteral("Szazalek"), QStringLiteral("Osszeg"),
         QStringLiteral("CelJogiSzemelyID"), QStringLiteral("CelUgyfelID"), QStringLiteral("Kifizetes"),
         QStringLiteral("LevonasUtalasa"), QStringLiteral("PugyUtalasTipusID"), QStringLiteral("FogyasztoiSzam"),
         QStringLiteral("FizetoKod"), QStringLiteral("Azonosito3"), QStringLiteral("Azonosito4")},
        QStringLiteral("LevonasKezdete"),
    };
    return leiras;
}

const FrameMoveLeiras &KornyezetVizsgalatMoveLeiras()
{
    static const FrameMoveLeiras leiras{
        QStringLiteral("EllKornyezetVizsgalat"),
        QString(),
        QStringLiteral("FelvetelID"),
        {QStringLiteral("Datum1"), QStringLiteral("Vegezte1"), QStringLiteral("Eredmeny1"), QStringLiteral("Datum2"),
         QStringLiteral("Vegezte2"), QStringLiteral("Eredmeny2")},
        QStringLiteral("Datum1"),
    };
    return leiras;
}

// FelulvizsgalatID is both key and load order, and must stay out of the column list. ElbirAzon,
// SubReady and DONTES_TIPUSA have to stay in it, since FelulvizsgService queries the temporary
// table for them.
const FrameMoveLeiras &FelulvizsgalatMoveLeiras()
{
    static const FrameMoveLeiras leiras{
        QStringLiteral("EllFelulvizsgalat"),
        QStringLiteral("FelulvizsgalatID"),
        QStringLiteral("FelvetelID"),
        {QStringLiteral("Datum"), QStringLiteral("VegezteDolgozoID"), QStringLiteral("Ugyiratszam"),
         QStringLiteral("EgyFoJov"), QStringLiteral("PenznemID"), QStringLiteral("EllenorDolgozoID"),
         QStringLiteral("ErvenyesTol"), QStringLiteral("ErvenyesIG"), QStringLiteral("HatKelte"),
         QStringLiteral("HatJogero"), QStringLiteral("ElbirAzon"), QStringLiteral("SubReady"),
         QStringLiteral("UGYLETTIPUS"), QStringLiteral("DONTES_TIPUSA"), QStringLiteral("MegszDatum"),
         QStringLiteral("TovabbDatum"), QStringLiteral("MegszOkaID"), QStringLiteral("FelulvizsgOka")},
        QStringLiteral("FelulvizsgalatID"),
    };
    return leiras;
}

// The parameter names differ from the defaults. The parameter called ID carries the grant and has
// nothing to do with the key column of the same name.
const FrameMoveLeiras &OnkentesMunkaMoveLeiras()
{
    static const FrameMoveLeiras leiras{
        QStringLiteral("EllOnkentesMunka"),
        QStringLiteral("ID"),
        QStringLiteral("FelvetelID"),
        {QStringLiteral("Kezdete"), QStringLiteral("Vege"), QStringLiteral("Oraszam"), QStringLiteral("Reszletek")},
        QStringLiteral("ID"),
        QStringLiteral("table"),
        QStringLiteral("ID"),
        QStringLiteral("nstate"),
    };
    return leiras;
}

namespace {

struct Mozgatas {
    FelvetelFrame frame;
    const char *nev;
    const FrameMoveLeiras &(*leiras)();
};
// Both the C++ entry point and the registration walk this list, so a new frame needs a line here
// besides its enum value and description.
const Mozgatas mozgatasok[] = {
    {FelvetelFrame::Kiegeszites, "EllKiegeszitesMove", &KiegeszitesMoveLeiras},
    {FelvetelFrame::OsszegBontas, "EllOsszegBontasMove", &OsszegBontasMoveLeiras},
    {FelvetelFrame::KornyezetVizsgalat, "EllKornyezetVizsgalatMove", &KornyezetVizsgalatMoveLeiras},
    {FelvetelFrame::Felulvizsgalat, "EllFelulvizsgalatMove", &FelulvizsgalatMoveLeiras},
    {FelvetelFrame::OnkentesMunka, "EllOnkentesMunkaMove", &OnkentesMunkaMoveLeiras},
};

} // namespace

// The parameter names come from the description itself, so FrameMove finds the values under the
// names it asks for.
RoutineResult FrameMoveFuttatas(const QSqlDatabase &db, const QString &nev, const FrameMoveLeiras &l,
                                const QString &tabla, const QVariant &mester, int allapot)
{
    return RoutineRegistry::run(db, nev, [&l](RoutineCall &c) { return FrameMove(c, l); },
                                {{l.TablaParam, tabla}, {l.FelvetelParam, mester}, {l.AllapotParam, allapot}});
}

RoutineResult FelvetelFrameMove(const QSqlDatabase &db, FelvetelFrame frame, const QString &tabla,
                                const QVariant &felvetelID, int allapot)
{
    for (const Mozgatas &m : mozgatasok)
        if (m.frame == frame)
            return FrameMoveFuttatas(db, QString::fromLatin1(m.nev), m.leiras(), tabla, felvetelID, allapot);
    // Reached when no line of the list has the frame; the caller gets an error code and no
    // exception.
    RoutineResult none;
    none.code = DbError::NoSuchRoutine;
    return none;
}

void registerFrameMoveRoutines()
{
    auto &r = RoutineRegistry::instance();
    for (const Mozgatas &m : mozgatasok) {
        const QString nev = QString::fromLatin1(m.nev);
        const FrameMoveLeiras &(*leiras)() = m.leiras;
        // The function pointer is captured by value because the local variable ends with each pass
        // of the loop while the registered routine stays callable.
        r.add(nev, [leiras](RoutineCall &c) { return FrameMove(c, leiras()); });
        const FrameMoveLeiras &l = leiras();
        r.setParameters(nev, {l.TablaParam, l.FelvetelParam, l.AllapotParam});
    }
}
