#pragma once
// FoszamKapuzas: what the registration window shows and enables, applied. It reads the window's
// state into FoszamosHelyzet, asks foszamosKapuk and sets the actions (shown once their work is
// bound), the base's permissions, the choosers and the read-only dates by the result.

#include "registry/model/registration/FoszamosService.h"

#include <QList>
#include <utility>

class QWidget;
class TfrmFoszamosIktatas;

class FoszamKapuzas {
public:
    explicit FoszamKapuzas(TfrmFoszamosIktatas &w) : m_w(w) {}

    // The gating's input as the window stands, and its last result.
    FoszamosHelyzet helyzet() const;
    const FoszamosKapuk &kapuk() const { return m_kapuk; }
    // Computes and applies the gating; a call from within its own application does nothing.
    void alkalmaz();

    // The case and document pages with the page each stands for, and the current ones.
    QList<std::pair<QWidget *, FoszamosUgyLap>> ugyLapok() const;
    QList<std::pair<QWidget *, FoszamosIratLap>> iratLapok() const;
    FoszamosUgyLap ugyLap() const;
    FoszamosIratLap iratLap() const;

private:
    TfrmFoszamosIktatas &m_w;
    FoszamosKapuk m_kapuk;
    bool m_folyamatban = false;
};
