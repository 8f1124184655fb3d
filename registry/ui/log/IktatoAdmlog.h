#pragma once
// TfrmIktatoAdmlog "Eseménynapló karbantartása": the registry's rows of the audit log (program
// type 12 or none) with user and event names, newest first, read-only. A row of event type 12
// is underlined; a cell's hint is its text under the column's label. Delete removes only the
// current row and is audited (type 4); "Mentés" (Ctrl+S) writes the list in five kinds as
// "Esemenynaplo", leaving out the hidden fields, and is audited (type 13); opening is audited
// once per window (type 13).

#include "common/ui/lists/BaseZimra.h"

#include <QVariant>
#include "platform/ui/DesignerForm.h"
#include "ui_IktatoAdmlog.h"

class TfrmIktatoAdmlog : public TfrmBaseZimra, public DesignerForm<Ui::TfrmIktatoAdmlog> {
    Q_OBJECT
public:
    static constexpr int Jog = 11033;

    TfrmIktatoAdmlog(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The save dialog's kinds, in its order.
    static QString SaveFilters();
    // Writes the list to fileName in the kind of the dialog's entry (1 SQL script, 2 XML,
    // 3 XML data set, 4 CSV, 5 spreadsheet) and writes the audit line.
    bool SaveEsemenynaplo(const QString &fileName, int filterIndex);
    // Whether the row of the list is drawn underlined (event type 12).
    bool IsRowUnderlined(int row) const;

protected:
    void FormCreate(QObject *Sender) override;
    void quMasterBeforeDelete(Dataset &ds) override;
    void MasterAfterDelete() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FileSaveTablaExecute();

    QString m_deleted; // the audit text of the row being deleted
};

// The event-log window under pOwner; with bOneFrm an open one is brought to the front.
TfrmIktatoAdmlog *ShowIktatoAdmlogFrm(QObject *pOwner, int nUser, bool bOneFrm);
