#pragma once
// The program's current printer: one name every report prints on (empty: the system's default
// printer). It is kept by name, so printers coming and going do not change the choice. The
// printer list and the printer set-up dialog are services a program leaves as they are and
// tests replace.

#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

// The names of the system's printers in their order.
using PrinterListProvider = std::function<QStringList()>;
// Installs the list (none: the system's); returns the previous one.
PrinterListProvider setPrinterListProvider(PrinterListProvider provider);
QStringList availablePrinterNames();

// The system's default printer; empty when there is none.
using DefaultPrinterProvider = std::function<QString()>;
DefaultPrinterProvider setDefaultPrinterProvider(DefaultPrinterProvider provider);

// The chosen printer's name; the system's default printer while none was chosen.
QString currentPrinterName();
// Makes the named printer current (empty: back to the system's default).
void setCurrentPrinterName(const QString &name);
// Position of the current printer in availablePrinterNames(); -1 when it is not listed.
int currentPrinterIndex();

// Points the printer at the current printer (a printer that is gone leaves it as it is).
void applyCurrentPrinter(QPrinter &printer);

// The printer set-up dialog for the named printer (Qt's print dialog unless replaced); true on OK.
using PrinterSetupDialog = std::function<bool(const QString &printerName, QWidget *parent)>;
PrinterSetupDialog setPrinterSetupDialog(PrinterSetupDialog dialog);
// Opens the set-up dialog for the current printer.
bool showPrinterSetup(QWidget *parent);
