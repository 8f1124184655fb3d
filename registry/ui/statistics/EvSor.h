#pragma once
// The year row the data-sheet and statistics windows put first above their list or tree:
// "Év:" with its box, a stretch after them; and the box's years.

#include <QList>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QWidget;

struct EvSor {
    QWidget *sor = nullptr;
    QHBoxLayout *box = nullptr;
    QLabel *lbEv = nullptr;
    QComboBox *cbEv = nullptr;
};

// The row, first in panel's box layout; more controls go in before the stretch (box index 2).
EvSor EvSorBeepit(QWidget *panel);

// The box lists evek, with ev first when it is not among them, and shows ev; no change is told.
void EvekBetoltese(QComboBox *cbEv, QList<int> evek, int ev);
