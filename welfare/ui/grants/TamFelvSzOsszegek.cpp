// The grant window's monthly amounts ("Összeg felvitel", "Számol", the twelve months of the
// save, the item of a saved prescription), the next-review button and the defaults of new
// review and environment-study rows.

#include "welfare/ui/grants/TamFelvSz.h"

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
    const Dataset::Event elotte = event;
    event = [elotte, fn](Dataset &ds) {
        if (elotte)
            elotte(ds);
        fn(ds);
    };
}

QDate tfoNap(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QDate() : v.toDateTime().date();
}

} // namespace

void TfrmTamFelvSz::osszegekLetrehozasa()
{
    aOsszegFelvitel = ActionList1->addAction(QStringLiteral("aOsszegFelvitel"), QStringLiteral("Összeg felvitel"));
    connect(aOsszegFelvitel, &QAction::triggered, this, [this] { OsszegFelvitel(); });
    frPenzugy->btnOsszegFelvitel->setAction(aOsszegFelvitel);
    aSzamol = ActionList1->addAction(QStringLiteral("aSzamol"), QStringLiteral("Számol"));
    connect(aSzamol, &QAction::triggered, this, [this] { Szamol(); });
    connect(frKiegeszites->btnSzamolas, &QPushButton::clicked, aSzamol, &QAction::trigger);
    connect(aSzamol, &QAction::changed, this, [this] { frKiegeszites->btnSzamolas->setEnabled(aSzamol->isEnabled()); });
    connect(btnKovFelulVizsg, &QToolButton::clicked, this, [this] { KovFelulVizsgalat(); });
    // The save's twelve-months rule.
    TizenketHaviFelajanlas = [this] {
        TizenketHonap();
        return true;
    };
    connect(dsMaster, &DataSource::stateChanged, this, [this] { osszegAkciok(); });
    osszegAkciok();

    // The prescriptions: a saved row's month becomes an item; a new row's defaults.
    tfoUtana(frEloiras->tbFrTable->afterPost, [this](Dataset &) { eloirasMentve(); });
    tfoUtana(frEloiras->tbFrTable->afterInsert, [this](Dataset &) { eloirasBeszurva(); });

    // Reviews: the last saved performer and the grant's income; a saved row's performer and
    // currency are remembered once its checks passed (the frame reloads its rows after the post).
    Dataset *felulvizsg = frFelulvizsg->tbFrTable;
    tfoUtana(felulvizsg->onNewRecord, [this](Dataset &ds) { emlekezett(&ds, "VegezteDolgozoID"); });
    tfoUtana(felulvizsg->afterInsert,
             [this](Dataset &ds) { ds.fieldByName(QStringLiteral("EgyFoJov"))->setValue(mezo("FelvEgyFoJov")); });
    tfoUtana(felulvizsg->beforePost, [this](Dataset &ds) {
        for (const char *nev : {"VegezteDolgozoID", "PenznemID"})
            SerializeField(ds.fieldByName(QString::fromLatin1(nev)), QVariant(), false);
    });

    // Environment studies: the first performer last saved in this window.
    Dataset *kornyezet = frKornyezet->tbFrTable;
    tfoUtana(kornyezet->onNewRecord, [this](Dataset &ds) { emlekezett(&ds, "Vegezte1"); });
    tfoUtana(kornyezet->afterPost,
             [this](Dataset &ds) { SerializeField(ds.fieldByName(QStringLiteral("Vegezte1")), QVariant(), false); });

    // The split's target pickers may change clients: the window's client list follows.
    connect(frOsszBontas->btnCelUgyfel, &QToolButton::clicked, this, [this] {
        try {
            if (qUgyfel->isActive())
                qUgyfel->refresh();
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
    });
}

void TfrmTamFelvSz::osszegAkciok()
{
    const bool on = szerkeszt();
    aOsszegFelvitel->setEnabled(on);
    aSzamol->setEnabled(on);
    frKiegeszites->btnSzamolas->setEnabled(on);
}

void TfrmTamFelvSz::emlekezett(Dataset *sor, const char *name)
{
    Field *f = sor->fieldByName(QString::fromLatin1(name));
    const QVariant v = SerializeField(f, QVariant(), true);
    if (!v.isNull())
        f->setValue(v);
}

TamFelvOsszegek::Felulet TfrmTamFelvSz::osszegFelulet()
{
    TamFelvOsszegek::Felulet f = osszegFeluletAlap(&HonapKeres);
    f.fizetett = [this](const QDate &honap) { return frPenzugy->GetOsszeg(honap); };
    f.kiegeszites = [this](const QDate &kezdete, const QDate &vege, Currency osszeg, int penznem) {
        frKiegeszites->AddRow(kezdete, vege, osszeg, penznem);
    };
    return f;
}

void TfrmTamFelvSz::OsszegFelvitel()
{
    if (!szerkeszt())
        return;
    try {
        TamFelvOsszegek::OsszegFelvitel(tfoNap(mezo("FolyositasDatum")), tfoNap(mezo("MegszunesDatuma")),
                                        osszegFelulet());
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    } catch (const EAbort &) {
        // The item's check showed its message.
    }
}

void TfrmTamFelvSz::Szamol()
{
    if (!szerkeszt())
        return;
    try {
        TamFelvOsszegek::Szamol(tfoNap(mezo("FolyositasDatum")), tfoNap(mezo("MegszunesDatuma")), osszegFelulet());
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    } catch (const EAbort &) {
        // The supplement's check showed its message.
    }
}

void TfrmTamFelvSz::TizenketHonap()
{
    // Inside the save: a failing item stops the save with its message.
    frPenzugy->Post();
    const bool egyedi = frPenzugy->tbFrTable->isActive()
                        && PenzugyService::VanEgyediOsszeg(frPenzugy->tbFrTable->database(), frPenzugy->TableName());
    TamFelvOsszegek::Tizenket(tfoNap(mezo("FolyositasDatum")), tfoNap(mezo("MegszunesDatuma")), egyedi,
                              osszegFelulet());
}

void TfrmTamFelvSz::KovFelulVizsgalat()
{
    if (!szerkeszt())
        return;
    Field *kov = quMaster->fieldByName(QStringLiteral("KovFelulVizsg"));
    try {
        if (kov->isNull()) {
            const QVariant jogero = mezo("HatJogero");
            if (jogero.isNull()) {
                ShowWarningMessage(QStringLiteral("Adja meg a jogerő dátumát a következő felülvizsgálat számításhoz."));
                return;
            }
            kov->setValue(frFelulvizsg->calcNextFelulv(jogero, 1));
        } else {
            kov->setValue(FelulvizsgService::EvekkelKesobb(quMaster->database(), kov->value(), 1));
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmTamFelvSz::eloirasMentve()
{
    const QDate datum = frEloiras->EloirasDatuma();
    if (!szerkeszt() || !datum.isValid())
        return;
    try {
        TamFelvOsszegek::Havi h;
        const TamFelvOsszegek::Felulet f = osszegFelulet();
        if (f.szamolas(datum, h) && h.osszeg > Currency())
            f.tetel(datum, h);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    } catch (const EAbort &) {
        // The item's check showed its message; the prescription stays saved.
    }
}

void TfrmTamFelvSz::eloirasBeszurva()
{
    Dataset *formak = frEllFields->qEllatas;
    const QVariant forma = mezo("EllFormaID");
    if (forma.isNull() || !rendszeresJogcim() || !formak->isActive()
        || !formak->locate(QStringLiteral("EllFormaID"), forma)
        || !formak->fieldByName(QStringLiteral("Jogosultsag"))->asBoolean())
        return;
    Dataset *sor = frEloiras->tbFrTable;
    sor->fieldByName(QStringLiteral("PenzOsszeg"))->setAsCurrency(Currency());
    sor->fieldByName(QStringLiteral("PenznemID"))->setValue(1);
}
