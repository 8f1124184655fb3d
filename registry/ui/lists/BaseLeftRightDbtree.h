#pragma once
// TfrmBaseLeftRightDbtree: two two-level trees side by side with a column of move buttons
// between them, for windows that pair the entries of one classification with another's. The
// descendant writes the four level statements (quLeftTreeroot/quLeftTreechiel,
// quRightTreeroot/quRightTreechiel; each branch level binds its root's key through its master
// source), the key fields (LeftKeyFields, RightKeyFields), the display fields of the trees,
// the handlers of the six move actions and of Actexit, and the explanation texts.
//
// A key typed in one tree moves the other tree, on the same level, to the first entry whose
// text begins with the current node's text (without regard to case or accents); the found
// root is expanded; without a match the other tree stays. The foot labels show the current
// node texts.

#include "common/ui/base/DBBaseForm.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"

#include <QStringList>
#include "platform/ui/DesignerForm.h"
#include "ui_BaseLeftRightDbtree.h"

class LevelTree;
class QMenu;

class TfrmBaseLeftRightDbtree : public TfrmDBBase, public DesignerForm<Ui::TfrmBaseLeftRightDbtree> {
    Q_OBJECT
public:
    TfrmBaseLeftRightDbtree(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The key field of each level (root, branch) of the two trees.
    QStringList LeftKeyFields;
    QStringList RightKeyFields;
    int HelpContext = 0;

    // Reads a side's levels again (the branch level, then the root level) and rebuilds its
    // tree on its first entry.
    void RefreshLeft();
    void RefreshRight();
    void RefreshTrees();
    // The window as a modal picker: "Mégse" shown, "Bezár" hidden.
    void SetDialogMode();
    void SyncRightFromLeft();
    void SyncLeftFromRight();

    Dataset *quLeftTreeroot = nullptr;
    Dataset *quLeftTreechiel = nullptr;
    Dataset *quRightTreeroot = nullptr;
    Dataset *quRightTreechiel = nullptr;
    DataSource *dsLeftTreeroot = nullptr;
    DataSource *dsLeftTreechiel = nullptr;
    DataSource *dsRightTreeroot = nullptr;
    DataSource *dsRightTreechiel = nullptr;

    QAction *actOk = nullptr;
    QAction *actsugo = nullptr;
    QAction *Actexit = nullptr;
    QAction *actMegsem = nullptr;
    QAction *Actleftrefresh = nullptr;
    QAction *actrightrefresh = nullptr;
    QAction *actLeftallselectcaption = nullptr;
    QAction *actoneselectleft = nullptr;
    QAction *actallselectleft = nullptr;
    QAction *actallseleftright = nullptr;
    QAction *actoneselectright = nullptr;
    QAction *ActallselectRightcap = nullptr;
    QMenu *PopupLeftTree = nullptr;
    QMenu *PopupRightTree = nullptr;
    QAction *Frissts1 = nullptr;
    QAction *MenuItem1 = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A third level of a tree, the items below master's rows, on the trees' connection; source
    // takes its data source, which does not put it into edit.
    Dataset *itemLevel(const char *name, DataSource *master, DataSource *&source);
    // The texts under the trees: each tree's current node; a window may show more.
    virtual void updateFootTexts();

private:
    void refreshSide(Dataset *root, Dataset *branch, LevelTree *tree, const QStringList &keys);
    // Moves to tree the entry of from's current node (same level, beginning with its text).
    void syncTree(LevelTree *from, LevelTree *to);
};
