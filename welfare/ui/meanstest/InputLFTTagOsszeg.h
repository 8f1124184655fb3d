#pragma once
// TfInputLFTTagOsszeg ("Jövedelmi adatok"): one household member's monthly income in six
// categories, its total and its four marks, edited for the means-test calculators.

#include <QDialog>
#include <memory>

namespace Ui {
class TfInputLFTTagOsszeg;
}
class QLineEdit;

// One member's values: whole forints and the marks.
struct TLFTCalcOsszegek {
    qint32 MV = 0;
    qint32 TS = 0;
    qint32 TP = 0;
    qint32 NY = 0;
    qint32 ONK = 0;
    qint32 E = 0;
    qint32 OSSZ = 0;
    bool kell = false;
    // minor, raised ratio, raises a child alone
    bool AranyModositok[3] = {false, false, false};
};

class TfInputLFTTagOsszeg : public QDialog {
    Q_OBJECT
public:
    explicit TfInputLFTTagOsszeg(QWidget *AOwner = nullptr);
    ~TfInputLFTTagOsszeg() override;

    // The title text and the record's values into the fields.
    void Init(const QString &txt, const TLFTCalcOsszegek &Osszegek);
    // The fields' amounts rounded half to even and the marks.
    TLFTCalcOsszegek Osszegek() const;

    QLineEdit *amountField(int index) const; // 0 MV ... 5 E
    QLineEdit *totalField() const;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void osszegez();

    std::unique_ptr<Ui::TfInputLFTTagOsszeg> ui;
};

namespace InputLFTTagOsszeg {
// Shows the dialog with the title and the record; true on OK, the record then holding the
// dialog's values; otherwise the record is left as it was.
bool ShowModal(const QString &txt, TLFTCalcOsszegek &Osszegek);
} // namespace InputLFTTagOsszeg
