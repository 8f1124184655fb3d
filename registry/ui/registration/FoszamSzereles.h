#pragma once
// FoszamSzereles: the registration window's linked cases ("Szerelés") and "Átvezetés": the page
// FoszamSzerelesLap bound to the case list and the window, its actions, and the transfer ended
// by the new case's save or cancel.

class TfrmFoszamosIktatas;
class FoszamSzerelesLap;
class QAction;

class FoszamSzereles {
public:
    explicit FoszamSzereles(TfrmFoszamosIktatas &w) : m_w(w) {}

    FoszamSzerelesLap *lap() const;
    // "Átvezetés" (the case list's pop-up) and "Szétszedés" (the page's button).
    void akciok();
    QAction *ActAtvezetes = nullptr, *ActSzetszedes = nullptr;
    // Binds the page and "Szétszedés", "Átvezetés" once the lists are open.
    void bekotes();
    void kapuzas();
    // The new case's save or cancel: transfer mode ends; a link written at once and then
    // cancelled is shown as stored.
    void mentve();
    void megszakitva();

private:
    TfrmFoszamosIktatas &m_w;
    bool m_kotve = false;
};
