/*
 * Registers the documents of a collective: the upper list holds a year's collectives, the lower
 * one the chosen collective's documents with their data pages. The constructor builds queries,
 * fields, controls and actions; FormCreate then reads rights and settings and opens the data. A
 * year or book choice reloads the collectives and decides m_nyitott, from which vezerlok works out
 * what the user may do. New documents and resolutions are edited in quDetail, but AlszamMentes
 * hands the values to GyujtoszamosIktatasService and cancels the row. m_tolt marks writes by the
 * program, so that change and cancel handlers stand aside.
 */
#include "registry/ui/registration/GyujtoszamosIktatas.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Wait.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "registry/ui/registration/CsatoltAllomanyok.h"
#include "registry/model/registration/GyujtoFoszamService.h"
#include "registry/ui/registration/GyujtoKonyvek.h"
#include "registry/model/registration/IktSablonAtvetel.h"
#include "registry/model/registration/UgyPartner.h"
#include "registry/ui/registration/IktatasValasztok.h"
#include "registry/ui/registration/SablonAblak.h"
#include "registry/ui/registration/SablonAlszam.h"
#include "registry/model/archive/MakroKiertekelo.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"
#include "registry/ui/archive/Ugytipus.h"
#include "registry/ui/lists/IktToggleColumns.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/registers/UgyfelIkt.h"
#include "ui_GyujtoszamosIktatas.h"
#include "ui_GyujtoszamosIktatasFelso.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

namespace {

using GyF = IktValasztoFajta;

// The "..." pickers of the document's coded fields.
const QList<IktValaszto> &gyujtoszamosValasztok()
{
    // Built once and kept for the life of the program. The constructor's lambdas hold references
    // to these rows, so the list must stay static and must not change after the first call.
    static const QList<IktValaszto> t = [] {
        const auto sor = [](const char *akcio, const char *mezo, GyF fajta, const char *tabla, const char *combo,
                            const char *lista) {
            return IktValaszto{akcio, mezo, true, fajta, tabla, true, combo, lista};
        };
        // Each row ties an action name and a field to the combo on the page and the dataset behind
        // it; both are looked up by these strings, so renaming a control or a list means changing
        // the row too. The officer and the location rows carry no code table.
        return QList<IktValaszto>{
            sor("actEloado", "IAGyujtoEloado", GyF::Dolgozo, nullptr, "DBLCBEloado", "quEloado"),
            sor("actHataridoOka", "IAHataridoOka", GyF::KodTabla, "IktHatarIdoOka", "DBLCBHataridoOka",
                "quHataridoOka"),
            sor("actUgyiratJellege", "IAUgyiratJellege", GyF::KodTabla, "IktUgyiratJellege", "DBLCBUgyiratJellege",
                "quUgyiratJellege"),
            sor("actBekuldo", "IABekuldo", GyF::KodTabla, "IktBekuldo", "DBLCBBekuldo", "quBekuldo"),
            sor("actCimzett", "IACimzett", GyF::KodTabla, "IktCimzett", "DBLCBCimzett", "quCimzett"),
            sor("actHatTipus", "IAHatarozatTipusa", GyF::KodTabla, "IktHatarozatTipus", "DBLCBHatTipus", "quHatTipus"),
            sor("actHatForma", "IAHatFormaja", GyF::KodTabla, "IktHatarozatFormaja", "DBLCBHatForma", "quHatForma"),
            sor("actRegTev", "IARegTevekenyseg", GyF::KodTabla, "IktRegTevekenyseg", "DBLCBRegTev", "quRegTev"),
            sor("actHatHozoszerv", "IAHatHozoSzerv", GyF::ExpKodTabla, "IktHatarozatHozoSzerv", "DBLCBHatHozoSzerv",
                "quHatHozoSzerv"),
            sor("actHatTartalma", "IAHatTartalma", GyF::ExpKodTabla, "IktHatarozatTartalma", "DBLCBHatTartalma",
                "quHatTartalma"),
            sor("Aceljarasjellege", "IAGyujtoEljarasJellege", GyF::ExpKodTabla, "IktEljarasJellege",
                "DBLCBEljarasJellege", "quEljarasJellege"),
            sor("acfelfuggesztesoka", "IAfelfuggesztesoka", GyF::ExpKodTabla, "IktFelfuggesztoka", "DBLCBFelfOka",
                "quFelfOka"),
            sor("actUgyirathelye", "IAGyujtoUgyiratHelye", GyF::UgyiratHelye, nullptr, "DBLCBUgyiratHelye",
                "quUgyiratHelye"),
        };
    }();
    return t;
}

// A date field's value, however the engine gave it.
QDate gyujtoszamosDatum(const Dialect &d, const QVariant &v)
{
    // An invalid QDate stands for "no date" from here on: callers test isValid(). A timestamp
    // loses its time part, so 2024-03-05 14:30 becomes 2024-03-05; text other than blanks is left
    // to the dialect to read.
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.toString().trimmed().isEmpty())
        return {};
    return d.dateFromSql(v);
}

// The documents in their location's colour: a selected row takes the colour as its background and
// the colour XOR 7FFFFF as its text. The party column's hint is the party and its address; the
// collectives' archive-item column's hint the item's code and name.
class GyujtoszamosSzinDelegate : public IktToggleDelegate {
public:
    // The same delegate serves both grids. For the collectives (master) it hands the base the
    // narrower toggle test, and it switches the hint columns while leaving the location colour
    // out.
    GyujtoszamosSzinDelegate(DBGrid *grid, TfrmBaseZimra *form, bool master)
        : IktToggleDelegate(grid, form, master, master ? IsIktToggleFieldOnly : IsIktToggleField),
          m_grid(grid),
          m_master(master)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The option arrives const, so the colours go into a copy, which the base then paints
        // with.
        QStyleOptionViewItem opt(option);
        const Dataset *ds = m_grid->dataSource() ? m_grid->dataSource()->dataset() : nullptr;
        // The lookup is skipped for the collectives, which leaves f null and the colour 0. A
        // colour of 0 counts as "none" and keeps the grid's own palette.
        const Field *f = !m_master && ds && ds->isActive() ? ds->findField(QStringLiteral("UgyiratColor")) : nullptr;
        // Reads the row being painted, not the dataset's current row; value() would give all rows
        // the selected document's colour.
        const int szin = f ? f->valueAt(index.row()).toInt() : 0;
        if (szin != 0) {
            const QColor c = colorFromTColor(szin);
            opt.palette.setColor(QPalette::Text, c);
            opt.palette.setColor(QPalette::Highlight, c);
            opt.palette.setColor(QPalette::HighlightedText, colorFromTColor(InvertColor(szin, 0x800000)));
        }
        IktToggleDelegate::paint(painter, opt, index);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const Dataset *ds = m_grid->dataSource() ? m_grid->dataSource()->dataset() : nullptr;
        const Field *col = ds ? ds->findField(m_master ? QStringLiteral("IrattariKod") : QStringLiteral("UgyfNev"))
                              : nullptr;
        // The hint column is recognised by its header text, not by its index, so it is still found
        // when columns are moved or hidden. The test relies on the header showing the field's
        // display label.
        if (ds && ds->isActive() && col && index.isValid()
            && m_grid->model()->headerData(index.column(), Qt::Horizontal).toString() == col->displayLabel()) {
            const auto at = [&](const char *n) {
                const Field *x = ds->findField(QString::fromLatin1(n));
                return x ? x->valueAt(index.row()).toString() : QString();
            };
            // For a collective with code "U15" and name "Contracts" the hint reads "U15
            // Contracts"; for a document the party and the address are joined by " , ". A field
            // missing from the dataset gives an empty part.
            QToolTip::showText(event->globalPos(),
                               m_master ? at("IrattariKod") + QLatin1Char(' ') + at("IrattariMegnev")
                                        : at("UgyfNev") + QStringLiteral(" , ") + at("Nevteljescim"),
                               view);
            return true;
        }
        // Takes away a hint left from another cell before the base decides about its own.
        QToolTip::hideText();
        return IktToggleDelegate::helpEvent(event, view, option, index);
    }

private:
    DBGrid *m_grid;
    bool m_master;
};

// Shows a service result to the user: an error box for the kind Hiba, an information box for the
// rest. An empty message shows nothing, so callers may pass a result without checking its text.
void gyujtoszamosUzenet(const GyujtoszamosEredmeny &e)
{
    if (e.uzenet.isEmpty())
        return;
    if (e.fajta == GyujtoszamosEredmeny::Fajta::Hiba)
        ShowErrorMessage(e.uzenet);
    else
        ShowInformationMessage(e.uzenet);
}

