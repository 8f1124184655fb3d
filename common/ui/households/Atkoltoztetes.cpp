/*
 * Moves a household to a new address: the dialog edits one address row and then has the service
 * rewrite the members' addresses from it. The service is made first, because the row's SQL and its
 * update table come from it. The settlement and street lists feed lookup boxes that write their
 * keys into the same row as the plain edits. Applying takes two stages, checking and posting the
 * row, then the rewrite; a failure in either keeps the dialog open.
 */
#include "common/ui/households/Atkoltoztetes.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "ui_Atkoltoztetes.h"

#include "common/ui/base/DBBaseForm.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/ui/base/Wait.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataAwareControl.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

Dataset *newAtkoltozesList(QObject *owner, const char *name, const QString &sql)
{
    return OldalLista(owner, name, sql);
}

} // namespace

TfAtkoltoztetes::TfAtkoltoztetes(QObject *AOwner, int nUserID, int haztartasID)
    : TfrmBase(AOwner, 0, FormStyleModal),
      m_service(std::make_unique<AtkoltoztetesService>(DataModule1->adbOmnira())),
      m_nUserID(nUserID),
      m_haztartasID(haztartasID)
{
    Ui::TfAtkoltoztetes::setupUi(this);
    // The index is the value of AtkoltozesMuvelet; Muvelet() and SetMuvelet() cast between the
    // two, so the order here must follow the enum.
    rbMuvelet[0] = rbMuvelet0;
    rbMuvelet[1] = rbMuvelet1;
    rbMuvelet[2] = rbMuvelet2;
    rbMuvelet[3] = rbMuvelet3;
    SetBorderStyle(bsDialog);
    ConnectModalButtons();

    qTelepules = newAtkoltozesList(this, "qTelepules", AtkoltoztetesService::TelepulesSql());
    qTelepules->addCalcField(QStringLiteral("Cal_IrszamTelepules"), FieldKind::String, 270);
    qTelepules->onCalcFields = [](Dataset &ds) {
        const QString irSzam = ds.fieldByName(QStringLiteral("IrSzam"))->asString();
        const QString nev = ds.fieldByName(QStringLiteral("TelepulesNev"))->asString();
        // For example "6720" and "Szeged" give "6720 Szeged"; without a postcode the name stands
        // alone, with no leading blank.
        ds.fieldByName(QStringLiteral("Cal_IrszamTelepules"))
            ->setValue(irSzam.isEmpty() ? nev : irSzam + QLatin1Char(' ') + nev);
    };
    dsTelepules = new DataSource(qTelepules, this);
    qUtca = newAtkoltozesList(this, "qUtca", AtkoltoztetesService::UtcaSql());
    dsUtca = new DataSource(qUtca, this);

    quAtkoltozes = newAtkoltozesList(this, "quAtkoltozes", m_service->Sql());
    quAtkoltozes->setUpdateTable(m_service->tableName(), {QStringLiteral("id")});
    dsAtkoltozes = new DataSource(quAtkoltozes, this);
    dsAtkoltozes->setObjectName(QStringLiteral("dsAtkoltozes"));

    auto lookup = [this](DBLookupComboBox *box, const char *field, DataSource *list, const char *key,
                         const char *shown) {
        box->setDataSource(dsAtkoltozes);
        box->setDataField(QString::fromLatin1(field));
        box->setListSource(list);
        box->setKeyField(QString::fromLatin1(key));
        box->setListField(QString::fromLatin1(shown));
    };
    lookup(lcbTelepules, "telep", dsTelepules, "TelepulesID", "Cal_IrszamTelepules");
    // Bound to the same telep field as the settlement box, so the postcode shown belongs to the
    // chosen settlement. It is read-only, which leaves one box to choose with.
    lookup(lcbIrSzam, "telep", dsTelepules, "TelepulesID", "IrSzam");
    lcbIrSzam->setReadOnly(true);
    lookup(lcbUtca, "utca", dsUtca, "UtcaID", "UtcaNev");
    const std::pair<DBEdit *, const char *> edits[] = {{edHazSz, "HazSz"},         {edEpulet, "Epulet"},
                                                       {edLepcsoHaz, "LepcsoHaz"}, {edEmelet, "Emelet"},
                                                       {edAjto, "Ajto"},           {edHelyrajziszam, "Helyrajziszam"}};
    for (const auto &[edit, field] : edits) {
        edit->setDataSource(dsAtkoltozes);
        edit->setDataField(QString::fromLatin1(field));
    }

    connect(btnAlkalmaz, &QPushButton::clicked, this, [this] { Alkalmaz(); });
    connect(btnTelepules, &QToolButton::clicked, this, [this] { TelepulesBrowse(); });
    connect(btnUtca, &QToolButton::clicked, this, [this] { UtcaBrowse(); });
}

TfAtkoltoztetes::~TfAtkoltoztetes() = default;

void TfAtkoltoztetes::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    // The lookup lists open before the address row whose keys they explain. The row then goes
    // straight into edit state, ready for input.
    qTelepules->open();
    qUtca->open();
    quAtkoltozes->open();
    quAtkoltozes->edit();
}

void TfAtkoltoztetes::FormDestroy(QObject *Sender)
{
    quAtkoltozes->close();
    qTelepules->close();
    qUtca->close();
    TfrmBase::FormDestroy(Sender);
}

