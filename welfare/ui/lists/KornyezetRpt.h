#pragma once
// The environment-study report Tqr_KornyVizsg and the paid advances list Tqr_ElolegLista.

#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"

#include <QHash>

class Tqr_KornyVizsg : public TqrBaseRep {
    Q_OBJECT
public:
    // ds: the study list's query; mod 1 hides the study columns.
    Tqr_KornyVizsg(QObject *AOwner, Dataset *ds, const QString &eredmeny, int mod);

    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *ChildBand1 = nullptr; // the study columns' heading
    ReportBand *DetailBand1 = nullptr;
    ReportBand *ChildBand2 = nullptr; // the study columns of a row

protected:
    void FormCreate(QObject *Sender) override;

private:
    QString m_eredmeny;
    int m_mod = 4;
};

class Tqr_ElolegLista : public TqrBase {
    Q_OBJECT
public:
    Tqr_ElolegLista(const QDate &tol, const QDate &ig, RowSet sorok, bool alairas);

    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *GroupHeaderBand1 = nullptr;
    ReportBand *GroupFooterBand1 = nullptr;
    ReportBand *SummaryBand1 = nullptr;
    RowSetReportCursor Sorok;

private:
    QHash<QString, std::pair<Currency, Currency>> m_osszegek; // per kind: amount, instalment
    Currency m_osszeg, m_reszlet;
    QString m_forma; // the kind of the row printed last
};

// Creates the study report on the dataset, lets pending events run, prints it (bPrint) or
// previews it.
void PrintKornyezetListaReport(QObject *AOwner, int nUser, Dataset *ds, bool bPrint, const QString &eredmeny, int mod);
// Asks the period ("Leválogatás dátuma") and previews the advances paid in it; alairas shows
// the signature column. Without rows: "Nincs adat ami megjeleníthető".
void PreviewElolegListaRpt(QObject *AOwner, int nUser, bool alairas);
