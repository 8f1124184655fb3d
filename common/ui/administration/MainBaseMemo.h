#pragma once
// The memo message window the main window stops the program with (database or program version
// differs): a caption, read-only lines and a link under them, "Ok" (F12) closes it. It stands in
// for the shared memo message window until that one is built.

#include "common/ui/base/BaseForm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include "platform/ui/DesignerForm.h"
#include "ui_MainBaseMemo.h"

class TfrmMainBaseMemo : public TfrmBase, public DesignerForm<Ui::TfrmMainBaseMemo> {
    Q_OBJECT
public:
    TfrmMainBaseMemo(QObject *AOwner, const QString &caption, const QStringList &content, const QString &link,
                     int height);
};

// Shows the window modally and frees it; returns the memo's text.
QString ShowMainBaseMemo(QObject *AOwner, const QString &caption, const QStringList &content, const QString &link,
                         int height);
