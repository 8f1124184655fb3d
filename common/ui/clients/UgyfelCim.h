#pragma once
// TframeUgyfelCim: the "Cím" page of the client window. The client's addresses are never
// edited in SzeUgyfelCim itself: they live in a temporary table of the window on the program's
// connection (temp_szeugyfelcim_<number>, the number the window's own, so two windows never
// share one), are loaded by the routine SzeUgyfelCim_MOVE (state 1), edited row by row with the
// page's own buttons, and written back (state 2) inside the client's save transaction.
//
// What the client window calls, in its own handlers:
//
//   creation:            page->Open(user, quMaster, regIni, section, TempTablaNev("#SzeUgyfelCim"));
//   row reached / page shown / edit or insert begins / new client:
//                        page->RefreshCim(ugyfelID)            // 0 or Null for a new client
//   the client's save action, before the post opens its transaction (check 4):
//                        if (!page->PostPendingCim()) return;
//     (not inside quMasterBeforePost: what the temporary table takes inside the client's
//     transaction is rolled back with a refused save)
//   before the client's post (10-12):     if (!page->CheckBeforeClientPost()) Abort();
//   MasterPostInTransaction:              page->WriteBack(saved UgyfelID);  // raises on failure
//   after a cancel:                       page->CancelEdits(ugyfelID);
//   (a refused or failed save keeps the working copy: no RefreshCim when the record returns
//   to edit after a rolled-back save)
//   leaving the page:    refused while page->IsEditing()
//   destruction:         page->Close() (the destructor does it too)
//
// While an address is edited the page emits editingChanged(true): the window disables its
// client grid and its own save and cancel buttons until editingChanged(false). A check that
// wants the page in front emits showPageRequested().

#include "common/ui/clients/UgyfelCimOldal.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

class ActionButton;
class DBCheckBox;
class DBComboBox;
class DBDateTimePicker;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class Dataset;
class DataSource;
class Field;
class QAction;
class QGroupBox;
class QMenu;
class QTabWidget;
class QToolButton;
class SettingsKey;
class UgyfelCimService;

namespace Ui {
class frameUgyfelCim;
}

class TframeUgyfelCim : public QFrame {
    Q_OBJECT
public:
    explicit TframeUgyfelCim(QWidget *parent = nullptr);
    ~TframeUgyfelCim() override;

    // Creates the temporary table tableName (a "#" name: "#SzeUgyfelCim_<n>" from the window's
    // TempTablaNev) on the program's connection and opens the lookup lists and the (empty)
    // address list. dsMaster is the client list: its state enables the page's buttons. The
    // address type and settlement last saved are remembered in riName under szSection.
    // Raises DatasetError when the table cannot be made.
    void Open(int nUserID, Dataset *dsMaster, SettingsKey *riName, const QString &szSection, const QString &tableName);
    // The program's own move routine by its registered name, set before Open (empty:
    // SzeUgyfelCim_MOVE).
    void SetMoveRoutine(const QString &name) { m_moveRoutine = name; }
    // Closes the lists and drops the temporary table; errors are ignored.
    void Close();

    // The temporary table's name on the connection ("temp_SzeUgyfelCim_<n>").
    QString CimTempTableName() const;

    // Loads the stored addresses of ugyfelID into the temporary table (none for 0 or Null),
    // discarding an address being edited. A non-zero result of the routine is shown as
    // "Hibás adatbázis művelet.\rHibaszám: %d." and returned; the list is reloaded either way.
    int RefreshCim(const QVariant &ugyfelID);

    // An address is being edited or inserted.
    bool IsEditing() const;
    // The street, house-number and parcel-number labels in red (the window's "Kötelező mezők"),
    // or back in the text colour.
    void SzinezKotelezo(bool red);
    // The client's save, check 4: an address being edited is saved with its checks. False
    // (message shown, address still in edit) when it was refused.
    bool PostPendingCim();
    // The client's save, checks 10-12: no address: "Az ügyfélnek nincs címe. Legalább egy
    // címet kötlező megadni!"; exactly one: it becomes primary; none primary: "Az ügyfélnek
    // nincs alapértelmezett címe. Alapértelmezett címet kötlező megadni!". False (message
    // shown, showPageRequested emitted) when the save must stop.
    bool CheckBeforeClientPost();
    // Inside the client's save transaction, after the client row is written: the stored
    // addresses of ugyfelID become the temporary rows. Raises DatasetError with "Hibás
    // adatbázis művelet.\rHibaszám: %d." (the routine's result as its code) when the routine
    // fails, so the whole save rolls back.
    void WriteBack(const QVariant &ugyfelID);
    // After the client's cancel: the address edit is discarded and the table reloaded from
    // the database, so no abandoned edit survives.
    void CancelEdits(const QVariant &ugyfelID);

