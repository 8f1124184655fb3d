/*
 * Collects the client criteria of the child-protection listing and turns them into one SQL
 * condition. Open fills the choice lists from the database, the check boxes switch their inputs on
 * and off through enableControls, and feltetel copies the state of the widgets into a plain
 * structure. GetWhereStr passes that structure to the service, which writes the condition in the
 * dialect of the connection. The list of organisation forms is the exception: it is read only when
 * its box is first ticked.
 */
#include "childprotection/ui/lists/FrameListaGYVUgyfel.h"
#include "ui_FrameListaGYVUgyfel.h"

#include "common/model/base/DataModule.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/controls/DateFromTo.h"
#include "platform/data/Dialect.h"
#include "welfare/ui/lists/FrameListaUgyfel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

using namespace FrameListaGYVUgyfel;

TframeListaGYVUgyfel::TframeListaGYVUgyfel(QWidget *parent)
    : QFrame(parent)
{
    Ui::TframeListaGYVUgyfel ui;
    ui.setupUi(this);
    // The client controls shared with the welfare listing are picked up here; the assignments
    // below cover this page's own.
    ugyfelVezerlok(ui);
    // clang-format off
    cbTelepules = ui.cbTelepules;
    lucbTelepules = ui.lucbTelepules;
    cbVedettFogyaszto = ui.cbVedettFogyaszto;
    rbVedettIgen = ui.rbVedettIgen;
    rbVedettNem = ui.rbVedettNem;
    cbVedettKor = ui.cbVedettKor;
    dVedettKoru = ui.dVedettKoru;
    DDL2H3H = ui.DDL2H3H;
    lucbOk1 = ui.lucbOk1;
    lucbOk2 = ui.lucbOk2;
    rbOkEs = ui.rbOkEs;
    rbOkVagy = ui.rbOkVagy;
    cbIskola = ui.cbIskola;
    lucbIskola = ui.lucbIskola;
    cbSzervezet = ui.cbSzervezet;
    lucbSzervezet = ui.lucbSzervezet;
    cbSzekhely = ui.cbSzekhely;
    lucbSzekhely = ui.lucbSzekhely;
    cbSzekhelyNem = ui.cbSzekhelyNem;
    cbIdoszakbaEsik = ui.cbIdoszakbaEsik;
    dftIdoszak = ui.dftIdoszak;
    cbFelveve = ui.cbFelveve;
    dftFelveve = ui.dftFelveve;
    cbFelulvizsgalat = ui.cbFelulvizsgalat;
    dftFelulvizsgalat = ui.dftFelulvizsgalat;
    rgpHajlektalan = ui.rgpHajlektalan;
    // clang-format on
    for (QCheckBox *box : ugyfelDobozok()
                              + QList<QCheckBox *>{cbTelepules, cbVedettFogyaszto, cbIskola, cbSzekhely,
                                                   cbIdoszakbaEsik, cbFelveve, cbFelulvizsgalat})
        connect(box, &QCheckBox::toggled, this, &TframeListaGYVUgyfel::enableControls);
    // Not in the loop above, because this box also loads a list and locks the school box; its slot
    // calls enableControls itself.
    connect(cbSzervezet, &QCheckBox::toggled, this, &TframeListaGYVUgyfel::szervezetValtozott);
    connect(DDL2H3H, &QComboBox::currentIndexChanged, this, &TframeListaGYVUgyfel::statuszValtozott);
    korKovetes(this);
    // These three lists can be emptied with the Delete key, which eventFilter handles.
    for (QComboBox *box : {DDL2H3H, lucbOk1, lucbOk2})
        box->installEventFilter(this);
    DDL2H3H->setCurrentIndex(StNincs);
    enableControls();
}

