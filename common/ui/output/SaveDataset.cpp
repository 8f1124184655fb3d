/*
 * Asks for a target file and passes the query to the writer that belongs to the chosen filter.
 * SaveDataset gets the name and filter index from the chooser, and SaveDatasetAs switches on that
 * index. The two XML kinds are written at once, while CSV, spreadsheet and SQL each open a further
 * dialog for the details.
 */
#include "common/ui/output/SaveDataset.h"

#include "common/ui/base/SaveFileDialog.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/output/ExportFieldUtils.h"
#include "common/ui/output/SQLExport.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/files/XmlWriter.h"

#include <QFileDialog>

namespace {

// The position of a filter, counted from 1, is the case number in SaveDatasetAs, so the two must
// be reordered together.
const QString Filters = QStringLiteral(
    "XML Dokumentum (*.xml);;Advanced Data Tablegram Fájl (*.adtg);;CSV pontosvesszővel tagolt (*.csv);;"
    "Excel file (*.xlsx);;SQL fájl (*.sql)");

// A static local is constructed on first use, so a chooser can be set at any time.
std::function<QString(QWidget *, const QString &, int *)> &chooser()
{
    static std::function<QString(QWidget *, const QString &, int *)> c;
    return c;
}

QString chooseExportFile(QWidget *owner, const QString &fileName, int *filterIndex)
{
    if (chooser())
        return chooser()(owner, fileName, filterIndex);
    return ChooseSaveFile(owner, QStringLiteral("Adatok exportálása fájlba"), Filters, filterIndex, fileName);
}

} // namespace

void setSaveDatasetChooser(std::function<QString(QWidget *owner, const QString &fileName, int *filterIndex)> c)
{
    chooser() = std::move(c);
}

void SaveDatasetAs(QWidget *owner, int nUserID, Dataset *query, const QString &fileName, int filterIndex)
{
    if (!query)
        return;
    switch (filterIndex) {
    case 1: {
        XmlDocument doc;
        doc.codePage = CodePage::CP1250;
        DataSetToDOMroot(owner, QStringLiteral("Table"), doc, *query);
        QString error;
        if (!doc.save(fileName, &error))
            ShowErrorMessage(error);
        break;
    }
    case 2: {
        QString error;
        if (!WriteXMLDataSet(*query, fileName, &error))
            ShowErrorMessage(error);
        break;
    }
    case 3:
    case 4:
        // Both kinds share one dialog; false keeps fields excluded by their tag out of its list.
        ShowSaveXLSDlg(owner, nUserID, query, fileName, false,
                       filterIndex == 3 ? QStringLiteral("CSV") : QStringLiteral("XLS"), true);
        break;
    case 5: ShowLogIDSaveSQLDlg(owner, query, fileName, QStringLiteral("Table"), 0); break;
    // An unknown index writes nothing and gives no message.
    default: break;
    }
}

void SaveDataset(QWidget *owner, int nUserID, Dataset *query, const QString &fileName)
{
    // Preselects the spreadsheet filter; the chooser overwrites it with the user's choice.
    int filterIndex = 4;
    const QString chosen = chooseExportFile(owner, fileName, &filterIndex);
    if (chosen.isEmpty())
        return;
    SaveDatasetAs(owner, nUserID, query, chosen, filterIndex);
}
