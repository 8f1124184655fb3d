// TfrmFoszamosIktatas: the document list's events handed to its own class (FoszamIratLista) and
// the document's remedies (FoszamJogorvoslat).

#include "registry/ui/registration/FoszamosIktatas.h"

#include "registry/ui/registration/FoszamIratLista.h"
#include "registry/ui/registration/FoszamJogorvoslat.h"
#include "registry/ui/registration/FoszamMuveletek.h"

void TfrmFoszamosIktatas::jogorvoslatBekotese()
{
    // Needs dsDetail to exist already. Database errors of the remedies are passed to the window's
    // own handler.
    m_jogorvoslat = new FoszamJogorvoslat(dsDetail, this,
                                          [this](const DatasetError &e) { HandleDatabaseErrors(e.code(), e.message()); });
    // The window shares the record held by m_jogorvoslat, so both names mean the same dataset.
    quJogorvoslat = m_jogorvoslat->rekord();
}

// Gives an empty map until jogorvoslatBekotese has run.
QVariantMap TfrmFoszamosIktatas::JogorvoslatErtekei()
{
    return m_jogorvoslat ? m_jogorvoslat->ertekek() : QVariantMap();
}

void TfrmFoszamosIktatas::UjAlszamBejott()
{
    m_iratLista->UjAlszamBejott();
}

bool TfrmFoszamosIktatas::AlszamMentes()
{
    return m_iratLista->AlszamMentes();
}

qint64 TfrmFoszamosIktatas::AlszamPostazoID() const
{
    return m_iratLista->postazoID();
}

// The document list is told before the base class handles the cancel, so elvetesElott must not
// count on the base's work being done.
void TfrmFoszamosIktatas::ListBeforeCancel(ListPane &pane)
{
    if (&pane != masterPane())
        m_iratLista->elvetesElott();
    TfrmBaseMasterDetailZimraIkt::ListBeforeCancel(pane);
}

void TfrmFoszamosIktatas::KolcsonzesExecute()
{
    m_muveletek->KolcsonzesExecute();
}
