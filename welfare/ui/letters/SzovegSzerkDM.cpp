/*
 * Collects the merge data of a grant and/or an application and writes it to the variable file.
 * WriteWPFileDM runs a short-lived module whose WriteFile fills the question, reads the answer
 * through Gyujt and hands it to IrValtozoFajl.
 */
#include "welfare/ui/letters/SzovegSzerkDM.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/Progress.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/output/IniCreate.h"
#include "welfare/model/letters/SzovegSzerkService.h"
#include "platform/data/ReadTransaction.h"

#include <QPointer>
#include <memory>

TdmSzovegSzerk::TdmSzovegSzerk(QObject *pOwner)
    : QObject(pOwner),
      m_owner(pOwner)
{
}

bool TdmSzovegSzerk::WriteFile(int nEllatasID, int nKerelemID)
{
    ScopedProgress progress(m_owner, QStringLiteral("Adatok előkészítése"), 127);

    SzovegSzerk::Kerdes kerdes;
    kerdes.programType = programIdentity().ProgramType;
    kerdes.userId = pUserID;
    kerdes.felvetelId = nEllatasID;
    kerdes.kerelemId = nKerelemID;
    kerdes.office = programIdentity().SelectedOffice;
    kerdes.ma = QDate::currentDate();

    SzovegSzerk::Adatok adatok;
    {
        const QSqlDatabase db = DataModule1->adbOmnira();
        // The surrounding braces end the transaction before the file is written.
        ReadTransaction tranzakcio(db);
        adatok = SzovegSzerk::Gyujt(db, kerdes, [&progress](int n) { progress.SetPosition(n); });
    }

    // Without detail rows the master's lines count as the last ones written.
    m_slLista = adatok.reszletek.isEmpty() ? adatok.master : adatok.reszletek.last().second;
    const bool ok = SzovegSzerk::IrValtozoFajl(adatok);
    progress.SetPosition(127);
    return ok;
}

bool SzovegSzerk::IrValtozoFajl(const Adatok &adatok)
{
    // One write of the whole file instead of one per call. The last letter's file goes before
    // the batch would read it in only to be emptied.
    ClearIniFile();
    IniCreateBatch batch;
    ClearIniFile();
    bool ok = AddMaster(adatok.master);
    // The write stands left of &&, so the remaining memos are still written after one has failed;
    // the detail loop works the same way.
    for (const auto &[nev, szoveg] : adatok.memok)
        ok = AddMasterMemo({szoveg}, nev) && ok;
    int n = 0;
    for (const auto &[valtozo, sor] : adatok.reszletek)
        ok = AddDetail(++n, valtozo, sor) && ok;
    // commit() comes first so that it runs even when ok is already false.
    return batch.commit() && ok;
}

bool WriteWPFileDM(QObject *pOwner, int nUser, int nEllatasID, int nKerelemID)
{
    std::unique_ptr<TdmSzovegSzerk> dm(new TdmSzovegSzerk(pOwner));
    // Leaves the unique_ptr as sole owner; m_owner still holds pOwner for the progress window.
    dm->setParent(nullptr);
    dm->pUserID = nUser;
    return dm->WriteFile(nEllatasID, nKerelemID);
}