// The document's party columns; the party not chosen is emptied.
const UgyPartnerOszlopok PartnerOszlopok{QStringLiteral("IAGyujtoUgyfelID"), QStringLiteral("IAGyujtoJogiSzemelyID"),
                                         QStringLiteral("kozosId"), QStringLiteral("IATargy"), QVariant()};

} // namespace

// Prepares everything that does not depend on rights, settings or the year, which FormCreate reads
// later. The order matters: fields come before the labels and bindings that look them up, and the
// page controls before they are bound.
TfrmGyujtoszamosIktatas::TfrmGyujtoszamosIktatas(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmGyujtoszamosIktatas"));
    setWindowTitle(GyujtoszamosSzoveg::Cim);
    SetTag(GyujtoszamosJog::Ablak);
    qukonyvev->setSql(QStringLiteral("SELECT DISTINCT IKEv AS FLEv FROM IktIktatoKonyv WHERE Aktiv = 1 "
                                     "ORDER BY IKEv DESC"));
    // The year is the window's own, not the year list's row.
    quMaster->setMasterSource(nullptr);
    const GyujtoFoszamService gy(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType);
    // A first form of the query, needed for the field setup. Whether the list is narrowed to one
    // book depends on a setting not read yet, so gyujtokOlvasasa sets the SQL again before
    // opening.
    quMaster->setSql(gy.ListaSql(false));
    quMaster->setKeyFields({QStringLiteral("IktFoszamID")});
    // Inside the constructor this helper hides the member function mester(). It makes the
    // collectives' columns read-only, as this window changes documents and not collectives.
    const auto mester = [this](const char *name, FieldKind kind, const char *label) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, kind == FieldKind::String ? 600 : 0)
            .setDisplayLabel(QString::fromUtf8(label))
            .setReadOnly(true);
    };
    mester("IFFoGyujto", FieldKind::Integer, "Gyűjtőszám");
    mester("IFTargy", FieldKind::String, "Tárgy");
    mester("ElintIdo", FieldKind::String, "Elintézési idő");
    mester("IrattariKod", FieldKind::String, "Irattári tételszám");
    mester("foszamallapotneve", FieldKind::String, "Állapot");
    mester("IrattariMegnev", FieldKind::String, "Irattári tétel megnevezés").setVisible(false);
    // Columns the user does not see but the code needs: mester() reads the key, the state and the
    // processing time from them, and without the fields it would return null.
    for (const char *f : {"IktFoszamID", "IFEv", "IFIktatoKonyvID", "IFGyujtoElintIdo", "IktAllapotID", "Aktiv"})
        quMaster->addField(QString::fromLatin1(f), FieldKind::Integer).setVisible(false).setReadOnly(true);

    const GyujtoszamosIktatasService sv = service();
    quDetail->setSql(sv.AlszamListaSql());
    // Rows are written by the service only; the table makes the list editable.
    quDetail->setUpdateTable(QStringLiteral("IktAlszam"), {QStringLiteral("IktAlszamID")});
    quDetail->setKeyFields({QStringLiteral("IktAlszamID")});
    // Returns the field itself, so that the lines below can chain read-only and visibility
    // settings onto it.
    const auto iratMezo = [this](const char *name, FieldKind kind, const char *label, int size = 0) -> Field & {
        return quDetail->addField(QString::fromLatin1(name), kind, size).setDisplayLabel(QString::fromUtf8(label));
    };
    iratMezo("IAAlszam", FieldKind::Integer, "Alszám");
    iratMezo("UgyfNev", FieldKind::String, "Ügyfél", 150).setReadOnly(true);
    iratMezo("Nevteljescim", FieldKind::String, "Teljes cím", 300).setReadOnly(true).setVisible(false);
    iratMezo("IATargy", FieldKind::String, "Tárgy", 150);
    iratMezo("IABeerkezesideje", FieldKind::Date, "Beérkezés");
    iratMezo("Alszamallapotneve", FieldKind::String, "Állapot", 50).setReadOnly(true);
    iratMezo("ElintezesHatarido", FieldKind::Date, "Határidő");
    iratMezo("IAElintezve", FieldKind::Date, "Elintézve");
    iratMezo("IAHivatkozasiSzam", FieldKind::String, "Hivatkozási szám", 50).setVisible(false);
    // Has no database column: onCalcFields below fills it from the dates of the row.
    quDetail->addCalcField(QStringLiteral("HatraVanNap"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("HátraVanNap"));
    // The service names the columns it saves, and AlszamMentes collects its values from fields of
    // the same names. Those not added above are added here hidden; a column without a field would
    // be left out of the save.
    for (const QString &o : GyujtoszamosIktatasService::Oszlopok())
        if (!quDetail->findField(o))
            quDetail->addField(o).setVisible(false);
    for (const char *f : {"IktAlszamID", "IktFoszamID", "Aktiv", "ElintIdo", "ElintNapSzam", "alszamallapotcolor",
                          "UgyiratHely", "UgyiratColor", "JSzNev", "Forma", "SZNev", "CTelepulesID", "TelepulesNev",
                          "CUtcaID", "UtcaNev", "CHazSzam", "IAHatarido", "RogzitoID", "RogzitesDatuma"})
        quDetail->addField(QString::fromLatin1(f)).setVisible(false);
    // Must follow the two loops above, since fieldByName expects the fields to exist. The labels
    // of the suspension fields are also copied to the page further down.
    for (const auto &[mezo, cimke] : std::initializer_list<std::pair<const char *, const char *>>{
             {"IAGyujtoEloado", "Előadó"},
             {"kozosId", "Ügyfél"},
             {"IAUgyiratJellege", "Ügyirat jellege"},
             {"IAGyujtoUgyiratHelye", "Ügyirat helye"},
             {"IAUgyiratDatuma", "Ügyirat dátuma"},
             {"IAfelfuggesztesidotol", "Felfüggesztési idő kezdete"},
             {"IAfelfuggesztesidoig", "Felfüggesztési idő vége"},
             {"IAfelfuggesztesoka", "Felfüggesztés oka"}})
        quDetail->fieldByName(QString::fromLatin1(mezo))->setDisplayLabel(QString::fromUtf8(cimke));
    // Works out the days left for a row from arrival, allowed days, suspension and resolution
    // date. The reference day is the registration date of the context, not the clock. A null
    // ElintNapSzam is passed on as 0.
    quDetail->onCalcFields = [](Dataset &ds) {
        const Dialect &d = ds.dialect();
        const auto datum = [&](const char *n) {
            return gyujtoszamosDatum(d, ds.fieldByName(QString::fromLatin1(n))->value());
        };
        ds.fieldByName(QStringLiteral("HatraVanNap"))
            ->setValue(GyujtoszamosIktatasService::HatraVanNap(
                datum("IABeerkezesideje"), ds.fieldByName(QStringLiteral("ElintNapSzam"))->value().toInt(),
                datum("IAfelfuggesztesidotol"), datum("IAfelfuggesztesidoig"), datum("IAElintezve"),
                tavrinContext().GetIktatasDatuma()));
    };

    // --- the lists ---
    const auto lista = [this](const char *name, const QString &sql) {
        DataSource *source = nullptr;
        return SablonAblak::Lista(this, quMaster, name, sql, source);
    };
    // Placeholder SQL: konyvekOlvasasa replaces it with the form that fits the user's right and
    // opens the list with its parameters.
    quIktatoKonyv = lista("quIktatoKonyv", gy.KonyvSql(true));
    quNev = lista("quNev", sv.NevListaSql());
    // quEloado and quUgyiratHelye get queries of their own here. The picker loop further down
    // finds them by name and reuses them instead of creating a list from its row.
    quEloado = lista("quEloado",
                     QStringLiteral("SELECT DolgozoID AS ID, DolgozoNev AS Megnevezes FROM Dolgozo "
                                    "WHERE Aktiv = 1 AND TipusID = 1 ORDER BY DolgozoNev"));
    quElintIdo = lista("quElintIdo", GyujtoFoszamService::ElintIdoSql());
    quUgyiratHelye = lista("quUgyiratHelye",
                           QStringLiteral("SELECT ID, Megnevezes, Color FROM IktUgyiratHelye "
                                          "ORDER BY Megnevezes"));
    quFoszamallapot = lista("quFoszamallapot", QStringLiteral("SELECT * FROM IKTFoszamallapot"));
    quAlszamallapot = lista("quAlszamallapot", QStringLiteral("SELECT * FROM IktAlszamallapot"));

    // --- book above the list ---
    Ui::TfrmGyujtoszamosIktatasFelso felso;
    plGyujtoszamosFelso = new QWidget;
    felso.setupUi(plGyujtoszamosFelso);
    lbIktatoKonyv = felso.lbIktatoKonyv;
    dblcbIktatoKonyv = felso.dblcbIktatoKonyv;
    insertIntoBox(plMaster, 0, plGyujtoszamosFelso);
    // Drops the handlers this object already has on the year box. Otherwise the base window's
    // handling of a year change would run beside EvValasztas.
    disconnect(cbEv, &QComboBox::activated, this, nullptr);
    // The item data carries the year. An entry without one converts to 0, which EvValasztas treats
    // as an empty choice.
    connect(cbEv, &QComboBox::activated, this, [this](int i) { EvValasztas(cbEv->itemData(i).toInt()); });
    connect(dblcbIktatoKonyv, &QComboBox::activated, this, [this](int i) { KonyvValasztas(i); });

    // --- the pages ---
    Ui::TfrmGyujtoszamosIktatas::setupUi(pageDetail);
    edHatraVanNap->setReadOnly(true);
    frCsatoltAllomanyok->setDataSource(dsDetail, QStringLiteral("IAMellekletek"));
    // Binds a control to one field of the current document: the source first, then the field name.
    // It is generic because the date, text and memo controls share no type named here.
    const auto kot = [this](auto *control, const char *field) {
        control->setDataSource(dsDetail);
        control->setDataField(QString::fromLatin1(field));
    };
    kot(DBEAlszam, "IAAlszam");
    DBEAlszam->setReadOnly(true);
    kot(DBETargy, "IATargy");
    DBETargy->setMaxLength(150);
    kot(DTPBeerkezes, "IABeerkezesideje");
    kot(DTPUgyiratDatuma, "IAUgyiratDatuma");
    kot(DTPHatarido, "ElintezesHatarido");
    kot(DBEHivatkozasiSzam, "IAHivatkozasiSzam");
    DBEHivatkozasiSzam->setMaxLength(50);
    kot(DTPFelfTol, "IAfelfuggesztesidotol");
    kot(DTPFelfIg, "IAfelfuggesztesidoig");
    kot(DBMMellekletek, "IAMellekletek");
    kot(DBMMegjegyzes, "IAMegjegyzes");
    kot(DTPElintezve, "IAElintezve");
    // The three suspension labels take the fields' labels.
    lbFelfTol->setText(quDetail->fieldByName(QStringLiteral("IAfelfuggesztesidotol"))->displayLabel());
    lbFelfIg->setText(quDetail->fieldByName(QStringLiteral("IAfelfuggesztesidoig"))->displayLabel());
    lbFelfOka->setText(quDetail->fieldByName(QStringLiteral("IAfelfuggesztesoka"))->displayLabel());
    SablonAblak::Kot(DBLCBElintIdo, new DataSource(quElintIdo, this), dsDetail, "IAElintIdo");
    DBLCBNev->bindLookup(new DataSource(quNev, this), QStringLiteral("KOZOSID"), QStringLiteral("NevTeljesCim"),
                         dsDetail, QStringLiteral("kozosId"));
    connect(DBLCBNev, &QComboBox::activated, this, [this] {
        // The close-up: a legal person by a negative id, else a client.
        const qint64 kozos = irat("kozosId").toLongLong();
        iratIr("IAGyujtoUgyfelID", kozos > 0 ? QVariant(kozos) : QVariant());
        iratIr("IAGyujtoJogiSzemelyID", kozos < 0 ? QVariant(-kozos) : QVariant());
    });

    // --- the actions ---
    ActionList1->addActions({actUjalszam, actUjAlszamKozvetlen, actUjAlszamSablon, ActUjalszampostazo, Actcsoportos,
                             actElintezes, actDetailTorles, actAtvezetes, ActNyomtatvany, Acadatlap, Acbadatlap,
                             actUgyfelek, actSzeUgyfelek, actJogiSzemelyek, Acdetailpanelvisible,
                             acDetailclientnotvisible});
    // Goes through executeDataSetAction, so the button and the list's own insert action follow the
    // same path: a menu of ways to insert, or a direct insert when there is just one.
    connect(actUjalszam, &QAction::triggered, this, [this] { executeDataSetAction(aInsertDetailDS); });
    connect(actUjAlszamKozvetlen, &QAction::triggered, this, [this] { UjAlszam(); });
    connect(actUjAlszamSablon, &QAction::triggered, this, [this] { UjAlszamSablonbol(); });
    connect(ActUjalszampostazo, &QAction::triggered, this, [this] { UjAlszamBejott(); });
    connect(Actcsoportos, &QAction::triggered, this, [this] { ActcsoportosExecute(); });
    popupUj = new QMenu(this);
    popupUj->setObjectName(QStringLiteral("popupUj"));
    for (QAction *a : {actUjAlszamKozvetlen, actUjAlszamSablon, ActUjalszampostazo, Actcsoportos})
        popupUj->addAction(a);
    // The group wizard's entry stays hidden while no run is registered.
    Actcsoportos->setVisible(bool(KotegeltIktatas));

    connect(actElintezes, &QAction::triggered, this, [this] { actElintezesExecute(); });
    sb_elintezve = new QToolButton;
    sb_elintezve->setObjectName(QStringLiteral("sb_elintezve"));
    sb_elintezve->setDefaultAction(actElintezes);
    insertIntoBox(plDetailBottom, 0, sb_elintezve);
    connect(actDetailTorles, &QAction::triggered, this, [this] { actDetailTorlesExecute(); });
    connect(actAtvezetes, &QAction::triggered, this, [this] { actAtvezetesExecute(); });
    popupDetail->addAction(actDetailTorles);
    popupDetail->addAction(actAtvezetes);
    // The data sheets of a collective's document: "C" its "A" sheet, "D" its "B" sheet; shown once
    // the registry's data-sheet dialog is registered.
    connect(ActNyomtatvany, &QAction::triggered, this, [this] {
        // The action can be triggered without its button, so its visibility, as set by vezerlok,
        // is tested again before the menu is opened under the button.
        if (ActNyomtatvany->isVisible())
            popupNyomtatvany->popup(sb_nyomtatvany->mapToGlobal(QPoint(0, sb_nyomtatvany->height())));
    });
    connect(Acadatlap, &QAction::triggered, this, [this] { AdatlapExecute(QStringLiteral("C")); });
    connect(Acbadatlap, &QAction::triggered, this, [this] { AdatlapExecute(QStringLiteral("D")); });
    popupNyomtatvany = new QMenu(this);
    popupNyomtatvany->setObjectName(QStringLiteral("popupNyomtatvany"));
    popupNyomtatvany->addAction(Acadatlap);
    popupNyomtatvany->addAction(Acbadatlap);
    sb_nyomtatvany = new QToolButton;
    sb_nyomtatvany->setObjectName(QStringLiteral("sb_nyomtatvany"));
    sb_nyomtatvany->setDefaultAction(ActNyomtatvany);
    insertIntoBox(plDetailBottom, 1, sb_nyomtatvany);
    for (QAction *a : {Acadatlap, Acbadatlap})
        a->setVisible(bool(iktNyomtatvanyok().ShowIktAdatlap2007Dlg));

    connect(actUgyfelek, &QAction::triggered, this, [this] {
        // A party can be put into the row only while a document is being edited; at other times
        // the menu would offer choices without effect.
        if (quDetail->isEditing())
            popupUgyfel->popup(QCursor::pos());
    });
    connect(actSzeUgyfelek, &QAction::triggered, this, [this] { actSzeUgyfelekExecute(); });
    connect(actJogiSzemelyek, &QAction::triggered, this, [this] { actJogiSzemelyekExecute(); });
    popupUgyfel = new QMenu(this);
    popupUgyfel->addAction(actSzeUgyfelek);
    popupUgyfel->addAction(actJogiSzemelyek);
    // The picker button goes into the grid cell right after the name box. If the box starts in
    // column 1 and spans 2 columns, the button lands in column 3. With another kind of layout no
    // button is made.
    if (auto *grid = qobject_cast<QGridLayout *>(TSFoadatok->layout())) {
        int row = 0, col = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(DBLCBNev), &row, &col, &rs, &cs);
        auto *b = new QToolButton(TSFoadatok);
        b->setObjectName(QStringLiteral("btnUgyfelek"));
        b->setDefaultAction(actUgyfelek);
        grid->addWidget(b, row, col + cs);
    }

    connect(Acdetailpanelvisible, &QAction::triggered, this, [this] { AdatokMutat(true); });
    connect(acDetailclientnotvisible, &QAction::triggered, this, [this] { AdatokMutat(false); });
    popupDetail->addAction(Acdetailpanelvisible);
    popupDetail->addAction(acDetailclientnotvisible);
    connect(dbgDetail, &QAbstractItemView::doubleClicked, this, [this] { AdatokMutat(true); });

    // The code lists and their pickers.
    const Dialect &d = quMaster->dialect();
    for (const IktValaszto &v : gyujtoszamosValasztok()) {
        auto *combo = pageDetail->findChild<DBLookupComboBox *>(QString::fromLatin1(v.combo));
        Dataset *l = findChild<Dataset *>(QString::fromLatin1(v.lista));
        // Reuses a list already made under this name and creates one from the picker row
        // otherwise. FormCreate later opens these lists along with the others, finding them as
        // children of the window.
        if (!l)
            l = lista(v.lista, iktValasztoListaSql(d, v));
        // Extended code tables show their kodmegnevezes column and the other kinds the plain name;
        // the stored value is the ID in both cases.
        if (combo)
            combo->bindLookup(new DataSource(l, this), QStringLiteral("ID"),
                              v.fajta == GyF::ExpKodTabla ? QStringLiteral("kodmegnevezes")
                                                          : QStringLiteral("Megnevezes"),
                              dsDetail, QString::fromLatin1(v.mezo));
        QAction *a = ActionList1->addAction(QString::fromLatin1(v.akcio), QStringLiteral("..."));
        // Captures the row by reference, which is sound only because the picker table is static
        // and outlives the window.
        connect(a, &QAction::triggered, this, [this, &v] { valasztoExecute(v); });
        // The pickers are enabled while a document is being edited. The check is repeated in
        // valasztoExecute for calls that do not come from the button.
        ActionList1->setOnUpdate(a, [this](QAction *x) { x->setEnabled(valasztoEngedve()); });
        iktValasztoGomb(combo, a, QString::fromLatin1(v.akcio));
    }
    for (QAction *a : {actUgyfelek, actSzeUgyfelek, actJogiSzemelyek})
        ActionList1->setOnUpdate(a, [this](QAction *x) { x->setEnabled(valasztoEngedve()); });

    dbgMaster->setItemDelegate(new GyujtoszamosSzinDelegate(dbgMaster, this, true));
    dbgDetail->setItemDelegate(new GyujtoszamosSzinDelegate(dbgDetail, this, false));
    // One checkable entry per column of the documents' grid.
    popupDetail->addSeparator();
    for (const char *n : {"IAAlszam", "UgyfNev", "Nevteljescim", "IATargy", "IABeerkezesideje", "Alszamallapotneve",
                          "ElintezesHatarido", "IAElintezve", "IAHivatkozasiSzam", "HatraVanNap"}) {
        Field *f = quDetail->fieldByName(QString::fromLatin1(n));
        QAction *a = popupDetail->addAction(f->displayLabel() + QStringLiteral(" oszlop megjelenítése"));
        a->setObjectName(QStringLiteral("oszlop_") + f->fieldName());
        a->setCheckable(true);
        // Set before toggled is connected, so the initial state does not trigger a refresh of the
        // list while the window is still being built.
        a->setChecked(f->isVisible());
        // Keeps the field's name rather than its pointer and looks the field up at each toggle.
        // The filter row has to be rebuilt because its cells follow the visible columns.
        connect(a, &QAction::toggled, this, [this, name = f->fieldName()](bool on) {
            if (Field *mezo = quDetail->findField(name)) {
                mezo->setVisible(on);
                detailPane()->rebuildFilterRow = true;
                ListRefresh(*detailPane());
            }
        });
    }
}

