#pragma once
// TframeListaKerelem: the application criteria of the list builder ("Kérelem adatai"): the
// submission dates, the state, the decision/transfer dates and the procedural act.
// GetWhereStr gives the condition on the application "F" (FrameListaKerelemService.h).

#include "welfare/model/lists/FrameListaKerelemService.h"

#include <QFrame>
#include <QSqlDatabase>
#include "platform/ui/DesignerForm.h"
#include "ui_FrameListaKerelem.h"

class TframeListaKerelem : public QFrame, public DesignerForm<Ui::TframeListaKerelem> {
    Q_OBJECT
public:
    explicit TframeListaKerelem(QWidget *parent = nullptr);

    void Open(int nUserID);
    void Open(int nUserID, const QSqlDatabase &db);

    QString GetWhereStr() const;
    FrameListaKerelem::Feltetel feltetel() const;

private:
    void enableControls();

    QSqlDatabase m_db;
};
