/*
 * Checks whether the connected database server is older than the program needs and, if so, shows a
 * warning window. CheckOldDatabaseServer takes the version text from the open connection, has it
 * compared with the requirements, and returns true when the program may go on. The window has two
 * pages: one for a running grace period, where the user accepts and waits for a countdown before
 * entering, and one where the only way on is to exit. The comparison is kept apart from the window
 * and takes the date and the requirements as parameters.
 */
#include "common/administration/LowVersionSQLWarning.h"

#include "common/base/DataModule.h"
#include "common/base/ProgramIdentity.h"
#include "common/lib/CommFunc.h"
#include "platform/settings/SettingsKey.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Number of one-second ticks between accepting the warning and being allowed to enter.
constexpr unsigned char kCountDownSeconds = 20;

// When not empty, it stands in for the version text the server reports, for the whole process.
QString g_serverVersionForTests;

QString enterCaption(int seconds)
{
    return QStringLiteral("Kérem várjon. Belépés %1 másodperc múlva...").arg(seconds);
}

QLabel *newNamedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The label's text is the address itself, which LinkOpener reads back on a click, so the text must
// stay a plain address. With no address configured the label is hidden.
QLabel *newAddressLabel(QWidget *parent, const char *name, const QString &address)
{
    QLabel *label = newNamedLabel(parent, name, address);
    label->setStyleSheet(QStringLiteral("color: red; text-decoration: underline;"));
    label->setCursor(Qt::PointingHandCursor);
    label->setVisible(!address.isEmpty());
    return label;
}

// A click on a link label opens its address.
class LinkOpener : public QObject {
public:
    using QObject::QObject;

protected:
    // Acts on the release of a mouse button over a label and consumes that event. Everything else
    // goes on to the base class.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            if (auto *label = qobject_cast<QLabel *>(watched)) {
                // fromUserInput also accepts an address typed without a scheme and adds one. The
                // address comes from the settings, so anything that does not end up as http or
                // https, such as a file path, is not opened.
                const QUrl url = QUrl::fromUserInput(label->text());
                const QString scheme = url.scheme().toLower();
                if (url.isValid() && (scheme == u"https" || scheme == u"http"))
                    QDesktopServices::openUrl(url);
                return true;
            }
        return QObject::eventFilter(watched, event);
    }
};

QString supportLine()
{
    // Without a configured phone number the sentence is shown without one, so it does not end in
    // an empty colon.
    const QString phone = SettingsKey::suite().readString(SuiteSettingsSection, SupportPhoneValue).trimmed();
    return phone.isEmpty() ? QStringLiteral("Elakadás esetén kérjük, hívja ügyfélszolgálatunkat.")
                           : QStringLiteral("Elakadás esetén kérjük, hívja ügyfélszolgálatunkat: %1").arg(phone);
}

} // namespace

// Lists the lowest accepted version for each engine. A null last date means no grace period,
// because CheckDatabaseServerVersion gives a time warning only for a valid date. The list is built
// on the first call and shared afterwards.
const QList<DatabaseServerRequirement> &DatabaseServerRequirements()
{
    static const QList<DatabaseServerRequirement> list = {
        {Dialect::Kind::SQLite, QStringLiteral("SQLite"), QVersionNumber(3, 35, 0), QDate()},
        {Dialect::Kind::PostgreSQL, QStringLiteral("PostgreSQL"), QVersionNumber(10), QDate()},
    };
    return list;
}

QVersionNumber DatabaseServerVersion(const QString &engineVersionText)
{
    static const QRegularExpression re(QStringLiteral("(\\d+(?:\\.\\d+)*)"));
    const QRegularExpressionMatch m = re.match(engineVersionText);
    return m.hasMatch() ? QVersionNumber::fromString(m.captured(1)) : QVersionNumber();
}

