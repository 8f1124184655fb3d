/*
 * Collects the data of a payment letter in one read transaction, then writes it out as a single
 * batch: the master values first, then a numbered entry for each participant. WriteWPFileDM does
 * the whole job in one call through a temporary object.
 */
#include "payments/ui/letters/SzovegSzerkPenzugy.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/output/IniCreate.h"
#include "common/ui/base/Progress.h"
#include "payments/model/letters/PugySzovegSzerk.h"
#include "platform/data/ReadTransaction.h"

#include <QPointer>
#include <memory>

TdmSzovegSzerkPenzugy::TdmSzovegSzerkPenzugy(QObject *pOwner)
    : QObject(pOwner),
      m_owner(pOwner)
{
}

bool TdmSzovegSzerkPenzugy::WriteFile(int nIntezkedesID, int nKerelemID)
{
    ScopedProgress progress(m_owner, QStringLiteral("Adatok előkészítése"), 100);
    const auto pozicio = [&progress](int n) { progress.SetPosition(n); };

    PugySzovegSzerk::Kerdes kerdes;
    kerdes.intezkedesId = nIntezkedesID;
    kerdes.kerelemId = nKerelemID;
    kerdes.office = programIdentity().SelectedOffice;
    kerdes.ma = QDate::currentDate();

    PugySzovegSzerk::Adatok adatok;
    int n = 0;
    {
        const QSqlDatabase db = DataModule1->adbOmnira();
        // The block ends the transaction before the file is written.
        ReadTransaction tranzakcio(db);
        adatok = PugySzovegSzerk::Gyujt(db, kerdes, [&](int p) {
            // Kept so that the later steps continue from here: after 60 come 70 and 75.
            n = p;
            pozicio(p);
        });
    }

    // One write of the whole file.
    ClearIniFile();
    IniCreateBatch batch;
    ClearIniFile();
    bool ok = AddMaster(adatok.master);
    pozicio(n += 10);
    int sorszam = 0;
    // The call stands before "&& ok", so one failure does not skip the remaining participants.
    for (const QStringList &resztvevo : adatok.resztvevok)
        ok = AddDetail(++sorszam, QString::fromLatin1(PugySzovegSzerk::ResztvevokValtozo), resztvevo) && ok;
    pozicio(n += 5);
    ok = batch.commit() && ok;
    pozicio(100);
    return ok;
}

bool TdmSzovegSzerkPenzugy::WriteWPFileDM(QObject *pOwner, int nUser, int nIntezkedesID, int nKerelemID)
{
    std::unique_ptr<TdmSzovegSzerkPenzugy> dm(new TdmSzovegSzerkPenzugy(pOwner));
    // The unique_ptr must be the only owner; the progress display still uses m_owner.
    dm->setParent(nullptr);
    dm->pUserID = nUser;
    return dm->WriteFile(nIntezkedesID, nKerelemID);
}
