/*
 * Lets the user pick from two linked lists, the cases and the documents of the current case, and
 * hands the chosen row back to the caller. The constructor copies the caller's party and date and
 * gives both datasets their statements and fields; FormCreate settles the year and the party mode
 * and runs the first query. After that the top bar handlers update the filter and refresh passes
 * it whole to both datasets. Position needs open lists, so it comes after FormCreate and before
 * the window is shown. The dialog functions read the result while the window still exists.
 */
#include "registry/ui/registration/IratGyujto.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Wait.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/registration/IratGyujtoService.h"
#include "registry/ui/registration/IratGyujtoSupport.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_IratGyujtoFelso.h"
#include "common/model/base/NamedDataset.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <functional>

TfrmIratGyujto::TfrmIratGyujto(QObject *AOwner, int nUser, int nType, int nFormStyle, const TIratGyujtoParams *params)
    : TfrmIratGyujtoAlap(AOwner, nUser, nType, nFormStyle)
{
    // Without params both party ids stay 0, and FormCreate then starts from the legal-person mode.
    if (params) {
        m_ugyfelID = params->m_nUgyfelID;
        m_jogiSzemelyID = params->m_nJogiSzemelyID;
        m_eloado = params->m_nEloado;
        m_datum = params->m_dDatum;
    }
    // A caller without a valid moment gets the registration date of the context, not today's date.
    // The time part does not matter, because the window uses only the year of m_datum.
    if (!m_datum.isValid())
        m_datum = QDateTime(tavrinContext().GetIktatasDatuma(), QTime(0, 0));
    setObjectName(QStringLiteral("frmIratGyujto"));
    setMinimumSize(800, 500);

    const Dialect &d = quMaster->dialect();
    qukonyvev->setSql(IratGyujtoService::EvekSql());
    quIktatoKonyv = NewNamedDataset(this, quMaster->connectionName(), "quIktatoKonyv",
                                    IratGyujtoService::KonyvekSql(d));

    // --- the cases ---
    quMaster->setSql(IratGyujtoService::FoszamSql(d));
    quMaster->setKeyFields({QStringLiteral("FoszamID")});
    SetTableIDName(QStringLiteral("FoszamID"));
    // CurrentFoszamID reads this column and Position locates by it, so the statement has to keep
    // returning it under this name.
    iratgyujto::Rejtett(quMaster, "FoszamID", FieldKind::Integer);
    iratgyujto::Mezo(quMaster, "Foszam", FieldKind::Integer, QStringLiteral("Főszám"));
    iratgyujto::Mezo(quMaster, "Nev", FieldKind::String, QStringLiteral("Név"));
    iratgyujto::Mezo(quMaster, "Cim", FieldKind::String, QStringLiteral("Cím"));
    iratgyujto::Mezo(quMaster, "IfTargy", FieldKind::String, QStringLiteral("Tárgy"));
    iratgyujto::Mezo(quMaster, "UgyTipus", FieldKind::String, QStringLiteral("Ügy típusa"));
    iratgyujto::Mezo(quMaster, "Eloado", FieldKind::String, QStringLiteral("Ügyintéző"));
    iratgyujto::Rejtett(quMaster, "IFEv", FieldKind::Integer).setDisplayLabel(QStringLiteral("Év"));
    iratgyujto::Rejtett(quMaster, "IktatoKonyv", FieldKind::Integer);
    iratgyujto::Rejtett(quMaster, "Ugyfel", FieldKind::Integer);
    iratgyujto::Rejtett(quMaster, "JogiSzemely", FieldKind::Integer);
    iratgyujto::Rejtett(quMaster, "IrattariKod", FieldKind::String).setDisplayLabel(QStringLiteral("Irattári jel"));
    // The registration number that CurrentFoszamIktatoszam returns for the case.
    iratgyujto::Rejtett(quMaster, "ugyiratszam", FieldKind::String);
    SetMasterColumnWidth(QStringLiteral("Foszam"), 45);

    // --- the documents of the current case ---
    quDetail->setSql(IratGyujtoService::AlszamSql());
    quDetail->setKeyFields({QStringLiteral("IktAlszamID")});
    SetDetailTableIDName(QStringLiteral("IktAlszamID"));
    const QString a = QStringLiteral("A.");
    const auto reszlet = [this, &a](const char *name, FieldKind kind, const QString &label) -> Field & {
        return iratgyujto::Mezo(quDetail, name, kind, label, a);
    };
    reszlet("IktAlszamID", FieldKind::Integer, {}).setVisible(false);
    reszlet("IAAlszam", FieldKind::Integer, QStringLiteral("Alszám"));
    reszlet("IATargy", FieldKind::String, QStringLiteral("Tárgy"));
    reszlet("IABeerkezesideje", FieldKind::Date, QStringLiteral("Beérkezés dátuma"));
    // The name comes from alias C of the statement, so its origin is written out instead of going
    // through reszlet, which passes the A. prefix.
    iratgyujto::Mezo(quDetail, "Nev", FieldKind::String, QStringLiteral("Név")).setOrigin(QStringLiteral("C.Nev"));
    reszlet("IAGyujtoUgyfelID", FieldKind::Integer, {}).setVisible(false);
    reszlet("IAGyujtoJogiSzemelyID", FieldKind::Integer, {}).setVisible(false);
    iratgyujto::Rejtett(quDetail, "ugyiratszam", FieldKind::String);
    detailPane()->setColumnWidth(QStringLiteral("IATargy"), 229);
    detailPane()->setColumnWidth(QStringLiteral("IABeerkezesideje"), 100);
    detailPane()->setColumnWidth(QStringLiteral("Nev"), 200);

    // --- the top bar: the year box of the base, then the book box and the kind switches ---
    auto *felso = new QWidget(cbEv->parentWidget());
    Ui::TfrmIratGyujtoFelso::setupUi(felso);
    // The new bar goes directly after the year box. In a parent without a box layout it would stay
    // a child widget that no layout places.
    if (auto *box = qobject_cast<QBoxLayout *>(cbEv->parentWidget()->layout()))
        box->insertWidget(box->indexOf(cbEv) + 1, felso);

    // The year box takes typed years; the base's own year choice is not used here.
    connect(cbEv, &QComboBox::activated, this, [this] { EvValtozas(); });
    dblcbIktatoKonyvValaszt->installEventFilter(this);
    // activated fires only on the user's choice, so openKonyvek can refill the box and set its
    // index without starting another query. The switches below use clicked for the same reason:
    // setChecked in FormCreate does not trigger their handlers.
    connect(dblcbIktatoKonyvValaszt, &QComboBox::activated, this, [this] { KonyvValtozas(); });
    connect(cbxGyujtoszamok, &QCheckBox::clicked, this, [this] { FajtaValtozas(); });
    connect(cbxfoszamok, &QCheckBox::clicked, this, [this] { FajtaValtozas(); });
    connect(cbxMindensor, &QCheckBox::clicked, this, [this] { MindenIratValtozas(); });
}

