#pragma once
// The health-insurance entitlement file: a fixed-width text in code page 1250 with CR LF line
// ends that the fund's reporting program imports. One header line with the office's data,
// then one item line per row of the report. Two layouts differ only in the file name (and so in
// the header field that repeats it, 24 or 28 characters) and in the message for a missing tax
// number.

#include "platform/data/RowSet.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// The boxes of the report window that the header line prints.
struct OEPFejlec {
    QString jelTip = QStringLiteral("09");
    QString jelSzam, tetelSzam, keszDatum;
    QString cegNev, irsz, utca, hazszam, emelet, ajto, epulet, lepcsohaz;
    QString telefon, fax, email, megye, cegIndul, cegVege;
    bool tbKifizhely = false, takisz = false;
    QString ugyvezeto, adoszam;
};

class OEPExportService {
public:
    explicit OEPExportService(const QSqlDatabase &db);

    // The file name of a report made on nap: "J09" + county + "K" + tax number + number +
    // "." + year digit + month (uj false), or "J%s%sK%s%s_000.%s%s" with the report type first
    // (uj true).
    static QString FajlNev(bool uj, const QString &jelTip, const QString &megye, const QString &adoszam, int jelSzam,
                           const QDate &nap);
    // Why the office tax number stops the export (empty: it may go on).
    static QString AdoszamHiba(const QString &adoszam, bool uj);

    static QString FejSor(const OEPFejlec &f, const QString &fajlNev);
    // The item line of one row of the report's list (the list's columns); adoszam: the office's.
    static QString TetelSor(const RowSet &rows, int row, const QString &adoszam);

    // Refreshes the personal data of the report's rows from their clients (through the
    // entitlement), reads the rows and writes the file, in one transaction: a failure changes
    // no row and leaves no file behind (DatasetError). haladas gets each item's number.
    // Returns the number of items written.
    int Export(const QString &ev, int jelSzam, const OEPFejlec &fejlec, const QString &fajl,
               const std::function<void(int)> &haladas = {}) const;

    // The personal-data refresh alone.
    void SzemelyesAdatok(const QString &ev, int jelSzam) const;

private:
    QSqlDatabase m_db;
};
