#pragma once
// TfrmMegszuntetesOka "Támogatás megszüntetésének oka": the reasons for terminating a grant
// (EllMegszuntetesOka). Reasons of an inactive kind or of another program's kind are not
// listed; reasons without a kind always are. "Csak az aktív" (ticked at start) keeps the active
// reasons. As a picker for one benefit kind it lists that kind's reasons and those without a
// kind (without a kind: only those), and offers no delete. New rows carry the running
// program's module bit.

#include "welfare/ui/catalogue/EllOkaZimra.h"

class DBCheckBox;
class DBEdit;
class DBMemo;
class QCheckBox;
class QLabel;

class TfrmMegszuntetesOka : public TfrmEllOkaZimra {
    Q_OBJECT
public:
    TfrmMegszuntetesOka(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // The picker's benefit kind (null: without a kind); set before the list opens.
    void SetEllForma(bool vanEllatas, const QVariant &ellFormaID);

    // Design
    QWidget *TSAdatok = nullptr;
    DBEdit *edMegszuntetesOka = nullptr;
    DBCheckBox *cbAktiv = nullptr;
    QLabel *lPTellKod = nullptr;
    DBMemo *meDetails = nullptr;
    QCheckBox *chbCsakAktiv = nullptr;

    void RefreshMaster() override;

protected:
    void quMasterNewRecord(Dataset &DataSet) override;

private:
    bool m_vanEllatas = false;
};

// A child of the main window (the open one with bOneFrm).
TfrmMegszuntetesOka *ShowMegszuntetesOkaFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Modal picker for the benefit kind n_EllFormaID (null: none) on Value (key MegszOkaID), without
// delete; on OK Value takes the chosen key. Returns the modal result.
int ShowMegszuntetesOkaDlg(QObject *pOwner, int nUser, const QVariant &n_EllFormaID, QVariant &Value);
