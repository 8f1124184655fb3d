// KerelemSzamolas: the means test of the application window.

#include "welfare/ui/meanstest/KerelemSzamolas.h"

#include "common/model/base/SessionToken.h"
#include "welfare/model/applications/KerelemSzerkesztes.h"
#include "welfare/model/base/DataModulRendszoc.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "welfare/model/meanstest/LakTamKiegService.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/applications/KerelemAdatokLap.h"
#include "welfare/ui/applications/KerelemLapok.h"
#include "welfare/ui/meanstest/Egyuttlakok.h"
#include "welfare/ui/meanstest/FogyEgyseg.h"
#include "welfare/ui/meanstest/LakasFenntart.h"
#include "common/ui/households/FrameHaztartas.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"

#include <QLabel>
#include <QPushButton>

using namespace KerelemSzamitas;

// Null, as on an application without an identifier yet, is passed to the calculators as 0.
int KerelemSzamolas::kerelemID() const
{
    const Field *kerelem = m_w.quMaster->fieldByName(QStringLiteral("KerelemID"));
    return kerelem->isNull() ? 0 : kerelem->asInteger();
}

// Only a new application raises the first-calculation flag; for an existing one it stays as it
// was. Changes and pending-row marks from an earlier edit are dropped in both cases.
void KerelemSzamolas::SzerkesztesKezdete(bool uj)
{
    if (uj)
        m_elsoSzamolas = true;
    m_valtozasok.clear();
    m_jovSorokIrva = false;
}

// Hands the save what it needs to know about the calculations. Call it before Mentve, which clears
// m_jovSorokIrva. Without a valid session the instance is reported as 0.
void KerelemSzamolas::Ertekek(KerelemAdatok &k) const
{
    k.modszer = m_modszer;
    k.peldany = currentSessionToken().isValid() ? currentInstanceHandle() : 0;
    k.ablakJel = m_ablakJel;
    k.jovSorokIrva = m_jovSorokIrva;
    k.ttnev = m_ttnev;
    k.torleshiba = m_torleshiba;
}

// After the save the income rows are no longer pending; with the flag cleared, a later Elvetes
// does not ask for their removal.
void KerelemSzamolas::Mentve()
{
    m_jovSorokIrva = false;
    m_valtozasok.clear();
}

void KerelemSzamolas::Init()
{
    // Pending income rows of this window carry its own key; the snapshot has a key of its own.
    if (!currentSessionToken().isValid())
        return;
    try {
        // Set before the database is used, so the key survives a failure to create the table.
        // egyFoJovSzamolas and Elvetes both rely on it to refer to the same rows.
        m_ablakJel = newWindowHandle();
        TDataModulRendszoc tt(m_w.quMaster->database());
        // The name is also published as a property of the window, and only when the creation
        // reports success.
        if (tt.ttablak(TDataModulRendszoc::TtCreate, m_ttnev, m_torleshiba, 0, QVariant(), QVariant()))
            m_w.setProperty("ttnev", m_ttnev);
    } catch (const DatasetError &e) {
        TfrmBaseZimra::ErrorSaveFile(e.message());
    }
}

// Drops the table made by Init, and does nothing if there is none. Errors are logged and not
// passed to the caller.
void KerelemSzamolas::Vege()
{
    if (m_ttnev.isEmpty())
        return;
    try {
        TDataModulRendszoc(m_w.quMaster->database())
            .ttablak(TDataModulRendszoc::TtDrop, m_ttnev, m_torleshiba, 0, QVariant(), QVariant());
    } catch (const DatasetError &e) {
        TfrmBaseZimra::ErrorSaveFile(e.message());
    }
}

// Call when the current row changes. The method is refreshed even without a table, while the load
// needs a table and a row; a load error is only logged.
void KerelemSzamolas::SorValtozott()
{
    ModszerFrissites();
    if (!m_ttnev.isEmpty() && m_w.quMaster->isActive() && !m_w.quMaster->isEmpty()) {
        try {
            TDataModulRendszoc(m_w.quMaster->database())
                .ttablak(TDataModulRendszoc::TtLoad, m_ttnev, m_torleshiba, m_w.EllForma(),
                         m_w.quMaster->fieldByName(QStringLiteral("KerelemID"))->value(),
                         m_w.quMaster->fieldByName(QStringLiteral("FelvetelID"))->value());
        } catch (const DatasetError &e) {
            TfrmBaseZimra::ErrorSaveFile(e.message());
        }
    }
}

