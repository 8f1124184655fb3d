#pragma once
// The states of the disposal books ("Selejtezés állapotai", right 11045) and of the
// archive-transfer books ("Levéltározás állapotai", 11046, Leveltarallapotai.h): each row with the
// seven flags the book window applies while a book is in that state. A new state's key is the
// largest + 1 (1 in an empty table), taken inside the save's transaction.

#include "registry/model/archive/SelejtezesService.h"
#include "registry/ui/lists/AllapotZimraIkt.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Selejtezesallapotai.h"

class TfrmKonyvAllapotok : public TfrmAllapotZimraIkt, public DesignerForm<Ui::TfrmKonyvAllapotok> {
    Q_OBJECT
public:
    TfrmKonyvAllapotok(QObject *AOwner, int nUser, int nType, int nFormStyle, SelejtezesService::Allapotok tabla);
    static RegisterDescription Description(SelejtezesService::Allapotok tabla);
};

class TfrmSelejtezesallapotai : public TfrmKonyvAllapotok {
    Q_OBJECT
public:
    TfrmSelejtezesallapotai(QObject *AOwner, int nUser, int nType, int nFormStyle)
        : TfrmKonyvAllapotok(AOwner, nUser, nType, nFormStyle, SelejtezesService::Allapotok::Selejtezes)
    {
    }
};

TfrmSelejtezesallapotai *ShowSelejtezesallapotaiFrm(QObject *pOwner, int nUser, bool bOneFrm);
