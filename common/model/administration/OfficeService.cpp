/*
 * Moves an office's sites between the permanent table and a window's work table, and turns typed
 * settlement and street names into register keys. The move is one function with two entrances, the
 * routine registered by name and the C++ call, so both follow the same rules. The address
 * functions go from the most exact match to looser ones and insert a row only when all of them
 * fail. They look up and write in separate statements, so they rely on the caller's transaction to
 * keep the steps together.
 */
#include "common/model/administration/OfficeService.h"
#include "common/model/base/DataModuleOn.h"
#include "common/model/base/DatabaseErrorText.h"

#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QSqlError>
#include <QSqlQuery>

#include <QRegularExpression>

namespace {

const QString SitesTable = QStringLiteral("CSSIntezmenyTelephelyCimek");
// Both copy directions use this one list for the target and the source columns, so the values stay
// paired by position. ID is left out, since the rows are inserted as new ones.
const QString SiteColumns = QStringLiteral("TelepulesID, UtcaID, Hazszam, Epulet, Lepcsohaz, Emelet, Ajto, "
                                           "AzonositoSzam, Tel, Fax, Email, Web");

int intezmenyTelephelyMove(RoutineCall &c, const QString &table, const QVariant &id, int muvelet)
{
    // A table name cannot be bound as a parameter and goes into the SQL text, so it must pass this
    // test before any statement is built. The results are 0 for done, 1 for a refused table name,
    // 2 for a missing office and 3 for an unknown muvelet.
    if (!IsWorkTableName(table))
        return 1;
    switch (muvelet) {
    case 1:
        // Emptying the work table first lets a repeated fill replace the rows instead of doubling
        // them.
        c.exec(QStringLiteral("DELETE FROM %1").arg(table));
        c.exec(
            QStringLiteral("INSERT INTO %1 (IntezmenyID, %2) SELECT IntezmenyID, %2 FROM %3 WHERE IntezmenyID = ? "
                           "ORDER BY ID")
                .arg(table, SiteColumns, SitesTable),
            {id});
        return 0;
    case 2:
        // A comparison with NULL matches no row, so without this the DELETE would remove nothing
        // and the INSERT would add sites belonging to no office.
        if (id.isNull())
            return 2;
        // The office's sites are replaced as a whole, so a site removed from the work table
        // disappears here too. The DELETE must come before the INSERT, or it would take the new
        // rows as well.
        c.exec(QStringLiteral("DELETE FROM %1 WHERE IntezmenyID = ?").arg(SitesTable), {id});
        // Rows entered before the office had a key belong to it as well.
        c.exec(QStringLiteral("INSERT INTO %1 (IntezmenyID, %2) SELECT ?, %2 FROM %3 ORDER BY ID")
                   .arg(SitesTable, SiteColumns, table),
               {id});
        return 0;
    case 3: c.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table)); return 0;
    default: return 3;
    }
}

} // namespace

RoutineResult IntezmenyTelephelyMozgatas(const QSqlDatabase &db, const QString &table, const QVariant &intezmenyID,
                                         int muvelet)
{
    return RoutineRegistry::run(db, SpIntezmenyTelephelyMoveName,
                                [&](RoutineCall &c) { return intezmenyTelephelyMove(c, table, intezmenyID, muvelet); });
}

void registerIntezmenyRoutines()
{
    // @table: the work table; @IntezmenyID: the office; @muvelet: 1 fill, 2 write back, 3 drop.
    RoutineRegistry::instance().add(SpIntezmenyTelephelyMoveName, [](RoutineCall &c) {
        return intezmenyTelephelyMove(c, c.param(QStringLiteral("table")).toString(),
                                      c.param(QStringLiteral("IntezmenyID")), c.param(QStringLiteral("muvelet")).toInt());
    });
}

