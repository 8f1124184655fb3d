/*
 * Edits one set of six amounts, their total and four marks in a modal dialog. ShowModal copies the
 * record into the widgets with Init, and after OK reads them back with Osszegek; in between the
 * widgets hold the state. Each change of an amount recomputes the total, and accept keeps the
 * dialog open while an amount is unreadable or out of range.
 */
#include "welfare/ui/base/SzocGyvCaptions.h"
#include "welfare/ui/meanstest/InputLFTTagOsszeg.h"

#include "welfare/model/meanstest/FogyEgysegService.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "platform/core/Currency.h"
#include "platform/core/MessageBox.h"
#include "ui_InputLFTTagOsszeg.h"

#include <QApplication>
#include <algorithm>
#include <limits>

namespace {

// A typed amount: empty reads as 0; nullopt when the text is no number.
std::optional<Currency> ertek(const QLineEdit *e)
{
    // Trimming first makes a field of nothing but blanks count as empty, and so as 0.
    const QString text = e->text().trimmed();
    if (text.isEmpty())
        return Currency();
    return Currency::parse(text);
}

// "#,##0": whole forints grouped by blanks.
QString egesz(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    // Works from the right, so earlier insertions do not shift later positions: 1234567 has seven
    // digits, blanks go in at 4 and then at 1, giving 1 234 567. Stopping above 0 keeps 123456
    // from getting a leading blank.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Unreadable text becomes 0. The clamp matters for the total, since six valid amounts can add up
// to more than a qint32 holds: 4000000000 comes out as 2147483647 instead of wrapping round.
qint32 egeszre(const std::optional<Currency> &c)
{
    const qint64 v = kerekitesParosra(c.value_or(Currency())).truncated();
    return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace

TfInputLFTTagOsszeg::TfInputLFTTagOsszeg(QWidget *AOwner)
    : QDialog(AOwner),
      ui(std::make_unique<Ui::TfInputLFTTagOsszeg>())
{
    ui->setupUi(this);
    setFixedSize(605, 463);
    SetJovedelemCaptions(ui->lMV, ui->lTS, ui->lTP, ui->lNY, ui->lONK, ui->lE);
    for (int i = 0; i < 6; ++i)
        connect(amountField(i), &QLineEdit::textChanged, this, [this] { osszegez(); });
    connect(ui->bOK, &QPushButton::clicked, this, &TfInputLFTTagOsszeg::accept);
    connect(ui->bCancel, &QPushButton::clicked, this, &TfInputLFTTagOsszeg::reject);
}

TfInputLFTTagOsszeg::~TfInputLFTTagOsszeg() = default;

QLineEdit *TfInputLFTTagOsszeg::amountField(int index) const
{
    // This order is shared by the value array in Init, the target array in Osszegek and the label
    // array in accept; change them together. The index is not checked and must be 0 to 5.
    QLineEdit *fields[] = {ui->ceMV, ui->ceTS, ui->ceTP, ui->ceNY, ui->ceONK, ui->ceE};
    return fields[index];
}

QLineEdit *TfInputLFTTagOsszeg::totalField() const
{
    return ui->ceOssz;
}

void TfInputLFTTagOsszeg::Init(const QString &txt, const TLFTCalcOsszegek &o)
{
    ui->ENevSzul->setText(txt);
    const qint32 values[] = {o.MV, o.TS, o.TP, o.NY, o.ONK, o.E};
    for (int i = 0; i < 6; ++i)
        amountField(i)->setText(egesz(values[i]));
    // Written after the amounts because setting those fires osszegez. This way the record's own
    // total is shown, even if it differs from the sum, until an amount changes.
    ui->ceOssz->setText(egesz(o.OSSZ));
    ui->CBKell->setChecked(o.kell);
    ui->CBKiskoru->setChecked(o.AranyModositok[0]);
    ui->CBEmeltArany->setChecked(o.AranyModositok[1]);
    ui->CBEgyedulNevel->setChecked(o.AranyModositok[2]);
}

// One unreadable amount sets the shown total to 0 instead of adding up the rest. Rounding happens
// once, after the addition: two halves give a total of 1, although each of them alone is stored as
// 0.
void TfInputLFTTagOsszeg::osszegez()
{
    Currency sum;
    for (int i = 0; i < 6; ++i) {
        const std::optional<Currency> v = ertek(amountField(i));
        if (!v) {
            ui->ceOssz->setText(QStringLiteral("0"));
            return;
        }
        sum += *v;
    }
    ui->ceOssz->setText(egesz(kerekitesParosra(sum).truncated()));
}

TLFTCalcOsszegek TfInputLFTTagOsszeg::Osszegek() const
{
    TLFTCalcOsszegek o;
    qint32 *targets[] = {&o.MV, &o.TS, &o.TP, &o.NY, &o.ONK, &o.E};
    for (int i = 0; i < 6; ++i)
        *targets[i] = egeszre(ertek(amountField(i)));
    // Taken from the total box and not added up again, so a dialog confirmed without changes hands
    // back the total it was given.
    o.OSSZ = egeszre(ertek(ui->ceOssz));
    o.kell = ui->CBKell->isChecked();
    o.AranyModositok[0] = ui->CBKiskoru->isChecked();
    o.AranyModositok[1] = ui->CBEmeltArany->isChecked();
    o.AranyModositok[2] = ui->CBEgyedulNevel->isChecked();
    return o;
}

void TfInputLFTTagOsszeg::accept()
{
    QLabel *labels[] = {ui->lMV, ui->lTS, ui->lTP, ui->lNY, ui->lONK, ui->lE};
    const Currency max = Currency::fromInt(std::numeric_limits<qint32>::max());
    // Empty fields pass, as they are stored as 0. The range is tested on the typed value before
    // rounding, and the first failing field gets the focus while the dialog stays open.
    for (int i = 0; i < 6; ++i) {
        if (amountField(i)->text().trimmed().isEmpty())
            continue;
        const std::optional<Currency> v = ertek(amountField(i));
        if (!v || *v < Currency() || *v > max) {
            ShowWarningMessage(QStringLiteral("Az alábbi étéknek 0 és 2147483647 közé kell esnie:\r")
                               + labels[i]->text());
            amountField(i)->setFocus();
            return;
        }
    }
    QDialog::accept();
}

void TfInputLFTTagOsszeg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->ceMV->setFocus();
    ui->ceMV->selectAll();
}

bool InputLFTTagOsszeg::ShowModal(const QString &txt, TLFTCalcOsszegek &Osszegek)
{
    TfInputLFTTagOsszeg dlg(QApplication::activeWindow());
    dlg.Init(txt, Osszegek);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    Osszegek = dlg.Osszegek();
    return true;
}
