#pragma once
// TfrmHaztartas "Háztartások": households listed by member (master, one row per member) and the
// members of the current row's household (detail). The household's dwelling data are edited
// in the upper part, members are added, changed and removed in the lower part; a client moves
// from another household in the save's transaction. Households come from the wizard: none is
// inserted here. The rules and the SQL are HaztartasService's. Right 29.

#include "common/ui/lists/BaseMasterDetailZimra.h"

#include <functional>

class DBCheckBox;
class DBDateTimePicker;
class DBEdit;
class DBLookupComboBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

class TfrmHaztartas : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    TfrmHaztartas(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The household move dialog (owner, household id): its modal result. Set by tests; when
    // empty, ShowAtkoltoztetesDlg.
    using AtkoltoztetesFn = std::function<int(QWidget *owner, int haztartasId)>;
    static AtkoltoztetesFn Atkoltoztetes;

    // True when the client may not be added to the household of the row being saved: already
    // its member, or the user keeps the client's other membership. On a move the old row is
    // deleted in the save's transaction.
    bool IsMember(const QVariant &ugyfelID);
    void DeleteMember(const QVariant &ugyfelID);
    // The recount of the current row's household (program types that recount).
    void setGyermekSzamEgyuttlakok();
    static QString ReplaceKliensUgyfel(const QString &message, const QString &szo9, const QString &szoMas);

    void aDeleteDetailDSExecute();
    void CBAktivUgyfelClick();
    void cbAktivHaztartasokClick();
    void aAtkoltozesExecute();
    void APrintExecute();
    // The household of the current row (the lower list's, else the upper list's); null when none.
    QVariant currentHaztartasID() const;
    // Puts the upper list on the household's first member row.
    bool LocateHaztartas(int haztartasID);
    // The layout rule: the upper part takes half of the height left beside the lower bar.
    void AdjustPanels();

    int Modul = 0; // the program type
    int EgyebID = 0; // the "other" role, 0 when none

    // --- design: household page ---
    QWidget *tsHaztartas = nullptr;
    QLabel *lbHaztartasAdatai = nullptr;
    DBEdit *edAlapterulet = nullptr, *edSzobaszam = nullptr, *edFelszobaszam = nullptr, *edEgyuttlakok = nullptr,
           *edGyermekekSzama = nullptr;
    DBLookupComboBox *lucbKomfort = nullptr, *lucbCsaladiOsszetetel = nullptr;
    QToolButton *btnKomfort = nullptr, *btnCsaladiOsszetetel = nullptr;
    DBCheckBox *cbAktiv = nullptr;
    QCheckBox *CBAktivUgyfel = nullptr, *cbAktivHaztartasok = nullptr;
    QPushButton *btnAtkoltozes = nullptr, *btnPrint = nullptr;
    // --- design: member page ---
    QWidget *tsTag = nullptr;
    QLabel *lbHaztartasTagjai = nullptr, *lbNev = nullptr, *lbEgyeb = nullptr, *lbLakHasznalat = nullptr;
    DBLookupComboBox *lucbTag = nullptr, *lucbSzerepkor = nullptr, *lucbLakHasznalat = nullptr;
    DBDateTimePicker *dtDatum = nullptr;
    DBEdit *edEgyeb = nullptr;
    QToolButton *btnUgyfel = nullptr, *btnSzerepkor = nullptr, *btnLakHasznalat = nullptr;
    QAction *aAtkoltozes = nullptr, *APrint = nullptr;
    // Lists: comfort levels, family compositions, kinds of dwelling use, roles, active clients.
    Dataset *qKomfort = nullptr, *qCsaladiOsszetetel = nullptr, *qLakHasznalat = nullptr, *qSzerepkor = nullptr,
            *qUgyfel = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void ListAfterCancel(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void ListDataChange(ListPane &pane, Field *field) override;
    void MasterPostInTransaction() override;
    void DetailPostInTransaction() override;
    void executeDataSetAction(QAction *action) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createHaztartasDesign();
    void openLists();
    void reopen(Dataset *list, DBLookupComboBox *box);
    void captions();
    void egyebVisibility(bool focus);
    void memberEditState();
    void kodTablaPicker(const QString &table, Dataset *ds, const QString &field, Dataset *list, DBLookupComboBox *box);
    void pickUgyfel();

    QTimer *m_layoutTimer = nullptr;
};

// Opens the window as a child of the main window on the household (0: the first row); with
// bOneFrm an open households window is brought to front and left where it stands.
TfrmHaztartas *ShowHaztartasFrm(QObject *pOwner, int nUser, int HaztartasID, bool bOneFrm);
// The window as a modal picker bound to Field: on OK Field's dataset is put into edit state
// and the chosen household written into Field. Returns the modal result.
int ShowHaztartasDlg(QObject *pOwner, int nUser, const QString &szTableID, Field *field);
// The window as a modal picker on Value (the first row when empty). Without MasterSelect the
// upper part is hidden and only the members of Value's household are shown and edited. On OK
// Value takes the current row's household. Returns the modal result.
int ShowHaztartasDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, bool MasterSelect);
