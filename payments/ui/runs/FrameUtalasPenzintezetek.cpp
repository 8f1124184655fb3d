/*
 * Shows the settings page that fits a transfer type, keeps its choices under a settings section
 * and writes the payment files of a run. LoadPenzintezetSettings must come first: it stores the
 * connection, type, user and key that the other methods use, and selects the page. That page, read
 * through oldal, then decides which boxes count in HasSelectedList, where the payer's name comes
 * from and which writer WriteFiles calls. The accounts are held twice, in m_szamlak and in the
 * combo box, and szamlakTolt keeps the two in the same order.
 */
#include "payments/ui/runs/FrameUtalasPenzintezetek.h"
#include "ui_FrameUtalasPenzintezetek.h"

#include "payments/model/runs/PugyBankFiles.h"
#include "payments/model/runs/PugyGIROFile.h"
#include "payments/model/runs/PugyIrasSor.h"
#include "payments/model/runs/PugyPEKFile.h"
#include "payments/ui/items/UtalasTipusValaszto.h"
#include "payments/ui/runs/PekdesVarakozas.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "platform/settings/SettingsKey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Page indexes of pcPenzintezet, which must follow the order of the pages in the form. Index 6 has
// no name here, and WriteFiles returns false for it.
constexpr int KpOldal = 0, TerminalOldal = 1, FiokOldal = 2, PekOldal = 3, GiroOldal = 4, RaiffeisenOldal = 5,
              RexOldal = 7;

// A box that enables another: a disabled one is unchecked.
void engedelyez(QCheckBox *box, bool on)
{
    // Enabling does not bring a mark back: after off and on again the box is usable but unchecked.
    box->setEnabled(on);
    if (!on)
        box->setChecked(false);
}

} // namespace

TFrameUtalasPenzintezetek::TFrameUtalasPenzintezetek(QWidget *parent)
    : QFrame(parent)
{
    Ui::TFrameUtalasPenzintezetek::setupUi(this);
    // clang-format off
    // clang-format on

    // The daily sequence moves by the arrows only.
    edtNapiSorszam->findChild<QLineEdit *>()->setReadOnly(true);
    // Hidden until ShowAtadAtv(true); saving and HasSelectedList both look at this hidden state.
    lblAtadAtv->hide();
    cAtadAtv->hide();

    // clicked reports the user's clicks but not setChecked, so code that sets these boxes has to
    // call CheckOsszesito itself.
    for (QCheckBox *box : {cbAtadoJegyzek, cbKJ, cbTKJ, cbKJU, cbKJL})
        connect(box, &QCheckBox::clicked, this, &TFrameUtalasPenzintezetek::CheckOsszesito);
    // A chain of three: this box enables ChB_LevonasTip, which in turn enables the combo box.
    // Switching the first off unchecks the second, and so the combo box is disabled as well.
    connect(ChB_CsakLevonas, &QCheckBox::toggled, this, [this](bool on) {
        engedelyez(ChB_LevonasTip, on);
        DBLuCB_LevTip->setEnabled(ChB_LevonasTip->isChecked());
    });
    connect(ChB_LevonasTip, &QCheckBox::toggled, DBLuCB_LevTip, &QWidget::setEnabled);
    // The two boxes mirror each other. The loop ends by itself, because setChecked with an
    // unchanged value emits no signal.
    connect(ChB_kiegeszitesvisible, &QCheckBox::toggled, ChB_kiegeszitesnyomtatvisibl, &QCheckBox::setChecked);
    connect(ChB_kiegeszitesnyomtatvisibl, &QCheckBox::toggled, ChB_kiegeszitesvisible, &QCheckBox::setChecked);
    // Encryption and cbElectra exclude each other: checking one unchecks the other, while both may
    // be off.
    connect(cbTitkosit, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cbElectra->setChecked(false);
    });
    connect(cbElectra, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cbTitkosit->setChecked(false);
    });
    connect(rbBeallitas, &QRadioButton::toggled, dtpTervezett, &QWidget::setEnabled);
    connect(cbOTPTerminal_24, &QCheckBox::toggled, cbOTPTerminal_24mi, &QWidget::setEnabled);
    connect(dbluSzamlaszam, &QComboBox::currentIndexChanged, this, &TFrameUtalasPenzintezetek::szamlaValtozott);
    connect(btnSzamlaszam, &QToolButton::clicked, this, &TFrameUtalasPenzintezetek::szamlaValaszto);
    // The toggled signals come only with a change, so the state that fits unchecked boxes is set
    // here.
    ChB_LevonasTip->setEnabled(false);
    DBLuCB_LevTip->setEnabled(false);
    dtpTervezett->setEnabled(false);
}

