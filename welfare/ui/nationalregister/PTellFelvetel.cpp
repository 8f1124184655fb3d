/*
 * Runs the national-register part of a grant form on controls and a dataset the form lends it.
 * Open comes first, since svc() needs the dataset; then UjRekord or SzerkesztesKezdete prepares
 * the fields, MentesKezdete takes a snapshot, saveMegallAzon writes within the save, and
 * IfUgyUjrafeladVisszaLezaras finishes after the commit, or Megszakitas drops the edit.
 * m_mentesFut is set between snapshot and finish: if editing starts again meanwhile, the save has
 * failed and the typed values come back. The hidden edits, ptell_flag and ptell_feladas carry the
 * sending state from step to step.
 */
#include "welfare/ui/nationalregister/PTellFelvetel.h"

#include "common/ui/base/BaseForm.h"
#include "platform/core/MessageBox.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/model/applications/KerelemPTellService.h"
#include "welfare/ui/nationalregister/PTELLInfoRecs.h"
#include "welfare/ui/nationalregister/PTRinfo.h"
#include "platform/data/Dataset.h"
#include "platform/ui/ActionList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace PTellFelv;

TPTellFelvetel::TPTellFelvetel(TfrmBase *form, Modul modul, const Vezerlok &v)
    : QObject(form),
      m_form(form),
      m_modul(modul),
      m_v(v)
{
    m_v.cUgyletFeladas->clear();
    m_v.cUgyletFeladas->addItems(FeladasElemek(modul));
    m_v.cUgyletMod2->clear();
    m_v.cUgyletMod2->addItems(Mod2Elemek(modul));
    m_v.eTranzicio->setReadOnly(true);
    // Hidden, yet in use: SaveReady and IfPTellExcept read their state from these edits.
    for (QWidget *w : std::initializer_list<QWidget *>{m_v.eReady, m_v.eIOFeldolg, m_v.eTranzicio})
        w->setVisible(false);
    // Only the user's click chooses the mode list; ticking the box from code does not.
    connect(m_v.cInterface, &QCheckBox::clicked, this, [this] { cInterfaceClick(); });
}

void TPTellFelvetel::Open(Dataset *quMaster, int userID)
{
    m_master = quMaster;
    m_user = userID;
    try {
        ptell_jogosultsag = svc().Jogosultsag(userID);
    } catch (const DatasetError &e) {
        // When the right cannot be read the user counts as having none, so the sending controls
        // stay hidden.
        ptell_jogosultsag = false;
        m_form->ShowErrorMessage(e.message());
    }
    Bongeszes();
}

// Works on the grant dataset's own connection. m_master is not checked here, so callers run after
// Open.
Service TPTellFelvetel::svc() const
{
    return Service(m_master->database(), m_modul);
}

QVariant TPTellFelvetel::mezo(const char *nev) const
{
    if (!m_master || !m_master->isActive() || m_master->isEmpty())
        return {};
    const Field *f = m_master->findField(QString::fromLatin1(nev));
    return f ? f->value() : QVariant();
}

void TPTellFelvetel::listakAlap()
{
    m_v.cUgyletFeladas->setCurrentIndex(0);
    m_v.cUgyletMod2->setCurrentIndex(0);
}

void TPTellFelvetel::azonositokEngedve(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_v.eMegallapitAzon, m_v.eEllatasAzon, m_v.eMegszAzon})
        w->setEnabled(on);
}

void TPTellFelvetel::loadMegallAzon()
{
    if (!m_master)
        return;
    ptell_migr = false;
    Adatok a;
    try {
        // If the read fails, the empty record is shown, so no identifiers of the previous grant
        // remain in the fields.
        a = svc().Betoltes(mezo("FelvetelID"), mezo("KerelemID"));
    } catch (const DatasetError &e) {
        m_form->ShowErrorMessage(e.message());
    }
    // Kept as loaded: Iras gets it beside the new values, and m_irva tells afterwards whether the
    // row was written.
    m_betoltott = a;
    m_v.eMegallapitAzon->setText(a.MegallapitAzon);
    m_v.eEllatasAzon->setText(a.EllatasAzon);
    m_v.eMegszAzon->setText(a.MegszAzon);
    m_v.eTranzicio->setText(a.Tranzicio);
    ptell_feladas = a.Feladas;
    m_v.eReady->setText(a.Ready);
    m_v.eIOFeldolg->setText(a.IOFeldolg);
    ptell_hibaexp = a.HibaExp;
    ptell_migr = a.Migr;
}

