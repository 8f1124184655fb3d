#pragma once
// The two household warnings before an application or a grant is saved. TfKizaroTagok
// "Figyelem!" lists the household members who already receive a regular benefit of the same
// kind at the date: created with CreateEx, its modal result is already OK when nobody
// qualifies; otherwise the caller shows it and treats the benefit as excluded ("OK" closes it
// with Cancel). ShowLakasfHaztartas2 lists the members' regular grants of the given kinds in the
// period ("Figyelmeztetés") and tells whether saving may go on.

#include <QDate>
#include <QDialog>
#include <QList>
#include <QVariant>
#include "platform/ui/DesignerForm.h"
#include "ui_LakasfHazt.h"
#include "ui_KizaroTagok.h"

class DataSource;
class Dataset;

class TfKizaroTagok : public QDialog, public DesignerForm<Ui::TfKizaroTagok> {
    Q_OBJECT
public:
    // Runs the query at once; haztartas 1: household mode, else family mode.
    static TfKizaroTagok *CreateEx(QWidget *owner, const QVariant &ugyfelID, const QVariant &ellFormaID,
                                   const QDate &datum, int haztartas);
    int ModalResult() const { return m_modalResult; }
    // Shows the window modally; its modal result.
    int ShowModal();

    Dataset *quKizaroTagok = nullptr;
    DataSource *dsKizaroTagok = nullptr;

private:
    explicit TfKizaroTagok(QWidget *owner);
    int m_modalResult = 0;
};

// True when no member of the client's household holds one: the caller's save goes on.
bool KizaroTagokEllenoriz(QWidget *owner, const QVariant &ugyfelID, const QVariant &ellFormaID, const QDate &datum);

class TFrmLakasfHazt : public QDialog, public DesignerForm<Ui::TFrmLakasfHazt> {
    Q_OBJECT
public:
    explicit TFrmLakasfHazt(QWidget *owner);

    Dataset *quLakasf = nullptr;
    DataSource *dsLakasf = nullptr;
};

// The members' grants of the kinds overlapping the grant's period; true when saving may go on
// (nothing listed, or "Tovább").
bool ShowLakasfHaztartas2(QWidget *owner, const QVariant &ugyfelID, const QList<int> &ellFormaIDs, const QDate &kezdete,
                          const QDate &vege, bool megszunt);
