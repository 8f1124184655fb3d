/*
 * Connects the buttons and row events that deal with a grant's monthly amounts to the calculations
 * in TamFelvOsszegek. Those calculations see the window only through the set of functions built by
 * felulet, which reads paid amounts from the payment page and adds rows to the supplement page.
 * futtat decides for the interactive steps which exceptions end quietly, while the step called by
 * the save lets them through. The constructor also extends the row events of the prescription,
 * review and environment pages, so those pages must have set their own handlers earlier.
 */
#include "welfare/ui/grants/TamFelvSzOsszegek.h"

#include "welfare/ui/grants/TamFelvSz.h"
#include "welfare/ui/grants/TamFelvSzMentesLepesek.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/model/grants/FelulvizsgService.h"
#include "welfare/ui/grants/KiegeszitesFrame.h"
#include "welfare/ui/grants/KornyezetTFrame.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/model/grants/PenzugyService.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// Runs fn after what the event did so far.
void tfoUtana(Dataset::Event &event, const std::function<void(Dataset &)> &fn)
{
    // The old handler is copied because event is overwritten next; a reference to it would make
    // the new handler call itself. If the old handler throws, fn does not run, and repeated use
    // builds a chain that runs in the order of adding.
    const Dataset::Event elotte = event;
    event = [elotte, fn](Dataset &ds) {
        if (elotte)
            elotte(ds);
        fn(ds);
    };
}

} // namespace

// Belongs to the window as its QObject child. The frames must already exist, since their buttons
// and tables are connected here.
TamFelvSzOsszegek::TamFelvSzOsszegek(TfrmTamFelvSz &w)
    : QObject(&w),
      m_w(w)
{
    w.aOsszegFelvitel = w.ActionList1->addAction(QStringLiteral("aOsszegFelvitel"), QStringLiteral("Összeg felvitel"));
    connect(w.aOsszegFelvitel, &QAction::triggered, this, [this] { OsszegFelvitel(); });
    w.frPenzugy->btnOsszegFelvitel->setAction(w.aOsszegFelvitel);
    aSzamol = w.ActionList1->addAction(QStringLiteral("aSzamol"), QStringLiteral("Számol"));
    connect(aSzamol, &QAction::triggered, this, [this] { Szamol(); });
    QPushButton *szamolas = w.frKiegeszites->btnSzamolas;
    connect(szamolas, &QPushButton::clicked, aSzamol, &QAction::trigger);
    // The button is tied to the action by hand: a click triggers it, and this line carries the
    // action's enabled state back to the button.
    connect(aSzamol, &QAction::changed, this, [this, szamolas] { szamolas->setEnabled(aSzamol->isEnabled()); });
    connect(w.btnKovFelulVizsg, &QToolButton::clicked, this, [this] { KovFelulVizsgalat(); });
    // The save's twelve-months rule.
    w.mentesLepesek->TizenketHaviFelajanlas = [this] {
        // True is returned whenever the step completes; a refusal reaches the save as an
        // exception.
        TizenketHonap();
        return true;
    };
    connect(w.dsMaster, &DataSource::stateChanged, this, [this] { akciok(); });
    // The signal reports later changes only, so the first state is set here.
    akciok();

    // The prescriptions: a saved row's month becomes an item; a new row's defaults.
    tfoUtana(w.frEloiras->tbFrTable->afterPost, [this](Dataset &) { eloirasMentve(); });
    tfoUtana(w.frEloiras->tbFrTable->afterInsert, [this](Dataset &) { eloirasBeszurva(); });

    // Reviews: the last saved performer and the grant's income; a saved row's performer and
    // currency are remembered once its checks passed (the frame reloads its rows after the post).
    Dataset *felulvizsg = w.frFelulvizsg->tbFrTable;
    tfoUtana(felulvizsg->onNewRecord, [this](Dataset &ds) { emlekezett(&ds, "VegezteDolgozoID"); });
    // Copied once at the insert. A later change of the grant's income does not alter review rows
    // already added.
    tfoUtana(felulvizsg->afterInsert,
             [this](Dataset &ds) { ds.fieldByName(QStringLiteral("EgyFoJov"))->setValue(m_w.mezo("FelvEgyFoJov")); });
    tfoUtana(felulvizsg->beforePost, [this](Dataset &ds) {
        // The false argument stores the field's value, while emlekezett reads it back with true.
        // The currency is stored here too, but the handler above fills in only the performer.
        for (const char *nev : {"VegezteDolgozoID", "PenznemID"})
            m_w.SerializeField(ds.fieldByName(QString::fromLatin1(nev)), QVariant(), false);
    });

    // Environment studies: the first performer last saved in this window.
    Dataset *kornyezet = w.frKornyezet->tbFrTable;
    tfoUtana(kornyezet->onNewRecord, [this](Dataset &ds) { emlekezett(&ds, "Vegezte1"); });
    // Stored after the post, so a row whose save failed does not change the remembered performer.
    tfoUtana(kornyezet->afterPost, [this](Dataset &ds) {
        m_w.SerializeField(ds.fieldByName(QStringLiteral("Vegezte1")), QVariant(), false);
    });

    // The split's target pickers may change clients: the window's client list follows.
    connect(w.frOsszBontas->btnCelUgyfel, &QToolButton::clicked, this, [this] {
        futtat(
            [this] {
                // A client list that is not open is left closed.
                if (m_w.qUgyfel->isActive())
                    m_w.qUgyfel->refresh();
            },
            false);
    });
}

