#pragma once
// Returned payments. TfrmVisszaerkezesoka "Visszaérkezés okai" and TfrmVisszaErkezesIntezkedese
// "Visszaérkezés utáni intézkedések": the two code tables of one layout; a row added here is
// marked as ours ("Nem módosítható") and a name the table already holds is refused.
// TfrmVisszaerkezo "Visszaérkező összegek": the returned amounts, which come from outside the
// program: their reason and measure are chosen here, a row can be deleted, none added.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Visszaerkezo.h"
#include "ui_VisszaerkezesKod.h"

class TfrmVisszaerkezesKod : public TfrmRegister, public DesignerForm<Ui::TfrmVisszaerkezesKod> {
    Q_OBJECT
public:
    TfrmVisszaerkezesKod(QObject *AOwner, int nUser, int nType, int nFormStyle, const RegisterDescription &description);
};

class TfrmVisszaerkezesoka : public TfrmVisszaerkezesKod {
    Q_OBJECT
public:
    TfrmVisszaerkezesoka(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();
};

class TfrmVisszaErkezesIntezkedese : public TfrmVisszaerkezesKod {
    Q_OBJECT
public:
    TfrmVisszaErkezesIntezkedese(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();
};

class TfrmVisszaerkezo : public TfrmRegister, public DesignerForm<Ui::TfrmVisszaerkezo> {
    Q_OBJECT
public:
    TfrmVisszaerkezo(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // Design
    Dataset *quOka = nullptr, *quIntezkedes = nullptr;
    DataSource *dsOka = nullptr, *dsIntezkedes = nullptr;

protected:
    void RegisterCreate() override;
};

// Children of the main window (the open one with bOneWindow).
TfrmVisszaerkezesoka *ShowVisszaerkezesokaFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
TfrmVisszaErkezesIntezkedese *ShowVisszaErkezesIntezkedeseFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
TfrmVisszaerkezo *ShowVisszaerkezoFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
