#include "registry/ui/registration/FoszamosIktatas.h"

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
#include "ui_FoszamosIktatas.h"
#include "ui_FoszamAdatokLap.h"
#include "ui_FoszamAlszamAdatokLap.h"
#include "ui_FoszamAlszamLap.h"
#include "ui_FoszamBesorolasLap.h"
#include "ui_FoszamCsatolmanyokLap.h"
#include "ui_FoszamElintezesLap.h"
#include "ui_FoszamFoadatokLap.h"
#include "ui_FoszamHataridokLap.h"
#include "ui_FoszamMegjegyzesLap.h"
#include "ui_FoszamSzerelesLap.h"
#include "ui_FoszamosIktatasAlszam.h"
#include "ui_FoszamosIktatasFelso.h"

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

namespace {

// Hidden columns the case list reads for the pages and the gating.
const QStringList FoszamosRejtettMaster = {
    QStringLiteral("IktFoszamID"), QStringLiteral("IFEv"), QStringLiteral("IFIktatoKonyvID"),
    QStringLiteral("IFSavID"), QStringLiteral("IFSzervEgysegID"), QStringLiteral("IFUgyTipus"),
    QStringLiteral("IFAgazatID"), QStringLiteral("IFIrattariJel"), QStringLiteral("IFIrattariJelKod"),
    QStringLiteral("IFUgyiratHelye"), QStringLiteral("kozosID"), QStringLiteral("IFUgyfelID"),
    QStringLiteral("IFJogiSzemelyID"), QStringLiteral("IFEloado"), QStringLiteral("IFEljarastInditotta"),
    QStringLiteral("IFEljarasJellege"), QStringLiteral("IFEloiratID"), QStringLiteral("IFUtoirat"),
    QStringLiteral("IFUtoiratID"), QStringLiteral("IFEgyebEloirat"), QStringLiteral("IFMegjegyzes"),
    QStringLiteral("IFhataridobe"), QStringLiteral("IFirataridatum"), QStringLiteral("IFLevertardatuma"),
    QStringLiteral("IFLogolas"), QStringLiteral("IktAllapotID"), QStringLiteral("IktKolcsonzesitetelID"),
    QStringLiteral("Aktiv"), QStringLiteral("RogzitoID"), QStringLiteral("IrattariKod"),
    QStringLiteral("IrattariKozponti"), QStringLiteral("UgyiratColor"), QStringLiteral("SavMegnev"),
    QStringLiteral("UgyfelNev")};

const QStringList FoszamosRejtettDetail = {
    QStringLiteral("IktAlszamID"), QStringLiteral("IktFoszamID"), QStringLiteral("iktatoszam"),
    QStringLiteral("ElintNapSzam"), QStringLiteral("UgyiratJellegeNev"), QStringLiteral("AllapotColor"),
    QStringLiteral("IranyID"), QStringLiteral("IAUgyiratDatuma"), QStringLiteral("IAElintIdo"),
    QStringLiteral("IAHatarido"), QStringLiteral("IAHataridoOka"), QStringLiteral("IAUgyiratJellege"),
    QStringLiteral("IABekuldo"), QStringLiteral("IACimzett"), QStringLiteral("IAKikuldo"),
    QStringLiteral("IAbeUgyFelID"), QStringLiteral("IAbeJogiSzemelyID"), QStringLiteral("IAcimUgyfelID"),
    QStringLiteral("IAcimJogiSzemelyID"), QStringLiteral("IAMellekletek"), QStringLiteral("IAMegjegyzes"),
    QStringLiteral("IAHatarozatTipusa"), QStringLiteral("IAHatHozoSzerv"), QStringLiteral("IAHatFormaja"),
    QStringLiteral("IAHatTartalma"), QStringLiteral("IARegTevekenyseg"), QStringLiteral("IAGyujtoEloado"),
    QStringLiteral("IAGyujtoEljarasJellege"), QStringLiteral("IAGyujtoUgyiratHelye"),
    QStringLiteral("IAfelfuggesztesidotol"), QStringLiteral("IAfelfuggesztesidoig"),
    QStringLiteral("IAfelfuggesztesoka"), QStringLiteral("IALogolas"), QStringLiteral("IktAlszamAllapotID"),
    QStringLiteral("IktKolcsonzesitetelID"), QStringLiteral("kozosId"), QStringLiteral("Aktiv"),
    QStringLiteral("RogzitoID"), QStringLiteral("RogzitesDatuma")};

constexpr int FoszamosOszlopSzelesseg = 179;
constexpr int FoszamosUgyPanel = 281;
constexpr int FoszamosIratPanel = 280;
constexpr int FoszamosPanelMin = 220;
constexpr int FoszamosNavy = 0x800000;

FoszamosLista foszamosListaOf(const Dataset *ds)
{
    switch (ds->state()) {
    case DatasetState::Browse: return FoszamosLista::Bongeszes;
    case DatasetState::Edit: return FoszamosLista::Szerkesztes;
    case DatasetState::Insert: return FoszamosLista::Beszuras;
    default: return FoszamosLista::Zarva;
    }
}

bool foszamosVanSor(Dataset *ds)
{
    return ds->isActive() && !ds->isEmpty();
}

QVariant foszamosErtek(const Dataset *ds, const char *name)
{
    const Field *f = ds->isActive() ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->value() : QVariant();
}

bool foszamosJelzo(const Dataset *ds, const char *name)
{
    return foszamosErtek(ds, name).toInt() != 0;
}

// A label and the control it names, shown or hidden together.
void foszamosCimkeLathato(QWidget *form, const char *label, bool on)
{
    if (auto *l = form->findChild<QLabel *>(QString::fromLatin1(label))) {
        l->setVisible(on);
        if (l->buddy())
            l->buddy()->setVisible(on);
    }
}

// Rows coloured by their colour field (location of the case, state of the document); a selected
// cell takes the colour as its background and the inverse as its text; the hint of the party
// column tells the party, its birth date and address.
class FoszamosSzinDelegate : public IktToggleDelegate {
public:
    FoszamosSzinDelegate(DBGrid *grid, TfrmBaseZimra *form, bool master, QString colorField)
        : IktToggleDelegate(grid, form, master, master ? IsIktToggleFieldOnly : IsIktToggleField),
          m_grid(grid),
          m_master(master),
          m_colorField(std::move(colorField))
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        const Dataset *ds = m_grid->dataSource() ? m_grid->dataSource()->dataset() : nullptr;
        const Field *f = ds && ds->isActive() ? ds->findField(m_colorField) : nullptr;
        const int szin = f ? f->valueAt(index.row()).toInt() : 0;
        if (szin != 0) {
            const QColor c = colorFromTColor(szin);
            opt.palette.setColor(QPalette::Text, c);
            opt.palette.setColor(QPalette::Highlight, c);
            opt.palette.setColor(QPalette::HighlightedText, colorFromTColor(InvertColor(szin, FoszamosNavy)));
        }
        IktToggleDelegate::paint(painter, opt, index);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const Dataset *ds = m_grid->dataSource() ? m_grid->dataSource()->dataset() : nullptr;
        const Field *col = ds ? ds->findField(QStringLiteral("Neve")) : nullptr;
        if (m_master && ds && ds->isActive() && col && index.isValid()
            && m_grid->model()->headerData(index.column(), Qt::Horizontal).toString() == col->displayLabel()) {
            const auto at = [&](const char *n) {
                const Field *x = ds->findField(QString::fromLatin1(n));
                return x ? x->valueAt(index.row()).toString() : QString();
            };
            QToolTip::showText(event->globalPos(), at("UgyfelNev") + at("szulido") + QStringLiteral(" , ")
                                                       + at("NevTeljesCim"),
                               view);
            return true;
        }
        return IktToggleDelegate::helpEvent(event, view, option, index);
    }

private:
    DBGrid *m_grid;
    bool m_master;
    QString m_colorField;
};

} // namespace

