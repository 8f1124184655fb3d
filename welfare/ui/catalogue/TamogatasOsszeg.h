#pragma once
// TframeTamogatasOsszeg: the dated amounts of the legal title the host's list stands on, edited
// in a temporary table of the connection and moved by EllTamogatasOsszegMove (state 1 when a
// title becomes current or its edit is cancelled, 2 after the title is saved, 3 on closing).
// Pension-minimum mode computes an amount from a percentage of the pension minimum valid before
// the row's start, fee mode (kinds 5013, 5037) from a percentage of a fee.

#include "common/ui/lists/BaseFrame.h"
#include "welfare/model/catalogue/TamogatasOsszegService.h"
#include "platform/ui/DesignerForm.h"
#include "ui_TamogatasOsszeg.h"

class TframeTamogatasOsszeg : public TframeBase, public DesignerForm<Ui::TframeTamogatasOsszeg> {
    Q_OBJECT
public:
    explicit TframeTamogatasOsszeg(QWidget *parent = nullptr);

    // Creates the temporary table and opens the frame over the host's titles (JogcimID,
    // MinOsszeg, MaxOsszeg).
    using TframeBase::Open;
    void Open(int nUserID, Dataset *dsJogcim) override;
    // Runs the move routine for the host's current title with the state.
    int RefreshTable(int nState, bool bOpen);
    using TframeBase::RefreshTable;
    void Close() override;

    void setONYMCalcVisible();
    void setTerDijCalcVisible();
    TamogatasOsszegMod Mod() const { return m_mod; }
    int Module() const { return m_nModule; }

    // The two "Számol" buttons: the current row's amount from its percentage.
    void OnymSzamol();
    void TerDijSzamol();

    Dataset *qKeplet = nullptr;
    Dataset *qPenznem = nullptr;

protected:
    void tbFrTableBeforePost(Dataset &DataSet) override;
    void dsFrTableStateChange() override;

private:
    void createDesign();
    void declareFields();
    TMoveProcedure move() const;
    TamogatasOsszegSor readRow() const;
    void writeRow(const TamogatasOsszegSor &row);
    JogcimHatarok hatarok() const;
    void calculate();

    TamogatasOsszegMod m_mod = TamogatasOsszegMod::Nyugdijminimum;
    int m_nModule = 0;
};
