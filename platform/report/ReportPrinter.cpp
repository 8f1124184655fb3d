/*
 * Keeps the chosen printer's name and three replaceable services in one state shared by the whole
 * program. A lookup takes the chosen name first, then an installed provider, then Qt's own answer,
 * so an empty name or provider simply falls through to the next.
 */
#include "platform/report/ReportPrinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

struct PrinterState {
    PrinterListProvider list;
    DefaultPrinterProvider defaultPrinter;
    PrinterSetupDialog setup;
    QString current;
};

PrinterState &state()
{
    // Built on the first call, so it is ready however early a caller comes.
    static PrinterState s;
    return s;
}

} // namespace

PrinterListProvider setPrinterListProvider(PrinterListProvider provider)
{
    // The old provider is handed back so that a test can install it again afterwards.
    PrinterListProvider previous = std::move(state().list);
    state().list = std::move(provider);
    return previous;
}

QStringList availablePrinterNames()
{
    return state().list ? state().list() : QPrinterInfo::availablePrinterNames();
}

DefaultPrinterProvider setDefaultPrinterProvider(DefaultPrinterProvider provider)
{
    DefaultPrinterProvider previous = std::move(state().defaultPrinter);
    state().defaultPrinter = std::move(provider);
    return previous;
}

QString currentPrinterName()
{
    if (!state().current.isEmpty())
        return state().current;
    return state().defaultPrinter ? state().defaultPrinter() : QPrinterInfo::defaultPrinterName();
}

void setCurrentPrinterName(const QString &name)
{
    state().current = name;
}

int currentPrinterIndex()
{
    const QString name = currentPrinterName();
    // The match is exact, case included: with printers A and B, B gives 1 and b gives -1.
    return name.isEmpty() ? -1 : int(availablePrinterNames().indexOf(name));
}

void applyCurrentPrinter(QPrinter &printer)
{
    // Reads the chosen name alone; while none is chosen the printer stays as it was constructed.
    const QString name = state().current;
    if (!name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull())
        printer.setPrinterName(name);
}

PrinterSetupDialog setPrinterSetupDialog(PrinterSetupDialog dialog)
{
    PrinterSetupDialog previous = std::move(state().setup);
    state().setup = std::move(dialog);
    return previous;
}

bool showPrinterSetup(QWidget *parent)
{
    if (state().setup)
        return state().setup(currentPrinterName(), parent);
    QPrinter printer(QPrinter::HighResolution);
    // Done before the dialog is built, so that it opens on the current printer.
    applyCurrentPrinter(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Nyomtató beállítása"));
    return dialog.exec() == QDialog::Accepted;
}
