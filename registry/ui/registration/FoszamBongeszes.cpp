/*
 * Drives the browsing of the case and document lists on behalf of the window, whose widgets,
 * datasets and settings it works on directly through m_w. Choices of year, book or every year all
 * end in ListakMegnyitasa, which rebuilds the case query through openMaster, logs the number of
 * rows and renews the gating with Kapuzas. Note searches go the same way for cases, but have their
 * own query for documents. ugySorra and iratSorra refresh what depends on the current row. The
 * window's m_ev and book must be settled before the open-year check and the queries, which read
 * them.
 */
#include "registry/ui/registration/FoszamBongeszes.h"
#include "ui_FoszamHataridokLap.h"
#include "ui_FoszamAdatokLap.h"
#include "registry/ui/registration/FoszamHataridokLap.h"
#include "registry/ui/registration/FoszamAdatokLap.h"

#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/FoszamosMezok.h"
#include "registry/ui/registration/FoszamFoadatokLap.h"
#include "registry/ui/registration/FoszamListak.h"
#include "ui_FoszamFoadatokLap.h"

#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

// The window is the context of the connections, but the lambdas capture this object, so it must
// live as long as the actions can fire. akciok must also run before the first FoszamAdatokMutat or
// AlszamAdatokMutat, which set the captions of actions created here.
void FoszamBongeszes::akciok()
{
    TfrmFoszamosIktatas &w = m_w;
    ActionList *l = w.ActionList1;
    Actmegjegyzeskeres = l->addAction(QStringLiteral("Actmegjegyzeskeres"), QStringLiteral("Keresés"));
    Actmegjegyzeskeres->setToolTip(FoszamosSzoveg::MegjegyzesKeresCim);
    Actalszammegjegyzes = l->addAction(QStringLiteral("Actalszammegjegyzes"), QStringLiteral("Megjegyzést keres"));
    ActFoszamAdatok = l->addAction(QStringLiteral("ActFoszamAdatok"), QStringLiteral("Főszám adatok elrejtése"));
    ActAlszamAdatok = l->addAction(QStringLiteral("ActAlszamAdatok"), QStringLiteral("Alszám adatok elrejtése"));
    ActAlapAllapot = l->addAction(QStringLiteral("ActAlapAllapot"), QStringLiteral("Ablak alap állapotba visszahozása"),
                                  QKeySequence(Qt::CTRL | Qt::Key_F5));
    QObject::connect(Actmegjegyzeskeres, &QAction::triggered, &w, [this] { MegjegyzesKeresExecute(); });
    QObject::connect(Actalszammegjegyzes, &QAction::triggered, &w, [this] { AlszamMegjegyzesExecute(); });
    // The hidden flag is passed as the wish to show: a hidden panel (true) is shown, a visible one
    // (false) is hidden.
    QObject::connect(ActFoszamAdatok, &QAction::triggered, &w, [this] { FoszamAdatokMutat(m_w.m_ugyPanelRejtve); });
    QObject::connect(ActAlszamAdatok, &QAction::triggered, &w, [this] { AlszamAdatokMutat(m_w.m_iratPanelRejtve); });
    QObject::connect(ActAlapAllapot, &QAction::triggered, &w, [this] { AlapAllapot(); });
    QObject::connect(w.edMegjegyzesKeres, &QLineEdit::returnPressed, Actmegjegyzeskeres, &QAction::trigger);
    if (auto *b = w.plFoszamosFelso->findChild<QToolButton *>(QStringLiteral("btnMegjegyzesKeres")))
        b->setDefaultAction(Actmegjegyzeskeres);
    l->setOnUpdate(Actmegjegyzeskeres, [&w](QAction *a) { a->setEnabled(w.quMaster->state() == DatasetState::Browse); });
    l->setOnUpdate(Actalszammegjegyzes,
                   [&w](QAction *a) { a->setEnabled(w.quDetail->state() == DatasetState::Browse); });
}

void FoszamBongeszes::sorokBeallitasa()
{
    const int index = m_w.m_beall.MegjelenitendoTetelek;
    m_w.cbMegjelenitendoTetelek->setCurrentIndex(index);
    // A limit of 0 or less means that no top-N restriction is used.
    m_w.SetCanSelectTopN(FoszamosSorok::korlat(index) > 0);
    m_w.SetTopNumber(FoszamosSorok::korlat(index));
}

