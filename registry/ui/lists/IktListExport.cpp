/*
 * Saves a dataset to a file: the index picked in the save dialog becomes a kind, and
 * SaveIktDataset branches on that kind to a writer or an export dialog. The filter text, the enum
 * values and the range check in IktExportKindOfFilter must stay in step, since the index is cast
 * straight to the enum. The result is true only when the writer or dialog reports success.
 */
#include "registry/ui/lists/IktListExport.h"

#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/output/ExportFieldUtils.h"
#include "common/ui/output/Exportdbf.h"
#include "common/ui/output/SQLExport.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/files/XmlWriter.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>

namespace {

const QString FailedMessage = QStringLiteral("Adatok exportálása nem sikerült!");

} // namespace

QString IktExportFilter()
{
    return QStringLiteral("SQL fájl (*.sql)|*.sql|XML Dokumentum (*.xml)|*.xml|"
                          "Advanced Data Tablegram Fájl (*.adt)|*.adt|"
                          "CSV pontosvesszővel tagolt (*.csv)|*.csv|Excel file (*.xls)|*.xls");
}

QString IktExportDialogFilters()
{
    return DialogFilters(IktExportFilter());
}

IktExportKind IktExportKindOfFilter(int filterIndex)
{
    // Index 3 gives Datagram, while 0 or 6 gives None, for which SaveIktDataset writes nothing and
    // returns false without a message.
    return filterIndex >= 1 && filterIndex <= 5 ? IktExportKind(filterIndex) : IktExportKind::None;
}

QString IktExportTableName(const QString &tableName)
{
    return tableName.isEmpty() ? QStringLiteral("adatok") : tableName;
}

QString ChooseIktExportFile(QWidget *parent, const QString &title, const QString &fileName, int *filterIndex)
{
    return ChooseSaveFile(parent, title, IktExportDialogFilters(), filterIndex, fileName);
}

bool SaveIktDataset(QWidget *owner, int userId, Dataset &dataset, const QString &fileName, IktExportKind kind,
                    const QString &tableName, int sqlKind, const QStringList &keyFields, IktFieldChoice fieldChoice)
{
    const QString table = IktExportTableName(tableName);
    WaitCursor busy;
    switch (kind) {
    case IktExportKind::Sql:
        // The busy cursor goes before the dialog opens, as the user has to work in it; the XML and
        // CSV branches likewise release it before their message.
        busy.release();
        return ShowLogIDSaveSQLDlg(owner, &dataset, fileName, table, sqlKind, keyFields) == IDOK;
    case IktExportKind::Xml: {
        XmlDocument doc;
        doc.codePage = CodePage::CP1250;
        QString error;
        bool ok = false;
        // A dataset error while the document is being filled skips the save and leaves ok false,
        // so it ends in the same message as a failed save.
        try {
            DataSetToDOMroot(owner, table, doc, dataset);
            ok = doc.save(fileName, &error);
        } catch (const DatasetError &e) {
            error = e.message();
        }
        busy.release();
        if (!ok)
            ShowErrorMessage(error.isEmpty() ? FailedMessage : FailedMessage + QLatin1Char('\n') + error);
        return ok;
    }
    case IktExportKind::Datagram: {
        QString error;
        const bool ok = WriteXMLDataSet(dataset, fileName, &error);
        busy.release();
        if (!ok)
            ShowErrorMessage(error.isEmpty() ? FailedMessage : FailedMessage + QLatin1Char('\n') + error);
        return ok;
    }
    case IktExportKind::Csv:
    case IktExportKind::Excel: {
        const bool csv = kind == IktExportKind::Csv;
        if (fieldChoice == IktFieldChoice::Dialog) {
            busy.release();
            return ShowSaveXLSDlg(owner, userId, &dataset, fileName, false,
                                  csv ? QStringLiteral("csv") : QStringLiteral("xls"), true)
                == IDOK;
        }
        // Only the returned code is tested here, so the message carries no detail, unlike the XML
        // kinds, which append the error text when there is one.
        if (csv) {
            const bool ok = Exportdbf::Export_csv(owner, dataset, fileName, QLatin1Char(';')) == EXPORT_OK;
            busy.release();
            if (!ok)
                ShowErrorMessage(FailedMessage);
            return ok;
        }
        // The spreadsheet writer shows its own failure.
        return Exportdbf::Export_Excel(owner, dataset, fileName, QStringLiteral("Adat Exportálás Excelbe"))
            == EXPORT_OK;
    }
    case IktExportKind::None: break;
    }
    return false;
}
