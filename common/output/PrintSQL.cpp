/*
 * Manages stored SQL queries and runs the selected one. quMaster holds the list from the PrintSQL
 * table, quSelect the result of the current query; scrolling in the list reruns the query through
 * ReQuery and RunReadOnlyQuery. The result can be previewed, printed or saved as CSV or XML.
 * CountSqlStatements guards both ends: a text with several statements is neither stored nor run.
 * Texts marked as not visible are shown as a notice to users who are not administrators, and
 * BeforePost keeps such users from changing them.
 */
#include "common/output/PrintSQL.h"

#include "common/base/DataModule.h"
#include "common/output/PrintDS.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ObjectTag.h"
#include "ui_PrintSQL.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QSplitter>
#include <QSqlError>
#include <QTabWidget>
#include <QXmlStreamWriter>

namespace {

// Used when a query is run and when it is stored, so both refuse with the same words.
const QString kMultiStatement = QStringLiteral("Az SQL parancs csak egyetlen utasítást tartalmazhat!");
const QString kHiddenChange = QStringLiteral("Nem nyilvános SQL parancsot csak rendszergazda módosíthat!");

// Quotes a value only if it holds a comma, a quote or a line break, and doubles the quotes inside:
// a"b,c becomes "a""b,c".
QString csvValue(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The text of a value as files carry it (dates ISO, numbers with ".").
QString plainValue(const Field *f, int row)
{
    const QVariant v = f->valueAt(row);
    if (v.isNull())
        return QString();
    switch (f->kind()) {
    case FieldKind::Date: return v.toDate().toString(Qt::ISODate);
    case FieldKind::DateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case FieldKind::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return f->format(v, true);
    }
}

// The type name for the dt:type attribute of the XML schema; kinds without a case of their own are
// declared as strings.
QString adoType(const Field *f)
{
    switch (f->kind()) {
    case FieldKind::Integer: return QStringLiteral("int");
    case FieldKind::LargeInt: return QStringLiteral("i8");
    case FieldKind::Float: return QStringLiteral("float");
    case FieldKind::Currency: return QStringLiteral("number");
    case FieldKind::Boolean: return QStringLiteral("boolean");
    case FieldKind::Date: return QStringLiteral("date");
    case FieldKind::DateTime: return QStringLiteral("dateTime");
    default: return QStringLiteral("string");
    }
}

} // namespace

// Counts the statements by scanning once and skipping comments and quoted parts, so a semicolon
// inside them does not separate. Empty statements do not count: "SELECT 1;; SELECT ';'" gives 2,
// since the second semicolon has no content before it and the last one lies inside a string. A
// text of blanks and comments gives 0.
int CountSqlStatements(const QString &sql)
{
    int count = 0;
    bool content = false;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // Stops on the line break, which the loop's own step then passes.
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            // Points at the final slash, as the loop adds one more. A comment that is never closed
            // takes up the rest of the text.
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (c == QLatin1Char(';')) {
            if (content)
                ++count;
            // The next statement starts without content, so a trailing semicolon adds nothing.
            content = false;
            continue;
        }
        if (c.isSpace())
            continue;
        content = true;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            // Leaves i on the closing character, or at n if there is none, which ends the scan.
            while (i < n && sql.at(i) != close)
                ++i;
            continue; // a doubled quote closes and opens again
        }
        if (c == QLatin1Char('$')) { // PostgreSQL $tag$ ... $tag$
            const qsizetype end = sql.indexOf(QLatin1Char('$'), i + 1);
            if (end > i) {
                // Takes everything up to the next dollar sign as a possible tag. "$$" and "$body$"
                // qualify; in "$1 AND b = $2" the piece contains blanks, so it is not a tag and
                // scanning simply goes on after the first dollar sign.
                const QString tag = sql.mid(i, end - i + 1);
                bool plain = true;
                for (QChar t : tag.mid(1, tag.size() - 2))
                    plain = plain && (t.isLetterOrNumber() || t == QLatin1Char('_'));
                // A tag cannot begin with a digit; this keeps a numbered parameter such as $1 from
                // opening a quoted block.
                if (plain && !(tag.size() > 2 && tag.at(1).isDigit())) {
                    const qsizetype close = sql.indexOf(tag, end + 1);
                    // Jumps to the last character of the closing tag, or to the end of the text if
                    // the block stays open.
                    i = close < 0 ? n : close + tag.size() - 1;
                }
            }
        }
    }
    // Adds the last statement when it has no semicolon after it.
    return content ? count + 1 : count;
}

