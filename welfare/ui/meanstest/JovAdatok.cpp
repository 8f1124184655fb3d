/*
 * Edits the six category amounts and the total of the work table's current row. The constructor
 * fills the boxes from the fields, pairing box and field by their position in the service's lists.
 * The total is recomputed on request, on OK and on closing, but only OK writes to the row, and it
 * leaves the row unposted.
 */
#include "welfare/ui/meanstest/JovAdatok.h"

#include "welfare/model/repayments/KolcsonService.h"
#include "platform/data/Dataset.h"
#include "ui_JovAdatok.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

// Ordinary and no-break spaces are dropped, so grouped amounts can be read. A blank box gives
// nullopt, which is kept apart from a typed 0: OKExecute clears the field for the first and stores
// 0 for the second.
std::optional<Currency> jovAdatokOsszeg(const QLineEdit *edit)
{
    QString text = edit->text();
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x00A0));
    if (text.isEmpty())
        return std::nullopt;
    return Currency::parse(text);
}

// Shows whole amounts only. As OKExecute writes back what the boxes show, a stored fraction is
// rounded away on OK even if its box was not touched.
QString jovAdatokSzoveg(const std::optional<Currency> &value)
{
    return value ? value->roundedToWhole().toPlainString(0) : QString();
}

} // namespace

TFRMJovAdatok::TFRMJovAdatok(QObject *AOwner, Dataset *work)
    : TfrmBase(AOwner, 0, FormStyleModal),
      m_work(work)
{
    setObjectName(QStringLiteral("FRMJovAdatok"));
    setWindowTitle(QStringLiteral("Jövedelem adatok"));
    SetBorderStyle(bsDialog);
    Ui::TFRMJovAdatok::setupUi(this);
    lbKategoriak = {l0, l1, l2, l3, l4, l5};
    edKategoriak = {ed0, ed1, ed2, ed3, ed4, ed5};
    const QStringList mezok = KolcsonService::KategoriaMezok();
    // Allows one leading minus, then digits and spaces, matching what jovAdatokOsszeg strips
    // before it parses.
    auto *validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9 ]*")), this);
    for (int i = 0; i < 6; ++i) {
        lbKategoriak[i]->setText(KolcsonService::KategoriaRovid(i) + QStringLiteral(": ")
                                 + KolcsonService::KategoriaSzoveg(i));
        lbKategoriak[i]->setWordWrap(true);
        edKategoriak[i]->setValidator(validator);
        const Field *f = m_work->fieldByName(mezok[i]);
        edKategoriak[i]->setText(f->isNull() ? QString() : jovAdatokSzoveg(f->asCurrency()));
    }
    const Field *total = m_work->fieldByName(QStringLiteral("Income"));
    edOsszesen->setReadOnly(true);
    edOsszesen->setText(total->isNull() ? QString() : jovAdatokSzoveg(total->asCurrency()));
    connect(btnOsszesen, &QToolButton::clicked, this, [this] { OsszesenExecute(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OKExecute(); });
    connect(btnMegsem, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
}

void TFRMJovAdatok::OsszesenExecute()
{
    QList<std::optional<Currency>> values;
    for (const QLineEdit *e : edKategoriak)
        values << jovAdatokOsszeg(e);
    edOsszesen->setText(jovAdatokSzoveg(KolcsonService::KategoriaOsszeg(values)));
}

void TFRMJovAdatok::FormClose(QObject *Sender, TCloseAction &Action)
{
    // Refreshes the total box only; the work table is not touched here, so closing without OK
    // leaves the row's values alone.
    OsszesenExecute();
    TfrmBase::FormClose(Sender, Action);
}

void TFRMJovAdatok::OKExecute()
{
    // Recomputed first so that the stored Income matches the boxes even when one was changed after
    // the last press of the total button.
    OsszesenExecute();
    const QStringList mezok = KolcsonService::KategoriaMezok();
    // A row already being inserted or edited keeps its state; edit is called only for a row that
    // is merely being browsed.
    if (!m_work->isEditing())
        m_work->edit();
    for (int i = 0; i < 6; ++i) {
        const auto v = jovAdatokOsszeg(edKategoriak[i]);
        v ? m_work->fieldByName(mezok[i])->setAsCurrency(*v) : m_work->fieldByName(mezok[i])->clear();
    }
    const auto total = jovAdatokOsszeg(edOsszesen);
    total ? m_work->fieldByName(QStringLiteral("Income"))->setAsCurrency(*total)
          : m_work->fieldByName(QStringLiteral("Income"))->clear();
    SetModalResult(IDOK);
}
