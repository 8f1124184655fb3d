/*
 * Works out a housing-support amount in a two-page dialog: first the table of household members
 * and their incomes, then the formula page fed from it. Init() loads the starting figures and must
 * succeed before the dialog is run. Tovabb() carries the members' totals to the formula page and
 * enables OK and printing; accept() checks the figures, then stores the parameter row and the
 * member snapshot. The member table and the formula object inside plKeplet are the shared state,
 * and Fizetendo() recalculates the amount for printing, saving and the caller's result.
 */
#include "welfare/ui/meanstest/LakasFenntart.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/SessionToken.h"
#include "database/Routines.h"
#include "welfare/model/meanstest/FogyEgysegRoutines.h"
#include "welfare/ui/meanstest/CalcTTLAKKeplet.h"
#include "welfare/model/catalogue/KedvOsszegService.h"
#include "welfare/ui/meanstest/LakasFenntartQR.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "ui_LakasFenntart.h"

#include <QTimer>

namespace {

const QString LftHibaCim = QStringLiteral("HIBA!");
const QString LftKoltsegParam = QStringLiteral("LFT_Edit_Alap_Helyi_koltseg");
const QString LftSzorzoParam = QStringLiteral("LFT_Helyi_szorzo");

// Turns a displayed amount back into a number. Spaces and non-breaking spaces are removed first,
// so "12 500" is parsed as 12500; text that can't be parsed gives zero.
Currency lftMutatott(const QString &s)
{
    QString t = s;
    t.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}]")));
    return Currency::parse(t).value_or(Currency());
}

} // namespace

// Builds the remark from the texts standing on the formula page, looked up by widget name, so the
// page must be up to date before the call; accept() calls Fizetendo() first for this reason. The
// date line comes first, then the rows in table order, and the members' summary last. A renamed
// widget needs the same change in this table.
QStringList lftMegjegyzesSorok(const LakasFenntartLap &lap, const QString &osszegzes, const QDate &ma)
{
    static const std::pair<const char *, const char *> sorok[] = {
        {"Nagykorúak száma: ", "EB_nagykoru"},
        {"Kiskorúak száma: ", "EB_KisKoru"},
        {"Nagykorú fogyatékos vagy magasabb összegű családi pótlékban részesülők száma: ", "EB_NKFogy"},
        {"Kiskorú magasabb összegű családi pótlékban részesülők száma: ", "EB_KKFogy"},
        {"Gyermeküket egyedül nevelők száma: ", "EB_EgyedulNeveli"},
        {"Fogyasztási egység:", "ebFogyEgyseg"},
        {"Össz jövedelem: ", "ebOsszJov"},
        {"Együttlakók: ", "ebEgyuttlakok"},
        {"Egy fő jöv: ", "stEgyFojov"},
        {"Elismert költség: ", "ebElismertKoltseg"},
        {"Elismert lakásnagyság: ", "ebLakasNagysag"},
        {"Elismert havi költség: ", "stHaviKoltseg"},
        {"Öregségi nyudgíjminimum: ", "ebNyugdijminimum"},
        {"Szorzó, ha az egyfőre jutó jövedelem < NyM*0,5: ", "ebSzorzo"},
        {"Elismert havi költség alsó határa, a család összjövedelmének: ", "ebAlsohatar"},
        {"Össz jöv százalék: ", "stOsszJovSzazalek"},
        {"Egy főre jutó jövedelem felső határa a nyugdíjminimum: ", "ebFelsoHatar"},
        {"Nyugdíjminimum százalék: ", "stNyMSzazalek"},
        {"Képlet kissebbítendő: ", "ebKissebitendo"},
        {"Képlet szorzó: ", "ebKepletSzorzo"},
        {"Támogatás mértéke: ", "stTM"},
        {"Számolt összeg: ", "stOsszeg"},
        {"Támogatás összege: ", "stVegosszeg"},
    };
    QStringList out;
    out << QStringLiteral("Segély számítás dátuma: ") + ma.toString(QStringLiteral("yyyy.MM.dd"));
    for (const auto &[elotag, nev] : sorok)
        out << QString::fromUtf8(elotag) + lap.szoveg(nev);
    out << lap.szoveg("plJogosult") << QStringLiteral("Megjegyzés: ") + lap.szoveg("lblMegjegyzes") << osszegzes;
    return out;
}

