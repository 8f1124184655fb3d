/*
 * Lets the user pick a database connection and hands it back as one semicolon-separated string,
 * with a helper that tries such a string out. TfrmKapcsolat keeps the string in m_szText:
 * loadFields spreads it over the edit fields, and each user edit rebuilds it through
 * textFromFields and setText. A file source and a server source are two modes of the same dialog,
 * and the string of the mode not shown waits in m_wsConnectionTmp. The caller's string changes
 * only when the dialog closes with OK.
 */
#include "common/administration/Kapcsolat.h"

#include "common/lib/CommFunc.h"
#include "common/lib/Kodolas.h"
#include "platform/data/ConnectionString.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// Shown in place of a password in the read-only line. Its fixed length does not reveal how long
// the real password is.
const QString PasswordMask = QStringLiteral("*****");

// Yields the trimmed key of a "key=value" entry. An entry without "=" gives a null string, so a
// lone word "Password" is not taken for a password entry.
QString entryName(const QString &entry)
{
    const int eq = entry.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : entry.left(eq).trimmed();
}

// Gives each test its own connection name. Qt keeps connections in a table by name, and adding a
// second one under the same name would replace the first.
int nextTestNumber()
{
    static int number = 0;
    return ++number;
}

// The reason an opened connection cannot be used, or empty.
QString probe(const QString &connectionName, ConnectionString::Engine engine)
{
    // Passing false stops Qt from opening the connection as a side effect, so a closed one is seen
    // as closed. It then returns empty, and TestConnectionString tells this case apart with its
    // own isOpen check.
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isOpen())
        return QString();
    QSqlQuery q(db);
    // SQLite opens any file lazily: reading its catalogue proves it is a database.
    const QString sql = engine == ConnectionString::Engine::SQLite
        ? QStringLiteral("SELECT count(*) FROM sqlite_master")
        : QStringLiteral("SELECT 1");
    // The query must run and also deliver a row, since opening alone does not show that the
    // database answers.
    if (!q.exec(sql) || !q.next())
        return q.lastError().text().trimmed();
    return QString();
}

} // namespace

// ---------------------------------------------------------------------------
// Helpers

QString mapConnectionPassword(const QString &szConnection, const std::function<QString(const QString &)> &fn)
{
    // Copies the text entry by entry and passes only the value of a Password entry through fn.
    // Order, spacing and separators stay as they were. With a masking fn, "Data
    // Source=x;Password=abc" becomes "Data Source=x;Password=*****".
    QString result;
    qsizetype start = 0;
    // The bound includes size() so that the empty piece after a closing ";" is visited too. For
    // "a;" the starts are 0 and 2, and the ";" is added once, by the first round.
    while (start <= szConnection.size()) {
        qsizetype end = szConnection.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            end = szConnection.size();
        const QString entry = szConnection.mid(start, end - start);
        if (entryName(entry).compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0) {
            // Cuts at the first "=" only, so a password that contains "=" reaches fn whole.
            const int eq = entry.indexOf(QLatin1Char('='));
            result += entry.left(eq + 1) + fn(entry.mid(eq + 1));
        } else {
            result += entry;
        }
        if (end < szConnection.size())
            result += QLatin1Char(';');
        start = end + 1;
    }
    return result;
}

