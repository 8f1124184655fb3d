/*
 * Loads the supplement settings into a two-page form and writes them back on OK. The constructor
 * picks the visible page, sets up the input rules and then calls betolt(), which fills both pages
 * whichever one is shown. accept() reads the widgets back into the same two structures and hands
 * them to the service in one call. The title combo boxes carry the title's ID as item data, and
 * that ID is what gets saved.
 */
#include "welfare/ui/meanstest/LakTamKieg.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "ui_LakTamKieg.h"

#include <QRegularExpressionValidator>

namespace {

// Blank text, text that is not a number and a number too big for int all become 0; " 250 " gives
// 250.
int ltkEgesz(const QLineEdit *e)
{
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? v : 0;
}

// A null mark, or a marked title that is not in the list, leaves the box with no selection (index
// -1). currentData() is then an invalid QVariant, and accept() passes that on for the title.
void ltkJogcimek(QComboBox *cb, const QList<std::pair<int, QString>> &jogcimek, const QVariant &jelolt)
{
    cb->clear();
    for (const auto &[id, nev] : jogcimek)
        cb->addItem(nev, id);
    const int i = jelolt.isNull() ? -1 : cb->findData(jelolt.toInt());
    cb->setCurrentIndex(i);
}

} // namespace

TfrmLakTamKieg::TfrmLakTamKieg(QWidget *AOwner, bool kibovitett)
    : QDialog(AOwner),
      ui(std::make_unique<Ui::TfrmLakTamKieg>()),
      m_kibovitett(kibovitett)
{
    ui->setupUi(this);
    ui->pcLapok->setCurrentWidget(kibovitett ? ui->tsKibovitett : ui->tsAlap);
    // Nine digits at most keep the value within int: 999999999 is below 2147483647. An empty field
    // is also accepted and is read as 0 on save.
    auto *szamok = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), this);
    for (QLineEdit *e : {ui->Edit_Alap_KiegOsszegre, ui->Edit_Alap_KiegOsszeggel, ui->Edit_Alap_KiegSzazalekkal,
                         ui->Edit_Alap_KiegFelsoHatar, ui->Edit_Helyi_koltseg, ui->Edit_Helyi_also,
                         ui->Edit_Helyi_felso, ui->Edit_Helyi_Osszeg, ui->Edit_Kieg})
        e->setValidator(szamok);
    // The three kinds exclude each other.
    QCheckBox *fajtak[] = {ui->ChB_Kieg_Osszegre, ui->ChB_Kieg_Osszeggel, ui->ChB_Kieg_Szazalekkal};
    // Switching one kind on switches the other two off. Their own toggled(false) signals return at
    // once, so the handlers don't call each other in a loop, and all three may be off. The array
    // is captured by value because the handlers outlive the constructor.
    for (QCheckBox *cb : fajtak)
        connect(cb, &QCheckBox::toggled, this, [cb, fajtak](bool on) {
            if (!on)
                return;
            for (QCheckBox *masik : fajtak)
                if (masik != cb)
                    masik->setChecked(false);
        });
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmLakTamKieg::accept);
    connect(ui->btnMegse, &QPushButton::clicked, this, &QDialog::reject);
    betolt();
}

TfrmLakTamKieg::~TfrmLakTamKieg() = default;

