/*
 * Forwards parameterised SQL and parameter access to the connection owned by DataModule1, which
 * must exist before a method here is called. The object holds no state of its own.
 */
#include "gyvszoc/oep/DataModuleDLL.h"

#include "common/base/DataModule.h"
#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"

TDataModule2::TDataModule2(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule2"));
}

QString TDataModule2::RunSql(const QString &s, const QVariantList &binds) const
{
    // Null and an empty string come out alike here; callers that must tell them apart use Run_Sql.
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
    // Names are cut as well, so two names sharing their first 50 characters address the same
    // parameter.
    const RoutineResult r = RoutineRegistry::instance().call(
        db, QStringLiteral("SetStrDBParam"),
        {{QStringLiteral("@PARAMNAME"), name.left(50)}, {QStringLiteral("@STRVALUE"), value.left(50)}});
    if (!r.ok())
        throw DatasetError(r.message, r.code);
}
