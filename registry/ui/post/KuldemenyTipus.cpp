/*
 * Shows the mail kinds, services, fees and notification channels that the rule object keeps, and
 * hands the user's changes back to it. A tick in either list runs through kattintas to the rules;
 * mutat then redraws both lists from their answer and panelek opens or closes the panels.
 * m_beallit is true while the code itself changes the lists, so that those changes are not taken
 * for ticks. The fees go a separate way: a typed or calculated fee reaches szamol, which sets the
 * total and signals it. Inicializal creates the rules and has to come before szabalyok() is used.
 */
#include "registry/ui/post/KuldemenyTipus.h"

#include "common/model/base/DataModule.h"
#include "platform/ui/TulvoEdit.h"
#include "registry/ui/post/Postaiszolgaltasszamol.h"
#include "ui_KuldemenyTipus.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

// The channel codes as m_csatorna holds them; any other value means that neither radio button is
// checked and the address field filters no keys.
const QString Email = QStringLiteral("E");
const QString Sms = QStringLiteral("T");

// Amounts typed: digits, then at most four decimals after a comma or point.
QValidator *osszegValidator(QObject *parent)
{
    // The decimal part is optional as a whole and its digits may be missing, so a half-typed "12,"
    // is still accepted. "12,5" and an empty text pass too; a tenth whole digit or a fifth decimal
    // does not.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}([,.][0-9]{0,4})?")), parent);
}

QString osszegSzoveg(Currency c)
{
    return c.toPlainString(2, QLatin1Char(','));
}

} // namespace

TframeKuldemenyTipus::TframeKuldemenyTipus(QWidget *parent)
    : QWidget(parent)
{
    Ui::TframeKuldemenyTipus::setupUi(this);
    // These arrays are indexed by Ertesites and Dij, so the order must match the enums: Cimzett
    // before Felado, and the fees as Sulydij, Kulonszolgdij, UvKuldottdij, Egyebdij. A swapped
    // pair would read and write the wrong field without any error.
    rgCsatorna = {rgCimzettCsatorna, rgFeladoCsatorna};
    rbEmail = {rbCimzettEmail, rbFeladoEmail};
    rbSms = {rbCimzettSms, rbFeladoSms};
    edErtcim = {edCimzettErtcim, edFeladoErtcim};
    edDij = {edFLSulydij, edFLKulonszolgdij, edFLUvKuldottdij, edFLEgyebdij};
    btnDij = {btnFLSulydij, btnFLKulonszolgdij, btnFLUvKuldottdij, btnFLEgyebdij};

    // itemChanged reports changes made by code as well as those made by the user; kattintas tells
    // them apart by m_beallit.
    connect(clbxfaja, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) { kattintas(clbxfaja, item); });
    connect(clbxtipusa, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { kattintas(clbxtipusa, item); });
    for (const Ertesites e : {Cimzett, Felado}) {
        // clicked is not emitted by setChecked, so SetCsatorna can show a loaded channel without
        // starting csatornaValasztas, which may clear the address.
        connect(rbEmail[e], &QRadioButton::clicked, this, [this, e] { csatornaValasztas(e, Email); });
        connect(rbSms[e], &QRadioButton::clicked, this, [this, e] { csatornaValasztas(e, Sms); });
        edErtcim[e]->installEventFilter(this);
    }
    for (int d = 0; d < 4; ++d) {
        edDij[d]->setValidator(osszegValidator(edDij[d]));
        edDij[d]->installEventFilter(this);
        // textEdited is not emitted by setText either: SetDij fills a fee without touching the
        // total, and a caller that wants a new total runs szamol itself.
        connect(edDij[d], &QLineEdit::textEdited, this, [this] { szamol(); });
        connect(btnDij[d], &QPushButton::clicked, this, [this, d] { kalkulator(Dij(d)); });
    }
    edUtanvetelOsszeg->setValidator(osszegValidator(edUtanvetelOsszeg));
    edErtekNyilvantartasosszeg->setValidator(osszegValidator(edErtekNyilvantartasosszeg));
    // The amounts start under validators with the key filter off; Inicializal turns this round for
    // the wizard, so that one mechanism at a time judges the keys.
    for (TTulvoEdit *ed : szamMezok())
        ed->SetKeyFilter(false);
    edFLOsszesen->setValidator(osszegValidator(edFLOsszesen));
    // A total typed by hand is taken as it is and changes no fee; text that is not a number counts
    // as 0. The next run of szamol replaces it.
    connect(edFLOsszesen, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_osszesen = Currency::parse(t).value_or(Currency());
        Q_EMIT osszesenValtozott(m_osszesen);
    });
    edFLOsszesen->setText(osszegSzoveg(m_osszesen));
    panelek();
}