// Runs exactly one statement inside a read-only transaction and leaves its rows in the dataset. On
// false the dataset is closed and the error text is set; on true the error text is cleared. An
// aborted run returns false with an empty text.
bool RunReadOnlyQuery(Dataset &ds, const QString &sql, QString *error)
{
    auto fail = [&](const QString &text) {
        if (ds.isActive())
            ds.close();
        if (error)
            *error = text;
        return false;
    };
    if (ds.isActive())
        ds.close();
    const int statements = CountSqlStatements(sql);
    if (statements == 0)
        return fail(QStringLiteral("Az SQL parancs üres!"));
    if (statements > 1)
        return fail(kMultiStatement);
    QSqlDatabase db = ds.database();
    const Dialect &d = ds.dialect();
    // The read-only transaction has to be one of its own, so the query is refused while another is
    // open on this connection.
    if (d.inTransaction(db))
        return fail(QStringLiteral("A lekérdezés most nem futtatható: folyamatban lévő mentés."));
    suspendPendingReads(ds.connectionName(), &ds);
    QSqlError begin;
    if (!d.beginReadOnlyTransaction(db, &begin))
        return fail(begin.text());
    try {
        ds.setSql(sql);
        ds.open();
        // All rows are fetched before the transaction ends, so that showing, printing or saving
        // them later needs no further read.
        ds.fetchAll();
    } catch (const DatasetError &e) {
        // Each path after a successful begin has to end the transaction; otherwise the connection
        // would stay in it and the next run would be refused above.
        d.endReadOnlyTransaction(db);
        return fail(e.message());
    } catch (const EAbort &) {
        d.endReadOnlyTransaction(db);
        return fail(QString());
    }
    d.endReadOnlyTransaction(db);
    if (error)
        error->clear();
    return true;
}

