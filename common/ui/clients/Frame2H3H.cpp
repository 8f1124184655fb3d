/*
 * Edits the dated periods of a client's disadvantaged status in a grid with an edit panel, on top
 * of TFrameGridDataBase. The constructor builds the lookup lists, fields and event handlers; Init
 * then binds the master record and loads the lists from the database. While a row is open, a
 * changed start or end runs AutoCalcFields, and a changed kind or first reason runs okokAllapot.
 * Overlaps are checked twice: for a new row when it is posted, against the periods noted in
 * CDSIdoszak before its insertion, and for all rows together in IsPostable. SaveWithHost and
 * UndoSave let a host restore the frame's change tracking.
 */
#include "common/ui/clients/Frame2H3H.h"
#include "ui_Frame2H3H.h"

#include "common/model/base/DataModule.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QToolButton>

namespace {

// A static inside the function is created on first use, so a picker can be registered before any
// frame exists. All frames share it.
TFrame2H3H::JogiSzemelyValaszto &jogiSzemelyValaszto()
{
    static TFrame2H3H::JogiSzemelyValaszto valaszto;
    return valaszto;
}

const QString Kezdete = QStringLiteral("ErvenyessegKezdete");
const QString Vege = QStringLiteral("ErvenyessegVege");
const QString Hatszam = QStringLiteral("KezdeteHatszam");
const QString Fajta = QStringLiteral("HH_v_HHH");
const QString Ok1 = QStringLiteral("HHHOKID1");
const QString Ok2 = QStringLiteral("HHHOKID2");
const QString Felulv = QStringLiteral("Kov2H3HFelulv");

void fillList(Dataset *list, const Frame2H3HService::Lista &rows)
{
    // Emptied first, so that loading the list again does not double its rows.
    list->emptyDataSet();
    for (const auto &row : rows)
        TDataModule1::InsClientDataSet(*list, {row.first, row.second});
    list->first();
}

// The list belongs to owner. The lookup boxes and the field LU2H3H refer to the columns ID and NEV
// by name, and rows are inserted by position, so the key has to stay first.
Dataset *memoryList(QObject *owner, const char *name, FieldKind keyKind)
{
    auto *list = new Dataset(owner);
    list->setObjectName(QString::fromLatin1(name));
    list->addField(QStringLiteral("ID"), keyKind);
    list->addField(QStringLiteral("NEV"), FieldKind::String, 100);
    list->createDataSet();
    DataSource::of(list);
    return list;
}

DataSource *listSource(Dataset *list)
{
    return DataSource::of(list);
}

} // namespace

// Hands back the former picker, so a caller can put it back later. A frame that has already been
// through Init keeps its button shown or hidden as it was.
TFrame2H3H::JogiSzemelyValaszto TFrame2H3H::setJogiSzemelyValaszto(JogiSzemelyValaszto valaszto)
{
    JogiSzemelyValaszto previous = jogiSzemelyValaszto();
    jogiSzemelyValaszto() = std::move(valaszto);
    return previous;
}