AtkoltozesMuvelet TfAtkoltoztetes::Muvelet() const
{
    for (int i = 0; i < 4; ++i)
        if (rbMuvelet[i]->isChecked())
            return AtkoltozesMuvelet(i);
    // Reached when no radio button is checked.
    return AtkoltozesMuvelet::Alapertelmezett;
}

void TfAtkoltoztetes::SetMuvelet(AtkoltozesMuvelet muvelet)
{
    rbMuvelet[int(muvelet)]->setChecked(true);
}

// Settlement and street stay variants, so a key not yet chosen can be told from a number; the
// other parts are taken as text.
AtkoltozesCim TfAtkoltoztetes::Cim() const
{
    auto f = [this](const char *name) { return quAtkoltozes->fieldByName(QString::fromLatin1(name)); };
    AtkoltozesCim cim;
    cim.telep = f("telep")->value();
    cim.utca = f("utca")->value();
    cim.HazSz = f("HazSz")->asString();
    cim.Epulet = f("Epulet")->asString();
    cim.LepcsoHaz = f("LepcsoHaz")->asString();
    cim.Emelet = f("Emelet")->asString();
    cim.Ajto = f("Ajto")->asString();
    cim.Helyrajziszam = f("Helyrajziszam")->asString();
    return cim;
}

void TfAtkoltoztetes::Alkalmaz()
{
    try {
        // Runs before Cim() reads the fields, because the address is taken from the row and not
        // from the controls.
        updateDataControls(quAtkoltozes);
        if (!quAtkoltozes->isEditing())
            quAtkoltozes->edit();
        const AtkoltozesCim cim = Cim();
        // The composed house number is stored before the check. If the check refuses the address,
        // nothing is posted and the row stays in edit state with what was entered.
        quAtkoltozes->fieldByName(QStringLiteral("hazszam"))->setValue(AtkoltoztetesService::Hazszam(cim));
        const QString hiba = AtkoltoztetesService::Ellenoriz(cim);
        if (!hiba.isEmpty()) {
            StopWaiting();
            ShowInformationMessage(hiba);
            return;
        }
        quAtkoltozes->post();
    } catch (const DatasetError &e) {
        ReportDatabaseError(QString::fromUtf8(e.what()));
        return;
    }
    ShowWaitFrm(this, QStringLiteral("Alkalmaz..."));
    try {
        // Olvas() is given no address by the dialog, so the row has to be posted by this point.
        m_service->Atir(m_haztartasID, Muvelet(), m_service->Olvas());
    } catch (const DatasetError &e) {
        // The wait window is closed before the error is shown.
        StopWaiting();
        ReportDatabaseError(QString::fromUtf8(e.what()));
        // The post ended the edit state; it is opened again so the user can correct the address
        // and retry.
        quAtkoltozes->edit();
        return;
    }
    StopWaiting();
    ShowInformationMessage(QStringLiteral("Címek átírása megtörtént."));
    SetModalResult(IDOK);
}

void TfAtkoltoztetes::TelepulesBrowse()
{
    Field *field = quAtkoltozes->fieldByName(QStringLiteral("telep"));
    QVariant value = field->value();
    bool changed = false;
    const int result = ShowTelepulesDlg(this, m_nUserID, QStringLiteral("TelepulesID"), value, changed, false);
    // Independent of the dialog's result: settlements may have been edited there even if none was
    // chosen.
    if (changed)
        qTelepules->refresh();
    if (result != IDOK)
        return;
    if (!quAtkoltozes->isEditing())
        quAtkoltozes->edit();
    field->setValue(value);
}

void TfAtkoltoztetes::UtcaBrowse()
{
    Field *field = quAtkoltozes->fieldByName(QStringLiteral("utca"));
    QVariant value = field->value();
    const int result = ShowUtcaDlg(this, m_nUserID, QStringLiteral("UtcaID"), value);
    // ShowUtcaDlg reports no change flag, so the street list is read again every time.
    qUtca->refresh();
    if (result != IDOK)
        return;
    if (!quAtkoltozes->isEditing())
        quAtkoltozes->edit();
    field->setValue(value);
}

int ShowAtkoltoztetesDlg(QWidget *owner, int nUserID, int haztartasId)
{
    FormPtr<TfAtkoltoztetes> form;
    try {
        // Making the form can fail with a database error, because its constructor creates the
        // table; the caller then gets the same result as from a cancel.
        form.reset(CreateForm<TfAtkoltoztetes>(owner, nUserID, haztartasId));
    } catch (const DatasetError &e) {
        ReportDatabaseError(QString::fromUtf8(e.what()));
        return IDCANCEL;
    }
    return form->ShowModal();
}

int ShowAtkoltoztetesDlg(QWidget *owner, int haztartasId)
{
    // The user of the window that opens the dialog.
    int user = 0;
    // Climbs the parents to the nearest TfrmDBBase, starting with the owner itself; without one
    // the user number stays 0.
    for (QObject *o = owner; o; o = o->parent())
        if (auto *w = qobject_cast<TfrmDBBase *>(o)) {
            user = w->UserID();
            break;
        }
    return ShowAtkoltoztetesDlg(owner, user, haztartasId);
}
