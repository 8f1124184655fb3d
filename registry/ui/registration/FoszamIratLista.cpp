/*
 * Runs the life of a document inside a case: starting it, saving or dropping it, deleting or
 * restoring it, and handling it. The window's quMaster holds the case and quDetail its documents,
 * and flags kept here describe the edit in progress. UjAlszam resets those flags and inserts a
 * row; AlszamMentes passes row and flags to FoszamSzerkesztes, which does the writing, then
 * cancels the list's own row and reads the lists again. akciok must run before bekotes, which
 * hands on the actions it creates.
 */
#include "registry/ui/registration/FoszamIratLista.h"

#include "registry/ui/registration/CsatoltAllomanyok.h"
#include "registry/ui/registration/FoszamAlszamLap.h"
#include "registry/ui/registration/FoszamBongeszes.h"
#include "registry/ui/registration/FoszamJogorvoslat.h"
#include "registry/ui/registration/FoszamKapuzas.h"
#include "registry/ui/registration/FoszamUjModok.h"
#include "registry/ui/registration/FoszamMuveletek.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "ui_FoszamAlszamLap.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/RegistryField.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataAwareControl.h"
#include "registry/model/registration/AlszamIktatasService.h"
#include "registry/model/registration/FoszamSzerkesztes.h"
#include "registry/model/registration/IktSablonAtvetel.h"
#include "registry/model/registration/IktatasNaplo.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/registration/SablonAlszam.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <optional>
#include <utility>

