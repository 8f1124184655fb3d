#pragma once
// The report bases every printed report of the programs stands on: A4 portrait in
// millimetres, a page header with the issuing office's name and address, the date and the
// page number, a title band and a page footer with the supplier's contact lines and the
// running program's name, version and build.
//
// - TqrBaseRep: a window holding the report QuickRep1 (and the disabled "Nincs tétel" band);
//   the dataset list print derives from it.
// - TqrBase: a report itself, over its own query quReport on the program's connection.
// - TfrmQRBase2: a window holding a TqrBase-like report qrBase, with an issuer override and
//   alternate shading of detail rows (the "SorSzin" setting).
//
// Descendants add their bands, set the title and data, then preview (PreviewForm or
// presentReport) or print; the caller frees the window.

#include "common/ui/base/BaseForm.h"
#include "platform/data/DataSource.h"
#include "platform/report/BandReport.h"

#include <QPointer>

// "<product> v<version> build <build>" of the running program ("Kalvora v1.61 build 10.3");
// empty when the program has fewer than ten version strings.
QString ReportModulInfo();
// The selected office's issuer name and address.
QString ReportIssuerName();
QString ReportIssuerAddress();
// "yyyy.MM.dd HH:mm:ss", whatever the machine's locale.
QString ReportDateTimeText(const QDateTime &time);

// Reads a dataset for a report while it paints: rows are fetched as the report reaches
// them; the dataset's current record does not move.
class DatasetReportCursor : public ReportCursor {
public:
    explicit DatasetReportCursor(Dataset *dataset = nullptr)
        : m_dataset(dataset)
    {
    }
    void setDataset(Dataset *dataset)
    {
        m_dataset = dataset;
        m_row = -1;
    }
    Dataset *dataset() const { return m_dataset; }
    bool first() override;
    bool next() override;
    int recordNumber() const override { return m_row + 1; }
    // Row of the record being printed (from 0).
    int row() const { return m_row; }
    // A field's display text in the record being printed.
    QString displayText(const QString &fieldName) const;

private:
    bool available(int row);
    QPointer<Dataset> m_dataset;
    int m_row = -1;
};

class TqrBaseRep : public TfrmBase {
    Q_OBJECT
public:
    explicit TqrBaseRep(QObject *AOwner);

    // Shows QuickRep1 in the modal preview.
    void PreviewForm();

    BandReport *QuickRep1 = nullptr;
    DatasetReportCursor ReportCursor1; // reads the dataset a descendant attaches
    ReportBand *PageHeaderBand1 = nullptr;
    ReportBand *QRBTitle = nullptr;
    ReportBand *PageFooterBand1 = nullptr;
    ReportBand *PageFooterBand2 = nullptr;
    ReportBand *cbdEmpty = nullptr; // "Nincs tétel", disabled at creation
    ReportLabel *QRLabel1 = nullptr; // "Kibocsátó:"
    ReportLabel *qrlUtaloNev = nullptr;
    ReportLabel *qrlUtaloCim = nullptr;
    ReportLabel *qrlOldal = nullptr;
    ReportLabel *qrlDatum = nullptr;
    ReportLabel *qrlTitle = nullptr;
    ReportLabel *qrlCegNev = nullptr;
    ReportLabel *qrlModulInfo = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
};

class TqrBase : public BandReport {
    Q_OBJECT
public:
    // The window variant is the layout of TfrmQRBase2 (page number above the date, both at
    // the right; one more e-mail line at the bottom left).
    enum Layout { Plain, Window };
    explicit TqrBase(QObject *parent = nullptr, Layout layout = Plain);

    // Print-time texts.
    QString qrlModulInfoPrint() const { return ReportModulInfo(); }
    virtual QString QRLabel14Print() const;
    QString QRLabel15Print() const { return ReportIssuerAddress(); }
    // Before every detail row; empty here.
    virtual void DetailBand1BeforePrint(ReportBand &Sender, const ReportContext &context, bool &PrintBand);

    // Replaces the issuer name QRLabel14 prints when it answers a non-empty text.
    std::function<QString()> IssuerNameOverride;

    Dataset *quReport = nullptr;
    DataSource *dsReport = nullptr;
    DatasetReportCursor ReportCursor1;
    ReportBand *PageHeaderBand1 = nullptr;
    ReportBand *TitleBand1 = nullptr;
    ReportBand *DetailBand1 = nullptr;
    ReportBand *PageFooterBand1 = nullptr;
    ReportLabel *QRLabel14 = nullptr;
    ReportLabel *QRLabel15 = nullptr;
    ReportLabel *qrlModulInfo = nullptr;
    ReportLabel *lblEmail = nullptr; // window layout only
};

class TfrmQRBase2 : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmQRBase2(QObject *AOwner);

    // Prints Value as the issuer name instead of the office's (empty: the office's again).
    void setKibocsato(const QString &Value) { UtaloNeve = Value; }
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    virtual void DetailBand1BeforePrint(ReportBand &Sender, const ReportContext &context, bool &PrintBand);
    QString QRLabel14Print() const;

    TqrBase *qrBase = nullptr;
    Dataset *quReport = nullptr;
    DataSource *dsReport = nullptr;

    QString UtaloNeve;
    int SorSzin = -1;
    bool Paratlan = true;

protected:
    void FormCreate(QObject *Sender) override;
};
