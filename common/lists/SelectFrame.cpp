/*
 * Shows the result of a given SELECT in a grid, with sorting by column title and export to CSV or
 * XML. ReQuery keeps the plain statement in m_sql and opens it; TitleClick wraps that text in an
 * ordered outer SELECT and opens the result through the same openSql, leaving m_sql unsorted.
 * m_nSortIndex serves both the query and the header marker: its size is the column number plus one
 * and its sign the direction.
 */
#include "common/lists/SelectFrame.h"
#include "ui_SelectFrame.h"

#include "common/base/DBCommFunc.h"
#include "common/base/DataModule.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QXmlStreamWriter>

namespace {

// Override cursors form a stack in Qt, so each set needs one restore. Restoring in the destructor
// covers early returns and exceptions too.
struct CursorGuard {
    explicit CursorGuard(Qt::CursorShape shape) { QApplication::setOverrideCursor(shape); }
    ~CursorGuard() { QApplication::restoreOverrideCursor(); }
};

// The rowset type of a field kind: data type and, where it has one, the database type.
QPair<QString, QString> xmlType(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Integer: return {QStringLiteral("int"), QString()};
    case FieldKind::LargeInt: return {QStringLiteral("i8"), QString()};
    case FieldKind::Boolean: return {QStringLiteral("boolean"), QString()};
    case FieldKind::Float: return {QStringLiteral("float"), QString()};
    case FieldKind::Currency: return {QStringLiteral("number"), QStringLiteral("currency")};
    case FieldKind::Date: return {QStringLiteral("date"), QString()};
    case FieldKind::DateTime: return {QStringLiteral("dateTime"), QString()};
    case FieldKind::Time: return {QStringLiteral("time"), QString()};
    case FieldKind::Blob: return {QStringLiteral("bin.hex"), QString()};
    default: return {QStringLiteral("string"), QString()};
    }
}

// Expects a non-null field; writeXml skips the null ones. Seventeen significant digits let a
// double be read back unchanged, and the fixed date patterns keep the output independent of the
// user's locale.
QString xmlValue(const Field *f)
{
    switch (f->kind()) {
    case FieldKind::Boolean: return f->asBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Currency: return f->asCurrency().toPlainString();
    case FieldKind::Float: return QString::number(f->asFloat(), 'g', 17);
    case FieldKind::Date: return f->asDate().toString(QStringLiteral("yyyy-MM-dd"));
    case FieldKind::DateTime: return f->asDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case FieldKind::Time: return f->asDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    case FieldKind::Blob: return QString::fromLatin1(f->value().toByteArray().toHex());
    default: return f->asString();
    }
}

} // namespace

TframeSelect::TframeSelect(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("frameSelect"));
    qSelect = new Dataset(this);
    qSelect->setObjectName(QStringLiteral("qSelect"));
    dsSelect = new DataSource(qSelect, this);
    dsSelect->setObjectName(QStringLiteral("dsSelect"));
    dsSelect->setAutoEdit(false);
    // The Ui object holds only pointers. The widgets belong to the frame as their Qt parent, so it
    // may go out of scope here.
    Ui::frameSelect ui;
    ui.setupUi(this);
    dbgSelGrid1 = ui.dbgSelGrid1;
    dbgSelGrid1->setDataSource(dsSelect);
    // Qt delivers the wheel events of a scroll area to its viewport, so the filter has to sit
    // there and not on the grid itself.
    dbgSelGrid1->viewport()->installEventFilter(this);
    connect(dbgSelGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TitleClick(c); });
    qSelect->afterScroll = [this](Dataset &) { dbgSelGrid1->setToolTip(GetRecordNumStr(qSelect)); };
}

void TframeSelect::Open(int nUserID)
{
    if (DataModule1)
        qSelect->setConnectionName(TDataModule1::adbOmniraName);
    m_nUserID = nUserID;
    m_nSortIndex = 1;
    // Each Open switches title sorting off, so it has to be enabled after Open, not before.
    m_bColumnsAutoSort = false;
    Refresh();
}

void TframeSelect::Close()
{
    qSelect->close();
}

// Runs the stored plain statement again, so a sort chosen by a title click is lost. With no
// statement stored it just leaves the dataset closed.
void TframeSelect::Refresh()
{
    ReQuery(m_sql);
}

// A std::exception from open() becomes a false result with the dataset closed; its message is
// dropped.
bool TframeSelect::openSql(const QString &sql)
{
    qSelect->close();
    qSelect->setSql(sql);
    try {
        qSelect->open();
    } catch (const std::exception &) {
        if (qSelect->isActive())
            qSelect->close();
        return false;
    }
    return qSelect->isActive();
}