TfrmFoszamosIktatas::TfrmFoszamosIktatas(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmFoszamosIktatas"));
    setWindowTitle(FoszamosSzoveg::Cim);
    SetTag(FoszamosJog::Iktatas);
    qukonyvev->setSql(FoszamosService::IktatasiEvSql());
    // The year is the window's own, not the year list's row.
    quMaster->setMasterSource(nullptr);

    const Dialect &d = quMaster->dialect();
    quMaster->setSql(FoszamosService::MasterSql(d, FoszamosListaFeltetel{}));
    quMaster->setUpdateTable(QStringLiteral("IktFoszam"), {QStringLiteral("IktFoszamID")});
    quMaster->setKeyFields({QStringLiteral("IktFoszamID")});
    for (const FoszamosOszlop &o : FoszamosService::MasterOszlopok())
        quMaster->addField(QString::fromLatin1(o.mezo))
            .setDisplayLabel(QString::fromUtf8(o.felirat))
            .setOrigin(QString::fromLatin1(o.forras));
    for (const QString &n : FoszamosRejtettMaster)
        quMaster->addField(n).setVisible(false);
    quMaster->fieldByName(QStringLiteral("IktFoszamID"))->setAutoIncrement(true);

    quDetail->setSql(FoszamosService::DetailSql(d, false));
    quDetail->setUpdateTable(QStringLiteral("IktAlszam"), {QStringLiteral("IktAlszamID")});
    quDetail->setKeyFields({QStringLiteral("IktAlszamID")});
    for (const FoszamosOszlop &o : FoszamosService::DetailOszlopok())
        quDetail->addField(QString::fromLatin1(o.mezo))
            .setDisplayLabel(QString::fromUtf8(o.felirat))
            .setOrigin(QString::fromLatin1(o.forras));
    for (const QString &n : FoszamosRejtettDetail)
        quDetail->addField(n).setVisible(false);

    const auto lista = [this](const char *name) {
        auto *ds = new Dataset(this);
        ds->setObjectName(QString::fromLatin1(name));
        ds->setConnectionName(quMaster->connectionName());
        return ds;
    };
    quSavok = lista("quSavok");
    quIktatoKonyv = lista("quIktatoKonyv");
    quEloado = lista("quEloado");
    quSzervEgyseg = lista("quSzervEgyseg");
    quUgytipus = lista("quUgytipus");
    quUgyirathelye = lista("quUgyirathelye");
    quEljarasjellege = lista("quEljarasjellege");
    quEljarastinditotta = lista("quEljarastinditotta");
    quIrattarijel = lista("quIrattarijel");
    qsFoszamallapot = lista("qsFoszamallapot");
    quAlszamallapot = lista("quAlszamallapot");
    qsFoszamallapot->setSql(FoszamosService::FoszamAllapotSql());
    quAlszamallapot->setSql(FoszamosService::AlszamAllapotSql());
    quUgytipus->setSql(FoszamosService::UgytipusSql());
    quUgyirathelye->setSql(FoszamosService::UgyiratHelyeSql());
    quEljarasjellege->setSql(FoszamosService::EljarasJellegeSql(d));
    quEljarastinditotta->setSql(FoszamosService::EljarastInditottaSql());
    quIrattarijel->setSql(FoszamosService::IrattariJelSql(d));

    createDesign();
    createActions();
    dbgMaster->setItemDelegate(new FoszamosSzinDelegate(dbgMaster, this, true, QStringLiteral("UgyiratColor")));
    dbgDetail->setItemDelegate(new FoszamosSzinDelegate(dbgDetail, this, false, QStringLiteral("AllapotColor")));
    ugyLezarasBekotes();
    valasztokLetrehozasa();
    csatolmanyokBekotes();
    alszamBekotes();
    alszamReakciokBekotese();
    jogorvoslatBekotese();
}

TfrmFoszamosIktatas::~TfrmFoszamosIktatas() = default;

void TfrmFoszamosIktatas::createDesign()
{
    Ui::TfrmFoszamosIktatasFelso felso;
    plFoszamosFelso = new QWidget(plMasterTopGrid);
    felso.setupUi(plFoszamosFelso);
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterTopGrid->layout()))
        box->insertWidget(1, plFoszamosFelso);
    lbIktatoKonyv = felso.lbIktatoKonyv;
    cbIktatoKonyv = felso.cbIktatoKonyv;
    cbMindenEv = felso.cbMindenEv;
    cbMegjelenitendoTetelek = felso.cbMegjelenitendoTetelek;
    edMegjegyzesKeres = felso.edMegjegyzesKeres;
    cbMegjelenitendoTetelek->addItems(FoszamosSorok::tetelek());

    Ui::TfrmFoszamosIktatas fo;
    fo.setupUi(pageMaster);
    TSFofoadatai = fo.TSFofoadatai;
    TSFoadatai = fo.TSFoadatai;
    TSBesorolas = fo.TSBesorolas;
    TSSzereles = fo.TSSzereles;
    TSMegjegyzes = fo.TSMegjegyzes;
    TSHataridok = fo.TSHataridok;
    const auto &f1 = fo.TSFofoadatai->ui();
    const auto &f2 = fo.TSFoadatai->ui();
    const auto &f3 = fo.TSBesorolas->ui();
    const auto &f4 = fo.TSSzereles->ui();
    const auto &f5 = fo.TSMegjegyzes->ui();
    const auto &f6 = fo.TSHataridok->ui();
    lbEloado = f1.lbEloado;
    DBLCBSav = f3.DBLCBSav;
    DBLCBEloado = f1.DBLCBEloado;
    DBLCBIrattariJel = f2.DBLCBIrattariJel;
    DBMMegjegyzes = f5.DBMMegjegyzes;
    DBEUtoirat = f4.DBEUtoirat;
    DBEEloirat = f4.DBEEloirat;
    DBESelejtezesDatuma = f6.DBESelejtezesDatuma;
    DBELevertarDatuma = f6.DBELevertarDatuma;
    DBEUgyfel = f1.DBEUgyfel;
    DBETargy = f1.DBETargy;
    ESelejtezheto = f6.ESelejtezheto;
    btnAdatlap = f2.btnAdatlap;
    btnSzetszedes = f4.btnSzetszedes;
    plMasterClient->setVisible(true);
    plMasterClient->setMinimumHeight(FoszamosPanelMin);

    Ui::TfrmFoszamosIktatasAlszam al;
    al.setupUi(pageDetail);
    TSAlszamFoadatai = al.TSAlszamFoadatai;
    TSAlszamAdatai = al.TSAlszamAdatai;
    TSCimzettek = al.TSCimzettek;
    TSFelfuggesztes = al.TSFelfuggesztes;
    TSCsatolmanyok = al.TSCsatolmanyok;
    TSFellebbezes = al.TSFellebbezes;
    TSBiroi = al.TSBiroi;
    TSFelugyeleti = al.TSFelugyeleti;
    TSUgyeszi = al.TSUgyeszi;
    TSVegrehajtas = al.TSVegrehajtas;
    TSElintezes = al.TSElintezes;
    const auto &a1 = al.TSAlszamFoadatai->ui();
    const auto &a2 = al.TSAlszamAdatai->ui();
    const auto &a5 = al.TSCsatolmanyok->ui();
    const auto &a11 = al.TSElintezes->ui();
    lbAlszamEloado = a1.lbAlszamEloado;
    lbAlszamTargy = a1.lbAlszamTargy;
    DBEAlszamSelejtezes = a2.DBEAlszamSelejtezes;
    btnAlszamAdatlap = a11.btnAlszamAdatlap;
    plDetailClient->setVisible(true);
    plDetailClient->setMinimumHeight(FoszamosPanelMin);

    const auto kot = [](auto *control, DataSource *source, const char *field) {
        control->setDataSource(source);
        control->setDataField(QString::fromLatin1(field));
    };
    kot(f1.DBEFoszam, dsMaster, "IFFoszam");
    kot(DBEUgyfel, dsMaster, "Neve");
    kot(DBETargy, dsMaster, "IFTargy");
    kot(DBEEloirat, dsMaster, "IFEloirat");
    kot(DBEUtoirat, dsMaster, "IFUtoirat");
    kot(f4.DBMEgyebEloirat, dsMaster, "IFEgyebEloirat");
    kot(DBMMegjegyzes, dsMaster, "IFMegjegyzes");
    kot(f6.DBEHataridobe, dsMaster, "IFhataridobe");
    kot(f6.DBEIrattariDatum, dsMaster, "IFirataridatum");
    kot(DBESelejtezesDatuma, dsMaster, "IFSelejtezesdatuma");
    kot(DBELevertarDatuma, dsMaster, "IFLevertardatuma");
    kot(a1.DBEAlszam, dsDetail, "IAAlszam");
    kot(a1.DBEAlszamTargy, dsDetail, "IATargy");
    kot(a1.DBEBeerkezes, dsDetail, "IABeerkezesideje");
    kot(a1.DBEHatarido, dsDetail, "ElintezesHatarido");
    kot(a5.DBMMellekletek, dsDetail, "IAMellekletek");
    kot(a5.DBMAlszamMegjegyzes, dsDetail, "IAMegjegyzes");
    kot(a11.DBEElintezve, dsDetail, "IAElintezve");
    kot(DBEAlszamSelejtezes, dsDetail, "IASelejtezesdatuma");
    f1.DBEFoszam->setReadOnly(true);
    DBEUgyfel->setReadOnly(true);
    a1.DBEAlszam->setReadOnly(true);

    const auto lookup = [this](DBLookupComboBox *box, Dataset *list, const char *key, const char *shown,
                               DataSource *source, const char *field) {
        box->bindLookup(new DataSource(list, this), QString::fromLatin1(key), QString::fromLatin1(shown), source,
                        QString::fromLatin1(field));
    };
    lookup(DBLCBSav, quSavok, "SavID", "SavIktatoKonyvNev", dsMaster, "IFSavID");
    lookup(DBLCBEloado, quEloado, "DolgozoID", "DolgozoNev", dsMaster, "IFEloado");
    lookup(f2.DBLCBUgyTipus, quUgytipus, "ID", "Megnevezes", dsMaster, "IFUgyTipus");
    lookup(f2.DBLCBUgyiratHelye, quUgyirathelye, "ID", "Megnevezes", dsMaster, "IFUgyiratHelye");
    lookup(f2.DBLCBEljarasJellege, quEljarasjellege, "ID", "kodmegnevezes", dsMaster, "IFEljarasJellege");
    lookup(f1.DBLCBEljarastInditotta, quEljarastinditotta, "ID", "Megnevezes", dsMaster, "IFEljarastInditotta");
    lookup(DBLCBIrattariJel, quIrattarijel, "ID", "KodMegnev", dsMaster, "IFIrattariJel");
    lookup(f3.DBLCBSzervEgyseg, quSzervEgyseg, "SzervID", "SzervNev", dsMaster, "IFSzervEgysegID");
    lookup(a1.DBLCBAlszamEloado, quEloado, "DolgozoID", "DolgozoNev", dsDetail, "IAGyujtoEloado");
    lookup(a2.DBLCBAlszamEljarasJellege, quEljarasjellege, "ID", "kodmegnevezes", dsDetail, "IAGyujtoEljarasJellege");
    lookup(a2.DBLCBAlszamUgyiratHelye, quUgyirathelye, "ID", "Megnevezes", dsDetail, "IAGyujtoUgyiratHelye");

    connect(cbIktatoKonyv, &QComboBox::activated, this, [this](int i) { KonyvValasztas(i); });
    connect(cbMindenEv, &QCheckBox::clicked, this, [this](bool on) { MindenEvValtozas(on); });
    connect(cbMegjelenitendoTetelek, &QComboBox::activated, this,
            [this](int i) { MegjelenitendoTetelekValasztas(i); });
    // The base's year line: an empty choice puts the previous year back.
    disconnect(cbEv, &QComboBox::activated, this, nullptr);
    connect(cbEv, &QComboBox::activated, this, [this](int i) { EvValasztas(cbEv->itemData(i).toInt()); });
    connect(dbgMaster, &QAbstractItemView::doubleClicked, this, [this] { FoszamAdatokMutat(true); });
    // The pages change freely, also while a case or a document is edited.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this](int) { Kapuzas(); });
    connect(pageDetail, &QTabWidget::currentChanged, this, [this](int) { Kapuzas(); });
}

