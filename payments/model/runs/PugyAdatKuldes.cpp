/*
 * Settles the folder for transfer files and words the notes shown before and after one is written.
 * Both folder functions start from the stored path, let the picker replace it when the parameter
 * is 1, and finish with a trailing slash, so a file name can be appended directly. The first also
 * insists that the folder exists; the second does not look at the disk.
 */
#include "payments/model/runs/PugyAdatKuldes.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/lib/FixedText.h"
#include "payments/model/settings/PenzugyPSService.h"

#include <QDir>
#include <QFileInfo>

namespace PugyRun {

bool GetAdatKuldesFolder(const QSqlDatabase &db, AdatKuldesKerdesek &kerdesek, QString &folder,
                         const CserelhetoTeszt &cserelheto)
{
    folder = PenzugyPS::AdatKuldesMappa(GetStrDBParamOn(db, PenzugyPS::AdatKuldesPathParam, QString()));
    // A cancelled picker returns before the path is cleaned or given its slash, so folder is
    // usable only after true.
    if (GetIntDBParamOn(db, PenzugyPS::BrowseForOutputFolderParam, 0) == 1 && !kerdesek.mappaValasztas(folder))
        return false;
    folder = QDir::cleanPath(folder);
    // Looks at the disk anew on every call, because an answer below may have changed it: a disk
    // put in or a directory made.
    const auto van = [&folder] { return QFileInfo(folder).isDir(); };
    if (!van()) {
        const bool removable = cserelheto ? cserelheto(folder) : IsRemovableDrive(folder);
        if (removable) {
            // Cancel skips both the second look and the error box; the check at the end still
            // yields false if the folder is missing.
            if (kerdesek.megerosites(
                    QStringLiteral("Helyezzen be egy lemezt a(z) %1 meghajtóba, és nyomja meg az OK gombot.")
                        .arg(folder))
                && !van())
                kerdesek.hiba(QStringLiteral("A(z) %1 meghajtó nem elérhető.").arg(folder));
        } else if (kerdesek.megerosites(
                       QStringLiteral("A megadott adatküldési útvonal (%1) nem található. Kívánja létrehozni?")
                           .arg(folder))) {
            // Creates missing parent directories too; success is judged by looking for the folder
            // again.
            QDir().mkpath(folder);
            if (!van())
                kerdesek.hiba(QStringLiteral("A(z) megadott könyvtár (%1) nem elérhető.").arg(folder));
        }
    }
    const bool ok = van();
    // cleanPath drops a trailing slash except on a root: "/ki/" becomes "/ki" and regains its
    // slash here, while "/" must not get a second one.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return ok;
}

QString SelectAdatKuldesFolder(const QSqlDatabase &db, AdatKuldesKerdesek &kerdesek)
{
    QString folder = PenzugyPS::AdatKuldesMappa(GetStrDBParamOn(db, PenzugyPS::AdatKuldesPathParam, QString()));
    if (GetIntDBParamOn(db, PenzugyPS::BrowseForOutputFolderParam, 0) == 1) {
        // The picker works on a copy, so whatever it leaves there after Cancel cannot alter the
        // stored folder.
        QString valasztott = folder;
        if (kerdesek.mappaValasztas(valasztott))
            folder = valasztott;
    }
    folder = QDir::cleanPath(folder);
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString DiskettePromptText(bool cserelheto, bool eredeti, const QString &folder)
{
    // Of the four texts, only the one for an original on a removable disk leaves out the folder.
    if (cserelheto)
        return eredeti
            ? QStringLiteral("Az adatküldés állományának elkészítéséhez helyezzen egy floppy lemezt a "
                             "meghajtóba!\n\rHa készen áll, nyomja meg az OK gombot!")
            : QStringLiteral("Az adatküldés állományáról másolat készül. Ehhez cserélje ki a floppy lemezt az "
                             "%1 meghajtóban!\n\rHa készen áll, nyomja meg az OK gombot!")
                  .arg(folder);
    return (eredeti ? QStringLiteral("Az adatküldés állományának elkészítése következik a következő helyre: "
                                     "%1.\n\rHa készen áll, nyomja meg az OK gombot!")
                    : QStringLiteral("Az adatküldés állományáról másolat készül a következő helyre: %1.\n\rHa készen "
                                     "áll, nyomja meg az OK gombot!"))
        .arg(folder);
}

QString FileDoneText(bool cserelheto, bool eredeti, const QString &path)
{
    const QString elso = cserelheto ? (eredeti ? QStringLiteral("A floppy lemez (eredeti) elkészült.")
                                               : QStringLiteral("A floppy lemez (másolat) elkészült."))
                                    : (eredeti ? QStringLiteral("Az eredeti állomány elkészült.")
                                               : QStringLiteral("A másolat állomány elkészült."));
    return elso + QStringLiteral(" (") + path + QLatin1Char(')');
}

} // namespace PugyRun
