/*
 * Gathers the window's state into one snapshot, lets foszamosKapuk decide on it, and writes the
 * decision to the actions, the base's permissions and the page controls. The page lists tie each
 * tab widget to its enum value, so the snapshot can tell which pages are in front. The result is
 * stored before it is applied, and the related-case and operations helpers do their own gating
 * last, when it can already be read through kapuk(). Whatever changes an input, such as rights,
 * list state, year or page, takes effect at the next alkalmaz.
 */
#include "registry/ui/registration/FoszamKapuzas.h"
#include "ui_FoszamSzerelesLap.h"
#include "ui_FoszamHataridokLap.h"
#include "ui_FoszamBesorolasLap.h"
#include "ui_FoszamAlszamAdatokLap.h"
#include "ui_FoszamAdatokLap.h"
#include "registry/ui/registration/FoszamSzerelesLap.h"
#include "registry/ui/registration/FoszamHataridokLap.h"
#include "registry/ui/registration/FoszamBesorolasLap.h"
#include "registry/ui/registration/FoszamAlszamAdatokLap.h"
#include "registry/ui/registration/FoszamAdatokLap.h"

#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/FoszamosMezok.h"
#include "registry/ui/registration/FoszamIratLista.h"
#include "registry/ui/registration/FoszamMuveletek.h"
#include "registry/ui/registration/FoszamSzereles.h"
#include "registry/ui/registration/FoszamUgyLista.h"

#include "platform/ui/DBControls.h"
#include "registry/model/shell/TavrinContext.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <algorithm>

namespace {

// Any state other than browse, edit and insert counts as closed, so the rules have four list
// states to deal with.
FoszamosLista foszamosListaOf(const Dataset *ds)
{
    switch (ds->state()) {
    case DatasetState::Browse: return FoszamosLista::Bongeszes;
    case DatasetState::Edit: return FoszamosLista::Szerkesztes;
    case DatasetState::Insert: return FoszamosLista::Beszuras;
    default: return FoszamosLista::Zarva;
    }
}

} // namespace

// Pages are matched by widget and not by tab index, so tabs can be moved or hidden freely. A page
// left out of this list would be taken by ugyLap for the main data page.
QList<std::pair<QWidget *, FoszamosUgyLap>> FoszamKapuzas::ugyLapok() const
{
    return {{m_w.TSFofoadatai, FoszamosUgyLap::Foadatok}, {m_w.TSFoadatai, FoszamosUgyLap::Adatok},
            {m_w.TSBesorolas, FoszamosUgyLap::Besorolas}, {m_w.TSSzereles, FoszamosUgyLap::Szereles},
            {m_w.TSMegjegyzes, FoszamosUgyLap::Megjegyzes}, {m_w.TSHataridok, FoszamosUgyLap::Hataridok}};
}

QList<std::pair<QWidget *, FoszamosIratLap>> FoszamKapuzas::iratLapok() const
{
    return {{m_w.TSAlszamFoadatai, FoszamosIratLap::Foadatok},   {m_w.TSAlszamAdatai, FoszamosIratLap::Adatok},
            {m_w.TSCimzettek, FoszamosIratLap::Cimzettek},         {m_w.TSFelfuggesztes, FoszamosIratLap::Felfuggesztes},
            {m_w.TSCsatolmanyok, FoszamosIratLap::Csatolmanyok},   {m_w.TSFellebbezes, FoszamosIratLap::Fellebbezes},
            {m_w.TSBiroi, FoszamosIratLap::Biroi},                 {m_w.TSFelugyeleti, FoszamosIratLap::Felugyeleti},
            {m_w.TSUgyeszi, FoszamosIratLap::Ugyeszi},             {m_w.TSVegrehajtas, FoszamosIratLap::Vegrehajtas},
            {m_w.TSElintezes, FoszamosIratLap::Elintezes}};
}

FoszamosUgyLap FoszamKapuzas::ugyLap() const
{
    for (const auto &[lap, ertek] : ugyLapok())
        if (lap == m_w.pageMaster->currentWidget())
            return ertek;
    return FoszamosUgyLap::Foadatok;
}

// As with the case pages, a current widget that is not in the list, or none at all, counts as the
// main data page.
FoszamosIratLap FoszamKapuzas::iratLap() const
{
    for (const auto &[lap, ertek] : iratLapok())
        if (lap == m_w.pageDetail->currentWidget())
            return ertek;
    return FoszamosIratLap::Foadatok;
}