void KerelemSzamolas::ModszerFrissites()
{
    const Field *forma = m_w.quMaster->isActive() ? m_w.quMaster->findField(QStringLiteral("EllFormaID")) : nullptr;
    // Without a usable form the default Modszer replaces the previous row's method, so that one
    // cannot linger.
    if (!forma || m_w.quMaster->isEmpty() || forma->isNull()) {
        m_modszer = Modszer();
    } else {
        const FormaBeallitas b = Szamitas(m_w.quMaster->database()).Forma(forma->value());
        m_modszer = ModszerValasztas(forma->asInteger(), b.JovSzamolas, b.SzamolasTip);
    }
    m_w.adatokLap()->btnSzamol->setEnabled(m_w.quMaster->isEditing());
}

// Turns a request into a dialog call, or passes it to the hook if one is set. Both ways give the
// same answer structure, in which the amount counts only when eredmeny is IDOK.
KerelemSzamolas::SzamoloValasz KerelemSzamolas::szamolo(const SzamoloKeres &k)
{
    if (Szamolo)
        return Szamolo(&m_w, k);
    SzamoloValasz v;
    if (k.kind == QLatin1String("Egyuttlakok")) {
        qint64 egyfo = 0;
        v.eredmeny = ShowEgyuttlakokDlg(&m_w, m_w.UserID(), k.haztartas, k.ugyfel, k.csalad, 0, k.kerelem, v.szemelyek,
                                        k.jel, 3, egyfo);
        // This calculator returns a whole number, the other two a double; both are turned into
        // Currency here so that callers handle one type.
        v.osszeg = Currency::fromInt(egyfo);
    } else {
        double kieg = 0, osszeg = 0;
        if (k.kind == QLatin1String("FogyEgyseg"))
            v.eredmeny = ShowFogyEgysegDlg(&m_w, m_w.quMaster, m_w.UserID(), k.elsoalkalom, &m_valtozasok, v.szemelyek,
                                           true, &v.megjegyzes, 0, kieg, osszeg, true, k.datum, k.kerelem);
        else
            v.eredmeny = ShowLakasFenntartDlg(&m_w, m_w.quMaster, m_w.UserID(), k.elsoalkalom, &m_valtozasok, true,
                                              &v.megjegyzes, 0, kieg, osszeg, true, k.datum, k.kerelem);
        v.osszeg = Currency::fromDouble(osszeg);
    }
    return v;
}

// Entry point of the means test: checks the edit state and the two required fields, runs the
// income step, then the amount step, and finally sets the status. The steps share their results
// through the row's fields and m_jovSiker, so their order matters.
void KerelemSzamolas::Szamolas()
{
    if (!m_w.quMaster->isEditing())
        return;
    Field *forma = m_w.quMaster->fieldByName(QStringLiteral("EllFormaID"));
    Field *ugyfel = m_w.quMaster->fieldByName(QStringLiteral("UgyfelID"));
    if (forma->isNull() || ugyfel->isNull()) {
        // The form takes precedence when both are missing, and the focus goes to the control the
        // message is about.
        const bool nincsForma = forma->isNull();
        const auto *felirat = nincsForma ? m_w.adatokLap()->findChild<QLabel *>(QStringLiteral("lbEllForma"))
                                         : m_w.adatokLap()->lbUgyfel;
        ShowWarningMessage(HianyzoMezoUzenet(felirat ? felirat->text() : QString()));
        if (nincsForma)
            m_w.adatokLap()->luEllForma->setFocus();
        else
            m_w.adatokLap()->luUgyfel->setFocus();
        return;
    }
    try {
        ModszerFrissites();
        // Belongs to this run only. If the user cancels the income dialog, the flag stays false
        // and the bands are skipped, though EgyfoJov may still hold an older value.
        m_jovSiker = false;
        if (m_modszer.jov == JovSzamolasEnum::EgyFoJov)
            egyFoJovSzamolas();
        else if (m_modszer.jov == JovSzamolasEnum::FogyEgysegJov)
            fogyEgysegJovSzamolas();
        if (m_modszer.osszeg == OsszegSzamolasEnum::LFTKeplet)
            lftKepletSzamolas();
        else if (m_modszer.osszeg == OsszegSzamolasEnum::JovSavok && m_jovSiker)
            jovSavokSzamolas();
        // A calculator dialog has the dataset in hand and may have ended the edit, in which case
        // the status must not be written.
        if (!m_w.quMaster->isEditing())
            return;
        const Field *osszegMezo = m_w.quMaster->fieldByName(QStringLiteral("Osszeg"));
        const std::optional<Currency> osszeg = osszegMezo->isNull() ? std::nullopt
                                                                    : std::optional<Currency>(osszegMezo->asCurrency());
        const FormaBeallitas b = Szamitas(m_w.quMaster->database()).Forma(forma->value());
        // The status depends on whether the row is new, on the amount (null and 0 are passed on as
        // different things) and on the form's Fizetes setting.
        m_w.quMaster->fieldByName(QStringLiteral("Allapot"))
            ->setValue(SzamoltAllapot(m_w.quMaster->state() == DatasetState::Insert, osszeg, b.Fizetes));
        m_w.lapok()->frHaztartas->openUgyfel(ugyfel->value());
    } catch (const DatasetError &e) {
        TfrmBaseZimra::ErrorSaveFile(e.message());
        m_w.HandleDatabaseErrors(e.code(), e.message());
    }
}

