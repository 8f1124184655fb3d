#pragma once
// TframePenzmozg: a grant's payment items with their paid state, read only: paid items in red,
// unpaid ones in navy, amounts set by hand in bold, the rows of even years on light grey. The
// colour legend below the grid is hidden until the using form shows it.

#include "common/ui/lists/SelectFrame.h"
#include "platform/ui/DesignerForm.h"
#include "ui_PenzmozgFrame.h"

class QFrame;
class QWidget;

class TframePenzmozg : public TframeSelect, public DesignerForm<Ui::TframePenzmozg> {
    Q_OBJECT
public:
    explicit TframePenzmozg(QWidget *parent = nullptr);

    // Opens the list; the using form sets the FELVETELID parameter and the sort column.
    void Open(int nUserID) override;
    // The grant's items.
    void SetFelvetel(const QVariant &felvetelID);

    // Stands at the right of grid, in the layout that holds the grid.
    void BesideGrid(QWidget *grid);
    // The legend panel of the using form, shown over the frame while the mouse is over the
    // "Színmagyarázat:" label.
    void SetLegend(QFrame *legend);

    QWidget *plSzinmagyarazat = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *m_legend = nullptr;
};
