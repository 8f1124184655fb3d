/*
 * Runs the housing support formula on typed figures and remembers the upper limit between uses.
 * ShowCalcTTLAKKeplet collects the starting values from the settings, the selected office and,
 * when connected, the database, and the dialog passes them to the page plKeplet. The adding panel,
 * shared with the consumption-unit calculator, feeds the page's income field. Closing the dialog
 * writes the limit back.
 */
#include "welfare/ui/meanstest/CalcTTLAKKeplet.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "welfare/ui/meanstest/CalcFE.h"
#include "welfare/model/catalogue/KedvOsszegService.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "ui_CalcTTLAKKeplet.h"

#include <QLineEdit>

namespace {

SettingsKey lftBeallitasKulcs()
{
    return SettingsKey::program(QStringLiteral("Szociálpolitika"));
}

} // namespace

// Surrounding spaces are ignored, so " 300 " gives 300; a missing value or one that is not a whole
// number, such as "300%", gives LftAlapFelsoHatar.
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
    m_osszeadas = new OsszeadasPanel(ui->sgOsszeadas);
}

TfrmCalcTTLAKKeplet::~TfrmCalcTTLAKKeplet() = default;

LakasFenntartLap *TfrmCalcTTLAKKeplet::lap() const
{
    return ui->plKeplet;
}

QTableWidget *TfrmCalcTTLAKKeplet::osszeadas() const
{
    return ui->sgOsszeadas;
}

void TfrmCalcTTLAKKeplet::Osszegzes()
{
    // The page is searched by object name, so this text must stay the same as the name of its
    // income field.
    QLineEdit *osszJov = ui->plKeplet->field("ebOsszJov");
    osszJov->setText(QString::number(m_osszeadas->Osszeg()));
    osszJov->setFocus();
    ui->plOsszeadas->setVisible(false);
}

void TfrmCalcTTLAKKeplet::Torles()
{
    m_osszeadas->Torles();
}

// Accepting, rejecting and closing a QDialog all end in done, so the limit is remembered whichever
// way the window is left, not only with the close button.
void TfrmCalcTTLAKKeplet::done(int r)
{
    writeLFTFHAT(ui->plKeplet->FelsoHatarSzoveg());
    QDialog::done(r);
}

int ShowCalcTTLAKKeplet(QObject *pOwner, const QDate &dtDatum)
{
    LakasFenntartLap::Kezdo k;
    k.gepelt = true;
    k.felsoHatar = readLFTFHAT();
    k.szorzoEmelt = programIdentity().SelectedOffice.LftKepletSzorzoEmelt;
    // With a connection, both the ratio row of today and the pension minimum of dtDatum are
    // required: if one is missing, a message appears and IDCANCEL is returned without opening the
    // dialog. Without a connection these checks are skipped and the dialog opens with the initial
    // values of Kezdo.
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
