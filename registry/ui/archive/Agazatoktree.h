#pragma once
// The pickers of branches as two-level trees (groups over branches):
// - TfrmKozpontiAgazatoktree "Központi ágazatok": the central list of a year, every central
//   group or only the linked one, optionally only the central branches no local branch adopted;
//   "Ok" only on a branch.
// - TfrmAgazatoktree "Ágazatok": the office's active groups of a year and their branches, in
//   branch mode (0) or group mode (1); "Ok" only on a node of the mode's kind; the comment label
//   is blue for an own row.
// Both stay on top; Esc runs "Bezár".

#include "common/ui/base/DBBaseForm.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Agazatoktree.h"

class DataSource;
class Dataset;

class TfrmAgazatFaBase : public TfrmDBBase, public DesignerForm<Ui::TfrmAgazatoktree> {
    Q_OBJECT
public:
    TfrmAgazatFaBase(QObject *AOwner, int nUser, const QString &caption);

    Dataset *quCsoport = nullptr, *quAgazat = nullptr;
    DataSource *dsCsoport = nullptr, *dsAgazat = nullptr;

    // Reads the groups and shows the tree on its first group.
    void Megnyitas();

protected:
    // The node became current: the label, the status bar and "Ok".
    virtual void NodeValtas(int level);
    // The key of the current node's row in its level (null without one).
    QVariant AktualisKulcs(int level) const;
    void keyPressEvent(QKeyEvent *event) override;
};

class TfrmKozpontiAgazatoktree : public TfrmAgazatFaBase {
    Q_OBJECT
public:
    TfrmKozpontiAgazatoktree(QObject *AOwner, int nUser, int ev, bool csakAtvetlen, qint64 kozpontiCsoportID);

    // The chosen central branch's IktAgazatID, 0 without a choice.
    qint64 Valasztott = 0;
};

class TfrmAgazatoktree : public TfrmAgazatFaBase {
    Q_OBJECT
public:
    enum Mod { AgazatMod = 0, CsoportMod = 1 };
    TfrmAgazatoktree(QObject *AOwner, int nUser, int ev, Mod mod);

    Mod mod() const { return m_mod; }
    // The ids of the current branch and group when "Ok" closed the window.
    QVariant AgazatID, CsoportID;

protected:
    void NodeValtas(int level) override;

private:
    Mod m_mod;
};

// The central picker; chosen takes the central branch's IktAgazatID (0 without a choice).
int ShowKozpontiAgazatFaDlg(QObject *pOwner, int nUser, int ev, qint64 &chosen, bool csakAtvetlen,
                            qint64 kozpontiCsoportID);
// The branch picker in branch mode: chosen takes the branch's IktAgazatID, 0 without a choice.
int ShowAgazatFaDlg(QObject *pOwner, int nUser, int ev, qint64 &chosen);
// The branch picker in group mode: chosen takes the group's AgazatCsoportID, null without a
// choice.
int ShowAgazatCsoportFaDlg(QObject *pOwner, int nUser, int ev, QVariant &chosen);
