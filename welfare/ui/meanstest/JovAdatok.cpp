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

std::optional<Currency> jovAdatokOsszeg(const QLineEdit *edit)
{
    QString text = edit->text();
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x00A0));
    if (text.isEmpty())
        return std::nullopt;
    return Currency::parse(text);
}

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
    Ui::TFRMJovAdatok ui;
    ui.setupUi(this);
    lbKategoriak = {ui.l0, ui.l1, ui.l2, ui.l3, ui.l4, ui.l5};
    edKategoriak = {ui.ed0, ui.ed1, ui.ed2, ui.ed3, ui.ed4, ui.ed5};
    edOsszesen = ui.edOsszesen;
    btnOsszesen = ui.btnOsszesen;
    btnOK = ui.btnOK;
    btnMegsem = ui.btnMegsem;
    const QStringList mezok = KolcsonService::KategoriaMezok();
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
    OsszesenExecute();
    TfrmBase::FormClose(Sender, Action);
}

void TFRMJovAdatok::OKExecute()
{
    OsszesenExecute();
    const QStringList mezok = KolcsonService::KategoriaMezok();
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
