/*
 * Decides whether the program may go on with the connected database server, and shows a modal
 * window when the server is older than the minimum for its engine. CheckOldDatabaseServer reads
 * the version text, CheckDatabaseServerVersion turns it into a verdict, and the verdict picks the
 * window's page: a warning with days left, or a stop page. On the warning page the user accepts
 * with the check box, waits for the countdown and can then log in. Only that login lets an
 * outdated server through.
 */
#include "common/ui/administration/LowVersionSQLWarning.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "platform/settings/SettingsKey.h"
#include "ui_LowVersionSQLWarning.h"

#include <QDesktopServices>
#include <QEvent>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Counted down by a timer of 1000 ms, so the wait is about 20 seconds.
constexpr unsigned char kCountDownSeconds = 20;

// While not empty, this text replaces the version the server reports.
QString g_serverVersionForTests;

QString enterCaption(int seconds)
{
    return QStringLiteral("Kérem várjon. Belépés %1 másodperc múlva...").arg(seconds);
}

// A click on a link label opens its address.
class LinkOpener : public QObject {
public:
    using QObject::QObject;

protected:
    // Only http and https addresses are opened, so a setting with another scheme, such as a local
    // file, starts nothing. The release is swallowed for a label even when its address is not
    // opened.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            if (auto *label = qobject_cast<QLabel *>(watched)) {
                const QUrl url = QUrl::fromUserInput(label->text());
                const QString scheme = url.scheme().toLower();
                if (url.isValid() && (scheme == u"https" || scheme == u"http"))
                    QDesktopServices::openUrl(url);
                return true;
            }
        return QObject::eventFilter(watched, event);
    }
};

// Without a stored phone number the sentence ends without one, instead of with a dangling colon.
QString supportLine()
{
    const QString phone = SettingsKey::suite().readString(SuiteSettingsSection, SupportPhoneValue).trimmed();
    return phone.isEmpty() ? QStringLiteral("Elakadás esetén kérjük, hívja ügyfélszolgálatunkat.")
                           : QStringLiteral("Elakadás esetén kérjük, hívja ügyfélszolgálatunkat: %1").arg(phone);
}

} // namespace

// An invalid QDate means the engine has no grace period: a server below the minimum goes straight
// to the stop page.
const QList<DatabaseServerRequirement> &DatabaseServerRequirements()
{
    static const QList<DatabaseServerRequirement> list = {
        {Dialect::Kind::SQLite, QStringLiteral("SQLite"), QVersionNumber(3, 35, 0), QDate()},
        {Dialect::Kind::PostgreSQL, QStringLiteral("PostgreSQL"), QVersionNumber(10), QDate()},
    };
    return list;
}

// Takes the first run of digits and dots, so "PostgreSQL 9.6.24 on x86_64" gives 9.6.24 and the
// later digits are ignored. A text without digits gives a null version.
QVersionNumber DatabaseServerVersion(const QString &engineVersionText)
{
    static const QRegularExpression re(QStringLiteral("(\\d+(?:\\.\\d+)*)"));
    const QRegularExpressionMatch m = re.match(engineVersionText);
    return m.hasMatch() ? QVersionNumber::fromString(m.captured(1)) : QVersionNumber();
}

// The first requirement of the engine decides, and an engine missing from the list passes. With
// minimum 10 and found 9.6.24 the server is too old; if the requirement's date is ten days ahead,
// the verdict is a warning with dayRemaining 10. On the date itself the grace period is over.
OldServerVerdict CheckDatabaseServerVersion(Dialect::Kind engine, const QString &engineVersionText, const QDate &today,
                                            const QList<DatabaseServerRequirement> &requirements)
{
    OldServerVerdict verdict;
    verdict.found = DatabaseServerVersion(engineVersionText);
    for (const DatabaseServerRequirement &r : requirements) {
        if (r.engine != engine)
            continue;
        verdict.engineName = r.engineName;
        verdict.minimum = r.minimum;
        // A null version compares lower than every minimum, so it is tested first; an unreadable
        // version counts as acceptable.
        if (verdict.found.isNull() || verdict.found >= r.minimum)
            return verdict;
        verdict.tooOld = true;
        if (r.until.isValid() && today < r.until) {
            verdict.timeWarning = true;
            // At least 1, because today is before the date here.
            verdict.dayRemaining = int(today.daysTo(r.until));
        }
        return verdict;
    }
    return verdict;
}

// The sentence with the versions is added only when both are known. An empty verdict thus gives
// the general text, which the window's constructor uses when it gets no reason.
QString OldServerReasonText(const OldServerVerdict &verdict)
{
    QString versions;
    if (!verdict.minimum.isNull() && !verdict.found.isNull())
        versions = QStringLiteral("A program legalább a(z) %1 %2 verzióját igényli, az Ön kiszolgálója %3 verziójú. \r")
                       .arg(verdict.engineName, verdict.minimum.toString(), verdict.found.toString());
    return QStringLiteral("Az adatbázis kiszolgáló program amit Ön használ, már elavult.\r") + versions
        + QStringLiteral("Ezt a régi adatbázis motort programunk már nem támogatja, mert hiányoznak\r"
                         "belőle a program működéséhez szükséges képességek, \r"
                         "és kompatibilitásban is eltér az újabbaktól.");
}