void FoszamBongeszes::ugySorra()
{
    TfrmFoszamosIktatas &w = m_w;
    Dataset *quMaster = w.quMaster;
    const auto &foadatok = static_cast<FoszamFoadatokLap *>(w.TSFofoadatai)->ui();
    foadatok.DBEUgyfel->setToolTip(foszamosErtek(quMaster, "Neve").toString());
    foadatok.DBETargy->setToolTip(foszamosErtek(quMaster, "IFTargy").toString());
    static_cast<FoszamAdatokLap *>(w.TSFoadatai)->ui().DBLCBIrattariJel->setToolTip(foszamosErtek(quMaster, "IFIrattariJel2").toString());
    // A document note search lasts only while its case is current. Moving to another case puts
    // back the query without the note condition, in the dataset and in the pane's template alike.
    if (!w.m_alszamMegjegyzes.isEmpty()) {
        w.m_alszamMegjegyzes.clear();
        const QString sql = FoszamosService::DetailSql(w.quDetail->dialect(), false);
        w.quDetail->setSql(sql);
        w.detailPane()->sqlTemplate = sql;
    }
    w.m_listak->readBands();
    const QVariant ev = foszamosErtek(quMaster, "IFEv");
    // The archive items are read again only when the case belongs to another year than the chosen
    // one and the page showing them is in front; otherwise the query is spared.
    if (!ev.isNull() && ev.toInt() != w.m_ev && w.pageMaster->currentWidget() == w.TSFoadatai)
        w.m_listak->readArchiveItems();
    EvNyitottEllenorzes();
    // In a logged window each case starts with its data hidden, so looking at it takes a
    // deliberate act, which FoszamAdatokMutat can log.
    if (w.logView())
        FoszamAdatokMutat(false);
    const QVariant sd = foszamosErtek(quMaster, "IFSelejtezesdatuma");
    // Only the year is shown: a disposal date of 14 May 2031 gives "2031", a null or unreadable
    // one an empty box.
    const QDate datum = sd.isNull() ? QDate() : quMaster->dialect().dateFromSql(sd);
    static_cast<FoszamHataridokLap *>(w.TSHataridok)->ui().ESelejtezheto->setText(datum.isValid() ? QString::number(datum.year()) : QString());
    // Closed first so that the state is read anew for this case. A missing state ID becomes 0
    // through toInt.
    w.qsFoszamallapot->close();
    w.qsFoszamallapot->setParam(QStringLiteral("IktAllapotID"), foszamosErtek(quMaster, "IktAllapotID").toInt());
    w.qsFoszamallapot->open();
}

// Works as ugySorra does for the case's state: the query is reopened with the current document's
// state ID, 0 when there is none, and a logged window hides the document's data again.
void FoszamBongeszes::iratSorra()
{
    TfrmFoszamosIktatas &w = m_w;
    w.quAlszamallapot->close();
    w.quAlszamallapot->setParam(QStringLiteral("IktAlszamAllapotID"),
                                foszamosErtek(w.quDetail, "IktAlszamAllapotID").toInt());
    w.quAlszamallapot->open();
    if (w.logView())
        AlszamAdatokMutat(false);
}

void FoszamBongeszes::szerkesztesVege(bool evEllenorzes)
{
    if (evEllenorzes)
        EvNyitottEllenorzes();
    if (m_w.logView()) {
        FoszamAdatokMutat(false);
        AlszamAdatokMutat(false);
    }
    // Last, so the gating sees the year flag and the panels as they now are.
    m_w.Kapuzas();
}

void FoszamBongeszes::EvNyitottEllenorzes()
{
    try {
        m_w.m_evNyitott = FoszamosService(m_w.quMaster->database()).evNyitott(m_w.m_ev, m_w.IktatoKonyvID());
    } catch (const DatasetError &e) {
        // When the query fails the year counts as closed, so an earlier year's "open" answer is
        // not carried over.
        m_w.m_evNyitott = false;
        m_w.HandleDatabaseErrors(e.code(), e.message());
    }
}

