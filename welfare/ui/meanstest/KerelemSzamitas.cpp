// TfrmKerelem: the means test behind the compute button, the removal of the calculators' rows
// on cancel, the monthly income snapshot of the window, and the national-register fields of the
// application (the edit session binds the rows and writes the register row on save).

#include "welfare/ui/applications/Kerelem.h"

#include "common/ui/administration/MainBase.h"
#include "common/model/base/SessionToken.h"
#include "common/model/base/UserIds.h"
#include "common/ui/households/FrameHaztartas.h"
#include "welfare/model/base/DataModulRendszoc.h"
#include "welfare/ui/meanstest/Egyuttlakok.h"
#include "welfare/ui/meanstest/FogyEgyseg.h"
#include "welfare/model/meanstest/LakTamKiegService.h"
#include "welfare/ui/meanstest/LakasFenntart.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/WindowHost.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace KerelemSzamitas;

// ---------------------------------------------------------------------------
// Means test

void TfrmKerelem::szamitasInit()
{
    // Pending income rows of this window carry its own key; the snapshot has a key of its own.
    if (!currentSessionToken().isValid())
        return;
    // The window key is assigned before the table is created, so it stays set if that fails. A
    // database error is logged and goes no further.
    try {
        m_ablakJel = newWindowHandle();
        TDataModulRendszoc tt(quMaster->database());
        // The name in m_ttnev is what later tells the other methods that there is a table: while
        // it is empty, szamitasSorValtozott skips the load and szamitasVege skips the drop.
        if (tt.ttablak(TDataModulRendszoc::TtCreate, m_ttnev, m_torleshiba, 0, QVariant(), QVariant()))
            setProperty("ttnev", m_ttnev);
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
    }
}

// Counterpart of szamitasInit. An empty name means that no table was created, for instance because
// there was no valid session. A failed drop is logged and does not stop the caller.
void TfrmKerelem::szamitasVege()
{
    if (m_ttnev.isEmpty())
        return;
    try {
        TDataModulRendszoc(quMaster->database())
            .ttablak(TDataModulRendszoc::TtDrop, m_ttnev, m_torleshiba, 0, QVariant(), QVariant());
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
    }
}

// Brings everything that depends on the current row up to date: the calculation method, the
// window's table for this application and intake, then the register fields. A failed load is
// logged, and the register fields are still refreshed afterwards.
void TfrmKerelem::szamitasSorValtozott()
{
    ModszerFrissites();
    if (!m_ttnev.isEmpty() && quMaster->isActive() && !quMaster->isEmpty()) {
        try {
            TDataModulRendszoc(quMaster->database())
                .ttablak(TDataModulRendszoc::TtLoad, m_ttnev, m_torleshiba, ellForma(),
                         quMaster->fieldByName(QStringLiteral("KerelemID"))->value(),
                         quMaster->fieldByName(QStringLiteral("FelvetelID"))->value());
        } catch (const DatasetError &e) {
            ErrorSaveFile(e.message());
        }
    }
    PTellBetoltes();
}

// Derives the income method and the amount method from the settings of the row's benefit form.
// With no open dataset, no row or no form chosen, the method falls back to the default Modszer.
void TfrmKerelem::ModszerFrissites()
{
    const Field *forma = quMaster->isActive() ? quMaster->findField(QStringLiteral("EllFormaID")) : nullptr;
    if (!forma || quMaster->isEmpty() || forma->isNull()) {
        m_modszer = Modszer();
    } else {
        const FormaBeallitas b = Szamitas(quMaster->database()).Forma(forma->value());
        m_modszer = ModszerValasztas(forma->asInteger(), b.JovSzamolas, b.SzamolasTip);
    }
    // Follows the edit state alone, whatever method was found; Szamolas checks the form and the
    // client itself.
    btnSzamol->setEnabled(quMaster->isEditing());
}

