#pragma once
// TFRMEgyFoJovSzamol "Egy főre eső jövedelem számolása": the per-capita income of a loan. The
// caller's work table holds the client's household members with their incomes and whether they
// count ("Figyelembe vétel"); a click on that column toggles it, a double click edits the row's
// incomes in TFRMJovAdatok; OK leaves the sum of the counted totals divided by their number
// (halves away from zero) in EgyFoJov. With the post flag the counted rows are stored for the
// record and nothing is shown.

#include "common/ui/base/BaseForm.h"
#include "platform/core/Currency.h"
#include "platform/ui/DesignerForm.h"
#include "ui_EgyFoJovSzamol.h"

class DataSource;
class Dataset;

class TFRMEgyFoJovSzamol : public TfrmBase, public DesignerForm<Ui::TFRMEgyFoJovSzamol> {
    Q_OBJECT
public:
    TFRMEgyFoJovSzamol(QObject *AOwner, bool Post, int JoinType, int KerelemID, int RecordID, bool Fill, Dataset *Work,
                       int UgyfelID);

    // The "Figyelembe vétel" column's click: toggles the current row and saves it.
    void NeedClick();
    // Double click: the income box on the current row; the row is saved whatever its result.
    void JovAdatokExecute();
    // OK: the per-capita income into EgyFoJov, modal result 1.
    void OKExecute();

    // The work table the dialog shows.
    Dataset *quWork() const { return m_work; }

    Currency EgyFoJov;

private:
    Dataset *m_work;
    DataSource *m_source = nullptr;
};