void TfrmFoszamosIktatas::createActions()
{
    const auto act = [this](const char *name, const char *text, const QKeySequence &key = QKeySequence()) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(text), key);
        a->setVisible(false);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, a] {
            Kapuzas();
            if (a->isVisible() && a->isEnabled())
                if (const auto it = m_munkak.constFind(a); it != m_munkak.cend())
                    it.value()();
        });
        return a;
    };
    ActUjFoszam = act("ActUjFoszam", "Új");
    ActUjFoszamKozvetlen = act("ActUjFoszamKozvetlen", "Új főszám");
    ActUjFoszamSablonbol = act("ActUjFoszamSablonbol", "Új főszám sablonból");
    ActUjFoszamBejott = act("ActUjFoszamBejott", "Új főszám bejött küldeményekből");
    ActFoszamKotegelt = act("ActFoszamKotegelt", "Sablon alapján történő kötegelt iktatás");
    ActUjAlszam = act("ActUjAlszam", "Új");
    ActUjAlszamKozvetlen = act("ActUjAlszamKozvetlen", "Új alszám");
    ActUjAlszamSablonbol = act("ActUjAlszamSablonbol", "Új alszám sablonból");
    ActUjAlszamBejott = act("ActUjAlszamBejott", "Új alszám bejövő küldeményekből");
    ActAlszamKotegelt = act("ActAlszamKotegelt", "Sablon alapján történő kötegelt iktatás");
    ActEloadoiIv = act("ActEloadoiIv", "Előadói ív");
    ActFoszamTorol = act("ActFoszamTorol", "Töröl");
    ActLezaras = act("ActLezaras", "Ügyirat lezárása");
    ActFoszamNyitas = act("ActFoszamNyitas", "Főszám nyitás");
    ActIratKiemeles = act("ActIratKiemeles", "Irat kiemelése");
    ActIratKeszites = act("ActIratKeszites", "Irat készítése");
    ActAtvezetes = act("ActAtvezetes", "Átvezetés");
    ActAlszamTorol = act("ActAlszamTorol", "Töröl");
    ActElintezes = act("ActElintezes", "Elintézés");
    ActKolcsonzes = act("ActKolcsonzes", "Kölcsönzés");
    ActSzetszedes = act("ActSzetszedes", "Szétszedés");
    ActAdatlap = act("ActAdatlap", "Adatlap");
    ActAlszamAdatlap = act("ActAlszamAdatlap", "Adatlap");
    btnAdatlap->setDefaultAction(ActAdatlap);
    btnAlszamAdatlap->setDefaultAction(ActAlszamAdatlap);
    btnSzetszedes->setDefaultAction(ActSzetszedes);

    popupUjFoszam = new QMenu(this);
    popupUjFoszam->addActions({ActUjFoszamKozvetlen, ActUjFoszamSablonbol, ActUjFoszamBejott, ActFoszamKotegelt});
    ActUjFoszam->setMenu(popupUjFoszam);
    popupUjAlszam = new QMenu(this);
    popupUjAlszam->addActions({ActUjAlszamKozvetlen, ActUjAlszamSablonbol, ActUjAlszamBejott, ActAlszamKotegelt});
    ActUjAlszam->setMenu(popupUjAlszam);
    popupMaster->addActions({ActUjFoszam, ActEloadoiIv, ActFoszamTorol, ActLezaras, ActFoszamNyitas, ActIratKiemeles,
                             ActIratKeszites, ActAtvezetes});
    popupDetail->addActions({ActUjAlszam, ActAlszamTorol, ActElintezes, ActKolcsonzes});

    // Browsing actions of this window.
    const auto sajat = [this](const char *name, const char *text, const QKeySequence &key = QKeySequence()) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(text), key);
        return a;
    };
    Actmegjegyzeskeres = sajat("Actmegjegyzeskeres", "Keresés");
    Actmegjegyzeskeres->setToolTip(FoszamosSzoveg::MegjegyzesKeresCim);
    Actalszammegjegyzes = sajat("Actalszammegjegyzes", "Megjegyzést keres");
    ActFoszamAdatok = sajat("ActFoszamAdatok", "Főszám adatok elrejtése");
    ActAlszamAdatok = sajat("ActAlszamAdatok", "Alszám adatok elrejtése");
    ActAlapAllapot = sajat("ActAlapAllapot", "Ablak alap állapotba visszahozása", QKeySequence(Qt::CTRL | Qt::Key_F5));
    connect(Actmegjegyzeskeres, &QAction::triggered, this, [this] { MegjegyzesKeresExecute(); });
    connect(Actalszammegjegyzes, &QAction::triggered, this, [this] { AlszamMegjegyzesExecute(); });
    connect(ActFoszamAdatok, &QAction::triggered, this, [this] { FoszamAdatokMutat(m_ugyPanelRejtve); });
    connect(ActAlszamAdatok, &QAction::triggered, this, [this] { AlszamAdatokMutat(m_iratPanelRejtve); });
    connect(ActAlapAllapot, &QAction::triggered, this, [this] { AlapAllapot(); });
    connect(edMegjegyzesKeres, &QLineEdit::returnPressed, Actmegjegyzeskeres, &QAction::trigger);
    if (auto *b = plFoszamosFelso->findChild<QToolButton *>(QStringLiteral("btnMegjegyzesKeres")))
        b->setDefaultAction(Actmegjegyzeskeres);
    popupMaster->addActions({ActFoszamAdatok, ActAlapAllapot});
    popupDetail->addActions({Actalszammegjegyzes, ActAlszamAdatok});
    ActionList1->setOnUpdate(Actmegjegyzeskeres, [this](QAction *a) { a->setEnabled(quMaster->state() == DatasetState::Browse); });
    ActionList1->setOnUpdate(Actalszammegjegyzes,
                             [this](QAction *a) { a->setEnabled(quDetail->state() == DatasetState::Browse); });

    // "További adatok jelenjenek meg": the remedy pages.
    mTovabbiAdatok = new QMenu(QStringLiteral("További adatok jelenjenek meg"), this);
    mTovabbiAdatok->setObjectName(QStringLiteral("mTovabbiAdatok"));
    popupDetail->addMenu(mTovabbiAdatok);
    const std::pair<QWidget **, bool FoszamosBeallitasok::*> lapok[] = {
        {&TSFellebbezes, &FoszamosBeallitasok::tsFellebezes},
        {&TSBiroi, &FoszamosBeallitasok::tsbiroiszint},
        {&TSFelugyeleti, &FoszamosBeallitasok::tsfelugyeletiszin},
        {&TSUgyeszi, &FoszamosBeallitasok::tsugyesziszint},
        {&TSVegrehajtas, &FoszamosBeallitasok::tsJogorvVegrehajtszint},
    };
    for (const auto &[lap, jelzo] : lapok) {
        QWidget *w = *lap;
        QAction *a = mTovabbiAdatok->addAction(pageDetail->tabText(pageDetail->indexOf(w)));
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, [this, jelzo = jelzo](bool on) {
            m_beall.*jelzo = on;
            remedyPages();
        });
    }
}

