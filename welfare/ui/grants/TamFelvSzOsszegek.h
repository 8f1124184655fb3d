#pragma once
// The welfare grant window's monthly amounts: "Összeg felvitel" (the window's aOsszegFelvitel
// and the payment items' button), "Számol" of the supplement page, the twelve months the save
// offers, the item of a saved prescription; the next-review button and the defaults of new
// prescription, review and environment-study rows. Which months, which amounts and what is
// refused are TamFelvOsszegek's; this class hands it the window's dialogs and pages.

#include "welfare/model/grants/TamFelvOsszegek.h"

#include <QDate>
#include <QObject>
#include <functional>

class Dataset;
class QAction;
class TfrmTamFelvSz;

class TamFelvSzOsszegek : public QObject {
public:
    explicit TamFelvSzOsszegek(TfrmTamFelvSz &w);

    // "Számol" (the supplement page).
    QAction *aSzamol = nullptr;
    // The year-month dialog of the two: false on cancel; tests replace it.
    static inline std::function<bool(QDate &honap)> HonapKeres;
    void OsszegFelvitel();
    void Szamol();
    // The save's twelve-months offer (the session decides when).
    void TizenketHonap();
    // "Következő felülvizsgálat".
    void KovFelulVizsgalat();

private:
    void akciok();
    TamFelvOsszegek::Felulet felulet();
    // Runs a step; a database error is shown; a refused month or supplement (megszakithato)
    // already showed its message.
    void futtat(const std::function<void()> &lepes, bool megszakithato = true);
    QDate nap(const char *mezo) const;
    void eloirasMentve();
    void eloirasBeszurva();
    // The remembered value of the column (under its label) into the new row.
    void emlekezett(Dataset *sor, const char *name);
    TfrmTamFelvSz &m_w;
};
