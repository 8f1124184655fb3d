#pragma once
// TfrmMainPenzugyPropertySheet "Pénzügy - Tulajdonságok": the payments program's settings sheet,
// the general sheet (bit 1) with, for bit 2, the pages "Pénzügy", "PEK", "OTP", "Titkosítás
// (pekdes)" and "Speciális", and "Szervezet" for the holders of right 33.
//
// The database parameters (PenzugyPSService.h) are read when the sheet is created and written
// by OK in one transaction, unless an id is refused (the sheet then stays open). The settings
// are the program key's "Settings": PEKDESPath, PEKDESTemp, PEKDESCommand, PEKDESExtension,
// PEKDESWaitFor, CommandTimeOut_1 (30 when missing), TAMOGATASSZOCKiegerszites, read at creation
// and written by OK, the track bar's value also as COMMANDTIMEOUT. "Mégse" writes nothing.
//
// "Alkalmaz" on "Szervezet" writes the organisation type for every workstation at once, after
// the question, with an audit row: it stays written whatever closes the sheet.

#include "common/ui/base/PropertySheet.h"
#include "platform/ui/DesignerForm.h"
#include "ui_MainPenzugyPropertySheet.h"

class TfrmMainPenzugyPropertySheet : public TfrmPropertySheet, public DesignerForm<Ui::TfrmMainPenzugyPropertySheet> {
    Q_OBJECT
public:
    TfrmMainPenzugyPropertySheet(QObject *AOwner, int PSType, int nUser);

    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

    int UserID() const { return m_nUser; }

    // "---" beside the output folder and the work folder: a folder chooser; beside the program:
    // a file dialog.
    void AdatKuldesPathValasztas();
    void PEKDESTempValasztas();
    void PEKDESPathValasztas();
    // "Utolsó parancs...": the last command line run, as a message.
    void UtolsoParancs();
    // "Alkalmaz": the organisation type for every workstation, after the question.
    void Alkalmaz();

protected:
    void FormCreate(QObject *Sender) override;
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;

private:
    bool penzugyLapok() const { return (m_nType & 2) != 0; }
    // OK: the parameters written; false (the sheet stays) after a refusal or a failure.
    bool parameterekIrasa();

    int m_nUser = 0;
};

// The sheet for the page set and the user, shown modally and freed; the modal result (1 OK,
// 2 Cancel). The main window calls it with page set 3.
int ShowMainPenzugyPropertySheet(QWidget *owner, int pageSet, int nUser);
