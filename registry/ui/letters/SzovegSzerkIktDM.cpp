/*
 * Three entry points pack their arguments into one Kerdes request, and a shared helper adds the
 * session's context and runs SzovegSzerkIkt::Ir on the data module's connection while a progress
 * window shows. A request carries its kind with a key, a condition or both, so the writer sees one
 * shape whoever calls. RegisterSzovegSzerkIkt plugs the writer into the lending, disposal and
 * archive-transfer windows through function slots, and clears those slots when it is switched off.
 */
#include "registry/ui/letters/SzovegSzerkIktDM.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Progress.h"
#include "common/ui/output/QRBase.h"
#include "platform/settings/SettingsKey.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"
#include "registry/ui/archive/Leveltar.h"
#include "registry/ui/archive/Selejtezes.h"
#include "registry/ui/base/CommfuncFilter.h"
#include "registry/ui/listings/KimutatasRpt.h"

#include <QLabel>
#include <QPointer>

namespace {

bool futtat(QObject *owner, SzovegSzerkIkt::Kerdes k)
{
    // Without the data module there is no connection to name, so the run ends with false before a
    // window opens.
    if (!DataModule1)
        return false;
    ScopedProgress progress(owner, QStringLiteral("Adatok előkészítése"), 100);

    k.office = programIdentity().SelectedOffice;
    k.ma = QDate::currentDate();
    k.szolgaltato = SzolgaltatoAdatok();
    k.modulInfo = ReportModulInfo();
    k.hiba = [](const QString &szoveg) { SaveStrToTempFile(szoveg, true); };
    // The callback holds a reference to the local progress window, so it is valid only during this
    // call; k is a copy, so the caller's request never receives it.
    k.lepes = [&progress](int n, const QString &szoveg) {
        progress.SetText(szoveg);
        progress.SetPosition(n);
    };
    return SzovegSzerkIkt::Ir(DataModule1->adbOmnira().connectionName(), k);
}

} // namespace

QStringList SzolgaltatoAdatok()
{
    QStringList sorok;
    const SettingsKey suite = SettingsKey::suite();
    // Each name gives one entry and none is skipped, so an entry's index matches its name's index
    // in SzolgaltatoNevek.
    for (const QString &nev : SzovegSzerkIkt::SzolgaltatoNevek())
        sorok << suite.readString(SuiteSettingsSection, nev);
    return sorok;
}

bool WriteWPFileIktDM(QObject *pOwner, int, int nTipus, const QString &szValaszto, const QString &szKulcs)
{
    SzovegSzerkIkt::Kerdes k;
    k.tipus = nTipus;
    k.valaszto = szValaszto;
    k.kulcs = szKulcs;
    return futtat(pOwner, k);
}

bool WriteWPFileIktDMMunkanaplo(QObject *pOwner, int, int eloadoID, const SzovegSzerkIkt::Feltetel &feltetel)
{
    SzovegSzerkIkt::Kerdes k;
    k.tipus = 15;
    k.eloadoId = eloadoID;
    k.feltetel = feltetel;
    return futtat(pOwner, k);
}

bool WriteWPFileIktDMErkezteto(QObject *pOwner, int, qint64 erkeztetokonyvID, const SzovegSzerkIkt::Feltetel &feltetel)
{
    SzovegSzerkIkt::Kerdes k;
    k.tipus = 23;
    k.kulcs = QString::number(erkeztetokonyvID);
    k.feltetel = feltetel;
    return futtat(pOwner, k);
}

void RegisterSzovegSzerkIkt(bool on)
{
    const auto iratminta = [](QWidget *owner, int user, int csoport, const QVariant &konyvID, QChar mod) {
        WriteWPFileIktDM(owner, user, csoport, QString(mod), konyvID.toString());
    };
    // The disposal and archive-transfer windows' printing is given whole, here only: their
    // templates' merge data and the lists of the cases due in a year.
    KonyvNyomtatas selejtezes, leveltar;
    // Both structures are registered on either path. Switching off therefore replaces the earlier
    // functions with default-constructed structures.
    if (on) {
        // The slot passes the ids before mod, while WriteWPFileIktDM takes the selector first, so
        // the two are swapped here.
        iktNyomtatvanyok().WriteWPFileIktDM = [](QWidget *owner, int user, int kind, const QString &ids,
                                                 const QString &mod) {
            return WriteWPFileIktDM(owner, user, kind, mod, ids);
        };
        selejtezes.iratminta = iratminta;
        leveltar.iratminta = iratminta;
        selejtezes.esedekesek = [](QWidget *owner, int, int ev) { PrintSelejtezendoReport(owner, ev, false); };
        leveltar.esedekesek = [](QWidget *owner, int, int ev) { PrintLeveltarozandoReport(owner, ev, false); };
    } else {
        iktNyomtatvanyok().WriteWPFileIktDM = nullptr;
    }
    RegisterSelejtezesNyomtatas(selejtezes);
    RegisterLeveltarNyomtatas(leveltar);
}
