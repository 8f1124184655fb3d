/*
 * Creates the grant list's actions and carries them out: filters, printing, copying a grant and
 * the stored settings. letrehozas has to run first, since beallitasok and the filter methods use
 * the actions it puts on the window. A filter change goes into m_szurok and then refreshes the
 * list, while loading settings only fills m_szurok. Copying to other represented clients runs
 * under TamFelvListaFagyasztas, which holds the list still and restores its place afterwards.
 */
#include "welfare/ui/grants/TamFelvMuveletek.h"

#include "welfare/ui/grants/TamFelv.h"

#include "common/model/base/UserIds.h"
#include "common/ui/clients/Kepviseltek.h"
#include "common/ui/clients/KepviseltekUgyfel.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/model/grants/TamFelvGyvSzabalyService.h"
#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/TamFelvNyomtatas.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/WaitCursor.h"

#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace Sz = TamFelvGyvSzabalyok;
namespace Svc = TamFelvGyvSzabalyService;

namespace {

// Sets the flag for the scope; cleared again however the scope ends.
struct Jelzo {
    explicit Jelzo(bool &j)
        : jelzo(j)
    {
        jelzo = true;
    }
    // Sets false rather than the earlier value, so two nested guards on one flag would clear it
    // when the inner one ends.
    ~Jelzo() { jelzo = false; }
    bool &jelzo;
};

} // namespace

void TamFelvMuveletek::letrehozas()
{
    TfrmTamFelv &w = m_w;
    const auto akcio = [&w](const char *name, const char *caption, const QKeySequence &key = {}) {
        QAction *a = w.ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(caption), key);
        // A shortcut such as F9 works only for an action that belongs to a widget, so each action
        // is added to the window as well as to the action list.
        w.addAction(a);
        return a;
    };
    using Mod = TamFelvGyvService::ListaSzurok::Mod;
    w.aAktivEllatas = akcio("aAktivEllatas", "Aktív ellátások");
    w.aAktivEllatas->setCheckable(true);
    w.aAktivEllatas->setChecked(true);
    // Bound to triggered, which setChecked does not emit, so loading the stored state in
    // beallitasok causes no refresh.
    QObject::connect(w.aAktivEllatas, &QAction::triggered, &w, [this] { aktivEllatasok(); });
    // An action group is exclusive by default, so checking one of the three modes unchecks the
    // other two.
    w.agFolyositas = new QActionGroup(&w);
    const auto mod = [&](const char *name, const char *caption, const char *hint, Mod m) {
        QAction *a = akcio(name, caption);
        a->setCheckable(true);
        // Only the action for Mind starts checked, so the list opens without a filter on the
        // payment mode.
        a->setChecked(m == TamFelvGyvService::ListaSzurok::Mind);
        a->setToolTip(QString::fromUtf8(hint));
        w.agFolyositas->addAction(a);
        QObject::connect(a, &QAction::triggered, &w, [this, m] { folyositas(m); });
        return a;
    };
    w.aFMind = mod("aFMind", "Mind", "A folyósítástól függetlenül jelenítse meg az ellátásokat",
                   TamFelvGyvService::ListaSzurok::Mind);
    w.aFRendszeres = mod("aFRendszeres", "Rendszeres", "A rendszeres ellátások megjelenítése",
                         TamFelvGyvService::ListaSzurok::Rendszeres);
    w.aFEgyszeri = mod("aFEgyszeri", "Egyszeri", "Az egyszeri ellátások megjelenítése",
                       TamFelvGyvService::ListaSzurok::Egyszeri);
    w.aEgyebEllatas = akcio("aEgyebEllatas", "Egyéb ellátás");
    w.aEgyebEllatas->setCheckable(true);
    // Bound to toggled, unlike the filters above, so a stored true read by beallitasok also shows
    // the page and sets m_egyebEllatas.
    QObject::connect(w.aEgyebEllatas, &QAction::toggled, &w, [&w](bool on) {
        w.m_egyebEllatas = on;
        w.lapLathato(w.tsEgyebEllatas, on);
    });
    w.aAktInsert = akcio("aAktInsert", "Új a kiválasztott alapján", QKeySequence(Qt::Key_F9));
    QObject::connect(w.aAktInsert, &QAction::triggered, &w, [this] { ujKivalasztottAlapjan(); });
    w.aKepviseltekTamogatas = akcio("mogatsfelviteleatbbikpviseltnek1", "Támogatás felvitele a többi képviseltnek");
    QObject::connect(w.aKepviseltekTamogatas, &QAction::triggered, &w, [this] { kepviselteknekFelvitel(); });
    w.ActKepviselougyfel = akcio("ActKepviselougyfel", "Hátrányos helyzet a többi képviseltnek");
    w.ActKepviselougyfel->setToolTip(QStringLiteral("Hátrányos helyzet megállapítása a többi képviseltnek"));
    QObject::connect(w.ActKepviselougyfel, &QAction::triggered, &w, [this] { kepviseltekUgyfel(); });
    w.actListaNyomtat = akcio("actListaNyomtat", "Lista nyomtatáskép...");
    QObject::connect(w.actListaNyomtat, &QAction::triggered, &w, [&w] { w.listaNyomtatasa(); });
    w.aTorzslap = akcio("aTorzslap", "Nyilvántartó lap...");
    QObject::connect(w.aTorzslap, &QAction::triggered, &w, [this] { nyilvantartoLap(); });
    w.aIratminta = akcio("aIratminta", "Határozat nyomtatás...");
    w.aIratminta->setToolTip(QStringLiteral("Iratminta kiválasztása"));
    QObject::connect(w.aIratminta, &QAction::triggered, &w, [this] { hatarozatNyomtatas(); });
    w.mSpecialis = akcio("mSpecialis", "Speciális adatok");
    QObject::connect(w.mSpecialis, &QAction::triggered, &w, [this] { specialisAdatok(); });
    // The actions work without the popup menu too; a window that has none just skips this part.
    if (QMenu *popup = w.popupMaster) {
        popup->addSeparator();
        popup->addAction(w.aAktivEllatas);
        QMenu *folyositasMenu = popup->addMenu(QStringLiteral("Folyósítás"));
        folyositasMenu->setObjectName(QStringLiteral("mFolyositas"));
        for (QAction *a : {w.aFMind, w.aFRendszeres, w.aFEgyszeri})
            folyositasMenu->addAction(a);
        popup->addAction(w.aEgyebEllatas);
        popup->addSeparator();
        for (QAction *a : {w.aAktInsert, w.aKepviseltekTamogatas, w.ActKepviselougyfel, w.actListaNyomtat, w.aTorzslap,
                           w.aIratminta, w.mSpecialis})
            popup->addAction(a);
    }
    w.btnIratminta = new QPushButton(QStringLiteral("&Határozat nyomtatás"), &w);
    w.btnIratminta->setObjectName(QStringLiteral("btnIratminta"));
    w.btnIratminta->setToolTip(w.aIratminta->toolTip());
    // The button has no logic of its own: a click triggers the action, and a change of the
    // action's enabled state is copied to the button.
    QObject::connect(w.btnIratminta, &QPushButton::clicked, w.aIratminta, &QAction::trigger);
    QObject::connect(w.aIratminta, &QAction::changed, &w,
                     [&w] { w.btnIratminta->setEnabled(w.aIratminta->isEnabled()); });
    // Docked to the left of the bottom bar.
    if (auto *also = w.plMasterBottom ? qobject_cast<QBoxLayout *>(w.plMasterBottom->layout()) : nullptr)
        also->insertWidget(0, w.btnIratminta);
    // The filter shift buttons.
    w.szukitoGombok(w.sbPanelPlussz, "sbPanelPlussz", w.sbPanelMinus, "sbPanelMinus", [&w] { return w.GridTabMove; });
}

