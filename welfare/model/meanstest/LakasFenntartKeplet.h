#pragma once
// The housing-maintenance support formula: recognised monthly cost (cost per m² times the
// recognised flat size), the support rate TM from the income per consumption unit against the
// old-age pension minimum, the calculated and rounded amount, eligibility by the upper and
// lower limits, the payable amount between the legal title's minimum and maximum, and the
// note. Plain values in and out; every input runs its refresh chain in a fixed order, and the
// order decides which note stays. The dialog TfrmLakasFenntart and the calculator
// TfrmCalcTTLAKKeplet show what this computes.

#include "welfare/model/meanstest/FogyEgysegService.h"
#include "platform/core/Currency.h"

#include <QString>
#include <optional>

// The limits of a payable amount when the record names no legal title.
inline constexpr Currency LftAlapMinOsszeg = Currency::fromInt(0);
inline constexpr Currency LftAlapMaxOsszeg = Currency::fromInt(99000000);
// The remembered inputs' defaults.
inline constexpr int LftAlapElismertKoltseg = 450;
inline constexpr int LftAlapSzorzo = 450;
inline constexpr int LftAlapFelsoHatar = 250;

// The recognised flat size of the residents: 35, 45, 55, 65 m² for one to four, 5 m² more for
// each further person; capped by the household's own flat size when that is above 0.
Currency lftLakasNagysag(int egyuttlakok, Currency lakasNm = Currency());

// TM in hundredths: Trunc(100 × (minuend − multiplier × (J − NyM/2) / NyM) + 0.5); 0 when NyM
// is not above 0. Exact.
int lftTamogatasMerteke(Currency egyfoJov, Currency nyugdijminimum, Currency kissebitendo, Currency kepletSzorzo);
// The amount in whole hundreds, halves away from zero.
Currency lftKerekites(Currency szamolt);

// The notes of the formula.
QString lftMinimumSzoveg(Currency minOsszeg);
QString lftMaximumSzoveg(Currency maxOsszeg);
QString lftFelsoHatarSzoveg(int felsoHatar);
QString lftAlsoHatarSzoveg(int alsoHatar);

class LakasFenntartKeplet {
public:
    LakasFenntartKeplet(const std::optional<FogyArany> &arany, Currency minOsszeg = LftAlapMinOsszeg,
                        Currency maxOsszeg = LftAlapMaxOsszeg);

    // Inputs; each runs its chain only when the value changes.
    void setOsszJov(Currency v);
    void setLetszam(const FogyLetszam &l);
    void setElismertKoltseg(Currency v);
    void setLakasNagysag(Currency v);
    void setNyugdijminimum(Currency v);
    void setKissebitendo(Currency v);
    void setKepletSzorzo(Currency v);
    void setAlsohatar(int v);
    void setFelsoHatar(int v);
    void setSzorzo(int v);
    // The household's own flat size (caps the size from the residents); no chain.
    void setLakasNm(Currency v) { m_lakasNm = v; }
    // Values restored from a recorded calculation: set as they are, then the amounts and the
    // note computed once.
    void visszaallit(Currency osszJov, const FogyLetszam &l, int egyuttlakok, Currency egyseg, Currency lakasNagysag);
    // The upper-limit chain of the opening.
    void felsoHatarLanc();

    Currency OsszJov() const { return m_osszJov; }
    const FogyLetszam &Letszam() const { return m_letszam; }
    int Egyuttlakok() const { return m_egyuttlakok; }
    Currency Egyseg() const { return m_egyseg; }
    Currency EgyfoJov() const { return m_egyfoJov; }
    Currency ElismertKoltseg() const { return m_elismertKoltseg; }
    Currency LakasNagysag() const { return m_lakasNagysag; }
    Currency ElismertHaviKoltseg() const { return m_haviKoltseg; }
    Currency Nyugdijminimum() const { return m_nyugdijminimum; }
    Currency NyMin2() const { return m_nyugdijminimum.divided(2); }
    Currency Kissebitendo() const { return m_kissebitendo; }
    Currency KepletSzorzo() const { return m_kepletSzorzo; }
    int Alsohatar() const { return m_alsohatar; }
    int FelsoHatar() const { return m_felsoHatar; }
    int Szorzo() const { return m_szorzo; }
    Currency OsszJovSzazalek() const { return m_osszJovSzazalek; }
    // The upper limit in forints: NyM × upper limit / 100.
    Currency NyMSzazalek() const;
    // TM in hundredths (27 for 0.27).
    int TamogatasMerteke() const { return m_tm; }
    // TM is 0 by the half-NyM rule: the minuend and TM are greyed.
    bool TmTiltva() const { return m_tmTiltva; }
    Currency Szamolt() const { return m_szamolt; }
    // V: the rounded amount, 0 when not eligible.
    Currency Vegosszeg() const { return m_vegosszeg; }
    bool Jogosult() const { return m_jogosult; }
    QString JogosultSzoveg() const;
    // The payable amount; runs the payable-amount note.
    Currency Fizetendo();
    // The payable amount alone: 0 when not eligible, else V between the minimum and maximum.
    Currency FizetendoErtek() const;
    // The hint of the calculated amount.
    QString SzamoltTipp() const;
    const QString &Megjegyzes() const { return m_megjegyzes; }
    Currency MinOsszeg() const { return m_minOsszeg; }
    Currency MaxOsszeg() const { return m_maxOsszeg; }

private:
    void egysegLanc();
    void egyuttlakokLanc(int egyuttlakok);
    void egyfoJovSzamol();
    void haviKoltsegSzamol();
    void osszJovSzazalekSzamol();
    void osszegek();
    void megjegyzes();
    bool felettFelsoHatar() const;

    std::optional<FogyArany> m_arany;
    Currency m_minOsszeg, m_maxOsszeg;
    Currency m_osszJov;
    FogyLetszam m_letszam;
    int m_egyuttlakok = 0;
    Currency m_egyseg;
    Currency m_egyfoJov;
    Currency m_elismertKoltseg = Currency::fromInt(LftAlapElismertKoltseg);
    Currency m_lakasNagysag;
    Currency m_lakasNm;
    Currency m_haviKoltseg;
    Currency m_nyugdijminimum;
    Currency m_kissebitendo = Currency::fromRaw(3000);
    Currency m_kepletSzorzo = Currency::fromRaw(1500);
    int m_alsohatar = 0;
    int m_felsoHatar = LftAlapFelsoHatar;
    int m_szorzo = LftAlapSzorzo;
    Currency m_osszJovSzazalek;
    int m_tm = 0;
    bool m_tmTiltva = false;
    Currency m_szamolt;
    Currency m_vegosszeg;
    bool m_jogosult = false;
    QString m_megjegyzes;
};
