#pragma once
// TamFelvMuveletek: the child-protection grant list's own actions: the activity and payment
// mode switches, other benefits, "Új a kiválasztott alapján", the copy to the other
// represented clients, the records card, the decision print, the special data and the list
// print, with the popup menu and the decision button. TamFelvListaFagyasztas holds the list
// still while a copy runs.

#include "welfare/model/grants/TamFelvGyvService.h"

#include <QVariant>

class SettingsKey;
class TfrmTamFelv;

class TamFelvMuveletek {
public:
    explicit TamFelvMuveletek(TfrmTamFelv &w)
        : m_w(w)
    {
    }

    // The actions, the popup's entries, the decision button and the filter shift buttons.
    void letrehozas();
    // The switches' settings: the activity windows, the applications offered, the two checks.
    void beallitasok(SettingsKey &ri, bool olvas);
    // "Aktív ellátások" as checked: the caption and the list; the payment mode's list.
    void aktivEllatasok();
    void folyositas(TamFelvGyvService::ListaSzurok::Mod mod);

    // "Új a kiválasztott alapján" (F9): a new grant from the chosen one.
    void ujKivalasztottAlapjan();
    // "Támogatás felvitele a többi képviseltnek".
    void kepviselteknekFelvitel();
    // "Határozat nyomtatás...", "Nyilvántartó lap...", "Speciális adatok",
    // "Hátrányos helyzet a többi képviseltnek".
    void hatarozatNyomtatas();
    void nyilvantartoLap();
    void specialisAdatok();
    void kepviseltekUgyfel();

private:
    bool bongeszheto() const;
    TfrmTamFelv &m_w;
};

// While a copy to the other represented clients runs: the list keeps its row and neither
// follows nor reads again (controls frozen, the delayed filter held, a reread put off); at the
// end it returns to its row, thaws, reads again and stands on the remembered grant.
class TamFelvListaFagyasztas {
public:
    explicit TamFelvListaFagyasztas(TfrmTamFelv &w);
    ~TamFelvListaFagyasztas();
    TamFelvListaFagyasztas(const TamFelvListaFagyasztas &) = delete;
    TamFelvListaFagyasztas &operator=(const TamFelvListaFagyasztas &) = delete;

private:
    TfrmTamFelv &m_w;
    QVariant m_felvetel;
    int m_sor = -1;
    bool m_idozitoBlokkolt = false;
};
