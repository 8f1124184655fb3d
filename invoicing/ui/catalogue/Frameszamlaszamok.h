#pragma once
// Tframeszamlaszamok: a supplier's further bank accounts on the supplier window's page
// "További számlaszámok". The rows live in a working table of the connection named with the
// window's number and are moved by SzlaSzallitoSzamlaszamaiMove: loaded (1) for the supplier
// shown, written back (2) inside the supplier's save transaction, dropped (3) on close. An
// account equal to the supplier's primary one or to another row (hyphens and blanks aside) is
// refused.

#include "common/ui/lists/BaseFrame.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Frameszamlaszamok.h"

class ActionButton;

class Tframeszamlaszamok : public TframeBase, public DesignerForm<Ui::Tframeszamlaszamok> {
    Q_OBJECT
public:
    explicit Tframeszamlaszamok(QWidget *parent = nullptr);

    // Creates the working table named with number and opens the frame over the suppliers'
    // list (its SzallitoID and SzallitoSzamlaszam).
    void Open(int nUserID, Dataset *dsMaster, qint64 number);
    using TframeBase::Open;
    // Runs the move routine for the master's current supplier (none while it is inserted).
    int RefreshTable(int nState, bool bReopen);
    using TframeBase::RefreshTable;
    // Writes the rows back for the supplier szallitoID inside the caller's transaction; raises
    // DatasetError with "Hibás adatbázis művelet." and the routine's number on a failure.
    void Ment(const QVariant &szallitoID);
    // Closes the table and drops it (state 3).
    void Close() override;
    // Colours the account edit by the account check.
    void SzamlaszamSzinezes();

    ActionButton *btnDelete1 = nullptr;

protected:
    void tbFrTableBeforePost(Dataset &DataSet) override;

private:
    void declareFields();
};
