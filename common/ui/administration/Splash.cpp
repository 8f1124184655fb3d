/*
 * Runs the modal window where a connection is picked before a program opens its database, and
 * writes and parses the connection list file. FormCreate fills the office list and then reads the
 * settings, which loads the stored strings into the working copy Connections; testing and editing
 * act on that copy. An office entry carries its connection index, and that index, not the row,
 * looks up the string. Opening hands the choice over through the shared programIdentity object and
 * sets the modal result, from which the write branch of SerializeRegIniFile decides whether
 * connections are stored. ShowSplashDlg wraps this and quits the application on any result but OK.
 */
#include "common/ui/administration/Splash.h"

#include "common/ui/administration/Kapcsolat.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/Version.h"
#include "common/ui/base/Wait.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/lib/Kodolas.h"
#include "platform/files/CodePage.h"
#include "platform/process/Process.h"
#include "ui_Splash.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

QString IDS_RI_CONNECTION_SECTION_FULL_PATH = QStringLiteral(
    "[HKEY_CURRENT_USER\\Software\\Kalvora\\Settings\\Kapcsolatok]");

namespace {

const QString ConnectionSection = QStringLiteral("[HKEY_CURRENT_USER\\Software\\Kalvora\\Settings\\Kapcsolatok]");
const QString ConnectionValueName = QStringLiteral("ConnectionString");
const QString NoConnectionString = QStringLiteral("Nincs Connection string! Kapcsolat beállítása szükséges!");
const QString NoListInFile = QStringLiteral(
    "A megadott fájl nem tartalmaz a kapcsolatlistára vonatkozó információkat!");

// The password of a string written to the list file: in the scrambled form the data module
// stores (kept when it is in that form already).
QString passwordForFile(const QString &password)
{
    // An empty password stays empty instead of becoming a scrambled empty text.
    if (password.isEmpty())
        return password;
    bool scrambled = false;
    // Called only for its flag; the decoded text is dropped. Without this test a password already
    // in scrambled form would be scrambled a second time.
    DecodeTextNew(password, scrambled);
    return scrambled ? password : CodeTextNew(password);
}

} // namespace

// ---------------------------------------------------------------------------
// The connection list file

QByteArray ConnectionListFileContent(const QStringList &connections)
{
    QString text = QStringLiteral("REGEDIT4\r\n\r\n") + ConnectionSection + QStringLiteral("\r\n");
    // The number in the value name is the position in the list, so the names run from 0 without
    // gaps and reading the file back gives the same indexes.
    for (int n = 0; n < connections.size(); ++n) {
        const QString value = mapConnectionPassword(connections[n], passwordForFile);
        text += QLatin1Char('"') + ConnectionValueName + QString::number(n) + QStringLiteral("\"=\"") + value
            + QStringLiteral("\"\r\n");
    }
    text += QStringLiteral("\r\n");
    return encodeCodePage(text, CodePage::CP1250);
}

// Walks the lines while tracking whether the current section is the connection list's. The two
// empty outcomes differ: no section line gives nullopt, a section without usable values gives an
// empty map.
std::optional<QMap<int, QString>> ReadConnectionListFile(const QByteArray &content)
{
    // At most nine digits are accepted, so the largest number is 999999999 and toInt below cannot
    // overflow. Leading zeros are refused: "ConnectionString7" matches, "ConnectionString07" does
    // not, so two spellings cannot mean the same index.
    static const QRegularExpression valueName(QStringLiteral("^ConnectionString(0|[1-9][0-9]{0,8})$"),
                                              QRegularExpression::CaseInsensitiveOption);

    const QStringList lines = decodeCodePage(content, CodePage::CP1250).split(QLatin1Char('\n'));
    QMap<int, QString> values;
    bool found = false;
    bool inSection = false;
    for (QString line : lines) {
        // Splitting at the line feed leaves the carriage return of a CRLF file on the line; a file
        // with bare line feeds is read as well.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            // Any other section line switches reading off again. The flag found stays set once the
            // section was seen, even if further sections follow.
            inSection = t.compare(ConnectionSection, Qt::CaseInsensitive) == 0;
            found = found || inSection;
            continue;
        }
        if (!inSection || !t.startsWith(QLatin1Char('"')))
            continue;
        // "name"="value": the value runs to the last quote of the line, taken as written.
        const qsizetype nameEnd = t.indexOf(QLatin1Char('"'), 1);
        // The search starts at 1 to step over the opening quote; a line with no second quote has
        // no complete name and is skipped.
        if (nameEnd < 0)
            continue;
        const QString name = t.mid(1, nameEnd - 1);
        const QString rest = t.mid(nameEnd + 1);
        // The length test is needed because in a rest of just =" the same quote would count as
        // both opening and closing one. The shortest accepted rest is ="" with 3 characters, an
        // empty value.
        if (!rest.startsWith(QStringLiteral("=\"")) || !rest.endsWith(QLatin1Char('"')) || rest.size() < 3)
            continue;
        const QRegularExpressionMatch m = valueName.match(name);
        if (!m.hasMatch())
            continue;
        // Two characters are cut in front and one behind: ="abc" has 6 characters, so mid(2, 3)
        // gives abc. A repeated number replaces the earlier value.
        values.insert(m.captured(1).toInt(), rest.mid(2, rest.size() - 3));
    }
    if (!found)
        return std::nullopt;
    return values;
}

