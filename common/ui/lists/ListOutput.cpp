/*
 * Exports, imports and prints the rows of a list pane, with one set of functions for the master
 * list and one for the detail list. A save picks a file name and a filter index, and the index
 * alone selects the format: XML, CSV, Excel and SQL go to dialogs or XML writers, while the Word
 * and HTML choices walk the pane's shown columns here. The filter strings and the switch
 * statements depend on each other by position. Long writes put up a wait cursor that must be taken
 * down once on every path, before a dialog or message appears.
 */
#include "common/ui/lists/ListOutput.h"

#include "common/ui/base/Progress.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/output/ExportFieldUtils.h"
#include "common/ui/output/Import.h"
#include "common/ui/output/MemoPrint.h"
#include "common/ui/output/SQLExport.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/files/HtmlWriter.h"
#include "platform/files/RtfWriter.h"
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

// The fields of the grid's shown columns, in column order.
QList<Field *> shownColumns(DBGrid *grid)
{
    // Columns without a field are left out together with the hidden ones. Header and rows are both
    // built from this one list, which keeps their cells aligned.
    QList<Field *> columns;
    DatasetModel *model = grid->datasetModel();
    for (int c = 0; c < model->columnCount(); ++c)
        if (Field *f = model->fieldAt(c); f && !grid->isColumnHidden(c))
            columns << f;
    return columns;
}

} // namespace

// ---------------------------------------------------------------------------
// The master list's output

QString ListExportFilters()
{
    // Position matters: filterIndex counts these entries from 1, so CSV is 3 and HTML is 7 in the
    // switch of SaveListAs. Moving or inserting an entry means renumbering the cases there.
    return QStringLiteral(
        "XML Dokumentum (*.xml);;Advanced Data Tablegram Fájl (*.adt);;CSV pontosvesszővel tagolt (*.csv);;"
        "Excel file (*.xlsx);;SQL fájl (*.sql);;Word file (*.doc);;HTML file (*.html)");
}

QString ListImportFilters()
{
    return QStringLiteral("Excel file (*.xls *.xlsx);;CSV pontosvesszővel tagolt (*.csv);;"
                          "dBase fájl (*.dbf);;Lista fájl (*.lst)");
}

QString ChooseListSaveFile(QWidget *parent, const QString &title, const QString &filters, int *filterIndex)
{
    return ChooseSaveFile(parent, title, filters, filterIndex, QStringLiteral("Fájl"));
}

