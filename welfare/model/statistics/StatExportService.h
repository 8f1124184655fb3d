#pragma once
// The outputs of the state statistics 1206 from `osap`: the spreadsheet filler's cell list, the
// ELEKTRA data supply file made from its XML template, the fixed-pitch text of the data sheet,
// the data supplier's identification kept in six DBParams, and the settlement codes
// (KSHTelepulesKod) the file names the supplier's settlement by.

#include "common/model/output/CellaLista.h"
#include "platform/core/Currency.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

struct OfficeEntry;

namespace StatExport {
inline const QString STATDIR = QStringLiteral("Statisztika/");
inline const QString STATMINTA = QStringLiteral("1612060");
inline const QString KSHELEKTRA_MINTA = QStringLiteral("Statisztika/adat_1206_16_A_138866-1.xml");
// Per-user values of the suite key's "Settings".
inline const QString KSH1206ExcelPath = QStringLiteral("KSH1206ExcelPath");
inline const QString KSH1206ElektraPath = QStringLiteral("KSH1206ElektraPath");
inline const QString KSH1206ExcelTech = QStringLiteral("KSH1206ExcelTech");

// The last two digits of the year: "16".
QString EvKod();
// "adat_1206_16_A_" + document number + ".xml".
QString XmlNev(const QString &bizSzam);
// The templates under the program folder (Excel version 0 ".xlsx", 1 ".xls").
QString ExcelSablon(int verzio);
QString ElektraSablon();
// The extension of a spreadsheet target switched to the version's.
QString ExcelKiterjesztes(const QString &cel, int verzio);

// A cell's text in the data supply file: "@R@" for no value or zero; 'I' the whole part cut
// toward zero; 'F' two decimals (halves away from zero) with ".". Another format: the value's
// plain form.
QString ElektraErtek(const std::optional<Currency> &ertek, const QString &formatum);

struct Cella {
    QString Kod; // Tipus + Oszlop
    std::optional<Currency> Ertek;
    QString Formatum;
};

// The data supplier's identification.
struct Adatszolgaltato {
    QString KSHBizSzam;
    QString KSHAdatSzolg;
    QString KSHASzolgNeve;
    QString KSHASzolgIrsz;
    QString KSHASzolgTelepules;
    QString KSHASzolgKozter;
};

// The data supply file: the template (code page 1250) with the supplier's placeholders and the
// cells' "$<Oszlop>$" replaced (values XML-escaped), every line holding "@R@" emptied, an XML
// declaration's encoding set to UTF-8; UTF-8 bytes without a byte-order mark, CR LF after each
// line.
QByteArray Elektra(const QByteArray &sablon, const Adatszolgaltato &a, const QString &ksh4, const QList<Cella> &cellak);

// One line of the data sheet's text and whether it is a table's title (set in bold).
struct ReportSor {
    QString Szoveg;
    bool Felkover = false;
};
// The text of the data sheet from the cells (ordered by code).
QList<ReportSor> ReportSorok(const QList<Cella> &cellak);
} // namespace StatExport

class StatExportService {
public:
    explicit StatExportService(QSqlDatabase db);

    // The six parameters; a missing one takes the office's value (names, postal code, town and
    // street) or stays empty.
    StatExport::Adatszolgaltato Betolt(const OfficeEntry &iroda) const;
    // Writes the six parameters in one transaction.
    void Ment(const StatExport::Adatszolgaltato &a) const;

    // The first four characters of the code of the settlement whose name, trimmed and
    // lower-cased, equals the given one; empty when none.
    QString GetKsh4(const QString &telepules) const;

    // Cells of part 'A' ordered by code.
    QList<StatExport::Cella> Cellak() const;
    // "N" lines of the valued cells placed in the spreadsheet, by sheet, row and column.
    TCellaLista CellaLista() const;

private:
    QSqlDatabase m_db;
};