// One method for both directions: olvas true reads, false writes. The two day limits and
// CsakUjKerelem are only read here, so writing leaves their stored values alone.
void TamFelvMuveletek::beallitasok(SettingsKey &ri, bool olvas)
{
    TfrmTamFelv &w = m_w;
    const QString section = w.GetRegSectionName() + QStringLiteral("/Settings");
    const QString sajat = w.GetRegSectionName();
    if (!olvas) {
        // The action's caption is the key, so changing the caption loses the value stored under
        // the old one.
        ri.writeBool(section, w.aAktivEllatas->text(), w.aAktivEllatas->isChecked());
        ri.writeBool(sajat, w.aEgyebEllatas->text(), w.aEgyebEllatas->isChecked());
        return;
    }
    w.aAktivEllatas->setChecked(ri.readBool(section, w.aAktivEllatas->text(), true));
    w.AktivMutatRendszeres = ri.readInteger(section, QStringLiteral("AktivRendszeresNapig"),
                                            TamFelvGyvService::AktivNapokAlap);
    w.AktivMutatEgyszeri = ri.readInteger(section, QStringLiteral("AktivEgyszeriNapig"),
                                          TamFelvGyvService::AktivNapokAlap);
    w.CsakUjKerelem = ri.readBool(section, QStringLiteral("Chb_kerelem"), false);
    w.aEgyebEllatas->setChecked(ri.readBool(sajat, w.aEgyebEllatas->text(), false));
    // Copied by hand because the setChecked above does not run aktivEllatasok.
    w.m_szurok.aktivEllatasok = w.aAktivEllatas->isChecked();
    w.m_szurok.rendszeresNapig = w.AktivMutatRendszeres;
    w.m_szurok.egyszeriNapig = w.AktivMutatEgyszeri;
}

