/*
 * Turns the change of one field, or one action on a grant, into the list of further values to set.
 * Nothing is written here: the row is read through the callbacks of SzocSor and GyvSor, and the
 * caller applies the returned Beiras entries in list order. Field names are matched without regard
 * to case, and a field without a rule gives an empty list. A null QVariant in an entry means that
 * the field is to be cleared.
 */
#include "welfare/model/grants/TamFelvReakcio.h"

#include <QDateTime>
#include <utility>

namespace TamFelvReakcio {

namespace {
bool is(const QString &nev, const char *mezo)
{
    return nev.compare(QLatin1String(mezo), Qt::CaseInsensitive) == 0;
}
// An empty string counts as missing too, not only a null.
bool ures(const QVariant &v)
{
    return v.isNull() || !v.isValid() || v.toString().isEmpty();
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
    // Nothing comes back for a null value, so the clearing entry this returns cannot wipe the
    // field just set if it is itself passed in as a change.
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
        // A currency already in the row is kept; alapPenznem is called only when there is none.
        if (sor.ertek(penznem).isNull())
            return {{penznem, sor.alapPenznem()}};
        return {};
    }
    // The kind's computation kinds go into the row.
    if (is(mezo, "EllFormaID")) {
        QList<Beiras> b;
        for (const char *szamolas : {"JovSzamolas", "SzamolasTip"}) {
            const QString nev = QString::fromLatin1(szamolas);
            // Clearing the kind clears both computation kinds. Both entries carry kodbol because
            // the user cannot type into these fields.
            b.append({nev, ertek.isNull() ? QVariant() : sor.forma(nev), true});
        }
        return b;
    }
    // The entitled person is the client.
    if (is(mezo, "UgyfelID"))
        return {{QStringLiteral("PFelvUgyfelID"), ertek}};
    return {};
}

QList<Beiras> Gyv(const QString &mezo, const QVariant &ertek, const GyvSor &sor)
{
    // The representative the beneficiary brings along, unless the user chose one.
    if (is(mezo, "UgyfelID")) {
        // A representative already in the row is replaced unless direktKepviselo is set, and an
        // empty one is filled even then. If the new client brings none along, the earlier value
        // stays.
        if ((ures(sor.ertek(QStringLiteral("KepviseloID"))) || !sor.direktKepviselo) && !ures(ertek)) {
            const QVariant kepviselo = sor.sajatKepviselo(ertek);
            if (!kepviselo.isNull())
                return {{QStringLiteral("KepviseloID"), kepviselo}};
        }
        return {};
    }
    // A representative is the payee; a person and a legal representative exclude each other.
    if (is(mezo, "KepviseloID") || is(mezo, "JogiKepviseloID")) {
        // KepviseloID set to 7 gives PFelvUgyfelID = 7 and then a cleared JogiKepviseloID.
        // Clearing KepviseloID only clears PFelvUgyfelID and leaves the legal representative
        // alone, since there is nothing to exclude.
        const bool szemely = is(mezo, "KepviseloID");
        QList<Beiras> b{{szemely ? QStringLiteral("PFelvUgyfelID") : QStringLiteral("PFelvJogiSzemelyID"), ertek}};
        if (!ertek.isNull())
            b.append({szemely ? QStringLiteral("JogiKepviseloID") : QStringLiteral("KepviseloID"), QVariant()});
        return b;
    }
    // A cleared income loses its currency; a typed one takes the remembered one.
    if (is(mezo, "FelvEgyFoJov")) {
        if (ertek.isNull())
            return {{QStringLiteral("FelvPenznemID"), QVariant()}};
        // Unlike Szoc, this does not look at the row's currency: a remembered one overwrites it,
        // and without a remembered one nothing is set.
        if (!sor.penznem.isNull())
            return {{QStringLiteral("FelvPenznemID"), sor.penznem}};
    }
    return {};
}

QList<Beiras> SzocKerelembol(const std::function<QVariant(const QString &mezo)> &kerelem)
{
    // The grant's field, the application's column.
    static const std::pair<const char *, const char *> atvett[] = {
        {"UgyfelID", "UgyfelID"},           {"EllFormaID", "EllFormaID"},
        {"JogcimID", "JogcimID"},           {"FelvetelDatuma", "AllapotDatum"},
        {"FelvUgyiratszam", "Ugyiratszam"}, {"FolyositasDatum", "BeadasDatuma"},
        {"Jogallas", "Jogallas"}};
    QList<Beiras> b;
    // The entries keep the order of the table, with the client and the kind first. Empty columns
    // are handed over as well and clear their grant field.
    for (const auto &[mezo, oszlop] : atvett)
        b.append({QString::fromLatin1(mezo), kerelem(QString::fromLatin1(oszlop))});
    return b;
}

QList<Beiras> SzocKerelemJovedelme(const QVariant &jovSzamolas, const QVariant &egyFoJov)
{
    // A missing computation kind counts as 0, so the application's income is taken over; any other
    // number leaves the income to the kind.
    if (!jovSzamolas.isNull() && jovSzamolas.toInt() != 0)
        return {};
    return {{QStringLiteral("FelvEgyFoJov"), egyFoJov}};
}

QList<Beiras> SzocPalyazatbol(const QVariant &ugyfel, const QVariant &egyFoJov)
{
    return {{QStringLiteral("UgyfelID"), ugyfel}, {QStringLiteral("FelvEgyFoJov"), egyFoJov}};
}

QList<Beiras> SzocMegszuntetes(const QDate &ma, const QVariant &vege, const QVariant &felvUgyiratszam)
{
    const QDateTime nap(ma, QTime(0, 0));
    QList<Beiras> b;
    // An end already in the row is kept, while the decision's day is set to today in either case.
    if (vege.isNull())
        b.append({QStringLiteral("MegszunesDatuma"), nap});
    b.append({QStringLiteral("Megsz_HatKelte"), nap});
    b.append({QStringLiteral("MegszUgyiratszam"), felvUgyiratszam});
    b.append({QStringLiteral("Megszunt"), true});
    return b;
}

QList<Beiras> SzocVisszavonas()
{
    // The end date and the decision's day are not among the cleared fields; a caller that wants
    // them gone has to clear them itself.
    QList<Beiras> b;
    for (const char *mezo : {"MegszUgyiratszam", "MegszOkaID", "MegszEgyFoJov", "MegszPenznemID"})
        b.append({QString::fromLatin1(mezo), QVariant()});
    b.append({QStringLiteral("Megszunt"), false});
    return b;
}

} // namespace TamFelvReakcio