namespace {

// A closed list, an empty list and an absent column all give an invalid QVariant, so callers can
// ask without testing first.
QVariant iratErtek(Dataset *ds, const char *name)
{
    const Field *f = ds->isActive() && !ds->isEmpty() ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->value() : QVariant();
}

// Turns a missing or null key into 0, the value the code below treats as no record.
qint64 iratKulcs(Dataset *ds, const char *name)
{
    const QVariant v = iratErtek(ds, name);
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

// A new document's values in the order they are set.
const char *const FoszamosAlszamUjSorrend[] = {
    "IranyID",    "IktFoszamID",        "IAAlszam",          "IABeerkezesideje", "IAUgyiratDatuma",
    "IAElintIdo", "ElintezesHatarido",  "IASelejtezesdatuma", "IAirataridatum",  "IktAlszamAllapotID",
    "IAGyujtoEloado", "Aktiv"};

} // namespace

FoszamIratLista::FoszamIratLista(TfrmFoszamosIktatas &w)
    : m_w(w)
{
    Dataset *quDetail = w.quDetail;
    quDetail->setSql(FoszamosService::DetailSql(quDetail->dialect(), false));
    // IktAlszamID identifies a row both for updates and for the locate calls that find the
    // document again after the lists are read.
    quDetail->setUpdateTable(QStringLiteral("IktAlszam"), {QStringLiteral("IktAlszamID")});
    quDetail->setKeyFields({QStringLiteral("IktAlszamID")});
    for (const FoszamosOszlop &o : FoszamosService::DetailOszlopok())
        quDetail->addField(QString::fromLatin1(o.mezo))
            .setDisplayLabel(QString::fromUtf8(o.felirat))
            .setOrigin(QString::fromLatin1(o.forras));
    for (const QString &n : FoszamosService::DetailRejtettOszlopok())
        quDetail->addField(n).setVisible(false);
}

// Creates the actions and the menu that bekotes later wires up. The menu's parent is the window,
// so Qt deletes it together with the window.
void FoszamIratLista::akciok()
{
    ActUjAlszam = m_w.MunkaAkcio("ActUjAlszam", "Új");
    ActUjAlszamKozvetlen = m_w.MunkaAkcio("ActUjAlszamKozvetlen", "Új alszám");
    ActUjAlszamSablonbol = m_w.MunkaAkcio("ActUjAlszamSablonbol", "Új alszám sablonból");
    ActUjAlszamBejott = m_w.MunkaAkcio("ActUjAlszamBejott", "Új alszám bejövő küldeményekből");
    ActAlszamKotegelt = m_w.MunkaAkcio("ActAlszamKotegelt", "Sablon alapján történő kötegelt iktatás");
    ActAlszamTorol = m_w.MunkaAkcio("ActAlszamTorol", "Töröl");
    ActElintezes = m_w.MunkaAkcio("ActElintezes", "Elintézés");
    popupUjAlszam = new QMenu(&m_w);
    popupUjAlszam->addActions({ActUjAlszamKozvetlen, ActUjAlszamSablonbol, ActUjAlszamBejott, ActAlszamKotegelt});
    ActUjAlszam->setMenu(popupUjAlszam);
}

FoszamAlszamLap *FoszamIratLista::lap() const
{
    // The cast is unchecked: TSAlszamFoadatai has to be a FoszamAlszamLap, or every use of lap()
    // is undefined behaviour.
    return static_cast<FoszamAlszamLap *>(m_w.TSAlszamFoadatai);
}

void FoszamIratLista::mezoIr(const char *mezo, const QVariant &ertek)
{
    m_w.mezoIr(m_w.quDetail, mezo, ertek);
}

void FoszamIratLista::bekotes()
{
    TfrmFoszamosIktatas &w = m_w;
    Dataset *quDetail = w.quDetail;
    w.Bekot(ActAlszamTorol, [this] { AlszamTorolExecute(); });
    // The attachments of the document; each edit of a document starts unmarked.
    csatoltAllomanyok = w.pageDetail->findChild<CsatoltAllomanyok *>(QStringLiteral("frCsatoltAllomanyok"));
    if (CsatoltAllomanyok *c = csatoltAllomanyok) {
        c->setDataSource(w.dsDetail, QStringLiteral("IAMellekletek"));
        QObject::connect(c, &CsatoltAllomanyok::valtozott, &w, [this] { MellekletekValtoztak = true; });
        QObject::connect(w.dsDetail, &DataSource::stateChanged, &w, [this] {
            if (!m_w.quDetail->isEditing())
                MellekletekValtoztak = false;
        });
    }
    // Required, named in the refusal as their labels on the page.
    const std::pair<const char *, const char *> kotelezok[] = {
        {"IAAlszam", "Alszám"}, {"IATargy", "Tárgy"}, {"IAElintIdo", "Elintézési idő"}, {"IranyID", "Irány"}};
    for (const auto &[mezo, felirat] : kotelezok)
        if (Field *f = quDetail->findField(QString::fromLatin1(mezo))) {
            f->setRequired(true);
            // The label is replaced only where it still equals the column name, so a caption given
            // in the constructor is kept for the refusal message.
            if (f->displayLabel() == f->fieldName())
                f->setDisplayLabel(QString::fromUtf8(felirat));
        }
    foszamUjModokBekotese(w, {ActUjAlszam, ActUjAlszamKozvetlen, ActUjAlszamSablonbol, ActUjAlszamBejott,
                              ActAlszamKotegelt, &w.m_ujMenu.alszamKozvetlen, popupUjAlszam, [this] { UjAlszam(); },
                              [this] { UjAlszamSablonbol(); }, [this] { UjAlszamBejott(); }, [this] { AlszamKotegelt(); }});
    // ElintezesExecute returns at once until this is set, because the edit it opens needs a
    // working save.
    w.AlszamMentesBekotve = true;

    // The main page's reactions; the handling ends with the edit.
    lap()->bind(
        w.dsDetail, w.windowTitle(), w.UserID(), programIdentity().ProgramType,
        [this] { AlszamMegjegyzesGepelve = true; },
        [&w](const DatasetError &e) { w.HandleDatabaseErrors(e.code(), e.message()); });
    // This runs for any end of the edit, whether the user cancels or AlszamMentes drops the row
    // after a save, so elintezesVege has to find out by itself which of the two happened.
    QObject::connect(w.dsDetail, &DataSource::stateChanged, &w, [this, quDetail] {
        if (!quDetail->isEditing()) {
            AlszamMegjegyzesGepelve = false;
            elintezesVege();
        }
        lap()->hataridoZar();
        lap()->hatraVanNap();
    });
    w.Bekot(ActElintezes, [this] { ElintezesExecute(); });
}

// ---------------------------------------------------------------------------
// Starting a document

void FoszamIratLista::UjAlszam()
{
    TfrmFoszamosIktatas &w = m_w;
    Dataset *quMaster = w.quMaster, *quDetail = w.quDetail;
    // The refusal is silent. UjAlszamSablonbol and UjAlszamBejott therefore look at the state of
    // quDetail afterwards to learn whether a row was really started.
    if (quDetail->isEditing() || quMaster->isEditing() || !quMaster->isActive() || quMaster->isEmpty())
        return;
    // The handling time of the case's last document is remembered.
    ElozoElintIdo = QVariant();
    if (quDetail->isActive()) {
        const Field *alszam = quDetail->findField(QStringLiteral("IAAlszam"));
        const Field *ido = quDetail->findField(QStringLiteral("IAElintIdo"));
        // The last document is the one with the greatest number, not the last row: with numbers 1,
        // 3, 2 the time of number 3 is kept. Starting from -1 lets a document numbered 0 count
        // too. With no documents the remembered time stays invalid.
        qint64 utolso = -1;
        for (int row = 0; alszam && ido && row < quDetail->recordCount(); ++row)
            if (const qint64 n = alszam->valueAt(row).toLongLong(); n > utolso) {
                utolso = n;
                ElozoElintIdo = ido->valueAt(row);
            }
    }
    // These belong to one document's edit and are cleared before the insert, so nothing typed,
    // attached, failed or posted earlier is carried into the new row.
    AlszamMegjegyzesGepelve = false;
    MellekletekValtoztak = false;
    AlszamElintezesFolyamatban = false;
    m_mentesHiba = false;
    m_posta = FoszamPosta();
    // The recipients start empty.
    if (!w.TryDatabase([&] { alszamCimzettekUritese(quMaster->database(), w.m_kapjakTabla); }))
        return;
    // Cleared only once the recipients are emptied; if that fails, the method has already returned
    // and no row is inserted.
    CimzettekSzerkesztve = false;
    if (w.m_iratPanelRejtve)
        w.m_bongeszes->AlszamAdatokMutat(true);
    quDetail->insert();
}

// Works out the deadline again from the row's present handling time and arrival date, so both must
// be written before this is called.
void FoszamIratLista::hataridoUjra()
{
    Dataset *quDetail = m_w.quDetail;
    const QVariant ido = iratErtek(quDetail, "IAElintIdo");
    const QDate erkezes = quDetail->dialect().dateFromSql(iratErtek(quDetail, "IABeerkezesideje"));
    mezoIr("ElintezesHatarido", alszamHatarido(quDetail->database(), erkezes, ido));
}

void FoszamIratLista::ujSor()
{
    TfrmFoszamosIktatas &w = m_w;
    const qint64 foszamID = iratKulcs(w.quMaster, "IktFoszamID");
    QVariantMap u;
    // The service works out all the values before the first one is written; if it fails, the row
    // keeps none of them.
    if (!w.TryDatabase([&] {
            u = IktatasService(w.quDetail->database(), w.windowTitle(), w.UserID(), programIdentity().ProgramType)
                    .ujAlszam(foszamID, tavrinContext().GetIktatasDatuma());
        }))
        return;
    for (const char *mezo : FoszamosAlszamUjSorrend) {
        if (qstrcmp(mezo, "IAAlszam") == 0) {
            // The document's main page shows before its number.
            w.pageDetail->setCurrentWidget(w.TSAlszamFoadatai);
        }
        // Only columns that are in both the order list and the service's answer are written; the
        // others keep what they have.
        if (const auto it = u.constFind(QString::fromLatin1(mezo)); it != u.cend())
            mezoIr(mezo, it.value());
    }
}

void FoszamIratLista::UjAlszamSablonbol(bool ujUgyUtan)
{
    TfrmFoszamosIktatas &w = m_w;
    QVariant sablon;
    // AlszamSablonValaszto, when set, takes the place of the built-in dialog. The choice comes
    // before UjAlszam, so backing out leaves no started row behind.
    const auto valaszt = AlszamSablonValaszto
        ? AlszamSablonValaszto
        : [](QWidget *owner, int user, QVariant &v) { return ShowSablonAlszamDlg(owner, user, QStringLiteral("F"), v); };
    if (valaszt(&w, w.UserID(), sablon) != IDOK) {
        // No first document for the case just saved: its number goes back with it.
        if (ujUgyUtan)
            ugyVisszaadasa();
        return;
    }
    UjAlszam();
    if (w.quDetail->state() != DatasetState::Insert)
        return;
    try {
        IktSablonAtvetel::AlszamHely hely;
        // Negative and missing keys both become 0: -1 gives 0, while 25 stays 25.
        hely.UgyfelID = qMax<qint64>(0, iratKulcs(w.quMaster, "IFUgyfelID"));
        hely.JogiSzemelyID = qMax<qint64>(0, iratKulcs(w.quMaster, "IFJogiSzemelyID"));
        const QSqlDatabase db = w.quMaster->database();
        const QVariantMap ertekek =
            IktSablonAtvetel::AlszamAtvetel(IktSablonAtvetel::AlszamSablon(db, sablon), hely, db);
        {
            // m_tolt is true just while the template's values go into the row; the rollback object
            // restores it even if Alkalmaz throws.
            const QScopedValueRollback tolt(w.m_tolt, true);
            IktSablonAtvetel::Alkalmaz(ertekek, *w.quDetail);
        }
        // The template's handling time takes its deadline.
        if (ertekek.contains(QStringLiteral("IAElintIdo")))
            hataridoUjra();
    } catch (const DatasetError &err) {
        w.HandleDatabaseErrors(err.code(), err.message());
    }
}

void FoszamIratLista::UjAlszamBejott()
{
    TfrmFoszamosIktatas &w = m_w;
    FoszamPosta posta;
    // Without a picker set, or when it returns false, nothing is started and the flags of the
    // window stay as they were.
    if (!TfrmFoszamosIktatas::BejottValaszto || !TfrmFoszamosIktatas::BejottValaszto(&w, w.UserID(), w.m_ev, posta))
        return;
    UjAlszam();
    if (w.quDetail->state() != DatasetState::Insert)
        return;
    // Stored only after UjAlszam, which empties m_posta; set any earlier, the link to the chosen
    // item would be lost before the save could use it.
    m_posta = posta;
    mezoIr("IATargy", posta.PLeiras);
    // An item without a valid date leaves the arrival date and the deadline as the new row has
    // them.
    if (posta.PDatum.isValid()) {
        mezoIr("IABeerkezesideje", posta.PDatum);
        hataridoUjra();
    }
    // Both sender keys are emptied first so that at most one is filled, and the client goes before
    // the legal person: with PUgyfelID 12 and PJogiszemelyID 7 only IAbeUgyFelID is set, to 12.
    mezoIr("IAbeUgyFelID", QVariant());
    mezoIr("IAbeJogiSzemelyID", QVariant());
    if (posta.PUgyfelID > 0)
        mezoIr("IAbeUgyFelID", posta.PUgyfelID);
    else if (posta.PJogiszemelyID > 0)
        mezoIr("IAbeJogiSzemelyID", posta.PJogiszemelyID);
}

void FoszamIratLista::AlszamKotegelt()
{
    TfrmFoszamosIktatas &w = m_w;
    if (!TfrmFoszamosIktatas::KotegeltIktatas || w.quDetail->isEditing() || w.quMaster->isEditing())
        return;
    const qint64 konyv = iratKulcs(w.quSavok, "SavIktatoKonyv");
    const qint64 foszamID = iratKulcs(w.quMaster, "IktFoszamID");
    // The lists and the gating are refreshed only when the batch reports true.
    if (TfrmFoszamosIktatas::KotegeltIktatas(&w, w.UserID(), 2, foszamID, konyv, w.m_ev)) {
        w.RefreshDetail();
        w.Kapuzas();
    }
}

// ---------------------------------------------------------------------------
// Saving and cancelling a document

bool FoszamIratLista::AlszamMentes()
{
    // Returns true only when the document is saved. Each earlier refusal returns false before the
    // cancel further down, so the user's edit is not dropped and can be corrected.
    TfrmFoszamosIktatas &w = m_w;
    Dataset *quMaster = w.quMaster, *quDetail = w.quDetail;
    if (!quDetail->isEditing())
        return false;
    if (!controlsIntoRow(quDetail))
        return false;
    if (w.IsEmptyFields(quDetail))
        return false;
    const bool uj = quDetail->state() == DatasetState::Insert;
    ::AlszamMentes a;
    // The id 0 marks a new document; its real id comes back in r.id and is used to find the row
    // after the lists are read again.
    a.id = uj ? 0 : iratKulcs(quDetail, "IktAlszamID");
    a.foszamID = iratKulcs(quMaster, "IktFoszamID");
    // Only the columns named by AlszamMentesOszlopok and present in the list are handed over; one
    // absent from the list is left out of mezok altogether.
    for (const QString &oszlop : AlszamMentesOszlopok())
        if (const Field *mezo = quDetail->findField(oszlop))
            a.mezok.insert(oszlop, mezo->value());
    a.megjegyzesGepelve = AlszamMegjegyzesGepelve;
    a.mellekletekValtoztak = MellekletekValtoztak;
    if (!TryShowingError([&] { a.jogorvoslat = w.m_jogorvoslat->ertekek(); }))
        return false;

    FoszamIrat irat;
    // The copy is taken once every member of a is filled, as later changes to a would not reach
    // irat.
    irat.alszam = a;
    AlszamMentesKornyezet &k = irat.kornyezet;
    k.elintezes = AlszamElintezesFolyamatban;
    k.utolsoElintezveHely = w.m_beall.UtolsoElintezveUgyiratHelyeKey;
    k.ujAlszamHely = w.m_beall.UjalszamUgyiratHelyeKey;
    k.ujAlszamRegiHely = w.m_beall.UjalszamUgyiratRegiHelyeKey;
    k.cimzettekVisszairasa = CimzettekVisszairasa;
    FoszamSzerkesztes szerkesztes = w.ugySzerkesztes();
    szerkesztes.iratKezdes(irat);
    FoszamIratPosta posta;
    // Both possible postal sources go along, the document's own and the case's; the result names
    // the one that was used.
    posta.irat = m_posta;
    posta.ugy.PostazoID = w.m_postazoID;
    posta.ugy.PLeiras = w.m_ugyPostaLeiras;
    posta.ujFoszamID = w.m_ujFoszamID;
    posta.ugyfelNev = iratErtek(quMaster, "Neve").toString();
    szerkesztes.iratPostaja(posta);

    // The checks, then the questions, all before the save's transaction.
    if (const QList<FoszamProblema> problemak = szerkesztes.problems(); !problemak.isEmpty()) {
        // Only the first problem is shown and its place on the pages is pointed out; the next one
        // appears at the next attempt.
        const FoszamProblema &p = problemak.first();
        w.szerkesztesUzenet(p.fajta, p.uzenet);
        w.szerkesztesHelye(p.mezo, p.ugyLap, p.iratLap);
        return false;
    }
    FoszamMentesEredmeny r;
    try {
        FoszamValaszok igenek;
        // A "no" does not stop the loop or the save call: that kind is just missing from igenek,
        // and save decides what follows from it.
        for (const FoszamKerdes &kerdes : szerkesztes.questions())
            if (ShowConfirmationMessage(kerdes.szoveg, MB_YESNO) == IDYES)
                igenek << kerdes.fajta;
        r = szerkesztes.save(igenek);
    } catch (const DatasetError &err) {
        // Once set for a new document this stays set through later attempts, until megszakitva
        // consumes it or UjAlszam starts another document.
        m_mentesHiba = m_mentesHiba || uj;
        w.HandleDatabaseErrors(err.code(), err.message());
        return false;
    }
    if (!r.mentve()) {
        // Here only a database failure counts. If a new document is refused for some other reason
        // and then cancelled, megszakitva does not see it as a failed save.
        m_mentesHiba = m_mentesHiba || (uj && r.fajta == FoszamMentesEredmeny::Fajta::AdatbazisHiba);
        w.szerkesztesUzenet(r.megjelenes, r.uzenet);
        w.szerkesztesHelye(r.mezo, r.ugyLap, r.iratLap);
        return false;
    }

    // The remembered values of the flagged fields, as a post of the list keeps them.
    if (SettingsKey *ri = w.RegIniFile()) {
        try {
            // This reads the values from the row still being edited, so it has to come before the
            // cancel below. The document is already saved by now, so a failure here is only shown.
            SetDefaultFields(*ri, w.GetRegSectionName(), quDetail, false);
            ri->sync();
        } catch (const std::exception &e) {
            TfrmFoszamosIktatas::ErrorSaveFile(QString::fromUtf8(e.what()));
        }
    }
    // Saved by the service: the list's own row is dropped and the lists read again.
    {
        // While m_mentes is true, elvetesElott asks nothing and megszakitva returns at once.
        // Without it this cancel would count as the user's own and could lead to giving the case
        // number back.
        const QScopedValueRollback mentes(m_mentes, true);
        const QScopedValueRollback tolt(w.m_tolt, true);
        CimzettekSzerkesztve = false;
        quDetail->cancel();
    }
    AlszamMegjegyzesGepelve = false;
    MellekletekValtoztak = false;
    // Cleared only after the cancel, because elintezesVege does nothing once this is false, and
    // the audit line of a saved handling would be missing.
    AlszamElintezesFolyamatban = false;
    // Only the source the save used is cleared; when r.posta names neither, both are left as they
    // are.
    if (r.posta == FoszamPostaForras::Irat)
        m_posta = FoszamPosta();
    else if (r.posta == FoszamPostaForras::Ugy)
        w.m_postazoID = 0;
    w.m_ujFoszamID = 0;
    try {
        // Reading the case list again can move its current row, so the case is located before the
        // document is looked for; otherwise the documents alone are read.
        if (r.ugyListaUjraolvasas) {
            w.RefreshMaster();
            if (quMaster->isActive())
                quMaster->locate(QStringLiteral("IktFoszamID"), a.foszamID);
        } else {
            w.RefreshDetail();
        }
        if (quDetail->isActive())
            quDetail->locate(QStringLiteral("IktAlszamID"), r.id);
    } catch (const DatasetError &err) {
        w.HandleDatabaseErrors(err.code(), err.message());
    }
    for (const QString &informacio : std::as_const(r.informaciok))
        ShowInformationMessage(informacio);
    if (w.logView())
        w.m_bongeszes->AlszamAdatokMutat(false);
    w.Kapuzas();
    return true;
}

// Gives the current case's number back, identified by year, band and number. These are read from
// quMaster before RefreshMaster changes the list. A refusal or a database error is shown, and the
// window's new-case and posting ids are cleared in either case.
void FoszamIratLista::ugyVisszaadasa()
{
    TfrmFoszamosIktatas &w = m_w;
    ShowInformationMessage(
        QStringLiteral("A(z) %1 főszám visszaadásra kerül.").arg(iratErtek(w.quMaster, "IFFoszam").toString()));
    try {
        const IktatasEredmeny e = w.ugySzerkesztes().ugySzamVisszaadasa(
            iratErtek(w.quMaster, "IFEv").toInt(), iratKulcs(w.quMaster, "IFSavID"), iratKulcs(w.quMaster, "IFFoszam"));
        if (!e.ok)
            ShowInformationMessage(e.uzenet);
    } catch (const DatasetError &err) {
        w.HandleDatabaseErrors(err.code(), err.message());
    }
    w.m_ujFoszamID = 0;
    w.m_postazoID = 0;
    w.RefreshMaster();
    w.Kapuzas();
}

void FoszamIratLista::elvetesElott()
{
    // Recipients edited but not saved need a yes before they are dropped; any other answer goes to
    // Abort().
    TfrmFoszamosIktatas &w = m_w;
    if (!m_mentes && CimzettekSzerkesztve
        && ShowConfirmationMessage(AlszamIktatasSzoveg::CimzettekElvetese) != IDYES)
        Abort();
    // Noted while the row still has its state, because megszakitva has to know whether a new or an
    // existing document was dropped.
    m_beszuras = w.quDetail->state() == DatasetState::Insert;
}

void FoszamIratLista::megszakitva()
{
    TfrmFoszamosIktatas &w = m_w;
    if (m_mentes)
        return;
    // Reading and clearing in one step keeps these values from affecting a later cancel.
    const bool beszuras = std::exchange(m_beszuras, false);
    // A number is given back only for the user's own choice, never after a failed save.
    const bool mentesHiba = std::exchange(m_mentesHiba, false);
    AlszamElintezesFolyamatban = false;
    AlszamMegjegyzesGepelve = false;
    MellekletekValtoztak = false;
    CimzettekSzerkesztve = false;
    m_posta = FoszamPosta();
    w.m_postazoID = 0;
    w.m_ujFoszamID = 0;
    // Gathers the facts and leaves the decision to ugySzamVisszaadando: whether the dropped
    // document was new, whether a save of it had failed, the UjFoszamUjalszam setting, and whether
    // the case list is in browse state.
    FoszamIratElvetes elvetes;
    elvetes.foszamID = iratKulcs(w.quMaster, "IktFoszamID");
    elvetes.ujIrat = beszuras;
    elvetes.mentesHiba = mentesHiba;
    elvetes.ujUgyElsoIrattal = w.m_beall.UjFoszamUjalszam;
    elvetes.ugyBongeszes = w.quMaster->state() == DatasetState::Browse;
    try {
        if (w.ugySzerkesztes().ugySzamVisszaadando(elvetes))
            ugyVisszaadasa();
    } catch (const DatasetError &err) {
        w.HandleDatabaseErrors(err.code(), err.message());
    }
    w.m_bongeszes->EvNyitottEllenorzes();
}

void FoszamIratLista::AlszamTorolExecute()
{
    TfrmFoszamosIktatas &w = m_w;
    Dataset *quMaster = w.quMaster, *quDetail = w.quDetail;
    // Both lists must be in browse state, so a delete or restore never starts over an unfinished
    // edit.
    if (quDetail->isEmpty() || quDetail->state() != DatasetState::Browse || quMaster->state() != DatasetState::Browse)
        return;
    const qint64 id = iratErtek(quDetail, "IktAlszamID").toLongLong();
    const qint64 foszamID = iratErtek(quMaster, "IktFoszamID").toLongLong();
    if (id == 0 || foszamID == 0)
        return;
    // The number shown joins case and document: case 12 and document 3 give "12/3".
    const QString alszam =
        iratErtek(quMaster, "IFFoszam").toString() + QLatin1Char('/') + iratErtek(quDetail, "IAAlszam").toString();
    // One action serves both directions: an active document is deleted and an inactive one
    // restored, with the question worded to match.
    const bool aktiv = iratErtek(quDetail, "Aktiv").toInt() != 0;
    if (ShowConfirmationMessage(aktiv ? IktatasKerdes::alszamTorles(alszam)
                                      : IktatasKerdes::alszamVisszaallitas(alszam))
        != IDYES)
        return;
    const IktatasService s(quDetail->database(), w.windowTitle(), w.UserID(), programIdentity().ProgramType);
    const IktatasEredmeny e = aktiv ? s.torolAlszam(id) : s.visszaallitAlszam(id);
    w.m_muveletek->ugyValtozasUtan(e, foszamID);
    // The same document is made current again, as the list may have been read anew after the
    // change.
    if (e.ok && quDetail->isActive())
        quDetail->locate(QStringLiteral("IktAlszamID"), id);
    w.Kapuzas();
}

// ---------------------------------------------------------------------------
// Handling ("Elintézés")

void FoszamIratLista::ElintezesExecute()
{
    TfrmFoszamosIktatas &w = m_w;
    Dataset *quMaster = w.quMaster, *quDetail = w.quDetail;
    // Until the document's save is bound a handling could not be saved.
    if (!w.AlszamMentesBekotve || AlszamElintezesFolyamatban)
        return;
    // The gating is worked out afresh first, so that kapuk() on the next line answers for the
    // current row.
    w.Kapuzas();
    if (!w.m_kapuzas->kapuk().elintezes || !quDetail->isActive() || quDetail->isEmpty()
        || quDetail->state() != DatasetState::Browse || quMaster->state() != DatasetState::Browse)
        return;
    // Key and number are kept now because elintezesVege needs them after the edit, when another
    // row may be current.
    m_elintezesAlszam = iratErtek(quDetail, "IktAlszamID").toLongLong();
    m_elintezesSzam =
        iratErtek(quMaster, "IFFoszam").toString() + QLatin1Char('/') + iratErtek(quDetail, "IAAlszam").toString();
    // A closed year lets the lists be changed for this handling only.
    if (!w.m_evNyitott) {
        w.SetCanInsert(true);
        w.SetCanModify(true);
        w.SetCanInsertDetail(true);
        w.SetCanModifyDetail(true);
    }
    AlszamElintezesFolyamatban = true;
    w.TryDatabase([&] { quDetail->edit(); });
    // A failed edit leaves through elintezesVege, so the flag, the kept key and the widened
    // permissions do not outlast the attempt.
    if (!quDetail->isEditing()) {
        elintezesVege();
        return;
    }
    // The remembered values of the decision fields whose switch is on.
    QVariantMap emlekezett;
    // Holds the program's own settings key when the window has none. It is declared outside the if
    // because ri points into it until the loop is done.
    std::optional<SettingsKey> sajatKulcs;
    SettingsKey *ri = w.RegIniFile();
    if (!ri)
        ri = &sajatKulcs.emplace(SettingsKey::program(programRegistryKeyName()));
    const QString szakasz = w.GetRegSectionName();
    for (const QString &mezo : AlszamElintezesMezok) {
        const Field *f = quDetail->findField(mezo);
        if (!f || !SetRegistryField(*ri, szakasz, quDetail->objectName(), true, false, f))
            continue;
        QVariant ertek;
        RegistryFieldvalue(*ri, szakasz, quDetail->objectName(), ertek, true, QVariant(), f);
        emlekezett.insert(mezo, ertek);
    }
    // The suspension dates come from the row being handled and are passed with the registration
    // date and the remembered values; the result is written to the page in one go.
    const QVariantMap irat{{QStringLiteral("IAfelfuggesztesidotol"), iratErtek(quDetail, "IAfelfuggesztesidotol")},
                           {QStringLiteral("IAfelfuggesztesidoig"), iratErtek(quDetail, "IAfelfuggesztesidoig")}};
    const QVariantMap ertekek = alszamElintezesErtekei(irat, tavrinContext().GetIktatasDatuma(), emlekezett);
    w.TryDatabase([&] { lap()->ertekekIrasa(ertekek); });
    // The page "Elintézés" shows; the user may move on from it.
    w.Kapuzas();
    // The tab is made visible before it is selected, so that the current page is one the user can
    // see.
    const int index = w.pageDetail->indexOf(w.TSElintezes);
    w.pageDetail->setTabVisible(index, true);
    w.pageDetail->setCurrentIndex(index);
    lap()->hatraVanNap();
}

void FoszamIratLista::elintezesVege()
{
    TfrmFoszamosIktatas &w = m_w;
    if (!AlszamElintezesFolyamatban)
        return;
    AlszamElintezesFolyamatban = false;
    // Key and number are emptied as they are read, so one handling can give at most one audit
    // line.
    const qint64 id = std::exchange(m_elintezesAlszam, 0);
    const QString szam = std::exchange(m_elintezesSzam, QString());
    // Saved: the audit line; cancelled: nothing stays of the handling.
    w.TryDatabase([&] {
        // The database is asked because the list cannot tell: after a successful save its row is
        // cancelled as well, just as when the user gives up.
        if (id != 0 && alszamElintezesMentve(w.quDetail->database(), id)) {
            const IktNaploSor sor = iktNaploSor(IktNaplo::AlszamElintezes, {w.windowTitle(), szam});
            w.audit(sor.esemeny, sor.szoveg);
        }
    });
    // The closed year's permissions follow the gating again.
    w.Kapuzas();
}