int TFrameUtalasPenzintezetek::oldal() const
{
    return pcPenzintezet->currentIndex();
}

// Fills the frame from the section, or from defaults when key is null. The key is not copied, so
// it must stay alive as long as the frame may save or write files.
void TFrameUtalasPenzintezetek::LoadPenzintezetSettings(const QSqlDatabase &db, const PugyRun::UtalasTipus &tipus,
                                                        int userId, SettingsKey *key, const QString &section)
{
    m_db = db;
    m_tipus = tipus;
    m_userId = userId;
    m_key = key;
    m_section = section;
    const PugyRun::PenzintezetBeallitas b = key ? PugyRun::PenzintezetBeallitas::olvas(*key, section)
                                                : PugyRun::PenzintezetBeallitas();
    const QDate ma = QDate::currentDate();

    cbAtadoJegyzek->setChecked(b.atadoJegyzek);
    cbOsszesito->setChecked(b.atadoJegyzekO);
    ChB_kozlemeny->setChecked(b.kozlemenyNy);
    ChB_Kerekit->setChecked(b.kerekit);
    cbKJL_nyom->setChecked(b.kjlNyom);

    // Selected early, because oldal is asked further down whether this is the cash page.
    pcPenzintezet->setCurrentIndex(PugyRun::PenzintezetOldal(tipus.kod));
    gbOldal->setTitle(tipus.nev);
    pnlBal->setVisible(!tipus.kp);

    lblAzonosito->setVisible(tipus.kod != 1);
    deUAzonosito->setVisible(tipus.kod != 1);
    // Needs m_db and m_tipus, which are set above.
    szamlakTolt(b.szamla);

    const bool pek = tipus.kod == 3 || tipus.kod == 6;
    // Types 3 and 6 count from 1, the others from 0. The minimum goes first, since the spin box
    // forces values into its range.
    edtNapiSorszam->setMinimum(pek ? 1 : 0);
    edtNapiSorszam->setValue(pek ? 1 : 0);
    dtpTerhelesDatuma->setDate(ma);
    const QList<PugyRun::CsoportosJogcim> jogcimek = PugyRun::CsoportosJogcimek(db, tipus.kod);

    cbKJ->setChecked(b.kifJ);
    cbTKJ->setChecked(b.tomorKifJ);
    cbKJU->setChecked(b.kifJUgyir);
    cbKJL->setChecked(b.kifJLev);
    cbCJ->setChecked(b.cimletJ);
    cbKJO->setChecked(b.kifJO);
    cbTKJO->setChecked(b.tomorKifJO);
    cbKJUO->setChecked(b.kifJUgyirO);
    cbKJLO->setChecked(b.kifJLevO);
    cbCJO->setChecked(b.cimletJO);
    cAtadAtv->setChecked(b.atadAtv);
    // Runs after both the main and the dependent boxes are set, so a stored mark whose main box is
    // off is dropped.
    CheckOsszesito();
    // A stored index may not fit the list: with three entries, 9 becomes 2 and -1 becomes 0.
    cbTerminalTetelekTipusa->setCurrentIndex(qBound(0, b.terminalTipus, cbTerminalTetelekTipusa->count() - 1));
    dtpTervezett->setDate(ma);
    rbAktualis->setChecked(true);
    cbTerminal_3_3_0_308->setChecked(b.terminal3308);
    cbOTPTerminal_24->setChecked(b.otpTerminal24);
    cbOTPTerminal_24mi->setCurrentIndex(qBound(0, b.otpTerminal24Mi, 1));
    // Set directly, because no signal comes when the stored value equals the present mark.
    cbOTPTerminal_24mi->setEnabled(b.otpTerminal24);
    dtpFiokEloallitas->setDate(ma);
    jogcimekTolt(DBLuCB_fiok_csop, jogcimek, b.fiokCsop);
    CB_M11->setCurrentIndex(qBound(0, b.m11, CB_M11->count() - 1));
    cbFeladoNyomtatasa->setChecked(b.pekFeladoNyomtatasa);
    cbPEKNyomtatJegyzeket->setChecked(b.pekNyomtat);
    cbTitkosit->setChecked(b.pekdes);
    // If both are stored as on, encryption wins. Without the condition, checking this box would
    // uncheck cbTitkosit through its handler.
    cbElectra->setChecked(b.electra && !b.pekdes);
    dtpPostabankOsszeallitas->setDate(ma);
    jogcimekTolt(dbluCsoportosMegbizas, jogcimek, b.csoportosMegbizas);

    DBLuCB_LevTip->clear();
    for (const PugyRun::LevonasTitulus &l : PugyRun::LevonasJogcimek(db))
        DBLuCB_LevTip->addItem(l.nev, l.id);
    if (oldal() == KpOldal) {
        luKifizi->clear();
        luKifizi->addItems(PugyRun::KifizetoNevek(db));
    }

    // Type 7 overrides the stored choices, so this block has to stay behind the general loading.
    // Its sequence number is fixed at 1 and hidden.
    if (tipus.kod == 7) {
        edtNapiSorszam->setValue(1);
        edtNapiSorszam->hide();
        lblNapiSorszam->hide();
        cbAtadoJegyzek->setChecked(true);
        // setChecked does not trigger clicked, so the dependent boxes are enabled here before one
        // of them is checked.
        CheckOsszesito();
        ChB_kozlemeny->setChecked(true);
        cbOsszesito->setChecked(false);
        cbKJL_nyom->setChecked(false);
    }
}

