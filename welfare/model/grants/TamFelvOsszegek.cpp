/*
 * Decides which months of a grant get an amount and hands them to the items or the supplements,
 * with dialogs, computation and storage all reached through the callbacks of Felulet.
 * OsszegFelvitel and Szamol take a single month through toHonap, which asks, checks with Jar and
 * computes; Tizenket walks the list of TizenketHonap instead and does not call Jar. Months travel
 * as first days throughout, so they compare directly. Each run returns an Eredmeny; a cancelled or
 * refused run returns it empty.
 */
#include "welfare/model/grants/TamFelvOsszegek.h"

#include "welfare/model/grants/TamFelvMegszuntetes.h"

namespace TamFelvOsszegek {

namespace {

QDate toElsoNap(const QDate &d)
{
    // 2024-03-17 becomes 2024-03-01. An invalid date stays invalid, which the callers read as "no
    // date given".
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate();
}

// The month asked, checked and computed; false when cancelled, not paid (the message shown) or
// the computation failed (the month recorded as skipped).
bool toHonap(const QDate &folyositas, const QDate &vege, const Felulet &f, QDate &honap, Havi &h, Eredmeny &e)
{
    if (!f.honapKeres(honap))
        return false;
    // Jar compares whole dates, so a day left inside the month would count as after an end earlier
    // in that month.
    honap = toElsoNap(honap);
    if (!Jar(honap, folyositas, vege)) {
        f.informacio(NemJarUzenet());
        return false;
    }
    if (!f.szamolas(honap, h)) {
        e.kimaradt << honap;
        return false;
    }
    return true;
}

} // namespace

QString NemJarUzenet()
{
    return QStringLiteral("Erre a hónapra nem jár támogatás!");
}

QString TizenketKerdes()
{
    return QStringLiteral("Szeretne összegeket generálni a támogatás végéig?");
}

QString EgyediUzenet()
{
    return QStringLiteral("A pénzügyi adaton egyedi összeg szerepel, ezért a 12 hónap nem generálható automatikusan!");
}

QString KulonbsegUzenet(Currency kulonbseg)
{
    return QStringLiteral("A pénzügyben szerepelő  összeg és a\r\n program által most kiszámolt összeg eltér. Az eltérés "
                          "nagysága: ")
           + TamFelvMegszuntetes::OsszegSzoveg(kulonbseg) + QStringLiteral(" Ft");
}

QString KiegeszitesKerdes()
{
    return QStringLiteral("Tegyük kiegészítésbe az eltérés összegét?");
}

QString SzamoltUzenet(Currency szamolt)
{
    return QStringLiteral("A program által kiszámolt összeg:") + TamFelvMegszuntetes::OsszegSzoveg(szamolt)
           + QStringLiteral(" Ft");
}

// Only the start is rounded down to its month; the end needs no rounding because honap is a first
// day. A start of 2024-03-17 and an end of 2024-05-10 pay for March, April and May. An invalid
// date leaves its side open.
bool Jar(const QDate &honap, const QDate &folyositas, const QDate &vege)
{
    if (folyositas.isValid() && honap < toElsoNap(folyositas))
        return false;
    return !vege.isValid() || vege >= honap;
}

QList<QDate> TizenketHonap(const QDate &folyositas, const QDate &vege)
{
    QList<QDate> out;
    QDate honap = toElsoNap(folyositas);
    if (!honap.isValid())
        return out;
    // Without an end the loop stops after the start's month. From 2024-11-20 to 2025-02-03 it
    // gives November to February; with an end in 2026 it stops at October 2025, the twelfth.
    const QDate utolso = toElsoNap(vege);
    // First days only, so adding a month never clips.
    do {
        out << honap;
        honap = honap.addMonths(1);
    } while (out.size() < 12 && utolso.isValid() && honap <= utolso);
    return out;
}

Eredmeny OsszegFelvitel(const QDate &folyositas, const QDate &vege, const Felulet &f)
{
    Eredmeny e;
    QDate honap;
    Havi h;
    if (!toHonap(folyositas, vege, f, honap, h, e))
        return e;
    // An amount of zero or below is neither handed over nor recorded, so the result then has both
    // lists empty.
    if (h.osszeg > Currency()) {
        f.tetel(honap, h);
        e.atadott << honap;
    }
    return e;
}

Eredmeny Tizenket(const QDate &folyositas, const QDate &vege, bool vanEgyediOsszeg, const Felulet &f)
{
    Eredmeny e;
    if (!f.kerdes(TizenketKerdes()))
        return e;
    if (vanEgyediOsszeg) {
        f.figyelmeztetes(EgyediUzenet());
        return e;
    }
    for (const QDate &honap : TizenketHonap(folyositas, vege)) {
        Havi h;
        if (!f.szamolas(honap, h)) {
            // The failed month's outputs are not an amount: nothing is written for it.
            e.kimaradt << honap;
            continue;
        }
        // The amount is not checked here, so a month listed in atadott may have had a zero amount.
        f.tetel(honap, h);
        e.atadott << honap;
    }
    return e;
}

Eredmeny Szamol(const QDate &folyositas, const QDate &vege, const Felulet &f)
{
    Eredmeny e;
    QDate honap;
    Havi h;
    if (!toHonap(folyositas, vege, f, honap, h, e))
        return e;
    // Only a shortfall leads to a supplement: 30000 computed against 25000 in the items offers
    // 5000, while equal or higher items just show the computed amount.
    const Currency kulonbseg = h.osszeg - f.fizetett(honap);
    if (kulonbseg > Currency()) {
        f.figyelmeztetes(KulonbsegUzenet(kulonbseg));
        if (f.kerdes(KiegeszitesKerdes())) {
            // The last day comes from the next month's first day, so 2024-02-01 ends on
            // 2024-02-29. A currency key that is not positive is replaced by 1.
            f.kiegeszites(honap, honap.addMonths(1).addDays(-1), kulonbseg, h.penznem > 0 ? h.penznem : 1);
            e.atadott << honap;
        }
    } else {
        f.informacio(SzamoltUzenet(h.osszeg));
    }
    return e;
}

} // namespace TamFelvOsszegek
