#pragma once
// The registry's processing date ("Feldolgozás dátuma") and mode, as every registry window
// reads them: the date (today at every start, never stored), its year (the default working
// year of the year-bound windows) and the institutional mode (the DBParams integer
// "IntezmenyiIktato" exactly 1). The main window sets them; a year-bound window copies the year
// when it is created and keeps it. Tests set them directly.

#include <QDate>

class TavrinContext {
public:
    // The processing date: a date without time.
    QDate GetIktatasDatuma() const { return m_datum; }
    // Sets the date (its date part); the year follows.
    void SetIktatasDatuma(const QDate &datum);
    int IktatasEve() const { return m_datum.year(); }

    bool IntezmenyiIktato() const { return m_intezmenyi; }
    void SetIntezmenyiIktato(bool on) { m_intezmenyi = on; }

private:
    QDate m_datum = QDate::currentDate();
    bool m_intezmenyi = false;
};

// The running program's values; today and local-government mode until the main window sets them.
TavrinContext &tavrinContext();

// Whether a DBParams value of "IntezmenyiIktato" means the institutional mode: exactly 1.
inline bool IsIntezmenyiIktato(int value)
{
    return value == 1;
}