// The one-book setting is read here and not written back; without a stored value it is off.
void TfrmIratGyujto::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmIratGyujtoAlap::SerializeRegIniFile(riName, bRead);
    if (bRead)
        m_egyKonyv = riName.readBool(ProgramSettingsSection, QStringLiteral("EgyIktatoKonyvLatszodik"), false);
}

// The order matters: the year and the party mode must stand before openKonyvek and refresh,
// because both take them from the members.
void TfrmIratGyujto::FormCreate(QObject *Sender)
{
    TfrmIratGyujtoAlap::FormCreate(Sender);
    ReadOnlyLists();

    const bool intezmenyi = tavrinContext().IntezmenyiIktato();
    if (Field *f = quMaster->findField(QStringLiteral("Eloado")))
        f->setDisplayLabel(intezmenyi ? QStringLiteral("Dolgozó") : QStringLiteral("Ügyintéző"));
    // The hidden switches still count: setMasterParams reads their checked state whether they are
    // visible or not.
    cbxGyujtoszamok->setVisible(!intezmenyi);
    cbxfoszamok->setVisible(!intezmenyi);

    // The party mode: the client's, else the legal person's; every document when the party has
    // no main number in the current calendar year.
    m_mod = m_ugyfelID != 0 ? IratGyujtoService::ModUgyfel : IratGyujtoService::ModJogiSzemely;
    // Saved before the fallback below can replace m_mod, so that clearing "Minden irat" returns to
    // the party and not to every document.
    m_visszaMod = m_mod;
    m_ev = m_datum.date().year();
    Ev = m_ev;
    TryDatabase([&] {
        OpenYears();
        if (IratGyujtoService::FoszamokSzama(quMaster->database(), m_mod, m_ugyfelID, m_jogiSzemelyID,
                                             QDate::currentDate().year())
            == 0)
            m_mod = IratGyujtoService::ModMinden;
    });
    cbEv->setEditText(QString::number(m_ev));
    openKonyvek();
    // m_egyKonyv has to be loaded by SerializeRegIniFile before this point, or the label and the
    // box stay hidden.
    lbIktatoKonyv->setVisible(m_egyKonyv);
    dblcbIktatoKonyvValaszt->setVisible(m_egyKonyv);
    // The box already shows its first book, yet the list starts with no book restriction; that
    // begins when the user chooses a book.
    m_konyvID = 0;
    cbxMindensor->setChecked(false);
    refresh();
}

