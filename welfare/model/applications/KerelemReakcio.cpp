/*
 * Turns a field's change into values to set and required flags, leaving the row itself untouched.
 * Reakcio picks a branch by field name and reads the row through Sor's callbacks; the state's
 * flags come from KerelemService.
 */
#include "welfare/model/applications/KerelemReakcio.h"

#include "welfare/model/applications/KerelemService.h"

namespace KerelemReakcio {

QList<Kotelezo> AllapotKotelezok(const QString &allapot)
{
    const KerelemService::KotelezoMezok k = KerelemService::Kotelezok(allapot);
    // False flags are returned too, so a change of state also lifts requirements an earlier state
    // had set.
    return {{QStringLiteral("Ugyiratszam"), k.ugyiratszam},
            {QStringLiteral("ElutOkaID"), k.elutOka},
            {QStringLiteral("ElutKelte"), k.elutDontes},
            {QStringLiteral("ElutIktatoSzam"), k.elutDontes}};
}

Valasz Reakcio(const QString &mezo, const QVariant &ertek, const Sor &sor)
{
    Valasz v;
    if (mezo == QLatin1String("UgyfelID")) {
        // A legal person in the row keeps KerelmezoID from being overwritten.
        const QVariant jogi = sor.ertek(QStringLiteral("JogiSzemelyID"));
        if (!jogi.isValid() || jogi.isNull())
            v.beirasok << Beiras{QStringLiteral("KerelmezoID"), sor.kerelmezo(ertek)};
    } else if (mezo == QLatin1String("Allapot")) {
        v.kotelezok = AllapotKotelezok(ertek.toString());
    } else if (mezo == QLatin1String("EllFormaID")) {
        v.kotelezok << Kotelezo{QStringLiteral("EgyfoJov"), KerelemService::EgyfoJovKotelezo(sor.jovSzamolas(ertek))};
    }
    return v;
}

} // namespace KerelemReakcio
