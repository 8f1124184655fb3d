#pragma once
// TframeEllatas: the benefit selection of the list builder ("Ellátás kiválasztása"). Left the
// program's benefit kinds ("Csak az aktív" narrows them to the active ones), right the shown
// kind's legal titles, both with ticks; the title table (FrameEllatasService.h) holds every tick.
// A kind is ticked when all its shown titles are, greyed when some are. Each list's pop-up menu
// offers "Mindent kijelöl", "Mindent töröl" and "Invertál". m_spEllSql's where part is the
// frame's condition; its from part stays empty. Close drops the table (so does the destructor).

#include "welfare/model/lists/SQLParams.h"

#include <QFrame>
#include <QSqlDatabase>
#include "platform/ui/DesignerForm.h"
#include "ui_FrameEllatas.h"

class QListWidget;
class QListWidgetItem;
class QMenu;

class TframeEllatas : public QFrame, public DesignerForm<Ui::TframeEllatas> {
    Q_OBJECT
public:
    explicit TframeEllatas(QWidget *parent = nullptr);
    ~TframeEllatas() override;

    // On the program's connection with its program type.
    void Open(int nUserID);
    void Open(int nUserID, const QSqlDatabase &db, int programType);
    void Close();

    // True when a legal title is ticked.
    bool IsCheckedItem() const;
    QString TableName() const { return m_szJogcimTmpTable; }
    TSQLParams *m_spEllSql = nullptr;

    // The pop-up commands on a list (as when its menu was opened on it).
    void MindentKijelol(QListWidget *list);
    void MindentTorol(QListWidget *list);
    void Invertal(QListWidget *list);

    // --- design ---
    QMenu *pumEllatas = nullptr;
    QMenu *pumJogcim = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillEllatas();
    void showJogcimek();
    void storeJogcimek();
    void refreshKindState(int row);
    void kindItemChanged(QListWidgetItem *item);
    void jogcimItemChanged(QListWidgetItem *item);
    void kindRowChanged(int row);
    void setAllTitlesShown(bool checked);
    void setChecked(QListWidget *list, bool checked);
    QMenu *createMenu(QListWidget *list);

    QSqlDatabase m_db;
    int m_programType = 0;
    QString m_szJogcimTmpTable;
    int m_nItemIndexTmp = -1;
    bool m_updating = false;
};