// True only when there is an excluding case and the user accepts it; the acceptance is carried to
// the save in ptell_flag.
bool TPTellFelvetel::IfPTellExcept()
{
    const auto eset = KerelemPTell::KizaroEsetOlvas(ptell_hibaexp, m_v.eTranzicio->text());
    if (!eset)
        return false;
    const QString kerdes
        = QStringLiteral("Az ellátás megállapítását kizáró ügyek vannak az alábbi ellátás esetén:\r\rÜgyintéző neve: ")
        + eset->UgyintezoNev + QStringLiteral("\rEllátás azonosító: ") + eset->EllatasAzonosito
        + QStringLiteral("\rFolyósítás: ") + eset->Folyositas
        + QStringLiteral("\r\rA figyelmeztetést tudomásul vettem, ennek ellenére továbbfolytatom az adatok rögzítését.");
    if (m_form->ShowWarningMessage(kerdes, MB_YESNO) != IDYES)
        return false;
    m_v.cInterface->setChecked(true);
    ptell_flag = FlagNyilatkozat;
    if (m_modul == Modul::Szoc) {
        m_v.cUgyletFeladas->setCurrentIndex(0);
        m_v.cUgyletFeladas->setVisible(false);
    }
    return true;
}

// Acts only while an existing grant is edited; in an inserted one a click changes no list. A tick
// swaps cUgyletMod2 for cUgyletFeladas, and both go back to their first item so that no choice
// from the other mode is left.
void TPTellFelvetel::cInterfaceClick()
{
    if (!m_master || m_master->state() != DatasetState::Edit || !ptell_jogosultsag)
        return;
    const bool pipa = m_v.cInterface->isChecked();
    m_v.cUgyletFeladas->setVisible(pipa);
    m_v.cUgyletMod2->setVisible(!pipa);
    listakAlap();
}

void TPTellFelvetel::IfExcelMigrTetel()
{
    // Cleared first, so an answer given for an earlier save cannot delete the upload row now.
    ptell_migrTorlendo = false;
    if (!m_master || m_master->state() != DatasetState::Edit || !ptell_jogosultsag || !m_v.cInterface->isChecked()
        || !ptell_migr)
        return;
    // In Gyv the question is asked only while eReady is empty or 0; any other value skips it.
    if (m_modul == Modul::Gyv && !(m_v.eReady->text().isEmpty() || m_v.eReady->text() == QLatin1String("0")))
        return;
    if (m_form->ShowConfirmationMessage(
            QStringLiteral("Ez a tétel szerepel a PTR excel feltöltéssel feltöltött elemek között.\rEgy ügylet csak "
                           "azután folytatható interfész feladással, ha a web felületen már lezárta az ügyet.\r\r"
                           "Biztos benne hogy az ügy lezárt, és folytatható?"),
            MB_YESNO)
        != IDYES) {
        m_form->ShowInformationMessage(QStringLiteral("Az ügy interfésszel történő feladását visszavonta."));
        m_v.cInterface->setChecked(false);
        return;
    }
    // Only a mark: saveMegallAzon does the deletion as part of the save.
    ptell_migrTorlendo = true;
}

void TPTellFelvetel::SaveReady()
{
    Mentes m;
    m.modul = m_modul;
    m.pipa = m_v.cInterface->isChecked();
    // isHidden tells the list's own setting; isVisible would also be false while a parent, such as
    // a tab page, is not shown.
    m.mod1Lathato = !m_v.cUgyletFeladas->isHidden();
    m.mod1 = m_v.cUgyletFeladas->currentText();
    m.mod2Lathato = !m_v.cUgyletMod2->isHidden();
    m.mod2 = m_v.cUgyletMod2->currentText();
    m.R = m_v.eReady->text();
    m.S = m_v.eMegallapitAzon->text().trimmed();
    m.EA = m_v.eEllatasAzon->text().trimmed();
    m.MA = m_v.eMegszAzon->text().trimmed();
    m.IOFeldolg = m_v.eIOFeldolg->text();
    m.T = m_v.eTranzicio->text();
    m.megszunt = mezo("Megszunt").toBool();
    m.tempready = tempready;
    m.flag = ptell_flag;
    m.feladas = ptell_feladas;
    const SaveReadyEredmeny e = PTellFelv::SaveReady(m, QDateTime::currentDateTime());
    // The results go back to the hidden edits and members, from which saveMegallAzon collects them
    // for writing.
    m_v.eReady->setText(e.R);
    m_v.eIOFeldolg->setText(e.IOFeldolg);
    ptell_feladas = e.feladas;
    ptell_flag = e.flag;
    m_muvelet = e.muvelet;
}

