/*
 * Lists notifications in a read-only grid and records, advances or deletes them through
 * ErtesitesService. The changing buttons follow one path: take the legal entity's id from the
 * current row or from the input group, call the service on the list query's own database, then let
 * Frissit read the list again. Frissit also ends in gombok, so the enabled buttons follow what was
 * actually read. The input group is separate from the grid: copying a row into it changes no data
 * until the new notification is recorded.
 */
#include "invoicing/ui/receivables/ERtesit.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/NamedDataset.h"
#include "common/ui/lists/BaseZimra.h"
#include "invoicing/model/receivables/ErtesitesService.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/customers/JogiSzemelyekSzla.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBGrid.h"
#include "ui_ERtesit.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString Kesz = QStringLiteral("kész");
const QString TorlesKerdes = QStringLiteral("Biztosan törli a kiválasztott jogi személy összes értesítését?");
const QString NincsJogiSzemely = QStringLiteral("Nincs ilyen azonosítójú jogi személy!");
const QString HibasHonap = QStringLiteral("A hónapok száma érvénytelen!");

// The engine's text goes to the error log; the user sees the code.
void adatbazisHiba(const DatasetError &e)
{
    TfrmBaseZimra::ErrorSaveFile(e.message());
    ShowErrorMessage(QStringLiteral("Hiba történt az adatbázis kezelésben!\r Hibakód : %1").arg(e.code()));
}

} // namespace