// Refills the book box with the books of m_ev, each item carrying its IktatoKonyvID as data. The
// box is cleared before the query, so a year without books leaves it empty with index -1, and
// currentData then converts to 0, which means no restriction.
void TfrmIratGyujto::openKonyvek()
{
    dblcbIktatoKonyvValaszt->clear();
    TryDatabase([&] {
        // Closed first so that the reopened list is fetched with the new year.
        quIktatoKonyv->close();
        quIktatoKonyv->setParam(QStringLiteral("Ev"), m_ev);
        quIktatoKonyv->open();
        for (quIktatoKonyv->first(); !quIktatoKonyv->eof(); quIktatoKonyv->next())
            dblcbIktatoKonyvValaszt->addItem(quIktatoKonyv->fieldByName(QStringLiteral("KonyvNev"))->asString(),
                                             quIktatoKonyv->fieldByName(QStringLiteral("IktatoKonyvID"))->value());
        quIktatoKonyv->first();
    });
    dblcbIktatoKonyvValaszt->setCurrentIndex(dblcbIktatoKonyvValaszt->count() > 0 ? 0 : -1);
}

// Passes the complete filter each time, so no parameter keeps a value from an earlier refresh. The
// two kind switches have no member of their own; their boxes are the state.
void TfrmIratGyujto::setMasterParams()
{
    quMaster->setParam(QStringLiteral("Ev"), m_ev);
    quMaster->setParam(QStringLiteral("Fo"), cbxfoszamok->isChecked() ? 1 : 0);
    quMaster->setParam(QStringLiteral("Gyujto"), cbxGyujtoszamok->isChecked() ? 1 : 0);
    quMaster->setParam(QStringLiteral("KonyvID"), m_konyvID);
    quMaster->setParam(QStringLiteral("Mod"), m_mod);
    quMaster->setParam(QStringLiteral("UgyfelID"), m_ugyfelID);
    quMaster->setParam(QStringLiteral("JogiSzemelyID"), m_jogiSzemelyID);
}

// The documents are filtered by the same mode and party as the cases. The parameters have their
// own names here, so a new party filter must be added to both methods.
void TfrmIratGyujto::setDetailParams()
{
    quDetail->setParam(QStringLiteral("AMod"), m_mod);
    quDetail->setParam(QStringLiteral("AUgyfel"), m_ugyfelID);
    quDetail->setParam(QStringLiteral("AJogi"), m_jogiSzemelyID);
}

// Both parameter sets are filled before RefreshMaster, so that no list is fetched with half of the
// old filter.
void TfrmIratGyujto::refresh()
{
    setMasterParams();
    setDetailParams();
    RefreshMaster();
}

int TfrmIratGyujto::CurrentFoszamID() const
{
    return iratgyujto::Egesz(quMaster, "FoszamID");
}

QString TfrmIratGyujto::CurrentFoszamIktatoszam() const
{
    return iratgyujto::Szoveg(quMaster, "ugyiratszam");
}

// Keeps the id and the number in step: with no current document the id is 0 and the number is
// emptied, so the number of an earlier row cannot remain.
void TfrmIratGyujto::ChosenFromDetail()
{
    m_alszamID = iratgyujto::Egesz(quDetail, "IktAlszamID");
    m_iktatoszam = m_alszamID != 0 ? iratgyujto::Szoveg(quDetail, "ugyiratszam") : QString();
}

// The case comes first because the document list holds only the documents of the current case; a
// document of another case would not be found there.
void TfrmIratGyujto::Position(int foszamID, int alszamID)
{
    if (!quMaster->isActive())
        return;
    // An id of 0 skips the search. An id outside the listed year, book or party is not found and
    // also ends on the first row.
    if (foszamID == 0 || !quMaster->locate(QStringLiteral("FoszamID"), foszamID))
        quMaster->first();
    if (quDetail->isActive() && (alszamID == 0 || !quDetail->locate(QStringLiteral("IktAlszamID"), alszamID)))
        quDetail->first();
    // Called explicitly so that the chosen document matches the final row even if neither list had
    // to move.
    ChosenFromDetail();
}