// ---------------------------------------------------------------------------
// Design

TfrmSplash::TfrmSplash(QObject *AOwner)
    : TfrmBase(AOwner, 0, 0)
{
    Ui::TfrmSplash::setupUi(this);
    SetBorderStyle(bsNone);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // The link colours.
    const std::pair<QLabel *, QColor> linkColors[] = {{Label2, Qt::red}, {lbEMail, Qt::blue}, {lbHonlap, Qt::blue}};
    for (const auto &[linkLabel, color] : linkColors) {
        QPalette linkPalette = linkLabel->palette();
        linkPalette.setColor(QPalette::WindowText, color);
        linkLabel->setPalette(linkPalette);
    }

    // Labels and panels have no click signal of their own, so their mouse releases are caught in
    // eventFilter; a widget added there must be listed here too.
    for (QWidget *w :
         {static_cast<QWidget *>(plBejelentkezes), static_cast<QWidget *>(plKilepes), static_cast<QWidget *>(Label2),
          static_cast<QWidget *>(lbEMail), static_cast<QWidget *>(lbHonlap), static_cast<QWidget *>(lAdmin)})
        w->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Fires about one millisecond after showEvent starts it; Timer1Timer stops it again, so each
    // show gives a single repaint.
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    for (QAction *a : {actMegnyitas, actKilepes, actEllenorzes, actBeallitas})
        ActionList1->addAction(a);
    // Return on the main keyboard and Enter on the number pad are different keys in Qt, so both
    // are named.
    actMegnyitas->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    FileOpen1->setText(QStringLiteral("Kapcsolatlista betöltése..."));
    FileSaveAs1->setText(QStringLiteral("Kapcsolatlista mentése..."));
    const QString filter = QStringLiteral("Reg fájlok (*.reg);;Minden fájl (*.*)");
    FileOpen1Dialog.Title = QStringLiteral("Kapcsolatfájl megnyitása...");
    FileOpen1Dialog.Filter = filter;
    FileSaveAs1Dialog.Title = QStringLiteral("Kapcsolatfájl mentése...");
    FileSaveAs1Dialog.Filter = filter;

    connect(actMegnyitas, &QAction::triggered, this, [this] { actMegnyitasExecute(); });
    connect(actKilepes, &QAction::triggered, this, [this] { actKilepesExecute(); });
    connect(actEllenorzes, &QAction::triggered, this, [this] { actEllenorzesExecute(); });
    connect(actBeallitas, &QAction::triggered, this, [this] { actBeallitasExecute(); });

    popupLista = new QMenu(this);
    popupLista->setObjectName(QStringLiteral("popupLista"));
    popupLista->addAction(actEllenorzes);
    popupLista->addAction(actBeallitas);
    popupLista->addSeparator();
    popupLista->addAction(FileOpen1);
    popupLista->addAction(FileSaveAs1);
    // The position arrives in the coordinates of the list's viewport, so it is mapped to the
    // screen from the viewport and not from the list itself.
    connect(lbAdatbazis, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { popupLista->popup(lbAdatbazis->viewport()->mapToGlobal(pos)); });
    // A double click on an entry opens it, as Enter does.
    connect(lbAdatbazis, &QListWidget::itemDoubleClicked, this, [this] { actMegnyitas->trigger(); });
}

