// TfrmFoszamosIktatas: the document pane's own actions: the ways of "Új", a new document's
// values, its save through the document save service and its cancel, deleting and restoring.

#include "registry/ui/registration/FoszamosIktatas.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/RegistryField.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DataAwareControl.h"
#include "registry/model/registration/AlszamIktatasService.h"
#include "registry/model/registration/IktSablonAtvetel.h"
#include "registry/ui/registration/SablonAlszam.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/registration/FoszamJogorvoslat.h"
#include "registry/ui/registration/FoszamMuveletek.h"

#include <QAction>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace {

QVariant foszamosAlszamErtek(Dataset *ds, const char *name)
{
    const Field *f = ds->isActive() && !ds->isEmpty() ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->value() : QVariant();
}

// A new document's values in the order they are set.
const char *const FoszamosAlszamUjSorrend[] = {
    "IranyID",    "IktFoszamID",        "IAAlszam",          "IABeerkezesideje", "IAUgyiratDatuma",
    "IAElintIdo", "ElintezesHatarido",  "IASelejtezesdatuma", "IAirataridatum",  "IktAlszamAllapotID",
    "IAGyujtoEloado", "Aktiv"};

} // namespace

void TfrmFoszamosIktatas::jogorvoslatBekotese()
{
    m_jogorvoslat = new FoszamJogorvoslat(dsDetail, this,
                                          [this](const DatasetError &e) { HandleDatabaseErrors(e.code(), e.message()); });
    quJogorvoslat = m_jogorvoslat->rekord();
    dsJogorvoslat = m_jogorvoslat->forras();
}

QVariantMap TfrmFoszamosIktatas::JogorvoslatErtekei()
{
    return m_jogorvoslat ? m_jogorvoslat->ertekek() : QVariantMap();
}

void TfrmFoszamosIktatas::alszamBekotes()
{
    Bekot(ActAlszamTorol, [this] { AlszamTorolExecute(); });
    // Required, named in the refusal as their labels on the page.
    const std::pair<const char *, const char *> kotelezok[] = {
        {"IAAlszam", "Alszám"}, {"IATargy", "Tárgy"}, {"IAElintIdo", "Elintézési idő"}, {"IranyID", "Irány"}};
    for (const auto &[mezo, felirat] : kotelezok)
        if (Field *f = quDetail->findField(QString::fromLatin1(mezo))) {
            f->setRequired(true);
            if (f->displayLabel() == f->fieldName())
                f->setDisplayLabel(QString::fromUtf8(felirat));
        }
    ujModokBekotese({ActUjAlszam, ActUjAlszamKozvetlen, ActUjAlszamSablonbol, ActUjAlszamBejott, ActAlszamKotegelt,
                     &m_ujMenu.alszamKozvetlen, popupUjAlszam, [this] { UjAlszam(); }, [this] { UjAlszamSablonbol(); },
                     [this] { UjAlszamBejott(); }, [this] { AlszamKotegelt(); }});
    AlszamMentesBekotve = true;
}

// ---------------------------------------------------------------------------
// Starting a document

