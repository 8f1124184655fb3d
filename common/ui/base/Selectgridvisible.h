#pragma once
// The column chooser: which columns of a list window's grid are shown. It edits the per-user
// values "<grid name>_set_<field name>" (default true) in the list window's section; the list
// window applies them afterwards.
//
//   QStringList shown;
//   ShowSelectgridvisibleDlg(this, UserID(), RegIniFile(), this, dbgMaster, GetRegSectionName(), &shown);
//   // re-apply the stored visibility to dbgMaster (shown: the fields the settings show)
//
// A column is offered when its field has a display label of its own (one that differs from
// the field's name); other columns keep their visibility.

#include "common/ui/base/DBBaseForm.h"
#include "common/ui/base/FieldCheckList.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include "platform/ui/DesignerForm.h"
#include "ui_Selectgridvisible.h"

class DBGrid;

class TfrmSelectdbgridcolumns : public TfrmDBBase, public DesignerForm<Ui::TfrmSelectdbgridcolumns> {
    Q_OBJECT
public:
    // riName: the list window's settings key (the program key when none).
    TfrmSelectdbgridcolumns(QObject *AOwner, int nUser, SettingsKey *riName, QWidget *nfrom, DBGrid *Ngrid,
                            const QString &szRegSectionName);

    // Design
    QMenu *PopupMenu1 = nullptr;

    int CallerTag() const { return m_nFromTag; }

    void ActokExecute();
    void ActCancelExecute();
    void ActallselectExecute();
    void ActalldselectExecute();

protected:
    void FormCreate(QObject *Sender) override;

private:
    void FillList();

    SettingsKey m_riName;
    QPointer<DBGrid> m_grid;
    QString m_szRegSectionName;
    int m_nFromTag = 0;
};

// Shows the chooser modally for the grid Ngrid of the window nfrom, frees it and returns the
// modal result (1 OK, 2 Cancel). When visibleFields is given it receives, after the chooser
// closed, the field names of the grid's columns (in column order) that the stored values show.
int ShowSelectgridvisibleDlg(QObject *pOwner, int nUserId, SettingsKey *riName, QWidget *nfrom, DBGrid *Ngrid,
                             const QString &szRegSectionName, QStringList *visibleFields = nullptr);
