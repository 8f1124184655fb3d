/*
 * Keeps one debt-settlement record in memory and moves it between the bound controls and
 * AdossagRendService. Refresh loads the stored row, Insert and Edit open the record for typing and
 * take a text snapshot, and Post compares a fresh snapshot with it to decide whether anything has
 * to be written. Signals of dsAdossag keep the dependent parts in step: the instalment end, the
 * creditor button and the details of the earlier application. The application, grant and client
 * keys are held in members that have passed through kulcs, so a missing key has one form, null.
 */
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "ui_FrameAdossagRend.h"

#include "common/model/base/DataModule.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "welfare/model/grants/AdossagRendService.h"
#include "platform/ui/DBControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The picker is a function-local static returned by reference: it is built at first use, shared by
// every frame, and can be replaced through the same reference.
TFrameAdossagRend::JogiSzemelyValaszto &adossagJogiSzemelyValaszto()
{
    static TFrameAdossagRend::JogiSzemelyValaszto valaszto = [](QObject *owner, int user, QVariant &value,
                                                                bool &changed) {
        return ShowJogiSzemelyekDlg(owner, user, value, changed);
    };
    return valaszto;
}

} // namespace

// Gives back the picker it replaces so that the caller can restore it. The change also reaches
// frames that already exist, because the button's handler fetches the picker at each click. An
// empty function must not be set, since it is called without a check.
TFrameAdossagRend::JogiSzemelyValaszto TFrameAdossagRend::setJogiSzemelyValaszto(JogiSzemelyValaszto valaszto)
{
    JogiSzemelyValaszto previous = adossagJogiSzemelyValaszto();
    adossagJogiSzemelyValaszto() = std::move(valaszto);
    return previous;
}

TFrameAdossagRend::TFrameAdossagRend(QWidget *parent)
    : QWidget(parent)
{
    Ui::TFrameAdossagRend::setupUi(this);
    // clang-format off
    // clang-format on

    cdsAdossag = new Dataset(this);
    cdsAdossag->setObjectName(QStringLiteral("cdsAdossag"));
    cdsAdossag->addField(QStringLiteral("KerelemID"), FieldKind::Integer);
    cdsAdossag->addField(QStringLiteral("FelvetelID"), FieldKind::Integer);
    cdsAdossag->addField(QStringLiteral("Adossag"), FieldKind::Currency);
    cdsAdossag->addField(QStringLiteral("JogiSzemelyID"), FieldKind::Integer);
    cdsAdossag->addField(QStringLiteral("Keletkezes"), FieldKind::DateTime);
    cdsAdossag->addField(QStringLiteral("Onresz"), FieldKind::Currency);
    cdsAdossag->addField(QStringLiteral("ReszlFizKezdet"), FieldKind::DateTime);
    cdsAdossag->addField(QStringLiteral("ReszlFizHonapok"), FieldKind::Integer);
    cdsAdossag->addField(QStringLiteral("ReszlFizVege"), FieldKind::DateTime);
    cdsAdossag->addField(QStringLiteral("ElozoKerelemID"), FieldKind::Integer);
    cdsAdossag->createDataSet();
    dsAdossag = new DataSource(cdsAdossag, this);
    dsAdossag->setObjectName(QStringLiteral("dsAdossag"));
    // Typing does not open the record by itself; it enters editing through the calls of this
    // frame, which keeps it in step with the owner's record.
    dsAdossag->setAutoEdit(false);

    qElozoKerelem = new Dataset(this);
    qElozoKerelem->setObjectName(QStringLiteral("qElozoKerelem"));
    qElozoKerelem->setSql(AdossagRendService::ElozoKerelemSql());
    if (DataModule1)
        qElozoKerelem->setConnectionName(TDataModule1::adbOmniraName);
    dsElozoKerelem = new DataSource(qElozoKerelem, this);

    const auto bind = [this](auto *control, const char *field) {
        control->setDataSource(dsAdossag);
        control->setDataField(QString::fromLatin1(field));
    };
    bind(edAdossag, "Adossag");
    bind(dtKeletkezes, "Keletkezes");
    bind(edOnresz, "Onresz");
    bind(dtReszlFizKezdet, "ReszlFizKezdet");
    bind(edReszlFizHonapok, "ReszlFizHonapok");
    bind(dtReszlFizVege, "ReszlFizVege");
    // The end is derived by ReszletVegeSzamol from the start and the months, so it is not typed
    // in.
    dtReszlFizVege->setReadOnly(true);
    luElozoKerelem->setListSource(dsElozoKerelem);
    luElozoKerelem->setKeyField(QStringLiteral("KerelemID"));
    luElozoKerelem->setListField(QStringLiteral("Ugyiratszam"));
    bind(luElozoKerelem, "ElozoKerelemID");
    gbElozoKerelem->setVisible(false);

    // textEdited fires on the user's typing but not when the program sets the text, so showing a
    // record does not start the calculation from here.
    connect(edReszlFizHonapok, &QLineEdit::textEdited, this, [this] { ReszletVegeSzamol(); });
    // Setting ReszlFizVege during the calculation signals a change again, but that name matches
    // neither branch, so the handler does not loop. A null field names no single column and is
    // ignored.
    connect(dsAdossag, &DataSource::dataChanged, this, [this](Field *field) {
        if (!field)
            return;
        if (field->fieldName() == QLatin1String("ReszlFizKezdet") && cdsAdossag->isEditing())
            ReszletVegeSzamol();
        else if (field->fieldName() == QLatin1String("ElozoKerelemID"))
            elozoKerelemMutat();
    });
    // A creditor can be picked only while the record is open, and the earlier application's
    // details are shown again because entering or leaving editing may have changed the key.
    connect(dsAdossag, &DataSource::stateChanged, this, [this] {
        btnJogiSzemely->setEnabled(cdsAdossag->isEditing());
        elozoKerelemMutat();
    });
    connect(btnJogiSzemely, &QToolButton::clicked, this, [this] { jogiSzemelyValasztas(); });
    btnJogiSzemely->setEnabled(false);
}