// Errors are not caught, so they reach the caller's save. SaveReady must precede the collecting,
// as it computes R, IOFeldolg, the flag and the operation that Iras is given.
void TPTellFelvetel::saveMegallAzon()
{
    if (ptell_migrTorlendo)
        svc().MigrTorles(mezo("FelvetelID"));
    SaveReady();
    SaveReadyEredmeny e;
    e.R = m_v.eReady->text();
    e.IOFeldolg = m_v.eIOFeldolg->text();
    e.feladas = ptell_feladas;
    e.flag = ptell_flag;
    e.muvelet = m_muvelet;
    m_irva = svc().Iras(mezo("FelvetelID"), mezo("KerelemID"), e, m_v.eMegallapitAzon->text().trimmed(),
                        m_v.eEllatasAzon->text().trimmed(), m_v.eMegszAzon->text().trimmed(), m_betoltott);
}

void TPTellFelvetel::IfUgyUjrafeladVisszaLezaras()
{
    m_mentesFut = false;
    // The committed save took the upload row with it.
    if (ptell_migrTorlendo) {
        ptell_migrTorlendo = false;
        ptell_migr = false;
    }
    m_v.cInterface->setChecked(false);
    m_v.cInterface->setVisible(false);
    if (ptell_jogosultsag) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_v.lPTellFeladModja, m_v.cUgyletFeladas, m_v.cUgyletMod2})
            w->setVisible(false);
        listakAlap();
    }
    azonositokEngedve(false);
    // Copied before the reset, because UtolsoLepes still needs the flag of this save.
    const int flag = ptell_flag;
    ptell_flag = FlagNincs;
    if (!m_irva) {
        // The service moved the row on meanwhile: nothing of the register part was written.
        m_irva = true;
        // Reloading shows the row as the service left it, and the last step is skipped because
        // nothing was written.
        loadMegallAzon();
        m_form->ShowInformationMessage(ValtozottUzenet());
        return;
    }
    if (!ptell_jogosultsag)
        return;
    try {
        svc().UtolsoLepes(flag, mezo("FelvetelID"), mezo("KerelemID"));
    } catch (const DatasetError &e) {
        m_form->ShowErrorMessage(e.message());
    }
}

// While eMegallapitAzon holds anything but blanks the deletion is refused; otherwise Torles runs
// for the grant and true lets the caller go on.
bool TPTellFelvetel::TorlesElott()
{
    if (!m_v.eMegallapitAzon->text().trimmed().isEmpty()) {
        m_form->ShowWarningMessage(QStringLiteral("A tétel csak akkor törölhető, ha visszavonja a ptell rendszerből "
                                                  "is,\rés ezután innen törli az elbírálás azonosítót"));
        return false;
    }
    svc().Torles(mezo("FelvetelID"));
    return true;
}

