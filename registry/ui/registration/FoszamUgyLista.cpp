/*
 * Runs the life of a case row in the window: it sets up the case list's dataset, starts new rows
 * in several ways, reacts to changed fields and saves. Each way of starting a new case but the
 * batch one goes through UjFoszam and then fills the row it inserted. Saving does not post the
 * dataset: FoszamMentes copies the row into a FoszamUgy, lets the editing service check and store
 * it, cancels the local row and reads the list again. The window's flags for a typed remark,
 * changed further predecessors and loading in progress are shared by these steps.
 */
#include "registry/ui/registration/FoszamUgyLista.h"
#include "ui_FoszamHataridokLap.h"
#include "ui_FoszamAdatokLap.h"
#include "registry/ui/registration/FoszamHataridokLap.h"
#include "registry/ui/registration/FoszamAdatokLap.h"

#include "registry/ui/registration/FoszamFoadatokLap.h"
#include "registry/ui/registration/FoszamIratLista.h"
#include "registry/ui/registration/FoszamListak.h"
#include "registry/ui/registration/FoszamBongeszes.h"
#include "registry/ui/registration/FoszamSzereles.h"
#include "registry/ui/registration/FoszamSzerelesLap.h"
#include "registry/ui/registration/FoszamUjModok.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/FoszamosMezok.h"
#include "ui_FoszamFoadatokLap.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataAwareControl.h"
#include "registry/model/registration/FoszamRogzites.h"
#include "registry/model/registration/FoszamSzerkesztes.h"
#include "registry/model/registration/IktSablonAtvetel.h"
#include "registry/model/registration/UgyPartner.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/registration/SablonFoszam.h"

#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTabWidget>

FoszamUgyLista::FoszamUgyLista(TfrmFoszamosIktatas &w)
    : m_w(w)
{
    Dataset *quMaster = w.quMaster;
    // The list starts with a default filter; the field definitions below have to match the columns
    // this statement returns.
    quMaster->setSql(FoszamosService::MasterSql(quMaster->dialect(), FoszamosListaFeltetel{}));
    quMaster->setUpdateTable(QStringLiteral("IktFoszam"), {QStringLiteral("IktFoszamID")});
    quMaster->setKeyFields({QStringLiteral("IktFoszamID")});
    for (const FoszamosOszlop &o : FoszamosService::MasterOszlopok())
        quMaster->addField(QString::fromLatin1(o.mezo))
            .setDisplayLabel(QString::fromUtf8(o.felirat))
            .setOrigin(QString::fromLatin1(o.forras));
    // Hidden columns still need a field, because the window's code reads and writes them by name.
    for (const QString &n : FoszamosService::MasterRejtettOszlopok())
        quMaster->addField(n).setVisible(false);
    // The key of a new row comes from the database, so code handling an unsaved row must not rely
    // on it; FoszamMentes uses 0 there.
    quMaster->fieldByName(QStringLiteral("IktFoszamID"))->setAutoIncrement(true);
}

void FoszamUgyLista::akciok()
{
    ActUjFoszam = m_w.MunkaAkcio("ActUjFoszam", "Új");
    ActUjFoszamKozvetlen = m_w.MunkaAkcio("ActUjFoszamKozvetlen", "Új főszám");
    ActUjFoszamSablonbol = m_w.MunkaAkcio("ActUjFoszamSablonbol", "Új főszám sablonból");
    ActUjFoszamBejott = m_w.MunkaAkcio("ActUjFoszamBejott", "Új főszám bejött küldeményekből");
    ActFoszamKotegelt = m_w.MunkaAkcio("ActFoszamKotegelt", "Sablon alapján történő kötegelt iktatás");
    popupUjFoszam = new QMenu(&m_w);
    popupUjFoszam->addActions({ActUjFoszamKozvetlen, ActUjFoszamSablonbol, ActUjFoszamBejott, ActFoszamKotegelt});
    ActUjFoszam->setMenu(popupUjFoszam);
}

FoszamFoadatokLap *FoszamUgyLista::partnerLap() const
{
    return static_cast<FoszamFoadatokLap *>(m_w.TSFofoadatai);
}

QLineEdit *FoszamUgyLista::selejtezhetoEv() const
{
    return static_cast<FoszamHataridokLap *>(m_w.TSHataridok)->ui().ESelejtezheto;
}

FoszamRogzites FoszamUgyLista::rogzites() const
{
    return FoszamRogzites(m_w.quMaster->database(), m_w.windowTitle(), m_w.UserID(), programIdentity().ProgramType);
}