void TfrmIratGyujto::EvValtozas()
{
    const QString szoveg = cbEv->currentText().trimmed();
    if (szoveg.isEmpty()) {
        // setEditText changes the text of the box, and the blocker keeps the box from signalling
        // that as an edit.
        const QSignalBlocker csend(cbEv);
        cbEv->setEditText(QString::number(m_datum.date().year()));
        return;
    }
    const int ev = szoveg.toInt();
    // The same entry can arrive both from activated and from the key handling in eventFilter; the
    // second call stops here. A list that is not open is queried again even for the same year.
    if (ev == m_ev && quMaster->isActive())
        return;
    m_ev = ev;
    openKonyvek();
    // Books are listed per year, so a restriction cannot keep its old id. It moves to the first
    // book of the new year, which openKonyvek has just selected, or to 0 if that year has none. An
    // unrestricted list stays unrestricted.
    if (m_konyvID != 0 && m_egyKonyv)
        m_konyvID = dblcbIktatoKonyvValaszt->currentData().toInt();
    refresh();
}

void TfrmIratGyujto::KonyvValtozas()
{
    // Starts from no restriction, which remains when the one-book setting is off or no book is
    // selected.
    m_konyvID = 0;
    if (m_egyKonyv && dblcbIktatoKonyvValaszt->currentIndex() >= 0)
        m_konyvID = dblcbIktatoKonyvValaszt->currentData().toInt();
    refresh();
    StopWaiting();
}

// Stores nothing, since setMasterParams reads both switches directly from their boxes.
void TfrmIratGyujto::FajtaValtozas()
{
    refresh();
    StopWaiting();
}

void TfrmIratGyujto::MindenIratValtozas()
{
    // With a client given, ticking sets mode 3 and clearing restores 1, also when FormCreate had
    // fallen back to 3.
    m_mod = cbxMindensor->isChecked() ? int(IratGyujtoService::ModMinden) : m_visszaMod;
    refresh();
    StopWaiting();
}

// A filter sees the key before the box does, so the book box would still report its old index
// here; its handler is therefore queued. The queued call is tied to this window and is dropped if
// the window is destroyed first. Keys are not swallowed: each event goes on to the base.
bool TfrmIratGyujto::eventFilter(QObject *watched, QEvent *event)
{
    if (EvDobozBillentyu(watched, event))
        EvValtozas();
    else if (m_konyvBillentyu(dblcbIktatoKonyvValaszt, watched, event))
        // After the box has taken the key.
        QMetaObject::invokeMethod(this, [this] { KonyvValtozas(); }, Qt::QueuedConnection);
    return TfrmIratGyujtoAlap::eventFilter(watched, event);
}

namespace {

// The collector for params as a modal picker, positioned; its modal result. ok runs on OK with
// the window still open.
int iratGyujtoModal(const TIratGyujtoParams &params, const QString &cim, int foszamID, int alszamID,
                    const std::function<void(TfrmIratGyujto &)> &ok)
{
    FormPtr<TfrmIratGyujto> form(
        CreateForm<TfrmIratGyujto>(params.Owner(), params.UserID(), 0, FormStyleModal, &params));
    form->setWindowTitle(cim);
    // Must precede ShowModal, which returns only after the user has finished.
    form->Position(foszamID, alszamID);
    const int result = form->ShowModal();
    if (result == IDOK)
        ok(*form);
    return result;
}

} // namespace

// foszamID and alszamID are both the starting row and the result, and they change only on OK. If
// the chosen case has no current document, alszamID comes back 0 and iktatoszam empty, while
// foszamID is still the case.
int ShowIratGyujtoDlg(const TIratGyujtoParams &params, int &foszamID, int &alszamID, QString &iktatoszam)
{
    return iratGyujtoModal(params, IratGyujtoService::AlszamCim, foszamID, alszamID, [&](TfrmIratGyujto &f) {
        alszamID = f.ChosenAlszamID();
        foszamID = f.CurrentFoszamID();
        iktatoszam = f.ChosenIktatoszam();
    });
}

// alszamID is output only; its incoming value does not position the lists.
int ShowIratGyujtoAlszamDlg(const TIratGyujtoParams &params, int &alszamID, QString &iktatoszam)
{
    return iratGyujtoModal(params, IratGyujtoService::AlszamCim, 0, 0, [&](TfrmIratGyujto &f) {
        alszamID = f.ChosenAlszamID();
        iktatoszam = f.ChosenIktatoszam();
    });
}

// The number is read from the case row, so a case without documents also yields its number.
int ShowIratGyujtoFoszamDlg(const TIratGyujtoParams &params, int &foszamID, QString &iktatoszam)
{
    return iratGyujtoModal(params, IratGyujtoService::FoszamCim, foszamID, 0, [&](TfrmIratGyujto &f) {
        foszamID = f.CurrentFoszamID();
        iktatoszam = f.CurrentFoszamIktatoszam();
    });
}
