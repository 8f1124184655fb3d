#pragma once
// TFrmIktatologkezeles ("Iktató rendszer napló adatainak a kezelése", right 11033): the change
// logs of cases, documents, recipients and archive items on four pages, each a log frame
// (LogFrames.h). Only the active page's frame is open; the two export buttons work on it.
// A normal window (form type 2, plain style) of the main window.

#include "common/ui/base/DBBaseForm.h"

#include <QList>
#include "platform/ui/DesignerForm.h"
#include "ui_Iktatologkezeles.h"

class TframeLogSelect;

class TFrmIktatologkezeles : public TfrmDBBase, public DesignerForm<Ui::FrmIktatologkezeles> {
    Q_OBJECT
public:
    TFrmIktatologkezeles(QObject *AOwner, int nUser, int nType = 2, int nFormStyle = 0);

    // "Settings"/"Alszamtargy" (default "Tárgy"): the sub-number log's subject caption.
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

    // The frame of the active page.
    TframeLogSelect *AktivFrame() const;
    QList<TframeLogSelect *> Framek() const;

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;

private:
    void lapValtas();

    QString m_alszamTargy;
};

// With bOneFrm and such a window open under pOwner, brings it to the front; otherwise creates
// it for the user (form type 2, plain style) and shows it.
TFrmIktatologkezeles *ShowIktatologkezelesFrm(QObject *pOwner, int nUser, bool bOneFrm);
