#pragma once
// The legal person reports: the list "Jogi személyek listája" of the rows a register window
// shows, and the data sheet "Jogi személy törzslapja" of one legal person with its sites and
// its occupation (FEOR) and activity (TEÁOR) codes.

#include "common/ui/output/QRBase.h"
#include "common/ui/legalpersons/JogiSzemelyRptService.h"

#include <QSqlDatabase>

class TqrJogiSzemelyLista : public TqrBase {
    Q_OBJECT
public:
    TqrJogiSzemelyLista(QObject *parent, Dataset *ds);

    ReportBand *ColumnHeaderBand1 = nullptr;
};

class TfrmqrJogiSzemelyElem : public TfrmQRBase2 {
    Q_OBJECT
public:
    TfrmqrJogiSzemelyElem(QObject *AOwner, int jogiSzemelyId);

    ReportBand *ChildBand1 = nullptr; // identity block
    ReportBand *GroupHeaderBand1 = nullptr;
    ReportBand *DetailTelephely = nullptr;
    ReportBand *DetailFEOR = nullptr;
    ReportBand *DetailTEAOR = nullptr;
    RowSetReportCursor Sorok;

protected:
    void FormCreate(QObject *Sender) override;
    void DetailBand1BeforePrint(ReportBand &Sender, const ReportContext &context, bool &PrintBand) override;

private:
    int tipus() const { return Sorok.value(QStringLiteral("TYPE")).toInt(); }
    bool elsodleges(const char *column) const;
    QString elso(const char *column) const;
    int m_jogiSzemelyId = 0;
};

// Previews the list of the rows of ds (the register window's list); true.
bool PreviewJogiSzemelyListaRpt(QObject *owner, Dataset *ds);
// Previews the data sheet of the legal person; true.
bool PreviewJogiSzemelyElemRpt(QObject *owner, int jogiSzemelyId);