// Blank text closes the list and returns false but leaves m_sql alone, so a later Refresh brings
// the earlier statement back. Other text replaces m_sql even when it fails to open.
bool TframeSelect::ReQuery(const QString &szSQL)
{
    qSelect->close();
    CursorGuard wait(Qt::BusyCursor);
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
    // A field that is not a data field has no column in the query's result to order by.
    if (!f || !f->isDataField())
        return;
    // The marked column flips its direction, another one starts ascending. With the index at 1, a
    // click on column 0 gives -1, descending, and a click on column 2 gives 3, ascending.
    if (std::abs(m_nSortIndex) - 1 == column)
        m_nSortIndex = -m_nSortIndex;
    else
        m_nSortIndex = column + 1;
    // The rows are ordered by the column's position in the query's result.
    QString base = m_sql.trimmed();
    // A semicolon inside the parentheses would end the statement too early.
    while (base.endsWith(QLatin1Char(';')))
        base.chop(1);
    // A line break ends a closing comment of the text before the parenthesis.
    const QString sorted = QStringLiteral("SELECT * FROM (%1\n) sel_q ORDER BY %2 %3")
                               .arg(base)
                               .arg(f->index() + 1)
                               .arg(m_nSortIndex > 0 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    // ReQuery would store the wrapped text as the new base and reset the index, so the sorted
    // statement goes straight to openSql.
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

bool TframeSelect::SaveToFile(const QString &szFileName)
{
    CursorGuard wait(Qt::WaitCursor);
    // The suffix keeps its dot and its case: "list.csv" gives ".csv" and matches, "list.CSV" falls
    // through to the final false.
    const QString suffix = szFileName.mid(szFileName.lastIndexOf(QLatin1Char('.')));
    if (szFileName.lastIndexOf(QLatin1Char('.')) < 0)
        return false;
    if (suffix == QLatin1String(".csv")) {
        SaveGridAsCSV(szFileName, dbgSelGrid1, QLatin1Char(','), false);
        return true;
    }
    if (suffix == QLatin1String(".xml"))
        return writeXml(szFileName);
    return false;
}

bool TframeSelect::writeXml(const QString &fileName)
{
    if (!qSelect->isActive())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit(). Leaving the
    // method without it keeps an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter w(&file);
    w.writeStartElement(QStringLiteral("xml"));
    w.writeNamespace(QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882"), QStringLiteral("s"));
    w.writeNamespace(QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882"), QStringLiteral("dt"));
    w.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:rowset"), QStringLiteral("rs"));
    w.writeNamespace(QStringLiteral("#RowsetSchema"), QStringLiteral("z"));
    // Elements are written by namespace URI, and the writer puts in the prefix declared for it
    // above.
    const QString s = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
    const QString dt = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
    const QString rs = QStringLiteral("urn:schemas-microsoft-com:rowset");
    // The schema and the rows use this one list, so every attribute of a row has its description
    // in the schema.
    QList<Field *> fields;
    for (Field *f : qSelect->fields())
        if (f->isDataField())
            fields << f;
    w.writeStartElement(s, QStringLiteral("Schema"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    w.writeStartElement(s, QStringLiteral("ElementType"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    w.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    for (int i = 0; i < fields.size(); ++i) {
        const auto type = xmlType(fields[i]->kind());
        w.writeStartElement(s, QStringLiteral("AttributeType"));
        w.writeAttribute(QStringLiteral("name"), fields[i]->fieldName());
        w.writeAttribute(rs, QStringLiteral("number"), QString::number(i + 1));
        w.writeAttribute(rs, QStringLiteral("nullable"), QStringLiteral("true"));
        w.writeStartElement(s, QStringLiteral("datatype"));
        w.writeAttribute(dt, QStringLiteral("type"), type.first);
        if (!type.second.isEmpty())
            w.writeAttribute(rs, QStringLiteral("dbtype"), type.second);
        if (fields[i]->kind() == FieldKind::String && fields[i]->size() > 0)
            w.writeAttribute(dt, QStringLiteral("maxLength"), QString::number(fields[i]->size()));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEmptyElement(s, QStringLiteral("extends"));
    // The prefix inside this value is plain text to the writer, so it must match the one declared
    // for the rowset namespace.
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(rs, QStringLiteral("data"));
    // The export walks the dataset the grid is showing. The current row is remembered and the
    // controls stay disabled until the cursor is back on it.
    const int keep = qSelect->recNo();
    qSelect->disableControls();
    for (qSelect->first(); !qSelect->eof(); qSelect->next()) {
        w.writeEmptyElement(QStringLiteral("#RowsetSchema"), QStringLiteral("row"));
        // A null value gets no attribute, which keeps it apart from an empty string.
        for (Field *f : fields)
            if (!f->isNull())
                w.writeAttribute(f->fieldName(), xmlValue(f));
    }
    if (keep >= 0)
        qSelect->moveTo(keep);
    qSelect->enableControls();
    w.writeEndElement();
    w.writeEndElement();
    return !w.hasError() && file.commit();
}

bool TframeSelect::IsEmpty()
{
    return !qSelect->isActive() || qSelect->isEmpty();
}

bool TframeSelect::IsActiveQuery() const
{
    return qSelect->isActive();
}

// A non-zero size is an upper limit: with 200, a column 350 wide shrinks to 200 and one 80 wide
// stays. Zero instead gives string and memo columns three pixels for each unit of field size, so
// size 20 becomes 60, and leaves the other columns alone.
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

// Makes the wheel move the current record instead of scrolling. One notch is 120, so a delta of
// 240 moves two rows up, while 60 divides to zero and moves nothing. The event is consumed in each
// case, also when the dataset is not in Browse state.
bool TframeSelect::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgSelGrid1->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (qSelect->state() == DatasetState::Browse && delta / 120 != 0)
            qSelect->moveBy(-(delta / 120));
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
