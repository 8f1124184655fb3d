/*
 * Shows a grant's reviews in bound controls and edits them in a temporary table, with checks and
 * follow-up steps around each post. The constructor builds the controls and hooks the table's
 * events, but nothing is queried until Open sets the connection, declares the fields, creates the
 * table and starts following the master. Loading and storing are left to the inherited follower,
 * which runs the move routine. A post first passes the checks and resets the other rows' report
 * flags, then may write the next review date into the grant being edited. The master's EllFormaID
 * decides whether the review reason is shown.
 */
#include "welfare/ui/grants/FelulvizsgFrame.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/UserIds.h"
#include "welfare/model/grants/FelulvizsgService.h"
#include "welfare/ui/grants/TmpTablaFrame.h"
#include "platform/core/Currency.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "ui_FelulvizsgFrame.h"

#include <QLabel>
#include <QToolButton>

namespace {


// An empty std::function would throw when called, so Ma is tested first and the system date is
// used when nothing replaced it.
QDate fvfMa()
{
    return TframeFelulvizsg1::Ma ? TframeFelulvizsg1::Ma() : QDate::currentDate();
}

} // namespace

TframeFelulvizsg1::TframeFelulvizsg1(QWidget *parent)
    : TamFelvTmpFrame(parent, tmptablaframe::FrameMozgato(FelvetelFrame::Felulvizsgalat))
{
    setObjectName(QStringLiteral("frameFelulvizsg1"));
    createDesign();
}

void TframeFelulvizsg1::createDesign()
{
    // The two lists are only created here. Open opens them, because their connection name is not
    // assigned before that.
    qPenznem = tmptablaframe::PenznemLista(this);
    qMegszOka = new Dataset(this);
    qMegszOka->setObjectName(QStringLiteral("qMegszOka"));
    qMegszOka->setSql(QStringLiteral("SELECT MegszOkaID, MegszuntetesOka FROM EllMegszuntetesOka WHERE Aktiv = 1"));

    Ui::TframeFelulvizsg1::setupUi(plFrPanel1);

    // Only names are bound here; the fields themselves are added later by declareFields. A name
    // that differs between the two places is not caught by the compiler.
    const auto bind = [this](auto *control, const char *field) {
        control->setDataSource(dsFrTable);
        control->setDataField(QString::fromLatin1(field));
    };
    bind(dtDatum, "Datum");
    bind(edUgyiratszam, "Ugyiratszam");
    bind(edEgyFoJov, "EgyFoJov");
    bind(dtErvenyesTol, "ErvenyesTol");
    bind(dtErvenyesIG, "ErvenyesIG");
    bind(dtHatKelte, "HatKelte");
    bind(dtHatJogero, "HatJogero");
    bind(edElbirAzon, "ElbirAzon");
    bind(cbSubReady, "SubReady");
    bind(dtMegszDatum, "MegszDatum");
    bind(dtTovabbDatum, "TovabbDatum");
    luPenznem->bindLookup(new DataSource(qPenznem, this), QStringLiteral("PenznemID"), QStringLiteral("RovidNev"),
                          dsFrTable, QStringLiteral("PenznemID"));
    luMegszOka->bindLookup(new DataSource(qMegszOka, this), QStringLiteral("MegszOkaID"),
                           QStringLiteral("MegszuntetesOka"), dsFrTable, QStringLiteral("MegszOkaID"));
    // The three fixed lists.
    cbUgyletTipus->addItem(QStringLiteral("Hivatalból induló"), QStringLiteral("PTLFELH"));
    cbUgyletTipus->addItem(QStringLiteral("Ügyfél  által indított"), QStringLiteral("PTLFELU"));
    cbUgyletTipus->addItem(QStringLiteral("Egyéb szerv által indított"), QStringLiteral("PTLFELE"));
    cbDontesTipusa->addItem(QStringLiteral("Továbbfolyósító"), QStringLiteral("T"));
    cbDontesTipusa->addItem(QStringLiteral("Megszüntető"), QStringLiteral("M"));
    cbFelulvizsgOka->addItem(QStringLiteral("EGYT Egészségkárosodás"), 1);
    cbFelulvizsgOka->addItem(QStringLiteral("EGYT Gyermekfelügyelet"), 2);
    cbFelulvizsgOka->addItem(QStringLiteral("FHT Önkormányzati rendelet alapján"), 3);
    cbFelulvizsgOka->addItem(QStringLiteral("FHT 5 éven belüli nyugdíj"), 4);
    bind(cbUgyletTipus, "UGYLETTIPUS");
    bind(cbDontesTipusa, "DONTES_TIPUSA");
    bind(cbFelulvizsgOka, "FelulvizsgOka");
    // No row is being edited yet; dsFrTableStateChange enables the button once one is.
    btnVegezte->setEnabled(false);
    connect(btnVegezte, &QToolButton::clicked, this, [this] { aVegezteExecute(); });

    // The day is read once, so both fields get the same midnight even when the date changes in
    // between. With Ma returning 15 March, a new row starts with 15 March 00:00 as review date and
    // as start of the period.
    tbFrTable->onNewRecord = [this](Dataset &) {
        const QDateTime ma(fvfMa(), QTime(0, 0));
        mezo("Datum")->setAsDateTime(ma);
        mezo("ErvenyesTol")->setAsDateTime(ma);
    };
    // Chained through Utana so that the handler already set for this event still runs. The focus
    // moves only while the frame is shown; a row started on a hidden page does not pull it away.
    Utana(tbFrTable->afterInsert, [this](Dataset &) {
        mezo("SubReady")->setValue(false);
        if (isVisible())
            dtDatum->setFocus();
    });
    // An undecided flag becomes false once its row is edited, which marks the review as one still
    // to be reported. A flag that is already true or false is kept.
    Utana(tbFrTable->afterEdit, [this](Dataset &) {
        if (mezo("SubReady")->isNull())
            mezo("SubReady")->setValue(false);
        if (isVisible())
            dtDatum->setFocus();
    });
}

