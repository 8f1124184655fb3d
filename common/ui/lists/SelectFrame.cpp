/*
 * Shows the result of any SELECT in a grid, with sorting by title click, wheel navigation and
 * saving to CSV or XML. Open picks the connection and resets the sorting, ReQuery takes a new
 * statement and Refresh runs the last one again. m_sql holds the unsorted statement: TitleClick
 * wraps it in an outer SELECT and runs that through openSql without storing it, so repeated sorts
 * never nest. m_nSortIndex holds the sorted grid column counted from 1, negative when descending.
 */
#include "common/ui/base/GridFunc.h"
#include "common/ui/lists/SelectFrame.h"
#include "ui_SelectFrame.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/lists/RowsetXml.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QWheelEvent>

TframeSelect::TframeSelect(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("frameSelect"));
    qSelect = new Dataset(this);
    qSelect->setObjectName(QStringLiteral("qSelect"));
    dsSelect = new DataSource(qSelect, this);
    dsSelect->setObjectName(QStringLiteral("dsSelect"));
    dsSelect->setAutoEdit(false);
    Ui::frameSelect::setupUi(this);
    dbgSelGrid1->setDataSource(dsSelect);
    // Wheel events arrive at the grid's viewport, not at the grid, so the filter has to sit there.
    dbgSelGrid1->viewport()->installEventFilter(this);
    connect(dbgSelGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TitleClick(c); });
    qSelect->afterScroll = [this](Dataset &) { dbgSelGrid1->setToolTip(GetRecordNumStr(qSelect)); };
}

void TframeSelect::Open(int nUserID)
{
    // Without the data module the dataset keeps the connection it has.
    if (DataModule1)
        qSelect->setConnectionName(TDataModule1::adbOmniraName);
    m_nUserID = nUserID;
    m_nSortIndex = 1;
    // Title clicks do nothing until sorting is switched on again after Open.
    m_bColumnsAutoSort = false;
    Refresh();
}

void TframeSelect::Close()
{
    qSelect->close();
}

void TframeSelect::Refresh()
{
    ReQuery(m_sql);
}

bool TframeSelect::openSql(const QString &sql)
{
    qSelect->close();
    qSelect->setSql(sql);
    try {
        // A statement that fails leaves the dataset closed and is reported only by the false
        // answer.
        qSelect->open();
    } catch (const std::exception &) {
        if (qSelect->isActive())
            qSelect->close();
        return false;
    }
    return qSelect->isActive();
}

bool TframeSelect::ReQuery(const QString &szSQL)
{
    qSelect->close();
    WaitCursor wait(Qt::BusyCursor);
    // An empty text closes the list but leaves m_sql alone, so a later Refresh still runs the last
    // statement.
    if (szSQL.trimmed().isEmpty())
        return false;
    m_sql = szSQL;
    m_nSortIndex = 1;
    const bool open = openSql(szSQL);
    updateSortMarker();
    return open;
}

void TframeSelect::TitleClick(int column)
{
    if (!m_bColumnsAutoSort || qSelect->state() != DatasetState::Browse)
        return;
    Field *f = dbgSelGrid1->columnField(column);
    if (!f || !f->isDataField())
        return;
    // The same title again reverses the order, another one starts ascending: from 1, a click on
    // the third column gives 3, the next click -3. As ReQuery presets 1, the first click on the
    // first column gives -1, descending.
    if (std::abs(m_nSortIndex) - 1 == column)
        m_nSortIndex = -m_nSortIndex;
    else
        m_nSortIndex = column + 1;
    // The rows are ordered by the column's position in the query's result.
    QString base = m_sql.trimmed();
    // A closing semicolon would end the statement inside the parentheses.
    while (base.endsWith(QLatin1Char(';')))
        base.chop(1);
    // A line break ends a closing comment of the text before the parenthesis.
    const QString sorted = QStringLiteral("SELECT * FROM (%1\n) sel_q ORDER BY %2 %3")
                               .arg(base)
                               .arg(f->index() + 1)
                               .arg(m_nSortIndex > 0 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    openSql(sorted);
    updateSortMarker();
}

void TframeSelect::updateSortMarker()
{
    QHeaderView *header = dbgSelGrid1->horizontalHeader();
    header->setSortIndicatorShown(m_bColumnsAutoSort && m_nSortIndex != 0);
    if (m_bColumnsAutoSort && m_nSortIndex != 0)
        header->setSortIndicator(std::abs(m_nSortIndex) - 1,
                                 m_nSortIndex > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

bool TframeSelect::SaveToFile(const QString &szFileName, QChar csvDelimiter)
{
    WaitCursor wait(Qt::WaitCursor);
    const QString suffix = szFileName.mid(szFileName.lastIndexOf(QLatin1Char('.')));
    if (szFileName.lastIndexOf(QLatin1Char('.')) < 0)
        return false;
    if (suffix == QLatin1String(".csv")) {
        SaveGridAsCSV(szFileName, dbgSelGrid1, csvDelimiter, false);
        return true;
    }
    if (suffix == QLatin1String(".xml"))
        return writeXml(szFileName);
    return false;
}

bool TframeSelect::writeXml(const QString &fileName)
{
    // Only an open result can be written. Fields that are not data fields are left out, by the
    // same test TitleClick uses.
    if (!qSelect->isActive())
        return false;
    QList<Field *> fields;
    for (Field *f : qSelect->fields())
        if (f->isDataField())
            fields << f;
    return WriteRowsetXml(*qSelect, fields, fileName);
}

bool TframeSelect::IsEmpty()
{
    return !qSelect->isActive() || qSelect->isEmpty();
}

bool TframeSelect::IsActiveQuery() const
{
    return qSelect->isActive();
}

// A size other than 0 is an upper limit: with 200, a column of 350 shrinks to 200 and one of 80
// stays. With 0, text and memo columns get three pixels per character of their declared size, so
// 50 gives 150, and other kinds keep their width.
void TframeSelect::SetColumnsSize(int nSize)
{
    DatasetModel *model = dbgSelGrid1->datasetModel();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (nSize != 0) {
            if (dbgSelGrid1->columnWidth(c) > nSize)
                dbgSelGrid1->setColumnWidth(c, nSize);
        } else if (Field *f = model->fieldAt(c);
                   f && (f->kind() == FieldKind::String || f->kind() == FieldKind::Memo)) {
            dbgSelGrid1->setColumnWidth(c, 3 * f->size());
        }
    }
}

bool TframeSelect::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgSelGrid1->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // One notch is 120 units, and turning up is positive: 120 moves one record back, -240 two
        // forward, and 60 divides to 0 and moves nothing.
        if (qSelect->state() == DatasetState::Browse && delta / 120 != 0)
            qSelect->moveBy(-(delta / 120));
        // The event is consumed even when no record moves, so the grid never scrolls away by
        // itself.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