// True means the program may go on. That covers a missing connection, a server new enough, and an
// exception during the check, so a failed version query does not block the user.
bool CheckOldDatabaseServer(QObject *Sender)
{
    try {
        if (!DataModule1 || !DataModule1->Connected())
            return true;
        QSqlDatabase db = DataModule1->adbOmnira();
        const Dialect &d = Dialect::of(db);
        const QString text = g_serverVersionForTests.isEmpty() ? d.engineVersion(db) : g_serverVersionForTests;
        const OldServerVerdict verdict = CheckDatabaseServerVersion(d.kind(), text, QDate::currentDate());
        if (!verdict.tooOld)
            return true;
        TFLowVersionSQLWarning window(Sender, verdict.dayRemaining, verdict.timeWarning, OldServerReasonText(verdict));
        const int result = window.ShowModal();
        // Result 1 comes from the login button. Requiring timeWarning as well means the stop page
        // yields false however it is closed.
        return verdict.timeWarning && result == 1;
    } catch (const std::exception &) {
        return true;
    }
}

// ---------------------------------------------------------------------------

TFLowVersionSQLWarning::TFLowVersionSQLWarning(QObject *Sender, int ADayRemaining, bool ATimeWarning,
                                               const QString &AReason)
    : QDialog(qobject_cast<QWidget *>(Sender)),
      TimeWarning(ATimeWarning),
      DayRemaining(ADayRemaining),
      Reason(AReason.isEmpty() ? OldServerReasonText(OldServerVerdict()) : AReason)
{
    Ui::TFLowVersionSQLWarning::setupUi(this);

    // One stored address serves both link labels; when it is blank they are hidden.
    const QString address = SettingsKey::suite().readString(SuiteSettingsSection, ServerUpgradePageValue).trimmed();
    auto *links = new LinkOpener(this);
    LBSupport->setText(supportLine());
    for (QLabel *url : {LBUrl, LBUrl2}) {
        url->setText(address);
        url->setVisible(!address.isEmpty());
        url->installEventFilter(links);
    }
    // Measured with the starting caption, whose two-digit number makes it about the longest of the
    // countdown, so the text fits from the first second.
    BLogin->setMinimumWidth(BLogin->fontMetrics().horizontalAdvance(enterCaption(kCountDownSeconds)) + 32);

    // Created stopped; CBElfogadClick starts it.
    TMCountDown = new QTimer(this);
    TMCountDown->setObjectName(QStringLiteral("TMCountDown"));
    TMCountDown->setInterval(1000);

    connect(CBElfogad, &QCheckBox::clicked, this, [this] { CBElfogadClick(); });
    connect(TMCountDown, &QTimer::timeout, this, [this] { TMCountDownTimer(); });
    connect(bMiert1, &QPushButton::clicked, this, [this] { bMiertClick(); });
    connect(bMiert2, &QPushButton::clicked, this, [this] { bMiertClick(); });
    connect(BLogin, &QPushButton::clicked, this, [this] { done(1); });
    // The caller ends the program when the window closes on this page.
    connect(BExit, &QPushButton::clicked, this, [this] { done(IDCANCEL); });

    // Runs last, because it needs the widgets from setupUi and the members set in the initializer
    // list.
    FormCreate();
}

// The window is created on the heap. It gets a parent that deletes it only when Sender is a
// widget; otherwise the caller has to delete it.
TFLowVersionSQLWarning *TFLowVersionSQLWarning::CreateEx(QObject *Sender, int DayRemaining, bool TimeWarning,
                                                         const QString &Reason)
{
    return new TFLowVersionSQLWarning(Sender, DayRemaining, TimeWarning, Reason);
}

// An empty text switches back to the version reported by the server.
void TFLowVersionSQLWarning::SetServerVersionForTests(const QString &engineVersionText)
{
    g_serverVersionForTests = engineVersionText;
}

QString TFLowVersionSQLWarning::ServerVersionForTests()
{
    return g_serverVersionForTests;
}

void TFLowVersionSQLWarning::FormCreate()
{
    PCMain->setCurrentWidget(TimeWarning ? TSWarning : TSStop);
    LBNap->setText(QString::number(DayRemaining));
}

// Works once per window: the check box is disabled at once, so the acceptance cannot be withdrawn
// or the countdown restarted.
void TFLowVersionSQLWarning::CBElfogadClick()
{
    if (TMCountDown->isActive() || !CBElfogad->isEnabled())
        return;
    CBElfogad->setEnabled(false);
    TimeCount = kCountDownSeconds;
    TMCountDown->start();
    BLogin->setVisible(true);
    BLogin->setText(enterCaption(TimeCount));
}

// The first tick shows 19 and the twentieth reaches 0. That same tick stops the timer and enables
// the login button, so there is no extra second at zero.
void TFLowVersionSQLWarning::TMCountDownTimer()
{
    if (TimeCount > 0) {
        --TimeCount;
        BLogin->setText(enterCaption(TimeCount));
    }
    if (TimeCount == 0) {
        TMCountDown->stop();
        BLogin->setText(QStringLiteral("Belépés a Kalvora-be"));
        BLogin->setEnabled(true);
    }
}

// Shared by the "why" buttons bMiert1 and bMiert2, which show the same reason.
void TFLowVersionSQLWarning::bMiertClick()
{
    ShowInformationMessage(Reason);
}
