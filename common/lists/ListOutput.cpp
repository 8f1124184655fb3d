/*
 * Exports, imports and prints the rows behind a list pane's grid for two kinds of list, the master
 * list and the detail list. A save starts with a file dialog whose chosen filter becomes a 1-based
 * number, and that number picks the format in SaveListAs or SaveDetailListAs. XML, HTML and RTF
 * are produced from here, while the CSV, XLS and SQL choices and imports go on to dialogs declared
 * elsewhere. The HTML and RTF writers and the hit list printing follow what the grid shows, so
 * hidden columns are left out. The order of entries in the filter strings and the case numbers in
 * the switches must therefore change together.
 */
#include "common/lists/ListOutput.h"

#include "common/base/Progress.h"
#include "common/lists/BaseZimra.h"
#include "common/lists/ListPane.h"
#include "common/output/ExportFieldUtils.h"
#include "common/output/Import.h"
#include "common/output/MemoPrint.h"
#include "common/output/SQLExport.h"
#include "common/output/SaveXLS.h"
#include "platform/files/XmlWriter.h"
#include "platform/ui/DBGrid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <memory>

namespace {

// Everything above 127 becomes a decimal character reference, so the result is plain ASCII and
// WriteGridDocument can store it as Latin-1 without loss. For example, ő (U+0151) comes out as
// &#337; whatever encoding the reader assumes.
QString htmlEscaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('"'))
            out += QStringLiteral("&quot;");
        else if (c.unicode() > 127)
            out += QStringLiteral("&#%1;").arg(c.unicode());
        else
            out += c;
    }
    return out;
}

// Backslash and braces are RTF syntax, so each gets a backslash in front. A line feed becomes
// \line and a carriage return is dropped, which makes a CR LF pair a single break.
QString rtfEscaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\line ");
        else if (c == QLatin1Char('\r'))
            continue;
        else if (c.unicode() > 127)
            out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(c.unicode()));
        else
            out += c;
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// The master list's output

QString ListExportFilters()
{
    // The position of each entry is its case number in SaveListAs: XML is 1, ADT 2, CSV 3, Excel
    // 4, SQL 5, Word 6 and HTML 7. Inserting or moving an entry shifts the formats behind it
    // unless the switch is changed too.
    return QStringLiteral(
        "XML Dokumentum (*.xml);;Advanced Data Tablegram Fájl (*.adt);;CSV pontosvesszővel tagolt (*.csv);;"
        "Excel file (*.xlsx);;SQL fájl (*.sql);;Word file (*.doc);;HTML file (*.html)");
}

QString ListImportFilters()
{
    return QStringLiteral("Excel file (*.xls *.xlsx);;CSV pontosvesszővel tagolt (*.csv);;"
                          "dBase fájl (*.dbf);;Lista fájl (*.lst)");
}