// Builds the case query from four conditions and then sets just the parameters those conditions
// bring in; the same flags steer both, so they must be changed together. For example, year 2024
// with no book chosen, the m_jog11047 right held and no note sets FLEv = 2024 and nothing else.
// Without that right UserID is set too, limiting the list to the user's own units.
void FoszamBongeszes::openMaster(const QString &megjegyzes)
{
    m_w.m_listak->readBands();
    FoszamosListaFeltetel f;
    f.mindenEv = m_w.cbMindenEv->isChecked();
    f.egyKonyv = m_w.SzukitoKonyv() != 0;
    f.sajatEgysegek = !m_w.m_jog11047;
    f.megjegyzes = !megjegyzes.isEmpty();
    const QString sql = FoszamosService::MasterSql(m_w.quMaster->dialect(), f);
    m_w.quMaster->setSql(sql);
    m_w.masterPane()->sqlTemplate = sql;
    if (!f.mindenEv)
        m_w.quMaster->setParam(QStringLiteral("FLEv"), m_w.m_ev);
    if (f.egyKonyv)
        m_w.quMaster->setParam(QStringLiteral("IktKonyvID"), m_w.SzukitoKonyv());
    if (f.sajatEgysegek)
        m_w.quMaster->setParam(QStringLiteral("UserID"), m_w.UserID());
    if (f.megjegyzes)
        m_w.quMaster->setParam(QStringLiteral("IFmegjegyzes"), FoszamosService::MegjegyzesMinta(megjegyzes));
    m_megjegyzes = megjegyzes;
    m_w.RefreshMaster();
}

// Opens the list without a note condition, so a year or book change also ends a case note search.
// A list that failed to open is logged with 0 rows.
void FoszamBongeszes::ListakMegnyitasa()
{
    openMaster(QString());
    m_w.audit(FoszamosSzoveg::TalaltEsemeny,
          FoszamosSzoveg::talalt(m_w.windowTitle(), m_w.quMaster->isActive() ? m_w.quMaster->recordCount() : 0));
    m_w.Kapuzas();
}

void FoszamBongeszes::EvValasztas(int ev)
{
    // 0 stands for no choice: the combo goes back to the year still in force and nothing is read.
    if (ev == 0) {
        m_w.cbEv->setCurrentIndex(m_w.cbEv->findData(m_w.m_ev));
        return;
    }
    m_w.m_ev = ev;
    m_w.Ev = ev;
    m_w.cbEv->setCurrentIndex(m_w.cbEv->findData(ev));
    // Books come before the open-year check, which asks about the year together with the window's
    // book.
    m_w.m_listak->readBooks();
    m_w.m_listak->readArchiveItems();
    EvNyitottEllenorzes();
    ListakMegnyitasa();
    m_w.m_listak->applyYearCaptions();
}

void FoszamBongeszes::KonyvValasztas(int index)
{
    // The book is taken from the window through SzukitoKonyv and IktatoKonyvID, not from the
    // index.
    Q_UNUSED(index);
    EvNyitottEllenorzes();
    ListakMegnyitasa();
}

void FoszamBongeszes::MindenEvValtozas(bool on)
{
    m_w.cbMindenEv->setChecked(on);
    m_w.m_beall.MindenEv = on;
    m_w.beallitasIras([&](SettingsKey &key) { FoszamosBeallitasok::irMindenEv(key, m_w.GetRegSectionName(), on); });
    ListakMegnyitasa();
}

void FoszamBongeszes::MegjelenitendoTetelekValasztas(int index)
{
    m_w.cbMegjelenitendoTetelek->setCurrentIndex(index);
    m_w.m_beall.MegjelenitendoTetelek = index;
    m_w.beallitasIras(
        [&](SettingsKey &key) { FoszamosBeallitasok::irMegjelenitendoTetelek(key, m_w.GetRegSectionName(), index); });
    // The setting is only stored here and the lists are not read again; sorokBeallitasa is what
    // turns it into a row limit.
    m_w.ShowInformationMessage(FoszamosSorok::Ujranyitas);
}

void FoszamBongeszes::MegjegyzesKeresExecute()
{
    // Refuses during an edit, since reopening would replace the list under it. A closed list is
    // let through, so a search can also open it. An empty text lifts the note condition.
    if (m_w.quMaster->state() != DatasetState::Browse && m_w.quMaster->isActive())
        return;
    openMaster(m_w.edMegjegyzesKeres->text());
    m_w.Kapuzas();
}

