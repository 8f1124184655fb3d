#pragma once
// TfrmKedvOsszeg: the statutory amounts of the latest start year, read only. Right 1044, or
// 1041 with the caption "Öregségi nyugdíjminimum" when opened for the pension minimum without
// a discount. Administrators load rows through the list's import action.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_KedvOsszeg.h"

class TfrmKedvOsszeg : public TfrmRegister, public DesignerForm<Ui::tsKedvOsszeg> {
    Q_OBJECT
public:
    TfrmKedvOsszeg(QObject *AOwner, int nUser, int nType, int nFormStyle, int nKedvezmenyID, int nValtozoID);
    // The discounts' amounts; the pension minimum's caption and right replace these.
    static const RegisterDescription &Description();

    int KedvezmenyID() const { return m_nKedvezmenyID; }
    int ValtozoID() const { return m_nValtozoID; }

    void RefreshMaster() override;

protected:
    void RegisterCreate() override;

private:
    int m_nKedvezmenyID = 0;
    int m_nValtozoID = 0;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmKedvOsszeg *ShowKedvezmenyFrm(QObject *pOwner, int nUser, int nKedvezmenyID, bool bOneFrm, int nValtozoID);