// Single entry to the three calculators. The caller must look at eredmeny before using the other
// results, because osszeg is filled in whether or not the dialog was accepted.
TfrmKerelem::SzamoloValasz TfrmKerelem::szamolo(const SzamoloKeres &k)
{
    // When the hook is set it answers the request in place of the dialogs, so the callers work the
    // same way with or without a dialog on screen.
    if (Szamolo)
        return Szamolo(this, k);
    SzamoloValasz v;
    if (k.kind == QLatin1String("Egyuttlakok")) {
        qint64 egyfo = 0;
        v.eredmeny = ShowEgyuttlakokDlg(this, UserID(), k.haztartas, k.ugyfel, k.csalad, 0, k.kerelem, v.szemelyek,
                                        k.jel, 3, egyfo);
        v.osszeg = Currency::fromInt(egyfo);
    } else {
        // Any kind other than the two named ones ends in the housing-support dialog. kieg is only
        // a receiver for the dialogs and is not passed on; lftKepletSzamolas gets the supplement
        // from its own service.
        double kieg = 0, osszeg = 0;
        if (k.kind == QLatin1String("FogyEgyseg"))
            v.eredmeny = ShowFogyEgysegDlg(this, quMaster, UserID(), k.elsoalkalom, &m_valtozasok, v.szemelyek, true,
                                           &v.megjegyzes, 0, kieg, osszeg, true, k.datum, k.kerelem);
        else
            v.eredmeny = ShowLakasFenntartDlg(this, quMaster, UserID(), k.elsoalkalom, &m_valtozasok, true,
                                              &v.megjegyzes, 0, kieg, osszeg, true, k.datum, k.kerelem);
        v.osszeg = Currency::fromDouble(osszeg);
    }
    return v;
}

// Runs the test in two stages, income and then amount, each chosen by m_modszer. The bands need an
// income worked out in this run, whereas the housing formula runs without one. Afterwards the
// status is derived from the resulting amount and the household panel is reopened for the client.
void TfrmKerelem::Szamolas()
{
    if (!quMaster->isEditing())
        return;
    Field *forma = quMaster->fieldByName(QStringLiteral("EllFormaID"));
    Field *ugyfel = quMaster->fieldByName(QStringLiteral("UgyfelID"));
    if (forma->isNull() || ugyfel->isNull()) {
        // With both values missing the form is reported first; the client is asked for on the next
        // attempt.
        const bool nincsForma = forma->isNull();
        const auto *felirat = nincsForma ? findChild<QLabel *>(QStringLiteral("lbEllForma")) : lbUgyfel;
        ShowWarningMessage(HianyzoMezoUzenet(felirat ? felirat->text() : QString()));
        if (nincsForma)
            luEllForma->setFocus();
        else
            luUgyfel->setFocus();
        return;
    }
    try {
        // The form may have been changed since the row was loaded, so the method is read again.
        // Clearing m_jovSiker keeps the success of an earlier run from letting the bands work on
        // an income that was not confirmed this time.
        ModszerFrissites();
        m_jovSiker = false;
        if (m_modszer.jov == JovSzamolasEnum::EgyFoJov)
            egyFoJovSzamolas();
        else if (m_modszer.jov == JovSzamolasEnum::FogyEgysegJov)
            fogyEgysegJovSzamolas();
        if (m_modszer.osszeg == OsszegSzamolasEnum::LFTKeplet)
            lftKepletSzamolas();
        else if (m_modszer.osszeg == OsszegSzamolasEnum::JovSavok && m_jovSiker)
            jovSavokSzamolas();
        // The steps above open dialogs that may be given quMaster itself, so the edit state is
        // tested again before the status is written.
        if (!quMaster->isEditing())
            return;
        const Field *osszegMezo = quMaster->fieldByName(QStringLiteral("Osszeg"));
        // An amount that is not set stays nullopt and reaches SzamoltAllapot as something other
        // than 0.
        const std::optional<Currency> osszeg = osszegMezo->isNull() ? std::nullopt
                                                                    : std::optional<Currency>(osszegMezo->asCurrency());
        const FormaBeallitas b = Szamitas(quMaster->database()).Forma(forma->value());
        quMaster->fieldByName(QStringLiteral("Allapot"))
            ->setValue(SzamoltAllapot(quMaster->state() == DatasetState::Insert, osszeg, b.Fizetes));
        frHaztartas->openUgyfel(ugyfel->value());
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
        HandleDatabaseErrors(e.code(), e.message());
    }
}

