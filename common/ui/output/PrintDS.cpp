/*
 * Lays out and prints a dataset as a plain table. The Print functions create a TqrPrintDataSet,
 * whose constructor makes the bands and whose FormCreate turns the field list into header and cell
 * labels; runReport then prints or previews it. Cells read their text through the report cursor's
 * row while printing, so the dataset and its fields must outlive the report. The Fix variants wrap
 * this in a helper that restores the current record, and the grid variant builds the field list
 * from the visible columns first.
 */
#include "common/ui/output/PrintDS.h"

#include "common/model/lib/CommFunc.h"
#include "platform/ui/DBGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <cmath>

namespace {

// Pixels left free between neighbouring columns; the width calculation and the placing in
// FormCreate must use the same value.
constexpr int kColumnGap = 4;

QFont arial(qreal points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void runReport(TqrPrintDataSet *report, bool bPrint)
{
    // The guard holds the report until presentReport has returned, since the report is needed for
    // the whole preview or print.
    FormPtr<TqrPrintDataSet> guard(report);
    QCoreApplication::processEvents();
    if (!presentReport(*report->QuickRep1, bPrint, report))
        ShowErrorMessage(QStringLiteral("A lista nyomtatása nem sikerült: nincs használható nyomtató."));
}

} // namespace

TqrPrintDataSet *TqrPrintDataSet::CreateEx(QObject *AOwner, QPageLayout::Orientation poOrientation,
                                           const QString &szTitle, Dataset *DataSet, const TPrintFieldList &FieldList)
{
    return CreateForm<TqrPrintDataSet>(AOwner, poOrientation, szTitle, DataSet, FieldList, false);
}

TqrPrintDataSet *TqrPrintDataSet::CreateEx2(QObject *AOwner, QPageLayout::Orientation poOrientation,
                                            const QString &szTitle, Dataset *DataSet, const TPrintFieldList &FieldList)
{
    return CreateForm<TqrPrintDataSet>(AOwner, poOrientation, szTitle, DataSet, FieldList, true);
}

TqrPrintDataSet::TqrPrintDataSet(QObject *AOwner, QPageLayout::Orientation poOrientation, const QString &szTitle,
                                 Dataset *DataSet, const TPrintFieldList &FieldList, bool bRowNum)
    : TqrBaseRep(AOwner),
      m_DataSet(DataSet),
      m_FieldList(FieldList),
      m_szTitle(szTitle),
      m_poOrientation(poOrientation),
      m_RowNum(bRowNum)
{
    if (m_szTitle.isEmpty())
        if (auto *w = qobject_cast<QWidget *>(AOwner))
            m_szTitle = w->windowTitle();
    setWindowTitle(QStringLiteral("Nyomtatás"));
    QuickRep1->font = arial(9);

    // Bands in the order they print; the page footer stays last.
    ColumnHeaderBand1 = QuickRep1->addBand(ReportBand::ColumnHeader, 20);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->setFont(arial(9, true));
    DetailBand1 = QuickRep1->addBand(ReportBand::Detail, 19);
    DetailBand1->name = QStringLiteral("DetailBand1");
    DetailBand1->setFont(arial(9));
    // The number comes from the report's own count of records, not from a field of the dataset.
    qrRowNum = &DetailBand1->addLabel(QRectF(4, 1, 45, 17),
                                      [this](const ReportContext &c) { return QString::number(c.recordNumber); });
    qrRowNum->name = QStringLiteral("qrRowNum");
    qrRowNum->alignment = Qt::AlignRight | Qt::AlignTop;
    qrRowNum->setFont(arial(8));
    // Stays off until FormCreate has found a first column to print the numbers under.
    qrRowNum->enabled = false;
}

Field *TqrPrintDataSet::GetField(const QString &name) const
{
    if (!m_DataSet)
        return nullptr;
    for (Field *f : m_DataSet->fields())
        if (f->fieldName() == name)
            return f;
    return nullptr;
}

int TqrPrintDataSet::GetColsWidt() const
{
    int sum = 0;
    if (!m_DataSet)
        return 0;
    // Adds up the display widths of the free columns, those with Width 0; the sum is the divisor
    // for the free space in FormCreate.
    for (Field *f : m_DataSet->fields())
        for (const TPrintField &e : m_FieldList)
            if (e.Width == 0 && e.FieldName == f->fieldName()) {
                sum += f->displayWidth();
                break;
            }
    return sum;
}

int TqrPrintDataSet::GetObjColsWidt() const
{
    int sum = 0;
    // Free columns have Width 0 and add nothing, so this is the space taken by the fixed ones.
    for (const TPrintField &e : m_FieldList)
        sum += e.Width;
    return sum;
}

void TqrPrintDataSet::FormCreate(QObject *Sender)
{
    // The base class fills the issuer and module labels, so it has to run as well.
    TqrBaseRep::FormCreate(Sender);
    QuickRep1->setOrientation(m_poOrientation);
    QuickRep1->title = m_szTitle;
    m_QRLabels.clear();
    m_DBTexts.clear();

    // Entries that name no field of the dataset print no column.
    TPrintFieldList kept;
    for (const TPrintField &e : m_FieldList)
        if (GetField(e.FieldName))
            kept << e;
    // This must come before the layout: the loop below uses GetField's result without a null test,
    // and a dropped entry must not take up a gap.
    m_FieldList = kept;

    const int nColsWidth = GetColsWidt();
    // Without free columns there is nothing to share, and the division by zero is avoided.
    if (nColsWidth < 1)
        m_dUnit = 0;
    else
        m_dUnit = double(QuickRep1->bandWidth() + kColumnGap - GetObjColsWidt() - kColumnGap * int(m_FieldList.size()))
            / nColsWidth;

    // Example with a band of 700 pixels, one fixed column of 100 and free ones of 10 and 30
    // characters: the unit is (700 + 4 - 100 - 12) / 40 = 14.8. The columns become 100, 148 and
    // 444 wide, and with two gaps of 4 they fill 700 exactly. Rounding can shift other cases by a
    // few pixels.
    int nLeft = 0;
    for (int i = 0; i < m_FieldList.size(); ++i) {
        Field *field = GetField(m_FieldList[i].FieldName);
        const int width = m_FieldList[i].Width != 0 ? m_FieldList[i].Width
                                                    : int(std::nearbyint(field->displayWidth() * m_dUnit));
        ReportLabel &header = ColumnHeaderBand1->addLabel(QRectF(nLeft, 2, width, 16), field->displayLabel());
        header.name = QStringLiteral("QRLabel_") + field->fieldName();
        header.wordWrap = true;
        header.stretch = true;
        m_QRLabels << &header;
        // With row numbers, the first listed column keeps its header but gets no cell; qrRowNum
        // prints in its place. m_DBTexts is then one shorter than m_QRLabels, so the same index
        // does not name the same column in both.
        if (i != 0 || !m_RowNum) {
            ReportLabel &cell = DetailBand1->addLabel(
                QRectF(nLeft, 1, width, 17),
                [this, field](const ReportContext &) { return field->displayTextAt(ReportCursor1.row()); });
            cell.name = QStringLiteral("QRDBText_") + field->fieldName();
            m_DBTexts << &cell;
        } else {
            qrRowNum->enabled = true;
        }
        nLeft += width + kColumnGap;
    }
    // The cells take their row from this cursor, so it must stand on the dataset the fields belong
    // to.
    ReportCursor1.setDataset(m_DataSet);
}

// ---------------------------------------------------------------------------------------

void PrintDataset(QObject *AOwner, const TPrintFieldList &FieldList, Dataset *DataSet, const QString &szTitle,
                  bool bPrint, QPageLayout::Orientation poOrientation)
{
    runReport(TqrPrintDataSet::CreateEx(AOwner, poOrientation, szTitle, DataSet, FieldList), bPrint);
}

void PrintDatasetWithRowNumbers(QObject *AOwner, const TPrintFieldList &FieldList, Dataset *DataSet,
                                const QString &szTitle, bool bPrint, QPageLayout::Orientation poOrientation)
{
    runReport(TqrPrintDataSet::CreateEx2(AOwner, poOrientation, szTitle, DataSet, FieldList), bPrint);
}

namespace {

template <typename Print>
void printKeepingRecord(Dataset *DataSet, Print &&print)
{
    if (!DataSet) {
        print();
        return;
    }
    // The row is noted before printing, because fetching or printing may leave the dataset on
    // another record.
    const int row = DataSet->recNo();
    DataSet->disableControls();
    // The restoring sits in a destructor so that it also happens when print throws.
    struct Restore {
        Dataset *ds;
        int row;
        ~Restore()
        {
            ds->enableControls();
            // Nothing is moved if there was no current record, if the dataset was closed
            // meanwhile, if it already stands on the row, or if it is being edited.
            if (row >= 0 && ds->isActive() && ds->recNo() != row && !ds->isEditing())
                ds->moveTo(row);
        }
    } restore{DataSet, row};
    print();
}

} // namespace

void PrintDatasetFix(QObject *AOwner, const TPrintFieldList &FieldList, Dataset *DataSet, const QString &szTitle,
                     bool bPrint, QPageLayout::Orientation poOrientation)
{
    printKeepingRecord(DataSet, [&] { PrintDataset(AOwner, FieldList, DataSet, szTitle, bPrint, poOrientation); });
}

void PrintDatasetFixWithRowNumber(QObject *AOwner, const TPrintFieldList &FieldList, Dataset *DataSet,
                                  const QString &szTitle, bool bPrint, QPageLayout::Orientation poOrientation)
{
    printKeepingRecord(DataSet,
                       [&] { PrintDatasetWithRowNumbers(AOwner, FieldList, DataSet, szTitle, bPrint, poOrientation); });
}

void PrintGridFromDataset(QObject *AOwner, DBGrid *Grid, const QString &szTitle, bool bPrint,
                          QPageLayout::Orientation poOrientation)
{
    // Without a grid, data source or dataset there is nothing to print, and the call returns
    // silently.
    if (!Grid || !Grid->dataSource() || !Grid->dataSource()->dataset())
        return;
    TPrintFieldList list;
    const QHeaderView *header = Grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // The header is walked in the order seen on screen: if the user dragged logical column 2
        // to the front, visual 0 gives 2 and it prints first.
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        // Columns without a field are passed over. A nonzero grid width counts as fixed in the
        // report, so such a column is not scaled to the free space.
        if (Field *f = Grid->columnField(logical))
            list << TPrintField{f->fieldName(), Grid->columnWidth(logical)};
    }
    if (!list.isEmpty())
        PrintDatasetFix(AOwner, list, Grid->dataSource()->dataset(), szTitle, bPrint, poOrientation);
}
