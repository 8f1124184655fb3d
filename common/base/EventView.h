#pragma once
// TfrmEventView ("Esemény megjelenítés"): the events of the connection's event table
// (EventTable.h) by time, headings (kind 1) bold and warnings (kind 2) italic; kinds whose name
// holds "ügyfél hiányos" are not listed. The window drops the event table when it is freed.

#include "common/base/DBBaseForm.h"

class DBGrid;
class QPushButton;

class TfrmEventView : public TfrmDBBase {
    Q_OBJECT
public:
    TfrmEventView(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // Design
    DBGrid *dbgEsemeny = nullptr;
    QPushButton *btnBezaras = nullptr;
    Dataset *quEsemeny = nullptr;
    DataSource *dsEsemeny = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
};

// Shows the event view modally (caption "Esemény megjelenítés", or the given one), staying on
// top; frees it (which drops the event table) and returns the modal result.
int ShowEventViewDlg(QObject *pOwner, int nUser, const QString &caption = QString());
