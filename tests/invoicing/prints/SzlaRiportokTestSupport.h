#pragma once
// The program's own invoice prints (the A4 invoice and the three-in-one form) while the object
// lives; the prints registered before are put back afterwards.

#include "invoicing/model/engine/SzlaDM.h"
#include "invoicing/ui/prints/QRSzamla.h"

class ProgramSzlaRiportok {
public:
    ProgramSzlaRiportok()
        : m_szamla(setSzlaRiport(SzlaRiport::Szamla, {})),
          m_harom(setSzlaRiport(SzlaRiport::HaromAzEgyben, {}))
    {
        registerSzlaRiportok();
    }
    ~ProgramSzlaRiportok()
    {
        setSzlaRiport(SzlaRiport::Szamla, m_szamla);
        setSzlaRiport(SzlaRiport::HaromAzEgyben, m_harom);
    }
    ProgramSzlaRiportok(const ProgramSzlaRiportok &) = delete;
    ProgramSzlaRiportok &operator=(const ProgramSzlaRiportok &) = delete;

private:
    SzlaRiportFn m_szamla, m_harom;
};
