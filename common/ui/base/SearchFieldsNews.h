#pragma once
// Detailed-search field set-up: fills BaseSearchFields, the fields the detailed search may
// offer per window class and table. "Ok" has the routine BaseSearchFieldsFill create the rows
// of the chosen class and table (deleting the old ones first when the user says so), then
// stores the labels and check marks of the dataset's fields on them; all in one transaction.
//
//   ShowSearchfieldNewDlg(this, this, quDetail);

#include "common/model/base/SearchFieldsService.h"
#include "common/ui/base/DBBaseForm.h"
#include "common/ui/base/FieldCheckList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>
#include "platform/ui/DesignerForm.h"
#include "ui_SearchFieldsNews.h"

class TfrmSearchFildsNews : public TfrmDBBase, public DesignerForm<Ui::TfrmSearchFildsNews> {
    Q_OBJECT
public:
    // N_Form's class name is the form class the dialog starts with.
    TfrmSearchFildsNews(QObject *AOwner, QObject *N_Form, Dataset *dsTable);

    // Design
    QLineEdit *E_displaylabel = nullptr;
    Dataset *quMaster = nullptr;
    Dataset *qGetCombo = nullptr;

    QString FormClass() const { return m_szFormClass; }
    QString TableName() const { return m_szTableName; }

    void ActOkExecute();
    void ActCancelExecute();

protected:
    void FormCreate(QObject *Sender) override;

private:
    void OpenMaster();
    void FillCombo(QComboBox *combo, const QString &column);
    void FillList();
    // Runs the routine and stores the lines; false after a failure was reported.
    bool SaveFields(bool bTorol);

    QPointer<Dataset> m_dsTable;
    QString m_szFormClass;
    QString m_szTableName;
};

// Shows the dialog modally for the fields of dsTable with N_Form's class name as the form
// class, frees it and returns the modal result (1 OK, 2 Cancel).
int ShowSearchfieldNewDlg(QObject *pOwner, QObject *N_Form, Dataset *dsTable);

