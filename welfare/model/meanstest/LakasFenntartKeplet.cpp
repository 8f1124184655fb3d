/*
 * Computes the monthly housing support from the household's income, its members and the recognised
 * cost of the home, and decides whether the household is entitled to it. Each setter stores one
 * input and reruns the steps that depend on it, so the derived fields are kept in members and not
 * worked out on reading. The steps build on one another: income per unit and monthly cost must be
 * current before osszegek derives the rate, the rounded amount and the entitlement. The note is
 * shared by megjegyzes, which sets or clears the limit texts, and Fizetendo, which writes the
 * minimum or maximum text, so the order of these calls decides which text remains.
 */
#include "welfare/model/meanstest/LakasFenntartKeplet.h"

namespace {

// Ten-thousandths of a × b / c, halves away from zero (c > 0).
qint64 lftSzorzatPer(qint64 a, qint64 b, qint64 c)
{
    const __int128 n = __int128(a) * b;
    const __int128 absN = n < 0 ? -n : n;
    const __int128 q = (absN * 2 + c) / (__int128(c) * 2);
    return qint64(n < 0 ? -q : q);
}

} // namespace

// The recognised floor area: 35, 45, 55 or 65 for one to four residents, then 5 more for each
// further one, so 70 for five and 75 for six; 0 without residents. A known smaller home lowers it:
// three residents in 48 get 48, in 60 they get 55. A lakasNm of 0 or less counts as not given.
Currency lftLakasNagysag(int egyuttlakok, Currency lakasNm)
{
    int nm = 0;
    switch (egyuttlakok) {
    case 1: nm = 35; break;
    case 2: nm = 45; break;
    case 3: nm = 55; break;
    case 4: nm = 65; break;
    default: nm = egyuttlakok >= 5 ? 5 * egyuttlakok + 45 : 0; break;
    }
    Currency meret = Currency::fromInt(nm);
    if (lakasNm > Currency() && lakasNm < meret)
        meret = lakasNm;
    return meret;
}

// The rate in whole percent, 0 without a positive minimum pension. With J equal to N, m 0.30 and k
// 0.15 the exact rate is 22.5; the added half makes it 23 after the truncation. It falls as J
// grows and can turn negative.
int lftTamogatasMerteke(Currency egyfoJov, Currency nyugdijminimum, Currency kissebitendo, Currency kepletSzorzo)
{
    const __int128 n = nyugdijminimum.raw();
    if (n <= 0)
        return 0;
    // 100 × (m − k × (J − N/2) / N) + 1/2 over the common denominator 2 × S × N (S the scale).
    const __int128 s = Currency::Scale;
    // One common denominator keeps the whole formula in integers, so the only rounding is the
    // final division.
    const __int128 szamlalo = 200 * __int128(kissebitendo.raw()) * n
        - 100 * __int128(kepletSzorzo.raw()) * (2 * __int128(egyfoJov.raw()) - n) + s * n;
    return int(szamlalo / (2 * s * n));
}

// Rounds to whole hundreds with halves away from zero: 4,249 gives 4,200 and 4,250 gives 4,300.
Currency lftKerekites(Currency szamolt)
{
    const qint64 szaz = 100 * Currency::Scale;
    const qint64 abs = szamolt.raw() < 0 ? -szamolt.raw() : szamolt.raw();
    const qint64 v = (abs + szaz / 2) / szaz * szaz;
    return Currency::fromRaw(szamolt.raw() < 0 ? -v : v);
}

QString lftMinimumSzoveg(Currency minOsszeg)
{
    return QStringLiteral("Az egy hónapra jutó támogatás összege nem éri el a minimálisan adható összeget!\n"
                          "Minimális összeg: %1 Ft.")
        .arg(kerekitesParosra(minOsszeg).truncated());
}

QString lftMaximumSzoveg(Currency maxOsszeg)
{
    return QStringLiteral("Az egy hónapra jutó támogatás összege meghaladja a maximálisan adható összeget!\n"
                          "Maximális összeg: %1 Ft.")
        .arg(kerekitesParosra(maxOsszeg).truncated());
}

QString lftFelsoHatarSzoveg(int felsoHatar)
{
    return QStringLiteral("A háztartásban az egy fogyasztási egységre jutó jövedelem meghaladja az öregségi "
                          "nyugdíjminimum %1 %-át.")
        .arg(felsoHatar);
}

QString lftAlsoHatarSzoveg(int alsoHatar)
{
    return QStringLiteral(
               "A lakásfenntartás elismert havi költsége a háztartás összjövedelmének %1 %-át nem haladja meg.")
        .arg(alsoHatar);
}

// The monthly cost has to come first, because osszegek multiplies it by the rate.
LakasFenntartKeplet::LakasFenntartKeplet(const std::optional<FogyArany> &arany, Currency minOsszeg, Currency maxOsszeg)
    : m_arany(arany),
      m_minOsszeg(minOsszeg),
      m_maxOsszeg(maxOsszeg)
{
    haviKoltsegSzamol();
    osszegek();
}