TframeKuldemenyTipus::~TframeKuldemenyTipus() = default;

// Rows are added in the order of the rules' lists, and kattintas and mutat later pair a row with
// its rule by that position. Sorting or filtering the widgets would break the pairing.
void TframeKuldemenyTipus::Inicializal(Mod mod, int userID)
{
    m_userID = userID;
    m_szabalyok = std::make_unique<PostaiSzolgaltatasSzabalyok>(TDataModule1::programConnection(), mod);
    m_szabalyok->Betoltes();
    m_beallit = true;
    for (const auto &[lista, elemek] :
         {std::pair{clbxfaja, &m_szabalyok->fajtak()}, std::pair{clbxtipusa, &m_szabalyok->szolgaltatasok()}}) {
        lista->clear();
        for (const PostaiSzolgaltatasSzabalyok::Elem &e : *elemek)
            new QListWidgetItem(e.szoveg, lista);
    }
    m_beallit = false;
    if (mod == Mod::Varazslo) {
        // The wizard's channels start on e-mail and stay enabled; its total is shown, not typed.
        for (const Ertesites e : {Cimzett, Felado}) {
            m_csatorna[e] = Email;
            rbEmail[e]->setChecked(true);
        }
        edFLOsszesen->setReadOnly(true);
        m_szerkesztes = true;
        // Numbers are typed through the numeric edit's filter, with the program's decimal comma.
        for (TTulvoEdit *ed : szamMezok()) {
            ed->setValidator(nullptr);
            ed->SetKeyFilter(true);
        }
    } else {
        // The letters window starts locked until its host reports that an entry is being edited.
        AllapotValtozas(false, false);
    }
    // The wizard has had no redraw yet at this point, so mutat is needed here for it. szamol then
    // gives the wizard its first total, while in the letters window it returns at once because
    // nothing is being edited.
    mutat();
    szamol();
}

// Before Inicializal and in the wizard the answer is true; in the letters window it follows the
// edit state, which protects the stored total of an entry that is only being looked at.
bool TframeKuldemenyTipus::szerkesztheto() const
{
    return !m_szabalyok || m_szabalyok->mod() == Mod::Varazslo || m_szerkesztes;
}

// The radio groups, addresses and fees follow szerkesztes alone; postazva is passed on to the
// rules, which take both into account for the list items.
void TframeKuldemenyTipus::AllapotValtozas(bool szerkesztes, bool postazva)
{
    if (!m_szabalyok || m_szabalyok->mod() == Mod::Varazslo)
        return;
    m_szerkesztes = szerkesztes;
    m_postazva = postazva;
    m_szabalyok->AllapotValtozas(szerkesztes, postazva);
    for (const Ertesites e : {Cimzett, Felado}) {
        rgCsatorna[e]->setEnabled(szerkesztes);
        edErtcim[e]->setReadOnly(!szerkesztes);
    }
    for (int d = 0; d < 4; ++d) {
        edDij[d]->setReadOnly(!szerkesztes);
        btnDij[d]->setEnabled(szerkesztes);
    }
    edFLOsszesen->setReadOnly(!szerkesztes);
    mutat();
}

// If the load raises an error, mutat is not reached and the lists keep what they showed before.
void TframeKuldemenyTipus::TetelBetoltes(qint64 tetelID)
{
    if (!m_szabalyok)
        return;
    m_szabalyok->TetelBetoltes(tetelID);
    mutat();
}

// Only the panels are refreshed here. The value may be set before Inicializal, because panelek
// reads the stored flag again once the rules exist.
void TframeKuldemenyTipus::SetKozonseges(bool kozonseges)
{
    m_kozonseges = kozonseges;
    panelek();
}

