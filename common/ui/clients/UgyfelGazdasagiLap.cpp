/*
 * Ties two mutually exclusive check boxes and their classification boxes to the client's row. The
 * constructor prepares one lookup list for each side, and bind() connects the controls to the
 * dataset; until then lathatosag() does nothing. A click writes the opposite flag into the row and
 * then calls lathatosag(), which reads both flags back to decide what is shown, enabled or
 * cleared.
 */
#include "common/ui/clients/UgyfelGazdasagiLap.h"

#include "platform/data/DataSource.h"
#include "common/ui/clients/UgyfelAlap.h"
#include "platform/ui/DBControls.h"
#include "ui_UgyfelGazdasagiLap.h"

UgyfelGazdasagiLap::UgyfelGazdasagiLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::UgyfelGazdasagiLap>())
{
    m_ui->setupUi(this);
    cbGazdAktiv = m_ui->cbGazdAktiv;
    cbGazdinaktivAktiv = m_ui->cbGazdinaktivAktiv;
    quSzeGazdaktivAktBesorolas = TfrmUgyfelAlap::ugyfelLista(
        this, "quSzeGazdaktivAktBesorolas",
        QStringLiteral("SELECT ID, nev FROM SzeGazdAktBesorolas WHERE GazdAkt = 1 ORDER BY ID"));
    quSzeGazdinaktivAktBesorolas = TfrmUgyfelAlap::ugyfelLista(
        this, "quSzeGazdinaktivAktBesorolas",
        QStringLiteral("SELECT ID, nev FROM SzeGazdAktBesorolas WHERE GazdAkt = 0 ORDER BY ID"));
}

// Defined here because the header only forward-declares the form class, and unique_ptr needs the
// complete type to delete it.
UgyfelGazdasagiLap::~UgyfelGazdasagiLap() = default;

void UgyfelGazdasagiLap::bind(Dataset *ugyfel)
{
    m_ugyfel = ugyfel;
    DataSource *source = DataSource::of(ugyfel);
    m_ui->cbGazdAktiv->setDataSource(source);
    m_ui->cbGazdAktiv->setDataField(QStringLiteral("GazdAktiv"));
    m_ui->cbGazdinaktivAktiv->setDataSource(source);
    m_ui->cbGazdinaktivAktiv->setDataField(QStringLiteral("GazdinaktivAktiv"));
    m_ui->lucbGazdAktBesorolas->bindLookup(DataSource::of(quSzeGazdaktivAktBesorolas), QStringLiteral("ID"),
                                           QStringLiteral("nev"), source, QStringLiteral("GazdAktBesorolas"));
    m_ui->lucbGazdinAktBesorolas->bindLookup(DataSource::of(quSzeGazdinaktivAktBesorolas), QStringLiteral("ID"),
                                             QStringLiteral("nev"), source, QStringLiteral("GazdinAktBesorolas"));
    // Hooked to clicked, which Qt emits for the user's clicks and not for setChecked(), so
    // displaying another row does not write to it. Ticking cbGazdAktiv sets GazdinaktivAktiv to
    // false; unticking it sets that field to true.
    const auto kizar = [this](DBCheckBox *box, const char *masik) {
        connect(box, &QCheckBox::clicked, this, [this, masik](bool on) {
            if (m_ugyfel->isEditing())
                m_ugyfel->fieldByName(QString::fromLatin1(masik))->setValue(!on);
            lathatosag();
        });
    };
    kizar(m_ui->cbGazdAktiv, "GazdinaktivAktiv");
    kizar(m_ui->cbGazdinaktivAktiv, "GazdAktiv");
    // The inactivity classification stands where the activity classification does.
    m_ui->lucbGazdinAktBesorolas->setGeometry(m_ui->lucbGazdAktBesorolas->geometry());
}

void UgyfelGazdasagiLap::lathatosag()
{
    if (!m_ugyfel || !m_ugyfel->isActive())
        return;
    const bool aktiv = m_ugyfel->fieldByName(QStringLiteral("GazdAktiv"))->asBoolean();
    const bool inaktiv = m_ugyfel->fieldByName(QStringLiteral("GazdinaktivAktiv"))->asBoolean();
    m_ui->lucbGazdAktBesorolas->setVisible(aktiv);
    m_ui->lucbGazdinAktBesorolas->setVisible(inaktiv);
    // Outside editing only the visibility follows the flags; the clearing below would change a row
    // that is not open for it.
    if (!m_ugyfel->isEditing())
        return;
    // If both flags are true the active side wins; if neither is, nothing is cleared and both
    // boxes stay hidden.
    if (aktiv) {
        m_ugyfel->fieldByName(QStringLiteral("GazdinAktBesorolas"))->clear();
        m_ui->lucbGazdinAktBesorolas->setEnabled(false);
        m_ui->lucbGazdAktBesorolas->setEnabled(true);
    } else if (inaktiv) {
        m_ugyfel->fieldByName(QStringLiteral("GazdAktBesorolas"))->clear();
        m_ui->lucbGazdAktBesorolas->setEnabled(false);
        m_ui->lucbGazdinAktBesorolas->setEnabled(true);
    }
}