void TPTellFelvetel::aKerelemKapcsExecute()
{
    if (!m_master || !m_master->isEditing())
        return;
    const QVariant elozo = mezo("KerelemID");
    QVariant kerelem = elozo;
    // kerelem goes in as the present link and comes back as the chosen one; KerelemValaszto, when
    // set, stands in for the dialog.
    const int eredmeny = KerelemValaszto ? KerelemValaszto(m_form, m_user, kerelem)
                                         : ShowKerelemDlg(m_form, m_user, kerelem);
    if (eredmeny != IDOK)
        return;
    // Called before the check, so the list is renewed even when the chosen application is refused
    // below.
    if (KerelemListaUjra)
        KerelemListaUjra();
    try {
        const Kerelem k = svc().KerelemOlvas(kerelem);
        const QVariant dontes = mezo("FelvetelDatuma");
        const QString hiba = KapcsolasHiba(m_modul, mezo("UgyfelID"), mezo("EllFormaID"),
                                           dontes.isNull() ? QDate() : dontes.toDate(), k);
        if (!hiba.isEmpty()) {
            m_form->ShowWarningMessage(hiba);
            return;
        }
        m_master->fieldByName(QStringLiteral("KerelemID"))->setValue(kerelem);
        // Gyv stores the link at once in insert as well; otherwise only an edited grant does, and
        // an inserted one just keeps the key in its dataset field.
        if (m_modul == Modul::Gyv || m_master->state() == DatasetState::Edit)
            svc().KerelemKapcsolas(mezo("FelvetelID"), kerelem);
    } catch (const DatasetError &e) {
        m_form->ShowErrorMessage(e.message());
        return;
    }
    // Runs after the field is set, because it loads by the new KerelemID.
    loadMegallAzon();
    if (KerelemKapcsolva)
        KerelemKapcsolva(elozo);
}

void TPTellFelvetel::aPTELLHibakExecute()
{
    ShowPTRinfo(m_form, mezo("FelvetelID").toInt(), 0, m_user);
}

void TPTellFelvetel::aPTellInfoExecute()
{
    ShowPTELLInfoRecs(m_form, m_user, mezo("FelvetelID"));
    // In insert a reload would wipe the identifiers already typed.
    if (!m_master || m_master->state() != DatasetState::Insert)
        loadMegallAzon();
    if (m_master && m_master->state() == DatasetState::Browse && ListaUjra)
        ListaUjra();
}

void TPTellFelvetel::UjRekord()
{
    // A save still marked as running means it failed and came back to insert: the typed values
    // return instead of being cleared.
    if (m_mentesFut) {
        visszaallitas();
        return;
    }
    azonositokEngedve(true);
    for (QLineEdit *e : {m_v.eMegallapitAzon, m_v.eEllatasAzon, m_v.eMegszAzon, m_v.eReady, m_v.eIOFeldolg,
                         m_v.eTranzicio})
        e->clear();
    ptell_feladas = QDateTime();
    ptell_hibaexp.clear();
    ptell_migr = false;
    ptell_flag = FlagNincs;
    m_betoltott = Adatok();
    m_irva = true;
    m_v.cInterface->setChecked(false);
    m_v.cInterface->setVisible(ptell_jogosultsag);
    m_v.lPTellFeladModja->setVisible(false);
    m_v.cUgyletFeladas->setVisible(false);
    m_v.cUgyletMod2->setVisible(false);
    listakAlap();
}

void TPTellFelvetel::visszaallitas()
{
    // A failed save returned the grant to editing: the register part as it was typed.
    m_mentesFut = false;
    const QList<QLineEdit *> edits{m_v.eMegallapitAzon, m_v.eEllatasAzon, m_v.eMegszAzon,
                                   m_v.eReady, m_v.eIOFeldolg, m_v.eTranzicio};
    // Pairs text and edit by position, so this list must keep the order used in MentesKezdete:
    // index 0 is eMegallapitAzon, 5 eTranzicio.
    for (int i = 0; i < edits.size() && i < m_mentett.szovegek.size(); ++i)
        edits[i]->setText(m_mentett.szovegek[i]);
    azonositokEngedve(true);
    m_v.cInterface->setVisible(ptell_jogosultsag);
    m_v.cInterface->setChecked(m_mentett.pipa);
    m_v.lPTellFeladModja->setVisible(ptell_jogosultsag);
    m_v.cUgyletFeladas->setVisible(m_mentett.mod1);
    m_v.cUgyletMod2->setVisible(m_mentett.mod2);
    m_v.cUgyletFeladas->setCurrentIndex(m_mentett.mod1Index);
    m_v.cUgyletMod2->setCurrentIndex(m_mentett.mod2Index);
    ptell_flag = m_mentett.flag;
    ptell_feladas = m_mentett.feladas;
    m_irva = true;
}