TfrmGyujtoszamosIktatas::~TfrmGyujtoszamosIktatas() = default;

// Makes a fresh service for each call from the current connection, title and user, so no state is
// carried from one operation to the next.
GyujtoszamosIktatasService TfrmGyujtoszamosIktatas::service() const
{
    return GyujtoszamosIktatasService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType);
}

// Without a data module there is nobody to ask, and the answer is no.
bool TfrmGyujtoszamosIktatas::jog(int jogID) const
{
    return DataModule1 && DataModule1->IsActiveFunction(UserID(), jogID);
}

QVariant TfrmGyujtoszamosIktatas::mester(const char *mezo) const
{
    // Gives null instead of failing when the list is closed or empty or has no such field. Callers
    // converting the result then get 0 or an empty string.
    const Field *f = quMaster->isActive() && !quMaster->isEmpty() ? quMaster->findField(QString::fromLatin1(mezo))
                                                                  : nullptr;
    return f ? f->value() : QVariant();
}

QVariant TfrmGyujtoszamosIktatas::irat(const char *mezo) const
{
    // The editing test comes first so that a document being inserted into a still empty collective
    // can be read too.
    const Field *f = quDetail->isActive() && (quDetail->isEditing() || !quDetail->isEmpty())
        ? quDetail->findField(QString::fromLatin1(mezo))
        : nullptr;
    return f ? f->value() : QVariant();
}

