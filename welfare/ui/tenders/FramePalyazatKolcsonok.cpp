/*
 * Edits the loans of a grant application as rows in memory and hands them over as plain values for
 * saving. Init opens the list of loan kinds, declares the columns and only then starts the base
 * grid on its table. The kind is stored as FajtaID and shown by name through qFajta, which the
 * grid column and the combo box share. Sorok reads the rows back when the application is saved.
 */
#include "welfare/ui/tenders/FramePalyazatKolcsonok.h"
#include "ui_FramePalyazatKolcsonok.h"

#include "common/model/base/DataModule.h"
#include "common/ui/codetables/KodTablak.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBControls.h"

#include <QAction>
#include <QToolButton>

namespace {

const QString kolcsonokFajtaTabla = QStringLiteral("EllPalyazatKolcsonFajtak");
// The code-table picker runs under the applications' right.
constexpr int kolcsonokKodTablaTag = 13049;

} // namespace

TFramePalyazatKolcsonok::TFramePalyazatKolcsonok(QWidget *parent)
    : TFrameGridDataBase(parent)
{
    setObjectName(QStringLiteral("FramePalyazatKolcsonok"));
    Ui::TFramePalyazatKolcsonok::setupUi(pnlControls);

    // Only the columns are set here; the connection and SQL come in Init, so the list cannot be
    // opened before that.
    qFajta = new Dataset(this);
    qFajta->setObjectName(QStringLiteral("qFajta"));
    qFajta->addField(QStringLiteral("ID"), FieldKind::Integer);
    qFajta->addField(QStringLiteral("NEV"), FieldKind::String, 120);

    // Inserting or editing puts the focus on the kind.
    for (QAction *a : {aNew, aModify})
        connect(a, &QAction::triggered, this, [this] {
            // The action may leave the grid out of editing, so the state is checked before the
            // focus moves.
            if (CDSDetail->isEditing() && pnlControls->isEnabled())
                luFajta->setFocus(Qt::OtherFocusReason);
        });
    connect(btnFajta, &QToolButton::clicked, this, [this] { FajtaExecute(); });
}

void TFramePalyazatKolcsonok::declareFields()
{
    // Field 1 the application.
    KulcsMezok(QStringLiteral("FKID"));
    // Fajta is only looked up: it shows the NEV of the qFajta row whose ID equals FajtaID. The
    // hidden FajtaID is the value kept, and being required it stops a row without a kind.
    CDSDetail
        ->addLookupField(QStringLiteral("Fajta"), FieldKind::String, qFajta, QStringLiteral("FajtaID"),
                         QStringLiteral("ID"), QStringLiteral("NEV"), 120)
        .setDisplayLabel(QStringLiteral("Fajta"))
        .setTag(-1);
    CDSDetail->addField(QStringLiteral("FajtaID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Fajta"))
        .setRequired(true)
        .setVisible(false);
    CDSDetail->addField(QStringLiteral("Osszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Összeg(Ft)"))
        .setDisplayFormat(QStringLiteral("### ### ###"))
        .setEditFormat(QStringLiteral("#########"))
        .setRequired(true);
    qRefresh->setSql(PalyazatService::KolcsonokSql());
    luFajta->bindLookup(new DataSource(qFajta, this), QStringLiteral("ID"), QStringLiteral("NEV"), DSDetail,
                        QStringLiteral("FajtaID"));
    edOsszeg->setDataSource(DSDetail);
    edOsszeg->setDataField(QStringLiteral("Osszeg"));
}

void TFramePalyazatKolcsonok::Init(QObject *AOwner, int User, Dataset *ADSMaster)
{
    // An empty connection name marks the first Init. Without DataModule1 the SQL stays empty and
    // the list is not opened below.
    if (DataModule1 && qFajta->connectionName().isEmpty()) {
        qFajta->setConnectionName(TDataModule1::adbOmniraName);
        qFajta->setSql(PalyazatService::KolcsonFajtakSql(Dialect::of(TDataModule1::adbOmniraName)));
    }
    if (qFajta->isActive())
        qFajta->refresh();
    else if (!qFajta->sql().isEmpty())
        qFajta->open();
    declareFields();
    TFrameGridDataBase::Init(AOwner, User, ADSMaster, QStringLiteral("EllPalyazatKolcsonok"),
                             QStringLiteral("Pénzügyi források"));
}

QList<PalyazatService::KolcsonSor> TFramePalyazatKolcsonok::Sorok() const
{
    QList<PalyazatService::KolcsonSor> out;
    if (!CDSDetail->isActive())
        return out;
    const Field *fajta = CDSDetail->fieldByName(QStringLiteral("FajtaID"));
    const Field *osszeg = CDSDetail->fieldByName(QStringLiteral("Osszeg"));
    const int count = CDSDetail->recordCount();
    // Values are read by row index, so the grid's current row stays where it is.
    for (int r = 0; r < count; ++r) {
        // A value that holds no Currency, such as an empty one, goes out as a default Currency.
        const QVariant v = osszeg->valueAt(r);
        out << PalyazatService::KolcsonSor{
            fajta->valueAt(r).toInt(),
            v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>() : Currency()};
    }
    return out;
}

void TFramePalyazatKolcsonok::FajtaExecute()
{
    QVariant value = CDSDetail->isActive() ? CDSDetail->fieldByName(QStringLiteral("FajtaID"))->value() : QVariant();
    if (ShowKodTablakDlg(this, kolcsonokKodTablaTag, kolcsonokFajtaTabla, value, UserID) != IDOK)
        return;
    // The picker also opens when no row is being edited; the choice is then dropped.
    if (!CDSDetail->isEditing())
        return;
    // The list is reloaded before the value is set, so that a kind just added in the picker can be
    // shown by name.
    qFajta->refresh();
    luFajta->refreshList();
    CDSDetail->fieldByName(QStringLiteral("FajtaID"))->setValue(value);
}