TfrmLakasFenntart::TfrmLakasFenntart(QWidget *AOwner, const LakasFenntartParams &params)
    : QDialog(AOwner),
      ui(std::make_unique<Ui::TfrmLakasFenntart>()),
      m_p(params)
{
    ui->setupUi(this);
    setFixedSize(1000, 610);
    m_model = new FogyTagokModel(this);
    m_tabla = new FogyTagokTabla(ui->dbgTagok, m_model, ui->lJelmagyarazat);
    // Both buttons stay off until Tovabb() has filled the formula page, and accept() tests the OK
    // button's state again.
    ui->btnOK->setEnabled(false);
    ui->btnNyomtatas->setEnabled(false);
    connect(ui->btnJovedelem, &QPushButton::clicked, this, &TfrmLakasFenntart::JovedelemModositas);
    connect(ui->btnFigyelembe, &QPushButton::clicked, this, &TfrmLakasFenntart::Figyelembevetel);
    connect(ui->btnFrissites, &QPushButton::clicked, this, &TfrmLakasFenntart::Frissites);
    // One button serves both directions, so the current page decides which way it goes.
    connect(ui->btnLapValt, &QPushButton::clicked, this, [this] {
        if (ui->pcLapok->currentWidget() == ui->tsTagok)
            Tovabb();
        else
            VisszaTagokhoz();
    });
    connect(ui->btnNyomtatas, &QPushButton::clicked, this, &TfrmLakasFenntart::Nyomtatas);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmLakasFenntart::accept);
    connect(ui->btnBezaras, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmLakasFenntart::~TfrmLakasFenntart() = default;

LakasFenntartLap *TfrmLakasFenntart::lap() const
{
    return ui->plKeplet;
}

// Returns false after an error message when the ratio or the pension minimum for the date is
// missing; the caller must then not run the dialog.
bool TfrmLakasFenntart::Init()
{
    const QSqlDatabase db = DataModule1->adbOmnira();
    const FogyEgysegService s(db);
    const LakasFenntartService l(db);
    LakasFenntartLap::Kezdo k;
    k.arany = s.Arany(m_p.datum);
    if (!k.arany) {
        ShowErrorMessage(fogyAranyHianyUzenet(m_p.datum));
        return false;
    }
    const std::optional<Currency> nym = KedvOsszegService(db).SzamoloNyugdijminimum(m_p.datum);
    if (!nym) {
        ShowErrorMessage(KedvOsszegService::HianyUzenet(m_p.datum));
        return false;
    }
    k.nyugdijminimum = *nym;
    std::tie(k.minOsszeg, k.maxOsszeg) = l.Hatarok(m_p.JogcimID);
    // The opening values are kept so that accept() writes these two database parameters only if
    // the user changed them.
    m_nyitoKoltseg = DataModule1->GetIntDBParam(LftKoltsegParam, LftAlapElismertKoltseg);
    m_nyitoSzorzo = DataModule1->GetIntDBParam(LftSzorzoParam, LftAlapSzorzo);
    k.elismertKoltseg = m_nyitoKoltseg;
    k.szorzo = m_nyitoSzorzo;
    k.felsoHatar = readLFTFHAT();
    k.szorzoEmelt = programIdentity().SelectedOffice.LftKepletSzorzoEmelt;

    // An existing application with a linked support opens for viewing only: the table is locked,
    // Frissites() returns at once and Tovabb() leaves OK disabled.
    if (m_p.kerelem && m_p.kulcs > 0 && s.KapcsolodoTamogatas(m_p.kulcs)) {
        m_readOnly = true;
        m_model->setReadOnly(true);
        ui->lKapcsolodo->setVisible(true);
        ui->btnFigyelembe->setEnabled(false);
        ui->btnFrissites->setEnabled(false);
    }
    m_kellMegjegyzes = megjegyzesKapcsolo(readLFTCalc2Txt());
    m_nev = s.UgyfelNev(m_p.UgyfelID);

    // The household's figures and flat size.
    Currency osszJov;
    // This total is only a fallback. The sum of the member rows replaces it below when there are
    // any, and a stored parameter row takes precedence over both. A failed or empty result leaves
    // the total at zero.
    const RoutineResult r = HaztartasAdatokLF(db, m_p.UgyfelID, m_p.datum);
    if (r.code == 0 && !r.rows.isEmpty()) {
        osszJov = r.rows.value(0, QStringLiteral("OsszJovedelem")).value<Currency>();
        const QVariant nm = r.rows.value(0, QStringLiteral("Lakasnagysag"));
        if (!nm.isNull())
            k.lakasNm = Currency::parse(nm.toString()).value_or(Currency());
    }
    ui->plKeplet->kezd(k);
    const FogyHaztartas h = s.Haztartas(m_p.UgyfelID, m_p.datum);
    FogyLetszam letszam;
    // Adults are what remains after the children: 5 co-residents with 2 children give 3 adults.
    letszam.Kiskoru = h.Gyermekek;
    letszam.Nagykoru = h.Egyuttlakok - h.Gyermekek;

    m_model->setTagok(s.KezdoTagok(m_p.UgyfelID, m_p.kerelem, m_p.kulcs, m_p.snapshot, m_p.datum));
    // A saved calculation is restored with its own figures; a key of 0 or less means there is none
    // to look up. Tovabb() later replaces the head count and the income with those of the member
    // table.
    const std::optional<FogyParameter> p = m_p.kulcs > 0 ? s.LegutobbiParameter(m_p.kerelem, m_p.kulcs) : std::nullopt;
    if (p) {
        const Currency nm = l.LegutobbiLakasnagysag(m_p.kerelem, m_p.kulcs).value_or(Currency());
        ui->plKeplet->visszaallit(p->OsszJov, p->Letszam, p->Eggyuttlakok, p->Egyseg, nm);
    } else {
        if (!m_model->tagok().isEmpty())
            osszJov = osszJovedelem(m_model->tagok());
        ui->plKeplet->setLetszam(letszam);
        ui->plKeplet->setOsszJov(osszJov);
    }
    ui->btnLapValt->setEnabled(!m_model->tagok().isEmpty());
    ui->pcLapok->setCurrentWidget(ui->tsTagok);
    // The refresh has to come before the starting incomes, because it replaces the member rows and
    // rewrites the list of changes that KezdoJovedelmek() is given.
    if (m_p.elsoalkalom && !m_readOnly)
        Frissites();
    m_tabla->KezdoJovedelmek(s, m_p.elsoalkalom, m_p.valtozasok);
    return true;
}

// The set-up runs on the first showing only, as a dialog can get further show events. The check is
// delayed by 300 ms so that its message box doesn't come up before the window itself, and with
// this as the timer's context it is dropped if the dialog is destroyed earlier.
void TfrmLakasFenntart::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_elsoMegjelenes)
        return;
    m_elsoMegjelenes = false;
    ui->plKeplet->field("ebKepletSzorzo")->setEnabled(true);
    ui->dbgTagok->setFocus();
    QTimer::singleShot(300, this, [this] { SnapshotEllenorzes(); });
}

