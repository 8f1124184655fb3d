/*
 * Builds the year row as children of the panel, so Qt frees the row together with the panel, and
 * fills the year box without waking its listeners.
 */
#include "registry/ui/statistics/EvSor.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

EvSor EvSorBeepit(QWidget *panel)
{
    EvSor s;
    s.sor = new QWidget(panel);
    s.box = new QHBoxLayout(s.sor);
    s.box->setContentsMargins(0, 0, 0, 0);
    s.lbEv = new QLabel(QStringLiteral("Év:"), s.sor);
    s.cbEv = new QComboBox(s.sor);
    s.cbEv->setObjectName(QStringLiteral("cbEv"));
    s.lbEv->setBuddy(s.cbEv);
    s.box->addWidget(s.lbEv);
    s.box->addWidget(s.cbEv);
    s.box->addStretch();
    // A panel whose layout is no box layout, or that has none, keeps the row as a child outside
    // any layout.
    if (auto *top = qobject_cast<QBoxLayout *>(panel->layout()))
        top->insertWidget(0, s.sor);
    return s;
}

void EvekBetoltese(QComboBox *cbEv, QList<int> evek, int ev)
{
    // With evek 2024, 2023 and ev 2025 the box lists 2025, 2024, 2023, so findData below has an
    // entry to find.
    if (!evek.contains(ev))
        evek.prepend(ev);
    const QSignalBlocker b(cbEv);
    cbEv->clear();
    for (int e : std::as_const(evek))
        cbEv->addItem(QString::number(e), e);
    cbEv->setCurrentIndex(cbEv->findData(ev));
}
