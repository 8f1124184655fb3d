/*
 * Lets the user enter income amounts in six boxes and shows their running sum. Init fills the
 * boxes before the dialog is shown, each text change recalculates the total, and the caller reads
 * the values back through Ertekels's counterpart getters once the dialog is accepted. The boxes
 * hold the only copy of the amounts.
 */
#include "welfare/ui/base/SzocGyvCaptions.h"
#include "welfare/ui/catalogue/JovOsszetevok.h"

#include "welfare/model/base/SzocGyvCommon.h"
#include "ui_JovOsszetevok.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

TFrmJovOsszetevok::TFrmJovOsszetevok(QWidget *AOwner)
    : QDialog(AOwner),
      ui(std::make_unique<Ui::TFrmJovOsszetevok>())
{
    ui->setupUi(this);
    SetJovedelemCaptions(ui->lMV, ui->lTS, ui->lTP, ui->lNY, ui->lONK, ui->lE);
    // Whole numbers (an income may be negative).
    auto *egesz = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,12}")), this);
    // The enum order ties the loop index to a box and to a position in the value lists. Twelve
    // digits per box keep the sum of six far inside qint64.
    for (int i = 0; i < KategoriaCount; ++i) {
        box(Kategoria(i))->setValidator(egesz);
        connect(box(Kategoria(i)), &QLineEdit::textChanged, this, [this] { osszegez(); });
    }
    ui->cbKell->installEventFilter(this);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the total once, as no textChanged has fired yet.
    osszegez();
}

TFrmJovOsszetevok::~TFrmJovOsszetevok() = default;

QLineEdit *TFrmJovOsszetevok::box(Kategoria k) const
{
    // The order must match Kategoria, because the enum value is the index.
    QLineEdit *boxes[] = {ui->edMV, ui->edTS, ui->edTP, ui->edNY, ui->edONK, ui->edE};
    return boxes[k];
}

QLineEdit *TFrmJovOsszetevok::osszesenBox() const
{
    return ui->edOsszesen;
}

void TFrmJovOsszetevok::Init(const QList<qint64> &ertekek, bool kell, Kategoria fokusz)
{
    // A list shorter than six gives 0 for the missing positions.
    for (int i = 0; i < KategoriaCount; ++i)
        box(Kategoria(i))->setText(QString::number(ertekek.value(i)));
    ui->cbKell->setChecked(kell);
    // Kept until showEvent, which sets the focus.
    m_fokusz = fokusz;
}

QList<qint64> TFrmJovOsszetevok::Ertekek() const
{
    QList<qint64> out;
    // An empty box or a lone minus sign converts to 0.
    for (int i = 0; i < KategoriaCount; ++i)
        out << box(Kategoria(i))->text().toLongLong();
    return out;
}

qint64 TFrmJovOsszetevok::Osszesen() const
{
    return ui->edOsszesen->text().toLongLong();
}

bool TFrmJovOsszetevok::Kell() const
{
    return ui->cbKell->isChecked();
}

void TFrmJovOsszetevok::osszegez()
{
    qint64 sum = 0;
    for (qint64 v : Ertekek())
        sum += v;
    ui->edOsszesen->setText(QString::number(sum));
}

void TFrmJovOsszetevok::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    box(m_fokusz)->setFocus();
    // Selected text is replaced by the first key typed.
    box(m_fokusz)->selectAll();
}

bool TFrmJovOsszetevok::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on the check box closes with OK too.
    if (watched == ui->cbKell && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
