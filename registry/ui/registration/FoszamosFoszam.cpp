// TfrmFoszamosIktatas: the "..." pickers and the attachments; registering and changing a case: the ways of "Új", a new case's values, its
// reactions and its save through the edit session.

#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/FoszamosMezok.h"
#include "registry/ui/registration/FoszamFoadatokLap.h"
#include "ui_FoszamFoadatokLap.h"
#include "registry/ui/registration/FoszamSzerelesLap.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Wait.h"
#include "common/model/lib/CommFunc.h"
#include "registry/model/numbering/IktTempTables.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/DataAwareControl.h"
#include "registry/model/base/IktFunc.h"
#include "registry/ui/registration/CsatoltAllomanyok.h"
#include "registry/ui/registration/FoszamIratLista.h"
#include "registry/ui/registration/FoszamListak.h"
#include "registry/ui/registration/FoszamValasztok.h"
#include "registry/ui/registration/IktatasValasztok.h"
#include "registry/model/registration/IktSablonAtvetel.h"
#include "registry/model/registration/UgyPartner.h"
#include "registry/ui/registration/SablonAlszam.h"
#include "registry/ui/registration/SablonFoszam.h"
#include "registry/ui/lists/IktToggleColumns.h"
#include "registry/model/shell/TavrinContext.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <tuple>

// ---------------------------------------------------------------------------
// Pickers and attachments

void TfrmFoszamosIktatas::ValasztoExecute(const QString &akcio)
{
    m_valasztok->futtat(akcio);
}

QAction *TfrmFoszamosIktatas::ValasztoAkcio(const QString &akcio) const
{
    return m_valasztok->akcio(akcio);
}

void TfrmFoszamosIktatas::csatolmanyokBekotes()
{
    csatoltAllomanyok = pageDetail->findChild<CsatoltAllomanyok *>(QStringLiteral("frCsatoltAllomanyok"));
    if (!csatoltAllomanyok)
        return;
    csatoltAllomanyok->setDataSource(dsDetail, QStringLiteral("IAMellekletek"));
    connect(csatoltAllomanyok, &CsatoltAllomanyok::valtozott, this, [this] { MellekletekValtoztak = true; });
    // Each edit of a document starts unmarked.
    connect(dsDetail, &DataSource::stateChanged, this, [this] {
        if (!quDetail->isEditing())
            MellekletekValtoztak = false;
    });
}

// ---------------------------------------------------------------------------
// Registering and changing a case

