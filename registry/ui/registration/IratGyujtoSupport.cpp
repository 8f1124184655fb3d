/*
 * Sets up the shared read-only list window and keeps the chosen document in step with its lists.
 * After the base has handled an open or a scroll, ChosenFromDetail runs, so a derived window can
 * read the current row again.
 */
#include "registry/ui/registration/IratGyujtoSupport.h"

#include "registry/model/registration/IratGyujtoService.h"

TfrmIratGyujtoAlap::TfrmIratGyujtoAlap(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    setWindowTitle(IratGyujtoService::Cim);
    SetTag(IratGyujtoService::Jog);
    actSugo->setVisible(false);
    iratgyujto::SzerkeszthetoEvDoboz(*this, this);
}

void TfrmIratGyujtoAlap::ReadOnlyLists()
{
    SetCanInsert(false);
    SetCanModify(false);
    SetCanInsertDetail(false);
    SetCanModifyDetail(false);
    SetCanOKEmptyDetail(true);
    SetMasterSort(1);
    SetDetailSort(1);
    SetColumnsAutoSort(true);
    masterPane()->commandTimeout = 5000;
}

void TfrmIratGyujtoAlap::ListAfterOpen(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterOpen(pane);
    if (&pane == detailPane())
        ChosenFromDetail();
}

void TfrmIratGyujtoAlap::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterScroll(pane);
    // A case without documents has no detail row to scroll onto, so the case list's own scroll
    // must trigger the reading that empties the choice.
    if (&pane == detailPane() || !quDetail->isActive() || quDetail->isEmpty())
        ChosenFromDetail();
}
