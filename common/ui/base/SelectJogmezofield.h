#pragma once
// Field-rights set-up: the maintainers choose which fields of a window's dataset are
// registered for a right (AdmjogField, one row per chosen field of a right, data set and
// prefix) and under which label they appear. Labels are edited in place (Enter on a line).
//
//   ShowSelectjogfieldDlg(this, quMaster, Tag(), QString());
//
// "Ok" saves every line in one transaction: a checked line with a stored row updates it, a
// checked line without one inserts a row (the key comes from the database), an unchecked line
// with a stored row deletes it. A failure rolls the whole save back, is written to the error
// log and shown, and the dialog stays open.

#include "common/ui/base/DBBaseForm.h"
#include "common/ui/base/FieldCheckList.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>
#include "platform/ui/DesignerForm.h"
#include "ui_SelectJogmezofield.h"

class TfrmSelectjogmezok : public TfrmDBBase, public DesignerForm<Ui::TfrmSelectjogmezok> {
    Q_OBJECT
public:
    TfrmSelectjogmezok(QObject *AOwner, Dataset *dsTable, int n_jog, const QString &npref);

    // Design
    QLineEdit *E_displaylabel = nullptr;
    QAction *ActOk = nullptr;
    QAction *ActCancel = nullptr;
    Dataset *quJogField = nullptr;
    Dataset *quJog = nullptr;

    void ActOkExecute();
    void ActCancelExecute();
    // "Mező keresés": asks a text; every line whose text contains it becomes current in turn.
    void ActSearchExecute();

protected:
    void FormCreate(QObject *Sender) override;

private:
    void FillList();
    // The key of the stored row of a field of this right, data set and prefix; NULL when none.
    QVariant FindJogfieldID(const QString &fieldName) const;
    // Writes every line; false after a failure was reported (everything rolled back).
    bool SaveFields();

    QPointer<Dataset> m_dsTable;
    int m_nJog = 0;
    QString m_szPrefix;
};

// Shows the dialog modally for the fields of dsTable, the right n_jog and the prefix npref
// (empty for none), frees it and returns the modal result (1 OK, 2 Cancel).
int ShowSelectjogfieldDlg(QObject *pOwner, Dataset *dsTable, int n_jog, const QString &npref);