void TfrmFoszamosIktatas::Bekot(QAction *action, std::function<void()> work)
{
    m_munkak.insert(action, std::move(work));
    Kapuzas();
}

qint64 TfrmFoszamosIktatas::IktatoKonyvID() const
{
    return cbIktatoKonyv->currentIndex() < 0 ? 0 : cbIktatoKonyv->currentData().toLongLong();
}

qint64 TfrmFoszamosIktatas::SzukitoKonyv() const
{
    return m_beall.EgyIktatoKonyvLatszodik ? IktatoKonyvID() : 0;
}

bool TfrmFoszamosIktatas::logView() const
{
    return m_beall.Adatokviewlogolas;
}

void TfrmFoszamosIktatas::beallitasIras(const std::function<void(SettingsKey &)> &iras)
{
    if (SettingsKey *key = RegIniFile()) {
        iras(*key);
        key->sync();
        return;
    }
    SettingsKey key = SettingsKey::program(programRegistryKeyName());
    iras(key);
    key.sync();
}

void TfrmFoszamosIktatas::audit(int type, const QString &text)
{
    if (DataModule1)
        DataModule1->SaveLog(UserID(), type, text);
}

// ---------------------------------------------------------------------------
// Creation

void TfrmFoszamosIktatas::FormCreate(QObject *Sender)
{
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."));
    const WaitingScope varakozasVege;
    TfrmBaseMasterDetailZimraIkt::FormCreate(Sender);
    // 1. The base list.
    SetCanSelectTopN(true);
    SetNoTrimDateInOrderBY(true);
    SetTableIDName(QStringLiteral("IFFoszam"));
    SetConfirmDelete(false);
    SetRXLookupSourceRefresh(false);
    SetMasterSort(-(FoszamosService::MasterOszlopok().size()));
    SetDetailSort(1);
    SetColumnsAutoSort(true);
    SetVisibleFileMasterImport(false);
    SetVisibleFileDetailImport(false);
    FileSaveAsMasterExport->setVisible(true);
    FileSaveAsDetailExport->setVisible(true);
    MindenTetelMegjelenitese = true;
    m_sorokIndex = m_beall.MegjelenitendoTetelek;
    cbMegjelenitendoTetelek->setCurrentIndex(m_sorokIndex);
    SetCanSelectTopN(FoszamosSorok::korlat(m_sorokIndex) > 0);
    SetTopNumber(FoszamosSorok::korlat(m_sorokIndex));
    try {
        // 2. The recipient table of the connection.
        m_kapjakTabla = IktTempTables::createIktkapjaktmp(quMaster->database(), Dialect::newTempNumber());
        // 3. The year.
        Waiting(QStringLiteral("Iktatott évek .."));
        m_ev = tavrinContext().IktatasEve();
        Ev = m_ev;
        OpenYears();
        cbEv->setCurrentIndex(cbEv->findData(m_ev));
        // 4. Rights.
        Waiting(QStringLiteral("Felhasználói jogok  ...."));
        const auto jog = [this](int j) { return DataModule1 && DataModule1->IsActiveFunction(UserID(), j); };
        m_jog11009 = jog(FoszamosJog::Iktatas);
        m_jog11010 = jog(FoszamosJog::Torles);
        m_jog11035 = jog(FoszamosJog::Lezaras);
        m_jog11047 = jog(FoszamosJog::MindenEgyseg);
        // 5. Books.
        Waiting(QStringLiteral("Iktatókönyv .."));
        lbIktatoKonyv->setVisible(m_beall.EgyIktatoKonyvLatszodik);
        cbIktatoKonyv->setVisible(m_beall.EgyIktatoKonyvLatszodik);
        readBooks();
        // 6. Lookup lists, "Minden év", the state rows.
        openLookups();
        cbMindenEv->setChecked(m_beall.MindenEv);
        // 7. Counts behind the "Új" menus.
        Waiting(QStringLiteral("Sablonok  ..."));
        readCounts();
        // 8. The lists.
        Waiting(QStringLiteral("Leválogatás  ..........."));
        EvNyitottEllenorzes();
        ListakMegnyitasa();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    pageMaster->setCurrentIndex(0);
    pageDetail->setCurrentIndex(0);
    // 9. Column pop-ups.
    createColumnMenus();
    // 11, 12.
    Waiting(QStringLiteral("Beállítások  ......"));
    applyYearCaptions();
    remedyPages();
    applyInstitutional();
    lbAlszamTargy->setText(m_beall.Alszamtargy);
    rogzitesBekotese();
    szerelesBekotese();
    cimzettekBekotese();
    kolcsonzesBekotese();
    Kapuzas();
}

void TfrmFoszamosIktatas::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmBaseMasterDetailZimraIkt::FormClose(Sender, Action);
    if (!m_kapjakTabla.isEmpty()) {
        // The recipient list over the table closes first; with the name cleared, the document
        // list's last moves while the window goes no longer read the table.
        const QString tabla = m_kapjakTabla;
        m_kapjakTabla.clear();
        if (qukapjak)
            qukapjak->close();
        try {
            IktTempTables::dropTempTable(quMaster->database(), tabla);
        } catch (const DatasetError &) {
            // The connection drops it when it closes.
        }
    }
}

void TfrmFoszamosIktatas::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimraIkt::SerializeRegIniFile(riName, bRead);
    if (bRead)
        m_beall = FoszamosBeallitasok::olvas(riName, GetRegSectionName());
    else
        m_beall.ir(riName, GetRegSectionName(), DBLCBEloado ? DBLCBEloado->keyValue().toInt() : 0);
}

void TfrmFoszamosIktatas::readBooks()
{
    const int before = cbIktatoKonyv->currentIndex();
    Q_UNUSED(before);
    quIktatoKonyv->close();
    quIktatoKonyv->setSql(FoszamosService::IktatoKonyvSql(quMaster->dialect(), !m_jog11047));
    quIktatoKonyv->setParam(QStringLiteral("Ev"), m_ev);
    if (!m_jog11047)
        quIktatoKonyv->setParam(QStringLiteral("UserID"), UserID());
    quIktatoKonyv->open();
    cbIktatoKonyv->clear();
    const int n = quIktatoKonyv->recordCount();
    const Field *id = quIktatoKonyv->fieldByName(QStringLiteral("IktatoKonyvID"));
    const Field *nev = quIktatoKonyv->fieldByName(QStringLiteral("kodmegnevezes"));
    for (int row = 0; row < n; ++row)
        cbIktatoKonyv->addItem(nev->valueAt(row).toString(), id->valueAt(row));
    cbIktatoKonyv->setCurrentIndex(n > 0 ? 0 : -1);
}

