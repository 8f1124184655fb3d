/*
 * Keeps the document page in step with the row being edited. Each dataChanged signal lands in
 * mezoValtozott, which asks FoszamSzerkesztes what a typed change brings, writes the answer back
 * into the row and refreshes the deadline lock and the days left. The m_reakcio flag keeps those
 * writes from setting off further reactions. bind must come before ertekekIrasa, which uses the
 * dataset unchecked; hataridoZar and hatraVanNap also work without one.
 */
#include "registry/ui/registration/FoszamAlszamLap.h"
#include "registry/ui/registration/FoszamLapKotes.h"

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "registry/model/registration/AlszamIktatasService.h"
#include "registry/model/registration/FoszamSzerkesztes.h"
#include "registry/model/registration/IktatasService.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_FoszamAlszamLap.h"

#include <QScopedValueRollback>

namespace {

// Gives an empty QVariant both for a closed list and for a column the list lacks, so callers need
// no check of their own.
QVariant alszamLapErtek(const Dataset *ds, const char *name)
{
    const Field *f = ds->isActive() ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->value() : QVariant();
}

QDate alszamLapDatum(const Dataset *ds, const char *name)
{
    // The engine's reading takes a date, a moment, a stored text and an empty value alike.
    return ds->dialect().dateFromSql(alszamLapErtek(ds, name));
}

} // namespace

FoszamAlszamLap::FoszamAlszamLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::FoszamAlszamLap>())
{
    m_ui->setupUi(this);
}

FoszamAlszamLap::~FoszamAlszamLap() = default;

// The dataset is borrowed, not owned, and must outlive the page's use of it. Both callbacks are
// called without a check, so they must not be empty. The closing hataridoZar sets the lock at
// once, before the first signal.
void FoszamAlszamLap::bind(DataSource *irat, const QString &ablak, int userID, int programType,
                           std::function<void()> megjegyzes, std::function<void(const DatasetError &)> hiba)
{
    m_irat = irat->dataset();
    m_ablak = ablak;
    m_userID = userID;
    m_programType = programType;
    m_megjegyzes = std::move(megjegyzes);
    m_hiba = std::move(hiba);
    connect(irat, &DataSource::dataChanged, this, [this](Field *field) { mezoValtozott(field); });
    hataridoZar();
}

void FoszamAlszamLap::mezoValtozott(Field *field)
{
    if (!field) {
        // Another document, or the list read again.
        hataridoZar();
        hatraVanNap();
        return;
    }
    // Values written by the reaction below or by ertekekIrasa stop here, as does any change
    // outside an edit.
    if (m_reakcio || !m_irat->isEditing())
        return;
    if (field->fieldName().compare(QLatin1String("IAMegjegyzes"), Qt::CaseInsensitive) == 0)
        m_megjegyzes();
    try {
        // Put back on every way out, also when the service throws, so later typing is still
        // noticed.
        const QScopedValueRollback reakcio(m_reakcio, true);
        QVariantMap irat{{QStringLiteral("IABeerkezesideje"), alszamLapDatum(m_irat, "IABeerkezesideje")}};
        for (const char *mezo :
             {"IAElintIdo", "IAbeUgyFelID", "IAbeJogiSzemelyID", "IAcimUgyfelID", "IAcimJogiSzemelyID"})
            irat.insert(QString::fromLatin1(mezo), alszamLapErtek(m_irat, mezo));
        const FoszamMezoKovetkezmeny k = FoszamSzerkesztes(m_irat->database(), m_ablak, m_userID, m_programType)
                                             .iratMezoValtozott(field->fieldName(), field->value(), irat);
        // A consequence for a column this list lacks is skipped.
        for (const auto &[mezo, ertek] : k.mezok)
            if (Field *f = m_irat->findField(mezo))
                f->setValue(ertek);
        if (k.hataridoValtozott)
            hataridoZar();
    } catch (const DatasetError &e) {
        m_hiba(e);
    }
    // Also reached after a reported error, as the typed value itself stays in the row.
    hatraVanNap();
}

void FoszamAlszamLap::ertekekIrasa(const QVariantMap &ertekek)
{
    const QScopedValueRollback reakcio(m_reakcio, true);
    for (auto it = ertekek.cbegin(); it != ertekek.cend(); ++it)
        if (Field *f = m_irat->findField(it.key()))
            f->setValue(it.value());
}

void FoszamAlszamLap::hataridoZar()
{
    // Read-only is the default: no dataset, no edit or a failed query all leave the deadline
    // locked.
    bool egyedi = false;
    if (m_irat && m_irat->isEditing()) {
        const Field *f = m_irat->findField(QStringLiteral("IAElintIdo"));
        try {
            egyedi = alszamEgyediElintezesiIdo(m_irat->database(), f ? f->value() : QVariant());
        } catch (const DatasetError &) {
            // Unknown: the deadline stays as it is counted.
        }
    }
    m_ui->DBEHatarido->setReadOnly(!egyedi);
}

void FoszamAlszamLap::hatraVanNap()
{
    QString napok;
    // A row under edit counts even while the list calls itself empty.
    if (m_irat && m_irat->isActive() && (m_irat->isEditing() || !m_irat->isEmpty())) {
        QVariantMap irat;
        for (const char *mezo : {"IAElintezve", "IAfelfuggesztesidotol", "IAfelfuggesztesidoig", "IAElintIdo",
                                 "IABeerkezesideje", "ElintezesHatarido"}) {
            const Field *f = m_irat->findField(QString::fromLatin1(mezo));
            irat.insert(QString::fromLatin1(mezo), f ? f->value() : QVariant());
        }
        try {
            const QVariant n = IktatasService(m_irat->database(), m_ablak, m_userID, m_programType)
                                   .hatraVanNap(irat, tavrinContext().GetIktatasDatuma());
            // Null leaves the box empty, while a count of 0 is shown as "0".
            if (!n.isNull())
                napok = QString::number(n.toInt());
        } catch (const DatasetError &) {
            // Shown empty.
        }
    }
    m_ui->edHatraVanNap->setText(napok);
}

void FoszamAlszamLap::kotes(DataSource *ds, const FoszamKeresoListak &k)
{
    foszamMezoKotes(m_ui->DBEAlszam, ds, "IAAlszam");
    foszamMezoKotes(m_ui->DBEAlszamTargy, ds, "IATargy");
    foszamMezoKotes(m_ui->DBEBeerkezes, ds, "IABeerkezesideje");
    foszamMezoKotes(m_ui->DBEHatarido, ds, "ElintezesHatarido");
    m_ui->DBEAlszam->setReadOnly(true);
    foszamKeresoKotes(m_ui->DBLCBAlszamEloado, k.eloado, "DolgozoID", "DolgozoNev", ds, "IAGyujtoEloado");
}
