#pragma once
// TfrmKonvert "Ellátások besorolása": the benefit-kind classification at first start. The
// office's own kinds not yet classified (left, with their number of grants) are paired one by
// one with the central kinds the law gives (right): "Egyesít" (F5) merges the current local
// kind into the current central one, "Maradék felvétele" takes over the central kinds left.
// One window per program type changes data (a lock held while it is open, on every
// workstation); any other is a read-only view with a red notice. Rules and SQL:
// KonvertService. Right 12092.

#include "common/ui/base/DBBaseForm.h"

#include <memory>
#include "platform/ui/DesignerForm.h"
#include "ui_Konvert.h"

class KonvertService;

class TfrmKonvert : public TfrmDBBase, public DesignerForm<Ui::TfrmKonvert> {
    Q_OBJECT
public:
    TfrmKonvert(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmKonvert() override;

    static QString FigyelmeztetesText();
    static QString FoglaltText();

    // Whether another window (here or on another workstation) holds the program type's lock.
    bool IsKonvert() const { return !m_bLockOwner; }
    void EgyesitExecute();
    void MaradekExecute();

    // --- design ---
    Dataset *qEredeti = nullptr;
    Dataset *qCel = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;

private:
    void openLists();
    void parositas();
    void releaseLock();

    int m_nProgramType = 0;
    bool m_bLockOwner = false;
    std::unique_ptr<KonvertService> m_service;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmKonvert *ShowKonvertFrm(QObject *pOwner, int nUser, bool bOneFrm);