// Clears the change marks so that they describe this edit alone, and reads the archive items for
// the case's own year, which may differ from the window's. A row without a year leaves the items
// as they are.
void FoszamUgyLista::szerkesztesElott()
{
    m_w.m_megjegyzesJel = false;
    m_w.m_egyebEloiratJel = false;
    if (const int ev = foszamosErtek(m_w.quMaster, "IFEv").toInt(); ev != 0)
        m_w.m_listak->tetelekEve(ev);
}

// Needs the actions from akciok, since they are handed on here together with the methods they
// start. The window is gated last, once MentesBekotve tells it that saving is connected.
void FoszamUgyLista::bekotes()
{
    TfrmFoszamosIktatas &w = m_w;
    FoszamFoadatokLap *lap = partnerLap();
    FoszamPartnerKornyezet k;
    k.akciok = w.ActionList1;
    k.ablak = &w;
    k.userID = w.UserID();
    k.mezoIr = [&w](const QString &mezo, const QVariant &ertek) { w.mezoIr(mezo.toLatin1().constData(), ertek); };
    k.hiba = [&w](const DatasetError &e) { w.HandleDatabaseErrors(e.code(), e.message()); };
    k.ugyfelValaszto = &UgyfelValaszto;
    k.jogiSzemelyValaszto = &JogiSzemelyValaszto;
    lap->partnerBekotes(w.dsMaster, std::move(k));
    // Makes the subject a required field, on top of the checks made by the editing service.
    w.quMaster->fieldByName(QStringLiteral("IFTargy"))->setRequired(true);

    foszamUjModokBekotese(w, {ActUjFoszam, ActUjFoszamKozvetlen, ActUjFoszamSablonbol, ActUjFoszamBejott,
                              ActFoszamKotegelt, &w.m_ujMenu.foszamKozvetlen, popupUjFoszam, [this] { UjFoszam(); },
                              [this] { UjFoszamSablonbol(); }, [this] { UjFoszamBejott(); }, [this] { FoszamKotegelt(); }});
    w.MentesBekotve = true;
    w.Kapuzas();
}

void FoszamUgyLista::UjFoszam()
{
    TfrmFoszamosIktatas &w = m_w;
    // An edit in progress is left untouched and no row is inserted. Callers therefore have to test
    // for the Insert state before they fill anything in, or they would write into the row being
    // edited.
    if (w.quMaster->isEditing())
        return;
    // The case panel is brought back before the insert, so the new row does not open behind a
    // hidden panel.
    if (w.m_ugyPanelRejtve)
        w.m_bongeszes->FoszamAdatokMutat(true);
    w.quMaster->insert();
}

// Fills a newly inserted row with its starting values. It gathers what the window knows (year,
// clerk, bands, book), lets the editing service work out the values and writes them to the row. It
// then resets the marks and leftovers of the previous case.
void FoszamUgyLista::ujSor()
{
    TfrmFoszamosIktatas &w = m_w;
    FoszamUjAdatok a;
    a.ev = w.m_ev;
    if (w.m_beall.Defaulteloadomegjegyzese && w.quEloado->isActive()) {
        const int n = w.quEloado->recordCount();
        const Field *user = w.quEloado->fieldByName(QStringLiteral("UserID"));
        const Field *id = w.quEloado->fieldByName(QStringLiteral("DolgozoID"));
        // Looks for the clerk record of the signed-in user and stops at the first hit, because
        // a.eloado is then no longer 0. A null UserID reads as 0, so it is excluded explicitly and
        // cannot match a user id of 0.
        for (int row = 0; row < n && a.eloado == 0; ++row)
            if (user->valueAt(row).toInt() == w.UserID() && !user->valueAt(row).isNull())
                a.eloado = id->valueAt(row).toLongLong();
    }
    a.ugyiratHelyeKey = w.m_beall.UjalszamUgyiratHelyeKey;
    if (w.quSavok->isActive()) {
        const int n = w.quSavok->recordCount();
        const Field *sav = w.quSavok->fieldByName(QStringLiteral("SavID"));
        // Reads the ids by row number, so the current band stays current and can be taken below.
        for (int row = 0; row < n; ++row)
            a.savok << sav->valueAt(row).toLongLong();
        a.aktualisSav = foszamosKulcs(foszamosErtek(w.quSavok, "SavID"));
    }
    a.aktualisKonyv = w.IktatoKonyvID();
    const FoszamUjErtekek u = w.ugySzerkesztes().ujUgyErtekei(a);
    // The fields are written in the order given by the service, since writing one may have
    // consequences for others.
    for (const QString &mezo : u.sorrend)
        w.mezoIr(mezo.toLatin1().constData(), u.mezok.value(mezo));
    // Reset only after the writes above, so that starting values do not count as typed by the user
    // when the case is saved.
    w.m_megjegyzesJel = false;
    w.m_egyebEloiratJel = false;
    w.m_postazoID = 0;
    selejtezhetoEv()->clear();
    w.pageMaster->setCurrentWidget(w.TSFofoadatai);
    if (!u.uzenet.isEmpty())
        ShowInformationMessage(u.uzenet);
}

