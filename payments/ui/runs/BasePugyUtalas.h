#pragma once
// TfrmBasePugyUtalas "Egyszerű utalás - <kind>": the single-item payout of one transfer kind, one
// line, one record and one payment per split row. The pages: the institution frame ("Állomány
// beállításai", "Nyomtatványok" for cash), the item's splits ("Bontás"), the list settings with
// "Nullás összegek láthatóak", the item's details ("Részletek") and its supplements
// ("Kiegészítés", only where supplements are in use). Rows not paid by transfer ("Folyósítás"
// other than "E") are written in navy. The run itself is TfrmPugyUtalasAlap's.

#include "payments/ui/runs/PugyUtalasAlap.h"

class DBEdit;
class TFrameLevonasok;
class Tframekiegeszitesek;

class TfrmBasePugyUtalas : public TfrmPugyUtalasAlap {
    Q_OBJECT
public:
    TfrmBasePugyUtalas(QObject *AOwner, int nUser, int nType, int nFormStyle, int tipus);

    TFrameLevonasok *FrameLevonasok = nullptr;
    Tframekiegeszitesek *Framekiegeszitesek = nullptr;
    DBEdit *edEllForma = nullptr, *edJogcim = nullptr, *edUgyfelNev = nullptr, *edEsedekesNap = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void ListAfterScroll(ListPane &pane) override;
    QString ListaSql() const override;
    void PrintJegyzekek() override;

private:
    // The supplement column, page and option only where supplements are in use.
    void ShowKiegeszites(bool on);
};

// With bOneWindow an open single-item window (of any kind) comes to the front; otherwise a new
// child of the main window for the kind.
TfrmBasePugyUtalas *ShowBasePugyUtalasFrm(QObject *pOwner, int nUser, int tipus, bool bOneWindow = true);
