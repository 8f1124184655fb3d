#pragma once
// TfrmKedvOsszeg: the statutory amounts of the latest start year, read only. Right 1044, or
// 1041 with the caption "Öregségi nyugdíjminimum" when opened for the pension minimum without
// a discount. Administrators load rows through the list's import action.

#include "common/ui/lists/BaseZimra.h"

namespace Ui {
class tsKedvOsszeg;
}

class TfrmKedvOsszeg : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmKedvOsszeg(QObject *AOwner, int nUser, int nKedvezmenyID, int nValtozoID, int nFormStyle);
    ~TfrmKedvOsszeg() override;

    int KedvezmenyID() const { return m_nKedvezmenyID; }
    int ValtozoID() const { return m_nValtozoID; }

    void RefreshMaster() override;

protected:
    void FormCreate(QObject *Sender) override;

private:
    std::unique_ptr<Ui::tsKedvOsszeg> ui;
    int m_nKedvezmenyID = 0;
    int m_nValtozoID = 0;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmKedvOsszeg *ShowKedvezmenyFrm(QObject *pOwner, int nUser, int nKedvezmenyID, bool bOneFrm, int nValtozoID);