// Derives every enabled state afresh from the boxes, so it can run at any time and in any order of
// clicks. The school list needs two conditions: with cbIskola and cbSzervezet both ticked it stays
// disabled, since the organisation form takes precedence.
void TframeListaGYVUgyfel::enableControls()
{
    ugyfelEngedelyezes();
    lucbTelepules->setEnabled(cbTelepules->isChecked());
    rbVedettIgen->setEnabled(cbVedettFogyaszto->isChecked());
    rbVedettNem->setEnabled(cbVedettFogyaszto->isChecked());
    lucbIskola->setEnabled(cbIskola->isChecked() && !cbSzervezet->isChecked());
    lucbSzervezet->setEnabled(cbSzervezet->isChecked());
    lucbSzekhely->setEnabled(cbSzekhely->isChecked());
    cbSzekhelyNem->setEnabled(cbSzekhely->isChecked());
    dftIdoszak->SetEnabled(cbIdoszakbaEsik->isChecked());
    dftFelveve->SetEnabled(cbFelveve->isChecked());
    dftFelulvizsgalat->SetEnabled(cbFelulvizsgalat->isChecked());
}

// The StHatranyos status works with a single reason. The second one is emptied before it is
// locked, so no choice stays behind in a list the user can't change.
void TframeListaGYVUgyfel::statuszValtozott()
{
    const bool hatranyos = DDL2H3H->currentIndex() == StHatranyos;
    if (hatranyos)
        lucbOk2->setCurrentIndex(-1);
    lucbOk2->setEnabled(!hatranyos);
}

// The forms are loaded only with a valid connection: ticking the box before Open fills nothing and
// leaves the flag unset, so a later tick tries again.
void TframeListaGYVUgyfel::szervezetValtozott()
{
    // The forms are read the first time the box is ticked.
    if (cbSzervezet->isChecked() && !m_szervezetekMegnyitva && m_db.isValid()) {
        TframeListaUgyfel::FillLookup(lucbSzervezet, szervezetTipusok(m_db));
        m_szervezetekMegnyitva = true;
    }
    // The school box is locked but not unticked, so the earlier school choice comes back when
    // cbSzervezet is cleared; until then feltetel leaves the school out.
    cbIskola->setEnabled(!cbSzervezet->isChecked());
    enableControls();
}

