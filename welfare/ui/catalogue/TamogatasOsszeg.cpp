/*
 * The dated amounts of a legal title are edited in a temporary table, and a move procedure run
 * with a state number carries them between that table and the title. Open prepares the connection,
 * fields and table before the base opens the frame; RefreshTable and Close run the move. For
 * calculation and saving, the current record is copied into a TamogatasOsszegSor, the service
 * works on that copy, and writeRow puts it back. The mode decides which controls show and how the
 * amount is computed, so the two are switched together.
 */
#include "welfare/ui/catalogue/TamogatasOsszeg.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "database/Routines.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_TamogatasOsszeg.h"

#include <QLabel>
#include <QPushButton>

namespace {


// A missing field and a null field both give an empty optional, while a stored 0 remains a value.
// The calculation and the limits rely on this difference.
std::optional<Currency> currencyOf(const Field *f)
{
    return f && !f->isNull() ? std::optional<Currency>(f->asCurrency()) : std::nullopt;
}

// Same rule for plain numbers: a percentage of 0 is a value and is calculated with, an empty one
// is not.
std::optional<double> floatOf(const Field *f)
{
    return f && !f->isNull() ? std::optional<double>(f->asFloat()) : std::nullopt;
}

} // namespace

TframeTamogatasOsszeg::TframeTamogatasOsszeg(QWidget *parent)
    : TframeBase(parent)
{
    setObjectName(QStringLiteral("frameTamogatasOsszeg"));
    createDesign();
}

void TframeTamogatasOsszeg::createDesign()
{
    qKeplet = new Dataset(this);
    qKeplet->setObjectName(QStringLiteral("qKeplet"));
    qPenznem = new Dataset(this);
    qPenznem->setObjectName(QStringLiteral("qPenznem"));
    qPenznem->setSql(QStringLiteral("SELECT PenznemID, RovidNev FROM Penznem ORDER BY RovidNev"));

    // The design goes into the base frame's panel. The bindings and connections below need its
    // widgets, so they follow this call.
    Ui::TframeTamogatasOsszeg::setupUi(plFrPanel1);
    dtKezdete->setDataSource(dsFrTable);
    dtKezdete->setDataField(QStringLiteral("Kezdete"));
    for (const auto &[edit, column] : {std::pair<DBEdit *, QString>{edSzazalek, QStringLiteral("Szazalek")},
                                       {edTeritesiDij, QStringLiteral("TeritesiDij")},
                                       {edTeritesiDijSzazalek, QStringLiteral("TeritesiDijSzazalek")},
                                       {edOsszeg, QStringLiteral("Osszeg")}}) {
        edit->setDataSource(dsFrTable);
        edit->setDataField(column);
    }
    connect(btnOnymSzamol, &QPushButton::clicked, this, [this] { OnymSzamol(); });
    connect(btnTerDijSzamol, &QPushButton::clicked, this, [this] { TerDijSzamol(); });
    // A new row starts today at midnight. The time part is fixed, so two rows of the same day have
    // equal starts; since a title may have one row per start, a second new row on that day needs
    // another date before it can be saved.
    tbFrTable->onNewRecord = [this](Dataset &) {
        tbFrTable->fieldByName(QStringLiteral("Kezdete"))->setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    };
    // Sets the starting mode together with its controls; the host switches to the fee mode with
    // setTerDijCalcVisible().
    setONYMCalcVisible();
}

