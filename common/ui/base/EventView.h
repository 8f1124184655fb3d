#pragma once
// TfrmEventView ("Esemény megjelenítés"): the events of the connection's event table
// (EventTable.h) by time, headings (type 1) bold and warnings (type 2) italic; types whose name
// holds "ügyfél hiányos" are not listed. A filter bar under the column titles narrows the rows
// as one types. "Információk mentése..." writes the listed rows as tab- or ";"-separated text;
// the grid's pop-up menu exports them through the export dialogs (EventViewExport). The window
// drops the event table when it is freed.

#include "common/ui/base/DBBaseForm.h"

#include <QFont>

#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_EventView.h"

class QLineEdit;
class QMenu;

class TfrmEventView : public TfrmDBBase, public DesignerForm<Ui::TfrmEventView> {
    Q_OBJECT
public:
    TfrmEventView(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // Writes the listed rows: kind 1 text with tabs, 2 with ";": the column titles, an empty
    // line, then one line per row (code page 1250, CR LF). Raises DatasetError when the file
    // cannot be written.
    void InformaciokMentese(const QString &fileName, int kind);
    // The pop-up's export of the query: kind 1 XML, 2 the XML data set in place of the
    // datagram, 3 CSV, 4 spreadsheet. The window stops staying on top first.
    void NemPtrExportalas(const QString &fileName, int kind);
    // Whether the window stays on top of the others (its carrier while shown modally).
    void SetStayOnTop(bool on);
    bool StaysOnTop() const;
    // The font of a row of the query: type 1 bold, type 2 italic, others plain.
    QFont RowFont(int row, const QFont &base = QFont()) const;
    // The filter bar's entry of a grid column.
    QLineEdit *FilterEdit(int column) const;
    // Whether a row of the query is listed under the filter bar's entries.
    bool RowListed(int row) const;

    // Design
    Dataset *quEsemeny = nullptr;
    DataSource *dsEsemeny = nullptr;
    QMenu *pmEsemeny = nullptr;
    QAction *aNemPtrExport = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void FileSaveAs1Accept(const QString &fileName) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyFilter();
    bool m_bStayOnTop = false;
    QList<QLineEdit *> m_filters;
};

// The export dialogs of the pop-up menu (XML, data set, CSV, spreadsheet), installed by the
// output library at program start (InstallEventViewExport); without it the pop-up says so.
// Arguments: the window, the query, the file and the kind (1-4 as in NemPtrExportalas).
inline std::function<void(TfrmEventView &form, Dataset &query, const QString &fileName, int kind)> EventViewExport;

// Shows the event view modally (caption "Esemény megjelenítés", or the given one), staying on
// top; frees it (which drops the event table) and returns the modal result.
int ShowEventViewDlg(QObject *pOwner, int nUser, const QString &caption = QString());
