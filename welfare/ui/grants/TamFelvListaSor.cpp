/*
 * Lays out a row of switches with a stretch between its left and right ends, and shifts the grid
 * and filter row through two buttons. szukitoGombok stores the widgets and the width function that
 * eltolas uses on each click.
 */
#include "welfare/ui/grants/TamFelvListaSor.h"

#include <QHBoxLayout>
#include <QToolButton>

TamFelvListaSor::TamFelvListaSor(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("plListaSor"));
    auto *sor = new QHBoxLayout(this);
    sor->setContentsMargins(0, 2, 0, 2);
    sor->addStretch(1);
    if (parent && parent->layout())
        parent->layout()->addWidget(this);
}

void TamFelvListaSor::balra(QWidget *w)
{
    // m_bal counts the widgets on the left, so each new one lands after them and before the
    // stretch. The cast relies on the constructor's QHBoxLayout.
    static_cast<QHBoxLayout *>(layout())->insertWidget(m_bal++, w);
}

void TamFelvListaSor::szukitoGombok(QToolButton *&jobbra, const char *jobbraNev, QToolButton *&balraGomb,
                                    const char *balraNev, QWidget *racsPanel, QWidget *racs, QWidget *szuro,
                                    std::function<int()> szelesseg)
{
    jobbra = new QToolButton(this);
    jobbra->setObjectName(QString::fromLatin1(jobbraNev));
    jobbra->setText(QStringLiteral(">"));
    jobbra->setToolTip(QStringLiteral("Szűkítőmezők jobbra"));
    balraGomb = new QToolButton(this);
    balraGomb->setObjectName(QString::fromLatin1(balraNev));
    balraGomb->setText(QStringLiteral("<"));
    balraGomb->setToolTip(QStringLiteral("Szűkítőmezők balra"));
    balraGomb->setEnabled(false);
    balra(balraGomb);
    balra(jobbra);
    m_racs = {racsPanel, racs, szuro, jobbra, balraGomb};
    m_szelesseg = std::move(szelesseg);
    connect(jobbra, &QToolButton::clicked, this, [this] { eltolas(true); });
    connect(balraGomb, &QToolButton::clicked, this, [this] { eltolas(false); });
}

void TamFelvListaSor::eltolas(bool jobbra)
{
    // Lets each direction run once in turn: a first ">" shifts, a second returns here, and "<"
    // then shifts back.
    if (jobbra == m_eltolva)
        return;
    m_eltolva = jobbra;
    if (jobbra)
        RacsKitolas(m_racs, m_szelesseg());
    else
        RacsVisszahuzas(m_racs, m_szelesseg());
}
