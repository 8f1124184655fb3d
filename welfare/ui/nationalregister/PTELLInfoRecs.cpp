/*
 * Fills a modal list of handed-over records and keeps it current. The refresh timer, the button,
 * the action, the search and the all-items box end in Frissites, which rebuilds the query from the
 * day limit and the stored search texts, reopens quLista, returns to the former row and recounts
 * the states. The service check runs on a second timer: PingInditas sends the question and pauses
 * the refresh, pingLepes looks for an answer and rearms itself, and an answer, the last try or
 * PingBezaras lets the refresh run again.
 */
#include "welfare/ui/nationalregister/PTELLInfoRecs.h"
#include "platform/ui/RgbColor.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/lists/BaseZimra.h"
#include "welfare/ui/nationalregister/PTRinfo.h"
#include "welfare/model/nationalregister/PTellService.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBGrid.h"
#include "ui_PTELLInfoRecs.h"
#include "common/model/base/NamedDataset.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTime>
#include <QTimer>
#include <QToolButton>

namespace {

struct InfoOszlop {
    const char *nev;
    FieldKind fajta;
    int meret;
    const char *felirat;
    int szelesseg; // pixels in the grid; 0 hidden
};

// The order here is the order of the fields and so of the grid columns. PTAllapot, AllapotDatum,
// FelvetelID and KerelemID are also looked up by name in this window, so renaming one breaks the
// colouring, the counts, the error dialog or the selection.
const InfoOszlop infoOszlopok[] = {
    {"FelvUgyiratszam", FieldKind::String, 30, "Határozatszám", 76},
    {"FelvetelDatuma", FieldKind::Date, 0, "Megállapítás", 73},
    {"AllapotDatum", FieldKind::Date, 0, "Elutasítás", 70},
    {"UgyfelNev", FieldKind::String, 50, "Ellátásban részesülő", 113},
    {"EllFormaTeljesNev", FieldKind::String, 65, "Támogatás", 108},
    {"PTAllapot", FieldKind::String, 30, "Interfész feladás állapota", 122},
    {"FeladasDatum", FieldKind::DateTime, 0, "Feladás dátum", 74},
    {"UgyTipus", FieldKind::String, 18, "Ügy típusa", 97},
    {"ELBIRALAS", FieldKind::String, 26, "Elbírálások", 180},
    {"FelvetelID", FieldKind::Integer, 0, "FelvetelID", 0},
    {"KerelemID", FieldKind::Integer, 0, "KerelemID", 0},
};

} // namespace

TfPTELLInfoRecs::TfPTELLInfoRecs(QObject *AOwner, int nUser, const QVariant &felvetelID)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_felvetelID(felvetelID)
{
    setObjectName(QStringLiteral("fPTELLInfoRecs"));
    Ui::TfPTELLInfoRecs::setupUi(this);

    quLista = NewNamedDataset(this, TDataModule1::adbOmniraName, "quLista");
    for (const InfoOszlop &o : infoOszlopok) {
        Field &f = quLista->addField(QString::fromLatin1(o.nev), o.fajta, o.meret)
                       .setDisplayLabel(QString::fromUtf8(o.felirat));
        if (o.fajta == FieldKind::Date)
            f.setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        else if (o.fajta == FieldKind::DateTime)
            f.setDisplayFormat(QStringLiteral("yyyy.MM.dd HH:mm"));
        // The two key columns stay in the dataset unseen, since the selection and the error dialog
        // read them.
        if (o.szelesseg == 0)
            f.setVisible(false);
    }
    dbgLista->setDataSource(new DataSource(quLista, this));
    // Rows coloured by their state; the selected one white on that colour.
    dbgLista->setItemDelegate(
        new SorSzinRacsDelegate(dbgLista, nullptr, [](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &) {
            return RacsSorSzin{toQColor(PTell::AllapotSzin(mezo("PTAllapot").toString())), QColor()};
        }));

    aFrissites->setShortcutContext(Qt::WindowShortcut);
    addAction(aFrissites);
    aBezaras->setShortcutContext(Qt::WindowShortcut);
    addAction(aBezaras);

    m_frissito = new QTimer(this);
    m_frissito->setInterval(3000);
    m_ping = new QTimer(this);
    m_ping->setInterval(1000);
    // One shot: pingLepes starts it again itself after an unanswered try, so the pause counts from
    // the end of a try.
    m_ping->setSingleShot(true);

    connect(aFrissites, &QAction::triggered, this, [this] { Frissites(); });
    connect(btnFrissites, &QPushButton::clicked, this, [this] { Frissites(); });
    connect(aBezaras, &QAction::triggered, this, [this] { SetModalResult(IDCANCEL); });
    connect(btnBezaras, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
    connect(cbMindenTetel, &QCheckBox::toggled, this, [this](bool be) { mindenTetel(be); });
    connect(btnKereses, &QPushButton::clicked, this, [this] { Kereses(); });
    connect(edNev, &QLineEdit::returnPressed, this, [this] { Kereses(); });
    connect(edHatarozat, &QLineEdit::returnPressed, this, [this] { Kereses(); });
    connect(btnKeresesTorles, &QPushButton::clicked, this, [this] { KeresesTorles(); });
    connect(btnHibak, &QPushButton::clicked, this, [this] { Hibak(); });
    connect(btnPing, &QPushButton::clicked, this, [this] { PingInditas(); });
    connect(btnPingBezaras, &QToolButton::clicked, this, [this] { PingBezaras(); });
    connect(m_frissito, &QTimer::timeout, this, [this] { Frissites(); });
    connect(m_ping, &QTimer::timeout, this, [this] { pingLepes(); });
}

void TfPTELLInfoRecs::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    plPing->hide();
    m_napok = edNapok->text();
    Frissites();
    m_frissito->start();
}

