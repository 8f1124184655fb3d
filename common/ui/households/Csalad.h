#pragma once
// TfrmCsalad "Család": family memberships of active clients (upper list, one row per
// membership) and the active members of the current row's family (lower list). Both lists
// write their rows through CsaladService in the save's transaction; the datasets write nothing
// themselves. A new upper row always makes a new family; the composition of an upper row is
// spread to its whole family.

#include "common/ui/lists/BaseMasterDetailZimra.h"

#include <functional>

class DBCheckBox;
class DBDateTimePicker;
class DBLookupComboBox;
class QLabel;
class QPushButton;
class QToolButton;

class TfrmCsalad : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    TfrmCsalad(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The client picker of the "..." buttons (owner, user, in-out client, changed): its modal
    // result. Set by tests; when empty, the client register as a picker.
    using UgyfelValasztoFn = std::function<int(QObject *owner, int user, QVariant &value, bool &changed)>;
    static UgyfelValasztoFn UgyfelValaszto;

    // True when the client already has a row in the family and the row is new or its client
    // changed; shows "Ez az ügyfél már tagja a családnak. ".
    bool UgyfelEllenorizCsaladban(const QVariant &ugyfelID, const QVariant &csaladID, const QVariant &eredetiUgyfelID,
                                  bool ujSor);
    void aDeleteDSExecute();
    void aDeleteDetailDSExecute();
    void btnGenCsaladHaztartasbolUgyfelenkentClick();
    // Puts the upper list on the membership row.
    bool LocateTag(int id);

    int Modul = 0; // the program type

    // --- design: family page ---
    QWidget *tsCsaladAdatok = nullptr;
    QLabel *lblUgyfel = nullptr, *lblRokoniAg = nullptr, *lblTagsagKezdete = nullptr, *lblTagsagVege = nullptr,
           *lblCsaladiOsszetetel = nullptr;
    DBLookupComboBox *lucbUgyfel = nullptr, *lucbRokoniAg = nullptr, *lucbCsaladiOsszetetel = nullptr;
    DBDateTimePicker *dtTagsagKezdete = nullptr, *dtTagsagVege = nullptr;
    QToolButton *btnUgyfel = nullptr;
    QPushButton *btnGenCsaladHaztartasbolUgyfelenkent = nullptr;
    QAction *aGenCsaladHaztartasbol = nullptr;
    // --- design: member page ---
    QWidget *tsCsaladTag = nullptr;
    DBLookupComboBox *lucbTag = nullptr, *lucbTagRokoniAg = nullptr;
    DBDateTimePicker *dtTagKezdete = nullptr, *dtTagVege = nullptr;
    DBCheckBox *cbCsaladdalEgyuttEl = nullptr;
    QToolButton *btnTag = nullptr;
    // Lists: roles, compositions, active clients.
    Dataset *qRokoniAg = nullptr, *qCsaladiOsszetetel = nullptr, *qUgyfel = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforeEdit(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListPostInTransaction(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void ListDataChange(ListPane &pane, Field *field) override;
    void executeDataSetAction(QAction *action) override;

private:
    void createCsaladDesign();
    void openLists();
    void reopen(Dataset *list, DBLookupComboBox *box);
    void editLayout();
    void pickUgyfel(Dataset *ds, const QString &field, DBLookupComboBox *box);
    QVariant masterValue(const char *field) const;

    QVariant m_eredetiUgyfel; // the client of the row when its editing began
    bool m_syncing = false;
};

// Opens the window as a child of the main window; with bOneFrm an open families window is
// brought to front.
TfrmCsalad *ShowCsaladFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The window as a modal dialog keyed by szTableID ("ID", the membership row) on Value; on OK
// Value takes the current row's "ID". With szTableID "CsaladID" the window stands on the
// client Value's membership of that family: csaladID names the family. Returns the modal
// result.
int ShowCsaladDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value);
int ShowCsaladDlg(QObject *pOwner, int nUser, int csaladID, int ugyfelID);
