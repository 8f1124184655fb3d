#pragma once
// TfrmKozterJelleg: the public-space types (CimKozterJellege). Rows are neither added nor
// deleted and the name is read only; only the pairing with the national benefit register's
// code (dictionary type "KOZTERULET_JELLEG") is edited.

#include "common/ui/lists/BaseZimra.h"

class DBEdit;
class DBLookupComboBox;
class QLabel;
class QToolButton;

class TfrmKozterJelleg : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmKozterJelleg(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // Design
    QWidget *tsKozterJelleg = nullptr;
    DBEdit *edMegnevezes = nullptr;
    QLabel *lPTellKozterJelleg = nullptr;
    DBLookupComboBox *lucbPTellKozterJelleg = nullptr;
    QToolButton *btnPTellKozterJelleg = nullptr;
    QAction *aPTellKozterJelleg = nullptr;
    Dataset *quPTellKozterJelleg = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void quMasterBeforePost(Dataset &DataSet) override;

private:
    void createKozterJellegDesign();
};

// Modal picker over the public-space types standing on the row whose szTableID column
// (callers pass "KozJellegID") equals Value; on OK (1) Value takes that column.
int ShowKozterJellegDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value);
