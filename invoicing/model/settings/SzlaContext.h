#pragma once
// What the invoicing program remembers while it runs, one per program: the settlement date that
// the issued invoices' "Rendezés..." and the receivables window share, and the day the program
// takes for today (the clock's, unless a test sets one).

#include <QDate>

class SzlaContext {
public:
    static SzlaContext &instance();

    // The remembered settlement date; the main window sets it to today at its creation.
    QDate RendezesDatuma;

    // Today: the set day, else the clock's date.
    static QDate Today();
    // Sets the day taken for today; an invalid date returns to the clock.
    static void SetToday(const QDate &day);
};
