/*
 * Works with two database connections known by name: the program's shared one, on which the SQL
 * and parameter helpers run, and one of its own that Connect opens and Disconnect removes. The
 * helpers do not need Connect; ADOConnection1 does.
 */
#include "welfare/model/insurance/DataModuleDLL.h"

#include "common/model/base/DataModuleOn.h"
#include "database/Routines.h"
#include "welfare/model/insurance/OEPJelentesService.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"

#include <atomic>

namespace {
// Atomic, so modules created on different threads still get different connection names.
std::atomic<int> dataModule2Szam{0};
}

TDataModule2::TDataModule2(QString sharedConnectionName, QObject *parent)
    : QObject(parent),
      m_sharedConnectionName(std::move(sharedConnectionName)),
      m_connectionName(QStringLiteral("ADOConnection1_%1").arg(++dataModule2Szam))
{
    setObjectName(QStringLiteral("DataModule2"));
}

TDataModule2::~TDataModule2()
{
    Disconnect();
}

bool TDataModule2::Connect(const QString &connectionString, QString *error)
{
    return ConnectionString::parse(connectionString).open(m_connectionName, error);
}

void TDataModule2::Disconnect()
{
    // Makes a repeated call harmless, such as the destructor's after an explicit Disconnect.
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        // The handle must be gone before removeDatabase, which otherwise warns that the connection
        // is still in use; hence the inner block. The false argument keeps the lookup from opening
        // a closed connection.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool TDataModule2::Connected() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase TDataModule2::ADOConnection1() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlDatabase TDataModule2::shared() const
{
    return QSqlDatabase::database(m_sharedConnectionName, false);
}

QString TDataModule2::RunSql(const QString &s, const QVariantList &binds) const
{
    const QVariant v = Run_Sql(s, binds);
    return v.isNull() ? QString() : v.toString();
}

QVariant TDataModule2::Run_Sql(const QString &s, const QVariantList &binds) const
{
    return runScalar(shared(), s, binds);
}

void TDataModule2::sql_exec(const QString &s, const QVariantList &binds) const
{
    runStatement(shared(), s, binds);
}

QString TDataModule2::GetDBParams(const QString &name, const QString &defaultValue) const
{
    return GetStrDBParamOn(shared(), name, defaultValue);
}

void TDataModule2::SetDBParams(const QString &name, const QString &value) const
{
    QSqlDatabase db = shared();
    const RoutineResult r = SetStrDBParam(db, name.left(50), value.left(50));
    // A failed store is raised as an exception, since the method returns nothing.
    r.throwIfFailed();
}