// Sends the client's family, for child protection, or household to the co-residents calculator and
// stores the income per head it returns. Without a membership there is nothing to calculate from:
// the income becomes 0 and the run does not count as successful.
void KerelemSzamolas::egyFoJovSzamolas()
{
    Field *ugyfel = m_w.quMaster->fieldByName(QStringLiteral("UgyfelID"));
    if (!m_w.quMaster->isEditing() || ugyfel->isNull())
        return;
    Field *egyfoJov = m_w.quMaster->fieldByName(QStringLiteral("EgyfoJov"));
    const Szamitas s(m_w.quMaster->database());
    const bool csalad = m_w.program().IsChildProtection();
    const QVariant hova = csalad ? s.Csalad(ugyfel->value()) : s.Haztartas(ugyfel->value());
    if (hova.isNull()) {
        ShowWarningMessage(csalad ? QStringLiteral("Az ügyfél nincs családba sorolva.")
                                  : QStringLiteral("Az ügyfél nincs háztartásba sorolva."));
        egyfoJov->setAsCurrency(Currency());
        return;
    }
    SzamoloKeres k;
    k.kind = QStringLiteral("Egyuttlakok");
    k.haztartas = hova.toInt();
    k.ugyfel = ugyfel->asInteger();
    k.csalad = csalad;
    k.kerelem = kerelemID();
    k.jel = m_ablakJel;
    const SzamoloValasz v = szamolo(k);
    if (v.eredmeny != IDOK)
        return;
    egyfoJov->setAsCurrency(v.osszeg);
    // Set together with the success flag but lives longer: it lasts until Mentve, Elvetes or the
    // start of the next edit, while m_jovSiker is reset by each run.
    m_jovSorokIrva = true;
    m_jovSiker = true;
}

// Stores the income per consumption unit and the legal status derived from the persons the
// calculator returns; jovSavokSzamolas reads both from the row.
void KerelemSzamolas::fogyEgysegJovSzamolas()
{
    const bool szerkeszt = m_w.quMaster->isEditing();
    SzamoloKeres k;
    k.kind = QStringLiteral("FogyEgyseg");
    const Field *allapotDatum = m_w.quMaster->fieldByName(QStringLiteral("AllapotDatum"));
    k.datum = szerkeszt && !allapotDatum->isNull() ? allapotDatum->asDate() : QDate::currentDate();
    k.elsoalkalom = m_elsoSzamolas;
    k.ugyfel = m_w.quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger();
    k.kerelem = kerelemID();
    const SzamoloValasz v = szamolo(k);
    // An accepted result is dropped too if the row is no longer being edited, and the
    // first-calculation flag then stays as it was.
    if (v.eredmeny != IDOK || !m_w.quMaster->isEditing())
        return;
    m_elsoSzamolas = false;
    m_w.quMaster->fieldByName(QStringLiteral("EgyfoJov"))->setAsCurrency(kerekitesParosra(v.osszeg));
    m_w.quMaster->fieldByName(QStringLiteral("Jogallas"))->setValue(JogallasSzemelyekbol(v.szemelyek));
    m_jovSiker = true;
}

