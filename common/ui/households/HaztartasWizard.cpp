/*
 * Runs a modal dialog that gathers the members and dwelling data of a new household and then has
 * the service create it. The members are kept in a temporary table that the constructor creates
 * and FormDestroy drops, and quMaster shows and edits its rows. Adding and removing go through the
 * service straight to that table, after which Frissit reads it again. Adding, removing and moving
 * forward first pass PostPending, so an unfinished row edit is either stored or stops the action.
 * The new id is set only when the last step succeeds.
 */
#include "common/ui/households/HaztartasWizard.h"
#include "common/model/base/NamedDataset.h"
#include "ui_HaztartasWizard.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/households/HaztartasService.h"
#include "common/model/households/HaztartasWizardService.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/ui/clients/Ugyfel.h"
#include "platform/core/Currency.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataAwareControl.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// The right and tag of the code-table editor opened from the second step.
constexpr int KodTablaTag = 29;

// The member table is a temporary table of one connection, so each statement that touches it has
// to use this same connection.
QSqlDatabase wizardDb()
{
    return DataModule1->adbOmnira();
}

} // namespace

TfrmHaztartasWizard::TfrmHaztartasWizard(QObject *AOwner, int nUserID, int programType, const QVariant &elsoTag)
    : TfrmDBBase(AOwner, nUserID, 0, FormStyleModal),
      m_programType(programType),
      m_elsoTag(elsoTag)
{
    Ui::TfrmHaztartasWizard::setupUi(this);
    SetBorderStyle(bsDialog);

    for (QAction *a : {aBezaras, aHozzaad, aTorol, aVissza, aTovabb})
        ActionList1->addAction(a);
    btnBezaras->setAction(aBezaras);
    btnHozzaad->setAction(aHozzaad);
    btnTorol->setAction(aTorol);
    btnVissza->setAction(aVissza);
    btnTovabb->setAction(aTovabb);
    popupMaster = new QMenu(this);
    popupMaster->setObjectName(QStringLiteral("popupMaster"));
    popupMaster->addAction(aHozzaad);
    popupMaster->addAction(aTorol);
    // Visibility and enabling depend on the row and step, so the actions are brought up to date
    // before the menu opens.
    connect(dbgMaster, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        UpdateActions();
        popupMaster->popup(dbgMaster->viewport()->mapToGlobal(pos));
    });
    connect(aBezaras, &QAction::triggered, this, [this] { SetModalResult(IDCANCEL); });
    connect(aHozzaad, &QAction::triggered, this, [this] { Hozzaad(); });
    connect(aTorol, &QAction::triggered, this, [this] { Torol(); });
    connect(aVissza, &QAction::triggered, this, [this] { Vissza(); });
    connect(aTovabb, &QAction::triggered, this, [this] { Tovabb(); });
    ActionList1->setOnUpdate(aTovabb, [this](QAction *a) { a->setEnabled(TagokSzama() > 0); });
    ActionList1->setOnUpdate(aVissza, [this](QAction *a) { a->setEnabled(Lepes() > 0); });
    ActionList1->setOnUpdate(aHozzaad, [this](QAction *a) { a->setVisible(Lepes() == 0); });
    // Removal is hidden on the second step and also while the current row is the client the wizard
    // was opened with. Button and menu item share this action, so both follow it.
    ActionList1->setOnUpdate(aTorol, [this](QAction *a) {
        a->setVisible(Lepes() == 0 && !ElsoTagAll());
        a->setEnabled(TagokSzama() > 0);
    });
    connect(btnKomfort, &QToolButton::clicked, this,
            [this] { KodTablaValaszt(lucbKomfort, qKomfort, QStringLiteral("SzeHaztartasKomfort")); });
    connect(btnCsaladiOsszetetel, &QToolButton::clicked, this, [this] {
        KodTablaValaszt(lucbCsaladiOsszetetel, qCsaladiOsszetetel, QStringLiteral("SzeCsaladiOsszetetel"));
    });

    const QSqlDatabase db = wizardDb();
    // The table has to exist before quMaster, whose statement lists it, is opened in FormCreate.
    HaztartasService::CreateHaztartasUgyfelTable(db);
    qRokoniAg = NewNamedDataset(this, db.connectionName(), "qRokoniAg", HaztartasWizardService::RokoniAgSql());
    qLakHasznalat = NewNamedDataset(this, db.connectionName(), "qLakHasznalat",
                                    HaztartasWizardService::LakHasznalatSql(db));
    qKomfort = NewNamedDataset(this, db.connectionName(), "qKomfort", HaztartasWizardService::KomfortSql(db));
    qCsaladiOsszetetel = NewNamedDataset(this, db.connectionName(), "qCsaladiOsszetetel",
                                         HaztartasWizardService::CsaladiOsszetetelSql(db));
    auto listBox = [this](DBLookupComboBox *box, Dataset *list, const char *shown) {
        box->setListSource(new DataSource(list, this));
        box->setKeyField(QStringLiteral("ID"));
        box->setListField(QString::fromLatin1(shown));
    };
    listBox(lucbRokoniAg, qRokoniAg, "MEGNEVEZES");
    listBox(lucbLakHasznalat, qLakHasznalat, "Megnevezes");
    listBox(lucbKomfort, qKomfort, "MEGNEVEZES");
    listBox(lucbCsaladiOsszetetel, qCsaladiOsszetetel, "MEGNEVEZES");

    quMaster = NewNamedDataset(this, db.connectionName(), "quMaster", HaztartasWizardService::ListSql(db));
    // Posted edits go to the member table, with UgyfelID as the key that finds the row.
    quMaster->setUpdateTable(HaztartasUgyfelTabla, {QStringLiteral("UgyfelID")});
    quMaster->addField(QStringLiteral("UgyfelNev"), FieldKind::String).setDisplayLabel(QStringLiteral("Név"));
    quMaster->addField(QStringLiteral("szulido"), FieldKind::Date).setDisplayLabel(QStringLiteral("Szül. idő"));
    quMaster->addField(QStringLiteral("anyjaneve"), FieldKind::String).setDisplayLabel(QStringLiteral("Anyja neve"));
    quMaster->addField(QStringLiteral("TelepulesNev"), FieldKind::String).setDisplayLabel(QStringLiteral("Település"));
    quMaster->addField(QStringLiteral("UtcaNev"), FieldKind::String).setDisplayLabel(QStringLiteral("Közterület neve"));
    quMaster->addField(QStringLiteral("HazszamHrsz"), FieldKind::String)
        .setDisplayLabel(QStringLiteral("Házszám/Helyrajzi szám"));
    // The fields from here on are hidden in the grid but must stay in the dataset: the role,
    // dwelling use and free text editors are bound to three of them, and UgyfelID identifies the
    // row.
    quMaster->addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setVisible(false);
    quMaster->addField(QStringLiteral("RokoniAgID"), FieldKind::Integer).setVisible(false);
    quMaster->addField(QStringLiteral("LakhasznalatID"), FieldKind::Integer).setVisible(false);
    quMaster->addField(QStringLiteral("SzerepkorEgyeb"), FieldKind::String, 30).setVisible(false);
    // This hook can refuse a post, while the scroll hook below keeps the free text editor in step
    // with the role of the row just reached.
    quMaster->beforePost = [this](Dataset &ds) { quMasterBeforePost(ds); };
    quMaster->afterScroll = [this](Dataset &) { EgyebAllapot(); };
    dsMaster = new DataSource(quMaster, this);
    dsMaster->setObjectName(QStringLiteral("dsMaster"));
    // A null field names no single column, so it is handled as if the role might have changed.
    connect(dsMaster, &DataSource::dataChanged, this, [this](Field *field) {
        if (!field || field->fieldName().compare(QLatin1String("RokoniAgID"), Qt::CaseInsensitive) == 0)
            EgyebAllapot();
    });
    dbgMaster->setDataSource(dsMaster);
    lucbRokoniAg->setDataSource(dsMaster);
    lucbRokoniAg->setDataField(QStringLiteral("RokoniAgID"));
    lucbLakHasznalat->setDataSource(dsMaster);
    lucbLakHasznalat->setDataField(QStringLiteral("LakhasznalatID"));
    edSzerepkorEgyeb->setDataSource(dsMaster);
    edSzerepkorEgyeb->setDataField(QStringLiteral("SzerepkorEgyeb"));
}

