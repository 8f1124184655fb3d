/*
 * Edits the property rows of an application in a grid with entry controls below the same detail
 * dataset. Init prepares the lookup lists and declares the fields, then hands over to the base
 * frame, which supplies the grid, the actions and the posting. Settlements and streets come from
 * datasets the caller passes in and may be null, while the frame owns the list of property kinds
 * and the two-row list of owners. The picker buttons open a register and write the chosen key back
 * through pickerValue, which works only while the row is being edited. Sorok hands the rows over
 * as plain structures.
 */
#include "welfare/ui/tenders/FramePalyazatJovNyil.h"
#include "ui_FramePalyazatJovNyil.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/Wait.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "common/ui/codetables/KodTablak.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {

const QString jovNyilMegjelolesTabla = QStringLiteral("EllPalyazatVagyonNyilMegjelolesek");
const QString jovNyilMegjelolesWait = QStringLiteral("Megjelölések betöltése...");
// The code-table picker runs under the applications' right.
constexpr int jovNyilKodTablaTag = 13049;

Currency jovNyilPenz(const QVariant &v)
{
    // A null or a value of another type gives a default Currency instead of a conversion.
    return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>() : Currency();
}

} // namespace

TFramePalyazatJovNyil::TFramePalyazatJovNyil(QWidget *parent)
    : TFrameGridDataBase(parent)
{
    setObjectName(QStringLiteral("FramePalyazatJovNyil"));
    Ui::TFramePalyazatJovNyil::setupUi(pnlControls);
    // The postal code comes from the settlement lookup, so the box is for display only and is left
    // out of the tab order.
    edIrSzam->setReadOnly(true);
    edIrSzam->setFocusPolicy(Qt::NoFocus);
    edIrSzam->setMaximumWidth(60);

    // Only the columns are fixed here; connection and query follow in Init, once the data module
    // can be used.
    qMegjeloles = new Dataset(this);
    qMegjeloles->setObjectName(QStringLiteral("qMegjeloles"));
    qMegjeloles->addField(QStringLiteral("ID"), FieldKind::Integer);
    qMegjeloles->addField(QStringLiteral("NEV"), FieldKind::String, 100);
    cdsTulajdonos = new Dataset(this);
    cdsTulajdonos->setObjectName(QStringLiteral("cdsTulajdonos"));
    cdsTulajdonos->addField(QStringLiteral("ID"), FieldKind::Integer);
    cdsTulajdonos->addField(QStringLiteral("NEV"), FieldKind::String, 200);
    cdsTulajdonos->createDataSet();
    // Fills the owner list with its two rows at once, so keys 1 and 2 can be resolved before the
    // caller supplies names.
    SetTulajdonosNevek(QString(), QString());

    // A new row starts with the flag at false instead of null. DisablePostHandler suppresses this
    // default as well as the check before posting.
    CDSDetail->onNewRecord = [this](Dataset &d) {
        if (!DisablePostHandler)
            d.fieldByName(QStringLiteral("HaszonJogNT"))->setValue(false);
    };
    // Inserting or editing puts the focus on what the property is.
    for (QAction *a : {aNew, aModify})
        connect(a, &QAction::triggered, this, [this] {
            // The action may not have led to an edit, so the focus moves only when the row is
            // really open and the controls are usable.
            if (CDSDetail->isEditing() && pnlControls->isEnabled())
                luMegjeloles->setFocus(Qt::OtherFocusReason);
        });
    // A null field means that the whole record may have changed, for example after scrolling, so
    // the dependent amount is checked then too.
    connect(DSDetail, &DataSource::dataChanged, this, [this](Field *f) {
        if (!f || f->fieldName() == QLatin1String("HaszonJogNT"))
            haszonJogMegjelenit();
    });
    connect(DSDetail, &DataSource::stateChanged, this, [this] { haszonJogMegjelenit(); });
    connect(btnMegjeloles, &QToolButton::clicked, this, [this] { MegjelolesExecute(); });
    connect(btnTelepules, &QToolButton::clicked, this, [this] { TelepulesExecute(); });
    connect(btnUtca, &QToolButton::clicked, this, [this] { UtcaExecute(); });
    // Lets eventFilter see the Delete key before the box handles it.
    luTelepules->installEventFilter(this);
}

