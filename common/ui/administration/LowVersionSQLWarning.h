#pragma once
// The old database server warning. At start the main window compares the database engine's
// version with the lowest one the program needs (CheckOldDatabaseServer): an engine that is
// too old gets the notice window. Its first page (time remains) lets the user enter after
// accepting the notice and a twenty-second countdown; its second page (time is over) only
// offers to quit.
//
// The lowest versions follow from what the program asks of the engine: SQLite 3.35 (RETURNING),
// PostgreSQL 10 (identity columns, ICU collations). A requirement may carry a date until which
// an older engine is still let in with the notice; the built-in ones carry none.

#include "platform/data/Dialect.h"

#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include "platform/ui/DesignerForm.h"
#include "ui_LowVersionSQLWarning.h"

// Suite settings (section "Settings"), filled by the installation: the address of the engine
// upgrade description and the support telephone number.
inline const QString ServerUpgradePageValue = QStringLiteral("AdatbazisFrissitesLeiras");
inline const QString SupportPhoneValue = QStringLiteral("TamogatasTelefon");

struct DatabaseServerRequirement {
    Dialect::Kind engine = Dialect::Kind::SQLite;
    QString engineName; // "SQLite", "PostgreSQL"
    QVersionNumber minimum; // the lowest version the program works with
    QDate until; // an older engine is let in (with the notice) before this date
};

// The program's requirements, one per engine.
const QList<DatabaseServerRequirement> &DatabaseServerRequirements();

struct OldServerVerdict {
    bool tooOld = false; // the notice is shown
    bool timeWarning = false; // its first page: the user may still enter
    int dayRemaining = 0;
    QString engineName;
    QVersionNumber found;
    QVersionNumber minimum;
};

// The version in an engine's version text ("SQLite 3.40.1", "PostgreSQL 15.5 (Debian ...) on
// ..."): the first number with its dotted parts; null when there is none.
QVersionNumber DatabaseServerVersion(const QString &engineVersionText);
// The verdict on an engine version text; a text without a version is not judged too old.
OldServerVerdict CheckDatabaseServerVersion(
    Dialect::Kind engine, const QString &engineVersionText, const QDate &today,
    const QList<DatabaseServerRequirement> &requirements = DatabaseServerRequirements());
// The text of "Miért kell frissíteni?" for a verdict.
QString OldServerReasonText(const OldServerVerdict &verdict);

// The start's check on DataModule1's connection: shows the notice modally when the engine is
// too old. False when the program must end (the time is over, or the user did not enter);
// true otherwise, also when the check itself fails.
bool CheckOldDatabaseServer(QObject *Sender);

class TFLowVersionSQLWarning : public QDialog, public DesignerForm<Ui::TFLowVersionSQLWarning> {
    Q_OBJECT
public:
    // Keeps the two values and builds the window (first page when ATimeWarning); the caller
    // shows it modally; the result 1 means the user entered. AReason is the text of "Miért kell
    // frissíteni?" (a general one when empty).
    TFLowVersionSQLWarning(QObject *Sender, int ADayRemaining, bool ATimeWarning, const QString &AReason = QString());
    static TFLowVersionSQLWarning *CreateEx(QObject *Sender, int DayRemaining, bool TimeWarning,
                                            const QString &Reason = QString());
    // exec(): 1 when the user entered.
    int ShowModal() { return exec(); }

    // Test hook: the engine version text CheckOldDatabaseServer judges instead of the
    // connection's (empty: the connection's).
    static void SetServerVersionForTests(const QString &engineVersionText);
    static QString ServerVersionForTests();

    bool TimeWarning = false;
    unsigned char TimeCount = 0;
    int DayRemaining = 0;
    QString Reason;

    // Design
    QTimer *TMCountDown = nullptr;

    void CBElfogadClick();
    void TMCountDownTimer();
    void bMiertClick();

private:
    void FormCreate();
};
