#include "welfare/model/grants/TamFelvReakcio.h"

namespace TamFelvReakcio {

namespace {
bool is(const QString &nev, const char *mezo)
{
    return nev.compare(QLatin1String(mezo), Qt::CaseInsensitive) == 0;
}
} // namespace

std::optional<QString> FizetoParMasik(const QString &mezo)
{
    if (is(mezo, "PFelvUgyfelID"))
        return QStringLiteral("PFelvJogiSzemelyID");
    if (is(mezo, "PFelvJogiSzemelyID"))
        return QStringLiteral("PFelvUgyfelID");
    return std::nullopt;
}

QList<Beiras> FizetoPar(const QString &mezo, const QVariant &ertek)
{
    const auto masik = FizetoParMasik(mezo);
    if (!masik || ertek.isNull())
        return {};
    return {{*masik, QVariant()}};
}

QList<Beiras> Szoc(const QString &mezo, const QVariant &ertek, const SzocSor &sor)
{
    // The final date of the terminating decision ends the entitlement.
    if (is(mezo, "Megsz_HatJogero"))
        return {{QStringLiteral("JogosultsagVege"), ertek}};
    // A typed income takes the default currency; a cleared one loses it.
    if (is(mezo, "FelvEgyFoJov")) {
        const QString penznem = QStringLiteral("FelvPenznemID");
        if (ertek.isNull())
            return {{penznem, QVariant()}};
        if (sor.ertek(penznem).isNull())
            return {{penznem, sor.alapPenznem()}};
        return {};
    }
    // The kind's computation kinds go into the row.
    if (is(mezo, "EllFormaID")) {
        QList<Beiras> b;
        for (const char *szamolas : {"JovSzamolas", "SzamolasTip"}) {
            const QString nev = QString::fromLatin1(szamolas);
            b.append({nev, ertek.isNull() ? QVariant() : sor.forma(nev), true});
        }
        return b;
    }
    // The entitled person is the client.
    if (is(mezo, "UgyfelID"))
        return {{QStringLiteral("PFelvUgyfelID"), ertek}};
    return {};
}

} // namespace TamFelvReakcio