    // The address list and its service (tests and the window's printouts).
    Dataset *qCim() const { return m_qCim; }
    DataSource *dsCim() const { return m_dsCim; }
    UgyfelCimService &service() const { return *m_service; }

    // The page's own actions: New, Modify, Delete, Save and Discard of an address.
    void NewCim();
    void EditCim();
    void DeleteCim();
    // Saves the address being edited with its checks; false when refused or failed (a
    // database error discards the edit).
    bool PostCim();
    void CancelCim();
    // The delete question "Törli a rekordot?" (on by default).
    void SetConfirmDelete(bool on) { m_bConfirmDelete = on; }
    // Enabling of the buttons from the client's and the address's states.
    void UpdateButtons();

    // --- design ---
    DBGrid *dbgCim = nullptr;
    QMenu *popupCim = nullptr;
    ActionButton *btnCimUj = nullptr;
    ActionButton *btnCimModosit = nullptr;
    ActionButton *btnCimTorol = nullptr;
    ActionButton *btnCimMent = nullptr;
    ActionButton *btnCimEldob = nullptr;
    QAction *aCimUj = nullptr;
    QAction *aCimModosit = nullptr;
    QAction *aCimTorol = nullptr;
    QAction *aCimMent = nullptr;
    QAction *aCimEldob = nullptr;
    DBLookupComboBox *lucbCimTipus = nullptr;
    DBCheckBox *cbElsodleges = nullptr;
    DBEdit *edIrSzam = nullptr;
    DBLookupComboBox *lucbTelepules = nullptr;
    QToolButton *btnTelepules = nullptr;
    DBComboBox *cbCimBeallitas = nullptr;
    DBLookupComboBox *lucbUtca = nullptr;
    QToolButton *btnUtca = nullptr;
    DBEdit *edHazSz = nullptr;
    DBEdit *edEpulet = nullptr;
    DBEdit *edLepcsoHaz = nullptr;
    DBEdit *edEmelet = nullptr;
    DBEdit *edAjto = nullptr;
    DBEdit *edHelyrajziszam = nullptr;
    QGroupBox *plIdoszak = nullptr;
    DBDateTimePicker *dtKezdete = nullptr;
    DBDateTimePicker *dtVege = nullptr;
    // Lookup lists: address types (:MODUL1), settlements, active streets.
    Dataset *qCimTipus = nullptr;
    Dataset *qTelepules = nullptr;
    Dataset *qUtca = nullptr;
    DataSource *dsCimTipus = nullptr;
    DataSource *dsTelepules = nullptr;
    DataSource *dsUtca = nullptr;

signals:
    void editingChanged(bool editing);
    void showPageRequested();

private:
    void OpenCimTipus(int modul);
    void ReloadList();
    bool ClientEditing() const;
    void CimStateChange();
    void CimFieldChange(Field *field);
    // Shows the fields of the current address's mode; with rowReached the period panel too.
    void CimMezokMegjelenites(bool rowReached);
    void qCimNewRecord(Dataset &ds);
    void qCimBeforePost(Dataset &ds);
    // Shows the page and the message, focuses the control and aborts the post.
    [[noreturn]] void CimHiba(const QString &message, QWidget *focus);
    void TelepulesBrowse();
    void UtcaBrowse();

    std::unique_ptr<Ui::frameUgyfelCim> ui;
    std::unique_ptr<UgyfelCimService> m_service;
    Dataset *m_qCim = nullptr;
    DataSource *m_dsCim = nullptr;
    QPointer<Dataset> m_dsMaster;
    SettingsKey *m_riName = nullptr;
    QString m_szSection;
    QString m_moveRoutine;
    int m_nUserID = 0;
    bool m_bConfirmDelete = true;
    bool m_wasEditing = false;
};

// The address page of a client window: the frame laid into the page lap of lapok, over the
// window's temporary table; the frame's requests bring the page up.
class UgyfelCimKeret : public UgyfelCimOldal {
public:
    UgyfelCimKeret(QTabWidget *lapok, QWidget *lap);
    TframeUgyfelCim *frame() const { return m_frame; }
    QWidget *widget() override { return m_frame; }
    void open(int user, Dataset *ugyfel, SettingsKey *settings, const QString &section, const QString &table) override;
    void close() override;
    void load(int ugyfelId) override;
    bool editing() const override;
    bool postEditing() override;
    int cimSzam() override;
    int elsodlegesSzam() override;
    void egyetlenElsodleges() override;
    void writeBack(int ugyfelId) override;
    void discard() override;
    void kotelezoSzinez(bool red) override;

private:
    TframeUgyfelCim *m_frame;
    int m_id = 0;
};