OldServerVerdict CheckDatabaseServerVersion(Dialect::Kind engine, const QString &engineVersionText, const QDate &today,
                                            const QList<DatabaseServerRequirement> &requirements)
{
    OldServerVerdict verdict;
    verdict.found = DatabaseServerVersion(engineVersionText);
    for (const DatabaseServerRequirement &r : requirements) {
        // The first requirement of the engine decides, and later ones for the same engine are not
        // looked at. An engine without a requirement falls through to the end with tooOld not set.
        if (r.engine != engine)
            continue;
        verdict.engineName = r.engineName;
        verdict.minimum = r.minimum;
        // An unreadable version counts as good enough, so an unexpected version text does not lock
        // the user out. For PostgreSQL with minimum 10, a found 10.4 returns here, while 9.6 goes
        // on as too old.
        if (verdict.found.isNull() || verdict.found >= r.minimum)
            return verdict;
        verdict.tooOld = true;
        // The until date itself is already outside the grace period. With until ten days ahead
        // dayRemaining is 10, on the day before it is 1, and on the day itself no time warning is
        // given.
        if (r.until.isValid() && today < r.until) {
            verdict.timeWarning = true;
            verdict.dayRemaining = int(today.daysTo(r.until));
        }
        return verdict;
    }
    return verdict;
}

QString OldServerReasonText(const OldServerVerdict &verdict)
{
    QString versions;
    // The sentence comparing versions needs both numbers. A default verdict leaves it out, and the
    // window's constructor uses that as its general text when no reason is passed.
    if (!verdict.minimum.isNull() && !verdict.found.isNull())
        versions = QStringLiteral("A program legalább a(z) %1 %2 verzióját igényli, az Ön kiszolgálója %3 verziójú. \r")
                       .arg(verdict.engineName, verdict.minimum.toString(), verdict.found.toString());
    return QStringLiteral("Az adatbázis kiszolgáló program amit Ön használ, már elavult.\r") + versions
        + QStringLiteral("Ezt a régi adatbázis motort programunk már nem támogatja, mert hiányoznak\r"
                         "belőle a program működéséhez szükséges képességek, \r"
                         "és kompatibilitásban is eltér az újabbaktól.");
}