// Opens a throwaway connection, queries it through probe, closes it and reports the outcome in a
// message box. There are three outcomes: success, failure with a reason, and failure without one
// when the connection is not open and no error text was given.
bool TestConnectionString(const QString &szConnection)
{
    const QString text = mapConnectionPassword(szConnection, [](const QString &pw) { return DecodeTextNew(pw); });
    const ConnectionString cs = ConnectionString::parse(text);
    QString error;
    bool connected = false;
    // Override cursors are stacked in Qt, so this needs exactly one matching restore. That comes
    // before the message boxes, which would otherwise appear under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (cs.engine == ConnectionString::Engine::SQLite && !QFileInfo(cs.dataSource).isFile()) {
        // A test never creates a database file.
        error = QStringLiteral("Az adatbázisfájl nem található: %1").arg(cs.dataSource);
    } else {
        const QString name = QStringLiteral("kalvora_kapcsolat_teszt_%1").arg(nextTestNumber());
        if (cs.open(name, &error)) {
            error = probe(name, cs.engine);
            connected = error.isEmpty() && QSqlDatabase::database(name, false).isOpen();
            QSqlDatabase::database(name, false).close();
        }
        // Qt requires that no QSqlDatabase or query object still uses the connection at this
        // point. The ones above are temporaries or locals of probe, so they are gone by now. The
        // removal also runs when open failed.
        QSqlDatabase::removeDatabase(name);
    }
    QApplication::restoreOverrideCursor();

    if (connected)
        ShowInformationMessage(QStringLiteral("A kapcsolat vizsgálata sikeres."));
    else if (error.isEmpty())
        ShowErrorMessage(QStringLiteral("Nem sikerült a kapcsolat vizsgálata!"));
    else
        ShowErrorMessage(QStringLiteral("Nem sikerült a kapcsolat vizsgálata!\rHiba: ") + error);
    return connected;
}

// ---------------------------------------------------------------------------
// The dialog

