#pragma once
// TqrLakasFenntart "Lakásfenntartási támogatás számítása": the housing-support calculation on
// one page (the client, the household counts and units, every input and intermediate value of
// the formula, the eligibility, the note and the payable amount). The values come in a
// TLakasFenntartQR the caller fills and frees; the report only reads it.

#include "common/model/base/BaseClasses.h"
#include "common/ui/output/QRBase.h"
#include "platform/core/Currency.h"

#include <QString>

class TLakasFenntartQR : public TFormParams {
public:
    using TFormParams::TFormParams;

    QString m_szNev; // client's name
    Currency m_dOsszJov; // total income of the household
    int m_nEgyuttlakok = 0; // residents
    Currency m_dEgyfoJov; // income per consumption unit
    Currency m_dElismertKoltseg; // recognised cost per m2
    Currency m_dLakasNagysag; // recognised flat size (m2)
    Currency m_dElismertHaviKoltseg; // recognised monthly cost
    Currency m_dNyugdijminimum; // old-age pension minimum
    Currency m_dSzorzo; // percentage paid below half the pension minimum
    int m_nAlsohatar = 0; // lower limit, percent of the total income
    int m_nFelsoHatar = 0; // upper limit, percent of the pension minimum
    QString m_szMegjegyzes; // the note; empty hides its band
    QString m_szJogosult; // "Jogosult" or "Nem jogosult"
    Currency m_dTamogatasMerteke; // support rate TM as a fraction (0.27)
    Currency m_dOsszJovSzazalek; // lower-limit share of the total income
    Currency m_dSzamolt; // calculated amount
    Currency m_dVegosszeg; // payable amount
    QString m_szPenznem; // currency text; empty prints "Ft"
    int m_nNagykoru = 0; // adults
    int m_nKisKoru = 0; // minors
    int m_nNagyKoruFogy = 0; // adults with the raised ratio
    int m_nKisKoruFogy = 0; // minors with the raised ratio
    int m_nEgyedulNeveli = 0; // persons raising a child alone
    Currency m_dFogyasztasiEgyseg; // consumption units

    // The currency text printed beside the amounts.
    QString Penznem() const { return m_szPenznem.isEmpty() ? QStringLiteral("Ft") : m_szPenznem; }
};

// The report prints its single page from one record.
class LakasFenntartEgyLap : public ReportCursor {
public:
    bool first() override { return true; }
    bool next() override { return false; }
    int recordNumber() const override { return 1; }
};

// "#,##0.00" and "#,##0" as the printouts show them.
QString LakasFenntartOsszeg(Currency value);
QString LakasFenntartDarab(qint64 value);

// A line of the household printouts: the caption, the value right-aligned, the unit beside it.
void LakasFenntartSor(ReportBand *band, qreal top, qreal height, const QString &felirat,
                      ReportLabel::TextFunction ertek, const QString &egyseg);
// The household's name, head counts and consumption unit: the opening lines of both printouts.
void LakasFenntartLetszamSorok(ReportBand *band, const TLakasFenntartQR *p, const QFont &bold);

class TqrLakasFenntart : public TqrBaseRep {
    Q_OBJECT
public:
    // pParam is read while the report prints; the caller keeps it until the report is freed.
    TqrLakasFenntart(QObject *AOwner, const TLakasFenntartQR *pParam);

    ReportBand *qrbLetszam = nullptr; // the counts, framed left, right and top
    ReportBand *qrbSzamitas = nullptr; // the calculation, framed left, right and bottom
    ReportBand *qrbMegjegyzes = nullptr; // the note; off when the note is empty
    ReportBand *qrbOsszeg = nullptr; // the payable amount

private:
    const TLakasFenntartQR *m_p;
    LakasFenntartEgyLap m_lap;
};

// Creates the report for pOwner over pParam, lets pending events run, prints it (bPrint) or
// shows the preview modally, then frees the report.
void PrintLakasFenntart(QObject *pOwner, const TLakasFenntartQR *pParam, bool bPrint);
