#include "common/ui/output/EventViewExport.h"

#include "common/ui/base/EventView.h"
#include "common/ui/output/SaveXLS.h"

#include <QApplication>

namespace {

// The export dialogs take the user's input: no busy cursor over them.
template <class Dialog>
void withoutBusyCursor(Dialog dialog)
{
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::restoreOverrideCursor();
    dialog();
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

} // namespace

void InstallEventViewExport()
{
    EventViewExport = [](TfrmEventView &form, Dataset &query, const QString &fileName, int kind) {
        switch (kind) {
        case 1:
            withoutBusyCursor(
                [&] { ShowSaveXMLDlg(&form, form.UserID(), &query, fileName, false, QStringLiteral("xml"), true); });
            break;
        case 2: {
            // The vendor's binary datagram is not written; the XML data set stands in for it.
            QString error;
            if (!WriteXMLDataSet(query, fileName, &error))
                form.ShowErrorMessage(error);
            break;
        }
        case 3:
        case 4:
            withoutBusyCursor([&] {
                ShowSaveXLSDlg(&form, form.UserID(), &query, fileName, false,
                               kind == 3 ? QStringLiteral("csv") : QStringLiteral("xls"), true);
            });
            break;
        default: break;
        }
    };
}
