#pragma once
// TfrmQR_torzslap "Nyilvántartó lap": the client's master sheet on the TfrmQRBase2 base. The
// title band carries the client's data, the representative band (only with a representative)
// and the rejected applications (only with one); one detail band per grant of the client with
// its reviews, suspensions and household figures as child bands, each left out when empty.
// The data comes from UgyfelRiportService.

#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"

#include <QSqlDatabase>
#include <QStringList>

class TfrmQR_torzslap : public TfrmQRBase2 {
    Q_OBJECT
public:
    TfrmQR_torzslap(QObject *AOwner, int nUgyfelID, bool kerVagyTam);

    int UgyfelID() const { return m_ugyfelId; }
    // Whether the bands print for this client.
    bool VanKepviselo() const { return qrbKepviselo->enabled; }
    bool VanElutasitott() const { return qrbElutasitott->enabled; }

    ReportBand *qrbUgyfel = nullptr;
    ReportBand *qrbKepviselo = nullptr;
    ReportBand *qrbElutasitott = nullptr;
    ReportBand *qrbFelulvizsgalat = nullptr;
    ReportBand *qrbSzunet = nullptr;
    ReportBand *qrbHaztartas = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void DetailBand1BeforePrint(ReportBand &Sender, const ReportContext &context, bool &PrintBand) override;

private:
    void createDesign();
    QString ugyfel(const char *column) const;
    QString kepviselo(const char *column) const;

    QSqlDatabase m_db;
    int m_ugyfelId = 0;
    RowSet m_ugyfel;
    RowSet m_kepviselo;
    QStringList m_elutasitott;
    RowSetReportCursor m_tamogatasok;
    // The current grant's blocks.
    QStringList m_felulvizsgalatok;
    QStringList m_szunetek;
    QString m_haztartas;
};

// The master sheet of client nID: printed without preview with bPrint, else previewed; false
// when it could not be printed. kerVagyTam is false in every call (the client's own grants).
bool PrintUgyfTorszlap(QObject *pOwner, int nID, bool bPrint, bool kerVagyTam = false);