namespace {

// Gives a null value both when there is no row and when the value found is NULL. It also runs the
// inserts that return their new key.
QVariant firstValue(QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = RunQueryOn(db, sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

void checkLength(const QString &text, int size, const QString &label)
{
    // The size is counted in UTF-16 units, and a text of exactly the limit passes. The callers
    // test before their first query, so a text that is too long leaves the register untouched.
    if (text.size() > size)
        throw DatasetError(QStringLiteral("A(z) \"%1\" legfeljebb %2 karakter lehet!").arg(label).arg(size));
}

QVariant textOrNull(const QString &text)
{
    // The null carries the string type, so the parameter is bound as a text even when it has no
    // value.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace

QVariant ResolveTypedTelepules(QSqlDatabase db, const QString &irSzam, const QString &telepulesNev)
{
    const QString postcode = irSzam.trimmed();
    const QString name = telepulesNev.trimmed();
    checkLength(postcode, 10, QStringLiteral("Irányítószám"));
    checkLength(name, 250, QStringLiteral("Településnév"));
    if (name.isEmpty()) {
        // A postcode alone cannot pick a settlement, so it is an error, while both fields empty
        // simply mean no settlement.
        if (!postcode.isEmpty())
            throw DatasetError(QStringLiteral("Az irányítószámhoz adja meg a település nevét is!"));
        return QVariant();
    }
    const Dialect &d = Dialect::of(db);
    // Without a postcode any settlement of the name will do.
    QVariant id = postcode.isEmpty()
        ? firstValue(db,
                     QStringLiteral("SELECT TelepulesID FROM CimTelepules WHERE TelepulesNev = ? ORDER BY TelepulesID"),
                     {name})
        : firstValue(db,
                     QStringLiteral("SELECT TelepulesID FROM CimTelepules WHERE TelepulesNev = ? AND %1 = ? ORDER BY "
                                    "TelepulesID")
                         .arg(d.isnull(QStringLiteral("IrSzam"), QStringLiteral("''"))),
                     {name, postcode});
    // For 1234 and "Minta" the query above looks for a Minta with 1234. This one then takes a
    // Minta whose postcode is NULL or empty and gives it 1234. A Minta with 5678 fits neither, so
    // a new row is added beside it.
    if (id.isNull() && !postcode.isEmpty()) {
        // A settlement of the name entered without a postcode gets this one.
        id = firstValue(
            db,
            QStringLiteral("SELECT TelepulesID FROM CimTelepules WHERE TelepulesNev = ? AND %1 = '' ORDER BY "
                           "TelepulesID")
                .arg(d.isnull(QStringLiteral("IrSzam"), QStringLiteral("''"))),
            {name});
        if (!id.isNull()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE CimTelepules SET IrSzam = ? WHERE TelepulesID = ?"));
            q.addBindValue(postcode);
            q.addBindValue(id);
            if (!q.exec())
                throw DatabaseError(d, q.lastError());
        }
    }
    // The new row's key comes back from the INSERT itself, so no second lookup is needed.
    if (id.isNull())
        id = firstValue(db,
                        d.insertReturning(QStringLiteral("CimTelepules"),
                                          {QStringLiteral("IrSzam"), QStringLiteral("TelepulesNev")},
                                          QStringLiteral("TelepulesID")),
                        {textOrNull(postcode), name});
    return id;
}

QVariant ResolveTypedUtca(QSqlDatabase db, const QVariant &telepulesID, const QString &utcaNev)
{
    const QString name = utcaNev.trimmed();
    checkLength(name, 50, QStringLiteral("Közterület neve"));
    if (name.isEmpty())
        return QVariant();
    const Dialect &d = Dialect::of(db);
    // SQL's "= NULL" is never true, so a street without a settlement needs IS NULL. That form has
    // no placeholder, so the settlement is bound only in the other case.
    const bool inSettlement = !telepulesID.isNull();
    QVariantList binds{name};
    if (inSettlement)
        binds << telepulesID;
    QVariant id = firstValue(
        db,
        QStringLiteral("SELECT CU.UtcaID FROM CimUtca AS CU WHERE CU.KozteruletNev = ? AND %1 ORDER "
                       "BY CU.UtcaID")
            .arg(inSettlement ? QStringLiteral("CU.TelepulesID = ?") : QStringLiteral("CU.TelepulesID IS NULL")),
        binds);
    if (id.isNull()) {
        // As the street list shows it: the name with the kind of public place.
        const QString shown = d.concat({QStringLiteral("CU.KozteruletNev"), QStringLiteral("' '"),
                                        d.isnull(QStringLiteral("CKJ.Megnevezes"), QStringLiteral("''"))});
        id = firstValue(db,
                        QStringLiteral("SELECT CU.UtcaID FROM CimUtca AS CU LEFT OUTER JOIN CimKozterJellege AS CKJ ON "
                                       "CU.JellegID = CKJ.KozJellegID WHERE TRIM(%1) = ? ORDER BY CU.UtcaID")
                            .arg(shown),
                        {name});
    }
    // The typed text goes into both name columns, so typing it again for the same settlement is
    // answered by the first lookup.
    if (id.isNull())
        id = firstValue(db,
                        d.insertReturning(
                            QStringLiteral("CimUtca"),
                            {QStringLiteral("TelepulesID"), QStringLiteral("KozteruletNev"), QStringLiteral("UtcaNev")},
                            QStringLiteral("UtcaID")),
                        {inSettlement ? telepulesID : QVariant(QMetaType::fromType<int>()), name, name});
    return id;
}