void TframeTamogatasOsszeg::declareFields()
{
    // Open may run more than once on the same frame, and this check keeps the fields from being
    // added a second time.
    if (tbFrTable->fieldCount() > 0)
        return;
    tbFrTable->addField(QStringLiteral("TempTableID"), FieldKind::Integer).setAutoIncrement(true).setVisible(false);
    tbFrTable->addField(QStringLiteral("JogcimID"), FieldKind::Integer).setVisible(false);
    tbFrTable->addField(QStringLiteral("Kezdete"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Kezdő dátum"))
        .setRequired(true);
    tbFrTable->addField(QStringLiteral("Osszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Összeg"))
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"))
        .setRequired(true);
    // The list shows this short name, found in qPenznem through PenznemID, while the PenznemID
    // column itself stays hidden.
    tbFrTable
        ->addLookupField(QStringLiteral("RovidNev"), FieldKind::String, qPenznem, QStringLiteral("PenznemID"),
                         QStringLiteral("PenznemID"), QStringLiteral("RovidNev"), 6)
        .setDisplayLabel(QStringLiteral("Pénznem"));
    tbFrTable->addField(QStringLiteral("Szazalek"), FieldKind::Float).setDisplayLabel(QStringLiteral("Százalék"));
    tbFrTable->addField(QStringLiteral("TeritesiDij"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Térítési díj (Ft)"))
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"))
        .setVisible(false);
    tbFrTable->addField(QStringLiteral("TeritesiDijSzazalek"), FieldKind::Float)
        .setDisplayLabel(QStringLiteral("Térítési díj százaléka (%)"))
        .setVisible(false);
    tbFrTable->addField(QStringLiteral("KepletID"), FieldKind::Integer).setVisible(false);
    // Required although hidden: tbFrTableBeforePost lets the service settle the currency before
    // the base looks at the required fields.
    tbFrTable->addField(QStringLiteral("PenznemID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Pénznem"))
        .setRequired(true)
        .setVisible(false);
}

void TframeTamogatasOsszeg::Open(int nUserID, Dataset *dsJogcim)
{
    // The temporary table belongs to the connection that creates it, so the connection names are
    // set before CreateTable, and the lookups use the same connection as the table.
    if (DataModule1) {
        tbFrTable->setConnectionName(TDataModule1::adbOmniraName);
        qKeplet->setConnectionName(TDataModule1::adbOmniraName);
        qPenznem->setConnectionName(TDataModule1::adbOmniraName);
    }
    declareFields();
    // The order matters from here: the name is needed to create the table, and the table has to
    // exist before the base opens the frame on it.
    SetTableName(QStringLiteral("#EllJogcimOsszegTmp"));
    CreateTable(nullptr);
    m_nModule = programIdentity().ProgramType;
    TframeBase::Open(nUserID, dsJogcim);
    qKeplet->setSql(QStringLiteral("SELECT KepletID, KepletNev, Formula FROM KedvKeplet WHERE ModulID = :MODULID "
                                   "ORDER BY KepletNev"));
    // Limits the formulas to those of the running program; m_nModule was taken from the program
    // identity just above.
    qKeplet->setParam(QStringLiteral("MODULID"), m_nModule);
    qKeplet->open();
    qPenznem->open();
    // Newest first.
    SetColumnsAutoSort(true);
    SetSortIndex(-1);
    RefreshSort();
}

TMoveProcedure TframeTamogatasOsszeg::move() const
{
    TMoveProcedure sp;
    // The title's key is read when the procedure is built. A procedure made earlier would still
    // carry the former title after the host's list moves, so each run builds a new one. Without a
    // master or a JogcimID field the key is a null value.
    const Field *jogcim = m_dsMaster ? m_dsMaster->findField(QStringLiteral("JogcimID")) : nullptr;
    // Table name and key are captured by value, while the connection and the state number arrive
    // when the procedure is run.
    sp.Procedure = [table = TableName(), id = jogcim ? jogcim->value() : QVariant()](const QSqlDatabase &db,
                                                                                     int allapot) {
        return TamogatasOsszegMozgatas(db, table, id, allapot);
    };
    return sp;
}

int TframeTamogatasOsszeg::RefreshTable(int nState, bool bOpen)
{
    // Built at the moment of the call, so the base gets a procedure for the title the host stands
    // on now.
    TMoveProcedure sp = move();
    return TframeBase::RefreshTable(sp, nState, bOpen);
}

void TframeTamogatasOsszeg::Close()
{
    TframeBase::Close();
    // The state 3 run needs a table name, a data module and an open connection. If one is missing
    // it is skipped, and the two lookup datasets are still closed.
    if (!TableName().isEmpty() && DataModule1 && DataModule1->adbOmnira().isOpen()) {
        move().Run(DataModule1->adbOmnira(), 3);
    }
    qKeplet->close();
    qPenznem->close();
}

void TframeTamogatasOsszeg::setONYMCalcVisible()
{
    m_mod = TamogatasOsszegMod::Nyugdijminimum;
    // The casts give the list a single element type, as label, edit and button are different
    // classes.
    for (QWidget *w : {static_cast<QWidget *>(lbSzazalek), static_cast<QWidget *>(edSzazalek),
                       static_cast<QWidget *>(btnOnymSzamol)})
        w->setVisible(true);
    for (QWidget *w : {static_cast<QWidget *>(lbTeritesiDij), static_cast<QWidget *>(edTeritesiDij),
                       static_cast<QWidget *>(lbTeritesiDijSzazalek), static_cast<QWidget *>(edTeritesiDijSzazalek),
                       static_cast<QWidget *>(btnTerDijSzamol)})
        w->setVisible(false);
}

void TframeTamogatasOsszeg::setTerDijCalcVisible()
{
    // The mode changes along with the controls. The two button handlers and the save steps look at
    // the mode, not at what is visible, so changing one without the other would calculate with
    // fields the user can't see.
    m_mod = TamogatasOsszegMod::TeritesiDij;
    for (QWidget *w : {static_cast<QWidget *>(lbSzazalek), static_cast<QWidget *>(edSzazalek),
                       static_cast<QWidget *>(btnOnymSzamol)})
        w->setVisible(false);
    for (QWidget *w : {static_cast<QWidget *>(lbTeritesiDij), static_cast<QWidget *>(edTeritesiDij),
                       static_cast<QWidget *>(lbTeritesiDijSzazalek), static_cast<QWidget *>(edTeritesiDijSzazalek),
                       static_cast<QWidget *>(btnTerDijSzamol)})
        w->setVisible(true);
}

TamogatasOsszegSor TframeTamogatasOsszeg::readRow() const
{
    TamogatasOsszegSor row;
    const Field *kezdete = tbFrTable->findField(QStringLiteral("Kezdete"));
    // A missing or null start becomes an invalid date-time, which calculate() tests before it asks
    // the service.
    row.Kezdete = kezdete && !kezdete->isNull() ? kezdete->asDateTime() : QDateTime();
    row.Osszeg = currencyOf(tbFrTable->findField(QStringLiteral("Osszeg")));
    // The two keys stay variants, so a null key passes through the copy unchanged.
    row.KepletID = tbFrTable->fieldByName(QStringLiteral("KepletID"))->value();
    row.PenznemID = tbFrTable->fieldByName(QStringLiteral("PenznemID"))->value();
    row.Szazalek = floatOf(tbFrTable->findField(QStringLiteral("Szazalek")));
    row.TeritesiDij = currencyOf(tbFrTable->findField(QStringLiteral("TeritesiDij")));
    row.TeritesiDijSzazalek = floatOf(tbFrTable->findField(QStringLiteral("TeritesiDijSzazalek")));
    return row;
}

void TframeTamogatasOsszeg::writeRow(const TamogatasOsszegSor &row)
{
    // An empty optional clears the field instead of leaving its old value. This is how values that
    // the service removed from the copy also vanish from the record.
    auto setCurrency = [this](const char *name, const std::optional<Currency> &v) {
        Field *f = tbFrTable->fieldByName(QString::fromLatin1(name));
        if (v)
            f->setAsCurrency(*v);
        else
            f->clear();
    };
    auto setFloat = [this](const char *name, const std::optional<double> &v) {
        Field *f = tbFrTable->fieldByName(QString::fromLatin1(name));
        if (v)
            f->setAsFloat(*v);
        else
            f->clear();
    };
    // Kezdete is not written back, so the start stays as it was entered.
    setCurrency("Osszeg", row.Osszeg);
    tbFrTable->fieldByName(QStringLiteral("KepletID"))->setValue(row.KepletID);
    tbFrTable->fieldByName(QStringLiteral("PenznemID"))->setValue(row.PenznemID);
    setFloat("Szazalek", row.Szazalek);
    setCurrency("TeritesiDij", row.TeritesiDij);
    setFloat("TeritesiDijSzazalek", row.TeritesiDijSzazalek);
}

JogcimHatarok TframeTamogatasOsszeg::hatarok() const
{
    // An empty limit stands for a title that sets none: with MinOsszeg 5000 and a null MaxOsszeg,
    // only the lower value is passed on.
    if (!m_dsMaster)
        return {};
    return {currencyOf(m_dsMaster->findField(QStringLiteral("MinOsszeg"))),
            currencyOf(m_dsMaster->findField(QStringLiteral("MaxOsszeg")))};
}

void TframeTamogatasOsszeg::calculate()
{
    // The amount can be set only in a record being edited; otherwise the call does nothing.
    if (!tbFrTable->isEditing())
        return;
    TamogatasOsszegSor row = readRow();
    std::optional<Currency> amount;
    if (m_mod == TamogatasOsszegMod::TeritesiDij) {
        // Fee mode needs both values and no database: a fee of 10000 at 30 percent gives 3000. If
        // either is empty, amount stays empty and the field keeps its content.
        if (row.TeritesiDijSzazalek && row.TeritesiDij)
            amount = SzazalekKerekitve(*row.TeritesiDij, *row.TeritesiDijSzazalek);
    } else if (row.Szazalek && row.Kezdete.isValid()) {
        // The service fills in more than the amount, so it works on a probe holding just the start
        // and the percentage. Only the resulting amount is taken over, and the other fields of the
        // row stay untouched until it is saved.
        TamogatasOsszegSor probe;
        probe.Kezdete = row.Kezdete;
        probe.Szazalek = row.Szazalek;
        const QString message = TamogatasOsszegService(tbFrTable->database()).Elokeszit(probe, m_mod);
        // With a message from the service the user is warned and the amount already in the row
        // remains.
        if (!message.isEmpty()) {
            ShowWarningMessage(message);
            return;
        }
        amount = probe.Osszeg;
    }
    if (amount)
        tbFrTable->fieldByName(QStringLiteral("Osszeg"))->setAsCurrency(*amount);
}

void TframeTamogatasOsszeg::OnymSzamol()
{
    // The method is public, so it checks the mode itself and does nothing in fee mode;
    // TerDijSzamol() is its counterpart.
    if (m_mod == TamogatasOsszegMod::Nyugdijminimum)
        calculate();
}

void TframeTamogatasOsszeg::TerDijSzamol()
{
    if (m_mod == TamogatasOsszegMod::TeritesiDij)
        calculate();
}

void TframeTamogatasOsszeg::tbFrTableBeforePost(Dataset &DataSet)
{
    const TamogatasOsszegService service(tbFrTable->database());
    // 1-3: currency and formula, the other mode's fields, the computed amount.
    TamogatasOsszegSor row = readRow();
    const QString missing = service.Elokeszit(row, m_mod);
    // Written back even when a message follows, so the row on screen shows what the service
    // prepared. It must also come before the base's check, which looks at the record and not at
    // this copy.
    writeRow(row);
    if (!missing.isEmpty()) {
        ShowWarningMessage(missing);
        Abort();
    }
    // 4: the required fields.
    TframeBase::tbFrTableBeforePost(DataSet);
    // 5-6: one row per start (every row of the table is the title's), the title's limits.
    const QVariant self = tbFrTable->state() == DatasetState::Insert
        ? QVariant()
        : tbFrTable->fieldByName(QStringLiteral("TempTableID"))->value();
    // A row being inserted passes a null key, as it has none yet. An existing row passes its own
    // TempTableID, so that its own start is not counted against it when it is saved again.
    const QString warning = TamogatasOsszegService::Ellenoriz(row, service.TablaKezdetei(TableName(), self), hatarok());
    if (!warning.isEmpty()) {
        ShowWarningMessage(warning);
        // The date gets the focus only for warnings beginning with these words. The test depends
        // on the service's wording, so the two have to be changed together.
        if (dtKezdete->isVisible() && warning.startsWith(QStringLiteral("A megadott")))
            dtKezdete->setFocus();
        Abort();
    }
    // 7: a fee row shows its fee percentage.
    TamogatasOsszegService::Befejez(row);
    // Befejez changes the copy after the first write, so a second one is needed to bring its
    // result into the record.
    writeRow(row);
}

void TframeTamogatasOsszeg::dsFrTableStateChange()
{
    TframeBase::dsFrTableStateChange();
    const bool editing = tbFrTable->isEditing();
    // Follows the same condition as calculate(), so a button is enabled only while a click can
    // have an effect.
    btnOnymSzamol->setEnabled(editing);
    btnTerDijSzamol->setEnabled(editing);
    if (editing && dtKezdete->isVisible())
        dtKezdete->setFocus();
}
