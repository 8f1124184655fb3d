#pragma once
// TfrmLogSaveSQL (over TSQLExported) lets the user pick the fields, the condition
// fields of an UPDATE, the statement form and the format text.

#include "common/ui/base/BaseForm.h"
#include "common/model/output/SqlScript.h"
#include "platform/data/Dataset.h"
#include "platform/files/CodePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_SQLExport.h"

class TfrmLogSaveSQL : public TfrmBase, public DesignerForm<Ui::TfrmLogSaveSQL> {
    Q_OBJECT
public:
    TfrmLogSaveSQL(QObject *AOwner, Dataset *dataset, const QString &fileName, const QString &tableName,
                   int formatIndex, const QStringList &whereFields = QStringList());

    TSQLExported *SQLExport1 = nullptr;

    void cbFormatumChange();
    void ActOkExecute();

protected:
    void FormCreate(QObject *Sender) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Dataset *m_dataset;
    QString m_fileName;
    QString m_tableName;
    int m_formatIndex;
    QStringList m_whereFields;
};

// The dialog as a modal window; formatIndex 0 efInsert, 1 efNameValue, 2 efValue,
// 3 efUpdate (-1 keeps 0). Returns the modal result.
int ShowLogIDSaveSQLDlg(QObject *owner, Dataset *dataset, const QString &fileName, const QString &tableName,
                        int formatIndex);
// The same, with the condition fields checked when the initial form is efUpdate.
int ShowLogIDSaveSQLDlg(QObject *owner, Dataset *dataset, const QString &fileName, const QString &tableName,
                        int formatIndex, const QStringList &whereFields);