void FoszamUgyLista::UjFoszamSablonbol()
{
    TfrmFoszamosIktatas &w = m_w;
    QVariant sablon;
    const auto valaszt = FoszamSablonValaszto
        ? FoszamSablonValaszto
        : [](QWidget *owner, int user, QVariant &v, int ev) { return ShowSablonFoszamDlg(owner, user, v, ev); };
    // Asked before the row is inserted, so cancelling the dialog leaves the list unchanged.
    if (valaszt(&w, w.UserID(), sablon, w.m_ev) != IDOK)
        return;
    UjFoszam();
    if (w.quMaster->state() != DatasetState::Insert)
        return;
    w.TryDatabase([&] {
        const QVariantMap ertekek = rogzites().sablonbol(sablon);
        {
            // m_tolt marks the writes as loading while the template is applied and returns to its
            // former value at the end of this block, even after an exception. The branch is
            // written after the block, with the mark restored.
            const QScopedValueRollback tolt(w.m_tolt, true);
            IktSablonAtvetel::Alkalmaz(ertekek, *w.quMaster);
        }
        // The template's case type takes its branch.
        if (const qint64 agazat = rogzites().ugytipusAgazata(foszamosErtek(w.quMaster, "IFUgyTipus")); agazat > 0)
            w.mezoIr("IFAgazatID", agazat);
    });
    // A remark that came from the template is not one the user typed.
    w.m_megjegyzesJel = false;
}

void FoszamUgyLista::UjFoszamBejott()
{
    TfrmFoszamosIktatas &w = m_w;
    FoszamPosta posta;
    // Without an installed picker, or if it is cancelled, no row is started.
    if (!TfrmFoszamosIktatas::BejottValaszto || !TfrmFoszamosIktatas::BejottValaszto(&w, w.UserID(), w.m_ev, posta))
        return;
    UjFoszam();
    if (w.quMaster->state() != DatasetState::Insert)
        return;
    // Set after the insert, because ujSor resets m_postazoID for a new row; set earlier, the
    // sender could be lost.
    w.m_postazoID = posta.PostazoID;
    w.m_ugyPostaLeiras = posta.PLeiras;
    for (const auto &[mezo, ertek] : ugyPartnerPostabol(UgyPartnerFoszam, posta))
        w.mezoIr(mezo.toLatin1().constData(), ertek);
    // An id of 0 or less means the item names no clerk, and the field is set to null, which also
    // removes a default clerk filled in before.
    w.mezoIr("IFEloado", posta.PEloado > 0 ? QVariant(posta.PEloado) : QVariant());
}

void FoszamUgyLista::FoszamKotegelt()
{
    TfrmFoszamosIktatas &w = m_w;
    // The batch function is optional; without it the action does nothing.
    if (!TfrmFoszamosIktatas::KotegeltIktatas)
        return;
    const qint64 konyv = foszamosKulcs(foszamosErtek(w.quSavok, "SavIktatoKonyv"));
    if (TfrmFoszamosIktatas::KotegeltIktatas(&w, w.UserID(), 1,
                                             foszamosKulcs(foszamosErtek(w.quMaster, "IktFoszamID")),
                                             konyv, w.m_ev)) {
        // The function reports success by returning true, and only then can there be new cases to
        // read and a new state to gate.
        w.RefreshMaster();
        w.Kapuzas();
    }
}

