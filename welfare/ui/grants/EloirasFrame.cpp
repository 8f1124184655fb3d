/*
 * Edits the dated amounts of a grant in a temporary table while the grant itself is open in the
 * master list. Rows are loaded and stored through m_kovetes, whose hooks call back into this
 * frame; in between, the handlers of tbFrTable fill, check and follow up the row being edited.
 * RefreshButton binds a calculator to the grant's kind, Szamolas runs it, and its result goes into
 * the current row and partly into the grant. The month of an accepted consumption-unit calculation
 * waits in m_fogyFuggo until the row is posted, then moves to m_fogyHonapok for the grant's save.
 * Open must run before the rows are used.
 */
#include "welfare/ui/grants/EloirasFrame.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/SessionToken.h"
#include "common/ui/controls/DBYMDate.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "database/Routines.h"
#include "welfare/model/grants/EloirasRoutines.h"
#include "welfare/ui/meanstest/FogyEgyseg.h"
#include "welfare/ui/meanstest/LakasFenntart.h"
#include "welfare/ui/grants/Ovodaztatasi.h"
#include "welfare/ui/grants/FelvetelKovetes.h"
#include "welfare/ui/grants/TmpTablaFrame.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "ui_EloirasFrame.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

using namespace EloirasService;

namespace {

const QString HianyzoJogcimOsszeg = QStringLiteral("Nincs beállítva a jogcímhez tartozó összeg.");

QDate elMa()
{
    return TframeEloiras::Ma ? TframeEloiras::Ma() : QDate::currentDate();
}

// 2024-05-20 becomes 2024-05-01. The monthly amount and the calculators' requests for a row being
// edited count by month, so the day is dropped here.
QDate elElsoNap(const QDate &d)
{
    return QDate(d.year(), d.month(), 1);
}

} // namespace

TframeEloiras::TframeEloiras(QWidget *parent)
    : TframeBase(parent)
{
    setObjectName(QStringLiteral("frameEloiras"));
    createDesign();
    // The lambda asks for TableName() when it runs, because the name is set later, in Open.
    m_kovetes = new FelvetelKovetes(this, [this](const QVariant &felvetelID) {
        return tmptablaframe::Mozgatas(EloirasMozgatas, TableName(), felvetelID);
    });
    // The hooks are where the grant's life reaches this frame: loaded rows reset the suggested
    // sums, a new grant empties the table, a cancel drops pending work, a state change rebinds the
    // button, and a store passes on the medicine allowances.
    FelvetelKovetes::Horgok h;
    h.betoltve = [this] { betoltve(); };
    h.uj = [this] { NewEloiras(); };
    h.elvetes = [this] { elvetes(); };
    h.allapotUtan = [this] { RefreshButton(); };
    h.tarolasUtan = [this] { PostKYGAdatok(); };
    m_kovetes->SetHorgok(std::move(h));
}

void TframeEloiras::createDesign()
{
    // The currency list comes before the controls and the fields, since both the lookup box below
    // and the lookup field in declareFields point at it.
    qPenznem = tmptablaframe::PenznemLista(this);
    auto *dsPenznem = new DataSource(qPenznem, this);

    // The controls must exist before BindDataFields can connect them to the row.
    Ui::TframeEloiras::setupUi(plFrPanel1);
    BindDataFields(plFrPanel1, dsFrTable);
    luPenznem->bindLookup(dsPenznem, QStringLiteral("PenznemID"), QStringLiteral("RovidNev"), dsFrTable,
                          QStringLiteral("PenznemID"));
    plKozgy->setVisible(false);
    btnSzamol->setEnabled(false);
    connect(btnSzamol, &QToolButton::clicked, this, [this] { Szamolas(); });

    // Without a client there is nobody to prescribe for, so the insert stops before newRecord
    // fills in any defaults.
    tbFrTable->beforeInsert = [this](Dataset &) {
        const QVariant ugyfel = mester("UgyfelID");
        if (ugyfel.isNull() || !ugyfel.isValid()) {
            ShowInformationMessage(QStringLiteral("Nincs kiválasztva az ellátásban részesülő!"));
            Abort();
        }
    };
    tbFrTable->onNewRecord = [this](Dataset &) { newRecord(); };
    // The base's handlers of insert and edit run first.
    const Dataset::Event insertBase = tbFrTable->afterInsert;
    // Assigning the event replaces the handler the base put there, so the old one is kept in the
    // lambda and called first. Dropping that call would lose the base's work on an insert.
    tbFrTable->afterInsert = [this, insertBase](Dataset &ds) {
        if (insertBase)
            insertBase(ds);
        afterInsert();
    };
    const Dataset::Event editBase = tbFrTable->afterEdit;
    tbFrTable->afterEdit = [this, editBase](Dataset &ds) {
        if (editBase)
            editBase(ds);
        afterEdit();
    };
}

