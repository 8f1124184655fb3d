#pragma once
// TfrmCsoportFelv "Csoportos számla rögzítés" (right 5009): the ordinary invoices the register
// put into the group table (number, name, address, settlement, payment mode), of which the
// clerk deletes those not to be issued again, and the three dates, today at first. "Számlák
// rögzítése" asks the copies, makes a working invoice of each row (SzlaCsoportFelv) and finishes
// them all or none through the engine, then closes with OK. When the batch is not finished the
// rows stand as before and the window stays. The table goes with the window.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_CsoportFelv.h"

class TfrmCsoportFelv : public TfrmRegister, public DesignerForm<Ui::TfrmCsoportFelv> {
    Q_OBJECT
public:
    TfrmCsoportFelv(QObject *AOwner, int nUser, int nType, int nFormStyle, const QString &tabla);
    ~TfrmCsoportFelv() override;
    static constexpr int Jog = 5009;

    // "Számlák rögzítése".
    void Rogzites();

protected:
    void RegisterCreate() override;

private:
    static RegisterDescription Leiras(const QString &tabla);
    QString m_tabla;
};

// The window on the group table tabla (CsoportFelv::Letrehozas), shown modally; the table is
// dropped with it. The modal result (1 when the invoices were issued).
int ShowCsoportFelv(QObject *pOwner, int nUser, const QString &tabla);