void TframeKuldemenyTipus::SetCsatorna(Ertesites e, const QString &csatorna)
{
    m_csatorna[e] = csatorna;
    // No choice shows for a value other than the two.
    rbEmail[e]->setAutoExclusive(false);
    rbSms[e]->setAutoExclusive(false);
    // Both marks are set while exclusivity is off, because Qt refuses to uncheck the checked
    // button of an exclusive group. With it on, an entry without a channel would go on showing the
    // choice of the entry before it.
    rbEmail[e]->setChecked(csatorna == Email);
    rbSms[e]->setChecked(csatorna == Sms);
    rbEmail[e]->setAutoExclusive(true);
    rbSms[e]->setAutoExclusive(true);
}

QString TframeKuldemenyTipus::Cim(Ertesites e) const
{
    return edErtcim[e]->text();
}

void TframeKuldemenyTipus::SetCim(Ertesites e, const QString &cim)
{
    edErtcim[e]->setText(cim);
}

// In letters mode, changing from "E" to "T" empties the address. Clicking the channel already
// chosen keeps it, and so does the first choice on an entry that had neither channel.
void TframeKuldemenyTipus::csatornaValasztas(Ertesites e, const QString &csatorna)
{
    // The letters window clears the address of the other channel; the wizard keeps it.
    if (m_szabalyok && m_szabalyok->mod() == Mod::Levelkuldes && m_csatorna[e] != csatorna
        && (m_csatorna[e] == Email || m_csatorna[e] == Sms))
        edErtcim[e]->clear();
    m_csatorna[e] = csatorna;
}

// The wizard's fees are read by the numeric edit itself, the letters window's are parsed from the
// text; there an unreadable text counts as 0, like an empty one.
Currency TframeKuldemenyTipus::DijErtek(Dij d) const
{
    if (m_szabalyok && m_szabalyok->mod() == Mod::Varazslo)
        return edDij[d]->AsCurrency();
    return Currency::parse(edDij[d]->text()).value_or(Currency());
}

// The fields that change between validator and key filter. edFLOsszesen is left out because it
// keeps its validator in both modes.
QList<TTulvoEdit *> TframeKuldemenyTipus::szamMezok() const
{
    return {edUtanvetelBizazon, edUtanvetelOsszeg, edErtekNyilvantartasosszeg, edDij[Sulydij], edDij[Kulonszolgdij],
            edDij[UvKuldottdij], edDij[Egyebdij]};
}

void TframeKuldemenyTipus::SetDij(Dij d, Currency c)
{
    edDij[d]->setText(osszegSzoveg(c));
}

// Sets the value and its text without a signal, so a host can load a stored total without being
// told that it changed.
void TframeKuldemenyTipus::SetOsszesen(Currency c)
{
    m_osszesen = c;
    edFLOsszesen->setText(m_szabalyok && m_szabalyok->mod() == Mod::Varazslo ? PostaiDijSzamolo::ForintKetTizedes(c)
                                                                             : osszegSzoveg(c));
}

void TframeKuldemenyTipus::szamol()
{
    // The letters window computes the total only while the entry is edited.
    if (!szerkesztheto())
        return;
    SetOsszesen(PostaiSzolgaltatasSzabalyok::Osszesen(DijErtek(Sulydij), DijErtek(Kulonszolgdij),
                                                      DijErtek(UvKuldottdij), DijErtek(Egyebdij)));
    Q_EMIT osszesenValtozott(m_osszesen);
}

// Any result other than 1 leaves the fee alone. The explicit szamol is needed because SetDij does
// not trigger it.
void TframeKuldemenyTipus::kalkulator(Dij d)
{
    Currency osszeg;
    if (ShowPostaiszolgaltasszamolDlg(this, m_userID, osszeg) != 1)
        return;
    SetDij(d, osszeg);
    szamol();
}

// The last state worked out by panelek, not the widget's own visibility, which would also be false
// while another tab is in front.
bool TframeKuldemenyTipus::ErtesitesLapLathato() const
{
    return m_ertesitesLap;
}