void TfrmLakTamKieg::betolt()
{
    const LakTamKiegService s(DataModule1->adbOmnira());
    const LakTamKiegAlap a = s.Alap();
    ui->ChB_Van_kieg->setChecked(a.VanKieg);
    ui->Edit_Alap_KiegOsszegre->setText(QString::number(a.KiegOsszegreErtek));
    ui->Edit_Alap_KiegOsszeggel->setText(QString::number(a.KiegOsszeggelErtek));
    ui->Edit_Alap_KiegSzazalekkal->setText(QString::number(a.KiegSzazalekkalErtek));
    // Stored as they are, so two kinds may both be on: shown without the exclusion.
    for (auto [cb, on] :
         {std::pair{ui->ChB_Kieg_Osszegre, a.KiegOsszegre}, std::pair{ui->ChB_Kieg_Osszeggel, a.KiegOsszeggel},
          std::pair{ui->ChB_Kieg_Szazalekkal, a.KiegSzazalekkal}}) {
        // Without the blocker, checking the second stored kind would run the handler above and
        // clear the first. It lasts for one pass of the loop.
        const QSignalBlocker b(cb);
        cb->setChecked(on);
    }
    ui->Edit_Alap_KiegFelsoHatar->setText(QString::number(a.KiegFelsoHatar));
    ui->Chb_Helyi->setChecked(a.Helyi);
    ui->Edit_Helyi_koltseg->setText(QString::number(a.HelyiKoltseg));
    ui->Edit_Helyi_also->setText(QString::number(a.HelyiAlso));
    ui->Edit_Helyi_felso->setText(QString::number(a.HelyiFelso));
    ui->Edit_Helyi_Osszeg->setText(QString::number(a.HelyiOsszeg));
    // Only 1 selects the co-resident option. Any other stored value shows as the consumption-unit
    // option and is written back as 0 by accept().
    ui->RB_EgyuttLako->setChecked(a.SzamMod == 1);
    ui->RB_FogyEgys->setChecked(a.SzamMod != 1);

    const LakTamKiegKibovitett k = s.Kibovitett();
    ui->ChB_LFTKiegVan->setChecked(k.KiegVan);
    ui->Edit_Kieg->setText(QString::number(k.KiegOsszegre));
    ui->Edit_Szazalek->setText(QString::number(k.SzazalekEgyedul));
    ui->Edit_Szazalek2->setText(QString::number(k.SzazalekKetten));
    ui->Edit_Csalados->setText(QString::number(k.SzazalekCsalad));
    ui->Edit_helyiOsszeg->setText(QString::number(k.HelyiOsszeg));
    ui->Edit_HelyiKoltseg->setText(QString::number(k.ElismKtsg));
    const QList<std::pair<int, QString>> jogcimek = s.RendszeresJogcimek();
    ltkJogcimek(ui->DBLuCB_Norma, jogcimek, s.JelolesJogcim(1));
    ltkJogcimek(ui->DBLuCB_Vegyes, jogcimek, s.JelolesJogcim(2));
    ltkJogcimek(ui->DBLuCB_helyi, jogcimek, s.JelolesJogcim(3));
}

// Reads both pages, but the extended values go to the service only in extended mode; otherwise it
// gets a null pointer for them. If saving fails, TryShowingError returns false and the dialog
// stays open with the input intact.
void TfrmLakTamKieg::accept()
{
    LakTamKiegAlap a;
    a.VanKieg = ui->ChB_Van_kieg->isChecked();
    a.KiegOsszegre = ui->ChB_Kieg_Osszegre->isChecked();
    a.KiegOsszegreErtek = ltkEgesz(ui->Edit_Alap_KiegOsszegre);
    a.KiegOsszeggel = ui->ChB_Kieg_Osszeggel->isChecked();
    a.KiegOsszeggelErtek = ltkEgesz(ui->Edit_Alap_KiegOsszeggel);
    a.KiegSzazalekkal = ui->ChB_Kieg_Szazalekkal->isChecked();
    a.KiegSzazalekkalErtek = ltkEgesz(ui->Edit_Alap_KiegSzazalekkal);
    a.KiegFelsoHatar = ltkEgesz(ui->Edit_Alap_KiegFelsoHatar);
    a.Helyi = ui->Chb_Helyi->isChecked();
    a.HelyiKoltseg = ltkEgesz(ui->Edit_Helyi_koltseg);
    a.HelyiAlso = ltkEgesz(ui->Edit_Helyi_also);
    a.HelyiFelso = ltkEgesz(ui->Edit_Helyi_felso);
    a.HelyiOsszeg = ltkEgesz(ui->Edit_Helyi_Osszeg);
    a.SzamMod = ui->RB_EgyuttLako->isChecked() ? 1 : 0;
    LakTamKiegKibovitett k;
    k.KiegVan = ui->ChB_LFTKiegVan->isChecked();
    k.KiegOsszegre = ltkEgesz(ui->Edit_Kieg);
    k.SzazalekEgyedul = ltkEgesz(ui->Edit_Szazalek);
    k.SzazalekKetten = ltkEgesz(ui->Edit_Szazalek2);
    k.SzazalekCsalad = ltkEgesz(ui->Edit_Csalados);
    k.HelyiOsszeg = ltkEgesz(ui->Edit_helyiOsszeg);
    k.ElismKtsg = ltkEgesz(ui->Edit_HelyiKoltseg);
    if (!TryShowingError([&] {
            LakTamKiegService(DataModule1->adbOmnira())
                .Mentes(a, m_kibovitett ? &k : nullptr, ui->DBLuCB_Norma->currentData(),
                        ui->DBLuCB_Vegyes->currentData(), ui->DBLuCB_helyi->currentData());
        }))
        return;
    QDialog::accept();
}

int ShowLakTamKieg(QObject *pOwner, int nType)
{
    Q_UNUSED(nType);
    // The office setting alone decides which page opens; nType has no effect.
    TfrmLakTamKieg dlg(qobject_cast<QWidget *>(pOwner), programIdentity().SelectedOffice.LftKibovitettBeallitas);
    return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