// Warns when the household differs from the stored snapshot and reveals the refresh button;
// returns true only in that case. Outside edit mode, or without a snapshot, nothing is compared.
bool TfrmLakasFenntart::SnapshotEllenorzes()
{
    if (!m_p.bEdit || m_p.snapshot <= 0)
        return false;
    if (!LakasFenntartService(DataModule1->adbOmnira()).SnapshotElter(m_p.UgyfelID, m_p.snapshot))
        return false;
    ui->btnFrissites->setVisible(true);
    ShowWarningMessage(QStringLiteral("A jövedelem számolásnál korábban letárolt és a  felvitt háztartás tagok "
                                      "különböznek. Ha javítani szeretné az elmentett adatokat a -")
                       + ui->btnFrissites->text() + QStringLiteral("- gombbal frissítsen")
                       + QStringLiteral(" és mentse el az új adatokat."));
    return true;
}

void TfrmLakasFenntart::Frissites()
{
    if (m_readOnly)
        return;
    const QSqlDatabase db = DataModule1->adbOmnira();
    const FogyEgysegService s(db);
    // The changes are collected from the table before setTagok() replaces its rows, so that the
    // income changes made so far can be handed to the refresh.
    if (m_p.valtozasok)
        *m_p.valtozasok = valtozasokTagokbol(m_model->tagok());
    QList<FogyTag> tagok = s.FrissitettTagok(m_p.UgyfelID, m_p.snapshot, m_p.valtozasok);
    // The minor flag comes from the snapshot: off for a member without a row there.
    const QHash<int, bool> kiskoruak = LakasFenntartService(db).SnapshotKiskoruak(m_p.snapshot);
    for (FogyTag &t : tagok)
        t.Kiskoru = kiskoruak.value(t.TagID, false);
    m_model->setTagok(tagok);
    // The refreshed members are written to the snapshot at once, without waiting for OK.
    s.SnapshotIras(m_p.snapshot, m_p.datum, m_model->tagok());
    ui->btnLapValt->setEnabled(!tagok.isEmpty());
}

