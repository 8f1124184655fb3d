/*
 * Copies a grant's rows between a stored table and a frame's work table, driven by a description
 * of the stored table. FrameMove checks the work table's name, quotes the identifiers, builds the
 * column list and then branches on NSTATE to load, store or clear. The grant value is bound, while
 * table and column names go into the statement text. Its own results are 1 for a refused table
 * name, 2 for storing without a grant and 3 for an unknown state.
 */
#include "gyvszoc/FrameMove.h"

#include "database/Routines.h"
#include "platform/data/Dialect.h"

#include <QRegularExpression>

namespace {

// Only a work table of this program may be named: the name goes into the statements' text.
bool fmTablaNev(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^temp_[A-Za-z0-9_]{1,100}$"));
    return pattern.match(name).hasMatch();
}

QString fmOszlopLista(const Dialect &d, const QStringList &columns, const QString &prefix = QString())
{
    QStringList out;
    for (const QString &c : columns)
        out << prefix + d.quoteIdentifier(c);
    return out.join(QStringLiteral(", "));
}

// Text that is not a number also counts as no grant, because toLongLong then gives 0.
bool fmUresFelvetel(const QVariant &v)
{
    return v.isNull() || !v.isValid() || v.toLongLong() == 0;
}

} // namespace

int FrameMove(RoutineCall &c, const FrameMoveLeiras &l)
{
    const QString tmpName = c.param(l.TablaParameter).toString();
    if (!fmTablaNev(tmpName))
        return 1;
    const Dialect &d = c.dialect();
    const QString tmp = d.quoteIdentifier(tmpName);
    const QString tabla = d.quoteIdentifier(l.Tabla);
    const QString felv = d.quoteIdentifier(l.Felvetel);
    const QVariant felvetel = c.param(l.FelvetelParameter);
    const bool kulcsos = !l.Kulcs.isEmpty();
    const QString kulcs = kulcsos ? d.quoteIdentifier(l.Kulcs) : QString();
    QStringList betolt{l.Felvetel};
    if (kulcsos)
        betolt << l.Kulcs;
    betolt << l.Oszlopok;
    switch (c.param(QStringLiteral("NSTATE")).toInt()) {
    case 1: {
        // Emptied before the grant is looked at, so loading for no grant leaves an empty table and
        // still succeeds.
        c.exec(QStringLiteral("DELETE FROM %1").arg(tmp));
        if (fmUresFelvetel(felvetel))
            return 0;
        // %2 names both the target and the source columns, so the two tables must use identical
        // column names.
        QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 = ?")
                          .arg(tmp, fmOszlopLista(d, betolt), tabla, felv);
        if (!l.Sorrend.isEmpty())
            sql += QStringLiteral(" ORDER BY %1").arg(d.quoteIdentifier(l.Sorrend));
        c.exec(sql, {felvetel});
        return 0;
    }
    case 2: {
        if (fmUresFelvetel(felvetel))
            return 2;
        const QString cols = fmOszlopLista(d, l.Oszlopok);
        if (!kulcsos) {
            c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabla, felv), {felvetel});
            // The grant is bound again here instead of being read from the work rows, which need
            // not carry it yet.
            c.exec(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, %3 FROM %4").arg(tabla, felv, cols, tmp),
                   {felvetel});
        } else {
            // Stored rows that no temporary row carries any more go first.
            c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 NOT IN (SELECT T.%3 FROM %4 T WHERE T.%3 IS "
                                  "NOT NULL)")
                       .arg(tabla, felv, kulcs, tmp),
                   {felvetel});
            QStringList sets;
            for (const QString &col : l.Oszlopok) {
                const QString q = d.quoteIdentifier(col);
                // The stored table is written out by name inside the subquery because the UPDATE
                // gives it no alias; the condition picks the work row with the same key.
                sets << QStringLiteral("%1 = (SELECT T.%1 FROM %2 T WHERE T.%3 = %4.%3)").arg(q, tmp, kulcs, tabla);
            }
            if (!sets.isEmpty())
                c.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 IN (SELECT T.%4 FROM %5 T)")
                           .arg(tabla, sets.join(QStringLiteral(", ")), felv, kulcs, tmp),
                       {felvetel});
            // Has to follow the delete: the inserted rows get keys the work table does not hold,
            // so a later delete would remove them again.
            c.exec(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, %3 FROM %4 WHERE %5 IS NULL")
                       .arg(tabla, felv, cols, tmp, kulcs),
                   {felvetel});
        }
        c.exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(tmp, felv), {felvetel});
        return 0;
    }
    case 3: c.exec(QStringLiteral("DELETE FROM %1").arg(tmp)); return 0;
    default: return 3;
    }
}

// No key is given, so storing replaces all supplements of the grant. The values follow the field
// order of FrameMoveLeiras, and the two parameter names left out keep their defaults.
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

void registerFrameMoveRoutines()
{
    auto &r = RoutineRegistry::instance();
    r.add(QStringLiteral("EllKiegeszitesMove"), [](RoutineCall &c) { return FrameMove(c, KiegeszitesMoveLeiras()); });
    r.setParameters(QStringLiteral("EllKiegeszitesMove"),
                    {QStringLiteral("SZTABLE"), QStringLiteral("NFELVETELID"), QStringLiteral("NSTATE")});
}
