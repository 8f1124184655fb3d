#pragma once
// TFrmBaseDataRow: a modal window that edits exactly one row of one table: a new row (Method 3)
// or the row whose key field holds a given value (Method 2). A descendant writes the table's
// SELECT (without WHERE) on quMaster in its constructor and puts labelled edit controls on
// PanelMain; the caller shows the window modally and reads the result: 10 after "Ment",
// 9 after "Eldob" (the close box gives the ordinary cancel result).

#include "common/ui/base/BaseForm.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"

#include <QPointer>

#include <functional>
#include <QString>
#include "platform/ui/DesignerForm.h"
#include "ui_BaseDataRow.h"

class TFrmBaseDataRow : public TfrmBase, public DesignerForm<Ui::FrmBaseDataRow> {
    Q_OBJECT
public:
    static constexpr int ResultSaved = 10;
    static constexpr int ResultDiscarded = 9;

    TFrmBaseDataRow(QObject *Owner, int UserID, const QString &Table, const QString &IDField, const QVariant &ID,
                    int Method);

    bool MasterDataChanged() const { return FMasterDataChanged; }
    int Method() const { return m_Method; }

    Dataset *quMaster = nullptr;
    DataSource *dsMaster = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    virtual void quMasterBeforePost(Dataset &DataSet);
    // "Ment": posts and closes with 10; a failed check or post keeps the window open.
    virtual void aMentExecute();
    // "Eldob": cancels and closes with 9.
    virtual void aEldobExecute();
    // "Ment" of a row a service writes, in two halves. The first puts the edits into the row:
    // false when that failed (said) or the row is not being edited (then closed with 10).
    bool mentesKezdete();
    // The second: the service's write (mentes) posts the row in its own transaction with the
    // function it is given (which returns the row's "ID"). A failure after the post reads the
    // row again and returns it to editing with what was typed (visszaallitva runs after), a
    // database error is shown; a success closes with 10.
    void mentesSzolgaltatassal(const std::function<void(const std::function<int()> &post)> &mentes,
                               const std::function<void()> &visszaallitva = {});

    QPointer<QObject> m_Owner;
    int m_UserID = 0;
    QString m_Table;
    QString m_IDField;
    QVariant m_ID;
    int m_Method = 0;
    bool FMasterDataChanged = false;
};
