// The exports of a log frame: the simple one writes SQL through the frame's own script writer,
// everything else (and every kind of the advanced one) through the registry's five-kind save.

#include "registry/ui/log/LogSelect.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/Progress.h"
#include "platform/core/MessageBox.h"
#include "registry/model/base/IktSQLExport.h"
#include "registry/ui/lists/IktListExport.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

namespace {

const QString MentesCim = QStringLiteral("Napló állomány mentése");

} // namespace

// Ends in MentesFajlba once a file is chosen. The dialog starts on kind 1 and puts the chosen kind
// back into index; an empty file name means nothing was chosen, so nothing is written.
void TframeLogSelect::Mentes(bool fejlett)
{
    QAction *action = fejlett ? ActFejlettMentes : ActMentes;
    // A hidden action stops the export even when this is called directly, and without an open
    // query there are no rows to write.
    if (!action->isVisible() || !qSelect->isActive())
        return;
    int index = 1;
    const QString fileName = ChooseIktExportFile(this, MentesCim, m_beallitas.defaultFileName, &index);
    if (!fileName.isEmpty())
        MentesFajlba(fileName, index, fejlett);
}

bool TframeLogSelect::MentesFajlba(const QString &fileName, int kind, bool fejlett)
{
    // The kind is checked before the writer or the progress window is made, so a number that maps
    // to None leaves no trace.
    const IktExportKind exportKind = IktExportKindOfFilter(kind);
    if (exportKind == IktExportKind::None || !qSelect->isActive())
        return false;
    const QString tableName = ExportTableName(m_beallitas,
                                              fejlett ? QStringLiteral("Fejlettlog") : QStringLiteral("egyszerulog"));
    const int sqlKind = SQLExportKind(Muvelet());
    bool written = false;
    if (exportKind == IktExportKind::Sql && !fejlett) {
        // The frame's own script writer: insert statements for inserts, updates keyed by the
        // log's key fields for updates, otherwise the form it had.
        if (!m_sqlExport) {
            // Made at the first simple SQL export and then reused, with the frame as parent.
            m_sqlExport = new TSQLExport(this);
            m_sqlExport->setObjectName(QStringLiteral("SQLExported1"));
        }
        TSQLExport &exp = *m_sqlExport;
        exp.SetDataSet(qSelect);
        // Other values leave the format alone: a run with sqlKind 1 after one with 3 still writes
        // updates.
        if (sqlKind == 0)
            exp.SetExportFormat(efInsert);
        else if (sqlKind == 3)
            exp.SetExportFormat(efUpdate);
        exp.Wherefields = m_beallitas.keyFields;
        exp.Whereandor = QStringLiteral("and");
        exp.WriteGo = true;
        exp.HasAutoInc = false;
        exp.FileName = fileName;
        exp.SetTableName(tableName);
        // The progress window may be destroyed while the export runs; the QPointer then turns
        // null, so the callback and the closing code test it first.
        QPointer<TfrmProgress> progress = ShowProgressFrm(this, QStringLiteral("Adatok mentése..."),
                                                          qSelect->recordCount());
        exp.OnProgress = [progress](QObject *, int position) {
            if (progress)
                progress->SetPosition(position);
        };
        // Override cursors stack up, so this one needs exactly one restore on the success path and
        // one in the handler, where it comes before the message box.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            exp.SaveToSQLFile(true);
            written = true;
        } catch (const std::exception &e) {
            QApplication::restoreOverrideCursor();
            if (progress)
                progress->close();
            ShowErrorMessage(QString::fromUtf8(e.what()));
            return false;
        }
        QApplication::restoreOverrideCursor();
        // The writer outlives this call, so it must not keep a callback tied to this run's
        // progress window.
        exp.OnProgress = nullptr;
        if (progress)
            progress->close();
    } else {
        // The key fields go along only for updates (sqlKind 3); other kinds get an empty list.
        written = SaveIktDataset(this, UserID(), *qSelect, fileName, exportKind, tableName, sqlKind,
                                 sqlKind == 3 ? m_beallitas.keyFields : QStringList(), IktFieldChoice::AllFields);
    }
    // The audit line follows a successful write only. With no data module it is skipped, and the
    // result is still true.
    if (written && DataModule1)
        DataModule1->SaveLog(UserID(), 13, QStringLiteral("A %1 fájlba mentett az eseményeket.").arg(fileName));
    return written;
}