// With megjegyzes last, a minimum or maximum text that osszegek has just written is cleared again
// for an entitled household.
void LakasFenntartKeplet::setOsszJov(Currency v)
{
    if (v == m_osszJov)
        return;
    m_osszJov = v;
    egyfoJovSzamol();
    osszJovSzazalekSzamol();
    osszegek();
    megjegyzes();
}

void LakasFenntartKeplet::setLetszam(const FogyLetszam &l)
{
    // One field after the other, as the window's fields change.
    if (l.Nagykoru != m_letszam.Nagykoru) {
        m_letszam.Nagykoru = l.Nagykoru;
        egysegLanc();
    }
    if (l.Kiskoru != m_letszam.Kiskoru) {
        m_letszam.Kiskoru = l.Kiskoru;
        egysegLanc();
    }
    int *emelt[] = {&m_letszam.NagykoruFogy, &m_letszam.KiskoruFogy, &m_letszam.EgyedulNevel};
    const int ujEmelt[] = {l.NagykoruFogy, l.KiskoruFogy, l.EgyedulNevel};
    // These fields can change the consumption unit while the number of residents stays the same.
    // In that case egysegLanc does not reach the amounts, so they are recomputed here.
    for (int i = 0; i < 3; ++i) {
        if (*emelt[i] == ujEmelt[i])
            continue;
        *emelt[i] = ujEmelt[i];
        egysegLanc();
        osszegek();
        megjegyzes();
    }
}

void LakasFenntartKeplet::setElismertKoltseg(Currency v)
{
    if (v == m_elismertKoltseg)
        return;
    m_elismertKoltseg = v;
    haviKoltsegSzamol();
    osszegek();
    megjegyzes();
}

// Here osszegek runs last, so a minimum or maximum text from Fizetendo stays in the note after the
// change.
void LakasFenntartKeplet::setLakasNagysag(Currency v)
{
    if (v == m_lakasNagysag)
        return;
    m_lakasNagysag = v;
    haviKoltsegSzamol();
    megjegyzes();
    osszegek();
}

void LakasFenntartKeplet::setNyugdijminimum(Currency v)
{
    if (v == m_nyugdijminimum)
        return;
    m_nyugdijminimum = v;
    osszegek();
    megjegyzes();
}

// This value enters only the rate and neither entitlement limit, so the limit texts need no new
// check.
void LakasFenntartKeplet::setKissebitendo(Currency v)
{
    if (v == m_kissebitendo)
        return;
    m_kissebitendo = v;
    osszegek();
}

void LakasFenntartKeplet::setKepletSzorzo(Currency v)
{
    if (v == m_kepletSzorzo)
        return;
    m_kepletSzorzo = v;
    osszegek();
    egysegLanc();
}

void LakasFenntartKeplet::setAlsohatar(int v)
{
    if (v == m_alsohatar)
        return;
    m_alsohatar = v;
    osszJovSzazalekSzamol();
    megjegyzes();
    osszegek();
}

void LakasFenntartKeplet::setFelsoHatar(int v)
{
    if (v == m_felsoHatar)
        return;
    m_felsoHatar = v;
    felsoHatarLanc();
}

void LakasFenntartKeplet::felsoHatarLanc()
{
    osszegek();
    megjegyzes();
}

void LakasFenntartKeplet::setSzorzo(int v)
{
    if (v == m_szorzo)
        return;
    m_szorzo = v;
    osszegek();
}

// Writes the saved inputs straight into the members, since the setters would derive the unit and
// the floor area afresh from the persons and lose the stored ones. The derived values are then
// rebuilt in order of dependence.
void LakasFenntartKeplet::visszaallit(Currency osszJov, const FogyLetszam &l, int egyuttlakok, Currency egyseg,
                                      Currency lakasNagysag)
{
    m_osszJov = osszJov;
    m_letszam = l;
    m_egyuttlakok = egyuttlakok;
    m_egyseg = egyseg;
    m_lakasNagysag = lakasNagysag;
    egyfoJovSzamol();
    haviKoltsegSzamol();
    osszJovSzazalekSzamol();
    osszegek();
    megjegyzes();
}

void LakasFenntartKeplet::egysegLanc()
{
    m_egyseg = fogyasztasiEgyseg(m_arany, m_letszam);
    egyuttlakokLanc(m_letszam.Egyuttlakok());
    // Needed when the number of residents is unchanged and the call above returned early: the new
    // unit alone alters the income per unit.
    egyfoJovSzamol();
}

void LakasFenntartKeplet::egyuttlakokLanc(int egyuttlakok)
{
    if (egyuttlakok == m_egyuttlakok)
        return;
    m_egyuttlakok = egyuttlakok;
    egyfoJovSzamol();
    // A new number of residents replaces the floor area, including one set directly before.
    setLakasNagysag(lftLakasNagysag(egyuttlakok, m_lakasNm));
    osszegek();
    megjegyzes();
}

