#pragma once
// TfrmQREloadoiIv "Előadói ív": the case officer sheet of a case, the cover of its file. The
// column header carries the case's data with the archive item code in boxes (characters 1-4, 5
// and 6 when the code has them); one detail row per document with its dates and its "A" sheet's
// codes (six empty boxes in place of the date of an unresolved one); then thirteen numbered
// lines for handwriting that continue the documents' count. A4 portrait; TfrmQREloadoiIvA3 is the
// A3 landscape layout with three more code columns and, with the legend flag, the nine points'
// titles of the case's year over their code legends.

#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"

class TfrmQREloadoiIv : public TfrmQRBase2 {
    Q_OBJECT
public:
    TfrmQREloadoiIv(QObject *AOwner, qint64 foszamID);

    // The archive item code's boxes 1-6 (box 7 is not printed).
    static QStringList IrattariDobozok(const QString &kod);

    int Iratok() const { return m_iratok; }
    ReportBand *QRBFej = nullptr;
    ReportBand *QRBSor = nullptr;
    ReportBand *QRBSorok = nullptr;

protected:
    TfrmQREloadoiIv(QObject *AOwner, qint64 foszamID, bool a3);
    // A code column: its head and the statement's column.
    struct Oszlop {
        QString fej;
        QString mezo;
        QString pont; // the data-sheet field whose year title replaces the head on A3 (empty: none)
    };
    void felepit(const QList<Oszlop> &oszlopok);
    QList<ReportLabel *> m_fejek;
    QStringList m_oszlopPontok; // the point of each code column's head
    RowSetReportCursor m_sorok;

private:
    int m_iratok = 0;
};

class TfrmQREloadoiIvA3 : public TfrmQREloadoiIv {
    Q_OBJECT
public:
    TfrmQREloadoiIvA3(QObject *AOwner, qint64 foszamID, bool jelmagyarazat);

    ReportBand *QRBJelmagyarazat = nullptr;
};

// The A4 sheet of the case as a modal preview; the report is freed afterwards. A database
// failure is shown; nothing prints then.
void PreviewEloadoiIv(QObject *pOwner, qint64 foszamID);
// The A3 sheet, with or without the code legends.
void PreviewEloadoiIvA3(QObject *pOwner, qint64 foszamID, bool jelmagyarazat);

// Offers both previews where the registration windows look them up (off takes them back).
void RegisterEloadoiIv(bool on = true);
