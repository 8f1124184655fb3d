#pragma once
// Filling a workbook made elsewhere (a template) cell by cell: the first worksheet's XML is
// rewritten inside the package (libzip and Qt's XML stream classes) with the cells set here,
// and the package is written under a new name. Everything else stays as the template has it:
// the styles, the other sheets, the cells not set here, a cell's own style where a value
// replaces it. Texts are written as inline strings; the sheet's dimension takes the new cells
// in, and the calculation chain is dropped (the spreadsheet program rebuilds it).

#include <QMap>
#include <QString>

class XlsxSheetFill {
public:
    // Rows and columns count from 0, as XlsxWriter's do.
    void writeString(int row, int column, const QString &text);
    void writeNumber(int row, int column, double value);

    // Reads templateFile (an xlsx package), fills its first worksheet and writes the result to
    // fileName (replaced at once). False with the reason in error; nothing is written then.
    // templateFault tells a template that could not be read from a file that could not be
    // written.
    bool write(const QString &templateFile, const QString &fileName, QString *error = nullptr,
               bool *templateFault = nullptr) const;

    struct Cell {
        bool number = false;
        QString text;
        double value = 0;
    };

private:
    QMap<int, QMap<int, Cell>> m_cells;
};
