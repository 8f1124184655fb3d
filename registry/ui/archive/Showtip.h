#pragma once
// TfrmShowtip "Tipp": a small window that shows a tip's text the first few times a situation
// arises, unless the user ticked "Többször ne jelenjen meg". The counters and the text file's
// name are ShowtipService's.

#include "common/ui/base/BaseForm.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Showtip.h"

class TfrmShowtip : public TfrmBase, public DesignerForm<Ui::TfrmShowtip> {
    Q_OBJECT
public:
    TfrmShowtip(QObject *AOwner, int nUser, const QString &section, bool reset);

    QString Section() const { return m_section; }
    // The showing rule said yes.
    bool Mutatando() const { return m_mutat; }
    // "Bezár": Check of the section and the window setting take the check box's state.
    void BezarClick();

protected:
    // The tip window frees itself when closed.
    void FormClose(QObject *Sender, TCloseAction &Action) override;

private:
    void szovegBetoltes();

    QString m_section;
    bool m_mutat = false;
};

// With bOneFrm and a tip window open, that window is brought to front. Otherwise a tip window
// is made with the caption and the bold heading ("Újdonság" when empty); when the showing rule
// of the section says yes its text is loaded and it shows. Returns the window shown, or none.
TfrmShowtip *ShowTipFrm(QObject *pOwner, int nUser, const QString &heading, bool bOneFrm, bool reset,
                        const QString &caption, const QString &section);
