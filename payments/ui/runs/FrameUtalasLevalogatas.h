#pragma once
// TFrameUtalasLevalogatas: what a payout run selects. The due-date range, the transfer types of
// the unpaid split rows in it (all checked after each change of the range), the benefit kinds
// with their legal titles (TFrameCheckTamogatasJogcim) and the split titles (" Ügyfélnek", the
// payee's own amount, first and alone checked). The choice is read as a value (Levalogatas) and
// checked before a query (CheckLevalogatas).

#include "payments/model/runs/PugyLevalogatas.h"

#include <QDate>
#include <QFrame>
#include <QSqlDatabase>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_FrameUtalasLevalogatas.h"

class QFrame;
class QListWidget;
class QPushButton;
class SettingsKey;
class TFrameCheckTamogatasJogcim;

class TFrameUtalasLevalogatas : public QFrame, public DesignerForm<Ui::TFrameUtalasLevalogatas> {
    Q_OBJECT
public:
    // Today, for the default range (the system clock when empty).
    static inline std::function<QDate()> Ma;

    explicit TFrameUtalasLevalogatas(QWidget *parent = nullptr);

    // The connection, and where the embedded frame keeps its buttons' setting: the owner
    // window's section of key.
    void Open(const QSqlDatabase &db, SettingsKey *key, const QString &ownerSection);
    // The default range, the lists for it and the split titles.
    void InitLevalogatas();
    // The range changed: transfer types re-read and all checked, kinds and titles refilled.
    void EsedekessegDateChange();

    QDate StartDate() const;
    QDate EndDate() const;
    PugyRun::UtalasLevalogatas Levalogatas() const;
    QString GetUtalasTipusFeltetel() const;
    QString GetBontasFeltetel() const;
    QString GetJogcimIDs() const;
    // False after the error box when the choice cannot be queried.
    bool CheckLevalogatas();

private:
    void checkList(QListWidget *list, QPushButton *minden, QPushButton *egyikSem, QPushButton *inverz);
    static void fill(QListWidget *list, const QList<PugyRun::LevalogatasElem> &items, int offset);
    static QList<int> checked(const QListWidget *list, int offset);

    QSqlDatabase m_db;
};
