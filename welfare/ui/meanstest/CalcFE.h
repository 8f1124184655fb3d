#pragma once
// TfrmCalcFE "Egy fogyasztási egységre jutó jövedelem számítása": the consumption-unit rule on
// typed-in figures, with the ratio row of today; nothing is read from a household and nothing
// is stored. The adding panel sums up to 50 typed amounts into the total income.

#include <QDate>
#include <QDialog>
#include <memory>
#include <optional>

#include "welfare/model/meanstest/FogyEgysegService.h"

namespace Ui {
class TfrmCalcFE;
}
class QLineEdit;
class QTableWidget;

// The adding panel of the standalone calculators: its cells take digits only (any other key
// clears the cell after the message) and Osszeg sums the non-empty whole-number cells.
class OsszeadasPanel : public QObject {
    Q_OBJECT
public:
    explicit OsszeadasPanel(QTableWidget *sgOsszeadas);

    qint64 Osszeg() const;
    void Torles();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableWidget *m_sg;
};

class TfrmCalcFE : public QDialog {
    Q_OBJECT
public:
    TfrmCalcFE(QWidget *AOwner, const std::optional<FogyArany> &arany, const QDate &dtDatum);
    ~TfrmCalcFE() override;

    static QString HibasCella();

    QLineEdit *field(const char *name) const;
    QTableWidget *osszeadas() const;
    bool FogyMod() const { return m_fogyMod; }
    // The adding panel: sums the non-empty whole-number cells into the total and closes.
    void Osszegzes();
    void Torles();

private:
    void szamol(bool egysegGepelve);

    std::unique_ptr<Ui::TfrmCalcFE> ui;
    OsszeadasPanel *m_osszeadas = nullptr;
    std::optional<FogyArany> m_arany;
    bool m_fogyMod = true;
    bool m_szamol = false;
};

// The standalone calculator from the main menu: modal, freed afterwards; writes none of its out
// arguments and returns the modal result (1: "Bezárás").
int ShowCalcFE(QObject *pOwner, const QDate &dtDatum = QDate::currentDate());