QSqlDatabase TFrameAdossagRend::db() const
{
    return TDataModule1::programConnection();
}

// Brings a key to an int or null whatever type it arrives in: "12" gives 12, while 0, blank text
// and text that is not a number give null, since toInt returns 0 for the last.
QVariant TFrameAdossagRend::kulcs(const QVariant &id)
{
    if (id.isNull() || !id.isValid() || id.toString().trimmed().isEmpty() || id.toInt() == 0)
        return QVariant();
    return id.toInt();
}

void TFrameAdossagRend::Open(Dataset *JogiSzemelyek, int UserID)
{
    m_userID = UserID;
    // Held in a QPointer, which turns null if the owner destroys the list; jogiSzemelyValasztas
    // checks it before refreshing.
    m_jogiSzemelyek = JogiSzemelyek;
    if (JogiSzemelyek) {
        luJogiSzemely->setListSource(DataSource::of(JogiSzemelyek));
        luJogiSzemely->setKeyField(QStringLiteral("JogiSzemelyID"));
        luJogiSzemely->setListField(QStringLiteral("Nev"));
    }
    luJogiSzemely->setDataSource(dsAdossag);
    luJogiSzemely->setDataField(QStringLiteral("JogiSzemelyID"));
    qElozoKerelem->setParam(QStringLiteral("EFID"), AdossagRendService::AdossagKezelesForma);
    qElozoKerelem->setParam(QStringLiteral("EFID2"), AdossagRendService::AdossagCsokkentesForma);
    ures();
}

// Leaves exactly one blank, posted record, so the controls have a row to stand on and nothing is
// in editing. A pending edit is cancelled first so that its values are dropped.
void TFrameAdossagRend::ures()
{
    if (cdsAdossag->isEditing())
        cdsAdossag->cancel();
    cdsAdossag->emptyDataSet();
    cdsAdossag->append();
    cdsAdossag->post();
}

void TFrameAdossagRend::Insert()
{
    m_kerelemID = QVariant();
    m_felvetelID = QVariant();
    // Clears the stored data but keeps the client, so the earlier applications offered are still
    // those of the client last set.
    Refresh(QVariant(), QVariant(), m_ugyfelID);
    // Refresh ends with a posted record. It is replaced by one left open for typing, whose keys
    // stay null until Post supplies them.
    cdsAdossag->emptyDataSet();
    cdsAdossag->append();
    m_pillanatkep = Pillanatkep();
}

void TFrameAdossagRend::Edit(const QVariant &KerelemID, const QVariant &FelvetelID, const QVariant &UgyfelID)
{
    if (cdsAdossag->isEditing())
        cdsAdossag->cancel();
    Refresh(KerelemID, FelvetelID, UgyfelID);
    cdsAdossag->edit();
    // The keys come from the arguments because there may be no stored row to supply them. They are
    // not part of the snapshot, so setting them does not count as a change.
    cdsAdossag->fieldByName(QStringLiteral("KerelemID"))->setValue(kulcs(KerelemID));
    cdsAdossag->fieldByName(QStringLiteral("FelvetelID"))->setValue(kulcs(FelvetelID));
    m_pillanatkep = Pillanatkep();
}

