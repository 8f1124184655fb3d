// TfrmFoszamosIktatas: closing, reopening, deleting and restoring a case; the "..." pickers and
// the attachments; registering and changing a case: the ways of "Új", a new case's values, its
// reactions and its save through the edit session.

#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/FoszamosMezok.h"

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
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "platform/ui/DataAwareControl.h"
#include "registry/model/base/IktFunc.h"
#include "registry/ui/registration/CsatoltAllomanyok.h"
#include "registry/ui/registration/IktatasValasztok.h"
#include "registry/model/registration/IktSablonAtvetel.h"
#include "registry/ui/registration/SablonAlszam.h"
#include "registry/ui/registration/SablonFoszam.h"
#include "registry/ui/registers/UgyfelIkt.h"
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
// Closing, reopening, deleting and restoring a case

void TfrmFoszamosIktatas::ugyLezarasBekotes()
{
    btnLezaras = pageMaster->findChild<QToolButton *>(QStringLiteral("btnLezaras"));
    Bekot(ActLezaras, [this] { LezarasExecute(); });
    Bekot(ActFoszamNyitas, [this] { FoszamNyitasExecute(); });
    Bekot(ActFoszamTorol, [this] { FoszamTorolExecute(); });
}

void TfrmFoszamosIktatas::lezarasGomb()
{
    if (!btnLezaras)
        return;
    QAction *a = m_kapuk.lezarasGombNyitas ? ActFoszamNyitas : ActLezaras;
    if (btnLezaras->defaultAction() != a)
        btnLezaras->setDefaultAction(a);
    btnLezaras->setVisible(a->isVisible());
}

void TfrmFoszamosIktatas::ugyValtozasUtan(const IktatasEredmeny &e, qint64 foszamID)
{
    szerkesztesUzenet(e.fajta, e.uzenet);
    try {
        RefreshMaster();
        if (quMaster->isActive())
            quMaster->locate(QStringLiteral("IktFoszamID"), foszamID);
    } catch (const DatasetError &hiba) {
        HandleDatabaseErrors(hiba.code(), hiba.message());
    }
    Kapuzas();
}

void TfrmFoszamosIktatas::LezarasExecute()
{
    if (!foszamosVanSor(quMaster) || quMaster->state() != DatasetState::Browse)
        return;
    const qint64 id = foszamosErtek(quMaster, "IktFoszamID").toLongLong();
    const bool intezmenyi = tavrinContext().IntezmenyiIktato();
    const IktatasEredmeny akadaly = foszamLezarasAkadalya(quMaster->database(), id, intezmenyi);
    if (!akadaly.ok) {
        szerkesztesUzenet(akadaly.fajta, akadaly.uzenet);
        szerkesztesHelye(akadaly.mezo, foszamMezoUgyLapja(akadaly.mezo), std::nullopt);
        return;
    }
    if (ShowConfirmationMessage(IktatasLezaras::Kerdes) != IDYES)
        return;
    ugyValtozasUtan(
        foszamLezarasa(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType, id, intezmenyi),
        id);
}

void TfrmFoszamosIktatas::FoszamNyitasExecute()
{
    if (!foszamosVanSor(quMaster) || quMaster->state() != DatasetState::Browse)
        return;
    const qint64 id = foszamosErtek(quMaster, "IktFoszamID").toLongLong();
    if (ShowConfirmationMessage(IktatasLezaras::NyitasKerdes) != IDYES)
        return;
    ugyValtozasUtan(foszamMegnyitasa(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType, id),
                    id);
}