// Shows a title as "name (code)" and keeps the bare code as the item's data, by which it is found
// again and saved.
void TFrameUtalasPenzintezetek::jogcimekTolt(QComboBox *box, const QList<PugyRun::CsoportosJogcim> &jogcimek,
                                             const QString &kod)
{
    box->clear();
    for (const PugyRun::CsoportosJogcim &j : jogcimek)
        box->addItem(j.nev + QStringLiteral(" (") + j.kod + QLatin1Char(')'), j.kod);
    // The first item added to an empty combo box becomes current by itself, so an empty code has
    // to set -1. A code no longer in the list gives -1 too.
    box->setCurrentIndex(kod.isEmpty() ? -1 : box->findData(kod));
}

// An empty result means that nothing is chosen; WriteFiles relies on this to ask for a title.
QString TFrameUtalasPenzintezetek::kod(const QComboBox *box)
{
    return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

// Re-reads the accounts and selects the one with the given id. 0, or an id not in the list, leaves
// none selected.
void TFrameUtalasPenzintezetek::szamlakTolt(int valasztott)
{
    m_szamlak = PugyRun::HivatalSzamlak(m_db, m_tipus.kod);
    // Holds back the signals while the box is cleared and refilled, so szamlaValtozott does not
    // run for passing selections. It is therefore called by hand at the end.
    const QSignalBlocker blocker(dbluSzamlaszam);
    dbluSzamlaszam->clear();
    for (const PugyRun::HivatalSzamla &s : std::as_const(m_szamlak))
        dbluSzamlaszam->addItem(s.szamlaszam, s.id);
    dbluSzamlaszam->setCurrentIndex(valasztott == 0 ? -1 : dbluSzamlaszam->findData(valasztott));
    szamlaValtozott();
}

void TFrameUtalasPenzintezetek::szamlaValtozott()
{
    deUAzonosito->setText(Szamla().azonosito);
}

// The accounts are re-read after the picker whatever its result. With result 1 the id it left is
// selected, otherwise the earlier one; no earlier choice is an invalid QVariant, which converts to
// 0 and so selects none.
void TFrameUtalasPenzintezetek::szamlaValaszto()
{
    QVariant id = dbluSzamlaszam->currentIndex() < 0 ? QVariant() : dbluSzamlaszam->currentData();
    const int current = id.toInt();
    const int result = PickUtalasTipusForFrame(this, m_userId, QStringLiteral("PugyUtalasTipusID"), id);
    szamlakTolt(result == 1 ? id.toInt() : current);
}

// The row of the combo box is also the index in m_szamlak, so the box must not be sorted or
// filtered on its own. Without a selection a default account is returned, and callers test its
// fields.
PugyRun::HivatalSzamla TFrameUtalasPenzintezetek::Szamla() const
{
    const int i = dbluSzamlaszam->currentIndex();
    return i >= 0 && i < m_szamlak.size() ? m_szamlak.at(i) : PugyRun::HivatalSzamla();
}

// The reverse of LoadPenzintezetSettings: a new setting has to be added in both. The dates, the
// sequence number and the notice texts are not part of it and are not kept.
PugyRun::PenzintezetBeallitas TFrameUtalasPenzintezetek::beallitas() const
{
    PugyRun::PenzintezetBeallitas b;
    b.atadoJegyzek = cbAtadoJegyzek->isChecked();
    b.atadoJegyzekO = cbOsszesito->isChecked();
    b.kozlemenyNy = ChB_kozlemeny->isChecked();
    b.kerekit = ChB_Kerekit->isChecked();
    b.kjlNyom = cbKJL_nyom->isChecked();
    b.szamla = Szamla().id;
    b.kifJ = cbKJ->isChecked();
    b.tomorKifJ = cbTKJ->isChecked();
    b.kifJUgyir = cbKJU->isChecked();
    b.kifJLev = cbKJL->isChecked();
    b.cimletJ = cbCJ->isChecked();
    b.kifJO = cbKJO->isChecked();
    b.tomorKifJO = cbTKJO->isChecked();
    b.kifJUgyirO = cbKJUO->isChecked();
    b.kifJLevO = cbKJLO->isChecked();
    b.cimletJO = cbCJO->isChecked();
    b.atadAtv = cAtadAtv->isChecked();
    b.terminalTipus = cbTerminalTetelekTipusa->currentIndex();
    b.terminal3308 = cbTerminal_3_3_0_308->isChecked();
    b.otpTerminal24 = cbOTPTerminal_24->isChecked();
    b.otpTerminal24Mi = cbOTPTerminal_24mi->currentIndex();
    b.m11 = CB_M11->currentIndex();
    b.fiokCsop = kod(DBLuCB_fiok_csop);
    b.pekdes = cbTitkosit->isChecked();
    b.pekFeladoNyomtatasa = cbFeladoNyomtatasa->isChecked();
    b.pekNyomtat = cbPEKNyomtatJegyzeket->isChecked();
    b.electra = cbElectra->isChecked();
    b.csoportosMegbizas = kod(dbluCsoportosMegbizas);
    return b;
}

void TFrameUtalasPenzintezetek::SavePenzintezetSettings()
{
    if (!m_key)
        return;
    // isHidden is true only for a widget hidden itself, whereas isVisible would also be false
    // while the window around it is not shown.
    beallitas().ir(*m_key, m_section, !cAtadAtv->isHidden());
    m_key->sync();
}

// Each summary box can be used only while its list is checked. cbCJ and cbCJO are not tied
// together; HasSelectedList accepts either alone.
void TFrameUtalasPenzintezetek::CheckOsszesito()
{
    engedelyez(cbKJO, cbKJ->isChecked());
    engedelyez(cbTKJO, cbTKJ->isChecked());
    engedelyez(cbKJUO, cbKJU->isChecked());
    engedelyez(cbKJLO, cbKJL->isChecked());
    engedelyez(cbOsszesito, cbAtadoJegyzek->isChecked());
    engedelyez(ChB_kozlemeny, cbAtadoJegyzek->isChecked());
}

// On the cash page one of the payment lists is enough; on the other pages it is cbAtadoJegyzek or
// cbKJL_nyom. With uzenet false the answer comes without a message.
bool TFrameUtalasPenzintezetek::HasSelectedList(bool uzenet)
{
    bool van = false;
    if (oldal() == KpOldal) {
        for (const QCheckBox *box : {cbKJ, cbTKJ, cbKJU, cbKJL, cbCJ, cbCJO})
            van = van || box->isChecked();
        // The box can be checked from the stored settings while it is hidden, and then it must not
        // count.
        van = van || (IsAtadAtv() && !cAtadAtv->isHidden());
    } else {
        van = cbAtadoJegyzek->isChecked() || cbKJL_nyom->isChecked();
    }
    if (!van && uzenet)
        ShowErrorMessage(QStringLiteral("Nem választott ki nyomtatványt!"));
    return van;
}

// The cash page names the payer from its own combo box, the others take the name from the chosen
// account.
QString TFrameUtalasPenzintezetek::GetKifizetoNeve() const
{
    return oldal() == KpOldal ? luKifizi->currentText() : Szamla().utaloNeve;
}

void TFrameUtalasPenzintezetek::ShowAtadAtv(bool on)
{
    lblAtadAtv->setVisible(on);
    cAtadAtv->setVisible(on);
}

bool TFrameUtalasPenzintezetek::IsAtadAtv() const
{
    return cAtadAtv->isChecked();
}

// Returns false in every case, so a check can report, move the focus and leave in one statement.
bool TFrameUtalasPenzintezetek::hiba(const QString &text, QWidget *focus)
{
    PugyRun::ShowUtalasError(text);
    focus->setFocus();
    return false;
}

// Checks the input first, then hands the rows to the writer of the current page. False means a
// failed check, a failed writer or a page without one. The progress bar may be null.
bool TFrameUtalasPenzintezetek::WriteFiles(const FajlLista &lista, bool osszesitett, QProgressBar *progress)
{
    if (progress)
        progress->setValue(0);
    const int p = oldal();
    const PugyRun::HivatalSzamla szamla = Szamla();
    if ((p == TerminalOldal || p == PekOldal || p == GiroOldal || p == RaiffeisenOldal || p == RexOldal)
        && szamla.szamlaszam.isEmpty())
        return hiba(PugyRun::NincsSzamlaHiba, dbluSzamlaszam);
    if (p == FiokOldal || p == GiroOldal) {
        QComboBox *jogcim = p == FiokOldal ? DBLuCB_fiok_csop : dbluCsoportosMegbizas;
        if (kod(jogcim).isEmpty())
            return hiba(PugyRun::NincsJogcimHiba, jogcim);
        // 0 is the starting value for types other than 3, 6 and 7, so here the user has to pick a
        // number before a file can be written.
        if (edtNapiSorszam->value() == 0)
            return hiba(PugyRun::NullaSorszamHiba, edtNapiSorszam);
    }
    // The rows are the run's already: a cash run writes nothing.
    if (p == KpOldal)
        return true;

    // Lives on the stack and is passed on by pointer, so the writers may use it only until this
    // function returns.
    UtalasIrasKezelo kezelo(this);
    kezelo.lepesKor = [progress] {
        if (progress)
            progress->setValue(progress->value() + 1);
    };
    PugyRun::UtalasiKornyezet k;
    k.db = m_db;
    k.runId = lista.runId;
    k.kerdesek = &kezelo;
    k.haladas = [progress](int pozicio, int maximum) {
        if (progress) {
            // The maximum goes first: a progress bar ignores a value beyond its range, so a
            // position above the old maximum would be lost.
            progress->setMaximum(maximum);
            progress->setValue(pozicio);
        }
    };
    const int napi = edtNapiSorszam->value();
    const QDate terheles = dtpTerhelesDatuma->date();
    // The two lambdas put off the query until a page calls one of them, so only the kind of rows
    // that page needs is read. They capture by reference and must not outlive this call.
    const auto bankSorok = [&] { return PugyRun::UtalasiSorok(m_db, lista.sql, lista.binds, lista.osszegMezo); };
    const auto irasSorok = [&] {
        QSqlQuery q = runStatement(m_db, lista.sql, lista.binds);
        return PugyRun::IrasSor::all(q, lista.osszegMezo, Dialect::of(m_db));
    };

    switch (p) {
    case TerminalOldal: {
        PugyRun::OTPTerminalBeallitas b;
        b.napiSorszam = napi;
        b.tetelTipus = cbTerminalTetelekTipusa->currentIndex();
        b.ujTerminal = cbTerminal_3_3_0_308->isChecked();
        // A null date stands for the current-day choice; otherwise the date set by the user is
        // passed.
        b.tervezettDatum = rbAktualis->isChecked() ? QDate() : dtpTervezett->date();
        b.szamla = PugyRun::TerminalSzamla(szamla.szamlaszam, cbOTPTerminal_24->isChecked(),
                                           cbOTPTerminal_24mi->currentIndex() == 1);
        return PugyRun::WriteOTPTerminalFiles(b, bankSorok(), k).ok;
    }
    case FiokOldal: {
        PugyRun::OTPFiokBeallitas b;
        b.napiSorszam = napi;
        b.jogcimKod = kod(DBLuCB_fiok_csop);
        b.azonosito = szamla.azonosito;
        b.hivatalSzamla = szamla.szamlaszam;
        b.m11 = CB_M11->currentIndex();
        b.terhelesDatum = terheles;
        b.gyartasDatum = dtpFiokEloallitas->date();
        return PugyRun::WriteOTPFiokFile(b, bankSorok(), k).ok;
    }
    case PekOldal: {
        PugyRun::PEKParameterek pp;
        pp.napiSorszam = napi;
        pp.feladoNyomtatasa = cbFeladoNyomtatasa->isChecked();
        pp.pekJegyzek = cbPEKNyomtatJegyzeket->isChecked();
        pp.volksbank = m_tipus.kod == 6;
        pp.ugyfelAzonosito = szamla.azonosito;
        pp.utaloNeve = szamla.utaloNeve;
        pp.runId = lista.runId;
        pp.osszesitett = osszesitett;
        pp.szamlaszam = szamla.szamlaszam;
        pp.titkositas = cbTitkosit->isChecked();
        // For type 6 this is on whatever the box says.
        pp.electra = pp.volksbank || cbElectra->isChecked();
        pp.terhelesDatum = terheles;
        // Read once and used for both the original and the copy, so the two hold the same rows.
        const QList<PugyRun::IrasSor> sorok = irasSorok();
        // When the frame was loaded without a key, the program's own key is used.
        SettingsKey programKey = m_key ? *m_key : SettingsKey::program(applicationTitle());
        if (!PugyRun::WritePEKFile(m_db, pp, sorok, programKey, kezelo))
            return false;
        // The copy only after a written original, and only for the centre itself.
        if (pp.volksbank || !PugyRun::KellMasolat(m_db))
            return true;
        // The second pass differs only in this flag. Its result becomes the result of the whole
        // call.
        pp.eredeti = false;
        if (progress)
            progress->setValue(0);
        return PugyRun::WritePEKFile(m_db, pp, sorok, programKey, kezelo);
    }
    case GiroOldal: {
        PugyRun::GIROParameterek g;
        g.erste = RB_Erste->isChecked();
        g.napiSorszam = napi;
        g.jogcimKod = kod(dbluCsoportosMegbizas);
        g.azonosito = szamla.azonosito;
        g.utaloNeve = szamla.utaloNeve;
        g.runId = lista.runId;
        g.osszesitett = osszesitett;
        g.szamlaszam = szamla.szamlaszam;
        g.kozlemeny = edtPostabankKozlemeny->text();
        g.terhelesDatum = terheles;
        g.eloallitasDatum = dtpPostabankOsszeallitas->date();
        const QList<PugyRun::IrasSor> sorok = irasSorok();
        // The same order as on PekOldal: a failed original ends the call before a copy is made,
        // and the copy reuses the rows already read.
        if (!PugyRun::WriteGIROFile(m_db, g, sorok, kezelo))
            return false;
        if (!PugyRun::KellMasolat(m_db))
            return true;
        g.eredeti = false;
        if (progress)
            progress->setValue(0);
        return PugyRun::WriteGIROFile(m_db, g, sorok, kezelo);
    }
    case RaiffeisenOldal: {
        PugyRun::RaiffeisenBeallitas b;
        b.kozlemeny = edtRaiffeisenKozlemeny->text();
        b.hivatalSzamla = szamla.szamlaszam;
        b.ugyfelAzonosito = szamla.azonosito;
        b.terhelesDatum = terheles;
        return PugyRun::WriteRaiffeisenFile(b, bankSorok(), k).ok;
    }
    case RexOldal: return PugyRun::WriteREXPostaDBF(szamla.szamlaszam, terheles, bankSorok(), k).ok;
    // Reached by page 6 and by -1, which the stacked widget gives when it has no current page.
    default: return false;
    }
}