// Writes the visible fields of all rows. The file suffix picks the format: "xml" in any case gives
// XML, everything else CSV. Returns false if the dataset is closed or the file cannot be written.
bool SaveQueryResultToFile(Dataset &ds, const QString &fileName)
{
    if (!ds.isActive())
        return false;
    // The loops below go up to fetchedRowCount(), so rows not yet fetched would be missing from
    // the file.
    ds.fetchAll();
    QList<Field *> fields;
    for (Field *f : ds.fields())
        if (f->isVisible())
            fields << f;
    // The target is replaced only by commit() at the end; returning earlier leaves an existing
    // file untouched.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (QFileInfo(fileName).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0) {
        QXmlStreamWriter x(&file);
        x.setAutoFormatting(true);
        x.writeStartElement(QStringLiteral("xml"));
        // The prefixes are written as plain attributes and repeated literally in the element names
        // below, so both have to be changed together.
        x.writeAttribute(QStringLiteral("xmlns:s"), QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882"));
        x.writeAttribute(QStringLiteral("xmlns:dt"), QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882"));
        x.writeAttribute(QStringLiteral("xmlns:rs"), QStringLiteral("urn:schemas-microsoft-com:rowset"));
        x.writeAttribute(QStringLiteral("xmlns:z"), QStringLiteral("#RowsetSchema"));
        x.writeStartElement(QStringLiteral("s:Schema"));
        x.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
        x.writeStartElement(QStringLiteral("s:ElementType"));
        x.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
        x.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
        int number = 0;
        for (const Field *f : fields) {
            x.writeStartElement(QStringLiteral("s:AttributeType"));
            x.writeAttribute(QStringLiteral("name"), f->fieldName());
            x.writeAttribute(QStringLiteral("rs:number"), QString::number(++number));
            x.writeAttribute(QStringLiteral("rs:nullable"), QStringLiteral("true"));
            // The following dt attributes belong to this empty element, while the next
            // writeEndElement closes s:AttributeType.
            x.writeEmptyElement(QStringLiteral("s:datatype"));
            x.writeAttribute(QStringLiteral("dt:type"), adoType(f));
            // The length is given just for strings with a known size.
            if (adoType(f) == QLatin1String("string") && f->size() > 0)
                x.writeAttribute(QStringLiteral("dt:maxLength"), QString::number(f->size()));
            x.writeEndElement();
        }
        x.writeEmptyElement(QStringLiteral("s:extends"));
        x.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
        x.writeEndElement(); // ElementType
        x.writeEndElement(); // Schema
        x.writeStartElement(QStringLiteral("rs:data"));
        for (int row = 0; row < ds.fetchedRowCount(); ++row) {
            x.writeEmptyElement(QStringLiteral("z:row"));
            // A null is left out of the row altogether, which keeps it distinct from an empty
            // string. The CSV branch has no such distinction and writes an empty value for both.
            for (const Field *f : fields)
                if (!f->valueAt(row).isNull())
                    x.writeAttribute(f->fieldName(), plainValue(f, row));
        }
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndDocument();
    } else {
        QStringList line;
        for (const Field *f : fields)
            line << csvValue(f->fieldName());
        // The first line carries the field names, quoted by the same rule as the values.
        QByteArray out = line.join(QLatin1Char(',')).toUtf8() + "\r\n";
        for (int row = 0; row < ds.fetchedRowCount(); ++row) {
            line.clear();
            for (const Field *f : fields)
                line << csvValue(plainValue(f, row));
            out += line.join(QLatin1Char(',')).toUtf8() + "\r\n";
        }
        file.write(out);
    }
    // An earlier write error makes commit() fail too, so this result covers the whole output.
    return file.commit();
}

// ---------------------------------------------------------------------------------------

TfrmPrintSQL::TfrmPrintSQL(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    // The ui object is a local that ends with the constructor; the widgets belong to the form, so
    // the pointers needed later are copied to members.
    Ui::TfrmPrintSQL ui;
    ui.setupUi(this);
    grdMaster = ui.grdMaster;
    PageControl1 = ui.PageControl1;
    tsAdat = ui.tsAdat;
    DBEdit1 = ui.DBEdit1;
    DBMemo1 = ui.DBMemo1;
    tsTeszt = ui.tsTeszt;
    frameSelect1 = ui.frameSelect1;
    aTeszt = ui.aTeszt;
    aPrintPreview = ui.aPrintPreview;
    actListaNyomtat = ui.actListaNyomtat;
    SetTag(1040);

    quMaster = new Dataset(this);
    quMaster->setObjectName(QStringLiteral("quMaster"));
    quMaster->setConnectionName(TDataModule1::adbOmniraName);
    // Lists the queries of the current type together with those of type 1.
    quMaster->setSql(QStringList{QStringLiteral("SELECT TableID, QueryName, SQLCommand, TipusID, Version, SQLVisible"),
                                 QStringLiteral("FROM PrintSQL"),
                                 QStringLiteral("WHERE TipusID=:TIPUSID OR TipusID=1")});
    quMaster->setUpdateTable(QStringLiteral("PrintSQL"), {QStringLiteral("TableID")});
    quMaster->addField(QStringLiteral("TableID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setReadOnly(true)
        .setAutoIncrement(true)
        .setVisible(false);
    quMaster->addField(QStringLiteral("QueryName"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Lista megnevezése"))
        .setRequired(true)
        .setDisplayWidth(25);
    quMaster->addField(QStringLiteral("SQLCommand"), FieldKind::String, 2048)
        .setDisplayLabel(QStringLiteral("SQL parancs"))
        .setRequired(true)
        .setVisible(false);
    // Stands in for SQLCommand in the grid and, for hidden texts, in the memo. It is calculated
    // per row, so the stored text is not touched.
    quMaster->addCalcField(QStringLiteral("SQLShown"), FieldKind::String, 2048)
        .setDisplayLabel(QStringLiteral("SQL parancs"))
        .setDisplayWidth(40);
    quMaster->addField(QStringLiteral("TipusID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Típus"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("Version"), FieldKind::Float).setDisplayLabel(QStringLiteral("Verzió"));
    quMaster->addField(QStringLiteral("SQLVisible"), FieldKind::Boolean).setVisible(false);
    dsMaster = new DataSource(quMaster, this);
    dsMaster->setObjectName(QStringLiteral("dsMaster"));

    quSelect = new Dataset(this);
    quSelect->setObjectName(QStringLiteral("quSelect"));
    quSelect->setConnectionName(TDataModule1::adbOmniraName);
    dsSelect = new DataSource(quSelect, this);

    grdMaster->setDataSource(dsMaster);
    DBEdit1->setDataSource(dsMaster);
    DBEdit1->setDataField(QStringLiteral("QueryName"));
    DBMemo1->setDataSource(dsMaster);
    DBMemo1->setDataField(QStringLiteral("SQLCommand"));
    frameSelect1->setDataSource(dsSelect);
    grdMaster->setColumnWidth(0, 160);
    grdMaster->setColumnWidth(1, 240);

    FileSaveAs1->setToolTip(QStringLiteral("Adat exportálás állományba"));
    FileSaveAs1Dialog.Filter = QStringLiteral("CSV pontosvesszővel tagolt (*.csv);;XML Dokumentum (*.xml)");
    for (QAction *a : {aTeszt, aPrintPreview, actListaNyomtat})
        ActionList1->addAction(a);
    connect(aTeszt, &QAction::triggered, this, [this] { aTesztExecute(); });
    connect(aPrintPreview, &QAction::triggered, this, [this] { PrintResult(false); });
    connect(actListaNyomtat, &QAction::triggered, this, [this] { PrintResult(true); });
    ActionList1->setOnUpdate(aTeszt,
                             [this](QAction *a) { a->setEnabled(quMaster->isActive() && !quMaster->isEmpty()); });
    // These three actions need rows to work on and are enabled only while HasResult() is true.
    for (QAction *a : {aPrintPreview, actListaNyomtat, FileSaveAs1})
        ActionList1->setOnUpdate(a, [this](QAction *act) { act->setEnabled(HasResult()); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(aInsertDS);
    PopupMenu1->addAction(aEditDS);
    PopupMenu1->addAction(aDeleteDS);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(aPrintPreview);
    PopupMenu1->addAction(actListaNyomtat);
    PopupMenu1->addAction(aTeszt);
    PopupMenu1->addAction(FileSaveAs1);
    connect(grdMaster, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(grdMaster->viewport()->mapToGlobal(p)); });

    // The parameter is filled in at opening time because m_nType gets its value in FormCreate,
    // after this constructor.
    quMaster->beforeOpen = [this](Dataset &ds) { ds.setParam(QStringLiteral("TIPUSID"), m_nType); };
    quMaster->onCalcFields = [this](Dataset &ds) {
        ds.fieldByName(QStringLiteral("SQLShown"))
            ->setValue(m_bAdmin || ds.fieldByName(QStringLiteral("SQLVisible"))->asBoolean()
                           ? ds.fieldByName(QStringLiteral("SQLCommand"))->value()
                           : QVariant(HiddenSqlText));
    };
    // A new query belongs to the current type and is visible; its version comes from the database
    // parameter, with -1 as the fallback.
    quMaster->onNewRecord = [this](Dataset &ds) {
        ds.fieldByName(QStringLiteral("TipusID"))->setAsInteger(m_nType);
        ds.fieldByName(QStringLiteral("Version"))
            ->setAsFloat(DataModule1 ? DataModule1->GetFloatDBParam(QStringLiteral("Version"), -1) : -1);
        ds.fieldByName(QStringLiteral("SQLVisible"))->setAsBoolean(true);
    };
    quMaster->beforePost = [this](Dataset &ds) { BeforePost(ds); };
    // Moving to another row picks the memo field, suggests the query name as file name and runs
    // the query. While a record is being edited the query is not rerun, so half-typed SQL is not
    // executed from here.
    quMaster->afterScroll = [this](Dataset &ds) {
        BindSqlControl();
        FileSaveAs1Dialog.FileName = ds.isEmpty() ? QString() : ds.fieldByName(QStringLiteral("QueryName"))->asString();
        if (!ds.isEditing())
            ReQuery();
    };
    quMaster->afterOpen = [this](Dataset &) { BindSqlControl(); };
    quMaster->onStateChange = [this](Dataset &) { BindSqlControl(); };
    SetDataSetActionSource(dsMaster);
}

// The type and the administrator flag must be set before quMaster opens, since its beforeOpen and
// onCalcFields handlers read them. Without a data module the type is 0 and the user is not an
// administrator.
void TfrmPrintSQL::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    m_nType = DataModule1 ? DataModule1->GetDBAppType() : 0;
    m_bAdmin = DataModule1 && DataModule1->Connected() && DataModule1->IsAdmin(UserID(), TDataModule1::AdminGroupID);
    grdMaster->setSortingEnabled(true);
    try {
        quMaster->open();
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    }
}

void TfrmPrintSQL::FormDestroy(QObject *Sender)
{
    TfrmDBBase::FormDestroy(Sender);
    quSelect->close();
}

// Decides whether the memo may show the stored text of the current row. Administrators always see
// it, as does anyone when there is no row or a new one is being inserted. A null flag counts as
// visible.
bool TfrmPrintSQL::SqlShown() const
{
    if (m_bAdmin || !quMaster->isActive() || quMaster->isEmpty())
        return true;
    const Field *visible = quMaster->findField(QStringLiteral("SQLVisible"));
    if (quMaster->state() == DatasetState::Insert)
        return true;
    // During an edit the stored flag decides, not the one being changed, so the memo does not
    // switch fields while the user works on the record.
    const QVariant stored = quMaster->isEditing() ? visible->oldValue() : visible->value();
    return stored.isNull() || stored.toBool();
}

void TfrmPrintSQL::BindSqlControl()
{
    // A hidden text shows the notice in a read-only control; the stored text stays untouched.
    const QString field = SqlShown() ? QStringLiteral("SQLCommand") : QStringLiteral("SQLShown");
    // Called on scrolling, opening and every state change, so the memo is bound anew only when the
    // field really differs.
    if (DBMemo1->dataField() != field)
        DBMemo1->setDataField(field);
}

// Checks a record before it is stored; Abort() stops the post after the message. The rule on
// hidden texts applies to edits by users who are not administrators, the rule on a single
// statement to everyone.
void TfrmPrintSQL::BeforePost(Dataset &ds)
{
    Field *sql = ds.fieldByName(QStringLiteral("SQLCommand"));
    if (ds.state() == DatasetState::Edit && !m_bAdmin) {
        // The old value is used, so making the query visible in the same edit does not lift the
        // rule.
        const QVariant visible = ds.fieldByName(QStringLiteral("SQLVisible"))->oldValue();
        const bool hidden = !visible.isNull() && !visible.toBool();
        // Other fields of a hidden query, such as its name, may still be changed; the text and the
        // flag may not.
        if (hidden
            && (sql->value() != sql->oldValue() || ds.fieldByName(QStringLiteral("SQLVisible"))->value() != visible)) {
            ShowErrorMessage(kHiddenChange);
            Abort();
        }
    }
    // A text without any statement, such as a lone comment, gives 0 and passes here;
    // RunReadOnlyQuery refuses it when it is run.
    if (!sql->isNull() && CountSqlStatements(sql->asString()) > 1) {
        ShowErrorMessage(kMultiStatement);
        Abort();
    }
}

bool TfrmPrintSQL::HasResult() const
{
    return quSelect->isActive() && quSelect->fetchedRowCount() > 0;
}

// Brings quSelect in line with the current row of quMaster. Without a row, or if the query fails,
// the result is closed, so rows of a previous query do not stay on show. Errors are kept in
// m_szLastError and not displayed, because this also runs on each scroll.
void TfrmPrintSQL::ReQuery()
{
    m_szLastError.clear();
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->recNo() < 0) {
        quSelect->close();
        return;
    }
    // Reads SQLCommand itself and not the displayed field, so a hidden query runs as well.
    const QString sql = quMaster->fieldByName(QStringLiteral("SQLCommand"))->asString();
    if (!RunReadOnlyQuery(*quSelect, sql, &m_szLastError))
        quSelect->close();
}

void TfrmPrintSQL::aTesztExecute()
{
    PageControl1->setCurrentWidget(tsTeszt);
    ReQuery();
    // A message appears only if the run failed and the text holds several statements; other errors
    // stay in m_szLastError.
    if (!m_szLastError.isEmpty()
        && CountSqlStatements(quMaster->fieldByName(QStringLiteral("SQLCommand"))->asString()) > 1)
        ShowErrorMessage(m_szLastError);
}

// Serves both the preview (false) and the print action (true); the query name is passed on along
// with the result frame.
void TfrmPrintSQL::PrintResult(bool bPrint)
{
    if (!HasResult())
        return;
    PrintGridFromDataset(this, frameSelect1, quMaster->fieldByName(QStringLiteral("QueryName"))->asString(), bPrint,
                         QPageLayout::Portrait);
}

void TfrmPrintSQL::FileSaveAs1Accept(const QString &fileName)
{
    if (!HasResult())
        return;
    QString name = fileName;
    // A name without a suffix becomes CSV: "lista" is saved as "lista.csv". A suffix that is
    // present is kept and selects the format in SaveQueryResultToFile.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".csv");
    if (!SaveQueryResultToFile(*quSelect, name))
        ShowErrorMessage(QStringLiteral("A fájl nem írható: %1").arg(name));
}

// With bOneFrm set, a form already open under the owner is brought to the front and returned;
// nUser is not applied to it. Otherwise a new MDI form is created and shown.
TfrmPrintSQL *ShowPrintSQLFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    auto *ownerWidget = qobject_cast<QWidget *>(pOwner);
    if (bOneFrm)
        if (auto *open = FindMDIChild<TfrmPrintSQL>(ownerWidget)) {
            open->BringToFront();
            return open;
        }
    auto *form = CreateForm<TfrmPrintSQL>(pOwner, nUser, 0, 0);
    form->SetMDIForm();
    form->CanDelete = true;
    form->Show();
    return form;
}