TFrame2H3H::TFrame2H3H(QWidget *parent)
    : TFrameGridDataBase(parent)
{
    setObjectName(QStringLiteral("Frame2H3H"));
    Ui::Frame2H3H::setupUi(pnlControls);
    // clang-format off
    // clang-format on
    btnIntezmeny->setDefaultAction(aIntezmeny);
    connect(aIntezmeny, &QAction::triggered, this, [this] { intezmenyValasztas(); });

    // Has to exist before declareFields, whose lookup field refers to it.
    CDS2H3H = memoryList(this, "CDS2H3H", FieldKind::Integer);
    // The IDs are the values stored in HH_v_HHH; okokAllapot tests for the 1.
    TDataModule1::InsClientDataSet(*CDS2H3H, {1, QStringLiteral("Halmozottan hátrányos helyzet")});
    TDataModule1::InsClientDataSet(*CDS2H3H, {0, QStringLiteral("Hátrányos helyzet")});
    CDS2H3H->first();
    qOkok = memoryList(this, "qOkok", FieldKind::Integer);
    qIntezmeny = memoryList(this, "qIntezmeny", FieldKind::Integer);
    declareFields();

    // The box shows NEV from the list and stores the chosen ID in the given field of the current
    // row.
    auto bindLookup = [this](DBLookupComboBox *box, Dataset *list, const QString &field) {
        box->setListSource(listSource(list));
        box->setKeyField(QStringLiteral("ID"));
        box->setListField(QStringLiteral("NEV"));
        box->setDataSource(DSDetail);
        box->setDataField(field);
    };
    bindLookup(lucbHHvHHH, CDS2H3H, Fajta);
    bindLookup(lucbOk1, qOkok, Ok1);
    bindLookup(lucbOk2, qOkok, Ok2);
    bindLookup(lucbOk3, qOkok, QStringLiteral("HHHOKID3"));
    bindLookup(lucbIntezmeny, qIntezmeny, QStringLiteral("JogiszemelyID"));
    for (auto [picker, field] :
         {std::pair{dtpKezdete, Kezdete}, std::pair{dtpVege, Vege}, std::pair{dtpKelte, QStringLiteral("Kelte")},
          std::pair{dtpJogeros, QStringLiteral("Jogeros")}}) {
        picker->setDataSource(DSDetail);
        picker->setDataField(field);
    }
    edHatszam->setDataSource(DSDetail);
    edHatszam->setDataField(Hatszam);

    connect(DSDetail, &DataSource::dataChanged, this, [this](Field *field) {
        // Only a change to a single field of an open row counts; changes made while
        // DisablePostHandler is set are passed over.
        if (!field || DisablePostHandler || !CDSDetail->isEditing())
            return;
        const QString name = field->fieldName();
        if (name == Kezdete)
            AutoCalcFields(true);
        else if (name == Vege)
            AutoCalcFields(false);
        else if (name == Ok1 || name == Fajta)
            okokAllapot();
    });
    // Both the required flags and the second reason's box depend on whether a row is open, so they
    // are brought up to date whenever the state changes.
    connect(DSDetail, &DataSource::stateChanged, this, [this] {
        kotelezok();
        okokAllapot();
    });
    // Assigning the event replaces the handler that is already there, so that one is kept and
    // called first.
    const Dataset::Event afterPost = CDSDetail->afterPost;
    CDSDetail->afterPost = [this, afterPost](Dataset &d) {
        if (afterPost)
            afterPost(d);
        CDSIdoszak.clear();
    };
    CDSDetail->afterCancel = [this](Dataset &) { CDSIdoszak.clear(); };
    // The periods a new row must not overlap, taken just before it is inserted.
    CDSDetail->beforeInsert = [this](Dataset &d) {
        CDSIdoszak.clear();
        if (DisablePostHandler)
            return;
        // The new row is not in the dataset yet, so it cannot later be found to overlap itself.
        const int count = d.recordCount();
        for (int r = 0; r < count; ++r)
            CDSIdoszak << idoszak(r);
    };
}

