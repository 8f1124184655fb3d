/*
 * Computes income per consumption unit from typed figures, and supplies the adding panel that the
 * housing support calculator also uses. A change in an input field leads to szamol, which reads
 * all the fields again and writes the derived ones, with m_szamol stopping its own writes from
 * calling it again. The panel watches the keys of its grid and cell editors, and its sum enters
 * the calculation through the total income field. ShowCalcFE fetches the ratio row when there is a
 * connection and runs the dialog modally.
 */
#include "welfare/ui/meanstest/CalcFE.h"

#include "common/model/base/DataModule.h"
#include "platform/core/MessageBox.h"
#include "ui_CalcFE.h"

#include <QApplication>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// The cell editors of the adding panel report their keys to the dialog.
class OsszeadasDelegate : public QStyledItemDelegate {
public:
    OsszeadasDelegate(QObject *filter, QObject *parent)
        : QStyledItemDelegate(parent),
          m_filter(filter)
    {
    }
    // While a cell is being edited the keys go to the editor widget and not to the grid, so the
    // filter has to be installed on each new editor as well.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->installEventFilter(m_filter);
        return editor;
    }

private:
    QObject *m_filter;
};

} // namespace

// The panel and the delegate are both children of the grid, so they are destroyed with it and need
// no delete.
OsszeadasPanel::OsszeadasPanel(QTableWidget *sgOsszeadas)
    : QObject(sgOsszeadas),
      m_sg(sgOsszeadas)
{
    m_sg->horizontalHeader()->setStretchLastSection(true);
    m_sg->installEventFilter(this);
    m_sg->setItemDelegate(new OsszeadasDelegate(this, m_sg));
}

// Adds up the first column only. Cells without an item, blank cells and text that is not a whole
// number are skipped: "120", a blank cell, "x" and "30" give 150.
qint64 OsszeadasPanel::Osszeg() const
{
    qint64 sum = 0;
    for (int r = 0; r < m_sg->rowCount(); ++r) {
        const QTableWidgetItem *item = m_sg->item(r, 0);
        if (!item || item->text().trimmed().isEmpty())
            continue;
        bool ok = false;
        const qint64 v = item->text().trimmed().toLongLong(&ok);
        if (ok)
            sum += v;
    }
    return sum;
}

// clearContents removes the items but keeps the rows and headers. A total already carried over to
// the income field is not touched.
void OsszeadasPanel::Torles()
{
    m_sg->clearContents();
}