void TamFelvSzOsszegek::akciok()
{
    const bool on = m_w.szerkeszt();
    m_w.aOsszegFelvitel->setEnabled(on);
    aSzamol->setEnabled(on);
    m_w.frKiegeszites->btnSzamolas->setEnabled(on);
}

// A database error is always shown and ends here. An EAbort ends here only with megszakithato;
// otherwise it goes on to the caller. Other exceptions pass through in both cases.
void TamFelvSzOsszegek::futtat(const std::function<void()> &lepes, bool megszakithato)
{
    try {
        lepes();
    } catch (const DatasetError &e) {
        m_w.HandleDatabaseErrors(e.code(), e.message());
    } catch (const EAbort &) {
        // The item's or supplement's check showed its message.
        if (!megszakithato)
            throw;
    }
}

QDate TamFelvSzOsszegek::nap(const char *mezo) const
{
    const QVariant v = m_w.mezo(mezo);
    // An empty field gives an invalid QDate, which the callers pass on as no date. The time of day
    // is cut off, so 2024-03-15 14:30 becomes 2024-03-15.
    return v.isNull() || !v.isValid() ? QDate() : v.toDateTime().date();
}

void TamFelvSzOsszegek::emlekezett(Dataset *sor, const char *name)
{
    Field *f = sor->fieldByName(QString::fromLatin1(name));
    const QVariant v = m_w.SerializeField(f, QVariant(), true);
    // With nothing remembered, the field keeps the value it already has.
    if (!v.isNull())
        f->setValue(v);
}

TamFelvOsszegek::Felulet TamFelvSzOsszegek::felulet()
{
    // The window supplies the common part, and the two functions below add the payment and
    // supplement pages. They hold this object's pointer and read the pages when called, so the
    // result must not outlive the object.
    TamFelvOsszegek::Felulet f = m_w.osszegFeluletAlap(&HonapKeres);
    f.fizetett = [this](const QDate &honap) { return m_w.frPenzugy->GetOsszeg(honap); };
    f.kiegeszites = [this](const QDate &kezdete, const QDate &vege, Currency osszeg, int penznem) {
        m_w.frKiegeszites->AddRow(kezdete, vege, osszeg, penznem);
    };
    return f;
}