// Carries the effects of one changed field over to the others. A change of the remark only sets
// its mark; for other fields the service gets the new value with the present case type, archive
// item and dates, and returns the fields to set.
void FoszamUgyLista::mezoValtozott(Field *field)
{
    TfrmFoszamosIktatas &w = m_w;
    Dataset *quMaster = w.quMaster;
    if (field->fieldName().compare(QLatin1String("IFMegjegyzes"), Qt::CaseInsensitive) == 0) {
        w.m_megjegyzesJel = true;
        return;
    }
    // The writes below change fields themselves. m_tolt is raised around them so that they can be
    // told from the user's own changes, and gets its former value back on leaving.
    const QScopedValueRollback tolt(w.m_tolt, true);
    w.TryDatabase([&] {
        FoszamUgyAllapot most;
        most.ugyTipus = foszamosErtek(quMaster, "IFUgyTipus");
        most.irattariJel = foszamosErtek(quMaster, "IFIrattariJel");
        most.irattarba = quMaster->dialect().dateFromSql(foszamosErtek(quMaster, "IFirataridatum"));
        most.selejtezes = quMaster->dialect().dateFromSql(foszamosErtek(quMaster, "IFSelejtezesdatuma"));
        most.levertar = quMaster->dialect().dateFromSql(foszamosErtek(quMaster, "IFLevertardatuma"));
        const FoszamMezoKovetkezmeny k = w.ugySzerkesztes().ugyMezoValtozott(field->fieldName(), field->value(), most,
                                                                             w.m_beall.IrattarijelUgytipusbol);
        for (const auto &[mezo, ertek] : k.mezok)
            w.mezoIr(mezo.toLatin1().constData(), ertek);
        // The item's hint and the disposal year are shown outside the row, so they are refreshed
        // by hand, and only if the archive item changed.
        if (k.tetelValtozott)
            tetelMutat(k.datumok.selejtezes);
    });
}

void FoszamUgyLista::tetelMutat(const QDate &selejtezes)
{
    TfrmFoszamosIktatas &w = m_w;
    const QVariant tetel = foszamosErtek(w.quMaster, "IFIrattariJel");
    Dataset *tetelek = w.quIrattarijel;
    // With the item list closed or the id not in it the row is -1, and the hint is emptied instead
    // of keeping the text of the previous item.
    const int sor = tetelek->isActive() ? tetelek->findRow(QStringLiteral("ID"), tetel) : -1;
    static_cast<FoszamAdatokLap *>(w.TSFoadatai)->ui().DBLCBIrattariJel->setToolTip(
        sor >= 0 ? tetelek->fieldByName(QStringLiteral("KodMegnev"))->valueAt(sor).toString() : QString());
    // Only the year is shown: a date of 31 December 2030 gives 2030, and an invalid date empties
    // the field.
    selejtezhetoEv()->setText(selejtezes.isValid() ? QString::number(selejtezes.year()) : QString());
}

