/*
 * Bundles four callbacks that open the welfare reports and the income summary, and hands the
 * bundle over to UgyfelNyomtato.
 */
#include "welfare/ui/lists/UgyfelNyomtatas.h"

#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/meanstest/JovedelemOsszesito.h"
#include "welfare/ui/lists/QrTorzslap.h"
#include "welfare/ui/lists/UgyfelListaRpt.h"

void installUgyfelNyomtatasok()
{
    UgyfelNyomtatasok n;
    // Only this callback passes a result back; the other three discard what the preview or the
    // dialog returns.
    n.torzslap = [](QObject *owner, int ugyfelId, bool print) { return PrintUgyfTorszlap(owner, ugyfelId, print); };
    n.lista = [](QObject *owner, int user, Dataset *lista) { PreviewUgyfelListaRpt(owner, user, lista); };
    n.cimLista = [](QObject *owner, int user, const QList<int> &ids) { PreviewUgyfelcimListaRpt(owner, user, ids); };
    n.jovedelemOsszesito = [](QObject *owner, int ugyfelId) {
        FormPtr<TFRMJovedelemOsszesito> form(TFRMJovedelemOsszesito::CreateEx(owner, ugyfelId));
        form->ShowModal();
    };
    UgyfelNyomtato::setNyomtatasok(std::move(n));
}
