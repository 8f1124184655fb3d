#pragma once
// The plain list print of any open dataset: one column per chosen field (its display label as
// the header), one line per record, on the TqrBaseRep report base.
//
// The field list names the dataset's fields in column order; an entry's width is in report
// pixels, 0 meaning "share the free width by the field's display width". Entries that name no
// field of the dataset are left out.

#include "common/ui/output/QRBase.h"

#include <QList>
#include <QPageLayout>

class DBGrid;

struct TPrintField {
    QString FieldName;
    int Width = 0;
};
using TPrintFieldList = QList<TPrintField>;

class TqrPrintDataSet : public TqrBaseRep {
    Q_OBJECT
public:
    // Without row numbers (CreateEx) and with them (CreateEx2). An empty title takes the
    // owner window's caption.
    static TqrPrintDataSet *CreateEx(QObject *AOwner, QPageLayout::Orientation poOrientation, const QString &szTitle,
                                     Dataset *DataSet, const TPrintFieldList &FieldList);
    static TqrPrintDataSet *CreateEx2(QObject *AOwner, QPageLayout::Orientation poOrientation, const QString &szTitle,
                                      Dataset *DataSet, const TPrintFieldList &FieldList);

    TqrPrintDataSet(QObject *AOwner, QPageLayout::Orientation poOrientation, const QString &szTitle, Dataset *DataSet,
                    const TPrintFieldList &FieldList, bool bRowNum);

    // Free width per display character (pixels) of the last layout.
    double ColumnUnit() const { return m_dUnit; }

    Dataset *m_DataSet = nullptr;
    TPrintFieldList m_FieldList;
    QString m_szTitle;
    QList<ReportLabel *> m_QRLabels; // column headers
    QList<ReportLabel *> m_DBTexts; // detail cells
    QPageLayout::Orientation m_poOrientation = QPageLayout::Portrait;
    bool m_RowNum = false;

    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *DetailBand1 = nullptr;
    ReportLabel *qrRowNum = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    // The field of that exact name (case-sensitive); none when missing.
    Field *GetField(const QString &name) const;
    int GetColsWidt() const;
    int GetObjColsWidt() const;
    double m_dUnit = 0;
};

// Creates the report, lets pending events run, then prints it (bPrint) or shows the preview.
void PrintDataset(QObject *AOwner, const TPrintFieldList &FieldList, Dataset *DataSet, const QString &szTitle,
                  bool bPrint, QPageLayout::Orientation poOrientation);
void PrintDatasetWithRowNumbers(QObject *AOwner, const TPrintFieldList &FieldList, Dataset *DataSet,
                                const QString &szTitle, bool bPrint, QPageLayout::Orientation poOrientation);
// The same, keeping the dataset's current record and holding its controls meanwhile.
void PrintDatasetFix(QObject *AOwner, const TPrintFieldList &FieldList, Dataset *DataSet, const QString &szTitle,
                     bool bPrint, QPageLayout::Orientation poOrientation);
void PrintDatasetFixWithRowNumber(QObject *AOwner, const TPrintFieldList &FieldList, Dataset *DataSet,
                                  const QString &szTitle, bool bPrint, QPageLayout::Orientation poOrientation);
// The grid's visible columns in their order, at their current widths.
void PrintGridFromDataset(QObject *AOwner, DBGrid *Grid, const QString &szTitle, bool bPrint,
                          QPageLayout::Orientation poOrientation);
