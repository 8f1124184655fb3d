#pragma once
// TfrmJegyzoiGyamStat "Jegyzői statisztika": the notary's guardianship statistics for the
// sheet's year (2016, "KSH 1210 statisztika") or any period, computed into the window's results
// and filled into the template "riport/sablon.html" (a copy in the user's data folder wins over
// the program folder's), saved as "temp/jgyamstat.html" in the user's data folder and handed to
// the desktop.

#include "common/ui/base/DBBaseForm.h"
#include "platform/ui/DesignerForm.h"
#include "ui_JegyzoiGyamStat.h"

class TfrmJegyzoiGyamStat : public TfrmDBBase, public DesignerForm<Ui::TfrmJegyzoiGyamStat> {
    Q_OBJECT
public:
    TfrmJegyzoiGyamStat(QObject *AOwner, int nUser);

    // "Statisztika készítése".
    void AStartExecute();
    // The check box's rule: ticked, the pickers show the sheet's year and are disabled.
    void cbKSHClick();

    // The template read (the user's copy first) and the page written.
    static QString SablonFajl();
    static QString KimenetFajl();
};

// Creates the dialog, shows it modally and frees it; returns the modal result.
int ShowJegyzoiGyamStatDlg(QObject *pOwner, int nUser);