// Sets up the detail dataset and binds the controls to it. Fields marked invisible stay out of the
// grid but are still edited through the controls. The parts that need settlements or streets are
// left out when the caller passed no dataset for them, so qTelepules and qUtca must be set before
// this runs.
void TFramePalyazatJovNyil::declareFields()
{
    // Field 1 the application.
    KulcsMezok(QStringLiteral("FKID"));
    // Finds the row of qMegjeloles whose ID equals MegjelolesID and shows its NEV; the stored
    // value is MegjelolesID.
    CDSDetail
        ->addLookupField(QStringLiteral("Megjeloles"), FieldKind::String, qMegjeloles, QStringLiteral("MegjelolesID"),
                         QStringLiteral("ID"), QStringLiteral("NEV"), 100)
        .setDisplayLabel(QStringLiteral("Megjelölés"))
        .setTag(-1);
    // The amount is grouped in threes for display, while the edit format has no spaces to type
    // around.
    CDSDetail->addField(QStringLiteral("ForgErtek"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Forgalmi értéke(Ft)"))
        .setDisplayFormat(QStringLiteral("### ### ### ###"))
        .setEditFormat(QStringLiteral("############"))
        .setRequired(true);
    CDSDetail
        ->addLookupField(QStringLiteral("TulajdonosNev"), FieldKind::String, cdsTulajdonos,
                         QStringLiteral("Tulajdonos"), QStringLiteral("ID"), QStringLiteral("NEV"), 200)
        .setDisplayLabel(QStringLiteral("Tulajdonos"))
        .setTag(-1);
    CDSDetail->addField(QStringLiteral("TelepulesID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Település"))
        .setRequired(true)
        .setVisible(false);
    CDSDetail->addField(QStringLiteral("UtcaID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Közterület"))
        .setVisible(false);
    CDSDetail->addField(QStringLiteral("Hazszam"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Házszám"))
        .setVisible(false);
    CDSDetail->addField(QStringLiteral("MegjelolesID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Megjelölés (pl:üdülő)"))
        .setRequired(true)
        .setVisible(false);
    CDSDetail->addField(QStringLiteral("HaszonJogNT"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Haszonélvezeti joggal nem terhelt lakás résztulajdonnal rendelkezik"))
        .setVisible(false);
    CDSDetail->addField(QStringLiteral("HaszonJogNTForgErtek"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("- Ennek forgalmi értéke(Ft)"))
        .setDisplayFormat(QStringLiteral("### ### ### ###"))
        .setEditFormat(QStringLiteral("############"))
        .setVisible(false);
    CDSDetail->addField(QStringLiteral("HelyrajziSzam"), FieldKind::String, 30)
        .setDisplayLabel(QStringLiteral("Helyrajzi szám"))
        .setVisible(false);
    // Holds 1 or 2, the keys that SetTulajdonosNevek puts into the owner list.
    CDSDetail->addField(QStringLiteral("Tulajdonos"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Tulajdonos"))
        .setVisible(false);
    // The postal code field exists only with a settlement list, which is why its edit box is bound
    // under the same condition below.
    if (qTelepules)
        CDSDetail
            ->addLookupField(QStringLiteral("IrSzam"), FieldKind::String, qTelepules, QStringLiteral("TelepulesID"),
                             QStringLiteral("TelepulesID"), QStringLiteral("IrSzam"), 10)
            .setVisible(false)
            .setTag(-1);
    qRefresh->setSql(PalyazatService::VagyonNyilSql());

    // Gives a box its own source for the list, owned by the frame, and connects the chosen key to
    // the named field of the detail row.
    const auto bind = [this](DBLookupComboBox *box, Dataset *list, const char *key, const char *shown,
                             const char *field) {
        box->bindLookup(new DataSource(list, this), QString::fromLatin1(key), QString::fromLatin1(shown), DSDetail,
                        QString::fromLatin1(field));
    };
    bind(luMegjeloles, qMegjeloles, "ID", "NEV", "MegjelolesID");
    bind(luTulajdonos, cdsTulajdonos, "ID", "NEV", "Tulajdonos");
    if (qTelepules)
        bind(luTelepules, qTelepules, "TelepulesID", "TelepulesNev", "TelepulesID");
    if (qUtca)
        bind(luUtca, qUtca, "UtcaID", "UtcaNev", "UtcaID");
    const QList<QPair<DBEdit *, const char *>> edits{{edForgErtek, "ForgErtek"},
                                                     {edHazszam, "Hazszam"},
                                                     {edHelyrajziSzam, "HelyrajziSzam"},
                                                     {edHaszonJogNTForgErtek, "HaszonJogNTForgErtek"}};
    for (const auto &[edit, field] : edits) {
        edit->setDataSource(DSDetail);
        edit->setDataField(QString::fromLatin1(field));
    }
    if (qTelepules) {
        edIrSzam->setDataSource(DSDetail);
        edIrSzam->setDataField(QStringLiteral("IrSzam"));
    }
    cbHaszonJogNT->setDataSource(DSDetail);
    cbHaszonJogNT->setDataField(QStringLiteral("HaszonJogNT"));
}

// The order matters: the caller's datasets are stored first because declareFields tests them, and
// the fields are declared before the base Init receives the table.
void TFramePalyazatJovNyil::Init(QObject *AOwner, int User, const QString &Table, Dataset *ADSMaster,
                                 Dataset *AqTelepules, Dataset *AqUtca)
{
    qTelepules = AqTelepules;
    qUtca = AqUtca;
    // Done once, as the connection name is empty only the first time. Without a data module the
    // query stays empty and the list is not opened below.
    if (DataModule1 && qMegjeloles->connectionName().isEmpty()) {
        qMegjeloles->setConnectionName(TDataModule1::adbOmniraName);
        qMegjeloles->setSql(PalyazatService::MegjelolesekSql(Dialect::of(TDataModule1::adbOmniraName)));
    }
    ShowWaitFrm(this, jovNyilMegjelolesWait);
    try {
        // A repeated Init reloads the open list instead of opening it again.
        if (qMegjeloles->isActive())
            qMegjeloles->refresh();
        else if (!qMegjeloles->sql().isEmpty())
            qMegjeloles->open();
    } catch (...) {
        // The wait window must also go when loading fails; the exception then continues to the
        // caller.
        StopWaiting();
        throw;
    }
    StopWaiting();
    declareFields();
    TFrameGridDataBase::Init(AOwner, User, ADSMaster, Table, QStringLiteral("Jövedelemnyilatkozat / Vagyoni nyilatkozat"));
    // Brings the dependent amount into its right state even if no signal has arrived since the
    // fields were set up.
    haszonJogMegjelenit();
}

// Rebuilds both owner rows with the keys 1 and 2; the service makes each text from its key and the
// two names. The box and the grid are refreshed because the detail rows store only the key, so a
// new name changes what is shown without changing any row.
void TFramePalyazatJovNyil::SetTulajdonosNevek(const QString &ferjNev, const QString &felesegNev)
{
    cdsTulajdonos->emptyDataSet();
    for (const int t : {1, 2})
        TDataModule1::InsClientDataSet(*cdsTulajdonos, {t, PalyazatService::TulajdonosSzoveg(t, ferjNev, felesegNev)});
    cdsTulajdonos->first();
    luTulajdonos->refreshList();
    GFRDetail->viewport()->update();
}

// Copies all detail rows by index through valueAt, without calling anything that moves the current
// record. A dataset that is not open gives an empty list.
QList<PalyazatService::VagyonSor> TFramePalyazatJovNyil::Sorok() const
{
    QList<PalyazatService::VagyonSor> out;
    if (!CDSDetail->isActive())
        return out;
    const auto at = [this](const char *name, int r) { return CDSDetail->fieldByName(QString::fromLatin1(name))->valueAt(r); };
    const int count = CDSDetail->recordCount();
    for (int r = 0; r < count; ++r) {
        PalyazatService::VagyonSor s;
        s.forgErtek = jovNyilPenz(at("ForgErtek", r));
        s.telepulesID = at("TelepulesID", r).toInt();
        // A missing street stays unset in the structure rather than becoming 0; the same is done
        // for the optional amount below.
        if (!at("UtcaID", r).isNull())
            s.utcaID = at("UtcaID", r).toInt();
        s.hazszam = at("Hazszam", r).toString();
        s.megjelolesID = at("MegjelolesID", r).toInt();
        s.haszonJogNT = at("HaszonJogNT", r).toBool();
        if (!at("HaszonJogNTForgErtek", r).isNull())
            s.haszonJogNTForgErtek = jovNyilPenz(at("HaszonJogNTForgErtek", r));
        s.helyrajziSzam = at("HelyrajziSzam", r).toString();
        s.tulajdonos = at("Tulajdonos", r).toInt();
        out << s;
    }
    return out;
}

// Checks the row before it is stored. A fault found by the service is shown, and Abort ends the
// post before the base handler is reached. DisablePostHandler skips the check but not the base
// handler.
void TFramePalyazatJovNyil::CDSDetailBeforePost(Dataset &DataSet)
{
    if (!DisablePostHandler) {
        // Only the street and the HelyrajziSzam value are copied for the check; a rule that looks
        // at another member would need it filled in here first.
        PalyazatService::VagyonSor s;
        const Field *utca = CDSDetail->fieldByName(QStringLiteral("UtcaID"));
        if (!utca->isNull())
            s.utcaID = utca->asInteger();
        s.helyrajziSzam = CDSDetail->fieldByName(QStringLiteral("HelyrajziSzam"))->asString();
        const QString hiba = PalyazatService::VagyonSorHiba(s);
        if (!hiba.isEmpty()) {
            ShowWarningMessage(hiba);
            Abort();
        }
    }
    TFrameGridDataBase::CDSDetailBeforePost(DataSet);
}

bool TFramePalyazatJovNyil::eventFilter(QObject *watched, QEvent *event)
{
    // Delete in the settlement box clears the settlement.
    if (watched == luTelepules && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && CDSDetail->isEditing()) {
        CDSDetail->fieldByName(QStringLiteral("TelepulesID"))->clear();
        // The key counts as handled, so the box does not process it as well. Outside editing it
        // takes the normal way through the base class.
        return true;
    }
    return TFrameGridDataBase::eventFilter(watched, event);
}

// The amount can be entered only when the flag of the current row is true. A closed or empty
// dataset, or a missing field, switches it off. Only the controls change here; an amount already
// stored is left alone.
void TFramePalyazatJovNyil::haszonJogMegjelenit()
{
    const Field *f = CDSDetail->isActive() ? CDSDetail->findField(QStringLiteral("HaszonJogNT")) : nullptr;
    const bool on = f && !CDSDetail->isEmpty() && f->asBoolean();
    lHaszonJogNTForgErtek->setEnabled(on);
    edHaszonJogNTForgErtek->setEnabled(on);
}

// Common end of the three pickers. The register may have gained entries while it was open, so the
// list is reloaded before the key is set; otherwise the box might not find a text for a new key.
void TFramePalyazatJovNyil::pickerValue(Dataset *list, DBLookupComboBox *box, const QString &field,
                                        const QString &waitText, const QVariant &value)
{
    // Without an open edit the choice is dropped, since the field could not take it.
    if (!CDSDetail->isEditing())
        return;
    if (list) {
        ShowWaitFrm(this, waitText);
        try {
            list->refresh();
        } catch (...) {
            // Closes the wait window before the exception goes on, as in Init.
            StopWaiting();
            throw;
        }
        StopWaiting();
    }
    box->refreshList();
    CDSDetail->fieldByName(field)->setValue(value);
}

void TFramePalyazatJovNyil::MegjelolesExecute()
{
    // The current key goes in as the preselection and the same variable brings the choice back.
    // With a closed dataset it starts out null.
    QVariant value = CDSDetail->isActive() ? CDSDetail->fieldByName(QStringLiteral("MegjelolesID"))->value() : QVariant();
    if (ShowKodTablakDlg(this, jovNyilKodTablaTag, jovNyilMegjelolesTabla, value, UserID) != IDOK)
        return;
    pickerValue(qMegjeloles, luMegjeloles, QStringLiteral("MegjelolesID"), jovNyilMegjelolesWait, value);
}

void TFramePalyazatJovNyil::TelepulesExecute()
{
    QVariant value = CDSDetail->isActive() ? CDSDetail->fieldByName(QStringLiteral("TelepulesID"))->value() : QVariant();
    if (ShowTelepulesDlg(this, UserID, QStringLiteral("TelepulesID"), value) != IDOK)
        return;
    // A null qTelepules skips the reload, and the key is still written to the row.
    pickerValue(qTelepules, luTelepules, QStringLiteral("TelepulesID"), QStringLiteral("Települések betöltése..."),
                value);
}

void TFramePalyazatJovNyil::UtcaExecute()
{
    QVariant value = CDSDetail->isActive() ? CDSDetail->fieldByName(QStringLiteral("UtcaID"))->value() : QVariant();
    // Any result other than IDOK leaves the street of the row unchanged.
    if (ShowUtcaDlg(this, UserID, QStringLiteral("UtcaID"), value) != IDOK)
        return;
    pickerValue(qUtca, luUtca, QStringLiteral("UtcaID"), QStringLiteral("Közterületek betöltése..."), value);
}
