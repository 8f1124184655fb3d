#include "common/model/legalpersons/JogiSzemelyRoutines.h"

#include "common/model/legalpersons/JogiSzemelyService.h"
#include "database/Routines.h"

#include <QSet>
#include <QSqlDriver>

namespace {

// @JogiSzemelyID: the legal person (0: a new one); @Irany: 1 loads the buffer with the legal
// person's rows, 2 makes the stored rows equal to the buffer; @TablaNev: the window's own
// buffer of the kind. Rows of the buffer whose key is a stored row of the legal person keep
// it; the others (provisional keys below 0 among them) get theirs from the table's identity.
int JSzMove(RoutineCall &c, JSzPuffer::Fajta fajta, const QString &name, const QVariant &id, int irany)
{
    if (!JSzPuffer::IsPufferName(fajta, name))
        return JSzHibasTablaNev;
    const QString buffer = c.db().driver()->escapeIdentifier(name, QSqlDriver::TableName);
    const QString tabla = JSzPuffer::Tabla(fajta);
    const QString kulcs = JSzPuffer::Kulcs(fajta);
    const QStringList oszlopok = JSzPuffer::Oszlopok(fajta);
    const QStringList adatok = oszlopok.mid(1);
    const qint64 jogiSzemelyID = id.isNull() ? 0 : id.toLongLong();
    switch (irany) {
    case 1:
        c.exec(QStringLiteral("DELETE FROM %1").arg(buffer));
        if (jogiSzemelyID != 0)
            c.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE JogiSzemelyID = ? ORDER BY %4")
                       .arg(buffer, oszlopok.join(QStringLiteral(", ")), tabla, kulcs),
                   {jogiSzemelyID});
        return 0;
    case 2: {
        if (jogiSzemelyID <= 0)
            return JSzNincsJogiSzemely;
        c.exec(QStringLiteral("DELETE FROM %1 WHERE JogiSzemelyID = ? AND %2 NOT IN (SELECT %2 FROM %3)")
                   .arg(tabla, kulcs, buffer),
               {jogiSzemelyID});
        QSet<qint64> stored;
        const RowSet meglevo = c.select(QStringLiteral("SELECT %1 FROM %2 WHERE JogiSzemelyID = ?").arg(kulcs, tabla),
                                        {jogiSzemelyID});
        for (const QVariantList &row : meglevo.rows)
            stored.insert(row.value(0).toLongLong());
        const RowSet puffer = c.select(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(oszlopok.join(QStringLiteral(", ")), buffer, kulcs));
        QStringList sets;
        for (const QString &o : adatok)
            sets << o + QStringLiteral(" = ?");
        const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND JogiSzemelyID = ?")
                                   .arg(tabla, sets.join(QStringLiteral(", ")), kulcs);
        const QString insert = QStringLiteral("INSERT INTO %1 (JogiSzemelyID, %2) VALUES (?%3)")
                                   .arg(tabla, adatok.join(QStringLiteral(", ")),
                                        QStringLiteral(", ?").repeated(int(adatok.size())));
        // New rows in the buffer's order: a provisional key -1 was added before -2.
        QList<QVariantList> ujak;
        for (const QVariantList &row : puffer.rows) {
            const qint64 key = row.value(0).toLongLong();
            if (key > 0 && stored.contains(key)) {
                QVariantList binds = row.mid(1);
                binds << key << jogiSzemelyID;
                c.exec(update, binds);
            } else {
                ujak << row;
            }
        }
        std::stable_sort(ujak.begin(), ujak.end(), [](const QVariantList &a, const QVariantList &b) {
            const qint64 ka = a.value(0).toLongLong(), kb = b.value(0).toLongLong();
            // Stored-looking keys first in their order, then provisional ones from -1 down.
            if ((ka > 0) != (kb > 0))
                return ka > 0;
            return ka > 0 ? ka < kb : ka > kb;
        });
        for (const QVariantList &row : ujak) {
            QVariantList binds{jogiSzemelyID};
            binds << row.mid(1);
            c.exec(insert, binds);
        }
        return 0;
    }
    default: return JSzHibasIrany;
    }
}

int JSzMoveByName(RoutineCall &c, JSzPuffer::Fajta fajta)
{
    return JSzMove(c, fajta, c.param(QStringLiteral("TablaNev")).toString(), c.param(QStringLiteral("JogiSzemelyID")),
                   c.param(QStringLiteral("Irany")).toInt());
}

} // namespace

RoutineResult JSzMozgatas(const QSqlDatabase &db, JSzPuffer::Fajta fajta, const QString &tabla,
                          const QVariant &jogiSzemelyID, int irany)
{
    return RoutineRegistry::run(db, JSzPuffer::MoveName(fajta),
                                [&](RoutineCall &c) { return JSzMove(c, fajta, tabla, jogiSzemelyID, irany); });
}

void registerJogiSzemelyRoutines()
{
    RoutineRegistry::instance().add(JSzTelephelyMoveName,
                                    [](RoutineCall &c) { return JSzMoveByName(c, JSzPuffer::Telephely); });
    // @ERROR: kept for the callers, not read.
    RoutineRegistry::instance().add(JSzBankSzamlaMoveName,
                                    [](RoutineCall &c) { return JSzMoveByName(c, JSzPuffer::Bankszamla); });
}
