#pragma once
// The welfare grant window's save, apart from the window: the numbered rules before the
// transaction (the session's checks and questions shown and asked, the values it settles put on
// the row), the pages' writes the session runs in its one transaction, and what follows a
// committed or dropped save. The window hands its list's events here.

#include "welfare/model/grants/TamFelvMegszuntetes.h"
#include "welfare/model/grants/TamFelvTorles.h"

#include <QList>
#include <QObject>
#include <functional>

class TfrmTamFelvSz;

class TamFelvSzMentesLepesek : public QObject {
public:
    explicit TamFelvSzMentesLepesek(TfrmTamFelvSz &w);

    // The save's rules before its transaction, in their order; false stops the save.
    bool MentesEllenorzes();
    // The numbers of the rules the last save ran, in the order they ran.
    const QList<int> &MentesSzabalyok() const { return m_szabalyok; }
    // The twelve monthly amounts offered on a new grant whose title asks for them (the amounts'
    // part plugs in here); false stops the save. Not called while empty.
    std::function<bool()> TizenketHaviFelajanlas;
    // The row is about to be written: the last save's closing message is forgotten.
    void Kezdete();
    // Inside the list's transaction: the session's save with the pages' writes; asks nothing.
    void Tranzakcioban();
    // The remembered defaults of the grant as it stands (read before the list moves on).
    TamFelvTorles::Alapertekek Alapertekek() const;
    // After a committed save: the defaults remembered, the closing message, the contract's
    // repayment question.
    void Mentve(const TamFelvTorles::Alapertekek &mentett);
    // A dropped edit: the debt row, the register, this edit's income rows and this instance's
    // calculator rows.
    void Elvetve();
    // "Mégsem": the calculators' rows of this instance go.
    void ParameterElvetes();

private:
    bool lakasfHaztartas();
    bool megszunesRendezese();
    void alapertekekMentese(const TamFelvTorles::Alapertekek &a);
    TfrmTamFelvSz &m_w;
    QList<int> m_szabalyok;
    // The grant was new when its rules ran.
    bool m_ujFelvetel = false;
    TamFelvMegszuntetes::Uzenet m_zaroUzenet;
};
