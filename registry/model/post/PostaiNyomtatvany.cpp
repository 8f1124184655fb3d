/*
 * Builds the short texts two postal forms print from an addressee's data; the functions share no
 * state, and the form only picks a suffix or separator.
 */
#include "registry/model/post/PostaiNyomtatvany.h"

namespace PostaiNyomtatvany {

QString munkaCim(Fajta fajta, const QString &nev)
{
    return nev + (fajta == Fajta::Ajanloszelveny ? QStringLiteral("-ajánlószelvény") : QStringLiteral("-tértiveveny"));
}

QString telepulesSor(Fajta fajta, const Cimzett &c)
{
    return c.iranyitoszam + QLatin1Char(' ') + c.telepules
        + (fajta == Fajta::Ajanloszelveny ? QStringLiteral(",") : QStringLiteral(", "));
}

QString utcaSor(const Cimzett &c)
{
    return c.utca + QLatin1Char(' ') + c.hazszam;
}

QString tertiNev(const QString &nev, double nyomtatottSzelessegMm)
{
    // The limit itself counts as wide: 50.0 leaves the name unchanged, 49.9 puts a line break
    // before it.
    return nyomtatottSzelessegMm >= TertiNevMezoMm ? nev : QLatin1Char('\n') + nev;
}

} // namespace PostaiNyomtatvany
