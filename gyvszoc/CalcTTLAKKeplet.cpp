/*
 * Runs a calculator window around the page plKeplet, with an adding panel whose total goes into
 * the page's ebOsszJov field. ShowCalcTTLAKKeplet gathers the starting values from the settings,
 * the program identity and, when connected, the database, and opens the window only if the
 * required lookups succeed. The upper limit is read by readLFTFHAT before the window is built and
 * written back in done, so it carries over to the next opening. Key presses in the adding table
 * and its cell editors pass through the window's eventFilter.
 */
#include "gyvszoc/CalcTTLAKKeplet.h"

#include "common/base/DataModule.h"
#include "common/base/ProgramIdentity.h"
#include "gyvszoc/CalcFE.h"
#include "gyvszoc/KedvOsszegService.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "ui_CalcTTLAKKeplet.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// The cell editors of the adding panel report their keys to the window.
class LftOsszeadasDelegate : public QStyledItemDelegate {
public:
    LftOsszeadasDelegate(QObject *filter, QObject *parent)
        : QStyledItemDelegate(parent),
          m_filter(filter)
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The base class may return no editor. Each new editor needs the filter itself, because
        // the one on the table does not see keys typed into an editor.
        if (editor)
            editor->installEventFilter(m_filter);
        return editor;
    }

private:
    QObject *m_filter;
};

SettingsKey lftBeallitasKulcs()
{
    return SettingsKey::program(QStringLiteral("Szociálpolitika"));
}

} // namespace

// An empty or non-numeric entry falls back to LftAlapFelsoHatar, while a stored "0" parses and is
// returned as 0.
int readLFTFHAT()
{
    const QString s = lftBeallitasKulcs().readString(QStringLiteral("Settings"), QStringLiteral("LFTFHAT"));
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : LftAlapFelsoHatar;
}

void writeLFTFHAT(int value)
{
    lftBeallitasKulcs().writeString(QStringLiteral("Settings"), QStringLiteral("LFTFHAT"), QString::number(value));
}

TfrmCalcTTLAKKeplet::TfrmCalcTTLAKKeplet(QWidget *AOwner, const LakasFenntartLap::Kezdo &kezdo)
    : QDialog(AOwner),
      ui(std::make_unique<Ui::TfrmCalcTTLAKKeplet>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    setFixedSize(1000, 610);
    ui->plKeplet->kezd(kezdo);
    connect(ui->plKeplet->osszeadGomb(), &QPushButton::clicked, this, [this] { ui->plOsszeadas->setVisible(true); });
    connect(ui->btnOsszegzes, &QPushButton::clicked, this, &TfrmCalcTTLAKKeplet::Osszegzes);
    connect(ui->btnTorles, &QPushButton::clicked, this, &TfrmCalcTTLAKKeplet::Torles);
    connect(ui->btnBezaras, &QPushButton::clicked, this, &QDialog::accept);
    ui->sgOsszeadas->horizontalHeader()->setStretchLastSection(true);
    ui->sgOsszeadas->installEventFilter(this);
    // setItemDelegate does not take ownership, so the table is made the delegate's parent and
    // deletes it.
    ui->sgOsszeadas->setItemDelegate(new LftOsszeadasDelegate(this, ui->sgOsszeadas));
}

// Defaulted here because the unique_ptr needs the complete Ui type to delete it.
TfrmCalcTTLAKKeplet::~TfrmCalcTTLAKKeplet() = default;

LakasFenntartLap *TfrmCalcTTLAKKeplet::lap() const
{
    return ui->plKeplet;
}

QTableWidget *TfrmCalcTTLAKKeplet::osszeadas() const
{
    return ui->sgOsszeadas;
}

// Adds up column 0, skipping empty cells and text that is not a whole number: "1200", "", "abc"
// and "300" give 1500. An empty table writes 0 over what the field held.
void TfrmCalcTTLAKKeplet::Osszegzes()
{
    qint64 sum = 0;
    for (int r = 0; r < ui->sgOsszeadas->rowCount(); ++r) {
        const QTableWidgetItem *item = ui->sgOsszeadas->item(r, 0);
        if (!item || item->text().trimmed().isEmpty())
            continue;
        bool ok = false;
        const qint64 v = item->text().trimmed().toLongLong(&ok);
        if (ok)
            sum += v;
    }
    QLineEdit *osszJov = ui->plKeplet->field("ebOsszJov");
    osszJov->setText(QString::number(sum));
    osszJov->setFocus();
    ui->plOsszeadas->setVisible(false);
}

void TfrmCalcTTLAKKeplet::Torles()
{
    ui->sgOsszeadas->clearContents();
}

// accept and reject both end here, so the limit is saved whichever way the window closes.
void TfrmCalcTTLAKKeplet::done(int r)
{
    writeLFTFHAT(ui->plKeplet->FelsoHatarSzoveg());
    QDialog::done(r);
}

bool TfrmCalcTTLAKKeplet::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QLineEdit *>(watched);
    // A cell editor is a child of the table's viewport, which tells it from other line edits.
    const bool cella = watched == ui->sgOsszeadas || (editor && editor->parent() == ui->sgOsszeadas->viewport());
    if (cella && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool digit = key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9
            && !(key->modifiers() & Qt::KeypadModifier);
        if (digit || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
            return QDialog::eventFilter(watched, event);
        ShowErrorMessage(TfrmCalcFE::HibasCella());
        if (editor)
            editor->clear();
        // currentRow is -1 without a current cell, and row 0 is cleared then. setItem deletes the
        // item it replaces, and returning true stops the refused key.
        const int row = qMax(0, ui->sgOsszeadas->currentRow());
        ui->sgOsszeadas->setItem(row, 0, new QTableWidgetItem(QString()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int ShowCalcTTLAKKeplet(QObject *pOwner, const QDate &dtDatum)
{
    LakasFenntartLap::Kezdo k;
    k.gepelt = true;
    k.felsoHatar = readLFTFHAT();
    k.szorzoEmelt = programIdentity().SelectedOffice.LftKepletSzorzoEmelt;
    // Without a connection the window still opens, with the database-backed fields of k left at
    // their defaults. With one, a missing ratio or pension minimum ends the call before a window
    // exists, while the two integer parameters have fallback values.
    if (DataModule1 && DataModule1->Connected()) {
        const QSqlDatabase db = DataModule1->adbOmnira();
        k.arany = FogyEgysegService(db).Arany(QDate::currentDate());
        if (!k.arany) {
            ShowErrorMessage(fogyAranyHianyUzenet(QDate::currentDate()));
            return IDCANCEL;
        }
        const std::optional<Currency> nym = KedvOsszegService(db).SzamoloNyugdijminimum(dtDatum);
        if (!nym) {
            ShowErrorMessage(KedvOsszegService::HianyUzenet(dtDatum));
            return IDCANCEL;
        }
        k.nyugdijminimum = *nym;
        k.elismertKoltseg = DataModule1->GetIntDBParam(QStringLiteral("LFT_Edit_Alap_Helyi_koltseg"),
                                                       LftAlapElismertKoltseg);
        k.szorzo = DataModule1->GetIntDBParam(QStringLiteral("LFT_Helyi_szorzo"), LftAlapSzorzo);
    }
    TfrmCalcTTLAKKeplet dlg(qobject_cast<QWidget *>(pOwner), k);
    return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
