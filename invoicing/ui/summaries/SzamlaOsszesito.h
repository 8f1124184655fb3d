#pragma once
// The invoice summary on the report window TfrmQRBase2: the issued invoices of a period with
// their net, VAT and gross amounts, grouped by supplier, with group and report totals. The gross
// amount of a row is rounded by its invoice's step; the totals add the rounded gross amounts and
// the unrounded net and VAT amounts.

#include "common/ui/output/QRBase.h"
#include "invoicing/model/summaries/SzamlaOsszesitoService.h"
#include "platform/core/Currency.h"

class TfrmSzamlaOsszesito : public TfrmQRBase2 {
    Q_OBJECT
public:
    explicit TfrmSzamlaOsszesito(QObject *AOwner);

    void SetTitle(const QString &title, const QString &comment);
    // The one-supplier summary prints no supplier totals.
    void SetEgySzallito(bool egy) { m_egySzallito = egy; }
    // Opens the report's query on the statement; false when it has no row.
    bool Open(const HatralekService::Lekerdezes &l);

    ReportLabel *LabelComment = nullptr;
    ReportLabel *qrlSzamlaszam = nullptr;
    ReportBand *GroupHeaderBand1 = nullptr;
    ReportBand *GroupFooterBand1 = nullptr;
    ReportBand *SummaryBand1 = nullptr;

protected:
    void DetailBand1BeforePrint(ReportBand &Sender, const ReportContext &context, bool &PrintBand) override;

private:
    QVariant value(const char *column) const;
    Currency money(const char *column) const;
    Currency RoundedBrutto() const;
    QString Osszeg(Currency value) const;

    Currency m_csopNetto, m_csopAfa, m_csopBrutto, m_netto, m_afa, m_brutto;
    QString m_penznem, m_format;
    int m_kerekitesMod = 3;
    bool m_egySzallito = false;
};

// The all-supplier summary on the date column: asks the period, previews; 1.
int ShowSzamlaOsszesito(QObject *AOwner, int nUser, SzamlaOsszesitoService::DatumOszlop oszlop, const QString &title,
                        bool csakNormal);
// One supplier's summary by issue date, its name as comment; an empty title keeps the report's; 1.
int ShowSzallitoOsszesito(QObject *AOwner, int nUser, const QVariant &szallitoID, const QString &title = QString());