void TamFelvMuveletek::aktivEllatasok()
{
    m_w.m_szurok.aktivEllatasok = m_w.aAktivEllatas->isChecked();
    m_w.setWindowTitle(TamFelvGyvService::Felirat(m_w.m_szurok.aktivEllatasok));
    m_w.RefreshMaster();
}

void TamFelvMuveletek::folyositas(TamFelvGyvService::ListaSzurok::Mod mod)
{
    // The mode is stored before RefreshMaster so that the reading uses it. Setting the check here
    // keeps the menu right when the call does not come from the action, and it emits no triggered,
    // so there is no loop.
    m_w.m_szurok.folyositas = mod;
    (mod == TamFelvGyvService::ListaSzurok::Mind           ? m_w.aFMind
         : mod == TamFelvGyvService::ListaSzurok::Egyszeri ? m_w.aFEgyszeri
                                                           : m_w.aFRendszeres)
        ->setChecked(true);
    m_w.RefreshMaster();
}

// Shared precondition of the two copying commands: the user may insert, and a grant is selected
// that is not being edited or inserted.
bool TamFelvMuveletek::bongeszheto() const
{
    Dataset *q = m_w.quMaster;
    return m_w.CanInsert() && q->isActive() && !q->isEmpty() && q->state() == DatasetState::Browse;
}

void TamFelvMuveletek::hatarozatNyomtatas()
{
    Dataset *q = m_w.quMaster;
    // Printing receives only the FelvetelID, so a row in edit or insert, whose values may not be
    // stored yet, is turned away.
    if (!q->isActive() || q->isEmpty() || q->state() != DatasetState::Browse)
        return;
    TamFelvNyomtatas::HatarozatNyomtatas(&m_w, m_w.UserID(), m_w.mezo("FelvetelID").toInt());
}

void TamFelvMuveletek::nyilvantartoLap()
{
    if (m_w.quMaster->isActive() && !m_w.quMaster->isEmpty())
        PrintTorszlap(&m_w, m_w.mezo("FelvetelID").toInt(), false);
}

void TamFelvMuveletek::specialisAdatok()
{
    // Only the service user gets the identifiers; for anyone else the action silently does
    // nothing.
    if (m_w.UserID() != ServiceUserID || !m_w.quMaster->isActive() || m_w.quMaster->isEmpty())
        return;
    ShowInformationMessage(QStringLiteral("FelvetelID:%1\rEllFormaID:%2\rUgyfelID:%3")
                               .arg(m_w.mezo("FelvetelID").toInt())
                               .arg(m_w.mezo("EllFormaID").toInt())
                               .arg(m_w.mezo("UgyfelID").toInt()));
}

void TamFelvMuveletek::kepviseltekUgyfel()
{
    if (!m_w.quMaster->isActive() || m_w.quMaster->isEmpty())
        return;
    ShowKepviseltekUgyfelDlg(&m_w, m_w.UserID(), m_w.Tag(), m_w.ActKepviselougyfel->text(),
                             m_w.mezo("KepviseloID").toInt(), m_w.mezo("UgyfelID").toInt(),
                             m_w.mezo("FelvetelID").toInt());
}

// Reads the source grant, starts an ordinary insert and then lays the copied values over it. The
// values reach the database only when the user saves the new row.
void TamFelvMuveletek::ujKivalasztottAlapjan()
{
    if (!bongeszheto())
        return;
    TfrmTamFelv &w = m_w;
    QSqlDatabase db = w.quMaster->database();
    Svc::UjKivalasztott u;
    // Read before the insert, because afterwards mezo would answer from the new row and the
    // source's FelvetelID would be lost.
    if (!w.TryDatabase([&] { u = Svc::UjKivalasztottAlapjan(db, Svc::ForrasOlvasas(db, w.mezo("FelvetelID"))); }))
        return;
    w.executeDataSetAction(w.aInsertDS);
    // The insert can be refused on its way; without this test the copied values would be written
    // into the source grant's row.
    if (w.quMaster->state() != DatasetState::Insert)
        return;
    // Written in the order the service gives, over the new row's defaults. A name the dataset does
    // not have is skipped.
    for (const auto &[nev, ertek] : u.lepesek)
        if (Field *f = w.quMaster->findField(nev))
            f->setValue(ertek);
    // Present only when the source gives a prescription to carry over. It goes into the page's
    // table, which is then read again to show it.
    if (u.eloiras) {
        w.TryDatabase([&] {
            Svc::EloirasFelvitel(db, w.frEloiras->TableName(), u.eloirasDatum, *u.eloiras);
            w.frEloiras->RefreshtbFrTable();
        });
    }
    // Set last because beszurasUtan turns it off while the new row is being prepared.
    w.DirektKepviselo = true;
}