TfrmKapcsolat::TfrmKapcsolat(QObject *pOwner, const QString &szConnection)
    : TfrmBase(pOwner, 0, 0),
      m_szConnection(szConnection)
{
    setWindowTitle(QStringLiteral("Kapcsolat beállítása"));
    SetBorderStyle(bsDialog);
    resize(520, 360);

    aConnection = ActionList1->addAction(QStringLiteral("aConnection"), QStringLiteral("..."));
    aConnection->setToolTip(QStringLiteral("Kapcsolat beállítás"));
    aFileConnection = ActionList1->addAction(QStringLiteral("aFileConnection"), QStringLiteral("..."));
    aFileConnection->setToolTip(QStringLiteral("Kapcsolat fájl kiválasztás"));
    // A button shows the icon text, which would drop the "..." of the caption.
    aConnection->setIconText(QStringLiteral("..."));
    aFileConnection->setIconText(QStringLiteral("..."));
    connect(aConnection, &QAction::triggered, this, [this] { aConnectionExecute(); });
    connect(aFileConnection, &QAction::triggered, this, [this] { aFileConnectionExecute(); });

    auto *layout = new QVBoxLayout(this);

    gbForras = new QGroupBox(QStringLiteral("Forrás"), this);
    gbForras->setObjectName(QStringLiteral("gbForras"));
    auto *forras = new QVBoxLayout(gbForras);

    rgAktivSource = new QGroupBox(QStringLiteral("Aktív forrás"), gbForras);
    rgAktivSource->setObjectName(QStringLiteral("rgAktivSource"));
    auto *radios = new QHBoxLayout(rgAktivSource);
    rbKapcsolatFajl = new QRadioButton(QStringLiteral("&Kapcsolat fájl"), rgAktivSource);
    rbKapcsolatFajl->setObjectName(QStringLiteral("rbKapcsolatFajl"));
    rbAdatbazisKapcsolat = new QRadioButton(QStringLiteral("&Adatbázis kapcsolat"), rgAktivSource);
    rbAdatbazisKapcsolat->setObjectName(QStringLiteral("rbAdatbazisKapcsolat"));
    radios->addWidget(rbKapcsolatFajl);
    radios->addWidget(rbAdatbazisKapcsolat);
    auto *group = new QButtonGroup(rgAktivSource);
    // The ids are the values of m_nSource, 0 for the file and 1 for the server. They also serve as
    // page indexes of pcForras, so the pages below must be added in this same order.
    group->addButton(rbKapcsolatFajl, 0);
    group->addButton(rbAdatbazisKapcsolat, 1);
    // idClicked comes from user clicks and not from setChecked, so FormCreate can preset the radio
    // buttons without setting off the swap of texts.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { rgAktivSourceClick(id); });
    forras->addWidget(rgAktivSource);

    lbDatabase = new QLabel(QStringLiteral("Adatbázis kapcsolat"), gbForras);
    lbDatabase->setObjectName(QStringLiteral("lbDatabase"));
    forras->addWidget(lbDatabase);
    auto *row = new QHBoxLayout;
    leDatabase = new QLineEdit(gbForras);
    leDatabase->setObjectName(QStringLiteral("leDatabase"));
    // Read-only because it shows a masked copy. The real string is in m_szText and must not be
    // read back from here.
    leDatabase->setReadOnly(true);
    leDatabase->setToolTip(QStringLiteral("Válassza ki az adatbázist!"));
    lbDatabase->setBuddy(leDatabase);
    sbtnDatabase = new QToolButton(gbForras);
    sbtnDatabase->setObjectName(QStringLiteral("sbtnDatabase"));
    row->addWidget(leDatabase, 1);
    row->addWidget(sbtnDatabase);
    forras->addLayout(row);

    pcForras = new QStackedWidget(gbForras);
    pcForras->setObjectName(QStringLiteral("pcForras"));
    auto newEdit = [](QWidget *parent, const char *name) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto *fajlPage = new QWidget(pcForras);
    auto *fajlForm = new QFormLayout(fajlPage);
    edFajl = newEdit(fajlPage, "edFajl");
    fajlForm->addRow(QStringLiteral("Adatbázis fájl:"), edFajl);
    pcForras->addWidget(fajlPage);

    auto *szerverPage = new QWidget(pcForras);
    auto *szerverForm = new QFormLayout(szerverPage);
    edKiszolgalo = newEdit(szerverPage, "edKiszolgalo");
    edPort = newEdit(szerverPage, "edPort");
    // The C locale makes the digits read the same way whatever the user's regional settings are.
    auto *portValidator = new QIntValidator(1, 65535, edPort);
    portValidator->setLocale(QLocale::c());
    edPort->setValidator(portValidator);
    // Only a hint in the empty field: textFromFields leaves the port out when nothing was typed.
    edPort->setPlaceholderText(QStringLiteral("5432"));
    edAdatbazis = newEdit(szerverPage, "edAdatbazis");
    edFelhasznalo = newEdit(szerverPage, "edFelhasznalo");
    edJelszo = newEdit(szerverPage, "edJelszo");
    edJelszo->setEchoMode(QLineEdit::Password);
    szerverForm->addRow(QStringLiteral("Kiszolgáló:"), edKiszolgalo);
    szerverForm->addRow(QStringLiteral("Port:"), edPort);
    szerverForm->addRow(QStringLiteral("Adatbázis:"), edAdatbazis);
    szerverForm->addRow(QStringLiteral("Felhasználó:"), edFelhasznalo);
    szerverForm->addRow(QStringLiteral("Jelszó:"), edJelszo);
    pcForras->addWidget(szerverPage);
    forras->addWidget(pcForras);
    layout->addWidget(gbForras);

    // textEdited fires for typing but not for setText, so filling the fields from code does not
    // rebuild the string. Code that sets a field on the user's behalf has to call fieldsChanged
    // itself.
    for (QLineEdit *e : {edFajl, edKiszolgalo, edPort, edAdatbazis, edFelhasznalo, edJelszo})
        connect(e, &QLineEdit::textEdited, this, [this] { fieldsChanged(); });

    auto *buttons = new QHBoxLayout;
    btnEllenorzes = new QPushButton(QStringLiteral("Kapcsolat ellenőrzése"), this);
    btnEllenorzes->setObjectName(QStringLiteral("btnEllenorzes"));
    // With autoDefault off, this button cannot take over as the default, so Enter keeps meaning
    // OK.
    btnEllenorzes->setAutoDefault(false);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnMegse = new QPushButton(QStringLiteral("Mégse"), this);
    btnMegse->setObjectName(QStringLiteral("btnMegse"));
    btnMegse->setAutoDefault(false);
    buttons->addWidget(btnEllenorzes);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMegse);
    layout->addLayout(buttons);

    // Reads m_szText at the moment of the click, so the test covers the current edits, not the
    // string the dialog was opened with.
    connect(btnEllenorzes, &QPushButton::clicked, this, [this] { TestConnectionString(m_szText); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
}

// Fills the dialog from the string given to the constructor. The caption has to be saved first
// because setText rebuilds the window title from it, and m_nSource has to be set before
// loadFields, which uses it to choose the fields.
void TfrmKapcsolat::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    m_szCaptionTmp = windowTitle();
    m_wsConnectionTmp.clear();
    // A file database starts on its own kind; everything else on the server kind.
    m_nSource = ConnectionString::parse(m_szConnection).engine == ConnectionString::Engine::SQLite ? 0 : 1;
    rbKapcsolatFajl->setChecked(m_nSource == 0);
    rbAdatbazisKapcsolat->setChecked(m_nSource == 1);
    bindSourceButton();
    // The string is stored as it came and is not rebuilt until the user edits a field, picks a
    // file or changes the source.
    setText(m_szConnection);
    loadFields(m_szText);
}