void TfPTELLInfoRecs::setFrissitesIdokoz(int ms)
{
    m_frissito->setInterval(ms);
}

void TfPTELLInfoRecs::setPingIdokoz(int ms)
{
    m_ping->setInterval(ms);
}

bool TfPTELLInfoRecs::FrissitesFut() const
{
    return m_frissito->isActive();
}

QVariant TfPTELLInfoRecs::FelvetelID() const
{
    if (!quLista->isActive() || quLista->isEmpty())
        return {};
    return quLista->fieldByName(QStringLiteral("FelvetelID"))->value();
}

QVariant TfPTELLInfoRecs::KerelemID() const
{
    if (!quLista->isActive() || quLista->isEmpty())
        return {};
    return quLista->fieldByName(QStringLiteral("KerelemID"))->value();
}

void TfPTELLInfoRecs::Frissites()
{
    // The row to stay on: the selected one, at the first build the caller's grant.
    QVariant felvetel = m_felvetelID, kerelem;
    // Once the list is open the live selection replaces the caller's grant; as long as no open has
    // succeeded, the caller's grant is still the one looked for.
    if (quLista->isActive()) {
        felvetel = FelvetelID();
        kerelem = KerelemID();
    }
    const QString napok = PTell::NapokTisztitas(edNapok->text());
    // Written back only when cleaning changed it: an unconditional setText would move the cursor
    // to the end at every tick and disturb typing.
    if (napok != edNapok->text())
        edNapok->setText(napok);
    bool ok = false;
    int nap = napok.toInt(&ok);
    // An empty field fails toInt, so it means the widest range, as does a number above
    // MindenTetelNapok.
    if (!ok || nap > PTell::MindenTetelNapok)
        nap = PTell::MindenTetelNapok;
    try {
        PTell::InfoLekerdezes(*quLista, UserID(), programIdentity().ProgramType,
                              PTell::Hatar(nap, QDate::currentDate()), {m_nevKereses, m_hatarozatKereses});
        quLista->disableControls();
        quLista->open();
        // The grant key wins; the application key serves rows without a grant. For a row that has
        // dropped out of the list the search simply finds nothing.
        if (!felvetel.isNull())
            quLista->locate(QStringLiteral("FelvetelID"), felvetel);
        else if (!kerelem.isNull())
            quLista->locate(QStringLiteral("KerelemID"), kerelem);
        quLista->enableControls();
    } catch (const DatasetError &e) {
        quLista->enableControls();
        TfrmBaseZimra::ErrorSaveFile(e.message());
        // The error goes into the counter label and not a box, so the timer keeps running and a
        // later refresh can replace it with counts.
        lbSzamok->setText(e.message());
        return;
    }
    // Widths are set once, after the first successful open, so columns the user resized keep their
    // size. The index moves on only for shown columns: the nine with a width get 0 to 8.
    if (!m_oszlopok) {
        m_oszlopok = true;
        int oszlop = 0;
        for (const InfoOszlop &o : infoOszlopok)
            if (o.szelesseg > 0)
                dbgLista->setColumnWidth(oszlop++, o.szelesseg);
    }
    QStringList allapotok;
    const Field *allapot = quLista->fieldByName(QStringLiteral("PTAllapot"));
    const int sorok = quLista->recordCount();
    for (int r = 0; r < sorok; ++r)
        allapotok << allapot->valueAt(r).toString();
    lbSzamok->setText(PTell::SzamokSzoveg(PTell::Szamol(allapotok)));
    lbFrissites->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

// The typed limit is kept aside while the box is ticked: with 30 in the field, ticking puts
// MindenTetelNapok there and unticking brings 30 back. Frissites reads the field even while it is
// hidden.
void TfPTELLInfoRecs::mindenTetel(bool be)
{
    if (be) {
        m_napok = edNapok->text();
        edNapok->setText(QString::number(PTell::MindenTetelNapok));
    } else {
        edNapok->setText(m_napok);
    }
    for (QWidget *w : {static_cast<QWidget *>(edNapok), static_cast<QWidget *>(lbTetelek), static_cast<QWidget *>(lbNap)})
        w->setVisible(!be);
    Frissites();
}

// The texts are taken over only here, so the timer's refreshes keep filtering by the last started
// search while the user types the next.
void TfPTELLInfoRecs::Kereses()
{
    m_nevKereses = edNev->text();
    m_hatarozatKereses = edHatarozat->text();
    Frissites();
}

void TfPTELLInfoRecs::KeresesTorles()
{
    edNev->clear();
    edHatarozat->clear();
    m_nevKereses.clear();
    m_hatarozatKereses.clear();
    Frissites();
}

void TfPTELLInfoRecs::Hibak()
{
    if (!quLista->isActive() || quLista->isEmpty())
        return;
    // A filled AllapotDatum marks an application's row, shown by KerelemID; otherwise the grant's
    // key is passed. The key not used is 0.
    const bool kerelem = !quLista->fieldByName(QStringLiteral("AllapotDatum"))->isNull();
    if (kerelem)
        ShowPTRinfo(this, 0, KerelemID().toInt(), UserID());
    else
        ShowPTRinfo(this, FelvetelID().toInt(), 0, UserID());
}

// ---------------------------------------------------------------------------
// The service check: ask once, then read the answer a try apart; the list's refresh waits.

bool TfPTELLInfoRecs::PingFut() const
{
    return m_ping->isActive();
}

// With ujSor false the text joins the last line, so the waiting dots grow behind "Vizsgálat". An
// empty box gets no leading line break.
void TfPTELLInfoRecs::pingSor(const QString &szoveg, bool ujSor)
{
    QString s = mePing->toPlainText();
    if (ujSor && !s.isEmpty())
        s += QLatin1Char('\n');
    mePing->setPlainText(s + szoveg);
}

void TfPTELLInfoRecs::PingInditas()
{
    if (PingFut())
        return;
    plPing->show();
    mePing->clear();
    m_pingProba = 0;
    pingSor(QStringLiteral("Vizsgálat"), true);
    // If the question cannot be sent, the refresh timer has not been stopped yet and goes on.
    if (!TryShowingError([&] { PTell::Service(TDataModule1::programConnection()).PingKerdes(); }))
        return;
    m_frissito->stop();
    pingSor(QStringLiteral("..."), false);
    m_ping->start();
}

void TfPTELLInfoRecs::pingLepes()
{
    ++m_pingProba;
    bool valaszolt = false;
    try {
        valaszolt = PTell::Service(TDataModule1::programConnection()).PingValasz();
    } catch (const DatasetError &e) {
        // A failed read counts as a try without an answer, so the check goes on until
        // PingProbaMax.
        TfrmBaseZimra::ErrorSaveFile(e.message());
    }
    if (valaszolt) {
        pingSor(QStringLiteral("A szerver válaszolt."), true);
    } else if (m_pingProba >= PingProbaMax) {
        // At the default interval of 1000 ms the 55th try comes about 55 seconds after the start,
        // plus the time the reads take.
        pingSor(QStringLiteral("A szerver nem választolt a megadott időn belül."), true);
    } else {
        pingSor(QStringLiteral("..."), false);
        m_ping->start();
        return;
    }
    m_frissito->start();
}

void TfPTELLInfoRecs::PingBezaras()
{
    // Asked before the stop, after which PingFut is false in any case.
    const bool futott = PingFut();
    m_ping->stop();
    plPing->hide();
    if (futott || !m_frissito->isActive())
        m_frissito->start();
}

int ShowPTELLInfoRecs(QObject *pOwner, int nUser, const QVariant &felvetelID)
{
    FormPtr<TfPTELLInfoRecs> form(CreateForm<TfPTELLInfoRecs>(pOwner, nUser, felvetelID));
    return form->ShowModal();
}