void TfrmHaztartasWizard::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    const QSqlDatabase db = wizardDb();
    // Read before the first EgyebAllapot call, which compares roles with it. The value 0 switches
    // off both the free text editor and the check before posting.
    m_egyebID = HaztartasService::EgyebSzerepkorID(db);
    for (Dataset *list : {qRokoniAg, qLakHasznalat, qKomfort, qCsaladiOsszetetel})
        list->open();
    // The first code of each list is preselected. An empty list leaves the key null.
    qKomfort->first();
    lucbKomfort->setKeyValue(qKomfort->isEmpty() ? QVariant() : qKomfort->fieldByName(QStringLiteral("ID"))->value());
    qCsaladiOsszetetel->first();
    lucbCsaladiOsszetetel->setKeyValue(
        qCsaladiOsszetetel->isEmpty() ? QVariant() : qCsaladiOsszetetel->fieldByName(QStringLiteral("ID"))->value());
    // The opening client is inserted before quMaster opens, so the first read already shows it.
    // The Listan check avoids a second entry, and the question Hozzaad asks about an existing
    // household is not put here.
    if (!m_elsoTag.isNull() && !HaztartasWizardService::Listan(db, m_elsoTag))
        HaztartasWizardService::Hozzaad(db, m_elsoTag);
    quMaster->open();
    // ShowStep copies the member count into a spin box, so quMaster must already be open.
    ShowStep(0);
    EgyebAllapot();
    OpenRegIniFile(true);
    UpdateActions();
}