void TfrmGyujtoszamosIktatas::iratIr(const char *mezo, const QVariant &ertek)
{
    // Writes a value on behalf of the program. m_tolt keeps ListDataChange from recomputing the
    // deadline for each written field; a caller that sets the arrival date or the processing time
    // calls hataridoUjra once itself. The rollback restores the previous value, so nested use is
    // fine. Unknown names are ignored.
    if (Field *f = quDetail->findField(QString::fromLatin1(mezo))) {
        const QScopedValueRollback tolt(m_tolt, true);
        f->setValue(ertek);
    }
}

QString TfrmGyujtoszamosIktatas::iratSzam() const
{
    // The document's number as shown to users and written to the view log: collective 12 and
    // document 3 give "12/3".
    return mester("IFFoGyujto").toString() + QLatin1Char('/') + irat("IAAlszam").toString();
}

qint64 TfrmGyujtoszamosIktatas::KivalasztottKonyv() const
{
    // While the selector is hidden the first book counts, whatever the combo's index is. An empty
    // combo fails the range test for both cases and gives 0.
    const int i = EgyIktatoKonyvLatszodik ? dblcbIktatoKonyv->currentIndex() : 0;
    return i >= 0 && i < dblcbIktatoKonyv->count() ? dblcbIktatoKonyv->itemData(i).toLongLong() : 0;
}

// ---------------------------------------------------------------------------
// Opening, year and book

