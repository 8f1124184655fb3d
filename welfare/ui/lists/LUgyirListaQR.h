#pragma once
// TqrUgyirLista, the grant list ("Részletes lista"): two rows per grant, a third with the
// register decision ids, the housing-support figures or the institution as the flags ask,
// and the amount column with its carry-over and total.

#include "welfare/ui/lists/ListaQRBase.h"

class TqrUgyirLista : public TqrListaBase {
    Q_OBJECT
public:
    explicit TqrUgyirLista(TListaParams *params);

    ReportLabel *qrlFogySzam = nullptr; // the consumer column's header
    ReportLabel *qrFogySzam = nullptr;

protected:
    void ApplyFields() override;

private:
    QList<ReportLabel *> m_megallapitas, m_megszuntetes, m_szunElbiralas, m_fogye, m_intezmeny;
};

bool PrintUgyirListaReport(TListaParams *params, bool bPrint);
