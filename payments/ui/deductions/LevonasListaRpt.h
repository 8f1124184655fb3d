#pragma once
// The printed deduction lists: the list per deduction title (Tqr_levonasos_lista), the report
// base with the issuing office and the program's module line (TfrmTUVBaseRep), and the landscape
// list per provider with its sums and signature lines (TqrListaSzolgaltatoSzerintA3).

#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"
#include "platform/core/Currency.h"

#include <QDate>

class Dialect;

// "Levonások listázása: " and the period; the rows grouped by deduction title with a total per
// title and in all. The rows come ordered by title.
class Tqr_levonasos_lista : public TqrBaseRep {
    Q_OBJECT
public:
    Tqr_levonasos_lista(QObject *AOwner, RowSet sorok, const QDate &tol, const QDate &ig);

    RowSetReportCursor Sorok;
    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *GroupHeaderBand1 = nullptr;
    ReportBand *DetailBand1 = nullptr;
    ReportBand *GroupFooterBand1 = nullptr;
    ReportBand *SummaryBand1 = nullptr;

private:
    QHash<QString, Currency> m_csoportok; // the total of each title
    Currency m_osszesen;
    QString m_jogcim; // the title of the row printed last
};

// Portrait A4: the title; on every page the page number, the time, "Kibocsátó:" with the
// office's name and its postal code, town and street; the program's title, version and build
// at the foot.
class TfrmTUVBaseRep : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmTUVBaseRep(QObject *AOwner);

    // "<program title> v<version> build <build>".
    static QString ModulSor();
    static QString KibocsatoCim();

    BandReport *QuickRep1 = nullptr;
    ReportBand *PageHeaderBand1 = nullptr;
    ReportBand *TitleBand1 = nullptr;
    ReportBand *PageFooterBand1 = nullptr;
    ReportLabel *qrlTitle = nullptr;
};

// The parameters the extended print hands over, by name.
struct SzolgaltatoParameterek {
    QString szolgaltato; // "SZOLGALTATO"
    QString tamogatas; // "TAMOGATAS"
    QString idoszak; // "IDOSZAK"
    QString egyeb; // "EGYEB"
    bool child = false; // "CHILD"
};

// Landscape: the provider's title, the kind, the month, the rows with what the provider gets,
// the child bands of the extended form, then the count, the four sums and the signatures.
class TqrListaSzolgaltatoSzerintA3 : public TfrmTUVBaseRep {
    Q_OBJECT
public:
    TqrListaSzolgaltatoSzerintA3(QObject *AOwner, RowSet sorok, const SzolgaltatoParameterek &p);

    RowSetReportCursor Sorok;
    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *DetailBand1 = nullptr;
    ReportBand *ChildBand1 = nullptr;
    ReportBand *ChildBand2 = nullptr;
    ReportBand *SummaryBand1 = nullptr;

private:
    Currency m_havi, m_szolgaltato, m_normativ, m_kiegeszites;
};

// Previews the list per title over rows ordered by title.
void PreviewLevonasosLista(QObject *AOwner, RowSet sorok, const QDate &tol, const QDate &ig);
// Previews the provider report.
void PreviewListaSzolgaltatoSzerint(QObject *AOwner, RowSet sorok, const SzolgaltatoParameterek &p);