void TfrmFoszamosIktatas::FoszamTorolExecute()
{
    if (!foszamosVanSor(quMaster) || quMaster->state() != DatasetState::Browse)
        return;
    const qint64 id = foszamosErtek(quMaster, "IktFoszamID").toLongLong();
    const QString ugy = foszamosErtek(quMaster, "IFFoszam").toString();
    const IktatasService s(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType);
    if (foszamosJelzo(quMaster, "Aktiv")) {
        if (ShowConfirmationMessage(IktatasKerdes::foszamTorles(ugy)) != IDYES)
            return;
        ugyValtozasUtan(s.torolFoszam(id), id);
        return;
    }
    if (ShowConfirmationMessage(IktatasKerdes::foszamVisszaallitas(ugy)) != IDYES)
        return;
    const bool alszamokIs = ShowConfirmationMessage(IktatasKerdes::foszamAlszamaiVisszaallitasa(ugy)) == IDYES;
    ugyValtozasUtan(s.visszaallitFoszam(id, alszamokIs), id);
}

// ---------------------------------------------------------------------------
// Pickers and attachments

bool TfrmFoszamosIktatas::valasztoEngedve(const IktValaszto &v) const
{
    const Dataset *ds = v.irat ? quDetail : quMaster;
    return ds->isEditing() && (!v.evNyitottKell || m_evNyitott);
}

void TfrmFoszamosIktatas::valasztokLetrehozasa()
{
    const Dialect &d = quMaster->dialect();
    for (const IktValaszto &v : iktValasztok()) {
        const QString nev = QString::fromLatin1(v.akcio);
        QAction *a = ActionList1->addAction(nev, QStringLiteral("..."), v.billentyu);
        a->setIconText(a->text()); // the button shows the dots themselves
        m_valasztok.insert(nev, a);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, nev] { ValasztoExecute(nev); });
        ActionList1->setOnUpdate(a, [this, &v](QAction *x) { x->setEnabled(valasztoEngedve(v)); });
        auto *combo = v.combo ? findChild<DBLookupComboBox *>(QString::fromLatin1(v.combo)) : nullptr;
        // The code lists of the document's fields are the pickers' own.
        const QString listaNev = v.lista ? QString::fromLatin1(v.lista) : QString();
        const QString sql = iktValasztoListaSql(d, v);
        if (!listaNev.isEmpty() && !sql.isEmpty() && !findChild<Dataset *>(listaNev)
            && (v.fajta == IktValasztoFajta::KodTabla || v.fajta == IktValasztoFajta::ExpKodTabla
                || v.fajta == IktValasztoFajta::Elintezesiido)) {
            auto *lista = new Dataset(this);
            lista->setObjectName(listaNev);
            lista->setConnectionName(quMaster->connectionName());
            lista->setSql(sql);
            try {
                lista->open();
            } catch (const DatasetError &e) {
                HandleDatabaseErrors(e.code(), e.message());
            }
            Dataset *rekord = v.irat ? quDetail : quMaster;
            if (combo && !combo->listSource() && rekord->findField(QString::fromLatin1(v.mezo)))
                combo->bindLookup(new DataSource(lista, this), QStringLiteral("ID"),
                                  v.fajta == IktValasztoFajta::ExpKodTabla ? QStringLiteral("kodmegnevezes")
                                                                           : QStringLiteral("Megnevezes"),
                                  v.irat ? dsDetail : dsMaster, QString::fromLatin1(v.mezo));
        }
        // The "..." button beside the field's combo.
        auto *grid = combo && combo->parentWidget() ? qobject_cast<QGridLayout *>(combo->parentWidget()->layout())
                                                    : nullptr;
        if (grid) {
            int row = 0, col = 0, rs = 0, cs = 0;
            grid->getItemPosition(grid->indexOf(combo), &row, &col, &rs, &cs);
            auto *b = new QToolButton(combo->parentWidget());
            b->setObjectName(QStringLiteral("btn_") + nev);
            b->setDefaultAction(a);
            grid->addWidget(b, row, col + cs);
        }
    }
}