// Income per head from the co-residents calculator. Child protection looks up the client's family,
// other programs the household. A client without one gets an income of 0, and m_jovSiker stays
// false, so the bands are not applied to that 0.
void TfrmKerelem::egyFoJovSzamolas()
{
    Field *ugyfel = quMaster->fieldByName(QStringLiteral("UgyfelID"));
    if (!quMaster->isEditing() || ugyfel->isNull())
        return;
    Field *egyfoJov = quMaster->fieldByName(QStringLiteral("EgyfoJov"));
    const Szamitas s(quMaster->database());
    const bool csalad = program().IsChildProtection();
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
    const Field *kerelem = quMaster->fieldByName(QStringLiteral("KerelemID"));
    k.kerelem = kerelem->isNull() ? 0 : kerelem->asInteger();
    k.jel = m_ablakJel;
    const SzamoloValasz v = szamolo(k);
    // Cancelling leaves the earlier EgyfoJov in place and m_jovSiker false.
    if (v.eredmeny != IDOK)
        return;
    egyfoJov->setAsCurrency(v.osszeg);
    // Remembers that pending income rows exist under m_ablakJel, so that szamitasElvetes asks for
    // their removal if the edit is abandoned.
    m_jovSorokIrva = true;
    m_jovSiker = true;
}

// Income per consumption unit. The calculation is dated by AllapotDatum, or by today when that is
// empty.
void TfrmKerelem::fogyEgysegJovSzamolas()
{
    const bool szerkeszt = quMaster->isEditing();
    SzamoloKeres k;
    k.kind = QStringLiteral("FogyEgyseg");
    const Field *allapotDatum = quMaster->fieldByName(QStringLiteral("AllapotDatum"));
    k.datum = szerkeszt && !allapotDatum->isNull() ? allapotDatum->asDate() : QDate::currentDate();
    k.elsoalkalom = m_elsoSzamolas;
    k.ugyfel = quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger();
    const Field *kerelem = quMaster->fieldByName(QStringLiteral("KerelemID"));
    k.kerelem = kerelem->isNull() ? 0 : kerelem->asInteger();
    const SzamoloValasz v = szamolo(k);
    if (v.eredmeny != IDOK || !quMaster->isEditing())
        return;
    // Cleared only after an accepted calculation; a cancelled one leaves the next attempt marked
    // as the first.
    m_elsoSzamolas = false;
    // Halves go to the even neighbour: 84250.50 becomes 84250 and 84251.50 becomes 84252.
    quMaster->fieldByName(QStringLiteral("EgyfoJov"))->setAsCurrency(kerekitesParosra(v.osszeg));
    // The bands are chosen by this value as well as by the income, so it has to be set before
    // jovSavokSzamolas runs.
    quMaster->fieldByName(QStringLiteral("Jogallas"))->setValue(JogallasSzemelyekbol(v.szemelyek));
    m_jovSiker = true;
}

// Housing-support formula, dated by BeadasDatuma and not by AllapotDatum, with today as the
// fallback. It writes the supplement, the amount and the remark, then takes over the income per
// unit from the recorded calculation.
void TfrmKerelem::lftKepletSzamolas()
{
    const bool szerkeszt = quMaster->isEditing();
    SzamoloKeres k;
    k.kind = QStringLiteral("LakasFenntart");
    const Field *beadas = quMaster->fieldByName(QStringLiteral("BeadasDatuma"));
    k.datum = szerkeszt && !beadas->isNull() ? beadas->asDate() : QDate::currentDate();
    k.elsoalkalom = m_elsoSzamolas;
    k.ugyfel = quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger();
    const Field *kerelem = quMaster->fieldByName(QStringLiteral("KerelemID"));
    k.kerelem = kerelem->isNull() ? 0 : kerelem->asInteger();
    const SzamoloValasz v = szamolo(k);
    if (v.eredmeny != IDOK)
        return;
    m_elsoSzamolas = false;
    if (quMaster->isEditing()) {
        // The supplement rule shared with the grant windows.
        const LftKiegEredmeny e = LakTamKiegService(quMaster->database()).Kiegeszites(v.osszeg);
        quMaster->fieldByName(QStringLiteral("Kiegeszites"))->setAsCurrency(e.Kiegeszites);
        quMaster->fieldByName(QStringLiteral("Osszeg"))->setAsCurrency(e.Osszeg);
        Field *megjegyzes = quMaster->fieldByName(QStringLiteral("Megjegyzes"));
        // The calculator's remark is added to the text already in the field, so what the user
        // wrote earlier is kept.
        megjegyzes->setValue(MegjegyzesHozzafuzve(megjegyzes->asString(), v.megjegyzes));
    }
    // The income per unit of the calculation this instance just recorded.
    try {
        // The recorded calculation is looked up by the instance handle, which is used only with a
        // valid session. If nothing is found, EgyfoJov keeps its value. An error is caught here,
        // so the amounts set above stand and Szamolas can go on to the status.
        if (currentSessionToken().isValid()) {
            const std::optional<Currency> egyfo = Szamitas(quMaster->database()).LftEgyfoJov(currentInstanceHandle());
            if (egyfo && quMaster->isEditing())
                quMaster->fieldByName(QStringLiteral("EgyfoJov"))->setAsCurrency(*egyfo);
        }
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
    }
}

