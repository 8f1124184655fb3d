// TfrmFoszamosIktatas: what the document being edited does on its own (the deadline and the days
// left, the sender and addressee pairs, the note's mark) and its handling ("Elintézés").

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
#include <QScopedValueRollback>
#include <QTabWidget>
#include <optional>
#include <utility>

namespace {

QVariant elintezesErtek(const Dataset *ds, const char *name)
{
    const Field *f = ds->isActive() ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->value() : QVariant();
}

QDate elintezesDatum(const Dataset *ds, const char *name)
{
    const QVariant v = elintezesErtek(ds, name);
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toString().trimmed().isEmpty() ? QDate() : ds->dialect().dateFromSql(v);
}

} // namespace

void TfrmFoszamosIktatas::alszamReakciokBekotese()
{
    auto *lap = static_cast<FoszamAlszamLap *>(TSAlszamFoadatai);
    DBEHatarido = lap->ui().DBEHatarido;
    edHatraVanNap = lap->ui().edHatraVanNap;
    lap->bind(quDetail, windowTitle(), UserID(), programIdentity().ProgramType);
    connect(dsDetail, &DataSource::dataChanged, this, [this](Field *field) { alszamMezoValtozott(field); });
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

void TfrmFoszamosIktatas::alszamMezoValtozott(Field *field)
{
    if (!field) {
        // Another document, or the list read again.
        alszamHataridoZar();
        alszamHatraVanNap();
        return;
    }
    if (m_alszamReakcio || !quDetail->isEditing())
        return;
    if (field->fieldName().compare(QLatin1String("IAMegjegyzes"), Qt::CaseInsensitive) == 0)
        AlszamMegjegyzesGepelve = true;
    try {
        const QScopedValueRollback reakcio(m_alszamReakcio, true);
        QVariantMap irat{{QStringLiteral("IABeerkezesideje"), elintezesDatum(quDetail, "IABeerkezesideje")}};
        for (const char *mezo :
             {"IAElintIdo", "IAbeUgyFelID", "IAbeJogiSzemelyID", "IAcimUgyfelID", "IAcimJogiSzemelyID"})
            irat.insert(QString::fromLatin1(mezo), elintezesErtek(quDetail, mezo));
        const FoszamMezoKovetkezmeny k = ugySzerkesztes().iratMezoValtozott(field->fieldName(), field->value(), irat);
        for (const auto &[mezo, ertek] : k.mezok)
            if (Field *f = quDetail->findField(mezo))
                f->setValue(ertek);
        if (k.hataridoValtozott)
            alszamHataridoZar();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    alszamHatraVanNap();
}

void TfrmFoszamosIktatas::alszamHataridoZar()
{
    static_cast<FoszamAlszamLap *>(TSAlszamFoadatai)->hataridoZar();
}

void TfrmFoszamosIktatas::alszamHatraVanNap()
{
    static_cast<FoszamAlszamLap *>(TSAlszamFoadatai)->hatraVanNap();
}

void TfrmFoszamosIktatas::ElintezesExecute()
{
    // Until the document's save is bound a handling could not be saved.
    if (!AlszamMentesBekotve || AlszamElintezesFolyamatban)
        return;
    Kapuzas();
    if (!m_kapuk.elintezes || !quDetail->isActive() || quDetail->isEmpty()
        || quDetail->state() != DatasetState::Browse || quMaster->state() != DatasetState::Browse)
        return;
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
    AlszamElintezesFolyamatban = true;
    try {
        quDetail->edit();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    if (!quDetail->isEditing()) {
        alszamElintezesVege();
        return;
    }
    // The remembered values of the decision fields whose switch is on.
    QVariantMap emlekezett;
    std::optional<SettingsKey> sajatKulcs;
    SettingsKey *ri = RegIniFile();
    if (!ri)
        ri = &sajatKulcs.emplace(SettingsKey::program(programRegistryKeyName()));
    const QString szakasz = GetRegSectionName();
    for (const QString &mezo : AlszamElintezesMezok) {
        const Field *f = quDetail->findField(mezo);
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
        const QScopedValueRollback reakcio(m_alszamReakcio, true);
        for (auto it = ertekek.cbegin(); it != ertekek.cend(); ++it)
            if (Field *f = quDetail->findField(it.key()))
                f->setValue(it.value());
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    // The page "Elintézés" shows; the user may move on from it.
    Kapuzas();
    const int lap = pageDetail->indexOf(TSElintezes);
    pageDetail->setTabVisible(lap, true);
    pageDetail->setCurrentIndex(lap);
    alszamHatraVanNap();
}

void TfrmFoszamosIktatas::alszamElintezesVege()
{
    if (!AlszamElintezesFolyamatban)
        return;
    AlszamElintezesFolyamatban = false;
    const qint64 id = std::exchange(m_elintezesAlszam, 0);
    const QString szam = std::exchange(m_elintezesSzam, QString());
    // Saved: the audit line; cancelled: nothing stays of the handling.
    try {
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