void TfrmSplash::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    const ProgramIdentity &identity = programIdentity();

    const bool admin = identity.OffersAdminModeAtStart();
    cAdmin->setVisible(admin);
    lAdmin->setVisible(admin);

    const QString picture = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("main.jpg"));
    // The picture is optional: when it is missing or cannot be loaded, the one from the design
    // stays.
    if (QFileInfo::exists(picture)) {
        QPixmap pixmap;
        if (pixmap.load(picture))
            imgAlso->setPixmap(pixmap);
    }

    IDS_RI_CONNECTION_SECTION_FULL_PATH = ConnectionSection;

    lbAdatbazis->clear();
    for (const OfficeEntry &office : identity.Offices) {
        auto *item = new QListWidgetItem(office.DisplayName, lbAdatbazis);
        // The connection index travels with the entry because it need not equal the row: an office
        // in row 0 with index 3 opens Connections[3].
        item->setData(Qt::UserRole, office.ConnectionIndex);
    }

    // Must come after the list is filled: the read branch of SerializeRegIniFile selects a row and
    // sizes a first connection list from the entries, and does neither while the list is empty.
    OpenRegIniFile(true);
    resize(702, 478);

    const QString title = applicationTitle();
    lbModul->setText(title.isEmpty() ? identity.Title : title);
    showVersion();

    const SettingsKey suite = SettingsKey::suite();
    const QString email = suite.readString(SuiteSettingsSection, SupportEMailValue);
    const QString site = suite.readString(SuiteSettingsSection, SupportWebSiteValue);
    lbEMail->setText(email);
    lbHonlap->setText(site);
    // A contact that is not configured is hidden; the support caption goes only when both are
    // missing.
    lbEMail->setVisible(!email.isEmpty());
    lbHonlap->setVisible(!site.isEmpty());
    lbTamogatas->setVisible(!email.isEmpty() || !site.isEmpty());
}

void TfrmSplash::showVersion()
{
    const VersionResource version = programVersionResource();
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QDateTime modified = program.lastModified();
    // Without a valid file time the label keeps its designed text. The date shown is the last
    // modification of the program file, not a stored build date.
    if (!modified.isValid())
        return;
    LBVerzio->setText(QStringLiteral("Aktuális programverzió: %1.%2 (%3)")
                          .arg(version.Release)
                          .arg(version.Build)
                          .arg(modified.date().toString(QStringLiteral("yyyy.MM.dd"))));
}

void TfrmSplash::showEvent(QShowEvent *event)
{
    TfrmBase::showEvent(event);
    // A disabled widget cannot take the focus, hence the test; with the focus in the list the
    // arrow keys choose an office at once.
    if (lbAdatbazis->isEnabled())
        lbAdatbazis->setFocus();
    Timer1->start();
}

void TfrmSplash::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        actMegnyitas->trigger();
        return;
    case Qt::Key_Escape:
        event->accept();
        actKilepes->trigger();
        return;
    default: TfrmBase::keyPressEvent(event);
    }
}

void TfrmSplash::Timer1Timer()
{
    repaint();
    Timer1->stop();
}

bool TfrmSplash::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts to the release of the left button, so one click acts once. Handled releases are
    // consumed; the rest go to the base form. A click on lAdmin toggles the check box beside it,
    // as its own caption would.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == plBejelentkezes)
            actMegnyitas->trigger();
        else if (watched == plKilepes)
            actKilepes->trigger();
        else if (watched == Label2)
            Label2Click();
        else if (watched == lbEMail)
            lbEMailClick();
        else if (watched == lbHonlap)
            lbHonlapClick();
        else if (watched == lAdmin)
            cAdmin->toggle();
        else
            return TfrmBase::eventFilter(watched, event);
        return true;
    }
    return TfrmBase::eventFilter(watched, event);
}

