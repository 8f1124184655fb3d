#pragma once
// TfrmCalcTTLAKKeplet "Települési lakásfenntartási(lakhatási) támogatás számolása képlettel":
// the housing-maintenance support formula on typed-in figures, with the ratio row of today;
// nothing is read from a household and nothing is stored. The adding panel sums up to 50
// typed amounts into the total income. TM, the calculated and the payable amount never show
// below 0.

#include "welfare/ui/meanstest/LakasFenntartLap.h"

#include <QDate>
#include <QDialog>
#include <memory>

namespace Ui {
class TfrmCalcTTLAKKeplet;
}
class OsszeadasPanel;
class QTableWidget;

class TfrmCalcTTLAKKeplet : public QDialog {
    Q_OBJECT
public:
    TfrmCalcTTLAKKeplet(QWidget *AOwner, const LakasFenntartLap::Kezdo &kezdo);
    ~TfrmCalcTTLAKKeplet() override;

    LakasFenntartLap *lap() const;
    QTableWidget *osszeadas() const;
    void Osszegzes();
    void Torles();
    void done(int r) override;

private:
    std::unique_ptr<Ui::TfrmCalcTTLAKKeplet> ui;
    OsszeadasPanel *m_osszeadas = nullptr;
};

// The user's remembered upper limit (percent of the pension minimum), 250 when missing.
int readLFTFHAT();
void writeLFTFHAT(int value);

// The standalone calculator from the main window: modal, freed afterwards; writes nothing back
// and returns the modal result. The pension minimum is that of dtDatum.
int ShowCalcTTLAKKeplet(QObject *pOwner, const QDate &dtDatum = QDate::currentDate());