void FoszamBongeszes::AlszamMegjegyzesExecute()
{
    if (m_w.quDetail->state() != DatasetState::Browse)
        return;
    QString text = m_w.m_alszamMegjegyzes;
    // The replaceable question wins when set; otherwise an input box offers the last searched
    // text. Either one returns false for a cancel, which leaves the list and the stored text
    // untouched.
    const auto kerdes = SzovegKerdes ? SzovegKerdes
                                     : [](QWidget *parent, const QString &title, const QString &label, QString &t) {
                                           bool ok = false;
                                           t = QInputDialog::getText(parent, title, label, QLineEdit::Normal, t, &ok);
                                           return ok;
                                       };
    if (!kerdes(&m_w, FoszamosSzoveg::MegjegyzesKeresCim, FoszamosSzoveg::MegjegyzesKeresKerdes, text))
        return;
    // Remembered for the next question and for ugySorra, which drops the condition when it finds
    // this text filled. An empty answer clears the search and sets no parameter.
    m_w.m_alszamMegjegyzes = text;
    const QString sql = FoszamosService::DetailSql(m_w.quDetail->dialect(), !text.isEmpty());
    m_w.quDetail->close();
    m_w.quDetail->setSql(sql);
    m_w.detailPane()->sqlTemplate = sql;
    if (!text.isEmpty())
        m_w.quDetail->setParam(QStringLiteral("IAmegjegyzes"), FoszamosService::MegjegyzesMinta(text));
    m_w.RefreshDetail();
    m_w.Kapuzas();
}

// Leaves the case list standing on the given case and returns true, or warns and returns false.
// The reading keeps the list's present conditions, so a case outside the chosen year or book
// counts as not found as well.
bool FoszamBongeszes::AllOnFoszamon(qint64 foszamID)
{
    if (m_w.quMaster->isActive() && m_w.quMaster->locate(QStringLiteral("IktFoszamID"), foszamID))
        return true;
    // Read once more (in case the row came after the list was read); a row really gone is
    // reported.
    m_w.RefreshMaster();
    if (m_w.quMaster->isActive() && m_w.quMaster->locate(QStringLiteral("IktFoszamID"), foszamID))
        return true;
    m_w.ShowWarningMessage(FoszamosSzoveg::NemTalalt);
    return false;
}

// A list's data pages shown or hidden, with the action's caption and the grid's hint.
static void adatPanel(QWidget *lapok, QAction *akcio, QWidget *racs, bool on, const QString &mie)
{
    lapok->setVisible(on);
    akcio->setText(mie + (on ? QStringLiteral(" adatok elrejtése") : QStringLiteral(" adatok megjelenítése")));
    racs->setToolTip(on ? QStringLiteral("Az adatok fül elrejthető.")
                        : QStringLiteral("A megfelelő soron az egér balgombjának kétszer kattintva az adatok fül "
                                         "megjelenik."));
}

void FoszamBongeszes::FoszamAdatokMutat(bool on)
{
    m_w.m_ugyPanelRejtve = !on;
    adatPanel(m_w.pageMaster, ActFoszamAdatok, m_w.dbgMaster, on, QStringLiteral("Főszám"));
    // Logged only when the panel is being shown, in a logged window, with the list in browse state
    // and on a real row; hiding it or showing it on an empty list leaves no entry.
    if (on && m_w.logView() && m_w.quMaster->state() == DatasetState::Browse && foszamosVanSor(m_w.quMaster))
        m_w.audit(FoszamosSzoveg::MegtekintesEsemeny,
              FoszamosSzoveg::megtekintette(m_w.windowTitle(), foszamosErtek(m_w.quMaster, "IFFoszam").toString()));
}

void FoszamBongeszes::AlszamAdatokMutat(bool on)
{
    m_w.m_iratPanelRejtve = !on;
    adatPanel(m_w.pageDetail, ActAlszamAdatok, m_w.dbgDetail, on, QStringLiteral("Alszám"));
}

// Each minimum is first raised to the panel's default height, so the panel cannot come out lower,
// and then dropped to FoszamosPanelMin so the user can shrink it again.
void FoszamBongeszes::AlapAllapot()
{
    m_w.plMasterClient->setMinimumHeight(FoszamosUgyPanel);
    m_w.plMasterClient->resize(m_w.plMasterClient->width(), FoszamosUgyPanel);
    m_w.plMasterClient->setMinimumHeight(FoszamosPanelMin);
    m_w.plDetailClient->setMinimumHeight(FoszamosIratPanel);
    m_w.plDetailClient->resize(m_w.plDetailClient->width(), FoszamosIratPanel);
    m_w.plDetailClient->setMinimumHeight(FoszamosPanelMin);
}
