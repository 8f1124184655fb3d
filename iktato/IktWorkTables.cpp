/*
 * Makes temporary work tables and ties the life of each to a C++ object. A maker function supplies
 * a # name and a column list; the constructor derives the real name from a fresh number and
 * creates the table, and the destructor drops it. Column types that depend on the engine come from
 * the connection's dialect, which is also told of the create and drop statements through
 * noteStatement.
 */
#include "iktato/IktWorkTables.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

void execTempDdl(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DatasetError(q.lastError().text(), Dialect::of(db).errorCode(q.lastError()));
    // Reached only after success, so a refused statement is not reported to the dialect.
    Dialect::of(db).noteStatement(db, sql);
}

QString boolColumn(const Dialect &d)
{
    return d.columnType(FieldKind::Boolean) + QStringLiteral(" DEFAULT 0");
}

// Both committee tables share this layout and differ in their name and in bookColumn, which is
// IktselejtID or IktLeveltarID.
std::unique_ptr<IktTempTable> membersTable(QSqlDatabase db, const QString &hashName, const QString &bookColumn)
{
    const Dialect &d = Dialect::of(db);
    return std::make_unique<IktTempTable>(db, hashName,
                                          QStringLiteral("ID %1, %2 INTEGER, IktTagID INTEGER, MunkakorID INTEGER")
                                              .arg(d.autoIncrementKey(), bookColumn));
}

} // namespace

IktTempTable::IktTempTable(QSqlDatabase db, const QString &hashName, const QString &columnsDdl)
    : m_db(std::move(db)),
      m_columns(columnsDdl)
{
    // Works from m_db because the parameter db has been moved from.
    const Dialect &d = Dialect::of(m_db);
    m_name = d.tempTableName(hashName, Dialect::newTempNumber());
    // If the engine refuses, the exception leaves the constructor and the destructor doesn't run,
    // so no drop is tried.
    execTempDdl(m_db, d.createTempTable(m_name, m_columns));
}

// A destructor must not throw, so the drop bypasses execTempDdl and its outcome is ignored. On a
// closed connection there is nothing left to drop.
IktTempTable::~IktTempTable()
{
    if (m_db.isOpen()) {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("DROP TABLE ") + m_name);
        Dialect::of(m_db).noteStatement(m_db, q.lastQuery());
    }
}

// Reuses the stored name and column list, so SQL text built from name() still fits afterwards.
void IktTempTable::recreate()
{
    execTempDdl(m_db, QStringLiteral("DROP TABLE ") + m_name);
    execTempDdl(m_db, Dialect::of(m_db).createTempTable(m_name, m_columns));
}

std::unique_ptr<IktTempTable> CreateIktkapjaktmp(QSqlDatabase db)
{
    const Dialect &d = Dialect::of(db);
    // This one text fills all four %1 places below, so those flags start at 0 instead of null.
    const QString b = boolColumn(d);
    return std::make_unique<IktTempTable>(
        db, QStringLiteral("#Iktkapjaktmp"),
        QStringLiteral("IktKapjaID INTEGER, IktAlszamID INTEGER, IKPSorszam INTEGER, IKPUgyfelID INTEGER, "
                       "IKPJogiSzemelyID INTEGER, IKPFeladva %1, IKPev INTEGER, IktPeloadoID INTEGER, "
                       "IKPSzervezetiID INTEGER, IKPFeladoKonyvbe %1, IKPAtveve %1, IKPkijelol %1, "
                       "IKPAllapotID INTEGER DEFAULT 1, Nev VARCHAR(50), Irszam VARCHAR(6), TelepulesNev VARCHAR(50), "
                       "UtcaNev VARCHAR(50), Hazszam VARCHAR(20), Allapot VARCHAR(20), Muvelet INTEGER DEFAULT 0")
            .arg(b));
}

std::unique_ptr<IktTempTable> CreateIktcsopalszam(QSqlDatabase db)
{
    const Dialect &d = Dialect::of(db);
    return std::make_unique<IktTempTable>(
        db, QStringLiteral("#Iktcsopalszam"),
        QStringLiteral("KozosID INTEGER, sorszam INTEGER DEFAULT 0, kijelol %1").arg(boolColumn(d)));
}

std::unique_ptr<IktTempTable> CreateIktcsopfoszam(QSqlDatabase db)
{
    const Dialect &d = Dialect::of(db);
    return std::make_unique<IktTempTable>(
        db, QStringLiteral("#Iktcsopfoszam"),
        QStringLiteral("IktFoszamID INTEGER, sorszam INTEGER DEFAULT 0, kijelol %1").arg(boolColumn(d)));
}

std::unique_ptr<IktTempTable> CreateIRIMPORTUGYFELEK(QSqlDatabase db)
{
    const Dialect &d = Dialect::of(db);
    // Rows get their ID from the dialect's key definition as they are inserted; KozosID starts at
    // 0, not null.
    return std::make_unique<IktTempTable>(
        db, QStringLiteral("#IRIMPORTUGYFELEK"),
        QStringLiteral("ID %1, sorszam INTEGER DEFAULT 0, Adozoazon VARCHAR(6), Nev VARCHAR(30), Irsz VARCHAR(4), "
                       "Utca VARCHAR(30), Ugytipus VARCHAR(2), UgytipusID INTEGER, Eloado VARCHAR(2), "
                       "Ugyiratsz VARCHAR(20), Iktatva VARCHAR(1), Adotargy VARCHAR(15), Sorsz VARCHAR(4), "
                       "Naplo VARCHAR(3), Hatszam INTEGER, KozosID INTEGER DEFAULT 0, kijelol %2")
            .arg(d.autoIncrementKey(), boolColumn(d)));
}

std::unique_ptr<IktTempTable> CreateIktselejtagok(QSqlDatabase db)
{
    return membersTable(std::move(db), QStringLiteral("#Iktselejtagok"), QStringLiteral("IktselejtID"));
}

std::unique_ptr<IktTempTable> CreateIktLeveltarozoktagok(QSqlDatabase db)
{
    return membersTable(std::move(db), QStringLiteral("#IktLeveltarozoktagok"), QStringLiteral("IktLeveltarID"));
}