void TfrmGyujtoszamosIktatas::FormCreate(QObject *Sender)
{
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."));
    const WaitingScope varakozasVege;
    TfrmBaseMasterDetailZimraIkt::FormCreate(Sender);
    SetCanInsert(false);
    SetCanModify(false);
    SetConfirmDelete(false);
    // Documents are marked deleted through "Töröl", never removed.
    SetCanDeleteDetail(false);
    SetVisibleMasterSaveas(true);
    SetVisibleDetailSaveas(true);
    SetVisibleFileDetailImport(false);
    SetMasterSort(1);
    SetDetailSort(1);
    // The rights are read before any data: the one for all books decides which books
    // konyvekOlvasasa loads, and the other two feed vezerlok.
    m_jog11011 = jog(GyujtoszamosJog::Ablak);
    m_jog11012 = jog(GyujtoszamosJog::Torles);
    m_jog11047 = jog(GyujtoszamosJog::MindenKonyv);
    const SettingsKey beallitas = SettingsKey::program(programRegistryKeyName());
    EgyIktatoKonyvLatszodik = beallitas.readBool(ProgramSettingsSection, QStringLiteral("EgyIktatoKonyvLatszodik"),
                                                 false);
    Adatokviewlogolas = beallitas.readBool(ProgramSettingsSection, QStringLiteral("Adatokviewlogolas"), false);
    // The location for resolved documents applies only when its switch is on; 0 means none was
    // set. AlszamMentes passes it to the service.
    UtolsoElintezveHely = beallitas.readBool(ProgramSettingsSection,
                                             QStringLiteral("UtolsoElintezveUgyiratHelyeChecked"), false)
        ? beallitas.readInteger(ProgramSettingsSection, QStringLiteral("UtolsoElintezveUgyiratHelyeKey"), 0)
        : 0;
    // The reads share one block, so a failing one ends the rest. Year first, then books, because
    // the book query takes m_ev as its parameter.
    TryDatabase([&] {
        Waiting(QStringLiteral("Iktatott évek ........"));
        m_ev = tavrinContext().GetIktatasDatuma().year();
        Ev = m_ev;
        OpenYears();
        cbEv->setCurrentIndex(cbEv->findData(m_ev));
        pageDetail->setCurrentWidget(TSFoadatok);
        Waiting(QStringLiteral("Iktatókönyv beállítása ........"));
        konyvekOlvasasa();
        // Opens the remaining lookup lists. The two main lists and the year list are read
        // elsewhere, and the book list needs parameters and has just been loaded. vezerlok depends
        // on the two state lists being open: from a closed one it reads no permission.
        for (Dataset *l : findChildren<Dataset *>())
            if (l != quMaster && l != quDetail && l != qukonyvev && l != quIktatoKonyv && !l->isActive())
                l->open();
        Waiting(QStringLiteral("Sablonok beolvasása ........"));
        m_sablonDb = runScalar(quMaster->database(), QStringLiteral("SELECT COUNT(*) AS DB FROM IktSablonAlszam"))
                         .toInt();
        Waiting(QStringLiteral("Bejövő küldemények beolvasása ........"));
        m_postaDb = runScalar(quMaster->database(),
                              QStringLiteral("SELECT COUNT(*) FROM IktPostazo WHERE PIktatva = 0 AND PEv = ?"), {m_ev})
                        .toInt();
    });
    lbIktatoKonyv->setVisible(EgyIktatoKonyvLatszodik);
    dblcbIktatoKonyv->setVisible(EgyIktatoKonyvLatszodik);
    // Without templates the template entry goes; without waiting consignments (or their picker)
    // the consignment entry.
    actUjAlszamSablon->setVisible(m_sablonDb > 0);
    ActUjalszampostazo->setVisible(bool(BejottValaszto) && m_postaDb > 0);
    // Needs the settings, the rights and the filled book combo from above, since the query and the
    // open or closed decision use them.
    gyujtokOlvasasa();
    // With view logging on, the data panel starts hidden, so that showing a document is a
    // deliberate step that passes through AdatokMutat.
    AdatokMutat(!Adatokviewlogolas);
}

// Keeps the default case officer between sessions. Reading stores the ID for UjAlszam, with 0 for
// none; writing saves the ID of the officer list's current row. If that list is closed or empty,
// nothing is written and the earlier setting stays.
void TfrmGyujtoszamosIktatas::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimraIkt::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    if (bRead) {
        DefaultEloado = riName.readInteger(section, QStringLiteral("DefaultEloado"), 0);
        return;
    }
    if (quEloado && quEloado->isActive() && !quEloado->isEmpty())
        riName.writeInteger(section, QStringLiteral("DefaultEloado"),
                            quEloado->fieldByName(QStringLiteral("ID"))->value().toInt());
}

void TfrmGyujtoszamosIktatas::konyvekOlvasasa()
{
    // The right for all books is passed as the "minden" argument; without it the list holds the
    // user's own books. The first book becomes the chosen one, so a year change also resets the
    // book.
    GyujtoKonyvekToltese(
        quIktatoKonyv, dblcbIktatoKonyv,
        GyujtoFoszamService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType), m_ev,
        m_jog11047, UserID());
}

void TfrmGyujtoszamosIktatas::nyitottDontes()
{
    // Starts from closed: if the year cannot be read, the window stays read-only. The chosen book
    // is then looked up in quIktatoKonyv, so the book list must already belong to the current
    // year.
    bool nyitott = false;
    TryDatabase([&] {
        nyitott = !GyujtoFoszamService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType)
                       .EvLezart(m_ev);
    });
    m_nyitott = GyujtoKonyvNyitott(quIktatoKonyv, KivalasztottKonyv(), nyitott);
}

// Reloads the collectives for the current year and, if the selector is in use, the current book.
// Both choice handlers and FormCreate end up here.
void TfrmGyujtoszamosIktatas::gyujtokOlvasasa()
{
    const GyujtoFoszamService gy(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType);
    quMaster->close();
    quMaster->setSql(gy.ListaSql(EgyIktatoKonyvLatszodik));
    quMaster->setParam(QStringLiteral("EV"), m_ev);
    // The parameter is set only together with the SQL form for one book, chosen by the same
    // setting two lines up.
    if (EgyIktatoKonyvLatszodik)
        quMaster->setParam(QStringLiteral("KONYV"), KivalasztottKonyv());
    // Decided before the list is opened, because ListAfterOpen calls vezerlok, which would
    // otherwise work with the open or closed state of the previous year or book.
    nyitottDontes();
    RefreshMaster();
    vezerlok();
}

void TfrmGyujtoszamosIktatas::EvValasztas(int ev)
{
    if (ev <= 0) {
        // An empty choice puts the previous year back.
        cbEv->setCurrentIndex(cbEv->findData(m_ev));
        return;
    }
    // Stored first, since the book query, the collective query and the closed test all read m_ev.
    m_ev = ev;
    // Remembered so that the user stays on the same data page while the lists are read again.
    const int lap = pageDetail->currentIndex();
    TryDatabase([&] { konyvekOlvasasa(); });
    gyujtokOlvasasa();
    pageDetail->setCurrentIndex(lap);
}

void TfrmGyujtoszamosIktatas::KonyvValasztas(int index)
{
    // Lets other code choose a book as well. It cannot loop back here, as QComboBox sends
    // activated only for a choice made by the user.
    dblcbIktatoKonyv->setCurrentIndex(index);
    gyujtokOlvasasa();
}

// ---------------------------------------------------------------------------
// Control states

void TfrmGyujtoszamosIktatas::vezerlok()
{
    // The list events lead here and may come before the constructor has created the actions and
    // panels.
    if (!quMaster || !quDetail || !Acdetailpanelvisible)
        return;
    const bool bongesz = !quDetail->isEditing() && !quMaster->isEditing();
    const bool vanGyujto = quMaster->isActive() && !quMaster->isEmpty();
    const bool vanIrat = vanGyujto && quDetail->isActive() && !quDetail->isEmpty();
    // A deleted document stays in the list with Aktiv 0; it can be restored but not changed,
    // lifted out or resolved.
    const bool torolt = vanIrat && irat("Aktiv").toInt() == 0;
    // Frozen during an edit. Otherwise typing or clearing the resolution date would make the
    // resolution page and the button come and go under the user's hands.
    if (!quDetail->isEditing())
        m_elintezett = vanIrat && gyujtoszamosDatum(quDetail->dialect(), irat("IAElintezve")).isValid();
    // Reads one permission flag from a state list. A closed list, a null state, an unknown state
    // or a missing column all count as "not allowed". The call moves the state list's current row.
    const auto jelzo = [](Dataset *allapot, const char *kulcs, const QVariant &id, const char *oszlop) {
        if (!allapot || !allapot->isActive() || id.isNull() || !allapot->locate(QString::fromLatin1(kulcs), id))
            return false;
        const Field *f = allapot->findField(QString::fromLatin1(oszlop));
        return f && f->value().toInt() != 0;
    };
    const QVariant gyAllapot = mester("IktAllapotID");
    const QVariant alAllapot = irat("IktAlszamAllapotID");
    const bool gyModosithatoIrat = jelzo(quFoszamallapot, "IktAllapotID", gyAllapot, "CanModifyDetail");
    const bool gyTorolheto = jelzo(quFoszamallapot, "IktAllapotID", gyAllapot, "CanDelete");
    const bool alModosithato = jelzo(quAlszamallapot, "IktAlszamAllapotID", alAllapot, "CanModify");
    const bool alTorolheto = jelzo(quAlszamallapot, "IktAlszamAllapotID", alAllapot, "CanDelete");

    const bool nyitott = m_nyitott && m_jog11011;
    SetCanInsertDetail(nyitott && gyModosithatoIrat && vanGyujto && bongesz);
    // A live document can be modified in two ways: when window, document state and collective
    // state all permit it, or while m_zartModositas is set for a resolution in a closed window. In
    // a closed year with m_zartModositas false the result is false even if both state flags are
    // set.
    SetCanModifyDetail(vanIrat && !torolt && (m_zartModositas || (nyitott && alModosithato && gyModosithatoIrat)));
    // Hidden when the year, book or state forbids new documents, but merely greyed when there is
    // no collective to add one to.
    actUjalszam->setVisible(nyitott && bongesz && gyModosithatoIrat);
    actUjalszam->setEnabled(vanGyujto);
    Actcsoportos->setVisible(bool(KotegeltIktatas));
    Actcsoportos->setEnabled(bool(KotegeltIktatas) && nyitott && bongesz && gyModosithatoIrat && vanGyujto);
    // The document's own CanDelete flag matters for deleting only; a document already deleted may
    // be restored whatever that flag says. The collective's flag is needed in both cases.
    actDetailTorles->setVisible(nyitott && m_jog11012 && vanIrat && gyTorolheto && (alTorolheto || torolt));
    actDetailTorles->setText(torolt ? QStringLiteral("Visszaállítás") : QStringLiteral("Töröl"));
    actAtvezetes->setVisible(nyitott && vanIrat);
    actAtvezetes->setEnabled(bongesz && !torolt);
    // Resolving: an unresolved live document while browsing (in a closed window too).
    actElintezes->setVisible(m_jog11011 && vanIrat && !torolt && !m_elintezett && bongesz);
    sb_elintezve->setVisible(actElintezes->isVisible());
    // The page shows for documents with a resolution date and also during the resolving edit, when
    // the date is not saved yet.
    pageDetail->setTabVisible(pageDetail->indexOf(TSElintezes), m_elintezett || m_elintezes);
    // Showing and hiding the panel are a pair: while browsing, one of the two entries is offered,
    // depending on the panel's present state.
    Acdetailpanelvisible->setVisible(bongesz && !plDetailClient->isVisible());
    acDetailclientnotvisible->setVisible(bongesz && plDetailClient->isVisible());
    ActNyomtatvany->setVisible(bool(iktNyomtatvanyok().ShowIktAdatlap2007Dlg) && vanIrat && bongesz);
    sb_nyomtatvany->setVisible(ActNyomtatvany->isVisible());
}

