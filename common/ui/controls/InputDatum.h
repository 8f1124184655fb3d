#pragma once
// The date-range dialog "Időszak" (TfrmDatumInput): a start and an end date with one-click
// ranges (today, free range, week, month, year) and steps to the previous and next range;
// a second form of InputDatumF asks for one date.

#include "common/ui/base/BaseForm.h"

#include <QDateTime>
#include "platform/ui/DesignerForm.h"
#include "ui_InputDatum.h"

class QActionGroup;

class TfrmDatumInput : public TfrmBase, public DesignerForm<Ui::TfrmDatumInput> {
    Q_OBJECT
public:
    // The modes of the range.
    enum { ModeIdoszak = 0, ModeHet = 1, ModeHonap = 2, ModeEv = 3, ModeMa = 4 };

    TfrmDatumInput(QObject *AOwner, int nType);

    // The mode (0 free range, 1 week, 2 month, 3 year, 4 today). It hides the base's form
    // type, which the window keeps as the caller's user number.
    int FormType() const { return m_FormType; }
    // The number the mode stands for: week number, month or year; 0 otherwise.
    int Result() const { return m_nResult; }
    // Switches to a mode and sets its range (the mode buttons).
    void SetMode(int mode);
    // Moves the range one step back (-1) or forward (+1) by the mode.
    void Step(int direction);
    // Computes m_nResult and the range text.
    void SetCaption();
    // The one-date form.
    void SetOneDate();

protected:
    void FormCreate(QObject *Sender) override;
    // The borderless window is dragged by its client area.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QActionGroup *m_modes = nullptr;
    int m_FormType = ModeIdoszak;
    int m_nResult = 0;
    QPoint m_dragOffset;
    bool m_dragging = false;
};

// The range dialog: start and end take the date parts of Kezdodatum and Vegdatum (an
// invalid one becomes today); on every way out Kezdodatum gets the start at 0:00:00,
// Vegdatum the end at 23:59:59, FormType the mode and nData the mode's number (0 in the free
// range). Returns the modal result (1 OK, 2 Cancel).
int InputDatumF(QObject *pOwner, int nUser, const QString &frmcaption, const QString &labeltitle, QDateTime &Kezdodatum,
                QDateTime &Vegdatum, int &FormType, int &nData);
// The one-date dialog: Kezdodatum gets the chosen date at 0:00:00 on every way out.
int InputDatumF(QObject *pOwner, int nUser, const QString &frmcaption, const QString &labeltitle,
                QDateTime &Kezdodatum);