// Has to run before saveMegallAzon, since SaveReady overwrites eReady, eIOFeldolg, ptell_feladas
// and ptell_flag; a snapshot taken later would bring back computed values instead of the state
// before the save.
void TPTellFelvetel::MentesKezdete()
{
    m_mentett.szovegek.clear();
    for (QLineEdit *e : {m_v.eMegallapitAzon, m_v.eEllatasAzon, m_v.eMegszAzon, m_v.eReady, m_v.eIOFeldolg,
                         m_v.eTranzicio})
        m_mentett.szovegek << e->text();
    m_mentett.pipa = m_v.cInterface->isChecked();
    m_mentett.mod1 = !m_v.cUgyletFeladas->isHidden();
    m_mentett.mod2 = !m_v.cUgyletMod2->isHidden();
    m_mentett.mod1Index = m_v.cUgyletFeladas->currentIndex();
    m_mentett.mod2Index = m_v.cUgyletMod2->currentIndex();
    m_mentett.flag = ptell_flag;
    m_mentett.feladas = ptell_feladas;
    m_mentesFut = true;
}

void TPTellFelvetel::SzerkesztesKezdete()
{
    if (m_mentesFut) {
        visszaallitas();
        return;
    }
    ptell_flag = FlagNincs;
    m_irva = true;
    azonositokEngedve(true);
    // Loading must come before the question: IfPTellExcept reads ptell_hibaexp and eTranzicio,
    // which are filled here.
    loadMegallAzon();
    m_v.cInterface->setChecked(false);
    // Only a user who may send is asked: another user's answer could not be sent.
    const bool nyilatkozat = ptell_jogosultsag && IfPTellExcept();
    m_v.cInterface->setVisible(ptell_jogosultsag);
    m_v.cInterface->setChecked(ptell_jogosultsag && nyilatkozat);
    m_v.lPTellFeladModja->setVisible(ptell_jogosultsag);
    m_v.cUgyletMod2->setVisible(ptell_jogosultsag);
    m_v.cUgyletFeladas->setVisible(false);
    listakAlap();
}

// Cancelling drops the pending marks first, then reloads, which puts the stored identifiers over
// the typed ones.
void TPTellFelvetel::Megszakitas()
{
    m_mentesFut = false;
    ptell_migrTorlendo = false;
    ptell_flag = FlagNincs;
    m_irva = true;
    Bongeszes();
    loadMegallAzon();
}

// The identifiers are locked but not hidden; the sending controls are hidden.
void TPTellFelvetel::Bongeszes()
{
    azonositokEngedve(false);
    for (QWidget *w : std::initializer_list<QWidget *>{m_v.cInterface, m_v.lPTellFeladModja, m_v.cUgyletFeladas,
                                                       m_v.cUgyletMod2})
        w->setVisible(false);
    m_v.cInterface->setChecked(false);
    listakAlap();
}

TPTellFelvetel::Akciok TPTellFelvetel::AkciokLetrehozasa(ActionList *list, QToolButton *sbKerelemKapcs, QWidget *sor)
{
    Akciok a;
    a.hibak = list->addAction(QStringLiteral("aPTELLHibak"), QStringLiteral("PTell hibák"));
    connect(a.hibak, &QAction::triggered, this, [this] { aPTELLHibakExecute(); });
    a.info = list->addAction(QStringLiteral("aPTellInfo"), QStringLiteral("PTell információk - F6"),
                             QKeySequence(Qt::Key_F6));
    connect(a.info, &QAction::triggered, this, [this] { aPTellInfoExecute(); });
    a.kerelemKapcs = list->addAction(QStringLiteral("aKerelemKapcs"), QStringLiteral("..."));
    connect(a.kerelemKapcs, &QAction::triggered, this, [this] { aKerelemKapcsExecute(); });
    // The button fires the action instead of the method, so both share one path and the action's
    // enabled state.
    connect(sbKerelemKapcs, &QToolButton::clicked, a.kerelemKapcs, &QAction::trigger);
    // The form must hold the actions for F6 to work in it.
    for (QAction *x : {a.hibak, a.info, a.kerelemKapcs})
        m_form->addAction(x);
    if (sor->layout()) {
        for (QAction *x : {a.hibak, a.info}) {
            auto *b = new QToolButton(sor);
            // mid(1) drops the leading a: aPTELLHibak gives sbPTELLHibak.
            b->setObjectName(QStringLiteral("sb") + x->objectName().mid(1));
            b->setDefaultAction(x);
            sor->layout()->addWidget(b);
        }
    }
    return a;
}