// Moves to the formula page, taking the head count, total income and summary from the member table
// as it stands now. An empty table stops it, since there would be nothing to calculate from.
void TfrmLakasFenntart::Tovabb()
{
    if (m_model->tagok().isEmpty())
        return;
    const QList<FogyTag> &tagok = m_model->tagok();
    m_osszegzes = fogyOsszegzes(m_nev, m_p.datum, m_p.UgyfelID, tagok);
    ui->mOsszegzes->setPlainText(m_osszegzes);
    ui->plKeplet->setLetszam(fogyLetszam(tagok));
    ui->plKeplet->setOsszJov(osszJovedelem(tagok));
    ui->btnFrissites->setVisible(false);
    ui->pcLapok->setCurrentWidget(ui->tsKeplet);
    ui->btnLapValt->setText(QStringLiteral("Vissza a jövedelem táblázathoz"));
    ui->btnOK->setEnabled(!m_readOnly);
    ui->btnNyomtatas->setEnabled(true);
}

void TfrmLakasFenntart::VisszaTagokhoz()
{
    ui->btnFrissites->setVisible(false);
    ui->pcLapok->setCurrentWidget(ui->tsTagok);
    ui->btnLapValt->setText(QStringLiteral("Tovább a képlet számításhoz"));
    // The refresh button was hidden above, so it comes back only if the household still differs
    // from the snapshot.
    SnapshotEllenorzes();
}

void TfrmLakasFenntart::Figyelembevetel()
{
    m_tabla->Figyelembevetel();
}

void TfrmLakasFenntart::JovedelemModositas()
{
    m_tabla->JovedelemModositas();
}

// Recalculates and then redraws the page, in that order, so the displayed texts match the returned
// amount.
Currency TfrmLakasFenntart::Fizetendo()
{
    const Currency f = ui->plKeplet->keplet().Fizetendo();
    ui->plKeplet->mutat();
    return f;
}

void TfrmLakasFenntart::NyomtatasAdatok(TLakasFenntartQR &p)
{
    LakasFenntartKeplet &k = ui->plKeplet->keplet();
    // The calculation runs first because k refers to the live formula object, and the results
    // copied below are read from it.
    const Currency fizetendo = Fizetendo();
    p.m_szNev = m_nev;
    p.m_nNagykoru = k.Letszam().Nagykoru;
    p.m_nKisKoru = k.Letszam().Kiskoru;
    p.m_nNagyKoruFogy = k.Letszam().NagykoruFogy;
    p.m_nKisKoruFogy = k.Letszam().KiskoruFogy;
    p.m_nEgyedulNeveli = k.Letszam().EgyedulNevel;
    p.m_dFogyasztasiEgyseg = k.Egyseg();
    p.m_dOsszJov = k.OsszJov();
    p.m_nEgyuttlakok = k.Egyuttlakok();
    p.m_dEgyfoJov = k.EgyfoJov();
    p.m_dElismertKoltseg = k.ElismertKoltseg();
    p.m_dLakasNagysag = k.LakasNagysag();
    p.m_dElismertHaviKoltseg = k.ElismertHaviKoltseg();
    p.m_dNyugdijminimum = k.Nyugdijminimum();
    p.m_dSzorzo = Currency::fromInt(k.Szorzo());
    p.m_nAlsohatar = k.Alsohatar();
    p.m_nFelsoHatar = k.FelsoHatar();
    p.m_szMegjegyzes = k.Megjegyzes();
    p.m_szJogosult = k.JogosultSzoveg();
    // The rate is held as a whole percentage and printed as a fraction: 25 becomes 0.25.
    p.m_dTamogatasMerteke = Currency::fromInt(k.TamogatasMerteke()).divided(100);
    p.m_dOsszJovSzazalek = k.OsszJovSzazalek();
    p.m_dSzamolt = k.Szamolt();
    p.m_dVegosszeg = fizetendo;
}

void TfrmLakasFenntart::Nyomtatas()
{
    // The button is off while printing runs, so a second click can't start another print.
    ui->btnNyomtatas->setEnabled(false);
    TLakasFenntartQR p(this);
    NyomtatasAdatok(p);
    PrintLakasFenntart(this, &p, false);
    ui->btnNyomtatas->setEnabled(true);
}