void SaveListAs(TfrmBaseZimra &form, ListPane &pane, const QString &fileName, int filterIndex)
{
    Dataset *quMaster = pane.query;
    // Override cursors form a stack, so this push needs exactly one restore in each case below,
    // the default included. Cases that open a dialog restore first, so the dialog doesn't appear
    // under a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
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
    // Both choices write the same HTML content through WriteListAsHtml and differ only in the
    // progress caption; the detail list writes RTF for its Word choice instead.
    case 6:
    case 7: {
        QApplication::restoreOverrideCursor();
        std::unique_ptr<TfrmProgress> progress(ShowProgressFrm(&form,
                                                               filterIndex == 6
                                                                   ? QStringLiteral("Adat exportálás Word-be")
                                                                   : QStringLiteral("Adat exportálás HTML fájlba"),
                                                               100));
        const bool ok = WriteListAsHtml(pane, fileName, progress.get());
        // Destroys the progress window before the result message opens.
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

// Writes one header row of display labels, then one line per record, reading records by row
// number. A null progress is accepted and just means no reporting. The result comes from close(),
// so a true value is known only after the whole output has been finished.
bool WriteListAsHtml(ListPane &pane, const QString &fileName, TfrmProgress *progress)
{
    const QList<Field *> columns = shownColumns(pane.grid);
    HtmlWriter html;
    if (!html.open(fileName, QStringLiteral("Adatok HTML Exportja")))
        return false;
    QStringList line;
    for (const Field *f : columns)
        line << f->displayLabel();
    html.writeHeader(line);
    const int count = pane.query->recordCount();
    // The lower limit of 1 keeps the progress range from being zero when the list is empty.
    if (progress)
        progress->SetMax(std::max(1, count));
    for (int row = 0; row < count; ++row) {
        line.clear();
        for (const Field *f : columns)
            line << f->displayTextAt(row);
        html.writeRow(line);
        // Reports every hundredth row only: 250 rows give the positions 0, 100 and 200.
        if (progress && row % 100 == 0)
            progress->SetPosition(row);
    }
    return html.close();
}

// Same walk as WriteListAsHtml, but the column count has to be given at open, before the first
// row, and the header is an ordinary row written with the flag set to true.
bool WriteListAsRtf(ListPane &pane, const QString &fileName)
{
    const QList<Field *> columns = shownColumns(pane.grid);
    RtfWriter rtf;
    if (!rtf.open(fileName, int(columns.size())))
        return false;
    QStringList line;
    for (const Field *f : columns)
        line << f->displayLabel();
    rtf.writeRow(line, true);
    const int count = pane.query->recordCount();
    for (int row = 0; row < count; ++row) {
        line.clear();
        for (const Field *f : columns)
            line << f->displayTextAt(row);
        rtf.writeRow(line);
    }
    return rtf.close();
}

void ImportIntoList(TfrmBaseZimra &form, ListPane &pane, const QString &fileName, const QString &kindOverride)
{
    // The kind follows the lowercased extension, so "LISTA.CSV" gives "csv". Everything not
    // listed, such as xlsx or a name with no extension, falls to "xls". A non-empty kindOverride
    // wins over the extension.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const QString kind = suffix == QLatin1String("csv") ? QStringLiteral("csv")
        : suffix == QLatin1String("dbf")                ? QStringLiteral("dbf")
        : suffix == QLatin1String("lst")                ? QStringLiteral("lst")
                                                        : QStringLiteral("xls");
    ShowImportXLSDlg(&form, form.UserID(), pane.query, fileName, false, kindOverride.isEmpty() ? kind : kindOverride);
}

bool SaveListToXMLFile(TfrmBaseZimra &form, Dataset *dsTable, const QString &szFileName, const QString &Tablename)
{
    // A missing dataset returns false without a message, whereas a failed save also shows the
    // error.
    if (!dsTable)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    XmlDocument doc;
    // CP1250 is the Windows code page for Central European text, Hungarian letters included. The
    // detail list's XML export leaves the document's code page at its default.
    doc.codePage = CodePage::CP1250;
    DataSetToDOMroot(&form, Tablename, doc, *dsTable);
    QString error;
    const bool ok = doc.save(szFileName, &error);
    QApplication::restoreOverrideCursor();
    if (!ok)
        form.ShowErrorMessage(error);
    return ok;
}

// Passes the choice of columns to the printing object through the field tags: for the time of the
// call, fields of shown columns carry 0 and the others -1. Does nothing without a grid, a model or
// an active dataset.
void PrintHitList(QObject *caller, DBGrid *grid)
{
    DatasetModel *model = grid ? grid->datasetModel() : nullptr;
    Dataset *ds = model ? model->dataset() : nullptr;
    if (!ds || !ds->isActive())
        return;
    // The dataset's fields are shared with the rest of the program, so their own tags are kept
    // here to be put back afterwards.
    QList<QPair<Field *, int>> saved;
    for (Field *f : ds->fields())
        saved.append({f, f->tag()});
    // Putting the tags back in a destructor covers every way out, an exception from printing
    // included. It refers to saved, which must therefore be declared first so that it is destroyed
    // later.
    struct Restore {
        QList<QPair<Field *, int>> &tags;
        ~Restore()
        {
            for (const auto &[f, tag] : tags)
                f->setTag(tag);
        }
    } restore{saved};
    // All fields are marked first because the loop over columns would not reach a field that has
    // no column.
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
    // Written as label|pattern pairs, which DialogFilters converts before a dialog gets them. The
    // order of the pairs is again the numbering used by the switch, here in SaveDetailListAs.
    return QStringLiteral("XML Dokumentum (*.xml)|*.xml|Advanced Data Tablegram Fájl (*.adt)|*.adt|"
                          "CSV pontosvesszővel tagolt (*.csv)|*.csv|Excel file (*.xls)|*.xls|SQL fájl (*.sql)|*.sql|"
                          "Word fájl (*.doc)|*.doc|Html fájl (*.html)|*.html");
}

QString DetailListImportFilter()
{
    return QStringLiteral("Excel File (*.xls)|*.xls");
}

void ChooseDetailExportFile(TfrmBaseZimra &form, ListPane &pane)
{
    // The enabled state of the pane's save action doubles as the permission to export, so a direct
    // call obeys it too.
    if (!pane.saveAs->isEnabled())
        return;
    // Starts on the first filter, XML; the dialog writes the chosen one back through the pointer.
    int index = 1;
    const QString file = ChooseSaveFile(&form, pane.saveAs->text(), DialogFilters(DetailListExportFilter()), &index,
                                        pane.saveFilename.isEmpty() ? QStringLiteral("File") : pane.saveFilename);
    if (!file.isEmpty())
        SaveDetailListAs(form, pane, file, index);
}

QString ChooseDetailImportFile(TfrmBaseZimra &form, ListPane &pane)
{
    QFileDialog dialog(&form, pane.import->text());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The converted filters are one string joined by ";;", while the dialog takes a list.
    dialog.setNameFilters(DialogFilters(DetailListImportFilter()).split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    // Cancelling gives an empty string, which the caller has to test for before importing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

// Expects the 1-based index of DetailListExportFilter and ignores other values. A closed dataset
// ends the call silently. Unlike SaveListAs, the wait cursor is set only inside the cases that
// write here, so the dialog cases have nothing to restore.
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
        // Catching the dataset error leaves ok false and lets control reach the cursor restore
        // below; otherwise the wait cursor would stay on.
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
    case 2: {
        // As on the master list: the XML data set stands in for the vendor's datagram.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString error;
        const bool ok = WriteXMLDataSet(*quDetail, fileName, &error);
        QApplication::restoreOverrideCursor();
        if (!ok)
            form.ShowErrorMessage(error);
        break;
    }
    case 3: ShowSaveXLSDlg(&form, form.UserID(), quDetail, fileName, false, QStringLiteral("csv"), true); break;
    case 4: ShowSaveXLSDlg(&form, form.UserID(), quDetail, fileName, false, QStringLiteral("xls"), true); break;
    case 5: ShowLogIDSaveSQLDlg(&form, quDetail, fileName, table, 0); break;
    case 6:
    case 7: {
        const bool html = filterIndex == 7;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // QPointer becomes null if the progress window is destroyed meanwhile, hence the test
        // before close().
        QPointer<TfrmProgress> progress = ShowProgressFrm(
            &form, html ? QStringLiteral("Adat exportálás HTML fájlba") : QStringLiteral("Adat exportálás Word-be"),
            100);
        // Only the HTML writer reports progress; the RTF writer takes no progress window.
        const bool ok = html ? WriteListAsHtml(pane, fileName, progress) : WriteListAsRtf(pane, fileName);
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