// The one place where m_szText changes, which keeps the masked line, the OK button and the window
// title in step with it.
void TfrmKapcsolat::setText(const QString &text)
{
    m_szText = text;
    leDatabase->setText(
        mapConnectionPassword(text, [](const QString &pw) { return pw.isEmpty() ? pw : PasswordMask; }));
    // A long string would otherwise be scrolled to its end, hiding the beginning.
    leDatabase->setCursorPosition(0);
    leDatabaseChange();
}

void TfrmKapcsolat::leDatabaseChange()
{
    const bool hasText = !m_szText.isEmpty();
    btnOK->setEnabled(hasText);
    // Starts from the saved caption each time, so the bracketed suffix is replaced and does not
    // pile up with every edit.
    QString caption = m_szCaptionTmp;
    if (hasText) {
        caption += QStringLiteral(" - [%1] %2")
                       .arg(GetParamFromStr(m_szText, QStringLiteral("Data Source"), QStringLiteral(";")),
                            GetParamFromStr(m_szText, QStringLiteral("Initial Catalog"), QStringLiteral(";")));
    }
    setWindowTitle(caption);
}

void TfrmKapcsolat::bindSourceButton()
{
    // The default action gives the button its text, tooltip and click behaviour, so one button
    // serves both sources.
    sbtnDatabase->setDefaultAction(m_nSource == 0 ? aFileConnection : aConnection);
    pcForras->setCurrentIndex(m_nSource);
}

void TfrmKapcsolat::rgAktivSourceClick(int index)
{
    // Clicking the radio button that is already on also arrives here. Without this return the two
    // texts would be swapped although the source stayed the same.
    if (index == m_nSource)
        return;
    m_nSource = index;
    bindSourceButton();
    // Swaps the current text with the parked one, so each source gets its own entries back when
    // the user returns to it. At the first switch the parked text is empty, which clears the
    // fields and disables OK.
    const QString other = m_wsConnectionTmp;
    m_wsConnectionTmp = m_szText;
    setText(other);
    loadFields(other);
}

void TfrmKapcsolat::loadFields(const QString &text)
{
    m_bLoading = true;
    const ConnectionString cs = ConnectionString::parse(text);
    if (m_nSource == 0) {
        edFajl->setText(cs.dataSource);
    } else {
        // Splits at the last colon: "db1:5433" gives host "db1" and port "5433", while "db1" alone
        // leaves the port empty.
        const int colon = cs.dataSource.lastIndexOf(QLatin1Char(':'));
        edKiszolgalo->setText(colon < 0 ? cs.dataSource : cs.dataSource.left(colon));
        edPort->setText(colon < 0 ? QString() : cs.dataSource.mid(colon + 1));
        edAdatbazis->setText(cs.initialCatalog);
        edFelhasznalo->setText(cs.userId);
        edJelszo->setText(DecodeTextNew(cs.password));
    }
    m_bLoading = false;
}

