#pragma once
// What the registered-mail slip and the return receipt print for an addressee: the lines of the
// address, the print job's title, and where the receipt's name field starts the name.

#include <QString>

namespace PostaiNyomtatvany {

enum class Fajta { Ajanloszelveny, Tertiveveny };

struct Cimzett {
    QString nev, telepules, iranyitoszam, utca, hazszam;
};

// The print job of one form: the addressee's name, "-", the form.
QString munkaCim(Fajta fajta, const QString &nev);
// Postal code and town; the slip closes it with ",", the receipt with ", ".
QString telepulesSor(Fajta fajta, const Cimzett &c);
// Street and house number.
QString utcaSor(const Cimzett &c);

// The receipt's name field is this wide. A name printed narrower starts on the field's second
// line (a line break before it); a wider one fills the first line and wraps.
inline constexpr double TertiNevMezoMm = 50.0;
QString tertiNev(const QString &nev, double nyomtatottSzelessegMm);

} // namespace PostaiNyomtatvany
