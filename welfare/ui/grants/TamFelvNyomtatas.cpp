/*
 * Prints the decision letter of one grant as a chain in which each step depends on the one before.
 * The grant is read, a template is chosen for its benefit kind, the merge variables are written
 * and the editor is started. The first step that gives nothing ends the chain with false.
 */
#include "welfare/ui/grants/TamFelvNyomtatas.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/ui/templates/SelectIratminta.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "welfare/ui/letters/SzovegSzerkDM.h"
#include "welfare/model/grants/TamFelvNyomtatasService.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"

#include <QSqlDatabase>

namespace TamFelvNyomtatas {

bool HatarozatNyomtatas(QWidget *parent, int user, int felvetelId)
{
    try {
        const QSqlDatabase db = TDataModule1::programConnection();
        const TamFelvNyomtatasService::HatarozatAdatok f = TamFelvNyomtatasService::Hatarozat(db, felvetelId);
        if (!f.van)
            return false;
        // 1. The template of the grant's kind, and whether the outside editor opens it.
        QVariant iratminta;
        // Stays false unless the chooser changes it, and is passed on to the editor start.
        bool kulso = false;
        const int rc = IratmintaValaszto ? IratmintaValaszto(parent, user, f.ellForma, iratminta, kulso)
                                         : ShowSelectIratmintaDlg(parent, user, f.ellForma, 0, iratminta, kulso);
        // An OK without a template counts as a cancel, so toInt() below gets a real id.
        if (rc != IDOK || iratminta.isNull())
            return false;
        // 2. The variables of the grant and its application.
        if (!WriteWPFileDM(parent, user, felvetelId, f.kerelem))
            return false;
        // 3. The template opens for editing.
        SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), user, iratminta.toInt(), kulso);
        return true;
    } catch (const DatasetError &e) {
        // A database error is reported here and does not reach the caller.
        ReportDatabaseError(e.message());
        return false;
    }
}

} // namespace TamFelvNyomtatas
