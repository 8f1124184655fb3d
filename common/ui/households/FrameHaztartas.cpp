/*
 * Shows a client's household or family inside other windows, in lists filled with SQL that the
 * services supply. The household tab goes from client to household number to members and counts,
 * and skips the read when the client or the household is the one it already shows. The family tab
 * has no such check; it keeps its last client, user and date so that it can load again once the
 * families dialog closes. The third frame runs its query again when the client changes. The
 * household tab reaches the client window through a factory installed at the end.
 */
#include "common/ui/households/FrameHaztartas.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/households/Csalad.h"
#include "common/model/households/CsaladService.h"
#include "common/model/households/FrameHaztartasService.h"
#include "common/ui/households/Haztartas.h"
#include "common/ui/households/HaztartasWizard.h"
#include "common/ui/clients/Ugyfel.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBGrid.h"
#include "ui_FrameCsaladTabSheet.h"
#include "ui_FrameHaztartasExt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace fs = FrameHaztartasService;

namespace {

Dataset *frameLista(QObject *owner, const char *name, const QString &sql)
{
    return OldalLista(owner, name, sql);
}

// Gives an empty text for a null or invalid value, so that an edit box is blank when the household
// has no such figure.
QString frameSzoveg(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

} // namespace

// ---------------------------------------------------------------------------
// TframeHaztartas_ext

TframeHaztartas_ext::TframeHaztartas_ext(QWidget *parent)
    : QFrame(parent)
{
    Ui::TframeHaztartas_ext::setupUi(this);
    quTagok = frameLista(this, "quTagok", fs::TagokSql(TDataModule1::programConnection()));
    quTagok->addField(QStringLiteral("Nev"), FieldKind::String, 101).setDisplayLabel(QStringLiteral("Név"));
    quTagok->addField(QStringLiteral("szulido"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Szül. idő"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    quTagok->addField(QStringLiteral("anyjaneve"), FieldKind::String, 50).setDisplayLabel(QStringLiteral("Anyja neve"));
    quTagok->addField(QStringLiteral("Szerepkor"), FieldKind::String, 50).setDisplayLabel(QStringLiteral("Szerepkör"));
    quTagok->addField(QStringLiteral("TagID"), FieldKind::Integer).setVisible(false);
    quTagok->addField(QStringLiteral("SzuletesiHely"), FieldKind::String, 50).setVisible(false);
    dsTagok = new DataSource(quTagok, this);
    dbgTagok->setDataSource(dsTagok);
    connect(btnHaztartasModositas, &QPushButton::clicked, this, [this] { btnHaztartasModositasClick(); });
    connect(btnUjHaztartas, &QPushButton::clicked, this, [this] { btnUjHaztartasClick(); });
    // Both stay off until refreshForce has read the members, because that result decides which of
    // the two applies.
    btnHaztartasModositas->setEnabled(false);
    btnUjHaztartas->setEnabled(false);
}

void TframeHaztartas_ext::init(QObject *owner, int userID)
{
    m_owner = owner;
    m_userID = userID;
    m_programType = programIdentity().ProgramType;
    m_haztartasID = -1;
}

// A null or invalid client becomes 0 and is remembered like any other number. After client 12 a
// null gives 0, which differs from 12, so the tab is read again; a second null then returns at
// once.
void TframeHaztartas_ext::openUgyfel(const QVariant &ugyfelID)
{
    const int id = ugyfelID.isNull() || !ugyfelID.isValid() ? 0 : ugyfelID.toInt();
    if (id == m_ugyfelID)
        return;
    m_ugyfelID = id;
    open(fs::UgyfelHaztartasa(TDataModule1::programConnection(), id));
}

// A second check, this time on the household: when clients 12 and 15 both belong to household 7,
// moving from one to the other reads nothing. The number must be stored before the read, since
// refreshForce takes it from m_haztartasID.
void TframeHaztartas_ext::open(int haztartasID)
{
    if (haztartasID == m_haztartasID)
        return;
    m_haztartasID = haztartasID;
    refreshForce();
}

// Reads the current household even when its number is unchanged, which is what a caller needs
// after a dialog may have altered the contents.
void TframeHaztartas_ext::refreshForce()
{
    ++m_betoltesek;
    quTagok->close();
    quTagok->setParam(QStringLiteral("HID"), m_haztartasID);
    quTagok->open();
    const fs::HaztartasAdatai a = fs::Adatok(TDataModule1::programConnection(), m_haztartasID);
    edEgyuttlakok->setText(frameSzoveg(a.Egyuttlakok));
    edGyermekekSzama->setText(frameSzoveg(a.GyermekekSzama));
    edHaztartasID->setText(frameSzoveg(a.HaztartasID));
    const bool ures = quTagok->isEmpty();
    // The buttons exclude each other: a household with members can be modified, while an empty
    // member list offers a new household.
    btnHaztartasModositas->setEnabled(!ures);
    btnUjHaztartas->setEnabled(ures);
}

void TframeHaztartas_ext::btnHaztartasModositasClick()
{
    QVariant value = m_haztartasID > 0 ? QVariant(m_haztartasID) : QVariant();
    if (HaztartasValaszto)
        HaztartasValaszto(m_owner ? m_owner : this, m_userID, value);
    else
        ShowHaztartasDlg(m_owner ? m_owner : this, m_userID, QStringLiteral("HaztartasID"), value, true);
    // open() would return at once for the same number, so the changes made in the dialog show only
    // through the forced read.
    refreshForce();
}

// The number the wizard hands back in uj is not used; the household is looked up again by client,
// so the tab moves on whenever the client has one, whatever the modal result was.
void TframeHaztartas_ext::btnUjHaztartasClick()
{
    int uj = 0;
    if (Wizard)
        Wizard(m_owner ? m_owner : this, m_userID, uj, m_programType, m_ugyfelID);
    else
        ShowHaztartasWizardDlg(m_owner ? m_owner : this, m_userID, uj, m_programType, m_ugyfelID);
    // Whatever the wizard ended with, the client's household as it now stands.
    const int haztartas = fs::UgyfelHaztartasa(TDataModule1::programConnection(), m_ugyfelID);
    if (haztartas > 0)
        open(haztartas);
}

// ---------------------------------------------------------------------------
// TFrameCsaladTabSheet

TFrameCsaladTabSheet::TFrameCsaladTabSheet(QWidget *parent)
    : QFrame(parent)
{
    Ui::TFrameCsaladTabSheet::setupUi(this);
    quCsalad = frameLista(this, "quCsalad", CsaladService::CsaladTabSql(TDataModule1::programConnection()));
    quCsalad->addField(QStringLiteral("Nev"), FieldKind::String, 101).setDisplayLabel(QStringLiteral("Családtag neve"));
    quCsalad->addField(QStringLiteral("szulido"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Szül. idő"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    quCsalad->addField(QStringLiteral("RokoniAg"), FieldKind::String, 50).setDisplayLabel(QStringLiteral("Rokoni ág"));
    for (const char *name : {"ID", "CsaladID", "UgyfelID"})
        quCsalad->addField(QString::fromLatin1(name), FieldKind::Integer).setVisible(false);
    dsCsalad = new DataSource(quCsalad, this);
    dbgCsalad->setDataSource(dsCsalad);
    connect(btnCsalad, &QToolButton::clicked, this, [this] { btnCsaladClick(); });
}

// Keeps its arguments for the reload in btnCsaladClick, then reads without comparing them to the
// previous ones. An invalid client is bound as 0. The same date goes into both date parameters, in
// the form the connection's dialect wants.
void TFrameCsaladTabSheet::Load(const QVariant &ugyfelID, int userID, const QDate &datum)
{
    m_ugyfelID = ugyfelID;
    m_userID = userID;
    m_datum = datum;
    const Dialect &d = Dialect::of(TDataModule1::programConnection());
    quCsalad->close();
    quCsalad->setParam(QStringLiteral("UgyfelID"), ugyfelID.isValid() ? ugyfelID : QVariant(0));
    quCsalad->setParam(QStringLiteral("DatumM"), d.dateToSql(datum));
    quCsalad->setParam(QStringLiteral("DatumCT"), d.dateToSql(datum));
    quCsalad->open();
}

// Passes 0 for the family when the list is closed or empty, and 0 for the client when there is
// none. The reload runs whatever the dialog returned.
void TFrameCsaladTabSheet::btnCsaladClick()
{
    const int csalad = quCsalad->isActive() && !quCsalad->isEmpty()
        ? quCsalad->fieldByName(QStringLiteral("CsaladID"))->asInteger()
        : 0;
    const int ugyfel = m_ugyfelID.isValid() && !m_ugyfelID.isNull() ? m_ugyfelID.toInt() : 0;
    if (CsaladDlg)
        CsaladDlg(this, m_userID, csalad, ugyfel);
    else
        ShowCsaladDlg(this, m_userID, csalad, ugyfel);
    Load(m_ugyfelID, m_userID, m_datum);
}

// ---------------------------------------------------------------------------
// TframeHaztartas

TframeHaztartas::TframeHaztartas(QWidget *parent)
    : TframeSelect(parent)
{
    setObjectName(QStringLiteral("frameHaztartas"));
}

void TframeHaztartas::Open(int nUserID)
{
    TframeSelect::Open(nUserID);
    // Forgets the last client, so that the next RefreshTable runs its query even for the client
    // shown before.
    m_ugyfelID = -1;
    SetColumnsAutoSort(true);
}

void TframeHaztartas::RefreshTable(const QVariant &ugyfelID)
{
    if (m_ugyfelID == ugyfelID)
        return;
    qSelect->setParam(QStringLiteral("UgyfelID"), ugyfelID);
    ReQuery(FrameHaztartasService::HaztartasTagokSql(TDataModule1::programConnection()));
    // Visibility and labels are set after each query, on the fields found then; a column the
    // result lacks is skipped.
    if (Field *f = qSelect->findField(QStringLiteral("TagID")))
        f->setVisible(false);
    for (const auto &[name, label] : {std::pair{"Nev", "Név"}, std::pair{"szulido", "Születési idő"},
                                      std::pair{"anyjaneve", "Anyja neve"}, std::pair{"RokoniAg", "Rokoni ág"}})
        if (Field *f = qSelect->findField(QString::fromLatin1(name)))
            f->setDisplayLabel(QString::fromUtf8(label));
    // Remembered last: if the query throws, the next call for the same client tries again instead
    // of returning early.
    m_ugyfelID = ugyfelID;
}

// ---------------------------------------------------------------------------

void installHaztartasOldal()
{
    TfrmUgyfel::setHaztartasOldalGyar([](TfrmUgyfel &window) {
        // The tab page is the frame's Qt parent and deletes it with the window, so nobody else may
        // delete it.
        auto *frame = new TframeHaztartas_ext(window.tsHaztartas);
        frame->init(&window, window.UserID());
        return frame;
    });
}
