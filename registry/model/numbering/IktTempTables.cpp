/*
 * Creates and drops connection-private work tables whose columns are fixed here. Each public
 * creating function puts together its column definitions, with type names taken from the
 * connection's dialect, and hands them to one shared helper that forms the name, checks it and
 * creates the table. The caller keeps the returned name, since that same name is what the drop
 * function later accepts on the same connection.
 */
#include "registry/model/numbering/IktTempTables.h"
#include "common/model/base/DataModuleOn.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace IktTempTables {

namespace {

// Returns the name only after the table has been made, so a caller never holds the name of a table
// whose creation threw.
QString create(const QSqlDatabase &conn, const QString &hashName, qint64 number, const QStringList &columns)
{
    QSqlDatabase db = conn;
    const Dialect &d = Dialect::of(db);
    const QString name = d.tempTableName(hashName, number).toLower();
    // The lower-cased name is tested, exactly as it will be used and returned. The drop function
    // applies the same test, so a name refused there could never be cleaned up.
    if (!IsWorkTableName(name))
        throw DatasetError(QStringLiteral("Hibás ideiglenes táblanév: %1").arg(name));
    CreateTempTableOn(db, name, columns.join(QStringLiteral(", ")));
    return name;
}

// Holds a reference to the connection's dialect, so an instance is meant for the one creating call
// that builds the column list.
struct Types {
    explicit Types(const QSqlDatabase &conn)
        : d(Dialect::of(conn))
    {
    }
    QString vc(int n) const { return d.columnType(FieldKind::String, n); }
    // The default 0 lets a row be inserted without naming its flags; they then read as unset, not
    // null.
    QString flag() const { return d.columnType(FieldKind::Boolean) + QStringLiteral(" DEFAULT 0"); }
    const Dialect &d;
};

// Both member tables differ only in the column that holds the book's key, which the caller passes
// in; the generated ID comes first.
QStringList members(const Types &t, const QString &bookColumn)
{
    return {QStringLiteral("ID ") + t.d.autoIncrementKey(), bookColumn + QStringLiteral(" INTEGER"),
            QStringLiteral("IktTagID INTEGER"), QStringLiteral("MunkakorID INTEGER")};
}

} // namespace

// Rows inserted without Muvelet get 0 and so count as unchanged, which means code that adds or
// edits a recipient has to set it. IKPAllapotID likewise starts at 1.
QString createIktkapjaktmp(const QSqlDatabase &db, qint64 number)
{
    const Types t(db);
    return create(db, QStringLiteral("#Iktkapjaktmp"), number,
                  {QStringLiteral("IktKapjaID INTEGER"),
                   QStringLiteral("IktAlszamID INTEGER"),
                   QStringLiteral("IKPSorszam INTEGER"),
                   QStringLiteral("IKPUgyfelID INTEGER"),
                   QStringLiteral("IKPJogiSzemelyID INTEGER"),
                   QStringLiteral("IKPFeladva ") + t.flag(),
                   QStringLiteral("IKPev INTEGER"),
                   QStringLiteral("IktPeloadoID INTEGER"),
                   QStringLiteral("IKPSzervezetiID INTEGER"),
                   QStringLiteral("IKPFeladoKonyvbe ") + t.flag(),
                   QStringLiteral("IKPAtveve ") + t.flag(),
                   QStringLiteral("IKPkijelol ") + t.flag(),
                   QStringLiteral("IKPAllapotID INTEGER DEFAULT 1"),
                   QStringLiteral("Nev ") + t.vc(50),
                   QStringLiteral("Irszam ") + t.vc(6),
                   QStringLiteral("TelepulesNev ") + t.vc(50),
                   QStringLiteral("UtcaNev ") + t.vc(50),
                   QStringLiteral("Hazszam ") + t.vc(20),
                   QStringLiteral("Allapot ") + t.vc(20),
                   QStringLiteral("Muvelet INTEGER DEFAULT 0")});
}

QString createIktcsopalszam(const QSqlDatabase &db, qint64 number)
{
    const Types t(db);
    return create(db, QStringLiteral("#Iktcsopalszam"), number,
                  {QStringLiteral("KozosID INTEGER"), QStringLiteral("sorszam INTEGER DEFAULT 0"),
                   QStringLiteral("kijelol ") + t.flag()});
}

QString createIktcsopfoszam(const QSqlDatabase &db, qint64 number)
{
    const Types t(db);
    return create(db, QStringLiteral("#Iktcsopfoszam"), number,
                  {QStringLiteral("IktFoszamID INTEGER"), QStringLiteral("sorszam INTEGER DEFAULT 0"),
                   QStringLiteral("kijelol ") + t.flag()});
}

// Unlike the two group tables above, this one generates its own ID. KozosID starts at 0 while
// UgytipusID stays null until something fills it.
QString createIrImportUgyfelek(const QSqlDatabase &db, qint64 number)
{
    const Types t(db);
    return create(db, QStringLiteral("#IRIMPORTUGYFELEK"), number,
                  {QStringLiteral("ID ") + t.d.autoIncrementKey(), QStringLiteral("sorszam INTEGER DEFAULT 0"),
                   QStringLiteral("Adozoazon ") + t.vc(6), QStringLiteral("Nev ") + t.vc(30),
                   QStringLiteral("Irsz ") + t.vc(4), QStringLiteral("Utca ") + t.vc(30),
                   QStringLiteral("Ugytipus ") + t.vc(2), QStringLiteral("UgytipusID INTEGER"),
                   QStringLiteral("Eloado ") + t.vc(2), QStringLiteral("Ugyiratsz ") + t.vc(20),
                   QStringLiteral("Iktatva ") + t.vc(1), QStringLiteral("Adotargy ") + t.vc(15),
                   QStringLiteral("Sorsz ") + t.vc(4), QStringLiteral("Naplo ") + t.vc(3),
                   QStringLiteral("Hatszam INTEGER"), QStringLiteral("KozosID INTEGER DEFAULT 0"),
                   QStringLiteral("kijelol ") + t.flag()});
}

QString createSelejttagoktmp(const QSqlDatabase &db, qint64 number)
{
    return create(db, QStringLiteral("#Iktselejttagoktmp"), number, members(Types(db), QStringLiteral("IktselejtID")));
}

QString createLeveltarozotagoktmp(const QSqlDatabase &db, qint64 number)
{
    return create(db, QStringLiteral("#Iktleveltarozotagoktmp"), number,
                  members(Types(db), QStringLiteral("IktLeveltarID")));
}

// Does nothing on a closed connection or for a name that fails the work table test, so it can be
// called with an empty name. The test matters because the name goes into the SQL as text.
void dropTempTable(const QSqlDatabase &conn, const QString &name)
{
    QSqlDatabase db = conn;
    if (!db.isOpen() || !IsWorkTableName(name))
        return;
    const QString sql = QStringLiteral("DROP TABLE IF EXISTS %1").arg(name);
    QSqlQuery q(db);
    // Noted with the dialect only once the drop has succeeded.
    if (q.exec(sql))
        Dialect::noteStatement(db, sql);
}

} // namespace IktTempTables