void TamFelvMuveletek::kepviselteknekFelvitel()
{
    if (!bongeszheto())
        return;
    TfrmTamFelv &w = m_w;
    // Held until the method returns, so it also covers the list's reading when the freeze below
    // ends.
    Jelzo kerelemTiltas(w.KerelemIDChangeDisabled);
    const int kepviselo = w.mezo("KepviseloID").toInt();
    const int ugyfel = w.mezo("UgyfelID").toInt();
    // A chooser set on the window answers in place of the dialog; an empty answer from either
    // means nothing is copied.
    const QString valasz = w.KepviseltekValaszto ? w.KepviseltekValaszto(&w, w.UserID(), kepviselo, ugyfel)
                                                 : ShowKepviseltekDlg(&w, w.UserID(), kepviselo, ugyfel);
    if (valasz.isEmpty())
        return;
    QSqlDatabase db = w.quMaster->database();
    Svc::MasolasEredmeny r;
    {
        // These locals end in reverse order: csoportos clears its flag, then the freeze ends and
        // the list is read again, then the cursor returns.
        WaitCursor homokora;
        // The list stays still while the copies are written and comes back on the source grant.
        TamFelvListaFagyasztas fagyasztas(w);
        Jelzo csoportos(w.CsoportosTamogatottak);
        Svc::KepviseltMasolas m;
        m.felvetel = w.mezo("FelvetelID");
        m.valasz = valasz;
        m.user = w.UserID();
        // The save's question on another running regular grant of the new beneficiary.
        m.ellenorzes = [db](const Svc::Forras &uj) {
            // Asks only when the service finds something to ask about. With no question the copy
            // is allowed; otherwise it needs a yes.
            return !Svc::MasolatKerdes(db, uj) || ::ShowConfirmationMessage(Sz::FelvehetoKerdes, MB_YESNO) == IDYES;
        };
        try {
            r = Svc::KepviseltekMasolasa(db, m);
        } catch (const DatasetError &e) {
            // Turned into a failed result so that errors and refusals are reported at one place
            // below.
            r.ok = false;
            r.uzenet = e.message();
        }
    }
    // Outside the block above, so the message appears when the list is live again and the wait
    // cursor is gone. A stop without a text stays silent.
    if (!r.ok && !r.uzenet.isEmpty())
        w.ShowErrorMessage(r.uzenet);
}

// ---------------------------------------------------------------------------

TamFelvListaFagyasztas::TamFelvListaFagyasztas(TfrmTamFelv &w)
    : m_w(w)
{
    Dataset *q = w.quMaster;
    if (q->isActive() && !q->isEmpty()) {
        // Both are kept: the row number for a quick return, the FelvetelID for finding the grant
        // after the list has been read again.
        m_felvetel = w.mezo("FelvetelID");
        m_sor = q->recNo();
    }
    q->disableControls();
    if (w.timMaster) {
        // stop drops a pending tick, and the blocked signals silence a timer that is started again
        // during the freeze. The earlier blocked state is kept for the destructor.
        w.timMaster->stop();
        m_idozitoBlokkolt = w.timMaster->blockSignals(true);
    }
    // Counts nested freezes on the same window, so that only the outermost one reads the list
    // again.
    ++w.m_fagyasztas;
}

TamFelvListaFagyasztas::~TamFelvListaFagyasztas()
{
    Dataset *q = m_w.quMaster;
    // An exception must not leave a destructor, so a failed move is swallowed here.
    try {
        if (m_sor >= 0 && q->isActive() && q->recNo() != m_sor)
            q->moveTo(m_sor);
    } catch (const DatasetError &) {
        // The list is read again below.
    }
    // Reached even after a failed move, since each disableControls needs its pair or the list
    // would stay frozen.
    q->enableControls();
    if (m_w.timMaster)
        m_w.timMaster->blockSignals(m_idozitoBlokkolt);
    // With two freezes the inner end takes the count from 2 to 1 and returns; the outer end
    // reaches 0 and goes on to the reading.
    if (--m_w.m_fagyasztas > 0)
        return;
    m_w.TryDatabase([&] {
        m_w.RefreshMaster();
        // Found by identifier, because new copies can shift the row numbers. A freeze that began
        // on an empty list has no grant to look for.
        if (!m_felvetel.isNull())
            q->locate(QStringLiteral("FelvetelID"), m_felvetel);
    });
}
