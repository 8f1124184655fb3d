#pragma once
// TfrmHaztartasWizard: "Új háztartás összeállítása", the new-household wizard. The first step
// lists the members in the wizard's member table (a temporary table of the connection, see
// HaztartasService) with their roles and kinds of dwelling use; the second takes the dwelling
// data. "B&efejezés - F12" creates the household and its members in one transaction
// (InsertHaztartas); until then nothing is written outside the member table, so a cancelled
// wizard leaves every membership as it was.

#include "common/ui/base/DBBaseForm.h"

#include <QVariant>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_HaztartasWizard.h"

class DBLookupComboBox;
class DataSource;
class Dataset;
class QMenu;

class TfrmHaztartasWizard : public TfrmDBBase, public DesignerForm<Ui::TfrmHaztartasWizard> {
    Q_OBJECT
public:
    // elsoTag: the client listed at opening, who cannot be removed (null: none).
    TfrmHaztartasWizard(QObject *AOwner, int nUserID, int programType, const QVariant &elsoTag = QVariant());

    // The client picker of "Hozzáad": the modal result, and the chosen client in the value.
    // Tests replace it; unset, the client register opens as a picker.
    using UgyfelValasztoFn = std::function<int(TfrmHaztartasWizard &, QVariant &)>;
    static inline UgyfelValasztoFn UgyfelValaszto;

    // The new household; 0 until the wizard finished.
    int HaztartasID() const { return m_haztartasID; }
    // The step shown: 0 the members, 1 the dwelling data.
    int Lepes() const;
    int TagokSzama() const;

    // The actions.
    void Hozzaad();
    void Torol();
    void Tovabb();
    void Vissza();
    void FinishWizard();

    // Design
    QMenu *popupMaster = nullptr;
    // The member list and the code lists.
    Dataset *quMaster = nullptr;
    DataSource *dsMaster = nullptr;
    Dataset *qRokoniAg = nullptr;
    Dataset *qLakHasznalat = nullptr;
    Dataset *qKomfort = nullptr;
    Dataset *qCsaladiOsszetetel = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;

private:
    void Frissit(const QVariant &ugyfelID);
    // Writes a pending edit of the current row; false when it was refused.
    bool PostPending();
    void quMasterBeforePost(Dataset &ds);
    void EgyebAllapot();
    bool ElsoTagAll() const;
    void ShowStep(int step);
    void KodTablaValaszt(DBLookupComboBox *box, Dataset *list, const QString &table);
    QString Szo(const QString &message) const;

    int m_programType = 0;
    QVariant m_elsoTag;
    int m_egyebID = 0;
    int m_haztartasID = 0;
};

// The wizard as a modal dialog; its modal result, and the new household's id in haztartasID
// (0 unless the wizard finished).
int ShowHaztartasWizardDlg(QObject *pOwner, int nUserID, int &haztartasID, int programType);
// The same with ugyfelID listed at opening as a member that cannot be removed.
int ShowHaztartasWizardDlg(QObject *pOwner, int nUserID, int &haztartasID, int programType, int ugyfelID);
