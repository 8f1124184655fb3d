#pragma once
// The monthly amounts the grant window writes itself: which months a grant pays for, one month
// on request ("Összeg felvitel"), the twelve months offered when a new grant of a flagged title
// is saved, and a month's supplement where the computed amount is above its items ("Számol").
// The computation, the items, the supplements and the dialogs are the caller's. A month whose
// computation failed (the computation reports it) gets nothing and is skipped.

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace TamFelvOsszegek {

// A month's amount as the prescriptions compute it.
struct Havi {
    Currency osszeg;
    int penznem = 0;
    int kieg = 0;
    Currency kiegOsszeg;
};

struct Felulet {
    // The year-month dialog: false on cancel, else the month's first day.
    std::function<bool(QDate &honap)> honapKeres;
    std::function<void(const QString &)> informacio;
    std::function<void(const QString &)> figyelmeztetes;
    // A Yes/No confirmation; true for "Yes".
    std::function<bool(const QString &)> kerdes;
    // The month's amount (its first day); false when the computation failed.
    std::function<bool(const QDate &honap, Havi &havi)> szamolas;
    // The payment items' add operation (it adds nothing for an amount not above 0).
    std::function<void(const QDate &esedekes, const Havi &havi)> tetel;
    // The amount of the payment items due in the month.
    std::function<Currency(const QDate &honap)> fizetett;
    // A supplement from the first to the last day of the month.
    std::function<void(const QDate &kezdete, const QDate &vege, Currency osszeg, int penznem)> kiegeszites;
};

QString NemJarUzenet();
QString TizenketKerdes();
QString EgyediUzenet();
QString KulonbsegUzenet(Currency kulonbseg);
QString KiegeszitesKerdes();
QString SzamoltUzenet(Currency szamolt);

// Whether the grant pays for the month (its first day): not before the start of payment's
// month and not after an end of payment.
bool Jar(const QDate &honap, const QDate &folyositas, const QDate &vege);

// The months of the twelve-months offer (first days): from the start's month while not after
// the end's month, at most twelve; the start's month always.
QList<QDate> TizenketHonap(const QDate &folyositas, const QDate &vege);

// What a run did.
struct Eredmeny {
    QList<QDate> atadott;  // months handed to the items or the supplements
    QList<QDate> kimaradt; // months whose computation failed
};

// "Összeg felvitel": a month asked, checked, computed and added when above 0.
Eredmeny OsszegFelvitel(const QDate &folyositas, const QDate &vege, const Felulet &f);

// The twelve months of a new grant: asked; refused when an item has an individual amount;
// every month's amount is handed to the items as computed.
Eredmeny Tizenket(const QDate &folyositas, const QDate &vege, bool vanEgyediOsszeg, const Felulet &f);

// "Számol": a month asked and checked; a computed amount above the items' is offered as the
// month's supplement, else the computed amount is shown.
Eredmeny Szamol(const QDate &folyositas, const QDate &vege, const Felulet &f);

} // namespace TamFelvOsszegek
