#pragma once
// The what-is-new dialog ("Újdonságok"): the text file shipped beside the program, named like
// the program file with the extension ".txt".

#include "common/ui/base/BaseForm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include "platform/ui/DesignerForm.h"
#include "ui_WhatIsNew.h"

class TfrmWhatIsNew : public TfrmBase, public DesignerForm<Ui::TfrmWhatIsNew> {
    Q_OBJECT
public:
    explicit TfrmWhatIsNew(QObject *AOwner);

protected:
    void FormCreate(QObject *Sender) override;
};

// The program folder + the program file's name + ".txt" ("somarin.txt"); the main window
// offers "Újdonságok..." only when it exists.
QString WhatIsNewFileName();

// Creates the dialog, shows it modally, frees it and returns the modal result.
int ShowWhatIsNewDlg(QObject *pOwner);
