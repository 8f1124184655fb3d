/*
 * Provides the building blocks of a field dialog and the transaction wrapper its save goes
 * through. The builders return widgets and actions through reference parameters, which fixes their
 * order: AddFieldDialogActions must have filled the two action pointers before CreateOkCancelPanel
 * puts them on buttons, and LayOutFieldDialog comes last because it takes the finished panel and
 * lists. SaveInTransaction turns a DatasetError into a report and a false result, so its caller
 * only tests the return value.
 */
#include "common/ui/base/FieldSetupDialog.h"
#include "common/model/base/DatabaseErrorText.h"

#include "common/ui/base/BaseForm.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ErrorLog.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/ui/ActionList.h"

#include <QAction>
#include <QHBoxLayout>
#include <QSqlError>
#include <QToolButton>
#include <QVBoxLayout>

QToolButton *CreateActionButton(QWidget *parent, const QString &name, QAction *action)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    // The button takes its text, enabled state and click from the action, so disabling the action
    // also disables the button.
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

void AddFieldDialogActions(ActionList *actions, QAction *&ActOk, QAction *&ActCancel)
{
    const QString category = QStringLiteral("Mezők");
    ActOk = actions->addAction(QStringLiteral("ActOk"), QStringLiteral("Ok"), QKeySequence(Qt::Key_F12), category);
    ActCancel = actions->addAction(QStringLiteral("ActCancel"), QStringLiteral("Mégse"),
                                   QKeySequence(Qt::CTRL | Qt::Key_F4), category);
}

QHBoxLayout *CreateFieldLists(QWidget *dialog, TFieldCheckListBox *&chlbField, QLineEdit *&E_displaylabel,
                              QListWidget *&LB_fieldname)
{
    chlbField = new TFieldCheckListBox(dialog);
    chlbField->setObjectName(QStringLiteral("chlbField"));
    // Created without a parent because the in-place editor belongs to the check list, not to the
    // dialog.
    E_displaylabel = new QLineEdit;
    E_displaylabel->setObjectName(QStringLiteral("E_displaylabel"));
    E_displaylabel->setMaxLength(100);
    chlbField->setLabelEditor(E_displaylabel);
    LB_fieldname = new QListWidget(dialog);
    LB_fieldname->setObjectName(QStringLiteral("LB_fieldname"));
    LinkFieldLists(chlbField, LB_fieldname);
    // This layout has no parent yet; it gets one when LayOutFieldDialog adds it to the dialog's
    // layout.
    auto *lists = new QHBoxLayout;
    lists->addWidget(chlbField, 1);
    lists->addWidget(LB_fieldname, 1);
    return lists;
}

QWidget *CreateOkCancelPanel(QWidget *dialog, QAction *ok, QAction *cancel, QToolButton *&sbOk, QToolButton *&sbCancel)
{
    auto *plBottom = new QWidget(dialog);
    plBottom->setObjectName(QStringLiteral("plBottom"));
    sbOk = CreateActionButton(plBottom, QStringLiteral("sbOk"), ok);
    sbCancel = CreateActionButton(plBottom, QStringLiteral("sbCancel"), cancel);
    auto *bottom = new QHBoxLayout(plBottom);
    bottom->setContentsMargins(4, 4, 4, 4);
    bottom->addStretch();
    bottom->addWidget(sbOk);
    bottom->addWidget(sbCancel);
    return plBottom;
}

void LayOutFieldDialog(QWidget *dialog, QWidget *top, QLayout *lists, QWidget *bottom)
{
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addLayout(lists, 1);
    layout->addWidget(bottom);
    dialog->resize(640, 480);
}

void ReportSaveError(TfrmBase *form, const DatasetError &error)
{
    // The log receives the full message in both cases, so the detail is kept even when the user
    // sees only the general sentence for a foreign key error.
    AppendErrorLog(QStringLiteral("Dátum: %1, Hiba: %2").arg(ErrorLogDateTime(), ErrorLogQuoted(error.message())));
    if (error.code() == DbError::ForeignKey)
        form->ShowErrorMessage(QStringLiteral("A rekord nem törölhető!"));
    else
        form->ShowErrorMessage(error.message());
}

bool SaveInTransaction(TfrmBase *form, Dataset *dataset,
                       const std::function<void(QSqlDatabase &db, const Dialect &dialect)> &save,
                       const std::function<void()> &reload)
{
    // A default-constructed QSqlDatabase reports itself as not open, so a missing DataModule1
    // takes the same exit as a closed connection.
    QSqlDatabase db = DataModule1 ? DataModule1->adbOmnira() : QSqlDatabase();
    if (!db.isOpen()) {
        form->ShowErrorMessage(QStringLiteral("Nincs kapcsolat az adatbázissal."));
        return false;
    }
    const Dialect &dialect = Dialect::of(db);
    QSqlError beginError;
    // When the transaction cannot start, save has not run, so there is nothing to roll back or
    // reload.
    if (!dialect.beginTransaction(db, false, &beginError)) {
        ReportSaveError(form, DatasetError(beginError.text(), dialect.errorCode(beginError)));
        return false;
    }
    try {
        save(db, dialect);
        // commit reports failure by returning false; throwing here sends it through the same
        // clean-up as an error raised by save.
        if (!db.commit())
            throw DatabaseError(dialect, db.lastError());
    } catch (const DatasetError &e) {
        if (dataset->isEditing())
            dataset->cancel();
        // The rollback precedes the report, so the transaction does not stay open while the
        // message is shown.
        db.rollback();
        ReportSaveError(form, e);
        // A DatasetError from reload is caught here so that the caller still gets false instead of
        // a second exception.
        try {
            reload();
        } catch (const DatasetError &reloadError) {
            ReportDatabaseError(reloadError.message());
        }
        return false;
    }
    return true;
}
