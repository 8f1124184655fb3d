/*
 * Turns the ticked application criteria into one SQL condition on the alias F, with the values
 * written in as literals because the result is plain text.
 */
#include "welfare/model/lists/FrameListaKerelemService.h"

#include "platform/data/Dialect.h"

#include <QStringList>

namespace FrameListaKerelem {

QString whereStr(const Dialect &d, const Feltetel &f)
{
    QStringList c;
    // Both end days count: the column is cut to its day, so an application filed on the last
    // afternoon still passes.
    if (f.Beadas)
        c << QStringLiteral("(%1 between %2 and %3)")
                 .arg(d.dateTrim(QStringLiteral("F.BeadasDatuma")), d.dateLiteral(f.BeadasTol),
                      d.dateLiteral(f.BeadasIg));
    if (f.Dontes)
        c << QStringLiteral("(%1 between %2 and %3)")
                 .arg(d.dateTrim(QStringLiteral("F.AllapotDatum")), d.dateLiteral(f.DontesTol),
                      d.dateLiteral(f.DontesIg));
    if (f.Allapot) {
        static const char *const betuk[] = {"E", "N", "F", "A"};
        // The letters follow the list order of the states, so index 1 gives 'N'; reordering one
        // means reordering the other.
        if (f.AllapotIndex >= 0 && f.AllapotIndex < 4)
            c << QStringLiteral("F.Allapot='%1'").arg(QLatin1String(betuk[f.AllapotIndex]));
        else
            c << QStringLiteral("F.Allapot<>'M'");
    }
    if (f.EljarasiCselekmenyID != 0)
        c << QStringLiteral(" F.EljarasiCselekmenyID = %1 ").arg(f.EljarasiCselekmenyID);
    return c.join(QStringLiteral(" AND "));
}

} // namespace FrameListaKerelem