// Starts from the default snapshot and fills in only what the rows can answer. Without a case or
// document row, or without a row in its rights query, the matching flags keep their defaults. Both
// rights queries must therefore already stand on the current case and document when this is
// called.
FoszamosHelyzet FoszamKapuzas::helyzet() const
{
    FoszamosHelyzet h;
    h.vanUgy = foszamosVanSor(m_w.quMaster);
    if (h.vanUgy) {
        h.ugyAllapot = foszamosErtek(m_w.quMaster, "IktAllapotID").toInt();
        h.ugyTorolt = !foszamosJelzo(m_w.quMaster, "Aktiv");
        // A null item converts to 0 and counts as no item. The central flag on the next line is
        // looked at only when there is an item.
        h.vanTetel = foszamosErtek(m_w.quMaster, "IFIrattariJel").toLongLong() > 0;
        h.tetelKozpontiEsVan = h.vanTetel && foszamosJelzo(m_w.quMaster, "IrattariKozponti");
        if (foszamosVanSor(m_w.qsFoszamallapot)) {
            h.ugy.CanModify = foszamosJelzo(m_w.qsFoszamallapot, "CanModify");
            h.ugy.CanDelete = foszamosJelzo(m_w.qsFoszamallapot, "CanDelete");
            h.ugy.CanClose = foszamosJelzo(m_w.qsFoszamallapot, "CanClose");
            h.ugy.CanOpen = foszamosJelzo(m_w.qsFoszamallapot, "CanOpen");
            h.ugy.CanRent = foszamosJelzo(m_w.qsFoszamallapot, "CanRent");
            h.ugy.CanIratminta = foszamosJelzo(m_w.qsFoszamallapot, "CanIratminta");
            h.ugy.CanModifyDetail = foszamosJelzo(m_w.qsFoszamallapot, "CanModifyDetail");
        }
    }
    // Taken from the dataset's state, not from the row, so it is set outside the block above.
    h.ujUgy = m_w.quMaster->state() == DatasetState::Insert;
    h.vanIrat = foszamosVanSor(m_w.quDetail);
    if (h.vanIrat) {
        h.iratAllapot = foszamosErtek(m_w.quDetail, "IktAlszamAllapotID").toInt();
        h.iratTorolt = !foszamosJelzo(m_w.quDetail, "Aktiv");
        // Any value in IAElintezve marks the document as handled; only null means it is still
        // open.
        h.iratElintezett = !foszamosErtek(m_w.quDetail, "IAElintezve").isNull();
        if (foszamosVanSor(m_w.quAlszamallapot)) {
            h.irat.CanModify = foszamosJelzo(m_w.quAlszamallapot, "CanModify");
            h.irat.CanDelete = foszamosJelzo(m_w.quAlszamallapot, "CanDelete");
        }
    }
    h.jog11009 = m_w.m_jog11009;
    h.jog11010 = m_w.m_jog11010;
    h.jog11035 = m_w.m_jog11035;
    h.evNyitott = m_w.m_evNyitott;
    h.ugyLista = foszamosListaOf(m_w.quMaster);
    h.iratLista = foszamosListaOf(m_w.quDetail);
    h.intezmenyi = tavrinContext().IntezmenyiIktato();
    // The window's year and the registration year are passed separately, because a window can
    // stand on 2022 while registration runs in 2023.
    h.ablakEv = m_w.m_ev;
    h.iktatasiEv = tavrinContext().IktatasEve();
    h.ugyLap = ugyLap();
    h.iratLap = iratLap();
    // A hidden document panel counts only in the log view; in the other view the stored flag is
    // ignored.
    h.adatpanelRejtve = m_w.logView() && m_w.m_iratPanelRejtve;
    return h;
}