TfERtesit::TfERtesit(QObject *AOwner, int nUser, int mode)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_mode(mode)
{
    setObjectName(QStringLiteral("fERtesit"));
    Ui::TfERtesit::setupUi(this);
    setWindowTitle(QStringLiteral("Értesítés"));
    // The upper bound is the largest 32-bit int, the type UjErtesites converts the text to. A
    // validator still lets an empty field stand, so UjErtesites tests the text again.
    edJogiSzemelyID->setValidator(new QIntValidator(1, 2147483647, edJogiSzemelyID));
    edHonap->setValidator(new QIntValidator(0, 1200, edHonap));
    dtDatum->setDate(SzlaContext::Today());

    quErtesit = NewNamedDataset(this, TDataModule1::adbOmniraName, "quErtesit", ErtesitesService::ListaSql());
    quErtesit->addField(QStringLiteral("nev"), FieldKind::String, 100).setDisplayLabel(QStringLiteral("Név"));
    quErtesit->addField(QStringLiteral("ertesit"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Értesítés"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd."));
    quErtesit->addField(QStringLiteral("szoveg"), FieldKind::String, 200).setDisplayLabel(QStringLiteral("Szöveg"));
    quErtesit->addField(QStringLiteral("honap"), FieldKind::Integer).setDisplayLabel(QStringLiteral("Időszak(hó)"));
    // Hidden from the grid but still needed: the row buttons take their legal entity from
    // UgyfelID, and Frissit locates by it.
    quErtesit->addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setVisible(false);
    quErtesit->addField(QStringLiteral("ErtesitesID"), FieldKind::Integer).setVisible(false);
    // Together with the switched-off auto edit this keeps the grid from changing rows; changes go
    // through the service.
    for (Field *f : quErtesit->fields())
        f->setReadOnly(true);
    dsErtesit = new DataSource(quErtesit, this);
    dsErtesit->setAutoEdit(false);
    dbgErtesit->setDataSource(dsErtesit);

    connect(btnKovetkezo, &QPushButton::clicked, this, [this] { Kovetkezo(); });
    connect(btnTorles, &QPushButton::clicked, this, [this] { Torles(); });
    connect(btnAtemel, &QPushButton::clicked, this, [this] { Atemel(); });
    connect(btnUj, &QPushButton::clicked, this, [this] { UjErtesites(); });
    connect(btnJogiSzemely, &QToolButton::clicked, this, [this] { JogiSzemelyValaszt(); });
    connect(btnBezaras, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
    // Comes last because it fills the grid and sets the buttons, so the fields, the data source
    // and the widgets must already exist.
    Frissit();
}

// Gives a null value when the list is closed or empty, so callers need one isNull test instead of
// checking the dataset themselves.
QVariant TfERtesit::aktualis(const char *mezo) const
{
    if (!quErtesit->isActive() || quErtesit->isEmpty())
        return {};
    return quErtesit->fieldByName(QString::fromLatin1(mezo))->value();
}

// The three row buttons need a current row. Recording a new notification does not, so btnUj is
// left alone here.
void TfERtesit::gombok()
{
    const bool van = quErtesit->isActive() && !quErtesit->isEmpty();
    btnKovetkezo->setEnabled(van);
    btnTorles->setEnabled(van);
    btnAtemel->setEnabled(van);
}

// If opening fails, the dataset stays inactive: the locate is skipped and gombok disables the row
// buttons.
void TfERtesit::Frissit(const QVariant &ugyfelID)
{
    quErtesit->close();
    try {
        quErtesit->open();
    } catch (const DatasetError &e) {
        adatbazisHiba(e);
    }
    if (!ugyfelID.isNull() && quErtesit->isActive())
        quErtesit->locate(QStringLiteral("UgyfelID"), ugyfelID);
    gombok();
}

void TfERtesit::Kovetkezo()
{
    // Read before the service call and kept in a local, because Frissit closes the dataset and the
    // list may come back in another order once the date has moved.
    const QVariant ugyfel = aktualis("UgyfelID");
    if (ugyfel.isNull())
        return;
    try {
        ErtesitesService::Kovetkezo(quErtesit->database(), ugyfel, aktualis("honap").toInt());
    } catch (const DatasetError &e) {
        adatbazisHiba(e);
    }
    // Runs after a failure too, so the grid shows what the database holds.
    Frissit(ugyfel);
}

void TfERtesit::Torles()
{
    const QVariant ugyfel = aktualis("UgyfelID");
    if (ugyfel.isNull())
        return;
    if (ShowConfirmationMessage(TorlesKerdes, MB_YESNO) != IDYES)
        return;
    try {
        // Takes the legal entity, not the single row, which is why the question speaks of all its
        // notifications.
        ErtesitesService::Torles(quErtesit->database(), ugyfel);
    } catch (const DatasetError &e) {
        adatbazisHiba(e);
    }
    // No id is passed: the deleted legal entity's rows are not expected back, so there is nothing
    // to stand on.
    Frissit();
}

void TfERtesit::UjErtesites()
{
    bool ok = false;
    const int ugyfel = edJogiSzemelyID->text().trimmed().toInt(&ok);
    // Empty or non-numeric text leaves ok false, and the database is then not asked at all.
    if (!ok || !ErtesitesService::VanJogiSzemely(quErtesit->database(), ugyfel)) {
        ShowErrorMessage(NincsJogiSzemely);
        edJogiSzemelyID->setFocus();
        return;
    }
    bool honapOk = false;
    const int honap = edHonap->text().trimmed().toInt(&honapOk);
    if (!honapOk || honap < 0) {
        ShowErrorMessage(HibasHonap);
        edHonap->setFocus();
        return;
    }
    try {
        ErtesitesService::Uj(quErtesit->database(), ugyfel, dtDatum->date(), honap, edSzoveg->text());
    } catch (const DatasetError &e) {
        adatbazisHiba(e);
        // Leaves at once, so the typed values stay for another try and the closing message appears
        // only after a successful recording.
        return;
    }
    Frissit(ugyfel);
    ShowInformationMessage(Kesz);
}

void TfERtesit::Atemel()
{
    if (aktualis("UgyfelID").isNull())
        return;
    edJogiSzemelyID->setText(aktualis("UgyfelID").toString());
    // Only the day is taken over, as the input field holds no time.
    dtDatum->setDate(quErtesit->fieldByName(QStringLiteral("ertesit"))->asDateTime().date());
    edHonap->setText(aktualis("honap").toString());
    edSzoveg->setText(aktualis("szoveg").toString());
}

void TfERtesit::JogiSzemelyValaszt()
{
    bool ok = false;
    const int most = edJogiSzemelyID->text().toInt(&ok);
    // A number already typed is passed to the dialog as its starting value; otherwise it gets a
    // null. The field is overwritten only when the dialog returns 1 with an id.
    QVariant value = ok ? QVariant(most) : QVariant();
    if (ShowJogiSzemelyekSzlaDlg(this, UserID(), value) == 1 && !value.isNull())
        edJogiSzemelyID->setText(value.toString());
}

int ShowErtesitDlg(QObject *AOwner, int nUser, int mode)
{
    FormPtr<TfERtesit> form(CreateForm<TfERtesit>(AOwner, nUser, mode));
    return form->ShowModal();
}