// Calculates the housing support as of the submission date, or today if none is given. It does not
// set m_jovSiker, which only the band method consults.
void KerelemSzamolas::lftKepletSzamolas()
{
    const bool szerkeszt = m_w.quMaster->isEditing();
    SzamoloKeres k;
    k.kind = QStringLiteral("LakasFenntart");
    const Field *beadas = m_w.quMaster->fieldByName(QStringLiteral("BeadasDatuma"));
    k.datum = szerkeszt && !beadas->isNull() ? beadas->asDate() : QDate::currentDate();
    k.elsoalkalom = m_elsoSzamolas;
    k.ugyfel = m_w.quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger();
    k.kerelem = kerelemID();
    const SzamoloValasz v = szamolo(k);
    if (v.eredmeny != IDOK)
        return;
    // Cleared on acceptance even if the row has left its edit state, unlike in
    // fogyEgysegJovSzamolas.
    m_elsoSzamolas = false;
    if (m_w.quMaster->isEditing()) {
        // The supplement rule shared with the grant windows.
        const LftKiegEredmeny e = LakTamKiegService(m_w.quMaster->database()).Kiegeszites(v.osszeg);
        m_w.quMaster->fieldByName(QStringLiteral("Kiegeszites"))->setAsCurrency(e.Kiegeszites);
        m_w.quMaster->fieldByName(QStringLiteral("Osszeg"))->setAsCurrency(e.Osszeg);
        Field *megjegyzes = m_w.quMaster->fieldByName(QStringLiteral("Megjegyzes"));
        megjegyzes->setValue(MegjegyzesHozzafuzve(megjegyzes->asString(), v.megjegyzes));
    }
    // The income per unit of the calculation this instance just recorded.
    try {
        // Runs after the calculator was accepted, because it reads back what that recorded. A
        // missing value or a database error leaves EgyfoJov unchanged and does not undo the
        // amounts written above.
        if (currentSessionToken().isValid()) {
            const std::optional<Currency> egyfo = Szamitas(m_w.quMaster->database())
                                                      .LftEgyfoJov(currentInstanceHandle());
            if (egyfo && m_w.quMaster->isEditing())
                m_w.quMaster->fieldByName(QStringLiteral("EgyfoJov"))->setAsCurrency(*egyfo);
        }
    } catch (const DatasetError &e) {
        TfrmBaseZimra::ErrorSaveFile(e.message());
    }
}

// Expects EgyfoJov and Jogallas to be in the row already, as the income step leaves them. No
// matching band means no entitlement, and the amount is set to 0 without asking.
void KerelemSzamolas::jovSavokSzamolas()
{
    m_w.adatokLap()->edOsszeg->setFocus();
    const Szamitas s(m_w.quMaster->database());
    Field *osszeg = m_w.quMaster->fieldByName(QStringLiteral("Osszeg"));
    const Currency egyfoJov = m_w.quMaster->fieldByName(QStringLiteral("EgyfoJov"))->asCurrency();
    const std::optional<JovSavSor> sav = JovSavValasztas(
        s.JovSavok(m_w.EllForma()), egyfoJov, m_w.quMaster->fieldByName(QStringLiteral("Jogallas"))->value());
    if (!sav) {
        ShowInformationMessage(QStringLiteral("Nem jogosult az ellátásra."));
        osszeg->setAsCurrency(Currency());
        return;
    }
    std::optional<Currency> szamolt = sav->Osszeg;
    // The band refers to the amount of the legal title. If none is set up, Osszeg is emptied and
    // not zeroed, which keeps this case apart from a refusal.
    if (sav->JogcimOsszegSet) {
        const Field *allapotDatum = m_w.quMaster->fieldByName(QStringLiteral("AllapotDatum"));
        szamolt = s.JogcimOsszeg(m_w.quMaster->fieldByName(QStringLiteral("JogcimID"))->value(),
                                 allapotDatum->isNull() ? QDate() : allapotDatum->asDate());
        if (!szamolt) {
            osszeg->setValue(QVariant());
            ShowWarningMessage(QStringLiteral("Nincs beállítva a jogcímhez tartozó összeg."));
            return;
        }
    }
    // The user sees the income, the band and the amount first; only OK changes Osszeg.
    if (ShowInformationMessage(JovSavMegerosites(egyfoJov, JovSavSzoveg(*sav), szamolt), MB_OKCANCEL) == IDOK)
        osszeg->setValue(szamolt ? QVariant::fromValue(*szamolt) : QVariant());
}

// Cancels the stored results of the current edit. It can be called when nothing was calculated;
// with neither an instance nor written rows the database is left alone.
void KerelemSzamolas::Elvetes()
{
    try {
        qint64 peldany = 0;
        if (currentSessionToken().isValid())
            peldany = currentInstanceHandle();
        // Example: with a valid session and no co-residents calculation, the service gets the
        // instance and the window key, and false for removing income rows.
        if (peldany != 0 || m_jovSorokIrva)
            Szamitas(m_w.quMaster->database()).Elvetes(peldany, m_ablakJel, m_jovSorokIrva && m_ablakJel != 0);
    } catch (const DatasetError &e) {
        TfrmBaseZimra::ErrorSaveFile(e.message());
    }
    // Runs after a logged error as well, so the failed removal is not tried again by the next
    // Elvetes on account of this flag.
    m_jovSorokIrva = false;
    m_valtozasok.clear();
}
