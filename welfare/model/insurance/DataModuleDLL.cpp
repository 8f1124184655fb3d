#include "welfare/model/insurance/DataModuleDLL.h"

#include "common/model/base/DataModule.h"
#include "database/Routines.h"
#include "welfare/model/insurance/OEPJelentesService.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"

#include <atomic>

namespace {
std::atomic<int> dataModule2Szam{0};
}

TDataModule2::TDataModule2(QObject *parent)
    : QObject(parent),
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
    const QString cs = connectionString.isEmpty() && DataModule1 ? DataModule1->ConnectionString() : connectionString;
    return ConnectionString::parse(cs).open(m_connectionName, error);
}

void TDataModule2::Disconnect()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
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

QString TDataModule2::RunSql(const QString &s, const QVariantList &binds) const
{
    const QVariant v = Run_Sql(s, binds);
    return v.isNull() ? QString() : v.toString();
}

QVariant TDataModule2::Run_Sql(const QString &s, const QVariantList &binds) const
{
    return runScalar(DataModule1->adbOmnira(), s, binds);
}

void TDataModule2::sql_exec(const QString &s, const QVariantList &binds) const
{
    runStatement(DataModule1->adbOmnira(), s, binds);
}

QString TDataModule2::GetDBParams(const QString &name, const QString &defaultValue) const
{
    return DataModule1->GetStrDBParam(name, defaultValue);
}

void TDataModule2::SetDBParams(const QString &name, const QString &value) const
{
    QSqlDatabase db = DataModule1->adbOmnira();
    const RoutineResult r = SetStrDBParam(db, name.left(50), value.left(50));
    if (!r.ok())
        throw DatasetError(r.message, r.code);
}
