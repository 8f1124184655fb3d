#pragma once
// TamFelvValasztok: the "..." pickers of the child-protection grant window: the beneficiary
// (given the grant's end), the representative, the payee, the application, the case officer,
// the reason, the legal persons and the other measure, each the register's dialog with the
// field's value, written on OK while the grant is edited; and the per-capita income of the
// decision, the termination and a review from the co-residents dialog.

#include <QVariant>
#include <functional>

class Dataset;
class TfrmTamFelv;
namespace TamFelvGyvSzabalyService {
struct EgyfoJovEredmeny;
}

class TamFelvValasztok {
public:
    explicit TamFelvValasztok(TfrmTamFelv &w)
        : m_w(w)
    {
    }

    // The pickers' actions on their buttons.
    void letrehozas();

private:
    // A register's dialog with the current value; on OK the field while editing. The dialog may
    // say the list needs no reopening; beirhato false only shows the register.
    void valaszto(const char *mezoNev, Dataset *lista, const std::function<int(QVariant &, bool &frissit)> &dialog,
                  bool beirhato = true);
    void ugyfelValaszto();
    void kerelemValaszto();
    // The income of the kind into the grant's row (1 decision, 2 termination) or the review's.
    void egyFoJovedelem(int fajta);
    void felulvizsgalatJovedelem();
    // The co-residents dialog for the income of the kind after the rules' checks; the
    // per-capita income on OK.
    bool egyFoJovKeres(int fajta, TamFelvGyvSzabalyService::EgyfoJovEredmeny &r);

    TfrmTamFelv &m_w;
};
