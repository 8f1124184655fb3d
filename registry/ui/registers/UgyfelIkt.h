#pragma once
// TfrmUgyfelIkt "Ügyfelek": the registry's client register, right 22. A reduced form of the
// shared client register over the same client table: personal data, addresses, citizenship,
// contacts and a note. What it does as the shared register does comes from TfrmUgyfelAlap, the
// list, the name and duplicate rules from UgyfelService; the "Cím" page is the shared address
// frame TframeUgyfelCim over the window's own temporary table, the registry's own address rules
// being its program-type variant. Opened from the main window and, as a picker, by the
// registration windows (ShowUgyfelIktDlg).

#include "common/ui/clients/UgyfelCimes.h"

class TfrmUgyfelIkt : public TfrmUgyfelCimes {
    Q_OBJECT
public:
    TfrmUgyfelIkt(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmUgyfelIkt() override;

    // The legal status enables the birth, mother's and birth-name controls ('K' disables them).
    void VisibleByTipusID();

    // --- design ---
    QWidget *tsAllampolgarsag = nullptr;

protected:
    void listaBeallitasok() override;
    void cimUtan() override;
    void openLookups() override;
    void bindControls() override;
    void createActions() override;
    void elsoMegjelenes() override;

    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void mezoFrissites(const QString &name) override;
    void ListAfterInsert(ListPane &pane) override;
    void ListBeforeDelete(ListPane &pane) override;

private:
    void declareFields();
};

// The register as a child of the main window (the open one with bOneFrm).
TfrmUgyfelIkt *ShowUgyfelIktFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Modal picker on szTableID standing on Value (the first row when it is empty or not listed);
// on OK with Kelladat Value becomes the chosen row's szTableID. PostazoID and HaztartasID are
// accepted and not used. Returns the modal result.
int ShowUgyfelIktDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, int PostazoID,
                     int HaztartasID, bool Kelladat);
