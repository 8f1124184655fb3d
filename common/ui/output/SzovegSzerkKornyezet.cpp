/*
 * Collects the database, connection string and program type for starting a word processor; without
 * DataModule1 the first two keep their defaults.
 */
#include "common/ui/output/SzovegSzerkKornyezet.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"

SzovegSzerkKornyezet ProgramSzovegSzerkKornyezet()
{
    SzovegSzerkKornyezet k;
    if (DataModule1) {
        k.db = DataModule1->adbOmnira();
        k.connectionString = DataModule1->ConnectionString();
    }
    k.programType = programIdentity().ProgramType;
    return k;
}
