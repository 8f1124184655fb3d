#pragma once
// TamFelvKapuzas: what the child-protection grant window shows and enables, applied: which
// pages show for the grant (the prescriptions and split by the kind's entitlement-only flag,
// the review and termination for a regular grant, the holiday meals for the listed titles),
// what a page reads when it shows, the register boxes over an edit, and the controls by the
// list's state.

#include "platform/data/Dataset.h"

class QWidget;
class TfrmTamFelv;

class TamFelvKapuzas {
public:
    explicit TamFelvKapuzas(TfrmTamFelv &w)
        : m_w(w)
    {
    }

    // The pages for the grant in the list, and what the current one reads.
    void lapok();
    // Another page chosen.
    void lapValtas();
    // The title changed: the pages it decides.
    void jogcimValtozas();
    // The income's currency is required with the income.
    void egyFoJovValtozas();
    // The holiday meals' page for the titles the main window lists.
    void szunEtkLathato();
    // The page's frame reads the grant's rows again (the add-on fields excepted).
    void frissitLap(QWidget *lap);
    // The review, prescriptions, payment items and split rows of the grant; mindig reads the
    // stored rows even where a frame keeps an edit's.
    void frameekBetoltese(bool mindig = false);
    // The controls by the list's state.
    void allapot(Dataset &ds);
    // An edit starts: the add-on fields, the buttons and the register boxes.
    void szerkesztesKezdete();
    // The register boxes' enabling over an edit (cleared when a new grant starts).
    void azonositok(bool on, bool uresen = false);

private:
    void frameUjratoltes(QWidget *lap);
    bool eloirasLathato(bool keresessel) const;

    TfrmTamFelv &m_w;
};