int TfrmSplash::SelectedConnectionIndex() const
{
    // Gives the index stored by FormCreate, not the row. Callers must test for -1 and compare with
    // the size of Connections, since an office can point beyond the stored strings.
    const QListWidgetItem *item = lbAdatbazis->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

// ---------------------------------------------------------------------------
// Settings

void TfrmSplash::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBase::SerializeRegIniFile(riName, bRead);
    if (bRead) {
        cbNovrest->setChecked(readSuiteNovrest(true));
        cNetKapcs->setChecked(readSuiteInetnelk());
        const int count = lbAdatbazis->count();
        // The stored number is clamped to the existing rows: with 3 entries a stored 7 selects row
        // 2 and a negative one row 0.
        if (count > 0)
            lbAdatbazis->setCurrentRow(qBound(0, readUtolsoAdatbazis(riName), count - 1));

        Connections = readSuiteConnectionStrings();
        if (Connections.isEmpty() && count > 0) {
            // The suite's list is first built from this program's own connection.
            const int k = lbAdatbazis->item(count - 1)->data(Qt::UserRole).toInt();
            const QString own = readProgramConnection(riName);
            // The bound is inclusive so that index k itself exists: if the last office has index
            // 4, five copies are added, 0 to 4.
            for (int i = 0; i <= k; ++i)
                Connections << own;
        }
        return;
    }

    // These two switches are stored before the cancel test, so they are kept even when the user
    // leaves without opening a database.
    writeSuiteNovrest(cbNovrest->isChecked());
    writeSuiteInetnelk(cNetKapcs->isChecked());
    if (ModalResult() == IDCANCEL)
        return;
    // Passwords go to the keyring or the password file, never into the settings.
    QStringList stored;
    QStringList failures;
    for (const QString &connection : std::as_const(Connections)) {
        QString text;
        QString error;
        // The text is appended after a failure too, because positions in stored must match the
        // connection indexes. Equal error messages are collected once, so one cause shared by
        // several connections is reported in a single line.
        if (!StoredConnectionText(connection, text, &error) && !failures.contains(error))
            failures << error;
        stored << text;
    }
    if (!failures.isEmpty())
        ShowErrorMessage(QStringLiteral("A kapcsolat jelszavát nem sikerült a jelszótárba menteni.\n")
                         + failures.join(QLatin1Char('\n')));
    writeSuiteConnectionStrings(stored);
    const int k = SelectedConnectionIndex();
    if (k < 0)
        return;
    writeUtolsoAdatbazis(k, riName);
    // The program's own connection is written only when the chosen index has a string; otherwise
    // its former value stays and the user is told.
    if (k < stored.size())
        writeProgramConnection(stored[k], riName);
    else
        ShowErrorMessage(QStringLiteral("Nincs minden regisztrációhoz kapcsolat bejegyzés! Frissítés szükséges!"));
}

// ---------------------------------------------------------------------------
// Actions

void TfrmSplash::actMegnyitasExecute()
{
    const int k = SelectedConnectionIndex();
    // Covers both no selection (-1) and an office whose index lies beyond the list; the window
    // stays open so that the connection can be set up.
    if (k < 0 || k >= Connections.size()) {
        ShowErrorMessage(NoConnectionString);
        return;
    }
    // This is the shared object, changed in place. SetupMode and Offline are only switched on
    // here, so an unticked box leaves their earlier value, while UpdateWatching follows its box
    // both ways.
    ProgramIdentity &identity = programIdentity();
    if (cAdmin->isChecked())
        identity.SetupMode = true;
    if (cNetKapcs->isChecked())
        identity.Offline = true;
    identity.UpdateWatching = cbNovrest->isChecked();
    const int row = lbAdatbazis->currentRow();
    // Here the row is the right key, since FormCreate adds the entries in the order of Offices.
    // Sorting the list would break this match.
    if (row >= 0 && row < identity.Offices.size())
        identity.SelectedOffice = identity.Offices[row];
    SetModalResult(IDOK);
}

void TfrmSplash::actKilepesExecute()
{
    SetModalResult(IDCANCEL);
}

void TfrmSplash::actEllenorzesExecute()
{
    const int k = SelectedConnectionIndex();
    if (k < 0 || k >= Connections.size()) {
        ShowErrorMessage(NoConnectionString);
        return;
    }
    // Tests the working copy, so a connection just edited can be tried before it is stored.
    TestConnectionString(Connections[k]);
}

void TfrmSplash::actBeallitasExecute()
{
    const int k = SelectedConnectionIndex();
    if (k < 0)
        return;
    // The dialog gets a copy; cancelling it leaves Connections untouched. An index without a
    // string starts from an empty one.
    QString s = k < Connections.size() ? Connections[k] : QString();
    if (ShowConnectionDlg(this, s) != IDOK)
        return;
    if (k < Connections.size())
        Connections[k] = s;
    else
        Connections << s;
}