// Picks the income band for EgyfoJov and Jogallas and offers its amount. Osszeg ends as 0 when no
// band fits, as null when the amount of the legal title is missing, or as the offered amount once
// confirmed.
void TfrmKerelem::jovSavokSzamolas()
{
    edOsszeg->setFocus();
    const Szamitas s(quMaster->database());
    Field *osszeg = quMaster->fieldByName(QStringLiteral("Osszeg"));
    const Currency egyfoJov = quMaster->fieldByName(QStringLiteral("EgyfoJov"))->asCurrency();
    const std::optional<JovSavSor> sav = JovSavValasztas(s.JovSavok(ellForma()), egyfoJov,
                                                         quMaster->fieldByName(QStringLiteral("Jogallas"))->value());
    if (!sav) {
        ShowInformationMessage(QStringLiteral("Nem jogosult az ellátásra."));
        osszeg->setAsCurrency(Currency());
        return;
    }
    std::optional<Currency> szamolt = sav->Osszeg;
    // For such a band the amount set for the legal title replaces the band's own, looked up for
    // the status date, or with an invalid date when that is empty.
    if (sav->JogcimOsszegSet) {
        const Field *allapotDatum = quMaster->fieldByName(QStringLiteral("AllapotDatum"));
        szamolt = s.JogcimOsszeg(quMaster->fieldByName(QStringLiteral("JogcimID"))->value(),
                                 allapotDatum->isNull() ? QDate() : allapotDatum->asDate());
        if (!szamolt) {
            osszeg->setValue(QVariant());
            ShowWarningMessage(QStringLiteral("Nincs beállítva a jogcímhez tartozó összeg."));
            return;
        }
    }
    // Nothing is written until the user confirms; on cancel the earlier Osszeg remains. A band
    // without an amount, once confirmed, sets the field to null.
    if (ShowInformationMessage(JovSavMegerosites(egyfoJov, JovSavSzoveg(*sav), szamolt), MB_OKCANCEL) == IDOK)
        osszeg->setValue(szamolt ? QVariant::fromValue(*szamolt) : QVariant());
}

// Undoes what the calculators stored for an edit that is being dropped. Without a session the
// instance is 0, and the service is then called only if income rows were written.
void TfrmKerelem::szamitasElvetes()
{
    try {
        qint64 peldany = 0;
        if (currentSessionToken().isValid())
            peldany = currentInstanceHandle();
        // The last argument asks for the removal of income rows, and needs both written rows and a
        // window key. After a housing calculation alone it is false, and the call concerns the
        // instance only.
        if (peldany != 0 || m_jovSorokIrva)
            Szamitas(quMaster->database()).Elvetes(peldany, m_ablakJel, m_jovSorokIrva && m_ablakJel != 0);
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
    }
    // Reset even when the removal failed, so the next edit starts with no pending rows and no
    // recorded changes.
    m_jovSorokIrva = false;
    m_valtozasok.clear();
}

// ---------------------------------------------------------------------------
// National register

void TfrmKerelem::ptellInit()
{
    // The main window's setting is used when there is one of the expected type; otherwise the
    // service is asked. If the database fails, the right is left to the service user alone.
    try {
        const KerelemPTell::Service s(quMaster->database());
        const auto *main = qobject_cast<TfrmMainBase *>(mainWindow());
        const bool hasznalat = main ? main->isPTELLUse() : s.InterfeszHasznalat();
        m_ptellJog = s.Jog(UserID(), hasznalat);
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
        m_ptellJog = UserID() == ServiceUserID;
    }
    SetPTellControls();
}