qint64 TfrmFoszamosIktatas::kulcsErtek(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

QDate TfrmFoszamosIktatas::datumErtek(const Dataset *ds, const QVariant &v)
{
    return ds->dialect().dateFromSql(v);
}

FoszamSzerkesztes TfrmFoszamosIktatas::ugySzerkesztes() const
{
    return FoszamSzerkesztes(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType);
}

FoszamRogzites TfrmFoszamosIktatas::rogzites() const
{
    return FoszamRogzites(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType);
}

void TfrmFoszamosIktatas::rogzitesBekotese()
{
    auto *lap = static_cast<FoszamFoadatokLap *>(TSFofoadatai);
    DBLCBUgyfel = lap->ui().DBLCBUgyfel;
    FoszamPartnerKornyezet k;
    k.akciok = ActionList1;
    k.ablak = this;
    k.userID = UserID();
    k.mezoIr = [this](const QString &mezo, const QVariant &ertek) { mezoIr(mezo.toLatin1().constData(), ertek); };
    k.hiba = [this](const DatasetError &e) { HandleDatabaseErrors(e.code(), e.message()); };
    k.ugyfelValaszto = &UgyfelValaszto;
    k.jogiSzemelyValaszto = &JogiSzemelyValaszto;
    lap->partnerBekotes(dsMaster, std::move(k));
    ActUgyfelValaszt = lap->ActUgyfelValaszt;
    ActUgyfelek = lap->ActUgyfelek;
    ActJogiSzemelyek = lap->ActJogiSzemelyek;
    quMaster->fieldByName(QStringLiteral("IFTargy"))->setRequired(true);

    ujModokBekotese({ActUjFoszam, ActUjFoszamKozvetlen, ActUjFoszamSablonbol, ActUjFoszamBejott, ActFoszamKotegelt,
                     &m_ujMenu.foszamKozvetlen, popupUjFoszam, [this] { UjFoszam(); }, [this] { UjFoszamSablonbol(); },
                     [this] { UjFoszamBejott(); }, [this] { FoszamKotegelt(); }});
    MentesBekotve = true;
    Kapuzas();
}

void TfrmFoszamosIktatas::ujModokBekotese(const UjModok &m)
{
    Bekot(m.uj, [this, m] {
        if (*m.kozvetlenBeallitas)
            m.ujFv();
        else
            m.menu->popup(QCursor::pos());
    });
    Bekot(m.kozvetlen, m.ujFv);
    Bekot(m.sablonbol, m.sablonFv);
    // The post picker and the group wizard come with their own work; until then their
    // entries stay hidden.
    if (BejottValaszto)
        Bekot(m.bejott, m.bejottFv);
    if (KotegeltIktatas)
        Bekot(m.kotegelt, m.kotegeltFv);
}

void TfrmFoszamosIktatas::mezoIr(Dataset *ds, const char *mezo, const QVariant &ertek)
{
    Field *f = ds->findField(QString::fromLatin1(mezo));
    if (!f)
        return;
    const QScopedValueRollback tolt(m_tolt, true);
    f->setValue(ertek);
}

void TfrmFoszamosIktatas::ugyLapra(QWidget *lap)
{
    // Shown by the window; the user may move on from it.
    pageMaster->setCurrentWidget(lap);
}

void TfrmFoszamosIktatas::UjFoszam()
{
    if (quMaster->isEditing())
        return;
    if (m_ugyPanelRejtve)
        FoszamAdatokMutat(true);
    quMaster->insert();
}

void TfrmFoszamosIktatas::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListNewRecord(pane);
    if (&pane == detailPane()) {
        m_iratLista->ujSor();
        return;
    }
    if (&pane != masterPane())
        return;
    try {
        ujFoszamErtekei();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmFoszamosIktatas::ujFoszamErtekei()
{
    FoszamUjAdatok a;
    a.ev = m_ev;
    if (m_beall.Defaulteloadomegjegyzese && quEloado->isActive()) {
        const int n = quEloado->recordCount();
        const Field *user = quEloado->fieldByName(QStringLiteral("UserID"));
        const Field *id = quEloado->fieldByName(QStringLiteral("DolgozoID"));
        for (int row = 0; row < n && a.eloado == 0; ++row)
            if (user->valueAt(row).toInt() == UserID() && !user->valueAt(row).isNull())
                a.eloado = id->valueAt(row).toLongLong();
    }
    a.ugyiratHelyeKey = m_beall.UjalszamUgyiratHelyeKey;
    if (quSavok->isActive()) {
        const int n = quSavok->recordCount();
        const Field *sav = quSavok->fieldByName(QStringLiteral("SavID"));
        for (int row = 0; row < n; ++row)
            a.savok << sav->valueAt(row).toLongLong();
        a.aktualisSav = kulcsErtek(foszamosErtek(quSavok, "SavID"));
    }
    a.aktualisKonyv = IktatoKonyvID();
    const FoszamUjErtekek u = ugySzerkesztes().ujUgyErtekei(a);
    for (const QString &mezo : u.sorrend)
        mezoIr(mezo.toLatin1().constData(), u.mezok.value(mezo));
    m_megjegyzesJel = false;
    m_egyebEloiratJel = false;
    m_postazoID = 0;
    ESelejtezheto->clear();
    ugyLapra(TSFofoadatai);
    if (!u.uzenet.isEmpty())
        ShowInformationMessage(u.uzenet);
}

void TfrmFoszamosIktatas::UjFoszamSablonbol()
{
    QVariant sablon;
    const auto valaszt = FoszamSablonValaszto
        ? FoszamSablonValaszto
        : [](QWidget *owner, int user, QVariant &v, int ev) { return ShowSablonFoszamDlg(owner, user, v, ev); };
    if (valaszt(this, UserID(), sablon, m_ev) != IDOK)
        return;
    UjFoszam();
    if (quMaster->state() != DatasetState::Insert)
        return;
    try {
        const QVariantMap ertekek = rogzites().sablonbol(sablon);
        {
            const QScopedValueRollback tolt(m_tolt, true);
            IktSablonAtvetel::Alkalmaz(ertekek, *quMaster);
        }
        // The template's case type takes its branch.
        if (const qint64 agazat = rogzites().ugytipusAgazata(foszamosErtek(quMaster, "IFUgyTipus")); agazat > 0)
            mezoIr("IFAgazatID", agazat);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    m_megjegyzesJel = false;
}

void TfrmFoszamosIktatas::UjFoszamBejott()
{
    FoszamPosta posta;
    if (!BejottValaszto || !BejottValaszto(this, UserID(), m_ev, posta))
        return;
    UjFoszam();
    if (quMaster->state() != DatasetState::Insert)
        return;
    m_postazoID = posta.PostazoID;
    m_ugyPostaLeiras = posta.PLeiras;
    for (const auto &[mezo, ertek] : ugyPartnerPostabol(UgyPartnerFoszam, posta))
        mezoIr(mezo.toLatin1().constData(), ertek);
    mezoIr("IFEloado", posta.PEloado > 0 ? QVariant(posta.PEloado) : QVariant());
}

void TfrmFoszamosIktatas::FoszamKotegelt()
{
    if (!KotegeltIktatas)
        return;
    const qint64 konyv = kulcsErtek(foszamosErtek(quSavok, "SavIktatoKonyv"));
    if (KotegeltIktatas(this, UserID(), 1, kulcsErtek(foszamosErtek(quMaster, "IktFoszamID")), konyv, m_ev)) {
        RefreshMaster();
        Kapuzas();
    }
}

void TfrmFoszamosIktatas::ListDataChange(ListPane &pane, Field *field)
{
    TfrmBaseMasterDetailZimraIkt::ListDataChange(pane, field);
    if (&pane != masterPane() || !field || m_tolt || !quMaster->isEditing())
        return;
    if (field->fieldName().compare(QLatin1String("IFMegjegyzes"), Qt::CaseInsensitive) == 0) {
        m_megjegyzesJel = true;
        return;
    }
    const QScopedValueRollback tolt(m_tolt, true);
    try {
        FoszamUgyAllapot most;
        most.ugyTipus = foszamosErtek(quMaster, "IFUgyTipus");
        most.irattariJel = foszamosErtek(quMaster, "IFIrattariJel");
        most.irattarba = datumErtek(quMaster, foszamosErtek(quMaster, "IFirataridatum"));
        most.selejtezes = datumErtek(quMaster, foszamosErtek(quMaster, "IFSelejtezesdatuma"));
        most.levertar = datumErtek(quMaster, foszamosErtek(quMaster, "IFLevertardatuma"));
        const FoszamMezoKovetkezmeny k = ugySzerkesztes().ugyMezoValtozott(field->fieldName(), field->value(), most,
                                                                           m_beall.IrattarijelUgytipusbol);
        for (const auto &[mezo, ertek] : k.mezok)
            mezoIr(mezo.toLatin1().constData(), ertek);
        if (k.tetelValtozott)
            tetelMutat(k.datumok.selejtezes);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmFoszamosIktatas::tetelMutat(const QDate &selejtezes)
{
    const QVariant tetel = foszamosErtek(quMaster, "IFIrattariJel");
    const int sor = quIrattarijel->isActive() ? quIrattarijel->findRow(QStringLiteral("ID"), tetel) : -1;
    DBLCBIrattariJel->setToolTip(
        sor >= 0 ? quIrattarijel->fieldByName(QStringLiteral("KodMegnev"))->valueAt(sor).toString() : QString());
    ESelejtezheto->setText(selejtezes.isValid() ? QString::number(selejtezes.year()) : QString());
}

void TfrmFoszamosIktatas::executeDataSetAction(QAction *action)
{
    if (action == aPostDS && actionDataSource(action) == dsMaster && quMaster->isEditing()) {
        FoszamMentes();
        return;
    }
    // No document reaches the table around the case service.
    const bool iratMentes = action == aPostDetailDS || (action == aPostDS && actionDataSource(action) == dsDetail);
    if (iratMentes && !AlszamMentesBekotve)
        return;
    if (iratMentes && quDetail->isEditing()) {
        AlszamMentes();
        return;
    }
    // The document list's "Új" (Shift+F2): its pop-up unless it inserts at once.
    if (action == aInsertDetailDS && AlszamMentesBekotve) {
        updateDataSetAction(action);
        if (!action->isEnabled())
            return;
        if (m_ujMenu.alszamKozvetlen)
            m_iratLista->UjAlszam();
        else
            popupUjAlszam->popup(QCursor::pos());
        return;
    }
    TfrmBaseMasterDetailZimraIkt::executeDataSetAction(action);
}

bool TfrmFoszamosIktatas::FoszamMentes()
{
    if (!quMaster->isEditing())
        return false;
    try {
        updateDataControls(quMaster);
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return false;
    }
    const bool uj = quMaster->state() == DatasetState::Insert;
    QVariantMap mezok;
    for (const QString &oszlop : FoszamRogzites::Oszlopok())
        if (const Field *mezo = quMaster->findField(oszlop))
            mezok.insert(oszlop, mezo->value());
    FoszamUgy u = FoszamUgy::mezokbol(mezok);
    u.id = uj ? 0 : kulcsErtek(foszamosErtek(quMaster, "IktFoszamID"));
    u.ev = m_ev;
    u.savID = kulcsErtek(foszamosErtek(quMaster, "IFSavID"));
    u.selejtezesiEv = ESelejtezheto->text();
    u.intezmenyi = tavrinContext().IntezmenyiIktato();
    // The party list's first row, the unknown client, has the common id 0.
    u.ismeretlenUgyfel = u.kozosID == 0;
    u.megjegyzesGepelve = m_megjegyzesJel;
    // A link written at once still counts as a change of the case.
    u.egyebEloiratValtozott = m_egyebEloiratJel || szerelesLap()->Irva();
    u.atvezetesForras = szerelesLap()->AtvezetesForras();
    FoszamSzerkesztes szerkesztes = ugySzerkesztes();
    szerkesztes.ugyKezdes(u);

    const QList<FoszamProblema> problemak = szerkesztes.problems();
    const bool evHibas = std::any_of(problemak.cbegin(), problemak.cend(), [](const FoszamProblema &p) {
        return p.akadaly == IktatasAkadaly::SelejtezesiEvHibas;
    });
    if (!evHibas) {
        const QDate selejtezes = szerkesztes.selejtezesDatuma();
        mezoIr("IFSelejtezesdatuma", selejtezes.isValid() ? QVariant(selejtezes) : QVariant());
    }
    const auto elutasit = [this](const FoszamProblema &p) {
        szerkesztesUzenet(p.fajta, p.uzenet);
        szerkesztesHelye(p.mezo, p.ugyLap, p.iratLap);
        return false;
    };
    if (!problemak.isEmpty() && problemak.first().kotelezoMezokElott)
        return elutasit(problemak.first());
    if (IsEmptyFields(quMaster))
        return false;
    if (!problemak.isEmpty())
        return elutasit(problemak.first());
    if (kulcsErtek(foszamosErtek(quMaster, "IFUgyTipus")) <= 0)
        ugyLapra(TSFofoadatai);

    FoszamMentesEredmeny e;
    try {
        e = szerkesztes.save({});
    } catch (const DatasetError &err) {
        HandleDatabaseErrors(err.code(), err.message());
        return false;
    }
    if (!e.mentve()) {
        if (e.savokUjraolvasasa)
            m_listak->readBands();
        szerkesztesUzenet(e.megjelenes, e.uzenet);
        szerkesztesHelye(e.mezo, e.ugyLap, e.iratLap);
        return false;
    }
    // Saved by the service: the list's own row is dropped and read again.
    {
        const QScopedValueRollback tolt(m_tolt, true);
        quMaster->cancel();
    }
    szerelesMentve();
    mentesUtan(e.id, uj);
    return true;
}

void TfrmFoszamosIktatas::mentesUtan(qint64 foszamID, bool uj)
{
    m_megjegyzesJel = false;
    m_egyebEloiratJel = false;
    if (uj)
        SetMasterSort(-(FoszamosService::MasterOszlopok().size()));
    if (quIrattarijel->param(QStringLiteral("IFEv")).toInt() != m_ev)
        m_listak->readArchiveItems();
    RefreshMaster();
    const bool rajta = AllOnFoszamon(foszamID);
    if (uj)
        m_ujFoszamID = foszamID;
    EvNyitottEllenorzes();
    if (logView()) {
        FoszamAdatokMutat(false);
        AlszamAdatokMutat(false);
    }
    Kapuzas();
    if (uj && rajta && m_beall.UjFoszamUjalszam)
        elsoAlszam(foszamID);
}

void TfrmFoszamosIktatas::elsoAlszam(qint64 foszamID)
{
    Q_UNUSED(foszamID);
    if (m_alszamSablon > 0 && ShowConfirmationMessage(FoszamRogzitesSzoveg::AlszamSablonKerdes, MB_YESNO) == IDYES) {
        m_iratLista->UjAlszamSablonbol(true);
        return;
    }
    m_iratLista->UjAlszam();
}
