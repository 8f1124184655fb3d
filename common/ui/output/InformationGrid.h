#pragma once
// A modal window that runs an SQL text on the program's connection and shows its rows in a
// read-only grid under an explanatory text; the rows can be saved to a file.

#include "common/ui/base/DBBaseForm.h"

#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_InformationGrid.h"

class QMenu;

class TfrmInformationGrid : public TfrmDBBase, public DesignerForm<Ui::TfrmInformationGrid> {
    Q_OBJECT
public:
    TfrmInformationGrid(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // Writes the rows to a file the user chooses, the file name preset (the export
    // routine SaveDataset is connected here).
    using Saver = std::function<void(QWidget *owner, int userId, Dataset *query, const QString &fileName)>;
    static Saver setSaver(Saver saver);

    void aSaveExecute();
    // The file name the save offers: the label's text without characters a file name cannot hold.
    QString SaveFileName() const;
    // Shows the row count in the status bar ("1 234 tétel").
    void ShowRowCount();

    Dataset *ADOQuery1 = nullptr;
    DataSource *DataSource1 = nullptr;
    QMenu *PopupMenu1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Runs sql; without rows shows "Nincsenek a feltételnek megfelelő tételek." and no window;
// otherwise shows the window modally (the first column FirstColumnWith pixels wide when
// positive).
void ShowInformationGrid(const QString &text, const QString &sql, int FirstColumnWith);
