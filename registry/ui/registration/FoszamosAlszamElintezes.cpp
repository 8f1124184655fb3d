// TfrmFoszamosIktatas: the document's main page bound (its reactions: FoszamAlszamLap) and the
// document's handling ("Elintézés").

#include "registry/ui/registration/FoszamosIktatas.h"

#include "registry/ui/registration/FoszamAlszamLap.h"
#include "ui_FoszamAlszamLap.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/RegistryField.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "registry/model/registration/AlszamIktatasService.h"
#include "registry/model/registration/IktatasNaplo.h"
#include "registry/model/shell/TavrinContext.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <optional>
#include <utility>

namespace {

// A closed dataset or a missing column gives an invalid QVariant, which the callers' conversions
// turn into 0 or an empty string.
QVariant elintezesErtek(const Dataset *ds, const char *name)
{
    const Field *f = ds->isActive() ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->value() : QVariant();
}

} // namespace

void TfrmFoszamosIktatas::alszamReakciokBekotese()
{
    auto *lap = alszamLap();
    DBEHatarido = lap->ui().DBEHatarido;
    edHatraVanNap = lap->ui().edHatraVanNap;
    lap->bind(
        dsDetail, windowTitle(), UserID(), programIdentity().ProgramType, [this] { AlszamMegjegyzesGepelve = true; },
        [this](const DatasetError &e) { HandleDatabaseErrors(e.code(), e.message()); });
    // Saving and cancelling both arrive here as the row leaves edit, so this is the usual end of a
    // handling. The deadline lock and the days left are refreshed on each state change, entering
    // edit included.
    connect(dsDetail, &DataSource::stateChanged, this, [this] {
        if (!quDetail->isEditing()) {
            AlszamMegjegyzesGepelve = false;
            alszamElintezesVege();
        }
        alszamHataridoZar();
        alszamHatraVanNap();
    });
    Bekot(ActElintezes, [this] { ElintezesExecute(); });
}

FoszamAlszamLap *TfrmFoszamosIktatas::alszamLap() const
{
    return static_cast<FoszamAlszamLap *>(TSAlszamFoadatai);
}

void TfrmFoszamosIktatas::alszamHataridoZar()
{
    alszamLap()->hataridoZar();
}

void TfrmFoszamosIktatas::alszamHatraVanNap()
{
    alszamLap()->hatraVanNap();
}

// Puts the current document into edit with the handling's values filled in and its page shown. It
// returns with the row still in edit: the user then saves or cancels, and alszamElintezesVege
// finishes the work when the state changes.
void TfrmFoszamosIktatas::ElintezesExecute()
{
    // Until the document's save is bound a handling could not be saved.
    if (!AlszamMentesBekotve || AlszamElintezesFolyamatban)
        return;
    // Refreshes m_kapuk first, as the next test reads it. Both lists must be in browse, so a
    // handling cannot start on top of another unsaved edit.
    Kapuzas();
    if (!m_kapuk.elintezes || !quDetail->isActive() || quDetail->isEmpty()
        || quDetail->state() != DatasetState::Browse || quMaster->state() != DatasetState::Browse)
        return;
    // Kept now for the audit line, which is written after the edit has ended. Case 120 with
    // document 3 gives "120/3".
    m_elintezesAlszam = elintezesErtek(quDetail, "IktAlszamID").toLongLong();
    m_elintezesSzam = elintezesErtek(quMaster, "IFFoszam").toString() + QLatin1Char('/')
        + elintezesErtek(quDetail, "IAAlszam").toString();
    // A closed year lets the lists be changed for this handling only.
    if (!m_evNyitott) {
        SetCanInsert(true);
        SetCanModify(true);
        SetCanInsertDetail(true);
        SetCanModifyDetail(true);
    }
    // Must be set before edit(): the closing routine does nothing without it, and then a refused
    // edit would leave the permissions granted above in place.
    AlszamElintezesFolyamatban = true;
    try {
        quDetail->edit();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    // Covers both an exception and an edit that did not open; the closing routine drops the flag
    // and gates the window again.
    if (!quDetail->isEditing()) {
        alszamElintezesVege();
        return;
    }
    // The remembered values of the decision fields whose switch is on.
    QVariantMap emlekezett;
    // Declared outside the branch because ri may point into it until the loop ends. It is filled
    // only when the window has no settings key of its own.
    std::optional<SettingsKey> sajatKulcs;
    SettingsKey *ri = RegIniFile();
    if (!ri)
        ri = &sajatKulcs.emplace(SettingsKey::program(programRegistryKeyName()));
    const QString szakasz = GetRegSectionName();
    for (const QString &mezo : AlszamElintezesMezok) {
        const Field *f = quDetail->findField(mezo);
        // Here SetRegistryField only answers whether the field is remembered. A field that is
        // switched off or missing from the dataset gets no entry in the map, which differs from an
        // entry with an empty value.
        if (!f || !SetRegistryField(*ri, szakasz, quDetail->objectName(), true, false, f))
            continue;
        QVariant ertek;
        RegistryFieldvalue(*ri, szakasz, quDetail->objectName(), ertek, true, QVariant(), f);
        emlekezett.insert(mezo, ertek);
    }
    const QVariantMap irat{
        {QStringLiteral("IAfelfuggesztesidotol"), elintezesErtek(quDetail, "IAfelfuggesztesidotol")},
        {QStringLiteral("IAfelfuggesztesidoig"), elintezesErtek(quDetail, "IAfelfuggesztesidoig")}};
    const QVariantMap ertekek = alszamElintezesErtekei(irat, tavrinContext().GetIktatasDatuma(), emlekezett);
    try {
        alszamLap()->ertekekIrasa(ertekek);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    // The page "Elintézés" shows; the user may move on from it.
    Kapuzas();
    // Comes after the gating, so the visibility set here is the last one this method applies to
    // the tab.
    const int lap = pageDetail->indexOf(TSElintezes);
    pageDetail->setTabVisible(lap, true);
    pageDetail->setCurrentIndex(lap);
    alszamHatraVanNap();
}

// Runs whenever the document is not in edit after a state change, and directly when the edit was
// refused; without a running handling it returns at once.
void TfrmFoszamosIktatas::alszamElintezesVege()
{
    if (!AlszamElintezesFolyamatban)
        return;
    // The flag, key and number are cleared before the database is asked, so a repeated call during
    // the work below finds nothing to finish and cannot write a second audit line.
    AlszamElintezesFolyamatban = false;
    const qint64 id = std::exchange(m_elintezesAlszam, 0);
    const QString szam = std::exchange(m_elintezesSzam, QString());
    // Saved: the audit line; cancelled: nothing stays of the handling.
    try {
        // The state change alone does not tell a save from a cancel, so the stored document is
        // asked by its key. A key of 0 skips the question.
        if (id != 0 && alszamElintezesMentve(quDetail->database(), id)) {
            const IktNaploSor sor = iktNaploSor(IktNaplo::AlszamElintezes, {windowTitle(), szam});
            audit(sor.esemeny, sor.szoveg);
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    // The closed year's permissions follow the gating again.
    Kapuzas();
}
