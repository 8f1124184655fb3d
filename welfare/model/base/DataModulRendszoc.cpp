/*
 * Maps the four snapshot operations onto one database routine and remembers the key of the last
 * one that ran. The key and the deletion flag are in-out arguments, assigned here only after the
 * routine has succeeded.
 */
#include "welfare/model/base/DataModulRendszoc.h"

#include "database/Routines.h"
#include "welfare/model/meanstest/FogyEgysegRoutines.h"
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
    RoutineResult r;
    switch (nState) {
    case TtCreate: r = LftUgyfelParamTemp(m_db, 0, QString(), QVariant(), QVariant(), 0); break;
    case TtLoad:
    case TtSave:
        if (!SnapshotosForma(nEllFormaID))
            return false;
        r = LftUgyfelParamTemp(m_db, nState, ttnev, felvetelId, kerelemId, torleshiba);
        break;
    case TtDrop: r = LftUgyfelParamTemp(m_db, 3, ttnev, QVariant(), QVariant(), torleshiba); break;
    default: return false;
    }
    if (!r.ok())
        throw DatasetError(r.failureText(), r.code);
    // Only a create takes its key from the first cell of the routine's result; the other
    // operations go on with the key they were given.
    m_ttnev = nState == TtCreate ? r.rows.value(0, 0).toString() : ttnev;
    ttnev = m_ttnev;
    torleshiba = 0;
    return true;
}