void TfrmGyujtoszamosIktatas::AdatlapExecute(const QString &lap)
{
    // Opens the sheet named by lap for the current document. An edit in progress blocks it,
    // because the dialog gets just the document's ID and would not see unsaved values.
    const auto &dlg = iktNyomtatvanyok().ShowIktAdatlap2007Dlg;
    if (!dlg || quDetail->isEditing() || quMaster->isEditing() || irat("IktAlszamID").isNull())
        return;
    dlg(this, UserID(), irat("IktAlszamID").toLongLong(), lap);
}

void TfrmGyujtoszamosIktatas::AdatokMutat(bool on)
{
    plDetailClient->setVisible(on);
    dbgDetail->setToolTip(on ? GyujtoszamosSzoveg::AdatokElrejthetok : GyujtoszamosSzoveg::AdatokMegjelenitese);
    // A view is logged when the panel is shown for an existing document with the setting on.
    // During an edit nothing is logged, as the row may not be saved yet and has no final number.
    if (on && Adatokviewlogolas && !quDetail->isEditing() && quDetail->isActive() && !quDetail->isEmpty()) {
        TryDatabase([&] { service().MegtekintesNaplo(iratSzam()); });
    }
    vezerlok();
}

bool TfrmGyujtoszamosIktatas::CanClose()
{
    // A collective being inserted blocks closing with a message; for the other states the base
    // window decides.
    if (quMaster->state() == DatasetState::Insert) {
        ShowInformationMessage(GyujtoszamosSzoveg::BezarasTiltva);
        return false;
    }
    return TfrmBaseMasterDetailZimraIkt::CanClose();
}

void TfrmGyujtoszamosIktatas::ListAfterOpen(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterOpen(pane);
    vezerlok();
}

void TfrmGyujtoszamosIktatas::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterScroll(pane);
    // Refreshes what is not bound to a field: the two tooltips and the box of remaining days. A
    // null day count clears the box, so it does not show the previous document's number.
    if (&pane == detailPane() && quDetail->isActive() && !quDetail->isEmpty()) {
        DBETargy->setToolTip(irat("IATargy").toString());
        DBLCBNev->setToolTip(irat("UgyfNev").toString() + QLatin1Char(' ') + irat("TelepulesNev").toString()
                             + QLatin1Char(' ') + irat("UtcaNev").toString() + QLatin1Char(' ')
                             + irat("CHazSzam").toString());
        const QVariant nap = irat("HatraVanNap");
        edHatraVanNap->setText(nap.isNull() ? QString() : nap.toString());
    } else if (&pane != detailPane() && Adatokviewlogolas && plDetailClient->isVisible()) {
        plDetailClient->setVisible(false);
    }
    vezerlok();
}

void TfrmGyujtoszamosIktatas::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListStateChange(pane);
    vezerlok();
}

void TfrmGyujtoszamosIktatas::ListDataChange(ListPane &pane, Field *field)
{
    TfrmBaseMasterDetailZimraIkt::ListDataChange(pane, field);
    // Reacts to the user's own edits of a document only. Without the m_tolt test, filling a new
    // row would compute the deadline several times from half-filled data. A null field means no
    // single field changed.
    if (m_tolt || &pane != detailPane() || !field || !quDetail->isEditing())
        return;
    // Field names are compared without case, as database engines may return column names in a
    // different case. The deadline depends on these two fields.
    const QString n = field->fieldName();
    if (n.compare(QLatin1String("IABeerkezesideje"), Qt::CaseInsensitive) == 0
        || n.compare(QLatin1String("IAElintIdo"), Qt::CaseInsensitive) == 0)
        hataridoUjra();
}

void TfrmGyujtoszamosIktatas::hataridoUjra()
{
    // Recomputes the deadline and the days left from the values in the row, saved or not. The
    // deadline is written through iratIr, so this write does not come back through ListDataChange.
    const Dialect &d = quDetail->dialect();
    const QDate erkezes = gyujtoszamosDatum(d, irat("IABeerkezesideje"));
    TryDatabase([&] {
        const GyujtoszamosIktatasService sv = service();
        iratIr("ElintezesHatarido", sv.Hatarido(irat("IAElintIdo"), erkezes));
        // Passes the unsaved arrival date and processing time, so the box follows the edit at once
        // and does not wait for the saved row.
        const QVariant nap = sv.HatraVanNap(
            {{QStringLiteral("IABeerkezesideje"), erkezes}, {QStringLiteral("IAElintIdo"), irat("IAElintIdo")}},
            tavrinContext().GetIktatasDatuma());
        edHatraVanNap->setText(nap.isNull() ? QString() : nap.toString());
    });
}

// ---------------------------------------------------------------------------
// A new document

void TfrmGyujtoszamosIktatas::executeDataSetAction(QAction *action)
{
    // Both the documents' own post action and the general one, when it points at the documents,
    // are caught here. Letting the base post the row would go past the service and its rules.
    const bool iratMentes = action == aPostDetailDS || (action == aPostDS && actionDataSource(action) == dsDetail);
    if (iratMentes && quDetail->isEditing()) {
        AlszamMentes();
        return;
    }
    if (action == aInsertDetailDS) {
        // The action's enabled state may be out of date when the call comes from actUjalszam
        // rather than from the toolbar, so it is refreshed before being tested.
        updateDataSetAction(action);
        if (!action->isEnabled() || !actUjalszam->isVisible())
            return;
        // Without a template and a waiting consignment "Új" inserts at once.
        if (m_sablonDb == 0 && !ActUjalszampostazo->isVisible())
            UjAlszam();
        else
            popupUj->popup(QCursor::pos());
        return;
    }
    TfrmBaseMasterDetailZimraIkt::executeDataSetAction(action);
}