void LakasFenntartKeplet::egyfoJovSzamol()
{
    m_egyfoJov = egyFoJovedelem(m_osszJov, m_egyuttlakok, m_egyseg, true);
}

// Recognised cost per unit of area times the floor area, both raw: 600 times 55 gives 33,000.
void LakasFenntartKeplet::haviKoltsegSzamol()
{
    m_haviKoltseg = Currency::fromRaw(lftSzorzatPer(m_elismertKoltseg.raw(), m_lakasNagysag.raw(), Currency::Scale));
}

void LakasFenntartKeplet::osszJovSzazalekSzamol()
{
    m_osszJovSzazalek = Currency::fromRaw(lftSzorzatPer(m_osszJov.raw(), m_alsohatar, 100));
}

// Rounded to the scale of Currency; the entitlement test compares the exact products in
// felettFelsoHatar and does not use this value.
Currency LakasFenntartKeplet::NyMSzazalek() const
{
    return Currency::fromRaw(lftSzorzatPer(m_nyugdijminimum.raw(), m_felsoHatar, 100));
}

bool LakasFenntartKeplet::felettFelsoHatar() const
{
    // J > NyM × upper / 100, exactly.
    return __int128(m_egyfoJov.raw()) * 100 > __int128(m_nyugdijminimum.raw()) * m_felsoHatar;
}

void LakasFenntartKeplet::osszegek()
{
    m_tm = lftTamogatasMerteke(m_egyfoJov, m_nyugdijminimum, m_kissebitendo, m_kepletSzorzo);
    // Half NyM at or above J: the percentage of the monthly cost, TM 0.
    m_tmTiltva = m_nyugdijminimum.raw() >= 2 * m_egyfoJov.raw();
    // Below half the minimum pension the formula would give more than m, so the fixed percentage
    // m_szorzo of the cost applies instead.
    if (m_tmTiltva) {
        m_tm = 0;
        m_szamolt = Currency::fromRaw(lftSzorzatPer(m_haviKoltseg.raw(), m_szorzo, 100));
    } else {
        m_szamolt = Currency::fromRaw(lftSzorzatPer(m_haviKoltseg.raw(), m_tm, 100));
    }
    m_vegosszeg = lftKerekites(m_szamolt);
    // The cost must exceed the given share of the total income: at 20 percent of 100,000, a cost
    // of 20,000 is refused and 20,001 passes. The products are compared so that no rounding shifts
    // the limit.
    const bool alsoHatar = __int128(m_osszJov.raw()) * m_alsohatar >= __int128(m_haviKoltseg.raw()) * 100;
    m_jogosult = !felettFelsoHatar() && !alsoHatar;
    if (!m_jogosult)
        m_vegosszeg = Currency();
    // Called for its effect on the note; the returned amount is not needed here.
    Fizetendo();
}

Currency LakasFenntartKeplet::Fizetendo()
{
    if (!m_jogosult)
        return Currency();
    if (m_vegosszeg > m_maxOsszeg)
        m_megjegyzes = lftMaximumSzoveg(m_maxOsszeg);
    else if (m_vegosszeg < m_minOsszeg)
        m_megjegyzes = lftMinimumSzoveg(m_minOsszeg);
    return FizetendoErtek();
}

// An entitled household receives at least the minimum, even when the rounded amount is 0. Should
// the minimum be above the maximum, the maximum wins.
Currency LakasFenntartKeplet::FizetendoErtek() const
{
    if (!m_jogosult)
        return Currency();
    return std::min(m_maxOsszeg, std::max(m_minOsszeg, m_vegosszeg));
}

// The upper income limit is tested first, so its text is shown when both limits are failed.
void LakasFenntartKeplet::megjegyzes()
{
    if (felettFelsoHatar())
        m_megjegyzes = lftFelsoHatarSzoveg(m_felsoHatar);
    else if (m_haviKoltseg * 100 <= m_osszJov * m_alsohatar)
        m_megjegyzes = lftAlsoHatarSzoveg(m_alsohatar);
    else
        m_megjegyzes.clear();
}

QString LakasFenntartKeplet::JogosultSzoveg() const
{
    return m_jogosult ? QStringLiteral("Jogosult") : QStringLiteral("Nem jogosult");
}

// Compares the amount before rounding, unlike Fizetendo: with a minimum of 2,500, a computed 2,480
// gives the minimum text here, although it rounds to 2,500 and is paid without that note.
QString LakasFenntartKeplet::SzamoltTipp() const
{
    if (m_szamolt < m_minOsszeg)
        return lftMinimumSzoveg(m_minOsszeg);
    if (m_szamolt > m_maxOsszeg)
        return lftMaximumSzoveg(m_maxOsszeg);
    return QString();
}