void TFrameAdossagRend::Refresh(const QVariant &KerelemID, const QVariant &FelvetelID, const QVariant &UgyfelID)
{
    m_kerelemID = kulcs(KerelemID);
    m_felvetelID = kulcs(FelvetelID);
    m_ugyfelID = kulcs(UgyfelID);
    QVariantMap adat;
    // A closed connection, or no stored row for the keys, leaves the map empty, and the record is
    // then shown blank.
    if (db().isOpen()) {
        AdossagRendService service(db());
        if (const auto id = service.TaroltSor(m_kerelemID, m_felvetelID))
            adat = service.Beolvas(*id);
    }
    // Has to follow the assignment of m_kerelemID, which it passes to the query. Running it before
    // the record is filled means the list is ready when ElozoKerelemID arrives.
    ChangeElozoKerelemDataSet(m_ugyfelID);
    if (cdsAdossag->isEditing())
        cdsAdossag->cancel();
    cdsAdossag->emptyDataSet();
    cdsAdossag->append();
    // A name missing from the map yields an invalid QVariant, so nothing of the previously shown
    // record is carried over.
    for (const QString &mezo : AdossagRendService::Mezok())
        cdsAdossag->fieldByName(mezo)->setValue(adat.value(mezo));
    cdsAdossag->post();
}

void TFrameAdossagRend::Post(bool Update, const QVariant &KerelemID, const QVariant &FelvetelID)
{
    // Taken before the record is touched below. Without the update flag the data count as changed
    // whatever the snapshots say.
    const bool valtozott = !Update || Pillanatkep() != m_pillanatkep;
    if (!cdsAdossag->isEditing())
        cdsAdossag->edit();
    // A new record takes the keys the owner's save has just produced. An update keeps the keys it
    // has and only fills in a missing one.
    if (!Update || cdsAdossag->fieldByName(QStringLiteral("KerelemID"))->isNull())
        cdsAdossag->fieldByName(QStringLiteral("KerelemID"))->setValue(kulcs(KerelemID));
    if (!Update || cdsAdossag->fieldByName(QStringLiteral("FelvetelID"))->isNull())
        cdsAdossag->fieldByName(QStringLiteral("FelvetelID"))->setValue(kulcs(FelvetelID));
    if (valtozott) {
        QVariantMap adat;
        for (const QString &mezo : AdossagRendService::Mezok())
            adat[mezo] = cdsAdossag->fieldByName(mezo)->value();
        AdossagRendService service(db());
        const std::optional<int> tarolt = Update
            ? service.TaroltSor(adat.value(QStringLiteral("KerelemID")), adat.value(QStringLiteral("FelvetelID")))
            : std::nullopt;
        // If the user empties a stored record, its row is deleted; if there was no row, nothing
        // happens. Data that are not empty go to Ment together with the stored row's id, or with
        // no id when none was found or the record is new.
        if (AdossagRendService::Ures(adat)) {
            if (tarolt)
                service.Torol(*tarolt);
        } else {
            service.Ment(tarolt, adat);
        }
    }
    cdsAdossag->post();
    m_kerelemID = kulcs(KerelemID);
    m_felvetelID = kulcs(FelvetelID);
    // The new snapshot makes the saved state the baseline, so another update Post without further
    // typing writes nothing.
    m_pillanatkep = Pillanatkep();
}

void TFrameAdossagRend::Cancel()
{
    if (cdsAdossag->isEditing())
        cdsAdossag->cancel();
}

void TFrameAdossagRend::Visszavonva()
{
    // The snapshot of an existing record holds at least its separators, so it can never equal the
    // empty string, and the next Post finds a change.
    m_pillanatkep.clear();
    if (cdsAdossag->isActive() && !cdsAdossag->isEditing())
        cdsAdossag->edit();
}

// Changes only the enabled state: the widgets stay visible, and values already in the record are
// kept and still posted. The casts give the list one element type.
void TFrameAdossagRend::SetVisibilities(bool Elutasitott)
{
    for (QWidget *w : {static_cast<QWidget *>(lReszlFizKezdet), static_cast<QWidget *>(lReszlFizVege),
                       static_cast<QWidget *>(lReszlFizHonapok), static_cast<QWidget *>(dtReszlFizKezdet),
                       static_cast<QWidget *>(edReszlFizHonapok)})
        w->setEnabled(!Elutasitott);
}

void TFrameAdossagRend::SetElozoKerelem(const QVariant &KerelemID)
{
    // Opens the record when needed and leaves it open, so the new key is stored only by a later
    // Post.
    if (!cdsAdossag->isEditing())
        cdsAdossag->edit();
    cdsAdossag->fieldByName(QStringLiteral("ElozoKerelemID"))->setValue(kulcs(KerelemID));
    elozoKerelemMutat();
}