void TfrmHaztartasWizard::FormDestroy(QObject *Sender)
{
    TfrmDBBase::FormDestroy(Sender);
    // The datasets are closed first, so that no open query is still using the member table when it
    // is dropped.
    for (Dataset *list : {quMaster, qRokoniAg, qLakHasznalat, qKomfort, qCsaladiOsszetetel})
        list->close();
    HaztartasService::DropHaztartasUgyfelTable(wizardDb());
}

int TfrmHaztartasWizard::Lepes() const
{
    return pcWizard->currentIndex();
}

int TfrmHaztartasWizard::TagokSzama() const
{
    // While the dataset is closed the count is 0, which keeps the action updates from asking a
    // closed dataset for its rows.
    return quMaster->isActive() ? quMaster->recordCount() : 0;
}

QString TfrmHaztartasWizard::Szo(const QString &message) const
{
    // Fills the placeholder on a copy, so "A(z) %s már szerepel" becomes "A(z) ügyfél már
    // szerepel".
    return QString(message).replace(QLatin1String("%s"), QStringLiteral("ügyfél"));
}

// Tells whether the current row is the client given at opening, not whether that client is
// somewhere in the list. The answer therefore changes as the user moves through the grid.
bool TfrmHaztartasWizard::ElsoTagAll() const
{
    return !m_elsoTag.isNull() && quMaster->isActive() && !quMaster->isEmpty()
        && quMaster->fieldByName(QStringLiteral("UgyfelID"))->value() == m_elsoTag;
}

// The service writes to the table without going through quMaster, so the dataset is closed and
// opened again to see the change. Reopening loses the current row, and ugyfelID brings it back; a
// null skips that. After a database error the cursor and the controls are still restored and
// updated.
void TfrmHaztartasWizard::Frissit(const QVariant &ugyfelID)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        quMaster->close();
        quMaster->open();
        if (!ugyfelID.isNull())
            quMaster->locate(QStringLiteral("UgyfelID"), ugyfelID);
    } catch (const DatasetError &e) {
        ReportDatabaseError(QString::fromUtf8(e.what()));
    }
    QApplication::restoreOverrideCursor();
    EgyebAllapot();
    UpdateActions();
}