bool CheckOldDatabaseServer(QObject *Sender)
{
    try {
        // Without a connection there is nothing to judge, so the program goes on.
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
        // Only the login button of the grace period page closes the window with 1. After the stop
        // page the answer is false however the window was closed.
        return verdict.timeWarning && result == 1;
    } catch (const std::exception &) {
        // A failure while finding out the version must not keep the user from working, so it
        // counts as passed.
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
    setObjectName(QStringLiteral("FLowVersionSQLWarning"));
    setWindowTitle(QStringLiteral("Üzenet"));
    setModal(true);

    const QString address = SettingsKey::suite().readString(SuiteSettingsSection, ServerUpgradePageValue).trimmed();
    // One filter serves the link labels of both pages. It is a child of the window and so lives as
    // long as they do.
    auto *links = new LinkOpener(this);
    const QString head = QStringLiteral(
        "Elavult az adatbázis szerver. \n"
        "Kérjük az alábbi linken letölthető leírás alapján végezze el a frissítést.\n\n\n");

    PCMain = new QStackedWidget(this);
    PCMain->setObjectName(QStringLiteral("PCMain"));

    // First page: time remains.
    TSWarning = new QWidget(PCMain);
    TSWarning->setObjectName(QStringLiteral("TSWarning"));
    LBText1 = newNamedLabel(TSWarning, "LBText1", head);
    auto *dayLine = new QHBoxLayout;
    dayLine->setSpacing(4);
    dayLine->addWidget(
        newNamedLabel(TSWarning, "LBNapElotte", QStringLiteral("A program ezzel az adatbázis verzióval még")));
    LBNap = newNamedLabel(TSWarning, "LBNap", QString());
    LBNap->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    dayLine->addWidget(LBNap);
    dayLine->addWidget(newNamedLabel(TSWarning, "LBNapUtana", QStringLiteral("napig működik!!! ")));
    dayLine->addStretch();
    LBSupport = newNamedLabel(TSWarning, "LBSupport", supportLine());
    LBUrl = newAddressLabel(TSWarning, "LBUrl", address);
    LBUrl->installEventFilter(links);
    CBElfogad = new QCheckBox(QStringLiteral("Elolvastam, és elfogadom"), TSWarning);
    CBElfogad->setObjectName(QStringLiteral("CBElfogad"));
    BLogin = new QPushButton(TSWarning);
    BLogin->setObjectName(QStringLiteral("BLogin"));
    // Hidden until the user accepts, then visible but disabled during the countdown.
    BLogin->setVisible(false);
    BLogin->setEnabled(false);
    // Sized for the countdown caption with its starting two-digit number, plus some padding, so
    // the button does not change width as the number shrinks.
    BLogin->setMinimumWidth(BLogin->fontMetrics().horizontalAdvance(enterCaption(kCountDownSeconds)) + 32);
    bMiert1 = new QPushButton(QStringLiteral("Miért kell frissíteni?"), TSWarning);
    bMiert1->setObjectName(QStringLiteral("bMiert1"));
    auto *buttons1 = new QHBoxLayout;
    buttons1->addWidget(bMiert1);
    buttons1->addStretch();
    buttons1->addWidget(BLogin);
    auto *page1 = new QVBoxLayout(TSWarning);
    page1->addWidget(LBText1);
    page1->addLayout(dayLine);
    page1->addWidget(LBSupport);
    page1->addWidget(LBUrl);
    page1->addStretch();
    page1->addWidget(CBElfogad);
    page1->addLayout(buttons1);

    // Second page: time is over.
    TSStop = new QWidget(PCMain);
    TSStop->setObjectName(QStringLiteral("TSStop"));
    LBText2 = newNamedLabel(
        TSStop, "LBText2",
        head + QStringLiteral("A program már nem kompatibilis ezzel az adatbázis verzióval, ezért leáll!"));
    LBUrl2 = newAddressLabel(TSStop, "LBUrl2", address);
    LBUrl2->installEventFilter(links);
    BExit = new QPushButton(QStringLiteral("Kilépés"), TSStop);
    BExit->setObjectName(QStringLiteral("BExit"));
    bMiert2 = new QPushButton(QStringLiteral("Miért kell frissíteni?"), TSStop);
    bMiert2->setObjectName(QStringLiteral("bMiert2"));
    auto *buttons2 = new QHBoxLayout;
    buttons2->addWidget(bMiert2);
    buttons2->addStretch();
    buttons2->addWidget(BExit);
    auto *page2 = new QVBoxLayout(TSStop);
    page2->addWidget(LBText2);
    page2->addWidget(LBUrl2);
    page2->addStretch();
    page2->addLayout(buttons2);

    PCMain->addWidget(TSWarning);
    PCMain->addWidget(TSStop);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PCMain);

    TMCountDown = new QTimer(this);
    TMCountDown->setObjectName(QStringLiteral("TMCountDown"));
    TMCountDown->setInterval(1000);

    // Uses clicked, so the countdown starts only from the user's action and not from a change of
    // the check box by code.
    connect(CBElfogad, &QCheckBox::clicked, this, [this] { CBElfogadClick(); });
    connect(TMCountDown, &QTimer::timeout, this, [this] { TMCountDownTimer(); });
    connect(bMiert1, &QPushButton::clicked, this, [this] { bMiertClick(); });
    connect(bMiert2, &QPushButton::clicked, this, [this] { bMiertClick(); });
    connect(BLogin, &QPushButton::clicked, this, [this] { done(1); });
    // The caller ends the program when the window closes on this page.
    connect(BExit, &QPushButton::clicked, this, [this] { done(IDCANCEL); });

    resize(560, 300);
    // Has to come last, as it picks one of the pages and fills LBNap, which must exist by then.
    FormCreate();
}

// The window belongs to Sender only when that is a widget. Otherwise the cast in the constructor
// gives no parent, and the caller has to delete it.
TFLowVersionSQLWarning *TFLowVersionSQLWarning::CreateEx(QObject *Sender, int DayRemaining, bool TimeWarning,
                                                         const QString &Reason)
{
    return new TFLowVersionSQLWarning(Sender, DayRemaining, TimeWarning, Reason);
}

// The text stays in force for later checks until an empty one is set, which brings back the
// server's own version.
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

void TFLowVersionSQLWarning::CBElfogadClick()
{
    // Keeps a second click from restarting the wait. The check box is disabled for good below, so
    // acceptance cannot be withdrawn.
    if (TMCountDown->isActive() || !CBElfogad->isEnabled())
        return;
    CBElfogad->setEnabled(false);
    TimeCount = kCountDownSeconds;
    TMCountDown->start();
    BLogin->setVisible(true);
    // Shows the full number at once, since the first tick comes only a second later.
    BLogin->setText(enterCaption(TimeCount));
}

// Runs once a second. Starting from 20, the first tick shows 19 and the twentieth reaches 0, stops
// the timer and enables the button in the same call.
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

void TFLowVersionSQLWarning::bMiertClick()
{
    // Reason is never empty here, because the constructor replaces an empty one with the general
    // text.
    ShowInformationMessage(Reason);
}
