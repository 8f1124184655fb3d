#pragma once
// TFRVFizReszletek: the instalment schedule of a repayment obligation (from the month of
// Kezdete to the month of Vege, Osszeg every month), edited in a temporary table of the
// connection and moved by EllVisszafizetendoReszletek_MOVE. Its master is the obligations
// window's obligation or the new-obligation dialog's field table; the master gives
// VisszafizetendoID and the knowledge date TudomasSzerzes.

#include "common/ui/lists/BaseFrame.h"

#include <QDate>
#include <QPointer>
#include <functional>

#include "welfare/model/repayments/VFizDataModul.h"
#include "platform/ui/DesignerForm.h"
#include "ui_FRVFizReszletek.h"

class TFRVFizReszletek : public TframeBase, public DesignerForm<Ui::TFRVFizReszletek> {
    Q_OBJECT
public:
    explicit TFRVFizReszletek(QWidget *parent = nullptr);

    // Keeps the data module, creates the temporary table ("A" in its name when the master is the
    // module's field table, "B" otherwise) and opens the frame over the master.
    void Open(int nUserID, Dataset *dsMaster, TVFizDataModul *dataModul);
    using TframeBase::Open;
    // Runs the move routine for the master's current obligation with the state.
    int RefreshTable(int nState, bool bReopen);
    using TframeBase::RefreshTable;
    // Closes the table and discards its rows (state 3).
    void Close() override;

    TVFizDataModul *DataModul() const { return m_dataModul; }

    // Today, for the first row of an obligation without a knowledge date (tests set it).
    static inline std::function<QDate()> Ma;

protected:
    void tbFrTableBeforePost(Dataset &DataSet) override;
    void dsFrTableStateChange() override;

private:
    void declareFields();
    void newRecord();
    void mezoValtozas(Field *field);
    QVariant masterErtek(const QString &name) const;

    QPointer<TVFizDataModul> m_dataModul;
};
