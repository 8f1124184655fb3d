#pragma once
// TqrNevsor, the names list ("Névsor"): a line per row with the name, the date of birth and
// the additional data, a second line with the mother's name and the address when the
// statement has them, and the disadvantaged-status lines the flags ask for.

#include "welfare/ui/lists/ListaQRBase.h"

class TqrNevsor : public TqrListaBase {
    Q_OBJECT
public:
    explicit TqrNevsor(TListaParams *params);

    ReportBand *ChildBand1 = nullptr; // second header line
    ReportBand *ChildBand2 = nullptr; // second detail line

protected:
    void ApplyFields() override;

private:
    QList<ReportLabel *> m_allapot, m_kezdet, m_ok, m_intezmeny;
};

bool PrintNevsorReport(TListaParams *params, bool bPrint);
