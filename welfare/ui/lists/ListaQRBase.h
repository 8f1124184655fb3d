#pragma once
// What the list builder's five printed lists share: the query opened from the parameter
// object's statement, the note band under the title, a group line per benefit and title
// ("EllatasJogcim") that may start a new page, columns that print only over a field the
// statement delivers, the empty layout ("Nincs tétel") and the running total carried from
// page to page ("Áthozat:" under the headers, "Átvitel:" in the footer, "Összesen:" at the
// end). Totals, the row count and the first row number of a page start afresh for every
// painting run, so a preview printed again prints the same numbers.

#include "common/ui/output/QRBase.h"
#include "welfare/model/lists/ListaParams.h"
#include "platform/core/Currency.h"

#include <QStringList>

class TqrListaBase : public TqrBaseRep {
    Q_OBJECT
public:
    // amountField: the money column the totals sum ("UtalasOsszeg", "Osszeg"); empty for none.
    TqrListaBase(TListaParams *params, const QString &title, const QString &amountField,
                 QPageLayout::Orientation orientation = QPageLayout::Portrait);
    ~TqrListaBase() override;

    enum ValueKind { Plain, Date, Money };

    Dataset *quReport = nullptr;
    ReportBand *qrbWhat = nullptr; // note under the title
    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *chbAthozat = nullptr; // brought-forward amount under the headers, from page 2
    ReportBand *GroupHeaderBand1 = nullptr; // "EllatasJogcim"
    ReportBand *DetailBand1 = nullptr;
    ReportBand *SummaryBand1 = nullptr;
    ReportBand *pfbTetelek = nullptr; // row counter and carried amount above the base footer
    ReportLabel *qrlWhat = nullptr;
    ReportLabel *qrlTetelek = nullptr;
    ReportLabel *qrlTetelSzam = nullptr;
    ReportLabel *qrlAtvitel = nullptr;
    ReportLabel *qrlOsszeg = nullptr; // the amount header ("Összeg")

    // Whether the opened query delivers the field.
    bool HasField(const QString &name) const;
    // Whether the query has rows.
    bool HasRows() const { return m_hasRows; }
    // Whether the amount column, its carry-over and its summary print.
    bool AmountShown() const;

    // The field's value in the row being printed, as text of its kind.
    QString Text(const QString &field, ValueKind kind = Plain) const;
    // A money field's value in the row being printed; 0 for NULL and for text that is no number.
    Currency Amount(const QString &field) const;
    // The mask "# ### ### ##0.##".
    static QString Mask(Currency value);

    Currency RunningTotal() const { return m_osszeg; }
    Currency BroughtForward() const { return m_athozat; }
    int FirstRow() const { return m_elsoSor; }
    int PrintedRows() const { return m_nyomtatott; }
    bool SummaryPrinted() const { return m_osszesenKesz; }

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    // The report's own column rules, once the query is open (field presence, flags).
    virtual void ApplyFields() {}

    // A header caption over the field: it prints only when the field exists (byPresence).
    ReportLabel &AddHeader(ReportBand *band, const QRectF &bounds, const QString &caption, const QString &field,
                           bool byPresence, bool bold = true);
    // The field's value in the row being printed; nothing prints when the field is missing.
    ReportLabel &AddValue(ReportBand *band, const QRectF &bounds, const QString &field, ValueKind kind = Plain);
    // The "Egyéb" column: caption, alignment and field from the parameter object.
    void AddEgyeb(ReportBand *header, ReportBand *detail, const QRectF &headerBounds, const QRectF &valueBounds);
    // Header and value whose field is missing print nothing.
    void ShowByPresence();

    TListaParams m_params;
    QString m_amountField;
    QFont m_plain, m_bold;

private:
    void resetTotals();
    void openQuery();

    struct Presence {
        ReportLabel *label;
        QString field;
    };
    QList<Presence> m_byPresence;
    bool m_hasRows = false;
    Currency m_osszeg; // running total of printed amounts
    Currency m_athozat; // brought forward to the next page
    int m_elsoSor = 1; // first row number of the page
    int m_nyomtatott = 0; // rows printed since the report began
    bool m_osszesenKesz = false; // the summary has printed
};

// Creates the report from the parameter object, lets pending events run, prints it (bPrint)
// or shows the modal preview, and frees it. A statement the server rejects shows the database
// error; nothing prints. False when nothing was printed or shown.
bool PresentListaReport(TqrListaBase *report, bool bPrint);
// Shows the error of a statement that could not be opened.
void ShowListaReportError(const DatasetError &error);

template <class T>
bool PrintListaReport(TListaParams *params, bool bPrint)
{
    FormPtr<T> report(new T(params));
    try {
        report->AfterConstruction();
    } catch (const DatasetError &e) {
        ShowListaReportError(e);
        return false;
    }
    return PresentListaReport(report.get(), bPrint);
}
