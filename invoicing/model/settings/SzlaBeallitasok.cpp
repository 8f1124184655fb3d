/*
 * Reads and writes the shared invoicing parameters through the data module and converts numbers
 * between their stored, typed and displayed forms. The rounding mode has three shapes here: the
 * stored float, the mode 1 to 3 in Parameterek, and the zero-based choice from KerekitesValasztas.
 * Typed numbers pass through Szam, which turns blank or unreadable text into no value, and
 * KerekitesMertek adds a range check on top.
 */
#include "invoicing/model/settings/SzlaBeallitasok.h"

#include "common/model/base/DataModule.h"
#include "common/model/lib/CommFunc.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <cmath>

namespace SzlaBeallitasok {

int KerekitesValasztas(double stored)
{
    // The bound keeps the rounded value within int; larger, infinite or NaN input counts as no
    // choice.
    if (!std::isfinite(stored) || std::fabs(stored) > 1e9)
        return -1;
    // Just the low byte counts: 258 gives 2 and so choice 1, while 0 or 4 gives -1.
    const int mode = int(std::llround(stored)) & 0xFF;
    return mode >= 1 && mode <= 3 ? mode - 1 : -1;
}

Parameterek Olvasas(TDataModule1 &dm)
{
    Parameterek p;
    const double kerekites = dm.GetFloatDBParam(ParKerekites, AlapKerekites);
    // Adding 1 turns the choices 0 to 2 back into modes 1 to 3, and -1 into 0, which Iras does not
    // store.
    p.Kerekites = KerekitesValasztas(kerekites) + 1;
    p.Tizedesek = int(std::llround(dm.GetFloatDBParam(ParTizedesek, AlapTizedesek)));
    p.Print0FT = dm.GetFloatDBParam(ParPrint0FT, 1) == 1;
    p.Megjegyzes = dm.GetStrDBParam(ParMegjegyzes, AlapMegjegyzes);
    return p;
}

void Iras(TDataModule1 &dm, const Parameterek &p)
{
    runInTransaction(dm.adbOmnira(), [&] {
        if (p.Kerekites >= 1 && p.Kerekites <= 3)
            dm.SetFloatDBParam(ParKerekites, p.Kerekites);
        dm.SetFloatDBParam(ParTizedesek, p.Tizedesek);
        dm.SetFloatDBParam(ParPrint0FT, p.Print0FT ? 1 : 0);
        dm.SetStrDBParam(ParMegjegyzes, p.Megjegyzes);
    });
}

std::optional<double> Szam(const QString &text)
{
    if (removeWhiteChars(text).isEmpty())
        return std::nullopt;
    try {
        const double value = MyStrToFloat(text, 0);
        if (!std::isfinite(value))
            return std::nullopt;
        return value;
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}

std::optional<double> KerekitesMertek(const QString &text)
{
    const std::optional<double> value = Szam(text);
    if (!value || *value <= 0 || *value > MaxKerekitesMertek)
        return std::nullopt;
    return value;
}

QString SzamSzoveg(double value)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as "0,3".
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QList<SzallitoFizetesiMod> SzallitoFizetesiModok(const QSqlDatabase &db)
{
    QList<SzallitoFizetesiMod> result;
    const QList<QVariantList> rows = runRows(db, QStringLiteral("SELECT SzlaSzallito.SzallitoID, SzlaFizetesiMod.Megnevezes "
                                                                "FROM SzlaSzallito INNER JOIN SzlaFizetesiMod "
                                                                "ON SzlaSzallito.FizetesiModID = SzlaFizetesiMod.ID "
                                                                "ORDER BY SzlaSzallito.SzallitoID"));
    for (const QVariantList &r : rows)
        result.append({r.at(0).toInt(), r.at(1).toString()});
    return result;
}

} // namespace SzlaBeallitasok