void TfrmFoszamosIktatas::ValasztoExecute(const QString &akcio)
{
    const IktValaszto *v = iktValaszto(akcio);
    if (!v || !valasztoEngedve(*v))
        return;
    Field *mezo = valasztoRekord(*v)->findField(QString::fromLatin1(v->mezo));
    QVariant id = v->aktualis && mezo ? mezo->value() : QVariant(0);
    const int eredmeny = iktValasztoFuttat(this, UserID(), *v, id, m_ev);
    Dataset *lista = v->lista ? findChild<Dataset *>(QString::fromLatin1(v->lista)) : nullptr;
    try {
        const auto ujraolvas = [lista] {
            if (lista) {
                lista->close();
                lista->open();
            }
        };
        if (eredmeny != 1) {
            if (v->megsemUtanIs)
                ujraolvas();
            return;
        }
        if (v->utana == IktValasztoUtana::IrattariJel) {
            // The items of the window's year, read again only for a case with a case type.
            if (foszamosErtek(quMaster, "IFUgyTipus").toLongLong() > 0)
                readArchiveItems();
        } else if (v->ujraolvas && !v->megsemUtanIs) {
            ujraolvas();
        }
        if (mezo)
            mezo->setValue(id);
        if (v->megsemUtanIs)
            ujraolvas();
        switch (v->utana) {
        case IktValasztoUtana::Ugytipus:
            // The case type's item fills an empty item whatever IrattarijelUgytipusbol says.
            if (foszamosErtek(quMaster, "IFIrattariJel").toLongLong() <= 0)
                if (const qint64 tetel = iktUgytipusTetel(quMaster->database(), id); tetel > 0)
                    quMaster->fieldByName(QStringLiteral("IFIrattariJel"))->setValue(tetel);
            break;
        case IktValasztoUtana::IrattariJel:
            if (id.toLongLong() != 0)
                DBLCBIrattariJel->setToolTip(DBLCBIrattariJel->currentText());
            break;
        case IktValasztoUtana::Hatarido:
            if (Field *hatarido = quDetail->findField(QStringLiteral("ElintezesHatarido"))) {
                const QVariant be = foszamosErtek(quDetail, "IABeerkezesideje");
                const QDate beerkezes = be.isNull() ? QDate() : quDetail->dialect().dateFromSql(be);
                hatarido->setValue(
                    IktatasService(quDetail->database(), windowTitle(), UserID(), programIdentity().ProgramType)
                        .hatarido(id, beerkezes));
            }
            break;
        case IktValasztoUtana::Nincs: break;
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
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
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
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
    DBLCBUgyfel = findChild<DBLookupComboBox *>(QStringLiteral("DBLCBUgyfel"));
    btnUgyfel = findChild<QToolButton *>(QStringLiteral("btnUgyfel"));
    quUgyfel = new Dataset(this);
    quUgyfel->setObjectName(QStringLiteral("quUgyfel"));
    quUgyfel->setConnectionName(quMaster->connectionName());
    quUgyfel->setSql(FoszamRogzites::PartnerSql());
    DBLCBUgyfel->bindLookup(new DataSource(quUgyfel, this), QStringLiteral("KozosID"), QStringLiteral("NevSzulido"),
                            dsMaster, QStringLiteral("kozosID"));
    try {
        quUgyfel->open();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    quMaster->fieldByName(QStringLiteral("IFTargy"))->setRequired(true);

    // "..." beside the party and Ctrl+U: the client or the legal person picker.
    popupUgyfel = new QMenu(this);
    popupUgyfel->setObjectName(QStringLiteral("popupUgyfel"));
    ActUgyfelek = popupUgyfel->addAction(QStringLiteral("Ügyfelek"));
    ActUgyfelek->setObjectName(QStringLiteral("ActUgyfelek"));
    ActJogiSzemelyek = popupUgyfel->addAction(QStringLiteral("Jogi Személyek"));
    ActJogiSzemelyek->setObjectName(QStringLiteral("ActJogiSzemelyek"));
    connect(ActUgyfelek, &QAction::triggered, this, [this] { UgyfelValasztas(); });
    connect(ActJogiSzemelyek, &QAction::triggered, this, [this] { JogiSzemelyValasztas(); });
    ActUgyfelValaszt = ActionList1->addAction(QStringLiteral("ActUgyfelValaszt"), QStringLiteral("..."),
                                              QKeySequence(Qt::CTRL | Qt::Key_U));
    connect(ActUgyfelValaszt, &QAction::triggered, this, [this] {
        if (quMaster->isEditing())
            popupUgyfel->popup(btnUgyfel->mapToGlobal(QPoint(0, btnUgyfel->height())));
    });
    ActionList1->setOnUpdate(ActUgyfelValaszt, [this](QAction *a) { a->setEnabled(quMaster->isEditing()); });
    btnUgyfel->setDefaultAction(ActUgyfelValaszt);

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
        ujAlszamErtekei();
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
    const FoszamUjErtekek u = rogzites().ujErtekek(a);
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
    const QVariantMap ertekek = FoszamRogzites::postabol(posta);
    for (auto it = ertekek.cbegin(); it != ertekek.cend(); ++it)
        mezoIr(it.key().toLatin1().constData(), it.value());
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

void TfrmFoszamosIktatas::tetelekEve(int ev)
{
    if (quIrattarijel->isActive() && quIrattarijel->param(QStringLiteral("IFEv")).toInt() == ev)
        return;
    quIrattarijel->close();
    quIrattarijel->setParam(QStringLiteral("IFEv"), ev);
    quIrattarijel->open();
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

void TfrmFoszamosIktatas::partnerValasztva(qint64 ugyfel, qint64 jogiSzemely)
{
    // The name list stands on the party; a party it lacks is read anew.
    const qint64 kozos = jogiSzemely > 0 ? -jogiSzemely : (ugyfel > 0 ? ugyfel : 0);
    try {
        if (jogiSzemely > 0 || !quUgyfel->isActive() || quUgyfel->findRow(QStringLiteral("KozosID"), kozos) < 0) {
            quUgyfel->close();
            quUgyfel->open();
        }
        quUgyfel->locate(QStringLiteral("KozosID"), kozos);
        mezoIr("IFUgyfelID", ugyfel);
        mezoIr("IFJogiSzemelyID", jogiSzemely);
        mezoIr("kozosID", kozos);
        DBLCBUgyfel->refreshList();
        mezoIr("IFTargy",
               rogzites().targyMakrokkal(foszamosErtek(quMaster, "IFTargy").toString(), ugyfel, jogiSzemely));
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmFoszamosIktatas::UgyfelValasztas()
{
    if (!quMaster->isEditing())
        return;
    QVariant ugyfel = kulcsErtek(foszamosErtek(quMaster, "IFUgyfelID")) > 0 ? foszamosErtek(quMaster, "IFUgyfelID")
                                                                            : QVariant();
    const auto valaszt = UgyfelValaszto ? UgyfelValaszto : [](QWidget *owner, int user, QVariant &v) {
        return ShowUgyfelIktDlg(owner, user, QStringLiteral("UgyfelID"), v, 0, 0, true);
    };
    if (valaszt(this, UserID(), ugyfel) != IDOK)
        return;
    partnerValasztva(kulcsErtek(ugyfel), 0);
}

void TfrmFoszamosIktatas::JogiSzemelyValasztas()
{
    if (!quMaster->isEditing())
        return;
    QVariant jogi = kulcsErtek(foszamosErtek(quMaster, "IFJogiSzemelyID")) > 0
        ? foszamosErtek(quMaster, "IFJogiSzemelyID")
        : QVariant();
    const auto valaszt = JogiSzemelyValaszto ? JogiSzemelyValaszto : [](QWidget *owner, int user, QVariant &v) {
        return ShowJogiSzemelyekDlg(owner, user, v);
    };
    if (valaszt(this, UserID(), jogi) != IDOK || kulcsErtek(jogi) <= 0)
        return;
    partnerValasztva(0, kulcsErtek(jogi));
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
            UjAlszam();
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
    u.egyebEloiratValtozott = m_egyebEloiratJel || m_szerelesIrva;
    u.atvezetesForras = m_atvezetesForras;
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
            readBands();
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
        readArchiveItems();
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
        UjAlszamSablonbol(true);
        return;
    }
    UjAlszam();
}