void TFrameAdossagRend::ChangeElozoKerelemDataSet(const QVariant &UgyfelID)
{
    m_ugyfelID = kulcs(UgyfelID);
    qElozoKerelem->close();
    // The parameters always get a number: a missing client or current application is passed as 0.
    // The query is closed first and reopened below so that it runs with the new values.
    qElozoKerelem->setParam(QStringLiteral("ID"), m_ugyfelID.isNull() ? QVariant(0) : m_ugyfelID);
    qElozoKerelem->setParam(QStringLiteral("EFID"), AdossagRendService::AdossagKezelesForma);
    qElozoKerelem->setParam(QStringLiteral("EFID2"), AdossagRendService::AdossagCsokkentesForma);
    const int kid = m_kerelemID.isNull() ? 0 : m_kerelemID.toInt();
    qElozoKerelem->setParam(QStringLiteral("KID"), kid);
    qElozoKerelem->setParam(QStringLiteral("KID2"), kid);
    if (db().isOpen())
        qElozoKerelem->open();
    // With the connection closed the query stays inactive and the group is hidden, just as when
    // the client has no earlier application.
    gbElozoKerelem->setVisible(qElozoKerelem->isActive() && !qElozoKerelem->isEmpty());
    luElozoKerelem->refreshList();
    elozoKerelemMutat();
}

void TFrameAdossagRend::ChangeElozoKerelemDataSet(const QVariant &UgyfelID, const QVariant &KerelemID)
{
    // Set first, because the one-argument overload reads the current application from this member.
    m_kerelemID = kulcs(KerelemID);
    ChangeElozoKerelemDataSet(UgyfelID);
}

void TFrameAdossagRend::elozoKerelemMutat()
{
    const QVariant elozo = cdsAdossag->isActive() && !cdsAdossag->isEmpty()
        ? cdsAdossag->fieldByName(QStringLiteral("ElozoKerelemID"))->value()
        : QVariant();
    // locate does two jobs: it tests whether the key is in the list and moves the query to that
    // row, from which the fields below are read. Without a key, an open query or a match both
    // boxes are cleared, so no details of another application remain.
    if (kulcs(elozo).isNull() || !qElozoKerelem->isActive()
        || !qElozoKerelem->locate(QStringLiteral("KerelemID"), elozo)) {
        edBeerkezes->clear();
        edJogcim->clear();
        return;
    }
    edBeerkezes->setText(qElozoKerelem->fieldByName(QStringLiteral("BeadasDatuma"))->displayText());
    edJogcim->setText(qElozoKerelem->fieldByName(QStringLiteral("Jogcim"))->asString());
}

void TFrameAdossagRend::ReszletVegeSzamol()
{
    if (!cdsAdossag->isEditing())
        return;
    // The months come from the control's text, as this runs during typing, when the field may not
    // hold the new number yet. The start is read from the record.
    const QVariant vege = AdossagRendService::ReszletfizetesVege(
        cdsAdossag->fieldByName(QStringLiteral("ReszlFizKezdet"))->value(), edReszlFizHonapok->text());
    cdsAdossag->fieldByName(QStringLiteral("ReszlFizVege"))->setValue(vege);
}

QString TFrameAdossagRend::Pillanatkep() const
{
    QString kep;
    if (!cdsAdossag->isActive() || const_cast<Dataset *>(cdsAdossag)->isEmpty())
        return kep;
    // The separator keeps neighbouring values apart: "1" and "23" give "1|23|", while "12" and "3"
    // give "12|3|". Without it both would read "123" and a change could be missed.
    for (const char *mezo : {"Adossag", "JogiSzemelyID", "Keletkezes", "Onresz", "ReszlFizKezdet", "ReszlFizKezdet",
                             "ReszlFizHonapok", "ElozoKerelemID"})
        kep += cdsAdossag->fieldByName(QString::fromLatin1(mezo))->displayText() + QLatin1Char('|');
    return kep;
}

void TFrameAdossagRend::jogiSzemelyValasztas()
{
    if (!cdsAdossag->isEditing())
        return;
    Field *hitelezo = cdsAdossag->fieldByName(QStringLiteral("JogiSzemelyID"));
    QVariant value = hitelezo->value();
    bool changed = false;
    // A result other than 1 leaves the creditor as it was.
    if (adossagJogiSzemelyValaszto()(window(), m_userID, value, changed) != 1)
        return;
    // The picker may have altered the register, so the list is read again before the key is set;
    // otherwise the control might not find the name of a newly added creditor.
    if (m_jogiSzemelyek && m_jogiSzemelyek->isActive())
        m_jogiSzemelyek->refresh();
    luJogiSzemely->refreshList();
    hitelezo->setValue(value);
}