// Starts a new document with the defaults the service gives. The template and consignment paths
// call this first and then lay their own values on top, checking for the Insert state because this
// may return without inserting.
void TfrmGyujtoszamosIktatas::UjAlszam()
{
    if (quDetail->isEditing() || quMaster->isEditing() || !quMaster->isActive() || quMaster->isEmpty())
        return;
    QVariantMap u;
    // Fetched before the row is inserted: if the database fails, no half-filled document is left
    // in the list.
    if (!TryDatabase([&] {
            u = service().UjAlszam(mester("IktFoszamID").toLongLong(), tavrinContext().GetIktatasDatuma(),
                                   DefaultEloado);
        }))
        return;
    m_elintezes = false;
    m_lapMentve = pageDetail->currentIndex();
    if (!plDetailClient->isVisible())
        AdatokMutat(true);
    quDetail->insert();
    // The defaults are written without triggering deadline computing; the single hataridoUjra call
    // at the end does it once, when the arrival date and processing time are both in place.
    for (auto it = u.cbegin(); it != u.cend(); ++it)
        iratIr(it.key().toLatin1().constData(), it.value());
    pageDetail->setCurrentWidget(TSFoadatok);
    hataridoUjra();
}

void TfrmGyujtoszamosIktatas::UjAlszamSablonbol()
{
    QVariant sablon = 1;
    // Uses the registered picker if there is one, else the template dialog. The choice comes
    // before UjAlszam, so cancelling it leaves no started document behind.
    const auto valaszt = SablonValaszto ? SablonValaszto : [](QWidget *owner, int user, QVariant &v) {
        return ShowSablonAlszamDlg(owner, user, QStringLiteral("G"), v);
    };
    if (valaszt(this, UserID(), sablon) != IDOK)
        return;
    UjAlszam();
    if (quDetail->state() != DatasetState::Insert)
        return;
    TryDatabase([&] {
        // Tells the template code that the target is a collective's document and what processing
        // time the collective itself has.
        IktSablonAtvetel::AlszamHely hely;
        hely.gyujto = true;
        hely.gyujtoElintIdo = mester("IFGyujtoElintIdo");
        const QSqlDatabase db = quMaster->database();
        const QVariantMap ertekek = IktSablonAtvetel::AlszamAtvetel(IktSablonAtvetel::AlszamSablon(db, sablon), hely,
                                                                    db);
        {
            // Alkalmaz writes straight into the dataset and not through iratIr, so the guard is
            // set by hand. The block ends before hataridoUjra, which then runs once on the final
            // values.
            const QScopedValueRollback tolt(m_tolt, true);
            IktSablonAtvetel::Alkalmaz(ertekek, *quDetail);
        }
        hataridoUjra();
    });
}

void TfrmGyujtoszamosIktatas::UjAlszamBejott()
{
    if (!BejottValaszto || !ActUjalszampostazo->isVisible() || quDetail->isEditing() || quMaster->isEditing())
        return;
    FoszamPosta posta;
    if (!BejottValaszto(this, UserID(), m_ev, posta) || posta.PostazoID <= 0)
        return;
    UjAlszam();
    if (quDetail->state() != DatasetState::Insert)
        return;
    // Kept only after the insert has succeeded. AlszamMentes passes it to the service with the new
    // document; a save or a cancel clears it, so that it cannot attach to the next document.
    m_posta = posta;
    // A consignment overrides the defaults only with what it has: an invalid date or an officer of
    // 0 leaves the value from UjAlszam.
    if (posta.PDatum.isValid())
        iratIr("IABeerkezesideje", posta.PDatum);
    for (const auto &[mezo, ertek] : ugyPartnerPostabol(PartnerOszlopok, posta))
        iratIr(mezo.toLatin1().constData(), ertek);
    if (posta.PEloado > 0)
        iratIr("IAGyujtoEloado", posta.PEloado);
    hataridoUjra();
}

// ---------------------------------------------------------------------------
// The party

void TfrmGyujtoszamosIktatas::partnerValasztva(qint64 ugyfelID, qint64 jogiID)
{
    // Called with one of the two IDs and 0 for the other. The name list is set to the chosen party
    // first, then the party columns are written; the present subject goes along because the helper
    // may supply a value for that column too.
    TryDatabase([&] {
        if (const qint64 kozos = ugyPartnerKozosID(ugyfelID, jogiID); kozos != 0)
            iktPartnerListaRaall(quNev, QStringLiteral("KOZOSID"), kozos);
        for (const auto &[mezo, ertek] :
             ugyPartnerValasztva(quMaster->database(), PartnerOszlopok, ugyfelID, jogiID, irat("IATargy").toString()))
            iratIr(mezo.toLatin1().constData(), ertek);
    });
    // The unknown client (-1) has no entry of the name list.
    if (jogiID <= 0 && ugyfelID < 0)
        DBLCBNev->setEditText(GyujtoszamosSzoveg::IsmeretlenUgyfel);
}

void TfrmGyujtoszamosIktatas::UgyfelValasztva(qint64 ugyfelID)
{
    // Unlike a legal person's ID, a negative value is accepted here, because -1 stands for the
    // unknown client.
    if (quDetail->isEditing())
        partnerValasztva(ugyfelID, 0);
}

void TfrmGyujtoszamosIktatas::JogiSzemelyValasztva(qint64 jogiID)
{
    if (quDetail->isEditing() && jogiID > 0)
        partnerValasztva(0, jogiID);
}

void TfrmGyujtoszamosIktatas::actSzeUgyfelekExecute()
{
    if (!quDetail->isEditing())
        return;
    QVariant id = 1;
    // The dialog can be confirmed without a client; a null ID then leaves the party as it was.
    if (iktUgyfelValasztas(this, UserID(), id, UgyfelValaszto) == IDOK && !id.isNull())
        UgyfelValasztva(id.toLongLong());
}

void TfrmGyujtoszamosIktatas::actJogiSzemelyekExecute()
{
    if (!quDetail->isEditing())
        return;
    // Opens on the legal person already in the row. If none is chosen, the ID converts to 0 and
    // JogiSzemelyValasztva ignores it.
    QVariant id = irat("IAGyujtoJogiSzemelyID");
    if (iktJogiSzemelyValasztas(this, UserID(), id, JogiSzemelyValaszto) == IDOK)
        JogiSzemelyValasztva(id.toLongLong());
}

bool TfrmGyujtoszamosIktatas::valasztoEngedve() const
{
    return quDetail && quDetail->isEditing();
}

void TfrmGyujtoszamosIktatas::valasztoExecute(const IktValaszto &v)
{
    if (!valasztoEngedve())
        return;
    // The picker starts from the field's present value and returns the new one in the same
    // variable; a result other than 1 leaves the row alone.
    QVariant id = irat(v.mezo);
    if (iktValasztoFuttat(this, UserID(), v, id, m_ev) != 1)
        return;
    // The picker may have changed the code table, so the list is read again before the value is
    // set; the combo can then find the name of a newly added code.
    if (Dataset *l = findChild<Dataset *>(QString::fromLatin1(v.lista))) {
        TryDatabase([&] {
            l->close();
            l->open();
        });
    }
    if (Field *f = quDetail->findField(QString::fromLatin1(v.mezo)))
        f->setValue(id);
}

// ---------------------------------------------------------------------------
// The save

