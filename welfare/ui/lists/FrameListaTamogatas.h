#pragma once
// TframeListaTamogatas: the grant criteria of the list builder ("Támogatás adatai"): the period
// of receiving the benefit with its payment items, the next review, the income at the grant, the
// state with its dates and reason, the additional data kind, the other action, the payment and
// grant dates, the final/not final boxes (one at most) and the work period, the last two read by
// the list window. The pieces come from FrameListaTamogatasService.h. Ticking "Állapot" with no
// state chosen chooses "Megállapítva".

#include "welfare/model/lists/FrameListaTamogatasService.h"

#include <QFrame>
#include <QSqlDatabase>
#include "platform/ui/DesignerForm.h"
#include "ui_FrameListaTamogatas.h"

class TframeListaTamogatas : public QFrame, public DesignerForm<Ui::TframeListaTamogatas> {
    Q_OBJECT
public:
    explicit TframeListaTamogatas(QWidget *parent = nullptr);

    void Open(int nUserID);
    void Open(int nUserID, const QSqlDatabase &db);
    void Close();

    QString GetSelectStr() const;
    QString GetFromStr(const QString &szFrom) const;
    QString GetWhereStr() const;
    TListaParams::TAlignment GetAdatAlignment() const;
    FrameListaTamogatas::Feltetel feltetel() const;

private:
    void enableControls();
    void allapotChanged(int index);
    void fillOka(int allapot);
    int addControl() const;

    QSqlDatabase m_db;
    QList<FrameListaTamogatas::AddTorzs> m_addTorzsok;
    int m_okLista = -1; // 1 suspension reasons, 0 termination reasons
};