// Returns true only if the case was stored. The order matters: controls into the row, row into
// FoszamUgy, checks, save, and only then the local row is dropped. Each refusal before that leaves
// the row in editing, with the user's input kept.
bool FoszamUgyLista::FoszamMentes()
{
    TfrmFoszamosIktatas &w = m_w;
    Dataset *quMaster = w.quMaster;
    if (!quMaster->isEditing())
        return false;
    // Text still standing in a control has to reach the row first, otherwise the values collected
    // below would miss it.
    if (!controlsIntoRow(quMaster))
        return false;
    // Kept now because the cancel further down ends the Insert state, while mentesUtan still has
    // to know whether the case was new.
    const bool uj = quMaster->state() == DatasetState::Insert;
    QVariantMap mezok;
    // Columns the dataset does not have are left out of the map instead of being passed as empty.
    for (const QString &oszlop : FoszamRogzites::Oszlopok())
        if (const Field *mezo = quMaster->findField(oszlop))
            mezok.insert(oszlop, mezo->value());
    FoszamUgy u = FoszamUgy::mezokbol(mezok);
    u.id = uj ? 0 : foszamosKulcs(foszamosErtek(quMaster, "IktFoszamID"));
    u.ev = w.m_ev;
    u.savID = foszamosKulcs(foszamosErtek(quMaster, "IFSavID"));
    // Passed as text, since the user may have typed something that is not a year; the service then
    // reports SelejtezesiEvHibas.
    u.selejtezesiEv = selejtezhetoEv()->text();
    u.intezmenyi = tavrinContext().IntezmenyiIktato();
    // The party list's first row, the unknown client, has the common id 0.
    u.ismeretlenUgyfel = u.kozosID == 0;
    u.megjegyzesGepelve = w.m_megjegyzesJel;
    // A link written at once still counts as a change of the case.
    u.egyebEloiratValtozott = w.m_egyebEloiratJel || w.m_szereles->lap()->Irva();
    u.atvezetesForras = w.m_szereles->lap()->AtvezetesForras();
    FoszamSzerkesztes szerkesztes = w.ugySzerkesztes();
    szerkesztes.ugyKezdes(u);

    const QList<FoszamProblema> problemak = szerkesztes.problems();
    const bool evHibas = std::any_of(problemak.cbegin(), problemak.cend(), [](const FoszamProblema &p) {
        return p.akadaly == IktatasAkadaly::SelejtezesiEvHibas;
    });
    // The disposal date is worked out only if the typed year was accepted; a bad year leaves the
    // row's date alone. No date at all is stored as null.
    if (!evHibas) {
        const QDate selejtezes = szerkesztes.selejtezesDatuma();
        w.mezoIr("IFSelejtezesdatuma", selejtezes.isValid() ? QVariant(selejtezes) : QVariant());
    }
    const auto elutasit = [&w](const FoszamProblema &p) {
        w.szerkesztesUzenet(p.fajta, p.uzenet);
        w.szerkesztesHelye(p.mezo, p.ugyLap, p.iratLap);
        return false;
    };
    // Problems come in two ranks around the check for empty required fields. If the first one is
    // marked kotelezoMezokElott it is reported at once; otherwise an empty required field stops
    // the save first, and the problem is reported only when none is empty. One message is shown
    // per attempt.
    if (!problemak.isEmpty() && problemak.first().kotelezoMezokElott)
        return elutasit(problemak.first());
    if (w.IsEmptyFields(quMaster))
        return false;
    if (!problemak.isEmpty())
        return elutasit(problemak.first());
    // A missing case type does not stop the save here; it only brings the main data page to the
    // front.
    if (foszamosKulcs(foszamosErtek(quMaster, "IFUgyTipus")) <= 0)
        w.pageMaster->setCurrentWidget(w.TSFofoadatai);

    FoszamMentesEredmeny e;
    try {
        e = szerkesztes.save({});
    } catch (const DatasetError &err) {
        w.HandleDatabaseErrors(err.code(), err.message());
        return false;
    }
    // A refusal by the service is not an exception. If it asks for it, the bands are read again
    // before the message, so the user goes on with current ones.
    if (!e.mentve()) {
        if (e.savokUjraolvasasa)
            w.m_listak->readBands();
        w.szerkesztesUzenet(e.megjelenes, e.uzenet);
        w.szerkesztesHelye(e.mezo, e.ugyLap, e.iratLap);
        return false;
    }
    // Saved by the service: the list's own row is dropped and read again.
    {
        // With m_tolt raised, megszakitva returns at once and does not take this cancel for the
        // user's. Without it a written link would cause an extra refresh in the middle of the
        // save.
        const QScopedValueRollback tolt(w.m_tolt, true);
        quMaster->cancel();
    }
    // Ends the transfer and clears the link mark. Both were read into the FoszamUgy above, so this
    // must not move ahead of the save.
    w.m_szereles->mentve();
    mentesUtan(e.id, uj);
    return true;
}

// Brings the window in line with the stored case: clears the marks, reads the list again and moves
// to the case by its id, because its position may have changed.
void FoszamUgyLista::mentesUtan(qint64 foszamID, bool uj)
{
    TfrmFoszamosIktatas &w = m_w;
    w.m_megjegyzesJel = false;
    w.m_egyebEloiratJel = false;
    if (uj)
        w.SetMasterSort(-(FoszamosService::MasterOszlopok().size()));
    // The archive items may still be those of the edited case's year, loaded by szerkesztesElott;
    // they are read again only if that differs from the window's year.
    if (w.quIrattarijel->param(QStringLiteral("IFEv")).toInt() != w.m_ev)
        w.m_listak->readArchiveItems();
    w.RefreshMaster();
    // False if the case cannot be reached in the refreshed list; no first document is started
    // then, as it would belong to another case.
    const bool rajta = w.m_bongeszes->AllOnFoszamon(foszamID);
    if (uj)
        w.m_ujFoszamID = foszamID;
    w.m_bongeszes->szerkesztesVege();
    // Comes after szerkesztesVege, so the edit of the case is closed before a new document is
    // begun.
    if (uj && rajta && w.m_beall.UjFoszamUjalszam)
        elsoAlszam();
}

// Starts the first document of a newly saved case. The question about the template appears only if
// one is set (m_alszamSablon above 0); a No leads to an ordinary new document, not to none.
void FoszamUgyLista::elsoAlszam()
{
    TfrmFoszamosIktatas &w = m_w;
    if (w.m_alszamSablon > 0 && ShowConfirmationMessage(FoszamRogzitesSzoveg::AlszamSablonKerdes, MB_YESNO) == IDYES) {
        w.m_iratLista->UjAlszamSablonbol(true);
        return;
    }
    w.m_iratLista->UjAlszam();
}