void FoszamKapuzas::alkalmaz()
{
    // Everything below dereferences the window's lists, pages and actions, so nothing may run
    // until the window reports itself created.
    if (m_folyamatban || !m_w.IsCreated())
        return;
    m_folyamatban = true;
    const FoszamosKapuk k = foszamosKapuk(helyzet());
    m_kapuk = k;
    // An action shows once its work is bound and the gating shows it.
    const auto kapu = [this](QAction *a, bool lathato, bool engedve) {
        // Enabled always implies visible here. A bound action with lathato true and engedve false
        // is shown greyed; an unbound one is hidden and disabled whatever the rules say.
        const bool kotve = m_w.m_munkak.contains(a);
        a->setVisible(kotve && lathato);
        a->setEnabled(kotve && lathato && engedve);
    };
    const FoszamosUjMenu &m = m_w.m_ujMenu;
    const FoszamUgyLista &u = *m_w.m_ugyLista;
    const FoszamIratLista &i = *m_w.m_iratLista;
    const FoszamMuveletek &mv = *m_w.m_muveletek;
    const FoszamSzereles &sz = *m_w.m_szereles;
    // The direct way needs only right 11009. The other three also need their own source flag and
    // are hidden together when foszamKozvetlen is set, so the pop-up then offers the direct entry
    // alone.
    kapu(u.ActUjFoszamKozvetlen, m_w.m_jog11009, k.ujUgy);
    kapu(u.ActUjFoszamSablonbol, m_w.m_jog11009 && m.foszamSablonbol && !m.foszamKozvetlen, k.ujUgy);
    kapu(u.ActUjFoszamBejott, m_w.m_jog11009 && m.foszamBejottbol && !m.foszamKozvetlen, k.ujUgy);
    kapu(u.ActFoszamKotegelt, m_w.m_jog11009 && m.foszamKotegelt && !m.foszamKozvetlen, k.ujUgy);
    // Reads the visibility the calls above have just set, so it has to follow them. With no
    // visible entry the "Új" button disappears too, instead of opening an empty menu.
    const bool ujFoszamMenu = std::ranges::any_of(u.popupUjFoszam->actions(), [](QAction *a) { return a->isVisible(); });
    u.ActUjFoszam->setVisible(ujFoszamMenu);
    u.ActUjFoszam->setEnabled(ujFoszamMenu && k.ujUgy);
    // The same pattern for documents, with the alszam flags of the menu and the gate ujIrat.
    kapu(i.ActUjAlszamKozvetlen, m_w.m_jog11009, k.ujIrat);
    kapu(i.ActUjAlszamSablonbol, m_w.m_jog11009 && m.alszamSablonbol && !m.alszamKozvetlen, k.ujIrat);
    kapu(i.ActUjAlszamBejott, m_w.m_jog11009 && m.alszamBejottbol && !m.alszamKozvetlen, k.ujIrat);
    kapu(i.ActAlszamKotegelt, m_w.m_jog11009 && m.alszamKotegelt && !m.alszamKozvetlen, k.ujIrat);
    const bool ujAlszamMenu = std::ranges::any_of(i.popupUjAlszam->actions(), [](QAction *a) { return a->isVisible(); });
    i.ActUjAlszam->setVisible(ujAlszamMenu);
    i.ActUjAlszam->setEnabled(ujAlszamMenu && k.ujIrat);

    kapu(mv.ActEloadoiIv, k.eloadoiIv, true);
    kapu(mv.ActFoszamTorol, k.ugyTorolLathato, k.ugyTorol);
    // One action serves both directions, so its caption must change together with the gate; the
    // lending and document deletion actions below work the same way.
    mv.ActFoszamTorol->setText(k.ugyVisszaallitas ? QStringLiteral("Visszaállítás") : QStringLiteral("Töröl"));
    // When the closing button currently stands for reopening, the closing action is hidden even if
    // closing would otherwise be shown.
    kapu(mv.ActLezaras, k.lezarasLathato && !k.lezarasGombNyitas, k.lezaras);
    kapu(mv.ActFoszamNyitas, k.nyitasLathato, k.nyitas);
    kapu(mv.ActIratKiemeles, k.ugyKolcsonzes, true);
    mv.ActIratKiemeles->setText(k.ugyKolcsonzesVissza ? QStringLiteral("Irat visszavétele")
                                                   : QStringLiteral("Irat kiemelése"));
    kapu(mv.ActIratKeszites, k.iratKeszites, true);
    kapu(sz.ActAtvezetes, k.atvezetes, true);
    kapu(i.ActAlszamTorol, k.iratTorolLathato, k.iratTorol);
    i.ActAlszamTorol->setText(k.iratVisszaallitas ? QStringLiteral("Visszaállítás") : QStringLiteral("Töröl"));
    kapu(i.ActElintezes, k.elintezes, true);
    kapu(mv.ActKolcsonzes, k.iratKolcsonzes, true);
    mv.ActKolcsonzes->setText(k.iratKolcsonzesVissza ? QStringLiteral("Visszavétel a kölcsönzésből")
                                                  : QStringLiteral("Kölcsönzés"));
    kapu(sz.ActSzetszedes, k.szetszedes, true);
    // The datasheet actions take their rule from here and not from the computed gates: absent in
    // institutional mode, otherwise usable only while the document list is browsed.
    kapu(mv.ActAdatlap, !tavrinContext().IntezmenyiIktato(), m_w.quDetail->state() == DatasetState::Browse);
    kapu(mv.ActAlszamAdatlap, !tavrinContext().IntezmenyiIktato(), m_w.quDetail->state() == DatasetState::Browse);

    // The base's permissions, while the lists are browsed.
    if (!m_w.quMaster->isEditing()) {
        // Inserting and modifying need a bound save, or an edit could be started with nothing to
        // store it. The base's own delete stays off because deletion has its own action. During an
        // edit the permissions are left as they were when it began.
        m_w.SetCanInsert(m_w.MentesBekotve && k.ugyBeszurJog);
        m_w.SetCanModify(m_w.MentesBekotve && k.ugyModositJog);
        m_w.SetCanDelete(false);
    }
    if (!m_w.quDetail->isEditing()) {
        // A document needs both save routines bound, the window's and the document's own.
        m_w.SetCanInsertDetail(m_w.MentesBekotve && m_w.AlszamMentesBekotve && k.iratBeszurJog);
        m_w.SetCanModifyDetail(m_w.MentesBekotve && m_w.AlszamMentesBekotve && k.iratModositJog);
        m_w.SetCanDeleteDetail(false);
    }
    // These casts are unchecked: each page widget must really be of the class named here, so
    // replacing a page's class means changing its cast as well.
    const auto &hataridok = static_cast<FoszamHataridokLap *>(m_w.TSHataridok)->ui();
    DBLookupComboBox *tetel = static_cast<FoszamAdatokLap *>(m_w.TSFoadatai)->ui().DBLCBIrattariJel;
    static_cast<FoszamBesorolasLap *>(m_w.TSBesorolas)->ui().DBLCBSav->setEnabled(k.savValaszto);
    m_w.cbEv->setEnabled(k.evKonyvValaszto);
    m_w.cbIktatoKonyv->setEnabled(k.evKonyvValaszto);
    hataridok.ESelejtezheto->setReadOnly(!k.selejtezesiEv);
    m_w.m_szereles->lap()->ui().DBEEloirat->setReadOnly(k.csakUtoirat);
    const bool ugySzerk = m_w.quMaster->isEditing();
    // While the case is edited the date's own gate decides whether it is read-only; while
    // browsing, the grey flag does. Enabling follows the grey flag in both. With
    // ugySelejtezesDatum false and ugyDatumokSzurke false, an edited case shows the date enabled
    // but not writable.
    hataridok.DBESelejtezesDatuma->setReadOnly(ugySzerk ? !k.ugySelejtezesDatum : k.ugyDatumokSzurke);
    hataridok.DBESelejtezesDatuma->setEnabled(!k.ugyDatumokSzurke);
    hataridok.DBELevertarDatuma->setReadOnly(ugySzerk ? !k.ugyLeveltariHatarido : k.ugyDatumokSzurke);
    hataridok.DBELevertarDatuma->setEnabled(!k.ugyDatumokSzurke);
    static_cast<FoszamAlszamAdatokLap *>(m_w.TSAlszamAdatai)->ui().DBEAlszamSelejtezes->setReadOnly(
        k.iratSelejtezesCsakOlvas);
    m_w.pageDetail->setTabVisible(m_w.pageDetail->indexOf(m_w.TSElintezes), k.elintezesLap);
    // The archive item no longer in the year's list.
    if (ugySzerk && foszamosErtek(m_w.quMaster, "IFIrattariJel").toLongLong() > 0
        && tetel->currentIndex() < 0) {
        // The case holds an item ID but the combo has no matching entry, so its index is -1 and Qt
        // shows the placeholder there. The text is only a hint: if it cannot be read, the error is
        // dropped and the gating goes on.
        try {
            const QString hibas = FoszamosService(m_w.quMaster->database())
                                      .hibasTetelSzoveg(foszamosErtek(m_w.quMaster, "IFIrattariJel").toLongLong());
            tetel->setToolTip(hibas);
            tetel->setPlaceholderText(hibas);
        } catch (const DatasetError &) {
        }
    }
    // Still inside the guarded section, so a call back to alkalmaz from these two is ignored and
    // cannot recurse.
    m_w.m_szereles->kapuzas();
    m_w.m_muveletek->lezarasGomb();
    m_folyamatban = false;
}