void TfrmFoszamosIktatas::readBands()
{
    const qint64 konyv = SzukitoKonyv();
    const bool sajat = !m_jog11047;
    quSavok->close();
    quSavok->setSql(FoszamosService::SavokSql(konyv != 0, sajat));
    quSavok->setParam(QStringLiteral("Ev"), m_ev);
    quSavok->setParam(QStringLiteral("Sav"), foszamosErtek(quMaster, "IFSavID").toLongLong());
    if (konyv != 0)
        quSavok->setParam(QStringLiteral("IktKonyvID"), konyv);
    if (sajat)
        quSavok->setParam(QStringLiteral("UserID"), UserID());
    quSavok->open();
}

void TfrmFoszamosIktatas::readArchiveItems()
{
    quIrattarijel->close();
    quIrattarijel->setParam(QStringLiteral("IFEv"), m_ev);
    quIrattarijel->open();
}

void TfrmFoszamosIktatas::openLookups()
{
    const bool sajat = !m_jog11047;
    Waiting(QStringLiteral("irattári tételszámok leválogatása  ..."));
    readArchiveItems();
    quEloado->setSql(FoszamosService::EloadoSql(sajat));
    quSzervEgyseg->setSql(FoszamosService::SzervEgysegSql(sajat));
    // The lists in their order; the officers and units only of the user's units without 11047.
    const std::tuple<Dataset *, const char *, bool> listak[] = {
        {quUgytipus, "Ügytipusok leválogatása  ....", false},
        {quUgyirathelye, "Ügyiratok helyének a leválogatása  ....", false},
        {quEloado, "Előadók leválogatása  .....", sajat},
        {quEljarasjellege, "Eljárások leválogatás  ......", false},
        {quEljarastinditotta, "Eljárás indítások leválogatása  .......", false},
        {quSzervEgyseg, "Szervezeti egységek leválogatása ........", sajat},
    };
    for (const auto &[lista, szoveg, felhasznalo] : listak) {
        Waiting(QString::fromUtf8(szoveg));
        lista->close();
        if (felhasznalo)
            lista->setParam(QStringLiteral("UserID"), UserID());
        lista->open();
    }
    Waiting(QStringLiteral("Állapotok  ..."));
}

void TfrmFoszamosIktatas::readCounts()
{
    const FoszamosService s(quMaster->database());
    m_foszamSablon = s.foszamSablonDb();
    m_alszamSablon = s.alszamSablonDb();
    Waiting(QStringLiteral("Postai adatok  .."));
    m_posta = s.varakozoPostaDb(tavrinContext().IktatasEve());
    m_ujMenu = foszamosUjMenu(m_foszamSablon, m_alszamSablon, m_posta);
}

void TfrmFoszamosIktatas::createColumnMenus()
{
    const auto menu = [this](QMenu *popup, ListPane *pane, const QList<FoszamosOszlop> &oszlopok) {
        popup->addSeparator();
        for (const FoszamosOszlop &o : oszlopok) {
            Field *f = pane->query->findField(QString::fromLatin1(o.mezo));
            if (!f)
                continue;
            QAction *a = popup->addAction(f->displayLabel() + QStringLiteral(" oszlop megjelenítése"));
            a->setObjectName(QStringLiteral("oszlop_") + f->fieldName());
            a->setCheckable(true);
            a->setChecked(f->isVisible());
            connect(a, &QAction::toggled, this, [this, pane, name = f->fieldName()](bool on) {
                Field *mezo = pane->query->findField(name);
                if (!mezo)
                    return;
                mezo->setVisible(on);
                if (on)
                    pane->setColumnWidth(name, FoszamosOszlopSzelesseg);
                pane->rebuildFilterRow = true;
                ListRefresh(*pane);
            });
        }
    };
    menu(popupMaster, masterPane(), FoszamosService::MasterOszlopok());
    menu(popupDetail, detailPane(), FoszamosService::DetailOszlopok());
}

void TfrmFoszamosIktatas::applyYearCaptions()
{
    const std::pair<const char *, const char *> feliratok[] = {
        {"lbHatTartalma", "IAHatTartalma"},
        {"lbHatHozoSzerv", "IAHatHozoSzerv"},
        {"lbEljarasJellege", "EljarasJellege"},
        {"lbAlszamEljarasJellege", "EljarasJellege"},
    };
    for (const auto &[label, mezo] : feliratok) {
        const QString szoveg = GetAdatlapSorMegnevezes(quMaster->database(), QString::fromLatin1(mezo), m_ev);
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(label)); l && !szoveg.isEmpty())
            l->setText(szoveg);
    }
}

void TfrmFoszamosIktatas::remedyPages()
{
    const bool intezmenyi = tavrinContext().IntezmenyiIktato();
    const std::pair<QWidget *, bool> lapok[] = {
        {TSFellebbezes, m_beall.tsFellebezes},   {TSBiroi, m_beall.tsbiroiszint},
        {TSFelugyeleti, m_beall.tsfelugyeletiszin}, {TSUgyeszi, m_beall.tsugyesziszint},
        {TSVegrehajtas, m_beall.tsJogorvVegrehajtszint},
    };
    const QList<QAction *> pontok = mTovabbiAdatok->actions();
    for (int i = 0; i < int(std::size(lapok)); ++i) {
        pageDetail->setTabVisible(pageDetail->indexOf(lapok[i].first), lapok[i].second && !intezmenyi);
        if (i < pontok.size()) {
            const QSignalBlocker block(pontok[i]);
            pontok[i]->setChecked(lapok[i].second);
        }
    }
}

void TfrmFoszamosIktatas::applyInstitutional()
{
    const bool intezmenyi = tavrinContext().IntezmenyiIktato();
    quMaster->fieldByName(QStringLiteral("IFIrattariJel"))->setRequired(!intezmenyi);
    if (!intezmenyi)
        return;
    const QString dolgozo = QStringLiteral("Dolgozó");
    lbEloado->setText(dolgozo);
    lbAlszamEloado->setText(dolgozo);
    quMaster->fieldByName(QStringLiteral("EloadoNev"))->setDisplayLabel(dolgozo);
    ActAdatlap->setVisible(false);
    ActAlszamAdatlap->setVisible(false);
    btnAdatlap->setVisible(false);
    btnAlszamAdatlap->setVisible(false);
    pageDetail->setTabVisible(pageDetail->indexOf(TSFelfuggesztes), false);
    for (const char *label : {"lbLevertarDatuma", "lbCimzett", "lbEljarasJellege", "lbAlszamEljarasJellege",
                              "lbEgyebEloirat", "lbHatTipus", "lbHatHozoSzerv", "lbHatFormaja", "lbHatTartalma",
                              "lbRegTevekenyseg"})
        foszamosCimkeLathato(this, label, false);
    mTovabbiAdatok->menuAction()->setVisible(false);
}

// ---------------------------------------------------------------------------
// Browsing