void TamFelvSzOsszegek::OsszegFelvitel()
{
    // Outside an edit the call does nothing, even if it does not come from the disabled action.
    if (m_w.szerkeszt())
        futtat([this] { TamFelvOsszegek::OsszegFelvitel(nap("FolyositasDatum"), nap("MegszunesDatuma"), felulet()); });
}

void TamFelvSzOsszegek::Szamol()
{
    if (m_w.szerkeszt())
        futtat([this] { TamFelvOsszegek::Szamol(nap("FolyositasDatum"), nap("MegszunesDatuma"), felulet()); });
}

void TamFelvSzOsszegek::TizenketHonap()
{
    // Inside the save: a failing item stops the save with its message.
    TframePenzugy *penzugy = m_w.frPenzugy;
    // An item still being edited must be posted first, or the query for individual amounts would
    // not find it in the table.
    penzugy->Post();
    // With the payment table closed no query is made and egyedi is false.
    const bool egyedi = penzugy->tbFrTable->isActive()
        && PenzugyService::VanEgyediOsszeg(penzugy->tbFrTable->database(), penzugy->TableName());
    // Not wrapped in futtat, because swallowing the exception here would let the save continue.
    TamFelvOsszegek::Tizenket(nap("FolyositasDatum"), nap("MegszunesDatuma"), egyedi, felulet());
}

void TamFelvSzOsszegek::KovFelulVizsgalat()
{
    if (!m_w.szerkeszt())
        return;
    Field *kov = m_w.quMaster->fieldByName(QStringLiteral("KovFelulVizsg"));
    futtat(
        [&] {
            // A date already present is the base of the step, so each further click moves it on
            // again. Only an empty field is calculated from HatJogero, and without that date the
            // user gets a warning and the field stays empty.
            if (!kov->isNull()) {
                kov->setValue(FelulvizsgService::EvekkelKesobb(m_w.quMaster->database(), kov->value(), 1));
                return;
            }
            const QVariant jogero = m_w.mezo("HatJogero");
            if (jogero.isNull())
                ShowWarningMessage(QStringLiteral("Adja meg a jogerő dátumát a következő felülvizsgálat számításhoz."));
            else
                kov->setValue(m_w.frFelulvizsg->calcNextFelulv(jogero, 1));
        },
        false);
}

void TamFelvSzOsszegek::eloirasMentve()
{
    const QDate datum = m_w.frEloiras->EloirasDatuma();
    // Without an edit or a valid prescription date there is no month to calculate, so no item is
    // made.
    if (!m_w.szerkeszt() || !datum.isValid())
        return;
    // A failing item showed its message; the prescription stays saved.
    futtat([&] {
        TamFelvOsszegek::Havi h;
        const TamFelvOsszegek::Felulet f = felulet();
        // szamolas fills h and must run before the amount is tested. Only a positive amount
        // becomes an item: 5000 is entered, while 0 is not.
        if (f.szamolas(datum, h) && h.osszeg > Currency())
            f.tetel(datum, h);
    });
}

// Fills the defaults only when all the conditions hold. Their order matters: Jogosultsag is read
// from the row that locate has just found, so it must come last. In the other cases the new
// prescription keeps the values it has.
void TamFelvSzOsszegek::eloirasBeszurva()
{
    Dataset *formak = m_w.frEllFields->qEllatas;
    const QVariant forma = m_w.mezo("EllFormaID");
    if (forma.isNull() || !m_w.rendszeresJogcim() || !formak->isActive()
        || !formak->locate(QStringLiteral("EllFormaID"), forma)
        || !formak->fieldByName(QStringLiteral("Jogosultsag"))->asBoolean())
        return;
    Dataset *sor = m_w.frEloiras->tbFrTable;
    sor->fieldByName(QStringLiteral("PenzOsszeg"))->setAsCurrency(Currency());
    sor->fieldByName(QStringLiteral("PenznemID"))->setValue(1);
}
