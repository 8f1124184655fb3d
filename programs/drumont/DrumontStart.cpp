#include "programs/drumont/DrumontStart.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/SessionToken.h"
#include "payments/model/runs/PugyRun.h"
#include "programs/somarin/SomarinStart.h"

void RegisterDrumontParts()
{
    RegisterWelfareParts();
    // Claims of a payout whose program is gone are released at the next start.
    registerSessionCleanUpStep(QStringLiteral("PugyPenzugyBontas"), [](QSqlDatabase &db) {
        return PugyRun::PugyReleaseGoneClaims(db, programIdentity().ProgramType);
    });
}
