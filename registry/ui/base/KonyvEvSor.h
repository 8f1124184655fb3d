#pragma once
// The "Év:" row above the list of a year's books: an editable year box that takes digits only,
// lists the years from the processing year back to the first one, and keeps what is typed
// between them.

#include <QWidget>
#include "platform/ui/DesignerForm.h"
#include "ui_KonyvEvSor.h"

class TKonyvEvSor : public QWidget, public DesignerForm<Ui::TKonyvEvSor> {
    Q_OBJECT
public:
    // Puts the row first in the register window's top area (plMasterTopGrid).
    explicit TKonyvEvSor(QWidget *plMasterTopGrid);

    // Lists the years iktatasEve down to elsoEv and shows the newest; no change is told.
    void Feltolt(int elsoEv, int iktatasEve);
    // The year the box shows.
    int Ev() const;
    // Reads the box's text again: a text outside the years is replaced, and evValasztva is told
    // unless the box is empty.
    void Valaszt();

Q_SIGNALS:
    void evValasztva(int ev);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_elsoEv = 0;
    int m_iktatasEve = 0;
    bool m_valtas = false;
};
