#pragma once
// TfrmFelhasznalas "Felhasznált és felhasználható pénzösszegek": the appropriations of the
// running program's type for the chosen year (master) and their title items (detail), each with
// the amount paid on it and what is left. Read only; the print menu offers the yearly usage
// report and the paid amounts by month. The rules and SQL are FelhasznalasService's. Right 12020.

#include "common/ui/lists/BaseMasterDetailZimra.h"

class QLabel;
class QSpinBox;

class TfrmFelhasznalas : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    TfrmFelhasznalas(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The year of the box.
    int Ev() const;

    int m_nModulID = 0; // the program type

    // --- design ---
    QWidget *plEv = nullptr;
    QLabel *lbEv = nullptr;
    QSpinBox *edEv = nullptr;
    // "Pénzfelhasználás havi bontásban támogatásonként" of the print menu.
    QAction *aHaviBontas = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    // The year's range into both lists, then the master (and with it the detail) read again.
    void evChange();
    void setEvParams();
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmFelhasznalas *ShowFelhasznalasFrm(QObject *pOwner, int nUser, bool bOneFrm);
