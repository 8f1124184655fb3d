#pragma once
// TqrPugyKJAtaAtv: the handover-takeover list of a summed cash payout ("Átadás-átvételi
// jegyzék"). One group per payee with the payee's number, data and sum and the lines to fill
// in by hand, one numbered line per represented person, the total and up to four signature
// places. The rows are the run's own, due in the range; the payees' sums come in one statement.

#include "common/ui/output/QRBase.h"
#include "payments/model/lists/KifizetesiJegyzek.h"

#include <QDate>
#include <QHash>

class TqrPugyKJAtaAtv : public TqrBaseRep {
    Q_OBJECT
public:
    explicit TqrPugyKJAtaAtv(QObject *AOwner);

    // Reads the run's rows in the range and sets the payer's name and the signature places.
    void Beallit(const QSqlDatabase &db, qint64 runId, const KifizetesiJegyzek::TJegyzekRec &rec, const QDate &tol,
                 const QDate &ig);

    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *GroupHeaderCimzett = nullptr;
    ReportBand *SummaryBand1 = nullptr;
    QList<ReportLabel *> qrlAlairasok; // four captions
    QList<ReportLabel *> qrlAlairasVonalak;

private:
    const KifizetesiJegyzek::AtaAtvSor &sor() const;

    // The rows in order, read as the report reaches them.
    class Cursor : public ReportCursor {
    public:
        QList<KifizetesiJegyzek::AtaAtvSor> sorok;
        int row = -1;
        bool first() override { return !sorok.isEmpty() && (row = 0, true); }
        bool next() override { return ++row < sorok.size(); }
        int recordNumber() const override { return row + 1; }
    };
    Cursor m_cursor;
    QHash<qint64, Currency> m_osszegek;
    Currency m_osszesen;
    int m_cimzettSzam = 0;
    int m_kepviseltSzam = 0;
};

// Previews the list modally and frees it.
bool ShowAtadasAtveteliJegyzek(QObject *AOwner, const QSqlDatabase &db, qint64 runId,
                               const KifizetesiJegyzek::TJegyzekRec &rec, const QDate &tol, const QDate &ig);
