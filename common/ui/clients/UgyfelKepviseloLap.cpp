/*
 * Keeps one list of persons that feeds the representative box and the labels beside it. bind()
 * must run first, since it stores the dataset and the callback and creates the two actions that
 * later calls use. frissit() rereads the list, refreshes the boxes and ends in adatok(), which
 * looks up the row's KepviseloID in the list. The picker goes through frissit() too, so that a
 * person just added there can be found before the id is written to the row.
 */
#include "common/ui/clients/UgyfelKepviseloLap.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/clients/UgyfelDM.h"
#include "common/ui/output/InformationGrid.h"
#include "common/ui/clients/Ugyfel.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "ui_UgyfelKepviseloLap.h"

#include <QToolButton>
#include <initializer_list>

UgyfelKepviseloLap::UgyfelKepviseloLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::UgyfelKepviseloLap>())
{
    m_ui->setupUi(this);
    lucbKepviselo = m_ui->lucbKepviselo;
    lKepviseloSzulIdoHelyErtek = m_ui->lKepviseloSzulIdoHelyErtek;
    lKepviseloCimErtek = m_ui->lKepviseloCimErtek;
    qKepviselo = TfrmUgyfelAlap::ugyfelLista(this, "qKepviselo");
    qKepviselo->setSql(UgyfelService::kepviseloSql());
    qKepviselo->addCalcField(QStringLiteral("szulidoeshely"), FieldKind::String, 80);
    // Joins only the parts that exist, so no stray comma appears: a place and a date give "Szeged,
    // 1980.05.12", a date alone gives "1980.05.12", and neither gives an empty text.
    qKepviselo->onCalcFields = [](Dataset &ds) {
        QStringList parts;
        const QString hely = ds.fieldByName(QStringLiteral("TelepulesNev"))->asString();
        if (!hely.isEmpty())
            parts << hely;
        const QDate ido = ds.fieldByName(QStringLiteral("SzulIdo"))->asDate();
        if (ido.isValid())
            parts << ido.toString(QStringLiteral("yyyy.MM.dd"));
        ds.fieldByName(QStringLiteral("szulidoeshely"))->setValue(parts.join(QStringLiteral(", ")));
    };
}

UgyfelKepviseloLap::~UgyfelKepviseloLap() = default;

void UgyfelKepviseloLap::bind(Dataset *ugyfel, QObject *owner, ActionList *actions, int user,
                              DBLookupComboBox *hazastars, std::function<void(const DatasetError &)> hiba)
{
    m_ugyfel = ugyfel;
    m_owner = owner;
    m_user = user;
    m_hazastars = hazastars;
    m_hiba = std::move(hiba);
    m_ui->lucbKepviselo->bindLookup(DataSource::of(qKepviselo), QStringLiteral("UgyfelID"), QStringLiteral("UgyfelNev"),
                                    DataSource::of(ugyfel), QStringLiteral("KepviseloID"));
    aKepviselo = actions->addAction(QStringLiteral("aKepviselo"), QStringLiteral("..."));
    m_ui->btnKepviselo->setDefaultAction(aKepviselo);
    connect(aKepviselo, &QAction::triggered, this, [this] { kepviseloValasztas(); });
    // The picker writes into the client's row, so it is offered only while that row is edited and
    // the box itself is enabled.
    actions->setOnUpdate(aKepviselo, [this](QAction *a) {
        a->setEnabled(m_ugyfel->isEditing() && m_ui->lucbKepviselo->isEnabled());
    });
    aShowKepviseltek = actions->addAction(QStringLiteral("aShowKepviseltek"),
                                          QStringLiteral("Képviseltek lekérdezése"));
    aShowKepviseltek->setToolTip(QStringLiteral("Az ügyfél kiknek a képviselője"));
    connect(aShowKepviseltek, &QAction::triggered, this, [this] { kepviseltek(); });
    // Needs the program's setting and a stored client; a row still being inserted is excluded.
    actions->setOnUpdate(aShowKepviseltek, [this](QAction *a) {
        const bool program = UgyfelService::programBeallitas(programIdentity().ProgramType).kepviseltek;
        a->setEnabled(program && m_ugyfel->isActive() && !m_ugyfel->isEmpty()
                      && m_ugyfel->state() != DatasetState::Insert);
    });
}

void UgyfelKepviseloLap::kepviseltek()
{
    // Checked again here because the save calls this method directly, without passing through the
    // action and its enabled state.
    if (!m_ugyfel->isActive() || m_ugyfel->isEmpty())
        return;
    const int id = m_ugyfel->fieldByName(QStringLiteral("UgyfelID"))->asInteger();
    ShowInformationGrid(m_ugyfel->fieldByName(QStringLiteral("UgyfelNev"))->asString() + QStringLiteral(" - ")
                            + QStringLiteral("Az ügyfél a következő ügyfelek képviselője:"),
                        UgyfelService::kepviseltekSql(id), 150);
}

// After a failed read the error is shown and the rest still runs, so the boxes and labels match
// whatever the list then holds; adatok() copes with a list that is not open.
void UgyfelKepviseloLap::frissit()
{
    try {
        TUgyfelDM::open(qKepviselo);
    } catch (const DatasetError &e) {
        m_hiba(e);
    }
    m_ui->lucbKepviselo->refreshList();
    // The spouse box is optional: bind() may have been given null.
    if (m_hazastars)
        m_hazastars->refreshList();
    adatok();
}

void UgyfelKepviseloLap::kepviseloValasztas()
{
    Field *field = m_ugyfel->fieldByName(QStringLiteral("KepviseloID"));
    QVariant value = field->value();
    // The dialog works on a local copy of the value, so the row is not touched until the choice is
    // accepted.
    const int result = ShowKepviseloDlg(m_owner, m_user, QStringLiteral("UgyfelID"), value);
    // Runs after a cancelled dialog as well, because clients may have been changed in the window
    // before it was closed.
    frissit();
    // Setting the field needs a row still in editing; otherwise the choice is dropped.
    if (result == IDOK && m_ugyfel->isEditing())
        field->setValue(value);
}

void UgyfelKepviseloLap::tipusSzerint(const UgyfelService::TipusLathatosag &v)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->lKepviselo, m_ui->lucbKepviselo, m_ui->btnKepviselo})
        w->setVisible(v.kepviselo);
    aShowKepviseltek->setVisible(v.kepviseltek);
}

void UgyfelKepviseloLap::adatok()
{
    QString szul, cim;
    // Without a current client the id stays null, which leads to empty labels rather than those of
    // the previous client.
    const QVariant id = m_ugyfel->isActive() && !m_ugyfel->isEmpty()
        ? m_ugyfel->fieldByName(QStringLiteral("KepviseloID"))->value()
        : QVariant();
    // An id of 0 counts as no representative, just like null.
    if (!id.isNull() && id.toInt() != 0 && qKepviselo->isActive()) {
        // The values are taken at the row number found, not from the list's current row. An id
        // that is not in the list leaves both labels empty.
        const int row = qKepviselo->findRow(QStringLiteral("UgyfelID"), id);
        if (row >= 0) {
            szul = qKepviselo->fieldByName(QStringLiteral("szulidoeshely"))->valueAt(row).toString();
            cim = qKepviselo->fieldByName(QStringLiteral("Cim"))->valueAt(row).toString();
        }
    }
    m_ui->lKepviseloSzulIdoHelyErtek->setText(szul);
    m_ui->lKepviseloCimErtek->setText(cim);
}