void TfrmKerelem::PTellBetoltes()
{
    // Emptied before loading, so a new row or a failed read shows blank identifiers and not those
    // of the row displayed before.
    m_ptell = KerelemPTell::Adatok();
    if (quMaster->isActive() && !quMaster->isEmpty() && quMaster->state() != DatasetState::Insert) {
        try {
            m_ptell = KerelemPTell::Service(quMaster->database())
                          .Betoltes(quMaster->fieldByName(QStringLiteral("KerelemID"))->value());
        } catch (const DatasetError &e) {
            ErrorSaveFile(e.message());
        }
    }
    edElutasitasAzon->setText(m_ptell.ElutasitasAzon);
    edMegszAzon->setText(m_ptell.MegszAzon);
    edEllatasAzon->setText(m_ptell.EllatasAzon);
    edReady->setText(m_ptell.Ready);
}

// Submission is offered only to users with the right, on an existing row being edited (a new one
// does not qualify), and only in status N or M.
bool TfrmKerelem::ptellFeladasLathato() const
{
    const QString a = allapot();
    return m_ptellJog && quMaster->state() == DatasetState::Edit
        && (a == QLatin1String("N") || a == QLatin1String("M"));
}

void TfrmKerelem::SetPTellControls()
{
    // Status N brings up the refusal identifier and status M the termination one; any other status
    // hides both. They are enabled only for forms that belong to the register, while the benefit
    // identifier is not even shown for other forms. Outside an edit all three are read-only.
    const QString a = allapot();
    const bool elut = a == QLatin1String("N"), megsz = a == QLatin1String("M");
    const bool regiszter = IsPTellEllForma(ellForma());
    const bool szerkeszt = quMaster->isEditing();
    lbPTellElutAzon->setVisible(elut);
    edElutasitasAzon->setVisible(elut);
    edElutasitasAzon->setEnabled(regiszter && elut);
    lbPTellMegszAzon->setVisible(megsz);
    edMegszAzon->setVisible(megsz);
    edMegszAzon->setEnabled(regiszter && megsz);
    lbEllatasAzon->setVisible(regiszter && elut);
    edEllatasAzon->setVisible(regiszter && elut);
    for (QLineEdit *e : {edElutasitasAzon, edMegszAzon, edEllatasAzon})
        e->setReadOnly(!szerkeszt);
    const bool szerviz = UserID() == ServiceUserID;
    lbReady->setVisible(szerviz);
    edReady->setVisible(szerviz);
    cbPTellFeladas->setVisible(ptellFeladasLathato());
}

// Starts each edit with the tick and the declaration cleared, so an answer given for an earlier
// edit does not carry over.
void TfrmKerelem::ptellSzerkesztesKezdete()
{
    m_ptellNyilatkozat = false;
    m_ptell.Hiba.clear();
    m_ptell.TranzicioNev.clear();
    cbPTellFeladas->setChecked(false);
    PTellBetoltes();
    // Has to follow the load, since it examines the error and transaction name just read for this
    // row. Answering yes both ticks the submission and records the declaration; any other answer
    // leaves both off.
    if (const auto eset = KerelemPTell::KizaroEsetOlvas(m_ptell.Hiba, m_ptell.TranzicioNev)) {
        if (ShowWarningMessage(KerelemPTell::KizaroUzenet(*eset), MB_YESNO) == IDYES) {
            cbPTellFeladas->setChecked(true);
            m_ptellNyilatkozat = true;
        }
    }
}

void TfrmKerelem::ptellElottMentes()
{
    // What the save writes, taken while the controls still show the edit.
    m_ptellFeladas = ptellFeladasLathato() && cbPTellFeladas->isChecked();
    // The copy brings along the loaded values that have no editable box. For a new row it is
    // replaced by an empty record before the three identifiers are taken from the controls.
    m_ptellMentendo = m_ptell;
    if (quMaster->state() == DatasetState::Insert)
        m_ptellMentendo = KerelemPTell::Adatok();
    m_ptellMentendo.ElutasitasAzon = edElutasitasAzon->text();
    m_ptellMentendo.MegszAzon = edMegszAzon->text();
    m_ptellMentendo.EllatasAzon = edEllatasAzon->text();
}
