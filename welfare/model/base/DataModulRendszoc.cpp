#include "welfare/model/base/DataModulRendszoc.h"

#include "database/Routines.h"
#include "platform/data/Dataset.h"

TDataModulRendszoc::TDataModulRendszoc(const QSqlDatabase &db)
    : m_db(db)
{
}

bool TDataModulRendszoc::SnapshotosForma(int nEllFormaID)
{
    return nEllFormaID == 2103 || nEllFormaID == 2201 || nEllFormaID == 5001 || nEllFormaID == 5002;
}

bool TDataModulRendszoc::ttablak(int nState, QString &ttnev, int &torleshiba, int nEllFormaID,
                                 const QVariant &kerelemId, const QVariant &felvetelId)
{
    QVariantMap params;
    switch (nState) {
    case TtCreate:
        params = {{QStringLiteral("TEMPTABLE"), QString()},
                  {QStringLiteral("NSTATE"), 0},
                  {QStringLiteral("torleshiba"), 0}};
        break;
    case TtLoad:
    case TtSave:
        if (!SnapshotosForma(nEllFormaID))
            return false;
        params = {{QStringLiteral("NFELVETELID"), felvetelId},
                  {QStringLiteral("NKERELEMID"), kerelemId},
                  {QStringLiteral("TEMPTABLE"), ttnev},
                  {QStringLiteral("NSTATE"), nState},
                  {QStringLiteral("torleshiba"), torleshiba}};
        break;
    case TtDrop:
        params = {{QStringLiteral("TEMPTABLE"), ttnev},
                  {QStringLiteral("NSTATE"), 3},
                  {QStringLiteral("torleshiba"), torleshiba}};
        break;
    default: return false;
    }
    const RoutineResult r = RoutineRegistry::instance().call(m_db, QStringLiteral("EllLftUgyfelParamTemp"), params);
    if (!r.ok())
        throw DatasetError(r.message.isEmpty() ? QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(r.code)
                                               : r.message,
                           r.code);
    m_ttnev = nState == TtCreate ? r.rows.value(0, 0).toString() : ttnev;
    ttnev = m_ttnev;
    torleshiba = 0;
    return true;
}