bool TfrmGyujtoszamosIktatas::AlszamMentes()
{
    if (!quDetail->isEditing())
        return false;
    // Brings text still held in the controls into the row. It must come before the values are
    // collected, and a refusal stops the save with the edit still open.
    if (!controlsIntoRow(quDetail))
        return false;
    const bool uj = quDetail->state() == DatasetState::Insert;
    GyujtoAlszamMentes a;
    // An ID of 0 tells the service that this is a new document.
    a.id = uj ? 0 : irat("IktAlszamID").toLongLong();
    a.foszamID = mester("IktFoszamID").toLongLong();
    for (const QString &o : GyujtoszamosIktatasService::Oszlopok())
        if (const Field *f = quDetail->findField(o))
            a.mezok.insert(o, f->value());
    // The unknown client is recognised by the text in the name box or by the client ID -1, because
    // the name list has no entry for it.
    a.ismeretlenUgyfel = DBLCBNev->currentText().contains(GyujtoszamosSzoveg::IsmeretlenUgyfel)
        || irat("IAGyujtoUgyfelID").toLongLong() == -1;
    a.elintezes = m_elintezes;
    a.utolsoElintezveHely = UtolsoElintezveHely;
    // The consignment goes along only with a new document, so changing an existing one cannot mark
    // a consignment as registered.
    if (uj && m_posta.PostazoID > 0) {
        a.postazoID = m_posta.PostazoID;
        a.postaLeiras = m_posta.PLeiras;
    }
    a.cimkeElintezes = lb_elintezesiido->text();
    a.cimkeBeerkezes = Lb_berkezes->text();
    GyujtoszamosEredmeny r;
    // On a database error or a refusal by the service the row stays in edit, so the user keeps the
    // typed values and can correct them.
    if (!TryDatabase([&] { r = service().Ment(a); }))
        return false;
    if (!r.ok) {
        gyujtoszamosUzenet(r);
        return false;
    }
    // Saved by the service: the list's own row goes, the lists are read again.
    if (a.postazoID > 0) {
        m_posta = FoszamPosta();
        // Adjusts the count from FormCreate without a new query; when the last waiting consignment
        // is used, the menu entry goes and "Új" may insert at once.
        --m_postaDb;
        ActUjalszampostazo->setVisible(bool(BejottValaszto) && m_postaDb > 0);
    }
    {
        // The service has already stored the values, so cancelling throws away just the local
        // copy. With m_tolt set, ListAfterCancel leaves its own clean-up out, which is done here
        // instead.
        const QScopedValueRollback tolt(m_tolt, true);
        quDetail->cancel();
    }
    elintezesVisszavonasa();
    TryDatabase([&] {
        // The save can change the collective too, and then the upper list must be read again. That
        // moves its current row, so the same collective is located afterwards, which brings its
        // documents back.
        if (r.gyujtoListaUjraolvasas) {
            const QVariant gyujto = a.foszamID;
            RefreshMaster();
            quMaster->locate(QStringLiteral("IktFoszamID"), gyujto);
        } else {
            RefreshDetail();
        }
        // Uses the ID from the service, since a new document had none before the save.
        if (quDetail->isActive())
            quDetail->locate(QStringLiteral("IktAlszamID"), r.id);
    });
    for (const QString &i : std::as_const(r.informaciok))
        ShowInformationMessage(i);
    if (Adatokviewlogolas)
        AdatokMutat(false);
    vezerlok();
    return true;
}

void TfrmGyujtoszamosIktatas::ListAfterCancel(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterCancel(pane);
    // Runs for a cancel by the user; the cancel inside AlszamMentes is recognised by m_tolt. A
    // pending consignment is forgotten and stays available for another document.
    if (&pane != detailPane() || m_tolt)
        return;
    m_posta = FoszamPosta();
    elintezesVisszavonasa();
    if (Adatokviewlogolas)
        AdatokMutat(false);
    vezerlok();
}

// The resolution's edit is over: a closed window takes the permission back and shows the page
// the edit started on.
void TfrmGyujtoszamosIktatas::elintezesVisszavonasa()
{
    // Reads the flag and clears it in one step; the page is put back only if the edit had used the
    // special permission of a closed window.
    const bool zart = std::exchange(m_zartModositas, false);
    m_elintezes = false;
    if (zart && m_lapMentve >= 0)
        pageDetail->setCurrentIndex(m_lapMentve);
    m_lapMentve = -1;
}

// ---------------------------------------------------------------------------
// Resolving, deleting, lifting

void TfrmGyujtoszamosIktatas::actElintezesExecute()
{
    if (quDetail->isEditing() || quMaster->isEditing() || !quDetail->isActive() || quDetail->isEmpty()
        || irat("Aktiv").toInt() == 0)
        return;
    // A closed window allows the modify of this resolution only.
    m_zartModositas = !m_nyitott;
    m_elintezes = true;
    // Set by hand because vezerlok does not recompute it during an edit: the button goes and the
    // resolution page appears before a date is saved.
    m_elintezett = true;
    m_lapMentve = pageDetail->currentIndex();
    AdatokMutat(true);
    // Must come after AdatokMutat, whose call to vezerlok sets this permission from the state
    // flags and would overwrite it.
    SetCanModifyDetail(true);
    quDetail->edit();
    // The dataset may refuse the edit. The flags set above are then undone and vezerlok reads the
    // true resolution state from the row again.
    if (!quDetail->isEditing()) {
        elintezesVisszavonasa();
        vezerlok();
        return;
    }
    // The service receives the present suspension dates and the registration date and returns the
    // values to fill in. They are written before the user sees the page and can still be changed
    // before saving.
    QVariantMap most;
    for (const char *o : {"IAfelfuggesztesidotol", "IAfelfuggesztesidoig"})
        most.insert(QString::fromLatin1(o), irat(o));
    const QVariantMap ertekek = GyujtoszamosIktatasService::ElintezesErtekei(most, tavrinContext().GetIktatasDatuma());
    for (auto it = ertekek.cbegin(); it != ertekek.cend(); ++it)
        iratIr(it.key().toLatin1().constData(), it.value());
    // A hidden tab cannot be shown as the current page, so it is made visible first.
    pageDetail->setTabVisible(pageDetail->indexOf(TSElintezes), true);
    pageDetail->setCurrentWidget(TSElintezes);
}

void TfrmGyujtoszamosIktatas::actDetailTorlesExecute()
{
    if (quDetail->isEditing() || quMaster->isEditing() || !quDetail->isActive() || quDetail->isEmpty())
        return;
    // ID and state are read before the question and the refresh, since later the current row may
    // be another one. The state picks the wording; the service is given the ID alone and does the
    // delete or the restore.
    const qint64 id = irat("IktAlszamID").toLongLong();
    const bool aktiv = irat("Aktiv").toInt() != 0;
    if (ShowConfirmationMessage(GyujtoszamosSzoveg::torlesKerdes(iratSzam(), aktiv)) != IDYES)
        return;
    const QVariant gyujto = mester("IktFoszamID");
    GyujtoszamosEredmeny r;
    if (!TryDatabase([&] { r = service().TorlesVagyVisszaallitas(id); }))
        return;
    if (!r.ok) {
        gyujtoszamosUzenet(r);
        return;
    }
    // When the collective changed too, both lists are read again and its row is located; otherwise
    // the documents are enough. The document is then selected again, as it stays in the list
    // either way.
    if (r.gyujtoListaUjraolvasas) {
        RefreshMaster();
        quMaster->locate(QStringLiteral("IktFoszamID"), gyujto);
    } else {
        RefreshDetail();
    }
    if (quDetail->isActive())
        quDetail->locate(QStringLiteral("IktAlszamID"), id);
    vezerlok();
}

void TfrmGyujtoszamosIktatas::actAtvezetesExecute()
{
    if (quDetail->isEditing() || quMaster->isEditing() || !quDetail->isActive() || quDetail->isEmpty())
        return;
    if (ShowConfirmationMessage(GyujtoszamosSzoveg::AtvezetesKerdes) != IDYES)
        return;
    ShowInformationMessage(GyujtoszamosSzoveg::AtvezetesUgytipus);
    QVariant tipus;
    // The registered picker comes before the built-in dialog. A cancelled choice or a type ID of 0
    // or less ends the action before anything is changed.
    const auto valaszt = UgytipusValaszto ? UgytipusValaszto : [](QWidget *owner, int user, QVariant &v) {
        return ShowUgytipusDlg(owner, user, v);
    };
    if (valaszt(this, UserID(), tipus) != IDOK || tipus.toLongLong() <= 0)
        return;
    GyujtoszamosEredmeny r;
    if (!TryDatabase([&] { r = service().Atvezetes(irat("IktAlszamID").toLongLong(), tipus.toLongLong()); }))
        return;
    // Shown for success and failure alike; the refresh below follows only a success.
    gyujtoszamosUzenet(r);
    if (!r.ok)
        return;
    // Both lists read again: the document has left the collective.
    const QVariant gyujto = mester("IktFoszamID");
    RefreshMaster();
    quMaster->locate(QStringLiteral("IktFoszamID"), gyujto);
    vezerlok();
}

TfrmGyujtoszamosIktatas *ShowGyujtoszamosIktatasFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmGyujtoszamosIktatas>(pOwner, nUser, bOneFrm);
}

void TfrmGyujtoszamosIktatas::ActcsoportosExecute()
{
    // The enabled state set by vezerlok already holds the rights and state checks; the edit tests
    // are repeated because a batch run must not start over unsaved values.
    if (!KotegeltIktatas || !Actcsoportos->isEnabled() || quDetail->isEditing() || quMaster->isEditing())
        return;
    const qint64 gyujto = mester("IktFoszamID").toLongLong();
    // The documents are read again only if the run reports true.
    if (KotegeltIktatas(this, UserID(), 3, gyujto, KivalasztottKonyv(), m_ev))
        RefreshDetail();
}
