#pragma once
// TFrameGridDataBase: an embedded sub-list that keeps the rows of one master record in memory
// (CDSDetail) and saves them as a whole: the stored rows of the master key are deleted from the
// target table and the rows in memory inserted again. A descendant declares CDSDetail's fields
// (field 0 the in-memory row key, field 1 the master key, then the data; a field tagged -1 is
// neither loaded nor saved), writes the load query on qRefresh (parameter :id) and puts its
// edit controls on pnlControls. The window calls Init once, Refresh(key) when it moves to a
// master record or starts editing it, Refresh(GetLastLoadedIDGet()) on a cancel,
// IsPostable(true) before its post, Save(key) after it, New() for a new master record and
// setEnabledButtonDetail() on every state change of the master.

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include "platform/ui/DesignerForm.h"
#include "ui_GridDataBase.h"

class TFrameGridDataBase : public QWidget, public DesignerForm<Ui::FrameGridDataBase> {
    Q_OBJECT
public:
    explicit TFrameGridDataBase(QWidget *parent = nullptr);

    void Init(QObject *Owner, int User, Dataset *DSMaster, const QString &PostTable, const QString &FrameCaption,
              const QString &SortFieldName = QString(), bool Descending = false);
    // Loads the rows of a master key (an empty key after a save of the same empty key loads
    // nothing).
    void Refresh(const QVariant &id);
    // Writes the rows of a master key back: true when saved or nothing had changed. Inside a
    // transaction of the caller the statements join it (a false result then asks the caller
    // to roll back); otherwise they run in one transaction of their own.
    bool Save(const QVariant &id);
    // Empties the rows (for a new master record).
    void New();
    bool needRefresh(int id) const;
    int GetLastLoadedIDGet() const;
    QVariant GetLastLoadedID() const { return LastLoadedID; }
    bool GetDataChanged() const { return DataChanged; }
    bool GetDisablePostHandler() const { return DisablePostHandler; }
    // False while a row is being edited; with verbose the warning names the frame.
    bool IsPostable(bool verbose);
    void setEnabledButtonDetail();

    // Rows per INSERT statement: the statement binds every value, and SQLite takes at most
    // 999 bound values in one statement on its oldest builds.
    static int rowsPerInsert(int columns);

    // --- design ---
    Dataset *CDSDetail = nullptr;
    DataSource *DSDetail = nullptr;
    Dataset *qRefresh = nullptr;

protected:
    // Starts CDSDetail's fields again (closed, emptied): field 0 the in-memory row key ID,
    // field 1 the master key masterKey, both hidden.
    void KulcsMezok(const QString &masterKey);
    virtual void CDSDetailBeforePost(Dataset &DataSet);
    void DSDetailStateChange();

    QPointer<QObject> Owner;
    int UserID = 0;
    QPointer<Dataset> DSMaster;
    QString PostTable;
    QString FrameCaption;
    QString SortFieldName;
    bool Descending = false;
    QVariant LastLoadedID = -1;
    QVariant LastSavedID = 0;
    bool DataChanged = false;
    bool DisablePostHandler = false;
    bool VoltTorolt = false;
    int BeforeElemSzam = 0;

private:
    void createDesign();
    void setButtons(bool editing);
    void applySort();
    QVariant bindValue(const Field *f, const QVariant &id, bool key) const;
    QMetaObject::Connection m_masterState;
};