void TfrmFoszamosIktatas::EvNyitottEllenorzes()
{
    try {
        m_evNyitott = FoszamosService(quMaster->database()).evNyitott(m_ev, IktatoKonyvID());
    } catch (const DatasetError &e) {
        m_evNyitott = false;
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmFoszamosIktatas::openMaster(const QString &megjegyzes)
{
    readBands();
    FoszamosListaFeltetel f;
    f.mindenEv = cbMindenEv->isChecked();
    f.egyKonyv = SzukitoKonyv() != 0;
    f.sajatEgysegek = !m_jog11047;
    f.megjegyzes = !megjegyzes.isEmpty();
    const QString sql = FoszamosService::MasterSql(quMaster->dialect(), f);
    quMaster->setSql(sql);
    masterPane()->sqlTemplate = sql;
    if (!f.mindenEv)
        quMaster->setParam(QStringLiteral("FLEv"), m_ev);
    if (f.egyKonyv)
        quMaster->setParam(QStringLiteral("IktKonyvID"), SzukitoKonyv());
    if (f.sajatEgysegek)
        quMaster->setParam(QStringLiteral("UserID"), UserID());
    if (f.megjegyzes)
        quMaster->setParam(QStringLiteral("IFmegjegyzes"), FoszamosService::MegjegyzesMinta(megjegyzes));
    m_megjegyzes = megjegyzes;
    RefreshMaster();
}

void TfrmFoszamosIktatas::ListakMegnyitasa()
{
    openMaster(QString());
    audit(FoszamosSzoveg::TalaltEsemeny,
          FoszamosSzoveg::talalt(windowTitle(), quMaster->isActive() ? quMaster->recordCount() : 0));
    Kapuzas();
}

void TfrmFoszamosIktatas::EvValasztas(int ev)
{
    if (ev == 0) {
        cbEv->setCurrentIndex(cbEv->findData(m_ev));
        return;
    }
    m_ev = ev;
    Ev = ev;
    cbEv->setCurrentIndex(cbEv->findData(ev));
    readBooks();
    readArchiveItems();
    EvNyitottEllenorzes();
    ListakMegnyitasa();
    applyYearCaptions();
}

void TfrmFoszamosIktatas::KonyvValasztas(int index)
{
    Q_UNUSED(index);
    EvNyitottEllenorzes();
    ListakMegnyitasa();
}

void TfrmFoszamosIktatas::MindenEvValtozas(bool on)
{
    cbMindenEv->setChecked(on);
    m_beall.MindenEv = on;
    beallitasIras([&](SettingsKey &key) { FoszamosBeallitasok::irMindenEv(key, GetRegSectionName(), on); });
    ListakMegnyitasa();
}

void TfrmFoszamosIktatas::MegjelenitendoTetelekValasztas(int index)
{
    cbMegjelenitendoTetelek->setCurrentIndex(index);
    m_beall.MegjelenitendoTetelek = index;
    beallitasIras(
        [&](SettingsKey &key) { FoszamosBeallitasok::irMegjelenitendoTetelek(key, GetRegSectionName(), index); });
    ShowInformationMessage(FoszamosSorok::Ujranyitas);
}

void TfrmFoszamosIktatas::MegjegyzesKeresExecute()
{
    if (quMaster->state() != DatasetState::Browse && quMaster->isActive())
        return;
    openMaster(edMegjegyzesKeres->text());
    Kapuzas();
}

void TfrmFoszamosIktatas::AlszamMegjegyzesExecute()
{
    if (quDetail->state() != DatasetState::Browse)
        return;
    QString text = m_alszamMegjegyzes;
    const auto kerdes = SzovegKerdes ? SzovegKerdes
                                     : [](QWidget *parent, const QString &title, const QString &label, QString &t) {
                                           bool ok = false;
                                           t = QInputDialog::getText(parent, title, label, QLineEdit::Normal, t, &ok);
                                           return ok;
                                       };
    if (!kerdes(this, FoszamosSzoveg::MegjegyzesKeresCim, FoszamosSzoveg::MegjegyzesKeresKerdes, text))
        return;
    m_alszamMegjegyzes = text;
    const QString sql = FoszamosService::DetailSql(quDetail->dialect(), !text.isEmpty());
    quDetail->close();
    quDetail->setSql(sql);
    detailPane()->sqlTemplate = sql;
    if (!text.isEmpty())
        quDetail->setParam(QStringLiteral("IAmegjegyzes"), FoszamosService::MegjegyzesMinta(text));
    RefreshDetail();
    Kapuzas();
}

bool TfrmFoszamosIktatas::AllOnFoszamon(qint64 foszamID)
{
    if (quMaster->isActive() && quMaster->locate(QStringLiteral("IktFoszamID"), foszamID))
        return true;
    // Read once more (in case the row came after the list was read); a row really gone is
    // reported.
    RefreshMaster();
    if (quMaster->isActive() && quMaster->locate(QStringLiteral("IktFoszamID"), foszamID))
        return true;
    ShowWarningMessage(FoszamosSzoveg::NemTalalt);
    return false;
}

void TfrmFoszamosIktatas::FoszamAdatokMutat(bool on)
{
    m_ugyPanelRejtve = !on;
    pageMaster->setVisible(on);
    ActFoszamAdatok->setText(on ? QStringLiteral("Főszám adatok elrejtése") : QStringLiteral("Főszám adatok megjelenítése"));
    dbgMaster->setToolTip(on ? QStringLiteral("Az adatok fül elrejthető.")
                             : QStringLiteral("A megfelelő soron az egér balgombjának kétszer kattintva az adatok fül "
                                              "megjelenik."));
    if (on && logView() && quMaster->state() == DatasetState::Browse && foszamosVanSor(quMaster))
        audit(FoszamosSzoveg::MegtekintesEsemeny,
              FoszamosSzoveg::megtekintette(windowTitle(), foszamosErtek(quMaster, "IFFoszam").toString()));
}

void TfrmFoszamosIktatas::AlszamAdatokMutat(bool on)
{
    m_iratPanelRejtve = !on;
    pageDetail->setVisible(on);
    ActAlszamAdatok->setText(on ? QStringLiteral("Alszám adatok elrejtése") : QStringLiteral("Alszám adatok megjelenítése"));
    dbgDetail->setToolTip(on ? QStringLiteral("Az adatok fül elrejthető.")
                             : QStringLiteral("A megfelelő soron az egér balgombjának kétszer kattintva az adatok fül "
                                              "megjelenik."));
}

void TfrmFoszamosIktatas::AlapAllapot()
{
    plMasterClient->setMinimumHeight(FoszamosUgyPanel);
    plMasterClient->resize(plMasterClient->width(), FoszamosUgyPanel);
    plMasterClient->setMinimumHeight(FoszamosPanelMin);
    plDetailClient->setMinimumHeight(FoszamosIratPanel);
    plDetailClient->resize(plDetailClient->width(), FoszamosIratPanel);
    plDetailClient->setMinimumHeight(FoszamosPanelMin);
}

void TfrmFoszamosIktatas::ListAfterOpen(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterOpen(pane);
    Kapuzas();
}

void TfrmFoszamosIktatas::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterScroll(pane);
    if (!IsCreated())
        return;
    if (&pane == masterPane()) {
        DBEUgyfel->setToolTip(foszamosErtek(quMaster, "Neve").toString());
        DBETargy->setToolTip(foszamosErtek(quMaster, "IFTargy").toString());
        DBLCBIrattariJel->setToolTip(foszamosErtek(quMaster, "IFIrattariJel2").toString());
        if (!m_alszamMegjegyzes.isEmpty()) {
            m_alszamMegjegyzes.clear();
            const QString sql = FoszamosService::DetailSql(quDetail->dialect(), false);
            quDetail->setSql(sql);
            detailPane()->sqlTemplate = sql;
        }
        readBands();
        const QVariant ev = foszamosErtek(quMaster, "IFEv");
        if (!ev.isNull() && ev.toInt() != m_ev && pageMaster->currentWidget() == TSFoadatai)
            readArchiveItems();
        EvNyitottEllenorzes();
        if (logView())
            FoszamAdatokMutat(false);
        const QVariant sd = foszamosErtek(quMaster, "IFSelejtezesdatuma");
        const QDate datum = sd.isNull() ? QDate() : quMaster->dialect().dateFromSql(sd);
        ESelejtezheto->setText(datum.isValid() ? QString::number(datum.year()) : QString());
        qsFoszamallapot->close();
        qsFoszamallapot->setParam(QStringLiteral("IktAllapotID"), foszamosErtek(quMaster, "IktAllapotID").toInt());
        qsFoszamallapot->open();
    } else if (&pane == detailPane()) {
        quAlszamallapot->close();
        quAlszamallapot->setParam(QStringLiteral("IktAlszamAllapotID"),
                                  foszamosErtek(quDetail, "IktAlszamAllapotID").toInt());
        quAlszamallapot->open();
        if (logView())
            AlszamAdatokMutat(false);
    }
    Kapuzas();
}

void TfrmFoszamosIktatas::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListStateChange(pane);
    Kapuzas();
}

void TfrmFoszamosIktatas::ListBeforeEdit(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListBeforeEdit(pane);
    if (&pane == masterPane()) {
        // Editing a case: the items of its own year, the change marks cleared.
        m_megjegyzesJel = false;
        m_egyebEloiratJel = false;
        if (const int ev = foszamosErtek(quMaster, "IFEv").toInt(); ev != 0)
            tetelekEve(ev);
    }
}

void TfrmFoszamosIktatas::ListAfterPost(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterPost(pane);
    EvNyitottEllenorzes();
    if (logView()) {
        FoszamAdatokMutat(false);
        AlszamAdatokMutat(false);
    }
    Kapuzas();
}

void TfrmFoszamosIktatas::ListAfterCancel(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterCancel(pane);
    if (&pane == masterPane()) {
        EvNyitottEllenorzes();
        szerelesMegszakitva();
    } else if (&pane == detailPane())
        alszamMegszakitva();
    if (logView()) {
        FoszamAdatokMutat(false);
        AlszamAdatokMutat(false);
    }
    Kapuzas();
}

// ---------------------------------------------------------------------------
// Gating

QList<std::pair<QWidget *, FoszamosUgyLap>> TfrmFoszamosIktatas::ugyLapok() const
{
    return {{TSFofoadatai, FoszamosUgyLap::Foadatok}, {TSFoadatai, FoszamosUgyLap::Adatok},
            {TSBesorolas, FoszamosUgyLap::Besorolas}, {TSSzereles, FoszamosUgyLap::Szereles},
            {TSMegjegyzes, FoszamosUgyLap::Megjegyzes}, {TSHataridok, FoszamosUgyLap::Hataridok}};
}

