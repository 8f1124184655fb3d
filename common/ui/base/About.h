#pragma once
// The about box: the program's name, version, build and copyright line as the program's own
// version resource states them (common/base/Version.h).

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPushButton>

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QObject *pOwner = nullptr);

    QFrame *Panel1 = nullptr;
    QLabel *ProgramIcon = nullptr;
    QLabel *lProductName = nullptr;
    QLabel *lVersion = nullptr;
    QLabel *lBuild = nullptr;
    QLabel *lCopyright = nullptr;
    QFrame *Panel2 = nullptr; // the operator's contact lines; empty
    QPushButton *OKButton = nullptr;

    // Results: 1 OK ("Bezárás"), 2 when closed otherwise.
    void reject() override;

protected:
    void FormCreate();
};

// The "Verzió " and "Build " prefixes of the box.
inline const QString AboutVersionPrefix = QStringLiteral("Verzió ");
inline const QString AboutBuildPrefix = QStringLiteral("Build ");