// Returns an empty string on cancel and then leaves *filterIndex as it was, so a caller must test
// the name before using the index. filterIndex is written without a null check and must point to a
// real int.
QString ChooseListSaveFile(QWidget *parent, const QString &title, const QString &filters, int *filterIndex)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters.split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.selectFile(QStringLiteral("Fájl"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    *filterIndex = int(filters.split(QStringLiteral(";;")).indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().first();
}

void SaveListAs(TfrmBaseZimra &form, ListPane &pane, const QString &fileName, int filterIndex)
{
    Dataset *quMaster = pane.query;
    // Qt keeps override cursors on a stack, so each branch below must restore exactly once.
    // Branches that open a window do it first, otherwise the user would work in that window under
    // a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only the SQL branch uses this name; "adatok" stands in when the pane has no table name of
    // its own.
    const QString table = pane.saveTablename.isEmpty() ? QStringLiteral("adatok") : pane.saveTablename;
    switch (filterIndex) {
    case 1:
        QApplication::restoreOverrideCursor();
        ShowSaveXMLDlg(&form, form.UserID(), quMaster, fileName, false, QStringLiteral("xml"), true);
        return;
    case 2: {
        // The vendor's binary datagram is not written; the XML data set stands in for it.
        QString error;
        const bool ok = WriteXMLDataSet(*quMaster, fileName, &error);
        // Restored before the error message, so the message box doesn't appear under the wait
        // cursor.
        QApplication::restoreOverrideCursor();
        if (!ok)
            form.ShowErrorMessage(error);
        return;
    }
    case 3:
    case 4:
        QApplication::restoreOverrideCursor();
        ShowSaveXLSDlg(&form, form.UserID(), quMaster, fileName, false,
                       filterIndex == 3 ? QStringLiteral("csv") : QStringLiteral("xls"), true);
        return;
    case 5:
        QApplication::restoreOverrideCursor();
        ShowLogIDSaveSQLDlg(&form, quMaster, fileName, table, 0);
        return;
    case 6:
    case 7: {
        QApplication::restoreOverrideCursor();
        std::unique_ptr<TfrmProgress> progress(ShowProgressFrm(&form,
                                                               filterIndex == 6
                                                                   ? QStringLiteral("Adat exportálás Word-be")
                                                                   : QStringLiteral("Adat exportálás HTML fájlba"),
                                                               100));
        // Word and HTML share one writer here and both get HTML text; only the progress caption
        // differs. The detail list differs, as its Word choice produces RTF.
        const bool ok = WriteListAsHtml(pane, fileName, progress.get());
        // Destroys the progress window before the result message, so the two are not on screen
        // together.
        progress.reset();
        if (ok)
            form.ShowInformationMessage(QStringLiteral("Adatok exportálása kész!"));
        else
            form.ShowErrorMessage(QStringLiteral("Adatok exportálása nem sikerült!"));
        return;
    }
    default: QApplication::restoreOverrideCursor(); return;
    }
}

// Writes row by row instead of building the whole text in memory, so a failure midway returns
// false but leaves a partial file behind. progress may be null, in which case nothing is reported.
bool WriteListAsHtml(ListPane &pane, const QString &fileName, TfrmProgress *progress)
{
    DBGrid *dbgMaster = pane.grid;
    Dataset *quMaster = pane.query;
    // The grid's visible columns as an HTML table; a word processor opens it as a document too.
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    auto esc = [](const QString &text) { return text.toHtmlEscaped(); };
    QString out = QStringLiteral(
        "<html><head><title>Adatok HTML Exportja</title>\n<style type=text/css>\n"
        "table { border-collapse: collapse; } td, th { border: 1px solid #808080; padding: 2px 4px; }\n"
        "</style>\n</head><body>\n<table>\n<tr>");
    QList<Field *> columns;
    DatasetModel *model = dbgMaster->datasetModel();
    // The field list is fixed once and used for both header and rows, which keeps the cells lined
    // up under their headings. Columns without a field are skipped because there would be no label
    // or text to read.
    for (int c = 0; c < model->columnCount(); ++c)
        if (!dbgMaster->isColumnHidden(c) && model->fieldAt(c))
            columns << model->fieldAt(c);
    for (Field *f : columns)
        out += QStringLiteral("<th>") + esc(f->displayLabel()) + QStringLiteral("</th>");
    out += QStringLiteral("</tr>\n");
    file.write(out.toUtf8());
    const int count = quMaster->recordCount();
    if (progress)
        progress->SetMax(std::max(1, count));
    for (int row = 0; row < count; ++row) {
        QString line = QStringLiteral("<tr>");
        for (Field *f : columns)
            line += QStringLiteral("<td>") + esc(f->displayTextAt(row)) + QStringLiteral("</td>");
        line += QStringLiteral("</tr>\n");
        if (file.write(line.toUtf8()) < 0)
            return false;
        // Reporting only each hundredth row keeps window updates from slowing the export: 250 rows
        // report positions 0, 100 and 200.
        if (progress && row % 100 == 0)
            progress->SetPosition(row);
    }
    file.write("</table>\n</body></html>\n");
    return file.error() == QFileDevice::NoError;
}

void ImportIntoList(TfrmBaseZimra &form, ListPane &pane, const QString &fileName, const QString &kindOverride)
{
    // Lowercased so that DATA.CSV is recognised as csv. Any other suffix, including xlsx or none
    // at all, falls through to "xls".
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const QString kind = suffix == QLatin1String("csv") ? QStringLiteral("csv")
        : suffix == QLatin1String("dbf")                ? QStringLiteral("dbf")
        : suffix == QLatin1String("lst")                ? QStringLiteral("lst")
                                                        : QStringLiteral("xls");
    // A non-empty kindOverride wins over the kind derived from the file name.
    ShowImportXLSDlg(&form, form.UserID(), pane.query, fileName, false, kindOverride.isEmpty() ? kind : kindOverride);
}

// A null dsTable returns false without a message, whereas a failed save shows its error before
// returning false.
bool SaveListToXMLFile(TfrmBaseZimra &form, Dataset *dsTable, const QString &szFileName, const QString &Tablename)
{
    if (!dsTable)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    XmlDocument doc;
    // Set before saving so that the document is written in code page 1250; the detail list's XML
    // export leaves this setting at its default.
    doc.codePage = CodePage::CP1250;
    DataSetToDOMroot(&form, Tablename, doc, *dsTable);
    QString error;
    const bool ok = doc.save(szFileName, &error);
    QApplication::restoreOverrideCursor();
    if (!ok)
        form.ShowErrorMessage(error);
    return ok;
}

// Uses the fields' tags to mark what belongs in the printout: -1 for every field, then 0 for those
// visible in the grid. The tags belong to the shared dataset, so the earlier values are put back
// afterwards. Without a grid, model or active dataset it does nothing.
void PrintHitList(QObject *caller, DBGrid *grid)
{
    DatasetModel *model = grid ? grid->datasetModel() : nullptr;
    Dataset *ds = model ? model->dataset() : nullptr;
    if (!ds || !ds->isActive())
        return;
    QList<QPair<Field *, int>> saved;
    for (Field *f : ds->fields())
        saved.append({f, f->tag()});
    // Puts the tags back from its destructor, so they are restored even if printing throws. It
    // holds a reference to saved, which must stay declared before it, because locals are destroyed
    // in reverse order.
    struct Restore {
        QList<QPair<Field *, int>> &tags;
        ~Restore()
        {
            for (const auto &[f, tag] : tags)
                f->setTag(tag);
        }
    } restore{saved};
    // All fields are marked first, since fields with no grid column at all are not reached by the
    // loop over columns below.
    for (Field *f : ds->fields())
        f->setTag(-1);
    for (int c = 0; c < model->columnCount(); ++c)
        if (Field *f = model->fieldAt(c); f && !grid->isColumnHidden(c))
            f->setTag(0);
    TMemoPrint(caller, ds, QStringLiteral("Találati lista"), QStringLiteral("Talalatilista.rtf"),
               QStringLiteral("&naplo"))
        .showWP();
}

// ---------------------------------------------------------------------------
// The detail list's output

QString DetailListExportFilter()
{
    // Name and pattern alternate here, separated by bars, unlike the master list's string. The
    // order of the pairs gives the case numbers in SaveDetailListAs.
    return QStringLiteral("XML Dokumentum (*.xml)|*.xml|Advanced Data Tablegram Fájl (*.adt)|*.adt|"
                          "CSV pontosvesszővel tagolt (*.csv)|*.csv|Excel file (*.xls)|*.xls|SQL fájl (*.sql)|*.sql|"
                          "Word fájl (*.doc)|*.doc|Html fájl (*.html)|*.html");
}

QString DetailListImportFilter()
{
    return QStringLiteral("Excel File (*.xls)|*.xls");
}

namespace {

// "Name|*.x|Name2|*.y" as the names of a Qt file dialog's filters.
QStringList qtFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Steps over name and pattern pairs and keeps the names, so "A|*.a|B|*.b" gives A and B. A
    // last name without a pattern is dropped. Qt reads the pattern from the parentheses inside the
    // name, so nothing needed is lost.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i];
    return out;
}

} // namespace

// Runs the whole detail export, from dialog to saved file. A disabled save action or a cancelled
// dialog ends it silently.
void ChooseDetailExportFile(TfrmBaseZimra &form, ListPane &pane)
{
    if (!pane.saveAs->isEnabled())
        return;
    const QStringList filters = qtFilters(DetailListExportFilter());
    QFileDialog dialog(&form, pane.saveAs->text());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.selectFile(pane.saveFilename.isEmpty() ? QStringLiteral("File") : pane.saveFilename);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Turns the 0-based position into the 1-based case number; an unknown filter gives 0, which
    // saves nothing.
    SaveDetailListAs(form, pane, dialog.selectedFiles().first(), int(filters.indexOf(dialog.selectedNameFilter())) + 1);
}

// Only picks the file and returns its name, or an empty string on cancel; the import itself is
// left to the caller.
QString ChooseDetailImportFile(TfrmBaseZimra &form, ListPane &pane)
{
    QFileDialog dialog(&form, pane.import->text());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(qtFilters(DetailListImportFilter()));
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

// An inactive dataset or an unknown filterIndex returns without any message.
void SaveDetailListAs(TfrmBaseZimra &form, ListPane &pane, const QString &fileName, int filterIndex)
{
    Dataset *quDetail = pane.query;
    if (!quDetail->isActive())
        return;
    const QString table = pane.saveTablename.isEmpty() ? QStringLiteral("adatok") : pane.saveTablename;
    switch (filterIndex) {
    case 1: {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        XmlDocument doc;
        QString error;
        bool ok = false;
        // Catching the dataset error here lets the code below still restore the cursor. ok stays
        // false in that case, so the user gets the same failure message as for a failed save.
        try {
            DataSetToDOMroot(&form, table, doc, *quDetail);
            ok = doc.save(fileName, &error);
        } catch (const DatasetError &e) {
            error = e.message();
        }
        QApplication::restoreOverrideCursor();
        if (!ok)
            form.ShowErrorMessage(QStringLiteral("Adatok exportálása nem sikerült!"));
        break;
    }
    case 2:
        // The vendor's datagram format has no writer here.
        form.ShowErrorMessage(QStringLiteral("Adatok exportálása nem sikerült!"));
        break;
    case 3: ShowSaveXLSDlg(&form, form.UserID(), quDetail, fileName, false, QStringLiteral("csv"), true); break;
    case 4: ShowSaveXLSDlg(&form, form.UserID(), quDetail, fileName, false, QStringLiteral("xls"), true); break;
    case 5: ShowLogIDSaveSQLDlg(&form, quDetail, fileName, table, 0); break;
    case 6:
    case 7: {
        const bool html = filterIndex == 7;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // QPointer turns null if the window is deleted while the export runs, which is why it is
        // tested before close().
        QPointer<TfrmProgress> progress = ShowProgressFrm(
            &form, html ? QStringLiteral("Adat exportálás HTML fájlba") : QStringLiteral("Adat exportálás Word-be"),
            100);
        const bool ok = WriteGridDocument(pane, fileName, html);
        if (progress)
            progress->close();
        QApplication::restoreOverrideCursor();
        if (ok)
            form.ShowInformationMessage(QStringLiteral("Adatok exportálása kész!"));
        else
            form.ShowErrorMessage(QStringLiteral("Adatok exportálása nem sikerült!"));
        break;
    }
    default: break;
    }
}

// Builds the complete text in memory and opens the file only at the end, so an existing file isn't
// truncated until the new content is ready. The html flag chooses between an HTML table and an RTF
// table with the same columns and rows.
bool WriteGridDocument(ListPane &pane, const QString &fileName, bool html)
{
    DBGrid *dbgDetail = pane.grid;
    Dataset *quDetail = pane.query;
    DatasetModel *model = dbgDetail->datasetModel();
    QList<Field *> columns;
    for (int c = 0; c < model->columnCount(); ++c)
        if (Field *f = model->fieldAt(c); f && !dbgDetail->isColumnHidden(c))
            columns << f;
    QString out;
    if (html) {
        out += QStringLiteral(
            "<html><head><title>Adatok HTML Exportja</title>\n<style type=text/css>\n"
            "table { border-collapse: collapse; } td, th { border: 1px solid #808080; padding: 2px; }\n"
            "</style>\n</head><body>\n<table>\n<tr>");
        for (Field *f : columns)
            out += QStringLiteral("<th>") + htmlEscaped(f->displayLabel()) + QStringLiteral("</th>");
        out += QStringLiteral("</tr>\n");
    } else {
        out += QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs18\n");
    }
    // RTF has no table object, only rows that each carry their own definition, so this string is
    // built once and repeated before the header and every data row.
    QString rowDef;
    if (!html) {
        rowDef = QStringLiteral("\\trowd\\trgaph60");
        // \cellx gives a cell's right edge in twips from the left, not its width, hence the factor
        // i + 1. Four columns get 9000 / 4 = 2250 each, with edges at 2250, 4500, 6750 and 9000.
        // Twenty columns would get 450, so the minimum of 600 applies and the table grows to
        // 12000.
        for (int i = 0; i < columns.size(); ++i)
            rowDef += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1")
                          .arg((i + 1) * std::max(600, 9000 / std::max<int>(1, int(columns.size()))));
        rowDef += QLatin1Char('\n');
        out += rowDef;
        for (Field *f : columns)
            out += QStringLiteral("\\intbl\\b ") + rtfEscaped(f->displayLabel()) + QStringLiteral("\\b0\\cell ");
        out += QStringLiteral("\\row\n");
    }
    const int total = quDetail->recordCount();
    for (int row = 0; row < total; ++row) {
        if (html) {
            out += QStringLiteral("<tr>");
            for (Field *f : columns)
                out += QStringLiteral("<td>") + htmlEscaped(f->displayTextAt(row)) + QStringLiteral("</td>");
            out += QStringLiteral("</tr>\n");
        } else {
            out += rowDef;
            for (Field *f : columns)
                out += QStringLiteral("\\intbl ") + rtfEscaped(f->displayTextAt(row)) + QStringLiteral("\\cell ");
            out += QStringLiteral("\\row\n");
        }
    }
    out += html ? QStringLiteral("</table>\n</body></html>\n") : QStringLiteral("}\n");
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Latin-1 loses nothing because both escape functions leave only ASCII and the fixed markup is
    // ASCII as well. Text added here without escaping would break that.
    const QByteArray bytes = out.toLatin1();
    // Comparing the byte count and flushing makes a short or failed write, such as on a full disk,
    // return false.
    return file.write(bytes) == bytes.size() && file.flush();
}