QList<std::pair<QWidget *, FoszamosIratLap>> TfrmFoszamosIktatas::iratLapok() const
{
    return {{TSAlszamFoadatai, FoszamosIratLap::Foadatok},   {TSAlszamAdatai, FoszamosIratLap::Adatok},
            {TSCimzettek, FoszamosIratLap::Cimzettek},         {TSFelfuggesztes, FoszamosIratLap::Felfuggesztes},
            {TSCsatolmanyok, FoszamosIratLap::Csatolmanyok},   {TSFellebbezes, FoszamosIratLap::Fellebbezes},
            {TSBiroi, FoszamosIratLap::Biroi},                 {TSFelugyeleti, FoszamosIratLap::Felugyeleti},
            {TSUgyeszi, FoszamosIratLap::Ugyeszi},             {TSVegrehajtas, FoszamosIratLap::Vegrehajtas},
            {TSElintezes, FoszamosIratLap::Elintezes}};
}

FoszamosUgyLap TfrmFoszamosIktatas::ugyLap() const
{
    for (const auto &[lap, ertek] : ugyLapok())
        if (lap == pageMaster->currentWidget())
            return ertek;
    return FoszamosUgyLap::Foadatok;
}

FoszamosIratLap TfrmFoszamosIktatas::iratLap() const
{
    for (const auto &[lap, ertek] : iratLapok())
        if (lap == pageDetail->currentWidget())
            return ertek;
    return FoszamosIratLap::Foadatok;
}

FoszamosHelyzet TfrmFoszamosIktatas::Helyzet() const
{
    FoszamosHelyzet h;
    h.vanUgy = foszamosVanSor(quMaster);
    if (h.vanUgy) {
        h.ugyAllapot = foszamosErtek(quMaster, "IktAllapotID").toInt();
        h.ugyTorolt = !foszamosJelzo(quMaster, "Aktiv");
        h.vanTetel = foszamosErtek(quMaster, "IFIrattariJel").toLongLong() > 0;
        h.tetelKozpontiEsVan = h.vanTetel && foszamosJelzo(quMaster, "IrattariKozponti");
        if (foszamosVanSor(qsFoszamallapot)) {
            h.ugy.CanModify = foszamosJelzo(qsFoszamallapot, "CanModify");
            h.ugy.CanDelete = foszamosJelzo(qsFoszamallapot, "CanDelete");
            h.ugy.CanClose = foszamosJelzo(qsFoszamallapot, "CanClose");
            h.ugy.CanOpen = foszamosJelzo(qsFoszamallapot, "CanOpen");
            h.ugy.CanRent = foszamosJelzo(qsFoszamallapot, "CanRent");
            h.ugy.CanIratminta = foszamosJelzo(qsFoszamallapot, "CanIratminta");
            h.ugy.CanModifyDetail = foszamosJelzo(qsFoszamallapot, "CanModifyDetail");
        }
    }
    h.ujUgy = quMaster->state() == DatasetState::Insert;
    h.vanIrat = foszamosVanSor(quDetail);
    if (h.vanIrat) {
        h.iratAllapot = foszamosErtek(quDetail, "IktAlszamAllapotID").toInt();
        h.iratTorolt = !foszamosJelzo(quDetail, "Aktiv");
        h.iratElintezett = !foszamosErtek(quDetail, "IAElintezve").isNull();
        if (foszamosVanSor(quAlszamallapot)) {
            h.irat.CanModify = foszamosJelzo(quAlszamallapot, "CanModify");
            h.irat.CanDelete = foszamosJelzo(quAlszamallapot, "CanDelete");
        }
    }
    h.jog11009 = m_jog11009;
    h.jog11010 = m_jog11010;
    h.jog11035 = m_jog11035;
    h.evNyitott = m_evNyitott;
    h.ugyLista = foszamosListaOf(quMaster);
    h.iratLista = foszamosListaOf(quDetail);
    h.intezmenyi = tavrinContext().IntezmenyiIktato();
    h.ablakEv = m_ev;
    h.iktatasiEv = tavrinContext().IktatasEve();
    h.ugyLap = ugyLap();
    h.iratLap = iratLap();
    h.adatpanelRejtve = logView() && m_iratPanelRejtve;
    return h;
}

void TfrmFoszamosIktatas::Kapuzas()
{
    if (m_inKapuzas || !IsCreated() || !ActUjFoszam)
        return;
    m_inKapuzas = true;
    const FoszamosKapuk k = foszamosKapuk(Helyzet());
    m_kapuk = k;
    // An action shows once its work is bound and the gating shows it.
    const auto kapu = [this](QAction *a, bool lathato, bool engedve) {
        const bool kotve = m_munkak.contains(a);
        a->setVisible(kotve && lathato);
        a->setEnabled(kotve && lathato && engedve);
    };
    const FoszamosUjMenu &m = m_ujMenu;
    kapu(ActUjFoszamKozvetlen, m_jog11009, k.ujUgy);
    kapu(ActUjFoszamSablonbol, m_jog11009 && m.foszamSablonbol && !m.foszamKozvetlen, k.ujUgy);
    kapu(ActUjFoszamBejott, m_jog11009 && m.foszamBejottbol && !m.foszamKozvetlen, k.ujUgy);
    kapu(ActFoszamKotegelt, m_jog11009 && m.foszamKotegelt && !m.foszamKozvetlen, k.ujUgy);
    const bool ujFoszamMenu = std::ranges::any_of(popupUjFoszam->actions(), [](QAction *a) { return a->isVisible(); });
    ActUjFoszam->setVisible(ujFoszamMenu);
    ActUjFoszam->setEnabled(ujFoszamMenu && k.ujUgy);
    kapu(ActUjAlszamKozvetlen, m_jog11009, k.ujIrat);
    kapu(ActUjAlszamSablonbol, m_jog11009 && m.alszamSablonbol && !m.alszamKozvetlen, k.ujIrat);
    kapu(ActUjAlszamBejott, m_jog11009 && m.alszamBejottbol && !m.alszamKozvetlen, k.ujIrat);
    kapu(ActAlszamKotegelt, m_jog11009 && m.alszamKotegelt && !m.alszamKozvetlen, k.ujIrat);
    const bool ujAlszamMenu = std::ranges::any_of(popupUjAlszam->actions(), [](QAction *a) { return a->isVisible(); });
    ActUjAlszam->setVisible(ujAlszamMenu);
    ActUjAlszam->setEnabled(ujAlszamMenu && k.ujIrat);

    kapu(ActEloadoiIv, k.eloadoiIv, true);
    kapu(ActFoszamTorol, k.ugyTorolLathato, k.ugyTorol);
    ActFoszamTorol->setText(k.ugyVisszaallitas ? QStringLiteral("Visszaállítás") : QStringLiteral("Töröl"));
    kapu(ActLezaras, k.lezarasLathato && !k.lezarasGombNyitas, k.lezaras);
    kapu(ActFoszamNyitas, k.nyitasLathato, k.nyitas);
    kapu(ActIratKiemeles, k.ugyKolcsonzes, true);
    ActIratKiemeles->setText(k.ugyKolcsonzesVissza ? QStringLiteral("Irat visszavétele")
                                                   : QStringLiteral("Irat kiemelése"));
    kapu(ActIratKeszites, k.iratKeszites, true);
    kapu(ActAtvezetes, k.atvezetes, true);
    kapu(ActAlszamTorol, k.iratTorolLathato, k.iratTorol);
    ActAlszamTorol->setText(k.iratVisszaallitas ? QStringLiteral("Visszaállítás") : QStringLiteral("Töröl"));
    kapu(ActElintezes, k.elintezes, true);
    kapu(ActKolcsonzes, k.iratKolcsonzes, true);
    ActKolcsonzes->setText(k.iratKolcsonzesVissza ? QStringLiteral("Visszavétel a kölcsönzésből")
                                                  : QStringLiteral("Kölcsönzés"));
    kapu(ActSzetszedes, k.szetszedes, true);
    kapu(ActAdatlap, !tavrinContext().IntezmenyiIktato(), quDetail->state() == DatasetState::Browse);
    kapu(ActAlszamAdatlap, !tavrinContext().IntezmenyiIktato(), quDetail->state() == DatasetState::Browse);

    // The base's permissions, while the lists are browsed.
    if (!quMaster->isEditing()) {
        SetCanInsert(MentesBekotve && k.ugyBeszurJog);
        SetCanModify(MentesBekotve && k.ugyModositJog);
        SetCanDelete(false);
    }
    if (!quDetail->isEditing()) {
        SetCanInsertDetail(MentesBekotve && AlszamMentesBekotve && k.iratBeszurJog);
        SetCanModifyDetail(MentesBekotve && AlszamMentesBekotve && k.iratModositJog);
        SetCanDeleteDetail(false);
    }
    DBLCBSav->setEnabled(k.savValaszto);
    cbEv->setEnabled(k.evKonyvValaszto);
    cbIktatoKonyv->setEnabled(k.evKonyvValaszto);
    ESelejtezheto->setReadOnly(!k.selejtezesiEv);
    DBEEloirat->setReadOnly(k.csakUtoirat);
    const bool ugySzerk = quMaster->isEditing();
    DBESelejtezesDatuma->setReadOnly(ugySzerk ? !k.ugySelejtezesDatum : k.ugyDatumokSzurke);
    DBESelejtezesDatuma->setEnabled(!k.ugyDatumokSzurke);
    DBELevertarDatuma->setReadOnly(ugySzerk ? !k.ugyLeveltariHatarido : k.ugyDatumokSzurke);
    DBELevertarDatuma->setEnabled(!k.ugyDatumokSzurke);
    DBEAlszamSelejtezes->setReadOnly(k.iratSelejtezesCsakOlvas);
    pageDetail->setTabVisible(pageDetail->indexOf(TSElintezes), k.elintezesLap);
    // The archive item no longer in the year's list.
    if (ugySzerk && foszamosErtek(quMaster, "IFIrattariJel").toLongLong() > 0
        && DBLCBIrattariJel->currentIndex() < 0) {
        try {
            const QString hibas = FoszamosService(quMaster->database())
                                      .hibasTetelSzoveg(foszamosErtek(quMaster, "IFIrattariJel").toLongLong());
            DBLCBIrattariJel->setToolTip(hibas);
            DBLCBIrattariJel->setPlaceholderText(hibas);
        } catch (const DatasetError &) {
        }
    }
    szerelesKapuzas();
    lezarasGomb();
    m_inKapuzas = false;
}

