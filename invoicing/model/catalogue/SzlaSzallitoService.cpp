/*
 * Supplies the SQL texts of the supplier list and its look-ups, and decides from the address mode
 * which address fields must be filled in. It runs nothing itself: the caller executes the
 * statements.
 */
#include "invoicing/model/catalogue/SzlaSzallitoService.h"

namespace SzlaSzallitoService {

QString ListSql()
{
    // The outer joins keep a supplier whose settlement or street is not set; its joined columns
    // are then null.
    return QStringLiteral("SELECT Sz.SzallitoID, Sz.SzallitoNev, Sz.SzallitoTelepulesID, Sz.SzallitoUtcaID,\n"
                          "  Sz.SzallitoHazszam, Sz.SzallitoAdoszam, Sz.SzallitoSzamlaszam, Sz.SzallitoBank,\n"
                          "  Sz.Peldanyszam, Sz.FizetesiHatarido, Sz.FizetesiModID, Sz.Telefon, Sz.Fax, Sz.Email,\n"
                          "  Sz.SzamlaTipus, Sz.Megjegyzes, Sz.Aktiv, Sz.RogzitoID, Sz.RogzitesDatuma,\n"
                          "  T.IrSzam, T.TelepulesNev, U.UtcaNev, Sz.Hrsz, Sz.CimBeallitas\n"
                          "FROM SzlaSzallito Sz\n"
                          "LEFT OUTER JOIN CimTelepules T ON Sz.SzallitoTelepulesID = T.TelepulesID\n"
                          "LEFT OUTER JOIN CimUtca U ON Sz.SzallitoUtcaID = U.UtcaID\n"
                          "WHERE Sz.Aktiv = 1");
}

QString TelepulesSql()
{
    // Without COALESCE a missing postal code would make the whole of Nev null.
    return QStringLiteral("SELECT TelepulesID, COALESCE(IrSzam, '') || ' ' || TelepulesNev AS Nev, IrSzam, "
                          "TelepulesNev FROM CimTelepules ORDER BY TelepulesNev, IrSzam");
}

QString UtcaSql()
{
    return QStringLiteral("SELECT UtcaID, UtcaNev FROM CimUtca WHERE Aktiv = 1 ORDER BY UtcaNev");
}

// Only mode 1 asks for the lot number; null, 0 or another value asks for street and house number.
CimMezok KotelezoMezok(const QVariant &cimBeallitas)
{
    const bool hrsz = !cimBeallitas.isNull() && cimBeallitas.toInt() == HelyrajziSzammal;
    return {.utca = !hrsz, .hazszam = !hrsz, .hrsz = hrsz};
}

} // namespace SzlaSzallitoService