void TFrame2H3H::declareFields()
{
    // Field 0 the row key in memory, field 1 the client; the order of the rest is the grid's.
    CDSDetail->addField(QStringLiteral("SzUgyfelHHHID"), FieldKind::Integer).setVisible(false);
    CDSDetail->addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setVisible(false);
    // Shows the name belonging to HH_v_HHH, for example "Hátrányos helyzet" for 0. Init sets the
    // grid's column widths by index, so a change in the order of the fields has to be followed
    // there.
    CDSDetail
        ->addLookupField(QStringLiteral("LU2H3H"), FieldKind::String, CDS2H3H, Fajta, QStringLiteral("ID"),
                         QStringLiteral("NEV"), 30)
        .setDisplayLabel(QStringLiteral("Hátrányos / Halmozottan hátrányos helyzetű"))
        .setTag(-1);
    CDSDetail->addField(Kezdete, FieldKind::Date).setDisplayLabel(QStringLiteral("Kezdete"));
    CDSDetail->addField(Vege, FieldKind::Date).setDisplayLabel(QStringLiteral("Vége"));
    CDSDetail->addField(Hatszam, FieldKind::String, 30).setDisplayLabel(QStringLiteral("Határozatszám"));
    CDSDetail->addField(Ok1, FieldKind::Integer).setDisplayLabel(QStringLiteral("Oka")).setVisible(false);
    CDSDetail->addField(Ok2, FieldKind::Integer).setVisible(false);
    CDSDetail->addField(QStringLiteral("HHHOKID3"), FieldKind::Integer).setVisible(false);
    // The required flag set here is only the starting value: kotelezok sets it anew at each state
    // change.
    CDSDetail->addField(Fajta, FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Hátrányos / Halmozottan hátrányos helyzetű"))
        .setRequired(true)
        .setVisible(false);
    CDSDetail->addField(QStringLiteral("FelvetelID"), FieldKind::Integer).setVisible(false);
    CDSDetail->addField(QStringLiteral("JogiszemelyID"), FieldKind::Integer).setVisible(false);
    CDSDetail->addField(QStringLiteral("RogzitesDatuma"), FieldKind::DateTime).setVisible(false);
    CDSDetail->addField(QStringLiteral("Kelte"), FieldKind::Date).setVisible(false);
    CDSDetail->addField(QStringLiteral("Jogeros"), FieldKind::Date).setVisible(false);
    CDSDetail->addField(QStringLiteral("SzunideiEtkeztetesIgenyles"), FieldKind::Boolean).setVisible(false);
    // Written by the represented persons' copy; carried so that a rewrite keeps them.
    CDSDetail->addField(QStringLiteral("VegeHatSzam"), FieldKind::String, 30).setVisible(false);
    CDSDetail->addField(QStringLiteral("Megjegyzes1"), FieldKind::String, 255).setVisible(false);
    CDSDetail->addField(QStringLiteral("Megjegyzes2"), FieldKind::String, 255).setVisible(false);
    // Selects every field declared above except the lookup LU2H3H, which is derived in memory. The
    // key breaks ties, so rows with the same start keep a fixed order.
    qRefresh->setSql(QStringLiteral(
        "SELECT SzUgyfelHHHID, UgyfelID, HHHOKID1, HHHOKID2, ErvenyessegKezdete, ErvenyessegVege, KezdeteHatszam,"
        " FelvetelID, JogiszemelyID, HH_v_HHH, RogzitesDatuma, Kelte, Jogeros, HHHOKID3, SzunideiEtkeztetesIgenyles,"
        " VegeHatSzam, Megjegyzes1, Megjegyzes2"
        " FROM SzeUgyfelHHH WHERE UgyfelID = :id ORDER BY ErvenyessegKezdete ASC, SzUgyfelHHHID ASC"));
}

void TFrame2H3H::Init(QObject *AOwner, int User, const QString &TSCaption, DataSource *AMaster)
{
    // The review date belongs to the master record and not to the period rows, so its box is bound
    // to AMaster instead of DSDetail.
    dtpKov2H3HFelulv->setDataSource(AMaster);
    dtpKov2H3HFelulv->setDataField(Felulv);
    TFrameGridDataBase::Init(AOwner, User, AMaster ? AMaster->dataset() : nullptr, QStringLiteral("SzeUgyfelHHH"),
                             TSCaption);
    LoadLists();
    GFRDetail->setColumnWidth(0, 186);
    GFRDetail->setColumnWidth(1, 63);
    GFRDetail->setColumnWidth(2, 63);
    // Without a picker the button could do nothing, so it is hidden. This is decided once, so a
    // picker has to be registered before Init runs.
    aIntezmeny->setVisible(bool(jogiSzemelyValaszto()));
}

void TFrame2H3H::LoadLists()
{
    QSqlDatabase db = qRefresh->database();
    // Both reads share one block: if the first one throws, the second is not tried.
    TryShowingError([&] {
        fillList(qOkok, Frame2H3HService::Okok(db));
        fillList(qIntezmeny, Frame2H3HService::Intezmenyek(db));
    });
    for (DBLookupComboBox *box : {lucbOk1, lucbOk2, lucbOk3, lucbIntezmeny})
        box->refreshList();
}

// Reads by row index through valueAt instead of moving the dataset's current row.
Frame2H3HService::Idoszak TFrame2H3H::idoszak(int row) const
{
    return {CDSDetail->fieldByName(Kezdete)->valueAt(row).toDate(), CDSDetail->fieldByName(Vege)->valueAt(row).toDate(),
            CDSDetail->fieldByName(Hatszam)->valueAt(row).toString()};
}

// Setting the end raises dataChanged, whose handler calls this method again; m_inAuto makes that
// inner call return at once. kezdetValtozott is false when the end itself was changed, so that it
// is not overwritten.
void TFrame2H3H::AutoCalcFields(bool kezdetValtozott)
{
    if (m_inAuto || !CDSDetail->isEditing())
        return;
    m_inAuto = true;
    // Resets the flag on every way out, including the early returns below and an exception.
    struct Vissza {
        bool &flag;
        ~Vissza() { flag = false; }
    } vissza{m_inAuto};
    Field *kezdete = CDSDetail->fieldByName(Kezdete);
    Field *vege = CDSDetail->fieldByName(Vege);
    // 1. The end follows the start, unless the user is typing the end.
    if (kezdetValtozott && !kezdete->isNull() && !dtpVege->hasFocus())
        vege->setValue(Frame2H3HService::AutoVege(kezdete->asDate()));
    // 2. The client's next review date.
    Dataset *master = DSMaster;
    // The review date can be written only while the master record is open for editing. A master
    // without that field is accepted, and the step is then left out.
    if (!master || !master->isEditing())
        return;
    Field *felulv = master->findField(Felulv);
    if (!felulv)
        return;
    const QDate uj = Frame2H3HService::KovFelulv(felulv->asDate(), kezdete->asDate(), vege->asDate());
    // An invalid result leaves the date alone, and an equal one is not written, so the master does
    // not receive a change that is none.
    if (uj.isValid() && uj != felulv->asDate())
        felulv->setValue(uj);
}

// Ties the second reason to the kind of the row: it can be chosen only when HH_v_HHH is 1.
void TFrame2H3H::okokAllapot()
{
    // The kind is read only where there is a row to read from: one being edited, or a dataset that
    // is not empty.
    const bool halmozott = CDSDetail->isActive() && (CDSDetail->isEditing() || !CDSDetail->isEmpty())
        && CDSDetail->fieldByName(Fajta)->asInteger() == 1;
    // Switching an open row from 1 to 0 drops its second reason, while a kind not chosen yet
    // clears nothing. The clearing raises dataChanged for HHHOKID2, which the handler does not act
    // on, so there is no loop.
    if (CDSDetail->isEditing() && !DisablePostHandler && !halmozott && !CDSDetail->fieldByName(Ok2)->isNull()
        && !CDSDetail->fieldByName(Fajta)->isNull())
        CDSDetail->fieldByName(Ok2)->clear();
    lucbOk2->setEnabled(halmozott);
}

// CDSDetailBeforePost tests the flags set here, so its list of fields and this one have to be kept
// in step.
void TFrame2H3H::kotelezok()
{
    // Required only while a row is open.
    const bool editing = CDSDetail->isEditing();
    for (const QString &name : {Ok1, Kezdete, Vege, Fajta, Hatszam})
        CDSDetail->fieldByName(name)->setRequired(editing);
}

// The steps build on one another: the end is filled in first so that the overlap check has a
// complete period and the required check does not stop at an end that could be derived. With
// DisablePostHandler set only the base's part runs.
void TFrame2H3H::CDSDetailBeforePost(Dataset &DataSet)
{
    if (!DisablePostHandler) {
        // An empty end is filled from the start first.
        Field *kezdete = CDSDetail->fieldByName(Kezdete);
        Field *vege = CDSDetail->fieldByName(Vege);
        if (vege->isNull() && !kezdete->isNull()) {
            // Keeps the dataChanged handler from running AutoCalcFields while the end is being
            // set. It is called once afterwards, with false, to bring the review date up to date
            // without computing the end again.
            m_inAuto = true;
            vege->setValue(Frame2H3HService::AutoVege(kezdete->asDate()));
            m_inAuto = false;
            AutoCalcFields(false);
        }
        // A new period must not fall into another.
        if (CDSDetail->state() == DatasetState::Insert) {
            // Only a row being inserted is compared here, with the periods noted in beforeInsert;
            // changes to an existing row are left to IsPostable.
            const Frame2H3HService::Idoszak uj{kezdete->asDate(), vege->asDate(),
                                               CDSDetail->fieldByName(Hatszam)->asString()};
            // The condition asks whether there is a result, not what it is, so a hit at index 0
            // counts too.
            if (const auto talalt = Frame2H3HService::ElsoAtfedes(uj, CDSIdoszak)) {
                ShowWarningMessage(Frame2H3HService::UjTetelAtfedes(CDSIdoszak[*talalt]));
                dtpKezdete->setFocus(Qt::OtherFocusReason);
                Abort();
            }
        }
    }
    if (!DisablePostHandler) {
        // Required while the row is open, in the order and with the captions of the edit panel.
        const struct {
            QString name;
            QWidget *control;
            QString caption;
        } kotelezo[] = {
            {Ok1, lucbOk1, QStringLiteral("Oka")},
            {Kezdete, dtpKezdete, QStringLiteral("Érvényesség kezdete")},
            {Vege, dtpVege, QStringLiteral("Érvényesség vége")},
            {Hatszam, edHatszam, QStringLiteral("Határozatszám")},
            {Fajta, lucbHHvHHH, QStringLiteral("Hátrányos / Halmozottan hátrányos helyzetű")},
        };
        // Stops at the first missing field, so the user gets one message at a time and the focus
        // is on the control it speaks of.
        for (const auto &k : kotelezo) {
            Field *f = CDSDetail->fieldByName(k.name);
            // A text field counts as missing when it is empty as well as when it is NULL.
            if (!f->isRequired() || !(f->isNull() || (f->kind() == FieldKind::String && f->asString().isEmpty())))
                continue;
            k.control->setFocus(Qt::OtherFocusReason);
            ShowWarningMessage(QStringLiteral("A mező kitöltése kötelező: ") + k.caption);
            Abort();
        }
    }
    TFrameGridDataBase::CDSDetailBeforePost(DataSet);
}

// Compares all rows with one another after the base's own checks, which also finds overlaps that
// arose from editing an existing row. A dataset that is not active counts as having no rows.
bool TFrame2H3H::IsPostable(bool verbose)
{
    if (!TFrameGridDataBase::IsPostable(verbose))
        return false;
    QList<Frame2H3HService::Idoszak> idoszakok;
    const int count = CDSDetail->isActive() ? CDSDetail->recordCount() : 0;
    for (int r = 0; r < count; ++r)
        idoszakok << idoszak(r);
    // The pair holds two indexes into idoszakok, which was filled in row order.
    if (const auto par = Frame2H3HService::AtfedoPar(idoszakok)) {
        ShowErrorMessage(Frame2H3HService::AtfedoTetelek(idoszakok[par->first], idoszakok[par->second]));
        return false;
    }
    return true;
}

bool TFrame2H3H::SaveWithHost(const QVariant &id)
{
    // Taken before Save, which may change these values; the leading true marks the copy as usable.
    m_mentes = {true, DataChanged, VoltTorolt, LastSavedID, LastLoadedID, BeforeElemSzam};
    return Save(id);
}

// Puts back the frame's change tracking only, not the rows or anything in the database. The copy
// is dropped at the end, so a second call, or one without a preceding SaveWithHost, does nothing.
void TFrame2H3H::UndoSave()
{
    if (!m_mentes.valid)
        return;
    DataChanged = m_mentes.dataChanged;
    VoltTorolt = m_mentes.voltTorolt;
    LastSavedID = m_mentes.lastSavedID;
    LastLoadedID = m_mentes.lastLoadedID;
    BeforeElemSzam = m_mentes.beforeElemSzam;
    m_mentes = {};
}

void TFrame2H3H::intezmenyValasztas()
{
    if (!jogiSzemelyValaszto())
        return;
    Field *field = CDSDetail->fieldByName(QStringLiteral("JogiszemelyID"));
    // Goes into the picker as the present institution and is used afterwards as the chosen one.
    QVariant value = field->value();
    bool changed = false;
    const int result = jogiSzemelyValaszto()(Owner ? Owner.data() : this, UserID, value, changed);
    // The lists are reloaded before the value is set, so that an institution added in the picker
    // is already there when the box looks up its name. This does not depend on the result, so it
    // happens after a cancelled choice too.
    if (changed)
        LoadLists();
    // The choice is stored only if the row is open; otherwise it is dropped.
    if (result == IDOK && CDSDetail->isEditing())
        field->setValue(value);
}