// One tick may change other items through the rules, so both lists are redrawn and not just this
// row.
void TframeKuldemenyTipus::kattintas(QListWidget *lista, QListWidgetItem *item)
{
    if (m_beallit || !m_szabalyok)
        return;
    const int i = lista->row(item);
    const bool be = item->checkState() == Qt::Checked;
    if (lista == clbxfaja)
        m_szabalyok->FajtaKattintas(i, be);
    else
        m_szabalyok->SzolgaltatasKattintas(i, be);
    mutat();
}

void TframeKuldemenyTipus::mutat()
{
    if (!m_szabalyok)
        return;
    // Disabled items are struck out (in the letters window only while the entry is edited),
    // checked ones underlined.
    const bool athuzas = m_szabalyok->mod() == Mod::Varazslo || m_szerkesztes;
    // Setting flags, checks, data and fonts can emit itemChanged; without this guard each change
    // would run kattintas and come back here.
    m_beallit = true;
    for (const auto &[lista, elemek] :
         {std::pair{clbxfaja, &m_szabalyok->fajtak()}, std::pair{clbxtipusa, &m_szabalyok->szolgaltatasok()}}) {
        for (int i = 0; i < lista->count() && i < elemek->size(); ++i) {
            const PostaiSzolgaltatasSzabalyok::Elem &e = elemek->at(i);
            QListWidgetItem *item = lista->item(i);
            // A disallowed item lacks just the enabled flag: its check stays visible but cannot be
            // clicked.
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
            if (e.engedelyezett)
                flags |= Qt::ItemIsEnabled;
            item->setFlags(flags);
            item->setCheckState(e.bejelolt ? Qt::Checked : Qt::Unchecked);
            item->setData(ElemID, e.obj.ID);
            item->setData(ElemKapcsoloID, e.obj.KapcsoloID);
            item->setData(ElemTetelID, e.obj.TetelID);
            item->setData(ElemPostaKod, e.obj.PostaKod);
            QFont f = lista->font();
            f.setUnderline(e.bejelolt);
            f.setStrikeOut(athuzas && !e.engedelyezett);
            item->setFont(f);
            // The empty brush takes the grey away again when an item becomes allowed.
            item->setForeground(f.strikeOut() ? lista->palette().color(QPalette::Mid) : QBrush());
        }
    }
    m_beallit = false;
    panelek();
}

void TframeKuldemenyTipus::panelek()
{
    const PostaiSzolgaltatasSzabalyok::Panelek p = m_szabalyok ? m_szabalyok->panelek(m_kozonseges)
                                                               : PostaiSzolgaltatasSzabalyok::Panelek{};
    // Hidden panels leave no gap: the row's layout closes up.
    pnlFeladoErtesites->setVisible(p.felado);
    pnlCimzettErtesites->setVisible(p.cimzett);
    pnlUtanvetel->setVisible(p.utanvetel);
    pnlErtekNyilv->setVisible(p.ertek);
    pnlKiegeszitok->setVisible(p.utanvetel || p.ertek);
    tsErtesites->setVisible(p.ertesitesLap());
    // The signal goes out only on a change, and the member is updated first, so a handler that
    // asks ErtesitesLapLathato gets the new state.
    if (m_ertesitesLap != p.ertesitesLap()) {
        m_ertesitesLap = p.ertesitesLap();
        Q_EMIT ertesitesLapValtozott(m_ertesitesLap);
    }
}

bool TframeKuldemenyTipus::eventFilter(QObject *watched, QEvent *event)
{
    for (const Ertesites e : {Cimzett, Felado}) {
        if (watched != edErtcim[e] || event->type() != QEvent::KeyPress)
            continue;
        // A reference to the current channel, so the next key is judged by a choice made a moment
        // ago. For an entry with neither channel the keys pass unfiltered.
        const QString &csatorna = m_csatorna[e];
        if (csatorna != Email && csatorna != Sms)
            return QWidget::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
        const QString t = key->text();
        // Control keys pass; a printable key only when the channel allows it.
        if (t.size() == 1 && t.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)
            && !PostaiSzolgaltatasSzabalyok::CimKarakter(csatorna, t.at(0)))
            return true;
        return QWidget::eventFilter(watched, event);
    }
    // Entering a fee recomputes the total.
    if (event->type() == QEvent::FocusIn)
        for (QLineEdit *ed : edDij)
            if (watched == ed)
                szamol();
    return QWidget::eventFilter(watched, event);
}
