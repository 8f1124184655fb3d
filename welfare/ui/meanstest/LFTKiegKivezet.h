#pragma once
// Tfrm_LFTKiegKivezet "Kiegészítések kivezetése az LFT-ből": the explanation and the choice of
// the month (April, proposed, or March of 2012) from which the supplements leave the running
// housing-support grants. "Rendben" hands the month to the runner (the main window's
// conversion machinery: right, "IGEN", one transaction, audit row); when it saved, the dialog
// tells "A művelet befejeződött!" and closes with OK.

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class Tfrm_LFTKiegKivezet;
}

// Runs ell_LFTKiegKIvezetes for the month (3 or 4); true when the work was saved.
using LFTKiegFuttato = std::function<bool(int honap)>;

class Tfrm_LFTKiegKivezet : public QDialog {
    Q_OBJECT
public:
    Tfrm_LFTKiegKivezet(QWidget *AOwner, LFTKiegFuttato futtato);
    ~Tfrm_LFTKiegKivezet() override;

    // The month of the chosen option.
    int Honap() const;
    void Rendben();

private:
    std::unique_ptr<Ui::Tfrm_LFTKiegKivezet> ui;
    LFTKiegFuttato m_futtato;
};

int ShowLFTKiegKivezetDlg(QObject *pOwner, int nUser, bool bOneFrm, const LFTKiegFuttato &futtato);