// Runs on each Open, but the fields outlive a Close, so a second pass must not add them again.
void TframeFelulvizsg1::declareFields()
{
    if (tbFrTable->fieldCount() > 0)
        return;
    // The table's own row key; the stored key travels in FelulvizsgalatID.
    tbFrTable->addField(QStringLiteral("TempID"), FieldKind::Integer).setAutoIncrement(true).setVisible(false);
    tbFrTable->addField(QStringLiteral("Datum"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Dátum"))
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"))
        .setRequired(true);
    tbFrTable->addField(QStringLiteral("Ugyiratszam"), FieldKind::String, 30)
        .setDisplayLabel(QStringLiteral("Határozatszám"));
    tbFrTable->addField(QStringLiteral("ElbirAzon"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Elbírálás azonosító"));
    // The return type is spelled out because a deduced one would drop the reference, and the
    // chained setters would then not reach the table's own field.
    const auto rejtett = [this](const char *name, FieldKind kind, const char *label, int size = 0) -> Field & {
        return tbFrTable->addField(QString::fromLatin1(name), kind, size)
            .setDisplayLabel(QString::fromUtf8(label))
            .setVisible(false);
    };
    rejtett("FelulvizsgalatID", FieldKind::Integer, "Azonosító");
    // Hidden, yet required: onNewRecord does not fill it, so the user has to choose through
    // luVegezte or btnVegezte before the row can be posted.
    rejtett("VegezteDolgozoID", FieldKind::Integer, "Végezte").setRequired(true);
    rejtett("EgyFoJov", FieldKind::Currency, "Egy főre eső jövedelem")
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    rejtett("PenznemID", FieldKind::Integer, "Pénznem");
    rejtett("EllenorDolgozoID", FieldKind::Integer, "Ellenőrizte");
    rejtett("ErvenyesTol", FieldKind::DateTime, "Időszak kezdete").setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    rejtett("ErvenyesIG", FieldKind::DateTime, "Időszak vége").setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    rejtett("HatKelte", FieldKind::DateTime, "Kelte").setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    rejtett("HatJogero", FieldKind::DateTime, "Jogerős").setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    rejtett("SubReady", FieldKind::Boolean, "Lejelentve");
    // The size has to hold the codes of cbUgyletTipus, such as PTLFELH with seven characters;
    // DONTES_TIPUSA below needs one, for T or M.
    rejtett("UGYLETTIPUS", FieldKind::String, "Eljárási cselekmény", 10);
    rejtett("DONTES_TIPUSA", FieldKind::String, "Döntés típusa", 1);
    rejtett("MegszDatum", FieldKind::DateTime, "Megszüntetés időpontja");
    rejtett("TovabbDatum", FieldKind::DateTime, "Továbbfolyósítás időpontja");
    rejtett("MegszOkaID", FieldKind::Integer, "Megszüntetés oka");
    rejtett("FelulvizsgOka", FieldKind::Integer, "Felülvizsgálat oka");
    rejtett("FelvetelID", FieldKind::Integer, "Ellátás");
}

// Both combos share one data source over the host's list, which this frame neither opens nor
// closes. The pointer is kept so that aVegezteExecute can refresh the list. Null clears that
// pointer but leaves an earlier binding in place.
void TframeFelulvizsg1::SetDolgozok(Dataset *dolgozok)
{
    m_dolgozok = dolgozok;
    if (!dolgozok)
        return;
    auto *ds = new DataSource(dolgozok, this);
    luVegezte->bindLookup(ds, QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"), dsFrTable,
                          QStringLiteral("VegezteDolgozoID"));
    luEllenor->bindLookup(ds, QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"), dsFrTable,
                          QStringLiteral("EllenorDolgozoID"));
}

void TframeFelulvizsg1::Open(QWidget *Owner, int nUserID, Dataset *dsMaster)
{
    m_owner = Owner;
    if (DataModule1) {
        tbFrTable->setConnectionName(TDataModule1::adbOmniraName);
        qPenznem->setConnectionName(TDataModule1::adbOmniraName);
        qMegszOka->setConnectionName(TDataModule1::adbOmniraName);
    }
    qPenznem->open();
    qMegszOka->open();
    declareFields();
    // The move routine's call reads TableName() each time it is built, so the name has to be set
    // before the follower can load anything.
    SetTableName(QStringLiteral("#FelulvizsgTmp"));
    CreateTable(nullptr);
    TframeBase::Open(nUserID, dsMaster);
    Kovet(dsMaster);
    // The kind can change while the grant is being edited, without any state change of the master,
    // so the field itself is watched too.
    if (dsMaster) {
        connect(dsMaster, &Dataset::fieldChanged, this, [this](Field *f) {
            if (f->fieldName().compare(QLatin1String("EllFormaID"), Qt::CaseInsensitive) == 0)
                SetVisibilities();
        });
    }
    // Hiding the flag affects the display only; the insert and edit handlers set it for every
    // user.
    const bool szerviz = nUserID == ServiceUserID;
    cbSubReady->setVisible(szerviz);
    lbSubReady->setVisible(szerviz);
    SetVisibilities();
}

// Bezaras closes the table and then has the routine release its rows.
void TframeFelulvizsg1::Close()
{
    qPenznem->close();
    qMegszOka->close();
    Bezaras();
}

// The follower's own loads call the base frame's three-argument RefreshTable and do not pass
// through here, which is why Reload and the field watcher update the visibility as well.
int TframeFelulvizsg1::RefreshTable(int nState, bool bOpen)
{
    SetVisibilities();
    return TamFelvTmpFrame::RefreshTable(nState, bOpen);
}

void TframeFelulvizsg1::Reload()
{
    SetVisibilities();
    TamFelvTmpFrame::Reload();
}

// Without an open master, or without the field in it, the reason is hidden. A null kind is passed
// on as 0.
void TframeFelulvizsg1::SetVisibilities()
{
    const Field *f = m_dsMaster && m_dsMaster->isActive() ? m_dsMaster->findField(QStringLiteral("EllFormaID")) : nullptr;
    const bool lathato = f && FelulvizsgService::OkLathato(f->value().toInt());
    lbFelulvizsgOka->setVisible(lathato);
    cbFelulvizsgOka->setVisible(lathato);
}

// The answer comes from the table in the database, so a row still being edited counts only after
// it is posted. The same holds for hasMeszunteto.
int TframeFelulvizsg1::getReady()
{
    return FelulvizsgService::Ready(tbFrTable->database(), TableName());
}

bool TframeFelulvizsg1::hasMeszunteto()
{
    return FelulvizsgService::VanMegszunteto(tbFrTable->database(), TableName());
}

QVariant TframeFelulvizsg1::calcNextFelulv(const QVariant &akt, const QVariant &year)
{
    return FelulvizsgService::KovetkezoFelulvizsgalat(tbFrTable->database(), akt, year);
}

// Writes only into a grant that is already being edited and does not post it, so the new date is
// saved or cancelled together with the grant. A null result leaves the present date alone.
void TframeFelulvizsg1::MyAfterPost()
{
    if (!m_dsMaster || !m_dsMaster->isEditing())
        return;
    const Field *forma = m_dsMaster->findField(QStringLiteral("EllFormaID"));
    Field *kov = m_dsMaster->findField(QStringLiteral("KovFelulVizsg"));
    if (!forma || !kov)
        return;
    const QVariant uj = FelulvizsgService::KovFelulVizsgUtana(tbFrTable->database(), forma->value().toInt(),
                                                             mezo("ErvenyesIG")->value());
    if (!uj.isNull())
        kov->setAsDateTime(uj.toDateTime());
}

void TframeFelulvizsg1::aVegezteExecute()
{
    QVariant value = mezo("VegezteDolgozoID")->value();
    // The dialog takes the present staff member in value and hands the chosen one back in it. The
    // state is checked again because this method is public and can be called without the button.
    const int eredmeny = ShowDolgozoDlg(this, UserID(), 1, value);
    if (eredmeny == IDOK && tbFrTable->isEditing())
        mezo("VegezteDolgozoID")->setValue(value);
    if (m_dolgozok && m_dolgozok->isActive())
        m_dolgozok->refresh();
}

// Abort leaves by exception, so a refused row is not written and the other rows keep their flags.
// The reset comes last and before the row itself is written, so this row's own flag is not lost to
// it.
void TframeFelulvizsg1::tbFrTableBeforePost(Dataset &DataSet)
{
    TframeBase::tbFrTableBeforePost(DataSet);
    if (!IsValidMin(mezo("EgyFoJov"), QVariant::fromValue(Currency())))
        Abort();
    const Field *tol = mezo("ErvenyesTol");
    const Field *ig = mezo("ErvenyesIG");
    // Checked only when both ends are given, so an open period passes. A period of a single day
    // passes too; 1 May to 30 April of the same year is refused.
    if (!ig->isNull() && !tol->isNull() && tol->asDateTime() > ig->asDateTime()) {
        ShowWarningMessage(QStringLiteral("Az időszak vége nem lehet nagyobb mint a kezdete"));
        Abort();
    }
    // The reviews not reported are undecided again.
    FelulvizsgService::SubReadyTorles(tbFrTable->database(), TableName());
}

// MyAfterPost reads ErvenyesIG from the current row, so it has to run before the refresh, while
// the table still stands on the saved review.
void TframeFelulvizsg1::tbFrTableAfterPost(Dataset &DataSet)
{
    TframeBase::tbFrTableAfterPost(DataSet);
    MyAfterPost();
    // The other rows' reset shows.
    RefreshtbFrTable();
}

void TframeFelulvizsg1::dsFrTableStateChange()
{
    TframeBase::dsFrTableStateChange();
    btnVegezte->setEnabled(tbFrTable->isEditing());
}