// Saves in a fixed order: remembered inputs, check, list of changes, recalculation, remark,
// parameter row, snapshot. A failed check leaves the dialog open with only the remembered inputs
// written.
void TfrmLakasFenntart::accept()
{
    if (m_readOnly || !ui->btnOK->isEnabled())
        return;
    LakasFenntartLap &lap = *ui->plKeplet;
    // The remembered inputs are saved before any check.
    if (lap.ElismertKoltsegSzoveg() != m_nyitoKoltseg)
        DataModule1->SetIntDBParam(LftKoltsegParam, lap.ElismertKoltsegSzoveg());
    if (lap.SzorzoSzoveg() != m_nyitoSzorzo)
        DataModule1->SetIntDBParam(LftSzorzoParam, lap.SzorzoSzoveg());
    const LakasFenntartKeplet &k = lap.keplet();
    const QString hiba = fogyEgysegHiba(lftEgesz(lap.szoveg("ebEgyuttlakok")), k.Letszam(), true);
    if (!hiba.isEmpty()) {
        ShowMessageBox(hiba, LftHibaCim, MB_ICONHAND, MB_OK);
        return;
    }
    if (m_p.valtozasok)
        *m_p.valtozasok = valtozasokTagokbol(m_model->tagok());
    // Brings the page up to date before the remark and the final amount are read from its texts
    // below.
    Fizetendo();
    // Cleared first, so the caller gets an empty remark when none is needed.
    m_megjegyzes.clear();
    if (kellMegjegyzes(m_kellMegjegyzes ? QStringLiteral("1") : QStringLiteral("0"),
                       programIdentity().SelectedOffice.SzamitasMegjegyzesMindig))
        m_megjegyzes = lftMegjegyzesSorok(lap, m_osszegzes);

    LftParameterSor p;
    // Total income and the final amount are read back from the page, so the row stores them as
    // displayed, including any rounding there.
    p.OsszJov = lftMutatott(lap.szoveg("ebOsszJov"));
    p.Egyuttlakok = lftEgesz(lap.szoveg("ebEgyuttlakok"));
    p.ElismertKoltseg = Currency::fromInt(lap.ElismertKoltsegSzoveg());
    p.Lakasnagysag = k.LakasNagysag();
    p.Szorzo = lap.SzorzoSzoveg();
    p.Alsohatar = lftEgesz(lap.szoveg("ebAlsohatar"));
    p.FelsoHatar = lap.FelsoHatarSzoveg();
    p.TamogatasMerteke = k.TamogatasMerteke();
    p.KepletSzorzo = k.KepletSzorzo();
    p.Letszam = k.Letszam();
    p.Egyseg = k.Egyseg();
    p.Alaposszeg = lftMutatott(lap.szoveg("stVegosszeg"));
    const QSqlDatabase db = DataModule1->adbOmnira();
    LakasFenntartService(db).ParameterIras(currentInstanceHandle(), p);
    FogyEgysegService(db).SnapshotIras(m_p.snapshot, m_p.datum, m_model->tagok());
    QDialog::accept();
}

// QDialog ends both accept() and reject() here, so the upper limit and the remark switch are
// remembered even after a cancel.
void TfrmLakasFenntart::done(int r)
{
    writeLFTFHAT(ui->plKeplet->FelsoHatarSzoveg());
    writeLFTCalc2Txt(m_kellMegjegyzes);
    QDialog::done(r);
}

// Runs the dialog for the current row of dsMaster and returns IDOK or IDCANCEL. The output
// arguments dOsszeg, dKiegOssz and megj are written only on OK, so after a cancel the caller's
// values are unchanged; megj may be null.
int ShowLakasFenntartDlg(QObject *pOwner, Dataset *dsMaster, int nUser, bool elsoalkalom,
                         QList<FogyValtozas> *CDSJovSzamValtozasok, bool kerelem, QStringList *megj, int Normativ,
                         double &dKiegOssz, double &dOsszeg, bool bEdit, const QDate &dtDatum, int nFelvetelID)
{
    Q_UNUSED(Normativ);
    LakasFenntartParams p;
    FogyParamsKitoltes(p, pOwner, dsMaster, nUser, elsoalkalom, CDSJovSzamValtozasok, kerelem, dtDatum, nFelvetelID);
    p.bEdit = bEdit;
    // The title is optional: without a dataset or this field, JogcimID keeps its default, and
    // Init() asks for the limits with that.
    if (dsMaster && dsMaster->findField(QStringLiteral("JogcimID")))
        p.JogcimID = dsMaster->findField(QStringLiteral("JogcimID"))->value();
    TfrmLakasFenntart dlg(qobject_cast<QWidget *>(pOwner), p);
    if (!dlg.Init())
        return IDCANCEL;
    if (dlg.exec() != QDialog::Accepted)
        return IDCANCEL;
    // The dialog is closed but still exists, so the amount can be calculated once more from its
    // formula page.
    dOsszeg = dlg.Fizetendo().toDouble();
    dKiegOssz = 0;
    if (megj)
        *megj = dlg.Megjegyzes();
    return IDOK;
}
