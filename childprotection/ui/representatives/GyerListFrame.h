#pragma once
// TframeGyerList: the children a representative represents in a grant, with their "2/3H"
// status; an inactive child's row is struck out and a click on a title sorts. The panel above
// the grid holds the search edits for the child's name and birth date; the using window runs
// the search.

#include "common/ui/lists/SelectFrame.h"
#include "platform/ui/DesignerForm.h"
#include "ui_GyerListFrame.h"

class TfrmBaseZimra;

class TframeGyerList : public TframeSelect, public DesignerForm<Ui::TframeGyerList> {
    Q_OBJECT
public:
    explicit TframeGyerList(QWidget *parent = nullptr);

    // Opens the children of the UGYFELID parameter; the window sets the parameters.
    void Open(int nUserID) override;
    // Reads the children again, keeping the order a title click chose.
    void Ujranyitas();
    // Strikes out the inactive children (the grid's colours follow the window's lists).
    void SetRowDrawing(TfrmBaseZimra *form);
    // The current child; null without one.
    QVariant Gyermek() const;
    bool LocateGyermek(const QVariant &ugyfel);

    QWidget *plGyermekKereses = nullptr;
};
