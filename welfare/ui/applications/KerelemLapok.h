#pragma once
// KerelemLapok: the application window's pages over shared frames: the household (welfare), the
// family (child protection), the debt settlement (welfare debt kinds) and the holiday meals
// (child protection, holiday-meal titles): which show, what they load, and their part of the
// edit: new, edit, cancel and their rows in the save's transaction.

#include <QVariant>

class TfrmKerelem;
class TFrameAdossagRend;
class TFrameCsaladTabSheet;
class TframeHaztartas_ext;
class TfrFrameSzunEtk;
class QWidget;

class KerelemLapok {
public:
    explicit KerelemLapok(TfrmKerelem &w);

    TframeHaztartas_ext *frHaztartas = nullptr;
    TFrameCsaladTabSheet *frCsalad = nullptr;
    TFrameAdossagRend *frAdossag = nullptr;
    TfrFrameSzunEtk *frSzunEtk = nullptr;

    // The window opens: the frames' lists and the pages of the program.
    void Init();
    // The current page loads the current row.
    void Betoltes();
    // The holiday-meal page shows for the holiday-meal titles; the debt page for the debt kinds
    // (welfare); the household page (welfare) hides for a transferred application.
    void SzunEtkLap();
    void AdossagLap(bool adossagForma);
    void HaztartasLap(bool atadva);
    // The edit: an edit starts, a new row, the client changed, a cancel.
    void Szerkesztes();
    void Uj();
    void UgyfelValtozott(const QVariant &ugyfel);
    void Elvetes();
    // Before the application's row is written, and the pages' rows after it (in the save's
    // transaction); a failed save returns the debt page to editing.
    void MentesElott();
    void Mentes(const QVariant &kerelem, bool beszuras, bool adossagForma, const QVariant &felvetel);
    void Visszavonva();

private:
    bool szunEtkLathato() const;
    void lap(QWidget *page, bool on);

    TfrmKerelem &m_w;
};