bool TfrmHaztartasWizard::PostPending()
{
    if (!quMaster->isEditing())
        return true;
    try {
        // Text still being typed in an editor is moved into the record first, otherwise the post
        // would miss it.
        updateDataControls(quMaster);
        quMaster->post();
    } catch (const EAbort &) {
        // An abort comes from quMasterBeforePost, which has already shown its warning, so no
        // second message follows.
        return false;
    } catch (const DatasetError &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// Requires the free text for the "egyéb" role. If m_egyebID is 7, a row with role 7 and only
// spaces in SzerepkorEgyeb is refused, while role 3 or a null role passes without text.
// Surrounding spaces are ignored in the test but not removed from the stored value.
void TfrmHaztartasWizard::quMasterBeforePost(Dataset &ds)
{
    const QVariant szerepkor = ds.fieldByName(QStringLiteral("RokoniAgID"))->value();
    if (m_egyebID == 0 || szerepkor.isNull() || szerepkor.toInt() != m_egyebID)
        return;
    if (!ds.fieldByName(QStringLiteral("SzerepkorEgyeb"))->asString().trimmed().isEmpty())
        return;
    ShowWarningMessage(QStringLiteral("\"Egyéb\" szerepkör választása esetén az \"Egyéb\" mező megadása kötelező."));
    if (edSzerepkorEgyeb->isVisible() && edSzerepkorEgyeb->isEnabled())
        edSzerepkorEgyeb->setFocus();
    // Aborting is what stops the post; a plain return would let the row be written. PostPending
    // turns it into false, and its caller stays where it is.
    Abort();
}

// Enables the free text only while the current row has the "egyéb" role, and the two lookup boxes
// only while there is a member to edit. It changes no data, so text entered earlier stays in the
// row when the role changes.
void TfrmHaztartasWizard::EgyebAllapot()
{
    bool egyeb = false;
    if (m_egyebID != 0 && quMaster->isActive() && !quMaster->isEmpty()) {
        const QVariant szerepkor = quMaster->fieldByName(QStringLiteral("RokoniAgID"))->value();
        egyeb = !szerepkor.isNull() && szerepkor.toInt() == m_egyebID;
    }
    lblSzerepkorEgyeb->setEnabled(egyeb);
    edSzerepkorEgyeb->setEnabled(egyeb);
    const bool vanTag = TagokSzama() > 0;
    lucbRokoniAg->setEnabled(vanTag);
    lucbLakHasznalat->setEnabled(vanTag);
}

void TfrmHaztartasWizard::Hozzaad()
{
    if (Lepes() != 0 || !PostPending())
        return;
    QVariant ugyfelID;
    // A picker set from outside takes precedence over the client register. Both have to return
    // IDOK and a non-null client for anything to happen.
    const int result = UgyfelValaszto ? UgyfelValaszto(*this, ugyfelID)
                                      : ShowUgyfelDlg(this, UserID(), QStringLiteral("UgyfelID"), ugyfelID, 0, 0, true);
    if (result != IDOK || ugyfelID.isNull())
        return;
    const QSqlDatabase db = wizardDb();
    try {
        // Looked up before the question, but acted on after it. A client who is already listed and
        // also belongs to a household is therefore asked about first and then reported as listed.
        // Answering anything but yes leaves the list as it was.
        const bool listan = HaztartasWizardService::Listan(db, ugyfelID);
        // A member of another household leaves it only when the household is created.
        if (!HaztartasService::TagHaztartasa(db, ugyfelID).isNull()
            && ShowConfirmationMessage(Szo(QStringLiteral("A(z) %s már tagja egy háztartásnak.\r Szeretné, hogy "
                                                          "mostantól ennek a háztartásnak legyen a tagja?")))
                != IDYES)
            return;
        if (listan)
            ShowWarningMessage(Szo(QStringLiteral("A(z) %s már szerepel a háztartásban!")));
        else
            HaztartasWizardService::Hozzaad(db, ugyfelID);
    } catch (const DatasetError &e) {
        ShowErrorMessage(Szo(QStringLiteral("A(z) %s nem sikerült hozzáadni a háztartáshoz!")) + QStringLiteral("\n\r")
                         + QString::fromUtf8(e.what()));
    }
    // Also runs after a duplicate or a failed insert. For a duplicate it moves the grid to the row
    // that is already there.
    Frissit(ugyfelID);
}

void TfrmHaztartasWizard::Torol()
{
    // The method is public, so it repeats the conditions of its action instead of relying on the
    // button being hidden. PostPending comes last because it can write to the table or show a
    // warning.
    if (Lepes() != 0 || TagokSzama() == 0 || ElsoTagAll() || !PostPending())
        return;
    if (ShowConfirmationMessage(Szo(QStringLiteral("Valóban el akarja távolítani a(z) %s a háztartásból?"))) != IDYES)
        return;
    try {
        HaztartasWizardService::Torol(wizardDb(), quMaster->fieldByName(QStringLiteral("UgyfelID"))->value());
    } catch (const DatasetError &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    // The removed client can no longer be located, so no id is passed.
    Frissit(QVariant());
}

void TfrmHaztartasWizard::ShowStep(int step)
{
    pcWizard->setCurrentIndex(step);
    // The number of residents is set to the member count at each step change. With three members,
    // a value of 4 typed on the second step is back to 3 after going back and forward again.
    seEgyuttlakok->setValue(TagokSzama());
    // The caption follows the page count: with two pages, step 0 shows the "next" text and step 1
    // the "finish" text. Tovabb uses the same comparison to decide what to do.
    aTovabb->setText(step == pcWizard->count() - 1 ? QStringLiteral("B&efejezés - F12")
                                                   : QStringLiteral("&Tovább - F12"));
    UpdateActions();
}

void TfrmHaztartasWizard::Tovabb()
{
    if (TagokSzama() == 0 || !PostPending())
        return;
    if (Lepes() == pcWizard->count() - 1)
        FinishWizard();
    else
        ShowStep(Lepes() + 1);
}

// Nothing is posted on the way back, because Tovabb already stored the pending member edit before
// leaving the first step.
void TfrmHaztartasWizard::Vissza()
{
    if (Lepes() > 0)
        ShowStep(Lepes() - 1);
}

void TfrmHaztartasWizard::FinishWizard()
{
    HaztartasAdatok a;
    a.Alapterulet = seAlapterulet->value();
    a.Egyuttlakok = seEgyuttlakok->value();
    a.GyermekekSzama = seGyermekekSzama->value();
    a.Szobaszam = seSzobaszam->value();
    a.Felszobaszam = seFelszobaszam->value();
    a.Komfort = lucbKomfort->keyValue();
    // The wizard has no input for income, so the amount per person starts at zero. The head count
    // for it is taken from the number of residents, and its number of children from the same box
    // as GyermekekSzama.
    a.JovPerFo = QVariant::fromValue(Currency());
    a.JovSzamAlap = seEgyuttlakok->value();
    a.JAGyermekekSzama = seGyermekekSzama->value();
    a.CsaladiOsszetetelID = lucbCsaladiOsszetetel->keyValue();
    a.RogzitoID = UserID();
    try {
        m_haztartasID = HaztartasWizardService::Befejez(wizardDb(), a, m_programType);
    } catch (const DatasetError &e) {
        // On failure the id stays 0 and no modal result is set, so the dialog remains open with
        // its entries and the user can try again.
        m_haztartasID = 0;
        ReportDatabaseError(QString::fromUtf8(e.what()));
        return;
    }
    // Comes after m_haztartasID is set, since showWizard reads the id as soon as the dialog ends
    // with IDOK.
    SetModalResult(IDOK);
}

void TfrmHaztartasWizard::KodTablaValaszt(DBLookupComboBox *box, Dataset *list, const QString &table)
{
    QVariant value = box->keyValue();
    const int result = ShowKodTablakDlg(this, KodTablaTag, table, value, UserID());
    // The list is read again even after a cancel, because codes may have been edited in the dialog
    // before it was closed.
    try {
        list->refresh();
    } catch (const DatasetError &e) {
        ReportDatabaseError(QString::fromUtf8(e.what()));
    }
    // The box must know the new rows before the key is set, or a code just added could not be
    // shown.
    box->refreshList();
    if (result == IDOK)
        box->setKeyValue(value);
}

namespace {

// Clears the id first, so the caller gets 0 on each path except a finished wizard. The constructor
// already runs SQL, so a database error there is reported and returned as IDCANCEL. The form is
// held until its id has been copied out.
int showWizard(QObject *pOwner, int nUserID, int &haztartasID, int programType, const QVariant &elsoTag)
{
    haztartasID = 0;
    FormPtr<TfrmHaztartasWizard> form;
    try {
        form.reset(CreateForm<TfrmHaztartasWizard>(pOwner, nUserID, programType, elsoTag));
    } catch (const DatasetError &e) {
        ReportDatabaseError(QString::fromUtf8(e.what()));
        return IDCANCEL;
    }
    const int result = form->ShowModal();
    if (result == IDOK)
        haztartasID = form->HaztartasID();
    return result;
}

} // namespace

int ShowHaztartasWizardDlg(QObject *pOwner, int nUserID, int &haztartasID, int programType)
{
    // A null value means that no client is listed at opening, so each row can be removed.
    return showWizard(pOwner, nUserID, haztartasID, programType, QVariant());
}

int ShowHaztartasWizardDlg(QObject *pOwner, int nUserID, int &haztartasID, int programType, int ugyfelID)
{
    // The wrapped integer is never null, so even 0 counts as a client here. Callers without one
    // need the other overload.
    return showWizard(pOwner, nUserID, haztartasID, programType, QVariant(ugyfelID));
}
