#pragma once
// A one-line text input with a caption and a prompt, at most a given number of characters (the
// invoice-number prefix, for one).

#include "common/ui/base/BaseForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "platform/ui/DesignerForm.h"
#include "ui_InputString.h"

class TfrmInputString : public TfrmBase, public DesignerForm<Ui::TfrmInputString> {
    Q_OBJECT
public:
    // maxLength 0 or less: no limit.
    TfrmInputString(QObject *AOwner, const QString &prompt, const QString &caption, const QString &text, int maxLength);

protected:
    void FormCreate(QObject *Sender) override;
};

// Shows the input modally; OK puts the edit's text into text and gives true, "Mégsem" leaves
// text as it was and gives false.
bool ShowInputStringDlg(const QString &prompt, const QString &caption, QString &text, int maxLength);