void TframeEloiras::declareFields()
{
    // A second Open finds the fields already there and must not add them twice.
    if (tbFrTable->fieldCount() > 0)
        return;
    // The row's own key, filled by the table. tbFrTableBeforePost uses it to leave an edited row
    // out of the comparison with the others.
    tbFrTable->addField(QStringLiteral("EloirasID"), FieldKind::Integer)
        .setAutoIncrement(true)
        .setReadOnly(true)
        .setDisplayLabel(QStringLiteral("Előírás azonosító"))
        .setVisible(false);
    tbFrTable->addField(QStringLiteral("EloirasDatum"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Előírás dátum"))
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"))
        .setRequired(true);
    tbFrTable->addField(QStringLiteral("PenzOsszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Összeg pénzben"))
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"))
        .setRequired(true);
    tbFrTable->addField(QStringLiteral("PenznemID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Pénznem"))
        .setRequired(true)
        .setVisible(false);
    // Shows the RovidNev of the currency whose PenznemID equals the row's; nothing is stored under
    // this name.
    tbFrTable
        ->addLookupField(QStringLiteral("luPenznem"), FieldKind::String, qPenznem, QStringLiteral("PenznemID"),
                         QStringLiteral("PenznemID"), QStringLiteral("RovidNev"), 6)
        .setDisplayLabel(QStringLiteral("Pénznem"))
        .setVisible(false);
    tbFrTable->addField(QStringLiteral("IntezkedesId"), FieldKind::Integer).setVisible(false);
    tbFrTable->addField(QStringLiteral("kiegeszites"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Kiegészítés"))
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setVisible(false);
    tbFrTable->addField(QStringLiteral("EgyeniGyogyKeret"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Egyéni gyógyszerkeret"))
        .setVisible(false);
    tbFrTable->addField(QStringLiteral("EsetiGyogyKeret"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Eseti gyógyszerkeret"))
        .setVisible(false);
    // The grant the rows belong to, set by the move routine.
    tbFrTable->addField(QStringLiteral("FelvetelID"), FieldKind::Integer).setVisible(false);
}

void TframeEloiras::Open(int nUserID, Dataset *dsMaster, Dataset *jogcim, const QList<QAction *> &atsorolas,
                         const QString &szSzunetelTable, int nProgramType)
{
    Q_UNUSED(nProgramType);
    if (DataModule1) {
        tbFrTable->setConnectionName(TDataModule1::adbOmniraName);
        qPenznem->setConnectionName(TDataModule1::adbOmniraName);
    }
    CDSJovSzamValtozasok.clear();
    declareFields();
    // The name comes before CreateTable and the first load. The table belongs to one connection,
    // so statements on it go through tbFrTable->database().
    SetTableName(QStringLiteral("#EllEloirasTmp"));
    CreateTable(nullptr);
    qPenznem->open();
    TframeBase::Open(nUserID, dsMaster);
    JogcimDataSet = jogcim;
    AtsorolasAkciok = atsorolas;
    m_szSzunetelTable = szSzunetelTable;
    Alaposszeg = 0;
    Kiegosszeg = 0;
    if (dsMaster) {
        m_kovetes->Kapcsol(dsMaster);
        // An insert or edit of the grant starts without accepted calculations.
        m_mesterAllapot = dsMaster->state();
        // The handler compares the new state with the one kept from the last signal. Browse to
        // Edit starts a new round and clears the months, while Edit to Browse leaves them in
        // place.
        connect(dsMaster, &Dataset::stateChanged, this, [this] {
            const DatasetState st = m_dsMaster->state();
            const DatasetState elozo = m_mesterAllapot;
            m_mesterAllapot = st;
            if (elozo == DatasetState::Browse && (st == DatasetState::Insert || st == DatasetState::Edit)
                && !Megtartva(m_dsMaster)) {
                m_fogyFuggo = 0;
                m_fogyHonapok.clear();
            }
        });
        // These three columns decide which calculator is bound, so a change in any of them rebinds
        // the button at once. The kind also decides whether the allowance panel shows.
        connect(dsMaster, &Dataset::fieldChanged, this, [this](Field *f) {
            const QString n = f->fieldName();
            if (n.compare(QLatin1String("EllFormaID"), Qt::CaseInsensitive) == 0
                || n.compare(QLatin1String("JovSzamolas"), Qt::CaseInsensitive) == 0
                || n.compare(QLatin1String("SzamolasTip"), Qt::CaseInsensitive) == 0) {
                RefreshButton();
                SetKozgyVisible(ellForma());
            }
        });
    }
    SetColumnsAutoSort(true);
    SetSortIndex(1);
    RefreshSort();
    RefreshButton();
}

void TframeEloiras::Open(int user, Dataset *master)
{
    // Passes on the title list, the actions and the pause table of the last full Open, so
    // reopening this way does not lose them.
    Open(user, master, JogcimDataSet, AtsorolasAkciok, m_szSzunetelTable, 14);
}

QVariant TframeEloiras::mester(const char *name) const
{
    return tmptablaframe::MesterErtek(m_dsMaster, name);
}

int TframeEloiras::ellForma() const
{
    // 0 stands for a grant without a kind, or for no grant at all.
    const QVariant v = mester("EllFormaID");
    return v.isNull() ? 0 : v.toInt();
}

QVariant TframeEloiras::felvetel() const
{
    return tmptablaframe::Felvetel(m_dsMaster);
}

qint64 TframeEloiras::token() const
{
    // 0 means there is no valid session. The callers then skip their work on the calculators'
    // rows, which are kept by this number.
    return currentSessionToken().isValid() ? currentInstanceHandle() : 0;
}

int TframeEloiras::RefreshTable(int nState, bool bOpen)
{
    return m_kovetes->RefreshTable(nState, bOpen);
}

// After the rows were loaded: the buttons, the sums and the last row.
void TframeEloiras::betoltve()
{
    RefreshButton();
    // Sums suggested for the previous grant must not reach a new row of this one: newRecord takes
    // them whenever they are above 0.
    Alaposszeg = 0;
    Kiegosszeg = 0;
    SetKozgyVisible(ellForma());
    try {
        // A row being edited is left alone, so a load does not move the cursor away from it.
        if (tbFrTable->isActive() && !tbFrTable->isEditing())
            tbFrTable->last();
    } catch (...) {
        // Moving to the last row may fail; the list stays where it is.
    }
}

void TframeEloiras::Reload()
{
    // While the grant is being inserted or edited, the temporary table holds changes that are not
    // stored yet, and a reload would overwrite them.
    if (!m_dsMaster || m_dsMaster->state() != DatasetState::Browse)
        return;
    // The grant window shows the supplement field for an empty list only.
    const bool ures = !m_dsMaster->isActive() || m_dsMaster->isEmpty();
    lbKiegeszites->setVisible(ures);
    edKiegeszites->setVisible(ures);
    m_kovetes->Betolt(felvetel(), false);
}

void TframeEloiras::NewEloiras()
{
    // The open row is given up before the table is emptied underneath it.
    if (tbFrTable->isEditing())
        tbFrTable->cancel();
    // The rows are deleted by a statement on the database, behind the dataset's back, so the
    // dataset has to be read again afterwards.
    TablaUrites(tbFrTable->database(), TableName());
    RefreshtbFrTable();
    m_kovetes->SetBetoltott(0);
    RefreshButton();
    SetKozgyVisible(ellForma());
}

// A cancel throws the edits and the calculators' rows of this instance away.
void TframeEloiras::elvetes()
{
    // Cancelling the row first runs tbFrTableBeforeCancel, which drops what was calculated for
    // that row; the call below then clears the rest of this instance.
    if (tbFrTable->isEditing())
        tbFrTable->cancel();
    if (const qint64 t = token()) {
        try {
            ParameterElvetesMind(m_dsMaster->database(), t);
        } catch (const DatasetError &e) {
            // The failure is shown and goes no further, so the cancel of the grant can finish.
            ReportDatabaseError(e.message());
        }
    }
}

void TframeEloiras::Store(const QVariant &felvetelID)
{
    m_kovetes->Store(felvetelID);
}

void TframeEloiras::FogyEgysegTarolas(const QVariant &felvetelID)
{
    // Hands over the months of posted rows; one still waiting in m_fogyFuggo is not among them. A
    // blank or non-numeric m_szTTNev is passed as 0.
    EloirasService::FogyEgysegTarolas(tbFrTable->database(), felvetelID, token(), m_szTTNev.trimmed().toLongLong(),
                                      m_fogyHonapok);
}

void TframeEloiras::Close()
{
    // The reader holds a statement prepared on this connection and for this table, so it goes
    // before the table is closed.
    m_olvaso.reset();
    qPenznem->close();
    TframeBase::Close();
    m_kovetes->Close();
}

void TframeEloiras::RefreshButton()
{
    const QVariant jov = mester("JovSzamolas"), tip = mester("SzamolasTip");
    // A null JovSzamolas or SzamolasTip goes in as -1, which keeps a missing value apart from a
    // stored 0.
    m_kotes = KalkulatorValasztas(ellForma(), jov.isNull() ? -1 : jov.toInt(), tip.isNull() ? -1 : tip.toInt());
    btnSzamol->setToolTip(m_kotes.hint);
    // Having a calculator is not enough: its result is written into the row, so a row must be open
    // for editing.
    btnSzamol->setEnabled(m_kotes.enabled() && tbFrTable->isEditing());
}

void TframeEloiras::SetKozgyVisible(int nEllFormaID)
{
    plKozgy->setVisible(Kozgyogy(nEllFormaID));
}

void TframeEloiras::PostKYGAdatok()
{
    // Other kinds have no allowances, and an empty list has no row to take them from.
    if (!Kozgyogy(ellForma()) || !tbFrTable->isActive() || tbFrTable->isEmpty())
        return;
    const QVariant felv = mester("FelvetelID");
    if (felv.isNull())
        return;
    EloirasService::PostKYGAdatok(tbFrTable->database(), felv,
                                  tbFrTable->fieldByName(QStringLiteral("EgyeniGyogyKeret"))->value(),
                                  tbFrTable->fieldByName(QStringLiteral("EsetiGyogyKeret"))->value());
}

bool TframeEloiras::OsszegSzamolas(const QDate &dtDate, Currency &dOsszeg, int &nPenzID, int &kieg,
                                   Currency &Kiegeszitesosszeg)
{
    dOsszeg = Currency();
    nPenzID = 0;
    kieg = 0;
    Kiegeszitesosszeg = Currency();
    // Gives an invalid date when the grant has no value in the column, so an open-ended grant
    // carries no end date into the request.
    const auto nap = [this](const char *name) {
        const QVariant v = mester(name);
        return v.isNull() || !v.isValid() ? QDate() : v.toDateTime().date();
    };
    HaviOsszegKeres k;
    k.FelvetelID = mester("FelvetelID");
    // Any day of a month asks the same question: 2024-05-20 and 2024-05-03 both go in as
    // 2024-05-01.
    k.Datum = elElsoNap(dtDate);
    k.EloirasTable = TableName();
    k.SzamolasModID = mester("luSzamolasmodID");
    k.FolyositasDatum = nap("FolyositasDatum");
    k.EllFormaID = ellForma();
    k.SzunetTable = m_szSzunetelTable;
    k.KiegeszitesTable = m_szKiegeszitesTable;
    k.MegszunesDatuma = nap("MegszunesDatuma");
    // The statement is prepared for a given supplement table, so a new name needs a new reader.
    // Otherwise the same one serves call after call, which matters when many months are asked for
    // in a row.
    if (!m_olvaso || m_olvasoKieg != m_szKiegeszitesTable) {
        m_olvaso = std::make_unique<HaviOsszegOlvaso>(tbFrTable->database(), TableName(), m_szKiegeszitesTable);
        m_olvasoKieg = m_szKiegeszitesTable;
    }
    const HaviOsszeg h = m_olvaso->Olvas(k);
    // The outputs are filled further down, so after a failure they still hold the zeros set at the
    // start.
    if (h.code != 0) {
        ShowErrorMessage(QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(h.code));
        return false;
    }
    dOsszeg = h.PenzOsszeg;
    nPenzID = h.PenznemID.isNull() ? 0 : h.PenznemID.toInt();
    kieg = h.Kieg;
    Kiegeszitesosszeg = h.Kiegeszitesosszeg;
    return true;
}

QDate TframeEloiras::EloirasDatuma() const
{
    // A closed table, a missing column and an empty date all give an invalid date.
    // tbFrTableAfterPost and szamoloDatum test for that before they use it.
    const Field *f = tbFrTable->isActive() ? tbFrTable->findField(QStringLiteral("EloirasDatum")) : nullptr;
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

// ---------------------------------------------------------------------------
// Rows

void TframeEloiras::newRecord()
{
    Field *datum = tbFrTable->fieldByName(QStringLiteral("EloirasDatum"));
    // Counts the rows in the table itself; the one being inserted is not there yet, so 0 means
    // this is the first.
    const bool vanSor = Sorok(tbFrTable->database(), TableName()) > 0;
    if (vanSor) {
        // Later prescriptions start in a month the user picks.
        ymEloirasDatum->SetCanFirstDay(true);
        datum->setAsDateTime(QDateTime(elMa(), QTime(0, 0)));
    } else {
        // The first one starts on the start of payment, to the day.
        ymEloirasDatum->SetCanFirstDay(false);
        ymEloirasDatum->SetCanLastDay(false);
        const QVariant folyositas = mester("FolyositasDatum");
        // A grant paid from 2024-03-15 gets 2024-03-15, not the first of March. Without a start of
        // payment, today is used. datumVezerlo then locks the date box for this first row.
        const QDate nap = folyositas.isNull() ? elMa() : folyositas.toDateTime().date();
        datum->setAsDateTime(QDateTime(nap, QTime(0, 0)));
    }
    // The currency first: the title's own currency, when it has one, replaces it.
    tbFrTable->fieldByName(QStringLiteral("PenznemID"))->setValue(1);
    // A sum set from outside wins over the title's amount. jogcimOsszeg looks the amount up by the
    // row's date, so the date must already be set at this point.
    if (Alaposszeg > 0)
        tbFrTable->fieldByName(QStringLiteral("PenzOsszeg"))->setAsCurrency(Currency::fromInt(Alaposszeg));
    else
        jogcimOsszeg();
    if (Kiegosszeg > 0)
        tbFrTable->fieldByName(QStringLiteral("kiegeszites"))->setAsCurrency(Currency::fromInt(Kiegosszeg));
    // A grant still being inserted is not stored, so its rows stay without an ID until they are
    // moved.
    const QVariant felv = mester("FelvetelID");
    if (!felv.isNull() && m_dsMaster && m_dsMaster->state() != DatasetState::Insert)
        tbFrTable->fieldByName(QStringLiteral("FelvetelID"))->setValue(felv);
}

void TframeEloiras::jogcimOsszeg()
{
    const JogcimOsszegJavaslat j =
        JogcimOsszeg(tbFrTable->database(), mester("JogcimID"), EloirasDatuma());
    // No amount is set for this title and day, so the defaults of newRecord stay.
    if (!j.talalt)
        return;
    if (j.kepletHiba) {
        // The amount stays as it was.
        ShowWarningMessage(HianyzoJogcimOsszeg);
    } else if (j.osszeg) {
        tbFrTable->fieldByName(QStringLiteral("PenzOsszeg"))->setAsCurrency(*j.osszeg);
    }
    // Runs after a failed formula too: the currency can be known when the amount is not.
    if (!j.penznem.isNull())
        tbFrTable->fieldByName(QStringLiteral("PenznemID"))->setValue(j.penznem);
}

void TframeEloiras::afterInsert()
{
    CDSJovSzamValtozasok.clear();
    m_fogyFuggo = 0;
    // These kinds are entered as allowances. The amount column is required, so it gets 0 rather
    // than staying empty, and the cursor goes to the first allowance box.
    if (Kozgyogy(ellForma())) {
        tbFrTable->fieldByName(QStringLiteral("PenzOsszeg"))->setAsCurrency(Currency());
        if (isVisible())
            edEgyeniGyogyKeret->setFocus();
    }
    // Marks that nothing has been calculated on this row yet. szamoloKeres passes it to the dialog
    // as elsoalkalom, and an accepted housing or consumption-unit calculation clears it.
    SaveParams = true;
    datumVezerlo();
}

void TframeEloiras::afterEdit()
{
    // A row that already exists is not a first occasion, so the dialogs are told so from the
    // start.
    SaveParams = false;
    CDSJovSzamValtozasok.clear();
    m_fogyFuggo = 0;
    // An edited row keeps its own day.
    ymEloirasDatum->SetCanFirstDay(false);
    ymEloirasDatum->SetCanLastDay(false);
    datumVezerlo();
}

void TframeEloiras::tbFrTableBeforePost(Dataset &DataSet)
{
    // 1. Required columns.
    TframeBase::tbFrTableBeforePost(DataSet);
    // 2. The grant's legal title.
    Field *jogcim = m_dsMaster ? m_dsMaster->findField(QStringLiteral("JogcimID")) : nullptr;
    // Stops when the title is empty. A master without such a column passes, and the title's limits
    // in step 8 are then skipped as well.
    if (jogcim && IsEmptyField(jogcim))
        Abort();
    Field *osszeg = DataSet.fieldByName(QStringLiteral("PenzOsszeg"));
    Field *datum = DataSet.fieldByName(QStringLiteral("EloirasDatum"));
    // 3. Not below 0.
    if (!IsValidMin(osszeg, QVariant::fromValue(Currency())))
        Abort();
    const QSqlDatabase db = DataSet.database();
    // The edited row's own ID keeps it out of steps 4 and 7; otherwise it would clash with its own
    // stored date. A new row is not in the table yet and needs no exception.
    const QVariant sajat = DataSet.state() == DatasetState::Edit
        ? DataSet.fieldByName(QStringLiteral("EloirasID"))->value()
        : QVariant();
    // 4. Not before the latest other prescription.
    const QVariant legutobbi = LegutobbiDatum(db, TableName(), sajat);
    // With rows on 1 January and 1 March, a new row dated 1 February is refused. The March row
    // itself may move to 1 February, because the latest other row is then January's.
    if (!legutobbi.isNull() && !IsValidMin(datum, legutobbi))
        Abort();
    // 5. Not before the start of payment; 6. not after the end.
    const QVariant folyositas = mester("FolyositasDatum");
    if (!folyositas.isNull() && !IsValidMin(datum, folyositas))
        Abort();
    const QVariant megszunes = mester("MegszunesDatuma");
    if (!megszunes.isNull() && !IsValidMax(datum, megszunes))
        Abort();
    // 7. One prescription a day.
    if (AzonosDatumu(db, TableName(), datum->asDateTime(), sajat) > 0) {
        ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
        Abort();
    }
    // 8. The title's limits.
    if (JogcimDataSet && JogcimDataSet->isActive() && jogcim && !jogcim->isNull()
        && JogcimDataSet->locate(QStringLiteral("JogcimID"), jogcim->value())) {
        // The limits come from the title that locate has just found, which also moves the title
        // list's cursor there. An empty text means the amount is within them.
        const QString uzenet = OsszegHatarUzenet(osszeg->asCurrency(),
                                                 JogcimDataSet->fieldByName(QStringLiteral("MinOsszeg"))->value(),
                                                 JogcimDataSet->fieldByName(QStringLiteral("MaxOsszeg"))->value());
        if (!uzenet.isEmpty()) {
            ShowWarningMessage(uzenet);
            Abort();
        }
    }
}

void TframeEloiras::tbFrTableAfterPost(Dataset &DataSet)
{
    TframeBase::tbFrTableAfterPost(DataSet);
    // Read after the post, so the calculators' data get the date that was really stored, even if
    // it was changed after the calculation.
    const QDate datum = EloirasDatuma();
    if (const qint64 t = token(); t != 0 && datum.isValid()) {
        try {
            ParameterHonap(DataSet.database(), ellForma(), t, datum, mester("FelvetelID"), mester("KerelemID"),
                           m_dsMaster && m_dsMaster->state() == DatasetState::Edit);
        } catch (const DatasetError &e) {
            // The row is already posted by now, so a failure is reported and the rest of the
            // clean-up still runs.
            ReportDatabaseError(e.message());
        }
    }
    CDSJovSzamValtozasok.clear();
    // The calculation counts from here on. A month calculated for two rows, say 202405, is listed
    // once.
    if (m_fogyFuggo != 0 && !m_fogyHonapok.contains(m_fogyFuggo))
        m_fogyHonapok << m_fogyFuggo;
    m_fogyFuggo = 0;
}

void TframeEloiras::tbFrTableBeforeCancel(Dataset &DataSet)
{
    TframeBase::tbFrTableBeforeCancel(DataSet);
    if (const qint64 t = token()) {
        try {
            // Drops the calculation of the grant's current kind, whereas elvetes clears the whole
            // instance. Months already in m_fogyHonapok stay, because their rows were posted.
            ParameterElvetes(DataSet.database(), ellForma(), t);
        } catch (const DatasetError &e) {
            ReportDatabaseError(e.message());
        }
    }
    CDSJovSzamValtozasok.clear();
    m_fogyFuggo = 0;
}

void TframeEloiras::tbFrTableAfterScroll(Dataset &DataSet)
{
    TframeBase::tbFrTableAfterScroll(DataSet);
    datumVezerlo();
}

void TframeEloiras::dsFrTableStateChange()
{
    TframeBase::dsFrTableStateChange();
    datumVezerlo();
    // The binding depends on the grant and not on the row's state, so it is reused here and just
    // the enabling is worked out again.
    btnSzamol->setEnabled(m_kotes.enabled() && tbFrTable->isEditing());
}

void TframeEloiras::datumVezerlo()
{
    if (!tbFrTable->isActive())
        return;
    // The first row's date is fixed to the start of payment, so its box stays locked during the
    // insert: with 0 stored rows it is off, with 1 or more it is on. Outside an insert it needs a
    // current row.
    bool on = false;
    if (tbFrTable->state() == DatasetState::Insert)
        on = Sorok(tbFrTable->database(), TableName()) > 0;
    else
        on = !tbFrTable->isEmpty() && tbFrTable->recNo() > 0;
    ymEloirasDatum->setEnabled(on);
}

// ---------------------------------------------------------------------------
// Calculators

// A calculator's request on the current row: its date, the grant and the client.
TframeEloiras::SzamoloKeres TframeEloiras::szamoloKeres(Kalkulator kalkulator) const
{
    SzamoloKeres k;
    k.kalkulator = kalkulator;
    k.datum = szamoloDatum();
    k.elsoalkalom = SaveParams;
    k.szerkesztes = tbFrTable->isEditing();
    k.felvetelID = mester("FelvetelID");
    k.ugyfelID = mester("UgyfelID");
    return k;
}

QDate TframeEloiras::szamoloDatum() const
{
    // A row dated 2024-05-20 is calculated for 2024-05-01. With no row being edited, or no date in
    // it, today is passed unchanged.
    if (tbFrTable->isEditing()) {
        const QDate d = EloirasDatuma();
        if (d.isValid())
            return elElsoNap(d);
    }
    return elMa();
}

TframeEloiras::SzamoloValasz TframeEloiras::szamolo(const SzamoloKeres &k)
{
    if (Szamolo)
        return Szamolo(this, k);
    SzamoloValasz v;
    // The dialogs read the means-test key from the grant window.
    QObject *owner = parent();
    // Climbs the parents to the nearest object that carries the property; if none does, the
    // frame's window is the owner.
    while (owner && !owner->property("ttnev").isValid())
        owner = owner->parent();
    if (!owner)
        owner = window();
    const int felv = tmptablaframe::FelvetelSzam(k.felvetelID);
    // The dialogs return their sums as doubles through these two, and they are turned into
    // Currency right after the call.
    double kieg = 0, osszeg = 0;
    switch (k.kalkulator) {
    case Kalkulator::LakasFenntartas:
        v.eredmeny = ShowLakasFenntartDlg(owner, m_dsMaster, UserID(), k.elsoalkalom, &CDSJovSzamValtozasok, false,
                                          &v.megjegyzes, 0, kieg, osszeg, k.szerkesztes, k.datum, felv);
        v.osszeg = Currency::fromDouble(osszeg);
        v.kieg = Currency::fromDouble(kieg);
        break;
    case Kalkulator::FogyEgyseg: {
        int szemelyek = 0;
        v.eredmeny = ShowFogyEgysegDlg(owner, m_dsMaster, UserID(), k.elsoalkalom, &CDSJovSzamValtozasok, szemelyek,
                                       false, &v.megjegyzes, 0, kieg, osszeg, k.szerkesztes, k.datum, felv);
        v.osszeg = Currency::fromDouble(osszeg);
        break;
    }
    case Kalkulator::Ovodaztatasi: {
        bool jogosult = false;
        v.eredmeny = ShowOvodaztatasitamogatasDlg(owner, m_dsMaster, UserID(), false, v.megjegyzes, jogosult,
                                                  k.szerkesztes, k.datum, k.ugyfelID, k.felvetelID);
        break;
    }
    // The income bands need no dialog, as jovSavok works them out directly. A request for them
    // would come back with eredmeny 0, which the callers do not take for IDOK.
    case Kalkulator::JovSavok:
    case Kalkulator::Nincs: break;
    }
    return v;
}

void TframeEloiras::Szamolas()
{
    // Binds again before running, so the calculator fits the grant's values at the moment of the
    // click.
    RefreshButton();
    if (!m_kotes.enabled() || !tbFrTable->isEditing())
        return;
    try {
        switch (m_kotes.kalkulator) {
        case Kalkulator::LakasFenntartas: lakasFenntartas(); break;
        case Kalkulator::FogyEgyseg: fogyEgyseg(); break;
        case Kalkulator::JovSavok: jovSavok(false); break;
        case Kalkulator::Ovodaztatasi: ovodaztatasi(); break;
        case Kalkulator::Nincs: break;
        }
    } catch (const DatasetError &e) {
        // The one place where the calculators' database errors are caught; the methods called
        // above let them through.
        ReportDatabaseError(e.message());
    }
}

void TframeEloiras::megjegyzesHozzafuzes(const QStringList &sorok)
{
    // The notes belong to the grant, not to the row, so they can be added only while the grant
    // itself is being edited.
    if (!m_dsMaster || !m_dsMaster->isEditing() || sorok.isEmpty())
        return;
    Field *megj = m_dsMaster->fieldByName(QStringLiteral("Megjegyzes"));
    megj->setValue(MegjegyzesHozzafuzve(megj->asString(), sorok));
}

void TframeEloiras::lakasFenntartas()
{
    const SzamoloValasz v = szamolo(szamoloKeres(Kalkulator::LakasFenntartas));
    // The edit state is checked again after the dialog, because the row could have been closed
    // while the dialog was open.
    if (v.eredmeny != IDOK || !tbFrTable->isEditing())
        return;
    // From now on a second run on this row is no longer the first occasion.
    SaveParams = false;
    const QSqlDatabase db = tbFrTable->database();
    const LftKiegEredmeny e = LakasKiegeszites(LakTamKiegService(db).Szabaly(), v.osszeg, v.normativ, v.kieg);
    tbFrTable->fieldByName(QStringLiteral("kiegeszites"))->setAsCurrency(e.Kiegeszites);
    tbFrTable->fieldByName(QStringLiteral("PenzOsszeg"))->setAsCurrency(e.Osszeg);
    // Silently does nothing when the grant is not in edit; the two amounts above are kept all the
    // same.
    megjegyzesHozzafuzes(v.megjegyzes);
    // The income per unit of the calculation this instance just recorded.
    if (const qint64 t = token(); t != 0 && m_dsMaster && m_dsMaster->isEditing()) {
        // Looked up by this instance's number; with no value found, the grant keeps the income it
        // had.
        const std::optional<Currency> egyfo = KerelemSzamitas::Szamitas(db).LftEgyfoJov(t);
        if (egyfo)
            m_dsMaster->fieldByName(QStringLiteral("FelvEgyFoJov"))->setAsCurrency(*egyfo);
    }
}

void TframeEloiras::fogyEgyseg()
{
    const SzamoloKeres k = szamoloKeres(Kalkulator::FogyEgyseg);
    const SzamoloValasz v = szamolo(k);
    // Stricter than the housing calculation: the income is written to the grant, so the grant must
    // be in edit as well as the row.
    if (v.eredmeny != IDOK || !tbFrTable->isEditing() || !m_dsMaster || !m_dsMaster->isEditing())
        return;
    SaveParams = false;
    // The month's member rows and the calculation are the grant's once the row is posted.
    m_fogyFuggo = eloirasHonap(k.datum);
    const Currency jov = FogyEgysegJovKerekitve(v.osszeg);
    // Must be written before jovSavok runs, which reads the income back from the grant.
    m_dsMaster->fieldByName(QStringLiteral("FelvEgyFoJov"))->setAsCurrency(jov);
    // With SzamolasTip 2 the income is turned into an amount through the bands. With other values
    // the user just sees the income and the row's amount is left as it is.
    if (mester("SzamolasTip").toInt() == 2)
        jovSavok(true);
    else
        ShowInformationMessage(QStringLiteral("Nincs beállítva meghatározható alapösszeg.\r\nAz egy fogyasztási "
                                              "egységre jutó jövedelem: ")
                               + KerelemSzamitas::OsszegSzoveg(jov) + QStringLiteral(" Ft"));
}

void TframeEloiras::jovSavok(bool fogyEgysegbol)
{
    Field *osszeg = tbFrTable->fieldByName(QStringLiteral("PenzOsszeg"));
    const QVariant jov = mester("FelvEgyFoJov");
    // The column can hold a Currency or something readable as text. Text that is no amount counts
    // as 0.
    const Currency egyfoJov = jov.metaType() == QMetaType::fromType<Currency>()
        ? jov.value<Currency>()
        : Currency::parse(jov.toString()).value_or(Currency());
    const QVariant folyositas = mester("FolyositasDatum");
    const SavEredmeny s = SavSzamitas(tbFrTable->database(), ellForma(), mester("JogcimID"),
                                      folyositas.isNull() ? QDate() : folyositas.toDateTime().date(), egyfoJov,
                                      mester("Jogallas"));
    if (!s.talalt) {
        // Called after the consumption-unit dialog, it sets the amount to 0 without a message;
        // called from the button, it also tells the user that the client is not entitled.
        if (!fogyEgysegbol)
            ShowInformationMessage(QStringLiteral("Nem jogosult az ellátásra."));
        osszeg->setAsCurrency(Currency());
        return;
    }
    if (s.jogcimOsszegHianyzik || !s.osszeg) {
        // Emptied rather than set to 0: the column is required, so the row cannot be posted until
        // an amount is entered.
        osszeg->setValue(QVariant());
        ShowWarningMessage(HianyzoJogcimOsszeg);
        return;
    }
    const bool egysegre = m_kotes.kalkulator == Kalkulator::FogyEgyseg;
    // The amount is a proposal. On Cancel the row keeps what it had.
    if (ShowInformationMessage(SavKerdes(egysegre, egyfoJov, s.savSzoveg, *s.osszeg), MB_OKCANCEL) == IDOK)
        osszeg->setAsCurrency(*s.osszeg);
}

void TframeEloiras::ovodaztatasi()
{
    // Here szerkesztes tells whether the grant is being edited, while szamoloKeres reports the
    // state of the row.
    const bool szerkeszt = m_dsMaster && m_dsMaster->isEditing();
    SzamoloKeres k;
    k.kalkulator = Kalkulator::Ovodaztatasi;
    const QVariant folyositas = mester("FolyositasDatum");
    // The check is made for the start of payment, to the day, not for the month of the row. A
    // grant that is not in edit, or has no start, is checked for today.
    k.datum = szerkeszt && !folyositas.isNull() ? folyositas.toDateTime().date() : elMa();
    k.szerkesztes = szerkeszt;
    k.felvetelID = mester("FelvetelID");
    k.ugyfelID = mester("UgyfelID");
    const SzamoloValasz v = szamolo(k);
    // This check gives no amount, so the row is not touched and its notes are the only thing kept.
    if (v.eredmeny == IDOK && m_dsMaster && m_dsMaster->isEditing())
        megjegyzesHozzafuzes(v.megjegyzes);
}
