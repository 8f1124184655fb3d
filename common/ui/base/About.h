#pragma once
// The about box: the program's name, version, build and copyright line as the program's own
// version resource states them (common/base/Version.h).

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include "platform/ui/DesignerForm.h"
#include "ui_About.h"

class TfrmAbout : public QDialog, public DesignerForm<Ui::TfrmAbout> {
    Q_OBJECT
public:
    explicit TfrmAbout(QObject *pOwner = nullptr);

    // Results: 1 OK ("Bezárás"), 2 when closed otherwise.
    void reject() override;

protected:
    void FormCreate();
};

// The "Verzió " and "Build " prefixes of the box.
inline const QString AboutVersionPrefix = QStringLiteral("Verzió ");
inline const QString AboutBuildPrefix = QStringLiteral("Build ");