void TfrmSplash::FileSaveAs1Accept(const QString &fileName)
{
    SaveConnectionList(fileName);
}

void TfrmSplash::FileOpen1Accept(const QString &fileName)
{
    LoadConnectionList(fileName);
}

bool TfrmSplash::SaveConnectionList(const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile file(fileName);
    // The file carries connection strings: readable by its owner only, from the start.
    const bool written = file.open(QIODevice::WriteOnly)
        && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(ConnectionListFileContent(Connections)) >= 0 && file.commit();
    // The chain above stops at its first failing step, so content is written only after the
    // permissions were restricted. Any failure ends here and the temporary file is dropped.
    if (!written) {
        file.cancelWriting();
        ShowErrorMessage(QStringLiteral("Nem sikerült a fájl mentése: %1").arg(fileName));
        return false;
    }
    // Applied once more to the finished file under its final name; a failure here does not change
    // the result.
    QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool TfrmSplash::LoadConnectionList(const QString &fileName)
{
    QFile file(fileName);
    std::optional<QMap<int, QString>> values;
    if (file.open(QIODevice::ReadOnly))
        values = ReadConnectionListFile(file.readAll());
    // A file that cannot be opened and one without the section both arrive here as nullopt and get
    // the same message.
    if (!values) {
        ShowErrorMessage(NoListInFile);
        return false;
    }
    if (ShowConfirmationMessage(QStringLiteral("A fájlban található kapcsolatok felülírják a tárolt kapcsolatlista "
                                               "azonos sorszámú elemeit. Folytatja?"))
        != IDYES)
        return false;
    SettingsKey suite = SettingsKey::suite();
    // Only the numbers present in the file are written: with 0 to 4 stored and 1 and 3 in the
    // file, the strings 0, 2 and 4 stay.
    for (auto it = values->cbegin(); it != values->cend(); ++it)
        suite.writeString(SuiteConnectionsSection, ConnectionValueName + QString::number(it.key()), it.value());
    // Forces the values out now, so that a storage error is noticed before success is reported.
    if (!suite.sync()) {
        ShowErrorMessage(QStringLiteral("Nem sikerült a kapcsolatlista tárolása!"));
        return false;
    }
    ShowInformationMessage(QStringLiteral("A kapcsolatlista betöltése sikeres."));
    return true;
}

// ---------------------------------------------------------------------------
// Support

void TfrmSplash::Label2Click()
{
    const SettingsKey suite = SettingsKey::suite();
    ShowWaitFrm(this, QStringLiteral("Programok letöltése a távsegítséghez..."), QStringLiteral("MS Sans Serif"));
    const QString tool = findExecutable(suite.readString(SuiteSettingsSection, RemoteSupportToolValue));
    // An empty path means no executable was found, and then no start is tried. The tool runs
    // detached, so the chooser does not wait for it to end.
    const bool started = !tool.isEmpty() && startDetached(tool);
    // The wait window is closed on both outcomes, before the warning can appear.
    StopWaiting();
    if (started)
        return;
    ShowWarningMessage(QStringLiteral("Sajnos nem sikerült letölteni a programot."), MB_OK);
    const QString page = suite.readString(SuiteSettingsSection, RemoteSupportPageValue).trimmed();
    // fromUserInput also accepts an address typed without its scheme.
    if (!page.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(page));
}

void TfrmSplash::lbEMailClick()
{
    if (!lbEMail->text().isEmpty())
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + lbEMail->text()));
}

void TfrmSplash::lbHonlapClick()
{
    if (!lbHonlap->text().isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(lbHonlap->text()));
}

// ---------------------------------------------------------------------------

int ShowSplashDlg(QObject *pOwner)
{
    int result = IDCANCEL;
    {
        // The inner block destroys the form before the application is told to quit; only the
        // result outlives it.
        FormPtr<TfrmSplash> form(CreateForm<TfrmSplash>(pOwner));
        result = form->ShowModal();
    }
    // Every other way of closing is reduced to IDCANCEL, so callers need to tell apart just two
    // values.
    if (result != IDOK) {
        result = IDCANCEL;
        QCoreApplication::quit();
    }
    return result;
}