bool OsszeadasPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QLineEdit *>(watched);
    // Qt makes the cell editors children of the grid's viewport, which is how an editor of this
    // grid is told from other line edits.
    const bool cella = watched == m_sg || (editor && editor->parent() == m_sg->viewport());
    if (cella && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool digit = key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9
            && !(key->modifiers() & Qt::KeypadModifier);
        if (digit || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
            return QObject::eventFilter(watched, event);
        ShowErrorMessage(TfrmCalcFE::HibasCella());
        if (editor)
            editor->clear();
        // currentRow is -1 when no cell is current, in which case the first row is used. setItem
        // takes ownership of the new item and deletes the one it replaces.
        const int row = qMax(0, m_sg->currentRow());
        m_sg->setItem(row, 0, new QTableWidgetItem(QString()));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

TfrmCalcFE::TfrmCalcFE(QWidget *AOwner, const std::optional<FogyArany> &arany, const QDate &dtDatum)
    : QDialog(AOwner),
      ui(std::make_unique<Ui::TfrmCalcFE>()),
      m_arany(arany),
      m_fogyMod(fogyEgysegMod(dtDatum, true))
{
    ui->setupUi(this);
    ui->ebOsszJov->setMaxLength(10);
    // The length limit of 10 counts the separator and decimals too, so the longest amount with two
    // decimals is of the form 1234567,89.
    ui->ebOsszJov->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}([,.]\\d{0,2})?")), this));
    for (QLineEdit *e : {ui->EB_nagykoru, ui->EB_KisKoru, ui->EB_NKFogy, ui->EB_KKFogy, ui->EB_EgyedulNeveli}) {
        e->setMaxLength(4);
        e->setValidator(new QIntValidator(0, 9999, this));
        connect(e, &QLineEdit::textChanged, this, [this] { szamol(false); });
    }
    ui->ebEgyuttlakok->setValidator(new QIntValidator(0, 9999, this));
    // In consumption-unit mode szamol derives this number from the five head counts, so it is not
    // open to typing; otherwise it is an input of its own.
    ui->ebEgyuttlakok->setReadOnly(m_fogyMod);
    ui->plLetszam->setVisible(m_fogyMod);
    ui->ebFogyEgyseg->setVisible(m_fogyMod);
    ui->lFogyEgyseg->setVisible(m_fogyMod);
    connect(ui->ebOsszJov, &QLineEdit::textChanged, this, [this] { szamol(false); });
    connect(ui->ebEgyuttlakok, &QLineEdit::textChanged, this, [this] { szamol(false); });
    // The unit is calculated but can be overtyped. Only a change made while the field has the
    // focus counts as typed, and the typed value lasts until another input changes and
    // szamol(false) writes the calculated one back.
    connect(ui->ebFogyEgyseg, &QLineEdit::textChanged, this, [this] {
        if (ui->ebFogyEgyseg->hasFocus())
            szamol(true);
    });
    connect(ui->btnOsszead, &QPushButton::clicked, this, [this] { ui->plOsszeadas->setVisible(true); });
    connect(ui->btnOsszegzes, &QPushButton::clicked, this, &TfrmCalcFE::Osszegzes);
    connect(ui->btnTorles, &QPushButton::clicked, this, &TfrmCalcFE::Torles);
    connect(ui->btnBezaras, &QPushButton::clicked, this, &QDialog::accept);
    m_osszeadas = new OsszeadasPanel(ui->sgOsszeadas);
    szamol(false);
}

TfrmCalcFE::~TfrmCalcFE() = default;

QString TfrmCalcFE::HibasCella()
{
    return QStringLiteral("Hibás a beírt érték. A cellába csak számok írhatóak.");
}

// Looks the field up by its object name; the result is null when no line edit has that name.
QLineEdit *TfrmCalcFE::field(const char *name) const
{
    return findChild<QLineEdit *>(QString::fromLatin1(name));
}

QTableWidget *TfrmCalcFE::osszeadas() const
{
    return ui->sgOsszeadas;
}

void TfrmCalcFE::szamol(bool egysegGepelve)
{
    // setText emits textChanged at once, so without this guard the writes below would start szamol
    // again from inside itself.
    if (m_szamol)
        return;
    m_szamol = true;
    auto szam = [](const QLineEdit *e) { return e->text().trimmed().toInt(); };
    const Currency osszJov = Currency::parse(ui->ebOsszJov->text()).value_or(Currency());
    // The values are matched by position, so their order must follow the members of FogyLetszam.
    // An empty field counts as 0.
    FogyLetszam l{szam(ui->EB_nagykoru), szam(ui->EB_KisKoru), szam(ui->EB_NKFogy), szam(ui->EB_KKFogy),
                  szam(ui->EB_EgyedulNeveli)};
    int egyuttlakok = szam(ui->ebEgyuttlakok);
    Currency egyseg = Currency::parse(ui->ebFogyEgyseg->text()).value_or(Currency());
    if (m_fogyMod) {
        egyuttlakok = l.Egyuttlakok();
        ui->ebEgyuttlakok->setText(QString::number(egyuttlakok));
        // If the user has typed zero or emptied the unit field, the calculated unit is used for
        // the result, but the field is left as it is so that typing can go on.
        if (!egysegGepelve || egyseg.isZero()) {
            egyseg = fogyasztasiEgyseg(m_arany, l);
            if (!egysegGepelve)
                ui->ebFogyEgyseg->setText(fogyasztasiEgysegSzoveg(egyseg));
        }
    }
    ui->ebEgyfoJov->setText(egyFoJovedelem(osszJov, egyuttlakok, egyseg, m_fogyMod).format());
    m_szamol = false;
}

void TfrmCalcFE::Osszegzes()
{
    // No call to szamol is needed: the changed text triggers it through the textChanged
    // connection.
    ui->ebOsszJov->setText(QString::number(m_osszeadas->Osszeg()));
    ui->ebOsszJov->setFocus();
    ui->plOsszeadas->setVisible(false);
}

void TfrmCalcFE::Torles()
{
    m_osszeadas->Torles();
}

// dtDatum only decides whether the consumption-unit mode applies, while the ratio row is that of
// today. Without a connection the dialog still opens, with an empty ratio.
int ShowCalcFE(QObject *pOwner, const QDate &dtDatum)
{
    std::optional<FogyArany> arany;
    if (DataModule1 && DataModule1->Connected())
        arany = FogyEgysegService(DataModule1->adbOmnira()).Arany(QDate::currentDate());
    TfrmCalcFE dlg(qobject_cast<QWidget *>(pOwner), arany, dtDatum);
    return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
