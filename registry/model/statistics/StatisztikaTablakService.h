#pragma once
// The statistics' three result tables apart from their window: the pages' statements (the
// fixed branch codes, the branch's workbook row), the year's field definitions (titles,
// Required, workbook column, data-sheet rows), a cell's recount or zeroing (one update of a
// table and column from a fixed list, value and branch bound), the conditions a cell or a row
// hands to the "A" sheets' list and to the cases by branch, the cell lists of the spreadsheet
// filler, and the CSV statements. Statements raise DatasetError.

#include "common/model/output/CellaLista.h"
#include "registry/model/statistics/UgyiratagazatifelbontasbanService.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dataset;

namespace StatTablaSzoveg {
inline const QString Tabla21 = QStringLiteral("Az önkormányzat államigazgatási hatósági ügyekben hozott elsőfokú "
                                              "határozatainak összefoglaló adatai (2004. évi CXL. törvény)");
inline const QString Tabla22 = QStringLiteral("Az önkormányzat önkormányzati hatósági ügyekben hozott elsőfokú "
                                              "határozatainak összefoglaló adatai (2004. évi CXL. törvény)");
inline const QString AgazatUgyiratai = QStringLiteral(" ágazathoz tartozó ügyiratok");
inline const QString Szereplo = QStringLiteral("Statisztikában szereplő ügyiratok");
inline const QString NemSzereplo = QStringLiteral("Statisztikában nem szereplő ügyiratok");
inline const QString Tipp21 = QStringLiteral("Az A adatlap megfelelő sora(i) a következő(k):\n\r2.) AZ ÜGY FAJTÁJA: "
                                             "államigazgatási hatósági ügy (1)\n\r");
inline const QString Tipp22 = QStringLiteral("Az A adatlap megfelelő sora(i) a következő(k):\n\r2.) AZ ÜGY FAJTÁJA:  "
                                             "önkormányzati hatósági ügy (2)\n\r");
inline const QString CsvSzuro = QStringLiteral("CSV pontosvesszővel tagolt (*.csv)|*.csv");
inline const QString CsvKesz = QStringLiteral("A %1CSV fájlja elkészült .");
inline const QString CsvHiba = QStringLiteral("A %1CSV fájlja nem készült el.");
inline const QString CsvIIKesz = QStringLiteral("A statisztika CSV file-ba elmentésre került.");
inline const QString CsvIIHiba = QStringLiteral("A statisztika CSV file-ba elmentése nem sikerült !");
} // namespace StatTablaSzoveg

class StatisztikaTablakService {
public:
    // The tables by the window's numbering: 1 table I, 2 table II/1, 3 table II/2.
    enum Tabla { TablaI = 1, TablaII1 = 2, TablaII2 = 3 };

    // A field definition of a year.
    struct Definicio {
        QString mezo; // Field_name, trimmed
        QString cim; // DisplayLabel
        bool required = false;
        QString excelcol; // trimmed
        QString adatlapsora;
    };

    explicit StatisztikaTablakService(QSqlDatabase db);

    // The branch codes a table lists (32 for table I, 29 for the tables II).
    static const QStringList &AgazatKodok(int tabla);
    // The workbook of a table: the template's and the filled copy's file name, and the name
    // that selects the branches' rows.
    static QString Munkafuzet(int tabla);
    // The result table of a table.
    static QString Eredmenytabla(int tabla);
    // The page's statement: the table's branches of the fixed codes, each once, with the
    // branch's workbook row (Row, null without one), by AGbetu and AGSzam.
    static QString TablaSql(int tabla);
    // Whether the column is one of the table's value columns (a2_oszlop .. a71_oszlop,
    // o2_oszlop .. o66_oszlop), and whether it holds a decimal.
    static bool ErtekOszlop(int tabla, const QString &mezo);
    static bool TizedesOszlop(int tabla, const QString &mezo);

    // The definitions of the year whose Field_name starts with the table's letter, by
    // Field_name and Excelcol.
    QList<Definicio> Definiciok(int ev, int tabla) const;

    // Writes the value (a count; 0 zeroes; a decimal column keeps four decimals, an integer one
    // takes the whole number, halves to even) into the branch's cell of a table II. A table or
    // column outside the fixed lists is refused with DatasetError, nothing written.
    void CellaIras(int tabla, const QString &mezo, const QVariant &agazatID, Currency ertek) const;
    void CellaIras(int tabla, const QString &mezo, const QVariant &agazatID, qint64 ertek) const
    {
        CellaIras(tabla, mezo, agazatID, Currency::fromInt(ertek));
    }

    // The conditions over the "A" sheets' code list: the nature of procedure of the table
    // (code 1 or 2, when it has an active row); the cell's (the branch code as prefix, then the
    // column's stored condition of the year; an empty one adds nothing); the branch's.
    UgyiratFeltetel JellegFeltetel(int tabla) const;
    UgyiratFeltetel CellaFeltetel(const QVariant &agAgazat, const QString &mezo, int ev) const;
    static UgyiratFeltetel AgazatFeltetel(const QVariant &agAgazat);
    // Both conditions, each in parentheses; an empty one drops out.
    static UgyiratFeltetel Es(const UgyiratFeltetel &a, const UgyiratFeltetel &b);

    // The cell lists of the filler over the rows of a page's dataset in its order (the
    // dataset returns to the record it stood on). Table I: three lines per row (D, E, F);
    // tables II: a line for each value column with a definition that is not Required.
    static TCellaLista CellaListaI(Dataset &ds);
    static TCellaLista CellaListaII(Dataset &ds, const QList<Definicio> &definiciok);

    // The CSV statements: table I over every branch with results by code (AGAgazat, AGNev and
    // the three counts); a table II with AGbetu, AGAgazat, AGNev and its value columns.
    static QString CsvISql();
    static QString CsvIISql(int tabla);

private:
    QSqlDatabase m_db;
};