// Builds the string from the fields of the active source alone. When these are all blank it
// returns a null string instead of one with empty entries, and leDatabaseChange then disables OK.
QString TfrmKapcsolat::textFromFields() const
{
    ConnectionString cs;
    if (m_nSource == 0) {
        if (edFajl->text().trimmed().isEmpty())
            return QString();
        cs.engine = ConnectionString::Engine::SQLite;
        cs.provider = QStringLiteral("SQLite");
        cs.dataSource = edFajl->text().trimmed();
        return cs.toString();
    }
    const QString host = edKiszolgalo->text().trimmed();
    const QString port = edPort->text().trimmed();
    if (host.isEmpty() && port.isEmpty() && edAdatbazis->text().trimmed().isEmpty()
        && edFelhasznalo->text().trimmed().isEmpty() && edJelszo->text().isEmpty())
        return QString();
    cs.engine = ConnectionString::Engine::PostgreSQL;
    cs.provider = QStringLiteral("PostgreSQL");
    cs.dataSource = port.isEmpty() ? host : host + QLatin1Char(':') + port;
    cs.initialCatalog = edAdatbazis->text().trimmed();
    cs.userId = edFelhasznalo->text().trimmed();
    // Unlike the other fields the password is not trimmed, since spaces at its ends may belong to
    // it.
    cs.password = edJelszo->text();
    return cs.toString();
}

void TfrmKapcsolat::fieldsChanged()
{
    // While loadFields is filling the fields they are a mix of old and new values, and a string
    // built from them would overwrite m_szText.
    if (!m_bLoading)
        setText(textFromFields());
}

void TfrmKapcsolat::aConnectionExecute()
{
    // Reached through the source button only while the server source is active, so the page shown
    // still agrees with m_nSource.
    pcForras->setCurrentIndex(1);
    edKiszolgalo->setFocus();
}

void TfrmKapcsolat::aFileConnectionExecute()
{
    const QString current = edFajl->text().trimmed();
    // An existing file or the name of a new one: the program creates a new database.
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Kapcsolat fájl kiválasztás"), current,
        QStringLiteral("SQLite adatbázis (*.db *.sqlite *.sqlite3);;Minden fájl (*)"), nullptr,
        QFileDialog::DontConfirmOverwrite);
    // Empty means the user cancelled, and the earlier path stays.
    if (chosen.isEmpty())
        return;
    // setText does not emit textEdited, so the string has to be rebuilt explicitly.
    edFajl->setText(chosen);
    fieldsChanged();
}

void TfrmKapcsolat::btnOKClick()
{
    // The string form cannot carry a ";" inside a value.
    for (QLineEdit *e : {edFajl, edKiszolgalo, edPort, edAdatbazis, edFelhasznalo, edJelszo}) {
        // True for edFajl when the source is the file, and for the other five fields when it is
        // the server. Fields of the hidden page are not part of the string and must not block OK.
        const bool used = (m_nSource == 0) == (e == edFajl);
        if (used && e->text().contains(QLatin1Char(';'))) {
            ShowWarningMessage(QStringLiteral("A kapcsolat adatai nem tartalmazhatnak pontosvesszőt (;)!"));
            e->setFocus();
            return;
        }
    }
    SetModalResult(IDOK);
}

// Runs the dialog modally and returns its result. szConnection is both input and output, and on
// any result other than IDOK it keeps its old value.
int ShowConnectionDlg(QObject *pOwner, QString &szConnection)
{
    FormPtr<TfrmKapcsolat> form(CreateForm<TfrmKapcsolat>(pOwner, szConnection));
    const int result = form->ShowModal();
    if (result == IDOK)
        szConnection = form->ConnectionText();
    return result;
}
