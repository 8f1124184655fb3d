#pragma once
// TqrSzuloGyermekLista, "Képviselő - képviselt lista": per benefit and title the
// representatives with their family number, and under each the children they represent with
// their grant. The layout follows the columns the statement delivers: captions over missing
// columns stay off, the address row and the decision row go with their columns, the four
// status flags add the disadvantaged-status rows. The family number grows when the printed
// name or birth date of the representative differs from the one printed before, so the
// same person under another benefit, or repeated on a new page, keeps the number.

#include "welfare/ui/lists/ListaQRBase.h"

class TqrSzuloGyermekLista : public TqrListaBase {
    Q_OBJECT
public:
    explicit TqrSzuloGyermekLista(TListaParams *params);

    ReportBand *GroupHeaderBand2 = nullptr; // one representative
    ReportLabel *qrlCsaladSzam = nullptr;

    int CsaladSzam() const { return m_csaladSzam; }

protected:
    void FormCreate(QObject *Sender) override;
    void ApplyFields() override;

private:
    void kepviseloSorszam();

    // Labels of the header and the bands by row, moved as the rows present require.
    QList<ReportLabel *> m_fejGyermek, m_fejHatarozat, m_hatarozat, m_fejStatusz1, m_fejStatusz2, m_statusz1,
        m_statusz2;
    ReportLabel *m_fejCim = nullptr;
    ReportLabel *m_kepvCim = nullptr;
    ReportLabel *m_fejSzuletett = nullptr, *m_fejSzulHely = nullptr, *m_fejAnyja = nullptr;
    ReportLabel *m_fejStatusz = nullptr, *m_fejKezdete = nullptr, *m_fejVege = nullptr, *m_fejOka = nullptr,
                *m_fejIntezmeny = nullptr;
    ReportLabel *m_statusz = nullptr, *m_kezdete = nullptr, *m_vege = nullptr, *m_oka = nullptr, *m_intezmeny = nullptr;

    int m_csaladSzam = 0;
    QString m_nev, m_elozoNev, m_szulIdo, m_elozoSzulIdo;
};

// Creates the report from the parameters, lets the application repaint, prints it (bPrint)
// or shows the modal preview, and frees it.
bool PrintSzuloGyermekLista(TListaParams *params, bool bPrint);
