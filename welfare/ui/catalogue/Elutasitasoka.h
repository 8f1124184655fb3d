#pragma once
// TfrmElutasitasoka "Elutasítás okok": the reasons for rejecting an application
// (EllElutasitasOka). Listed: reasons whose kind (if any) is active and whose module bits meet
// the running program's or are NULL (every program). As a picker for one benefit kind it lists
// that kind's reasons and those without a kind (without a kind: every reason) and offers no
// delete. New rows carry the running program's module bits.

#include "welfare/ui/catalogue/EllOkaZimra.h"

class DBEdit;
class DBMemo;

class TfrmElutasitasoka : public TfrmEllOkaZimra {
    Q_OBJECT
public:
    TfrmElutasitasoka(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // The picker's benefit kind (null: without a kind); set before the list opens.
    void SetEllForma(const QVariant &ellFormaID);

    // Design
    QWidget *TSAdatok = nullptr;
    DBEdit *edNEV = nullptr;
    DBMemo *medetails = nullptr;

    void RefreshMaster() override;

protected:
    void FormaNyitasElott() override;
    void quMasterNewRecord(Dataset &DataSet) override;

private:
    int m_modul = 0;
};

// A child of the main window (the open one with bOneFrm).
TfrmElutasitasoka *ShowElutasitasOkaFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Modal picker for the benefit kind n_EllFormaID (null: none) on Value (key ID), without delete;
// on OK Value takes the chosen key. Returns the modal result.
int ShowElutasitasOkaDlg(QObject *pOwner, int nUser, const QVariant &n_EllFormaID, QVariant &Value);
