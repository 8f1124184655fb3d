#pragma once
// TframeBase: an embedded sub-list on an edit page of a window. It never edits the real table:
// its rows live in a temporary table of the shared connection, private to the frame, and a
// move routine of the real table copies them (state 1: real rows into the temporary table,
// 2: the temporary rows back as the real rows of the master key, 3: finish). The sub-list
// can be changed only while the window's master record is being edited.
//
//   class TframeX : public TframeBase {
//       void Open(int user, Dataset *master) override {
//           SetTableName(QStringLiteral("#XTmp"));          // temp_XTmp_<number>
//           tbFrTable->addField(...);                        // the temporary table's columns
//           CreateTable(nullptr);
//           TframeBase::Open(user, master);
//       }
//   };

#include "database/Routines.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include "platform/ui/DesignerForm.h"
#include "ui_BaseFrame.h"

class QAction;
class QMenu;

// A move routine call: the typed function of the real table's move routine, with what it needs
// bound in, given the connection and the state.
struct TMoveProcedure {
    std::function<RoutineResult(const QSqlDatabase &db, int nState)> Procedure;
    RoutineResult Run(const QSqlDatabase &db, int nState) const;
};

class TframeBase : public QFrame, public DesignerForm<Ui::frameBase> {
    Q_OBJECT
public:
    explicit TframeBase(QWidget *parent = nullptr);
    ~TframeBase() override;

    // --- opening and closing ---
    virtual void Open(int nUserID, Dataset *dsMaster);
    virtual void Open(int nUserID, bool bLog, int nTableID, Dataset *dsMaster);
    virtual void OpenEx(int nUserID, Dataset *dsMaster, SettingsKey *riName, const QString &szSection);
    virtual void OpenExIrt(int nUserID, Dataset *dsMaster, SettingsKey *riName, QWidget *Form, const QVariant &value);
    virtual void Close();
    virtual void SerializeRegIniFile(SettingsKey &riName, bool bRead);
    // Runs the move routine with the state; a non-zero result shows "Hibás adatbázis
    // művelet.\rHibaszám: %d." and is returned. With bOpen the table is re-opened
    // (keeping the current row) whatever the result.
    virtual int RefreshTable(TMoveProcedure &spMove, int nState, bool bOpen);

    // --- the temporary table ---
    // Names the frame's table after hashName ("#Name"): a connection-private name with a
    // number no other frame of the program uses.
    void SetTableName(const QString &hashName);
    // As above with the number given (the window's token).
    void SetTableName(const QString &hashName, qint64 number);
    QString TableName() const { return m_tableName; }
    // Creates the temporary table from the data fields of dsDataSet (tbFrTable when none).
    // Raises DatasetError when the database refuses it.
    void CreateTable(Dataset *dsDataSet);
    // Drops the temporary table; errors are ignored.
    void DropTable();
    // Closes and re-opens tbFrTable, returning to the current row when it still exists.
    void RefreshtbFrTable();
    bool TableIsEmpty();

    // --- sorting ---
    bool ColumnsAutoSort() const { return m_bColumnsAutoSort; }
    void SetColumnsAutoSort(bool bValue);
    int SortIndex() const { return m_nSortIndex; }
    void SetSortIndex(int n) { m_nSortIndex = n; }
    void RefreshSort();
    // As a click on the title of a grid column.
    void TitleClick(int column);

    // --- rights and state ---
    bool CanFrameModify() const { return FCanFrameModify; }
    void SetCanFrameModify(bool Value);
    bool CanFrameInsert() const { return FCanFrameInsert; }
    void SetCanFrameinsert(bool Value);
    bool CanFrameDelete() const { return FCanFrameDelete; }
    void SetCanFrameDelete(bool Value);
    bool CanFrameEnableModifyJog() const { return FCanFrameEnableModifyJog; }
    void SetCanFrameEnableModifyJog(bool on) { FCanFrameEnableModifyJog = on; }
    bool CanFrameEnableInsertJog() const { return FCanFrameEnableInsertJog; }
    void SetCanFrameEnableInsertJog(bool on) { FCanFrameEnableInsertJog = on; }
    bool CanFrameEnableDeleteJog() const { return FCanFrameEnableDeleteJog; }
    void SetCanFrameEnableDeleteJog(bool on) { FCanFrameEnableDeleteJog = on; }
    bool Border() const { return m_bBorder; }
    void SetBorder(bool on);
    int UserID() const { return m_nUserID; }
    Dataset *MasterDataSet() const { return m_dsMaster; }
    QWidget *MasterForm() const { return m_Form; }
    bool InRefreshTable() const { return FInRefreshTable; }
    bool GetUserModify() const { return FGetUserModify; }
    bool CanUserModify() const { return FCanUserModify; }
    void SetCanUserModify(bool on) { FCanUserModify = on; }
    bool OpenRegIniFile(bool bRead);
    // Sets the enabling of the actions from the master's and the table's states.
    void FrDSInsertUpdate();

    // --- design ---
    Dataset *tbFrTable = nullptr;
    DataSource *dsFrTable = nullptr;
    QMenu *pumGrid = nullptr;

    QStringList EventLogs;
    QStringList EventTypes;
    bool MasterDebug = false;

protected:
    // Handlers of the table's events; descendants call the inherited one first.
    virtual void tbFrTableAfterOpen(Dataset &DataSet);
    virtual void tbFrTableBeforePost(Dataset &DataSet);
    virtual void tbFrTableAfterPost(Dataset &DataSet);
    virtual void tbFrTableBeforeCancel(Dataset &DataSet);
    virtual void tbFrTableBeforeDelete(Dataset &DataSet);
    virtual void tbFrTableAfterScroll(Dataset &DataSet);
    virtual void dsFrTableStateChange();

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The SELECT of the table over its declared data fields.
    QString SelectSql() const;

    int m_nUserID = 0;
    QPointer<Dataset> m_dsMaster;
    QPointer<QWidget> m_Form;
    SettingsKey *m_riName = nullptr;
    std::unique_ptr<SettingsKey> m_ownRegIni;
    QString m_szSection;
    int m_nSortIndex = 1;
    bool m_bColumnsAutoSort = false;
    bool FCanFrameModify = true;
    bool FCanFrameInsert = true;
    bool FCanFrameDelete = true;
    bool FCanFrameModifyJog = true;
    bool FCanFrameInsertJog = true;
    bool FCanFrameDeleteJog = true;
    bool FCanFrameEnableModifyJog = true;
    bool FCanFrameEnableInsertJog = true;
    bool FCanFrameEnableDeleteJog = true;
    bool FCanFrameFieldjogByPostazoID = false;
    bool FCanFrameActionjogByPostazoID = false;
    bool FCanUserModify = false;
    bool FGetUserModify = false;
    bool FInRefreshTable = false;
    bool m_bBorder = false;

private:
    void createFrameDesign();
    void connectTable();
    void updateSortMarker();
    void execute(QAction *action);

    QString m_tableName;
    QMetaObject::Connection m_masterState;
};
