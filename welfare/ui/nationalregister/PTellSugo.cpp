/*
 * Opens the register interface's document from the program folder and shows the interface's
 * version number, with a message box for each outcome that needs one.
 */
#include "welfare/ui/nationalregister/PTellSugo.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramFolder.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "welfare/model/nationalregister/PTellService.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

void ShowPTellDokumentacio()
{
    const QString file = QDir(MainProgramFolder()).filePath(QStringLiteral("Dokumentumok/PtellInterface.doc"));
    // The native separators are for the messages only; the existence check and the URL use Qt's
    // own form of the path.
    const QString shown = QDir::toNativeSeparators(file);
    if (!QFileInfo::exists(file)) {
        ShowWarningMessage(QStringLiteral("A PTell interfész dokumentációja nem található:\r%1").arg(shown));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        ShowWarningMessage(QStringLiteral("Nincs program, amely megnyitná a dokumentumot:\r%1").arg(shown));
}

void ShowPTellVerzio()
{
    // The connection lookup is inside the guarded call too, so an error there or in Verzio ends
    // without a version message.
    TryShowingError([&] {
        const QString verzio = PTell::Service(TDataModule1::programConnection()).Verzio();
        ShowInformationMessage(QStringLiteral("A Ptell interfész verziószáma: ") + verzio);
    });
}
