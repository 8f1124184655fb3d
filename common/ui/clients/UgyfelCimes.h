#pragma once
// A reduced client window whose "Cím" page is the shared address frame TframeUgyfelCim over the
// window's own work table: the page, its loading as the list moves, its checks before the save
// and its write-back inside the client's transaction. The registry's clients and the invoicing
// customers are such windows.

#include "common/ui/clients/UgyfelAlap.h"

class TframeUgyfelCim;

class TfrmUgyfelCimes : public TfrmUgyfelAlap {
    Q_OBJECT
public:
    TfrmUgyfelCimes(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmUgyfelCimes() override;

    TframeUgyfelCim *CimFrame() const { return m_cim; }

protected:
    // Puts the address frame on the "Cím" page (tsCim, after kozosVezerlok); moveRoutine, when
    // given, moves an address to another client. Leaving the page is refused while an address is
    // edited; choosing it while a client is browsed loads that client's addresses.
    void cimLapKeszites(const QString &moveRoutine = QString());
    // Opens the frame's work table (in FormCreate).
    void cimMegnyitas();
    // The addresses of the current client into the work table (none for a new one).
    void loadCim();
    // At least one address, one primary (the only one becomes it); stops the save otherwise.
    void cimEllenorzes();
    // Called once, at the first showing, after the family-name filter took the focus.
    virtual void elsoMegjelenes() { }

    void FormDestroy(QObject *Sender) override;
    void showEvent(QShowEvent *event) override;
    void ListAfterOpen(ListPane &pane) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void MasterPostInTransaction() override;
    bool cimSzerkesztesben() const override;
    bool cimFuggoMentese() override;
    void cimKotelezoSzinez(bool red) override;

private:
    TframeUgyfelCim *m_cim = nullptr;
    int m_lap = -1;
    bool m_shown = false;
};
