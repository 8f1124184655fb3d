#pragma once
// TframeFelulvizsg1: the reviews of a grant (when and by whom the entitlement was checked, under
// which decision, for which period, with which outcome, and whether the outcome was reported to
// the national register), edited in a temporary table of the connection and moved by
// EllFelulvizsgalatMove, which keeps the stored rows' keys. It answers the grant's save: is a
// review still to be reported, does one terminate the benefit, when is the next review due.

#include "welfare/ui/grants/FelvetelKovetes.h"

#include <QDate>
#include <QPointer>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_FelulvizsgFrame.h"

class TframeFelulvizsg1 : public TamFelvTmpFrame, public DesignerForm<Ui::TframeFelulvizsg1> {
    Q_OBJECT
public:
    explicit TframeFelulvizsg1(QWidget *parent = nullptr);

    // The day new rows take; tests replace it.
    static inline std::function<QDate()> Ma;

    // The host's staff list of the two staff combos; set before Open.
    void SetDolgozok(Dataset *dolgozok);
    // Keeps the owning grant form, opens the lists, creates the temporary table ("#FelulvizsgTmp")
    // and opens the frame for the grant list.
    void Open(QWidget *Owner, int nUserID, Dataset *dsMaster);
    void Open(int user, Dataset *master) override { Open(window(), user, master); }
    void Close() override;
    // The reason's visibility, then the move routine for the current grant with the state.
    int RefreshTable(int nState, bool bOpen) override;
    // 4 when a review without register decision is still to be reported, else 0.
    int getReady();
    // Whether a review terminates the benefit.
    bool hasMeszunteto();
    // akt plus year years, minus one day (the database's date arithmetic); null when either is null.
    QVariant calcNextFelulv(const QVariant &akt, const QVariant &year);
    // After a review is saved: the next review of a 2116 or 2221 grant is a year after the
    // review's end.
    void MyAfterPost();
    // The review reason shows for the kinds 2102 and 2222 only.
    void SetVisibilities();
    // The "..." beside "Végezte:".
    void aVegezteExecute();

    // TamFelvFrame
    void Reload() override;

    Dataset *qPenznem = nullptr, *qMegszOka = nullptr;

protected:
    void tbFrTableBeforePost(Dataset &DataSet) override;
    void tbFrTableAfterPost(Dataset &DataSet) override;
    void dsFrTableStateChange() override;

private:
    void createDesign();
    void declareFields();

    Dataset *m_dolgozok = nullptr;
    QPointer<QWidget> m_owner;
};