TfrmFoszamosIktatas *ShowFoszamosIktatasFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmFoszamosIktatas>(pOwner, nUser, bOneFrm);
}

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
    const auto valaszt = FoszamSablonValaszto ? FoszamSablonValaszto
                                              : [](QWidget *owner, int user, QVariant &v, int ev) {
                                                    return ShowSablonFoszamDlg(owner, user, v, ev);
                                                };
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
    const QString nev = field->fieldName().toLower();
    const QScopedValueRollback tolt(m_tolt, true);
    try {
        if (nev == QLatin1String("ifugytipus")) {
            const QVariant tipus = field->value();
            if (const qint64 agazat = rogzites().ugytipusAgazata(tipus); agazat > 0)
                mezoIr("IFAgazatID", agazat);
            if (m_beall.IrattarijelUgytipusbol && kulcsErtek(foszamosErtek(quMaster, "IFIrattariJel")) == 0) {
                if (const qint64 tetel = rogzites().ugytipusTetele(tipus); tetel > 0) {
                    mezoIr("IFIrattariJel", tetel);
                    tetelValtozott();
                }
            }
        } else if (nev == QLatin1String("ifirattarijel")) {
            tetelValtozott();
        } else if (nev == QLatin1String("ifsavid")) {
            const auto [konyv, egyseg] = rogzites().savKonyvEgyseg(field->value());
            mezoIr("IFSzervEgysegID", egyseg);
            mezoIr("IFIktatoKonyvID", konyv);
        } else if (nev == QLatin1String("kozosid")) {
            const qint64 kozos = kulcsErtek(field->value());
            mezoIr("IFJogiSzemelyID", kozos < 0 ? QVariant(-kozos) : QVariant(0));
            mezoIr("IFUgyfelID", kozos < 0 ? QVariant(0) : QVariant(kozos));
        } else if (nev == QLatin1String("ifmegjegyzes")) {
            m_megjegyzesJel = true;
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmFoszamosIktatas::tetelValtozott()
{
    const QVariant tetel = foszamosErtek(quMaster, "IFIrattariJel");
    const FoszamRogzites r = rogzites();
    if (kulcsErtek(foszamosErtek(quMaster, "IFUgyTipus")) == 0)
        if (const qint64 tipus = r.tetelUgytipusa(tetel); tipus > 0)
            mezoIr("IFUgyTipus", tipus);
    const int sor = quIrattarijel->isActive() ? quIrattarijel->findRow(QStringLiteral("ID"), tetel) : -1;
    DBLCBIrattariJel->setToolTip(sor >= 0 ? quIrattarijel->fieldByName(QStringLiteral("KodMegnev"))->valueAt(sor).toString()
                                          : QString());
    const MegorzesiDatumok most{datumErtek(quMaster, foszamosErtek(quMaster, "IFSelejtezesdatuma")),
                                datumErtek(quMaster, foszamosErtek(quMaster, "IFLevertardatuma"))};
    const MegorzesiDatumok uj = r.datumok(tetel, datumErtek(quMaster, foszamosErtek(quMaster, "IFirataridatum")), most);
    if (uj.selejtezes != most.selejtezes)
        mezoIr("IFSelejtezesdatuma", uj.selejtezes.isValid() ? QVariant(uj.selejtezes) : QVariant());
    if (uj.levertar != most.levertar)
        mezoIr("IFLevertardatuma", uj.levertar.isValid() ? QVariant(uj.levertar) : QVariant());
    ESelejtezheto->setText(uj.selejtezes.isValid() ? QString::number(uj.selejtezes.year()) : QString());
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
        mezoIr("IFTargy", rogzites().targyMakrokkal(foszamosErtek(quMaster, "IFTargy").toString(), ugyfel, jogiSzemely));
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
    FoszamSzerkesztes szerkesztes(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType);
    szerkesztes.ugyKezdes(u);

    const QList<FoszamProblema> problemak = szerkesztes.problems();
    const bool evHibas = std::any_of(problemak.cbegin(), problemak.cend(), [](const FoszamProblema &p) {
        return p.akadaly == IktatasAkadaly::SelejtezesiEvHibas;
    });
    if (!evHibas) {
        const QDate selejtezes = szerkesztes.selejtezesDatuma();
        mezoIr("IFSelejtezesdatuma", selejtezes.isValid() ? QVariant(selejtezes) : QVariant());
    }
    // The disposal year and the archive item come before the required fields, the rest after.
    const auto elobb = [](const FoszamProblema &p) {
        return p.akadaly == IktatasAkadaly::SelejtezesiEvHibas || p.akadaly == IktatasAkadaly::IrattariTetelHianyzik;
    };
    const auto elutasit = [this](const FoszamProblema &p) {
        szerkesztesUzenet(p.fajta, p.uzenet);
        szerkesztesHelye(p.mezo, p.ugyLap, p.iratLap);
        return false;
    };
    if (!problemak.isEmpty() && elobb(problemak.first()))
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

void TfrmFoszamosIktatas::szerkesztesUzenet(IktatasEredmeny::Fajta fajta, const QString &uzenet)
{
    if (uzenet.isEmpty())
        return;
    switch (fajta) {
    case IktatasEredmeny::Fajta::Figyelmeztetes: ShowWarningMessage(uzenet); break;
    case IktatasEredmeny::Fajta::Hiba: ShowErrorMessage(uzenet); break;
    default: ShowInformationMessage(uzenet); break;
    }
}

void TfrmFoszamosIktatas::szerkesztesHelye(const QString &mezo, std::optional<FoszamosUgyLap> ugyLapja,
                                           std::optional<FoszamosIratLap> iratLapja)
{
    Dataset *ds = nullptr;
    if (ugyLapja) {
        for (const auto &[lap, ertek] : ugyLapok())
            if (ertek == *ugyLapja)
                ugyLapra(lap);
        ds = quMaster;
    } else if (iratLapja) {
        // A page hidden for this document is not shown for its refusal.
        for (const auto &[lap, ertek] : iratLapok())
            if (ertek == *iratLapja && pageDetail->isTabVisible(pageDetail->indexOf(lap)))
                pageDetail->setCurrentWidget(lap);
        ds = quDetail;
    }
    if (ds && !mezo.isEmpty())
        FocusField(ds->findField(mezo));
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
    if (m_alszamSablon > 0
        && ShowConfirmationMessage(FoszamRogzitesSzoveg::AlszamSablonKerdes, MB_YESNO) == IDYES) {
        UjAlszamSablonbol(true);
        return;
    }
    UjAlszam();
}