void TfrmFoszamosIktatas::UjAlszam()
{
    if (quDetail->isEditing() || quMaster->isEditing() || !quMaster->isActive() || quMaster->isEmpty())
        return;
    // The handling time of the case's last document is remembered.
    ElozoElintIdo = QVariant();
    if (quDetail->isActive()) {
        const Field *alszam = quDetail->findField(QStringLiteral("IAAlszam"));
        const Field *ido = quDetail->findField(QStringLiteral("IAElintIdo"));
        qint64 utolso = -1;
        for (int row = 0; alszam && ido && row < quDetail->recordCount(); ++row)
            if (const qint64 n = alszam->valueAt(row).toLongLong(); n > utolso) {
                utolso = n;
                ElozoElintIdo = ido->valueAt(row);
            }
    }
    AlszamMegjegyzesGepelve = false;
    MellekletekValtoztak = false;
    AlszamElintezesFolyamatban = false;
    m_alszamMentesHiba = false;
    m_alszamPosta = FoszamPosta();
    // The recipients start empty.
    try {
        alszamCimzettekUritese(quMaster->database(), m_kapjakTabla);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    CimzettekSzerkesztve = false;
    if (m_iratPanelRejtve)
        AlszamAdatokMutat(true);
    quDetail->insert();
}

void TfrmFoszamosIktatas::alszamHataridoUjra()
{
    const QVariant ido = foszamosAlszamErtek(quDetail, "IAElintIdo");
    const QDate erkezes = datumErtek(quDetail, foszamosAlszamErtek(quDetail, "IABeerkezesideje"));
    alszamMezoIr("ElintezesHatarido", alszamHatarido(quDetail->database(), erkezes, ido));
}

void TfrmFoszamosIktatas::ujAlszamErtekei()
{
    const qint64 foszamID = kulcsErtek(foszamosAlszamErtek(quMaster, "IktFoszamID"));
    QVariantMap u;
    try {
        u = IktatasService(quDetail->database(), windowTitle(), UserID(), programIdentity().ProgramType)
                .ujAlszam(foszamID, tavrinContext().GetIktatasDatuma());
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    for (const char *mezo : FoszamosAlszamUjSorrend) {
        if (qstrcmp(mezo, "IAAlszam") == 0) {
            // The document's main page shows before its number.
            pageDetail->setCurrentWidget(TSAlszamFoadatai);
        }
        if (const auto it = u.constFind(QString::fromLatin1(mezo)); it != u.cend())
            alszamMezoIr(mezo, it.value());
    }
}

void TfrmFoszamosIktatas::UjAlszamSablonbol(bool ujUgyUtan)
{
    QVariant sablon;
    const auto valaszt = AlszamSablonValaszto ? AlszamSablonValaszto : [](QWidget *owner, int user, QVariant &v) {
        return ShowSablonAlszamDlg(owner, user, QStringLiteral("F"), v);
    };
    if (valaszt(this, UserID(), sablon) != IDOK) {
        // No first document for the case just saved: its number goes back with it.
        if (ujUgyUtan)
            alszamUgyVisszaadasa();
        return;
    }
    UjAlszam();
    if (quDetail->state() != DatasetState::Insert)
        return;
    try {
        IktSablonAtvetel::AlszamHely hely;
        hely.UgyfelID = qMax<qint64>(0, kulcsErtek(foszamosAlszamErtek(quMaster, "IFUgyfelID")));
        hely.JogiSzemelyID = qMax<qint64>(0, kulcsErtek(foszamosAlszamErtek(quMaster, "IFJogiSzemelyID")));
        const QSqlDatabase db = quMaster->database();
        const QVariantMap ertekek =
            IktSablonAtvetel::AlszamAtvetel(IktSablonAtvetel::AlszamSablon(db, sablon), hely, db);
        {
            const QScopedValueRollback tolt(m_tolt, true);
            IktSablonAtvetel::Alkalmaz(ertekek, *quDetail);
        }
        // The template's handling time takes its deadline.
        if (ertekek.contains(QStringLiteral("IAElintIdo")))
            alszamHataridoUjra();
    } catch (const DatasetError &err) {
        HandleDatabaseErrors(err.code(), err.message());
    }
}

void TfrmFoszamosIktatas::UjAlszamBejott()
{
    FoszamPosta posta;
    if (!BejottValaszto || !BejottValaszto(this, UserID(), m_ev, posta))
        return;
    UjAlszam();
    if (quDetail->state() != DatasetState::Insert)
        return;
    m_alszamPosta = posta;
    alszamMezoIr("IATargy", posta.PLeiras);
    if (posta.PDatum.isValid()) {
        alszamMezoIr("IABeerkezesideje", posta.PDatum);
        alszamHataridoUjra();
    }
    alszamMezoIr("IAbeUgyFelID", QVariant());
    alszamMezoIr("IAbeJogiSzemelyID", QVariant());
    if (posta.PUgyfelID > 0)
        alszamMezoIr("IAbeUgyFelID", posta.PUgyfelID);
    else if (posta.PJogiszemelyID > 0)
        alszamMezoIr("IAbeJogiSzemelyID", posta.PJogiszemelyID);
}

void TfrmFoszamosIktatas::AlszamKotegelt()
{
    if (!KotegeltIktatas || quDetail->isEditing() || quMaster->isEditing())
        return;
    const qint64 konyv = kulcsErtek(foszamosAlszamErtek(quSavok, "SavIktatoKonyv"));
    const qint64 foszamID = kulcsErtek(foszamosAlszamErtek(quMaster, "IktFoszamID"));
    if (KotegeltIktatas(this, UserID(), 2, foszamID, konyv, m_ev)) {
        RefreshDetail();
        Kapuzas();
    }
}

// ---------------------------------------------------------------------------
// Saving and cancelling a document

bool TfrmFoszamosIktatas::AlszamMentes()
{
    if (!quDetail->isEditing())
        return false;
    try {
        updateDataControls(quDetail);
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return false;
    }
    if (IsEmptyFields(quDetail))
        return false;
    const bool uj = quDetail->state() == DatasetState::Insert;
    ::AlszamMentes a;
    a.id = uj ? 0 : kulcsErtek(foszamosAlszamErtek(quDetail, "IktAlszamID"));
    a.foszamID = kulcsErtek(foszamosAlszamErtek(quMaster, "IktFoszamID"));
    for (const QString &oszlop : AlszamMentesOszlopok())
        if (const Field *mezo = quDetail->findField(oszlop))
            a.mezok.insert(oszlop, mezo->value());
    a.megjegyzesGepelve = AlszamMegjegyzesGepelve;
    a.mellekletekValtoztak = MellekletekValtoztak;
    try {
        a.jogorvoslat = JogorvoslatErtekei();
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return false;
    }

    FoszamIrat irat;
    irat.alszam = a;
    AlszamMentesKornyezet &k = irat.kornyezet;
    k.elintezes = AlszamElintezesFolyamatban;
    k.utolsoElintezveHely = m_beall.UtolsoElintezveUgyiratHelyeKey;
    k.ujAlszamHely = m_beall.UjalszamUgyiratHelyeKey;
    k.ujAlszamRegiHely = m_beall.UjalszamUgyiratRegiHelyeKey;
    k.cimzettekVisszairasa = CimzettekVisszairasa;
    FoszamSzerkesztes szerkesztes = ugySzerkesztes();
    szerkesztes.iratKezdes(irat);
    FoszamIratPosta posta;
    posta.irat = m_alszamPosta;
    posta.ugy.PostazoID = m_postazoID;
    posta.ugy.PLeiras = m_ugyPostaLeiras;
    posta.ujFoszamID = m_ujFoszamID;
    posta.ugyfelNev = foszamosAlszamErtek(quMaster, "Neve").toString();
    szerkesztes.iratPostaja(posta);

    // The checks, then the questions, all before the save's transaction.
    if (const QList<FoszamProblema> problemak = szerkesztes.problems(); !problemak.isEmpty()) {
        const FoszamProblema &p = problemak.first();
        szerkesztesUzenet(p.fajta, p.uzenet);
        szerkesztesHelye(p.mezo, p.ugyLap, p.iratLap);
        return false;
    }
    FoszamMentesEredmeny r;
    try {
        FoszamValaszok igenek;
        for (const FoszamKerdes &kerdes : szerkesztes.questions())
            if (ShowConfirmationMessage(kerdes.szoveg, MB_YESNO) == IDYES)
                igenek << kerdes.fajta;
        r = szerkesztes.save(igenek);
    } catch (const DatasetError &err) {
        m_alszamMentesHiba = m_alszamMentesHiba || uj;
        HandleDatabaseErrors(err.code(), err.message());
        return false;
    }
    if (!r.mentve()) {
        m_alszamMentesHiba =
            m_alszamMentesHiba || (uj && r.fajta == FoszamMentesEredmeny::Fajta::AdatbazisHiba);
        szerkesztesUzenet(r.megjelenes, r.uzenet);
        szerkesztesHelye(r.mezo, r.ugyLap, r.iratLap);
        return false;
    }

    // The remembered values of the flagged fields, as a post of the list keeps them.
    if (SettingsKey *ri = RegIniFile()) {
        try {
            SetDefaultFields(*ri, GetRegSectionName(), quDetail, false);
            ri->sync();
        } catch (const std::exception &e) {
            ErrorSaveFile(QString::fromUtf8(e.what()));
        }
    }
    // Saved by the service: the list's own row is dropped and the lists read again.
    {
        const QScopedValueRollback mentes(m_alszamMentes, true);
        const QScopedValueRollback tolt(m_tolt, true);
        CimzettekSzerkesztve = false;
        quDetail->cancel();
    }
    AlszamMegjegyzesGepelve = false;
    MellekletekValtoztak = false;
    AlszamElintezesFolyamatban = false;
    if (r.posta == FoszamPostaForras::Irat)
        m_alszamPosta = FoszamPosta();
    else if (r.posta == FoszamPostaForras::Ugy)
        m_postazoID = 0;
    m_ujFoszamID = 0;
    try {
        if (r.ugyListaUjraolvasas) {
            RefreshMaster();
            if (quMaster->isActive())
                quMaster->locate(QStringLiteral("IktFoszamID"), a.foszamID);
        } else {
            RefreshDetail();
        }
        if (quDetail->isActive())
            quDetail->locate(QStringLiteral("IktAlszamID"), r.id);
    } catch (const DatasetError &err) {
        HandleDatabaseErrors(err.code(), err.message());
    }
    for (const QString &informacio : std::as_const(r.informaciok))
        ShowInformationMessage(informacio);
    if (logView())
        AlszamAdatokMutat(false);
    Kapuzas();
    return true;
}

void TfrmFoszamosIktatas::alszamUgyVisszaadasa()
{
    ShowInformationMessage(QStringLiteral("A(z) %1 főszám visszaadásra kerül.")
                               .arg(foszamosAlszamErtek(quMaster, "IFFoszam").toString()));
    try {
        const IktatasEredmeny e =
            ugySzerkesztes().ugySzamVisszaadasa(foszamosAlszamErtek(quMaster, "IFEv").toInt(),
                                                kulcsErtek(foszamosAlszamErtek(quMaster, "IFSavID")),
                                                kulcsErtek(foszamosAlszamErtek(quMaster, "IFFoszam")));
        if (!e.ok)
            ShowInformationMessage(e.uzenet);
    } catch (const DatasetError &err) {
        HandleDatabaseErrors(err.code(), err.message());
    }
    m_ujFoszamID = 0;
    m_postazoID = 0;
    RefreshMaster();
    Kapuzas();
}

void TfrmFoszamosIktatas::alszamMegszakitva()
{
    if (m_alszamMentes)
        return;
    const bool beszuras = std::exchange(m_alszamBeszuras, false);
    // A number is given back only for the user's own choice, never after a failed save.
    const bool mentesHiba = std::exchange(m_alszamMentesHiba, false);
    AlszamElintezesFolyamatban = false;
    AlszamMegjegyzesGepelve = false;
    MellekletekValtoztak = false;
    CimzettekSzerkesztve = false;
    m_alszamPosta = FoszamPosta();
    m_postazoID = 0;
    m_ujFoszamID = 0;
    FoszamIratElvetes elvetes;
    elvetes.foszamID = kulcsErtek(foszamosAlszamErtek(quMaster, "IktFoszamID"));
    elvetes.ujIrat = beszuras;
    elvetes.mentesHiba = mentesHiba;
    elvetes.ujUgyElsoIrattal = m_beall.UjFoszamUjalszam;
    elvetes.ugyBongeszes = quMaster->state() == DatasetState::Browse;
    try {
        if (ugySzerkesztes().ugySzamVisszaadando(elvetes))
            alszamUgyVisszaadasa();
    } catch (const DatasetError &err) {
        HandleDatabaseErrors(err.code(), err.message());
    }
    EvNyitottEllenorzes();
}

void TfrmFoszamosIktatas::AlszamTorolExecute()
{
    if (quDetail->isEmpty() || quDetail->state() != DatasetState::Browse || quMaster->state() != DatasetState::Browse)
        return;
    const qint64 id = foszamosAlszamErtek(quDetail, "IktAlszamID").toLongLong();
    const qint64 foszamID = foszamosAlszamErtek(quMaster, "IktFoszamID").toLongLong();
    if (id == 0 || foszamID == 0)
        return;
    const QString alszam = foszamosAlszamErtek(quMaster, "IFFoszam").toString() + QLatin1Char('/')
        + foszamosAlszamErtek(quDetail, "IAAlszam").toString();
    const bool aktiv = foszamosAlszamErtek(quDetail, "Aktiv").toInt() != 0;
    if (ShowConfirmationMessage(aktiv ? IktatasKerdes::alszamTorles(alszam)
                                      : IktatasKerdes::alszamVisszaallitas(alszam))
        != IDYES)
        return;
    const IktatasService s(quDetail->database(), windowTitle(), UserID(), programIdentity().ProgramType);
    const IktatasEredmeny e = aktiv ? s.torolAlszam(id) : s.visszaallitAlszam(id);
    ugyValtozasUtan(e, foszamID);
    if (e.ok && quDetail->isActive())
        quDetail->locate(QStringLiteral("IktAlszamID"), id);
    Kapuzas();
}

void TfrmFoszamosIktatas::ListBeforeCancel(ListPane &pane)
{
    if (&pane != masterPane() && !m_alszamMentes && CimzettekSzerkesztve
        && ShowConfirmationMessage(AlszamIktatasSzoveg::CimzettekElvetese) != IDYES)
        Abort();
    if (&pane != masterPane())
        m_alszamBeszuras = quDetail->state() == DatasetState::Insert;
    TfrmBaseMasterDetailZimraIkt::ListBeforeCancel(pane);
}

void TfrmFoszamosIktatas::KolcsonzesExecute()
{
    m_muveletek->KolcsonzesExecute();
}
