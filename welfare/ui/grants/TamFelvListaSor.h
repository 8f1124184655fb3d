#pragma once
// TamFelvListaSor: the row of a grant list's switches under its filter row: the window's
// switches and the filter shift buttons from the left, the register's buttons at the right end.
// The shift buttons move the grid and the filter row left by the width given, and back.

#include "common/ui/clients/RacsEltolas.h"

#include <QWidget>
#include <functional>

class QToolButton;

class TamFelvListaSor : public QWidget {
    Q_OBJECT
public:
    explicit TamFelvListaSor(QWidget *parent);

    // w after the switches already on the left.
    void balra(QWidget *w);
    // The filter shift buttons (">" right, "<" left and disabled); the grid moves by the width
    // szelesseg gives.
    void szukitoGombok(QToolButton *&jobbra, const char *jobbraNev, QToolButton *&balra, const char *balraNev,
                       QWidget *racsPanel, QWidget *racs, QWidget *szuro, std::function<int()> szelesseg);

private:
    void eltolas(bool jobbra);

    int m_bal = 0;
    RacsEltolas m_racs{};
    std::function<int()> m_szelesseg;
    bool m_eltolva = false;
};
