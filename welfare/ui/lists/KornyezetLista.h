#pragma once
// Tfrm_KornyezetLista "Környezet vizsgálat listázása": the grants whose environment check is
// planned in a range, or whose first, repeated or last study fell into one (optionally with a
// given result), previewed as the study report or exported. The statements are in
// KornyezetListaService.

#include "common/ui/base/DBBaseForm.h"
#include "platform/ui/DesignerForm.h"
#include "ui_KornyezetLista.h"

class Tfrm_KornyezetLista : public TfrmDBBase, public DesignerForm<Ui::Tfrm_KornyezetLista> {
    Q_OBJECT
public:
    Tfrm_KornyezetLista(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The mode the controls give: 1 planned, 2 first, 3 repeated, 4 last study.
    int Mod() const;
    // Builds and opens the query; false (and the message) without rows.
    bool Lekerdezes();
    void Nyomtatas();
    void Export();

    Dataset *quLista = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    void enableControls();
};

Tfrm_KornyezetLista *ShowKornyezetListaFrm(QObject *pOwner, int nUser, bool bOneFrm);
