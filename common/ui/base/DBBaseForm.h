#pragma once
// TfrmDBBase: the base of every window that works on database records. On top of TfrmBase
// it carries the logged-in user's id, the six dataset actions, the walk over the window's
// numbered actions, the settings of data-aware controls, the "ShowModifyUser" setting and
// the dataset routines of DBCommFunc as methods (a window checks a field with its own
// IsEmptyField).
//
// Creation: CreateForm<TfrmUgyfel>(owner, userId, formType, formStyle). After the base
// window's creation handler, FormCreate shows and enables every action whose Tag holds a
// right number (OnActiveFunction answers true here; rights are applied by the main window
// and the browse-and-edit window).
//
// The dataset actions work on the data source set for them (setActionDataSource, all six
// with SetDataSetActionSource), else on the data source of the focused data-aware control,
// else on the window's first data source that has a dataset.

#include "common/ui/base/BaseForm.h"
#include "platform/data/DataSource.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TfrmDBBase : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmDBBase(TDBFormParams *pParams);
    TfrmDBBase(QObject *AOwner, int nUser, int nType, int nFormStyle);

    int UserID() const { return m_nUser; }
    void SetUserID(int nUser) { m_nUser = nUser; }
    bool ShowModifyUser() const { return m_bShowModifyUser; }
    void SetShowModifyUser(bool on) { m_bShowModifyUser = on; }

    // Settings: the base window's, then "Settings"/"ShowModifyUser" on reading.
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    // The base window's control kinds, then the data-aware ones (edit, check box, combo box,
    // date-time picker, lookup combo box).
    void SerializeControl(QWidget *pCtrl, const QVariant &vDefValue, bool bRead) override;
    // A field's value in the window's section, under its display label (DBCommFunc).
    QVariant SerializeField(Field *fdField, const QVariant &vDefValue, bool bRead);

    // Rights walk: every action in the tree of pComp whose Tag is above 0 is shown when
    // OnActiveFunction allows it and is enabled exactly when shown.
    void VerifyComponent(QObject *pComp);
    // Whether the user may use the action; the base answers true for every action.
    virtual bool OnActiveFunction(QAction *Action);

    // Dataset methods (DBCommFunc, with this window's user for the audit columns).
    bool IsEmptyField(Field *fdValue);
    bool IsEmptyFields(Dataset *DataSet);
    bool IsFillJustOneField(const QList<Field *> &faValues);
    bool IsValidRange(Field *fdValue, const QVariant &vRange1, const QVariant &vRange2);
    bool IsValidMin(Field *fdValue, const QVariant &vMinValue, bool bEqual = false);
    bool IsValidMin(Field *fdValue, const Field &fdMinValue);
    bool IsValidSize(Field *fdValue, int nSize);
    bool HasDuplicateValue(const QString &szTableName, const QList<Field *> &faSelect, Field *fUnSelect, bool bOR);
    int GetFieldCount(const QString &szTableName, const QList<Field *> &faSelect, Field *fUnSelect, bool bOR);
    virtual bool CopyFields(Dataset *fsSource, Dataset *fsDest);
    void PostAdminData(Dataset *DataSet);
    QString GetRecordNumStr(Dataset *DataSet);
    void RefreshDataSet(Dataset *DataSet, bool bReadOnly);
    void FieldSetText(const QString &szText, const QStringList &ssItems, const QString &chValues, QVariant &Value);
    void FieldGetText(const Field *fdField, const QStringList &ssItems, const QString &chValues, QString &Text);

    // Component tree (the objects inside pComp, recursively).
    // Closes and re-opens every open, browsing dataset except dsTable and in-memory ones.
    void RefreshAllDataSet(QObject *pComp, Dataset *dsTable);
    // Closes every open dataset.
    void CloseAllDataSet(QObject *pComp);
    // Empties the focused data-aware lookup combo box: its field while the record is being
    // edited (nothing while browsing), or its own key when it has no data source.
    void ClearDBLookupComboBox(QObject *pComp);

    // With ShowModifyUser on: who recorded the dataset's current record, in the main
    // window's status bar ("Módosítva: <user> (<date>).").
    void ShowModifyUserInfo(Dataset *DataSet);

    // The data source all six dataset actions work on (none: found from the focus).
    void SetDataSetActionSource(DataSource *source);
    // The data source the action works on now; none when there is none.
    DataSource *DataSetActionSource(QAction *Action) const;

    // Design: the dataset actions (category "Dataset").
    QAction *aCancelDS = nullptr;
    QAction *aDeleteDS = nullptr;
    QAction *aInsertDS = nullptr;
    QAction *aPostDS = nullptr;
    QAction *aRefreshDS = nullptr;
    QAction *aEditDS = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    // The state and the work of the six dataset actions; windows that own a dataset's
    // saving or deleting take over the actions of that dataset here.
    virtual void updateDataSetAction(QAction *action);
    virtual void executeDataSetAction(QAction *action);

private:
    void createDBDesign();
    bool clearFocusedLookup(QObject *pComp);

    int m_nUser = 0;
    bool m_bShowModifyUser = false;
};
