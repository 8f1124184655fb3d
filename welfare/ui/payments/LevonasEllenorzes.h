#pragma once
// TfLevonasEllenorzes: the deduction split check the monthly generation runs first. It lists the
// split rows in force in the month that send the deducted amount both to a client and to a
// legal person (LevonasEllenorzesService), explains the fault in dark red and writes the list
// to "HibasBontasok.csv" in the user's data folder, which the desktop then opens.
//
//   FormPtr<TfLevonasEllenorzes> f(CreateForm<TfLevonasEllenorzes>(this, UserID(), honap, ellForma));
//   if (!f->isEmpty()) { f->ShowModal(); return; }   // nothing is generated

#include "common/ui/base/DBBaseForm.h"

#include <QDate>
#include "platform/ui/DesignerForm.h"
#include "ui_LevonasEllenorzes.h"

class TfLevonasEllenorzes : public TfrmDBBase, public DesignerForm<Ui::TfLevonasEllenorzes> {
    Q_OBJECT
public:
    // datum: the month's first day; ellFormaID: the benefit kind, 0 for every kind.
    TfLevonasEllenorzes(QObject *AOwner, int nUser, const QDate &datum, int ellFormaID);

    // No faulty row: the generation may go on.
    bool isEmpty() const;
    // "Adatok táblázatba mentése": writes the CSV file and lets the desktop open it.
    void AdatokMentese();

    // Design
    Dataset *quLevonas = nullptr;
    DataSource *dsLevonas = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    QDate m_datum;
    int m_nEllFormaID = 0;
};