bool TframeListaGYVUgyfel::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested before the cast, as only key events may be treated as QKeyEvent.
    // Returning true consumes the key; a Delete pressed in other widgets goes on to the base
    // class.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        if (watched == DDL2H3H) {
            // The status list has its own blank entry to return to, while the reason lists are
            // blank at index -1.
            DDL2H3H->setCurrentIndex(StNincs);
            return true;
        }
        if (watched == lucbOk1 || watched == lucbOk2) {
            static_cast<QComboBox *>(watched)->setCurrentIndex(-1);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TframeListaGYVUgyfel::Open(int nUserID)
{
    Open(nUserID, DataModule1->adbOmnira(), DataModule1->GetDBAppType());
}

// Prepares the page for a connection. The lists filled here are set to -1 afterwards so that no
// first entry counts as a choice, and the organisation forms are left to szervezetValtozott.
void TframeListaGYVUgyfel::Open(int nUserID, const QSqlDatabase &db, int programType)
{
    Q_UNUSED(nUserID);
    m_db = db;
    m_programType = programType;
    ugyfelListak(m_db, true);
    TframeListaUgyfel::FillLookup(lucbTelepules, telepulesek(m_db));
    lucbTelepules->setCurrentIndex(-1);
    TframeListaUgyfel::FillLookup(lucbSzekhely, telepulesek(m_db));
    lucbSzekhely->setCurrentIndex(-1);
    for (QComboBox *box : {lucbOk1, lucbOk2}) {
        TframeListaUgyfel::FillLookup(box, okok(m_db));
        box->setCurrentIndex(-1);
    }
    TframeListaUgyfel::FillLookup(lucbIskola, jogiSzemelyek(m_db));
    lucbIskola->setCurrentIndex(-1);
    // The protected-age range opens wide, from 1900 to today, whereas the three other date ranges
    // start with the current month.
    dVedettKoru->SetStartDate(QDate(1900, 1, 1));
    dVedettKoru->SetEndDate(QDate::currentDate());
    for (TDateFromTo *range : {dftIdoszak, dftFelveve, dftFelulvizsgalat})
        range->SetMonth(CurrentMonth());
}

void TframeListaGYVUgyfel::Close()
{
    for (QComboBox *box :
         ugyfelListaDobozok() + QList<QComboBox *>{lucbTelepules, lucbSzekhely, lucbOk1, lucbOk2, lucbIskola, lucbSzervezet})
        box->clear();
    // lucbSzervezet was cleared as well, so the flag must fall with it; otherwise the list would
    // stay empty after the next Open.
    m_szervezetekMegnyitva = false;
}

// A list without a selection (-1) counts as the blank status, so callers need to compare with
// StNincs only.
int TframeListaGYVUgyfel::Statusz() const
{
    return DDL2H3H->currentIndex() < 0 ? StNincs : DDL2H3H->currentIndex();
}

// Takes a snapshot of the page. Keys, names and dates are copied even when their box is unticked;
// the flag beside them carries the state of the box.
FrameListaGYVUgyfel::Feltetel TframeListaGYVUgyfel::feltetel() const
{
    auto kulcs = [](const QComboBox *box) { return TframeListaUgyfel::LookupKey(box); };
    // Gives the data stored with the entry, not its displayed text, and an empty string when
    // nothing is chosen.
    auto nev = [](const QComboBox *box) {
        return box->currentIndex() >= 0 ? box->currentData().toString() : QString();
    };
    Feltetel f;
    ugyfelFeltetel(f);
    f.Telepules = cbTelepules->isChecked();
    f.TelepulesNev = nev(lucbTelepules);
    f.Statusz = Statusz();
    f.Ok1 = kulcs(lucbOk1);
    // Repeats the rule of statuszValtozott for the structure: with StHatranyos the second reason
    // is 0 whatever the list holds.
    f.Ok2 = f.Statusz == StHatranyos ? 0 : kulcs(lucbOk2);
    f.OkVagy = rbOkVagy->isChecked();
    f.IdoszakbaEsik = cbIdoszakbaEsik->isChecked();
    f.IdoszakTol = dftIdoszak->GetStartDate();
    f.IdoszakIg = dftIdoszak->GetEndDate();
    f.IdoszakbanFelveve = cbFelveve->isChecked();
    f.FelveveTol = dftFelveve->GetStartDate();
    f.FelveveIg = dftFelveve->GetEndDate();
    // A box the form box disables gives nothing.
    f.Iskola = cbIskola->isChecked() && !cbSzervezet->isChecked();
    f.IskolaID = kulcs(lucbIskola);
    f.SzervezetTipus = cbSzervezet->isChecked();
    f.TarsasagiFormaID = kulcs(lucbSzervezet);
    f.Szekhely = cbSzekhely->isChecked();
    f.SzekhelyTelepules = nev(lucbSzekhely);
    f.SzekhelyNem = cbSzekhelyNem->isChecked();
    f.Felulvizsgalat = cbFelulvizsgalat->isChecked();
    f.FelulvizsgalatTol = dftFelulvizsgalat->GetStartDate();
    f.FelulvizsgalatIg = dftFelulvizsgalat->GetEndDate();
    f.VedettFogyaszto = cbVedettFogyaszto->isChecked();
    f.Vedett = rbVedettIgen->isChecked();
    f.VedettKor = cbVedettKor->isChecked();
    f.VedettKorTol = dVedettKoru->GetStartDate();
    f.VedettKorIg = dVedettKoru->GetEndDate();
    return f;
}

// Uses the connection stored by Open to pick the dialect, so it belongs after Open.
QString TframeListaGYVUgyfel::GetWhereStr() const
{
    return whereStr(Dialect::of(m_db), feltetel());
}
