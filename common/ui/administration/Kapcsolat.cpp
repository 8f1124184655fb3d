/*
 * Keeps one connection string in step with the dialog's input fields, with m_szText as the only
 * copy that is tested and returned. Typing runs fieldsChanged, which rebuilds the string with
 * textFromFields and hands it to setText, and that refreshes the masked line, the title and the OK
 * button. Loading goes the other way: loadFields splits a string into the fields of the current
 * source kind, so m_nSource has to be set before it runs. Switching the kind swaps m_szText with
 * the text kept for the other kind.
 */
#include "common/ui/administration/Kapcsolat.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/lib/Kodolas.h"
#include "platform/data/ConnectionString.h"
#include "ui_Kapcsolat.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QIntValidator>
#include <QLocale>

namespace {

// The fixed length keeps the shown line from giving away how long the password is.
const QString PasswordMask = QStringLiteral("*****");

} // namespace

bool TestConnectionString(const QString &szConnection)
{
    // The wait cursor is taken off before the result is told, so the message box appears with the
    // normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ConnectionCheck check = CheckConnectionString(szConnection);
    QApplication::restoreOverrideCursor();

    if (check.connected)
        ShowInformationMessage(QStringLiteral("A kapcsolat vizsgálata sikeres."));
    else if (check.error.isEmpty())
        ShowErrorMessage(QStringLiteral("Nem sikerült a kapcsolat vizsgálata!"));
    else
        ShowErrorMessage(QStringLiteral("Nem sikerült a kapcsolat vizsgálata!\rHiba: ") + check.error);
    return check.connected;
}

// ---------------------------------------------------------------------------
// The dialog

TfrmKapcsolat::TfrmKapcsolat(QObject *pOwner, const QString &szConnection)
    : TfrmBase(pOwner, 0, 0),
      m_szConnection(szConnection)
{
    Ui::TfrmKapcsolat::setupUi(this);
    SetBorderStyle(bsDialog);

    ActionList1->addActions({aConnection, aFileConnection});
    // A button shows the icon text, which would drop the "..." of the caption.
    aConnection->setIconText(QStringLiteral("..."));
    aFileConnection->setIconText(QStringLiteral("..."));
    connect(aConnection, &QAction::triggered, this, [this] { aConnectionExecute(); });
    connect(aFileConnection, &QAction::triggered, this, [this] { aFileConnectionExecute(); });

    // The button ids double as m_nSource values and as page indexes of pcForras. idClicked comes
    // from user clicks only, so the setChecked calls in FormCreate do not trigger a swap of the
    // texts.
    auto *group = new QButtonGroup(rgAktivSource);
    group->addButton(rbKapcsolatFajl, 0);
    group->addButton(rbAdatbazisKapcsolat, 1);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { rgAktivSourceClick(id); });

    // The C locale makes the range check read the port the same way whatever the user's locale is.
    auto *portValidator = new QIntValidator(1, 65535, edPort);
    portValidator->setLocale(QLocale::c());
    edPort->setValidator(portValidator);

    // textEdited is sent for typing but not for setText, so code that fills a field has to call
    // fieldsChanged itself when the string should follow.
    for (QLineEdit *e : {edFajl, edKiszolgalo, edPort, edAdatbazis, edFelhasznalo, edJelszo})
        connect(e, &QLineEdit::textEdited, this, [this] { fieldsChanged(); });

    // Tests m_szText, which holds the real password, and not the masked line on screen.
    connect(btnEllenorzes, &QPushButton::clicked, this, [this] { TestConnectionString(m_szText); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
}

void TfrmKapcsolat::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    // Saved before the first setText, because leDatabaseChange builds each title from this base
    // text.
    m_szCaptionTmp = windowTitle();
    m_wsConnectionTmp.clear();
    // A file database starts on its own kind; everything else on the server kind.
    m_nSource = ConnectionString::parse(m_szConnection).engine == ConnectionString::Engine::SQLite ? 0 : 1;
    rbKapcsolatFajl->setChecked(m_nSource == 0);
    rbAdatbazisKapcsolat->setChecked(m_nSource == 1);
    bindSourceButton();
    setText(m_szConnection);
    loadFields(m_szText);
}

// Every change of the string passes through here. Only the displayed copy is masked, and an empty
// password stays empty, so the line still shows that none is given.
void TfrmKapcsolat::setText(const QString &text)
{
    m_szText = text;
    leDatabase->setText(
        mapConnectionPassword(text, [](const QString &pw) { return pw.isEmpty() ? pw : PasswordMask; }));
    // Brings the start of a long string into view instead of its end.
    leDatabase->setCursorPosition(0);
    leDatabaseChange();
}

// An empty string disables OK. The title is built from the saved base each time, so the bracketed
// source does not pile up with every keystroke.
void TfrmKapcsolat::leDatabaseChange()
{
    const bool hasText = !m_szText.isEmpty();
    btnOK->setEnabled(hasText);
    QString caption = m_szCaptionTmp;
    if (hasText) {
        caption += QStringLiteral(" - [%1] %2")
                       .arg(GetParamFromStr(m_szText, QStringLiteral("Data Source"), QStringLiteral(";")),
                            GetParamFromStr(m_szText, QStringLiteral("Initial Catalog"), QStringLiteral(";")));
    }
    setWindowTitle(caption);
}

// Points the "..." button and the visible page at the current kind; call it after every change of
// m_nSource.
void TfrmKapcsolat::bindSourceButton()
{
    sbtnDatabase->setDefaultAction(m_nSource == 0 ? aFileConnection : aConnection);
    pcForras->setCurrentIndex(m_nSource);
}

void TfrmKapcsolat::rgAktivSourceClick(int index)
{
    // A click on the kind already chosen must not swap, or the current text would be exchanged for
    // the other kind's.
    if (index == m_nSource)
        return;
    m_nSource = index;
    bindSourceButton();
    // With text A on the server kind and nothing kept, a click on the file kind shows an empty
    // string and keeps A; clicking back shows A again.
    const QString other = m_wsConnectionTmp;
    m_wsConnectionTmp = m_szText;
    setText(other);
    loadFields(other);
}

// Fills only the fields of the current kind and leaves m_szText alone. A stored password shown
// here therefore enters the string only with the user's next edit.
void TfrmKapcsolat::loadFields(const QString &text)
{
    m_bLoading = true;
    const ConnectionString cs = ConnectionString::parse(text);
    if (m_nSource == 0) {
        edFajl->setText(cs.dataSource);
    } else {
        // Splits at the last colon: "db1:5432" gives host "db1" and port "5432", while "db1"
        // leaves the port empty.
        const int colon = cs.dataSource.lastIndexOf(QLatin1Char(':'));
        edKiszolgalo->setText(colon < 0 ? cs.dataSource : cs.dataSource.left(colon));
        edPort->setText(colon < 0 ? QString() : cs.dataSource.mid(colon + 1));
        edAdatbazis->setText(cs.initialCatalog);
        edFelhasznalo->setText(cs.userId);
        // A string without a password entry shows the stored password.
        edJelszo->setText(ConnectionString::parse(ReadStoredConnectionText(text)).password);
    }
    m_bLoading = false;
}

// Returns an empty string when nothing is entered for the current kind, which in turn disables OK.
// One filled server field is enough for a string: port 5432 alone gives the data source ":5432",
// which loadFields splits back the same way.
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
    // Not trimmed like the other fields, since spaces can be part of a password.
    cs.password = edJelszo->text();
    return cs.toString();
}

void TfrmKapcsolat::fieldsChanged()
{
    if (!m_bLoading)
        setText(textFromFields());
}

void TfrmKapcsolat::aConnectionExecute()
{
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
    // A cancelled file dialog returns an empty name; the current file stays.
    if (chosen.isEmpty())
        return;
    // setText sends no textEdited, so the string is rebuilt by the explicit call.
    edFajl->setText(chosen);
    fieldsChanged();
}

void TfrmKapcsolat::btnOKClick()
{
    // The string form cannot carry a ";" inside a value.
    for (QLineEdit *e : {edFajl, edKiszolgalo, edPort, edAdatbazis, edFelhasznalo, edJelszo}) {
        // True for edFajl on the file kind and for the other five fields on the server kind, so
        // leftovers of the kind not in use cannot block OK.
        const bool used = (m_nSource == 0) == (e == edFajl);
        if (used && e->text().contains(QLatin1Char(';'))) {
            ShowWarningMessage(QStringLiteral("A kapcsolat adatai nem tartalmazhatnak pontosvesszőt (;)!"));
            e->setFocus();
            return;
        }
    }
    SetModalResult(IDOK);
}

// szConnection is written on OK only; after a cancel the caller still has its original string.
int ShowConnectionDlg(QObject *pOwner, QString &szConnection)
{
    FormPtr<TfrmKapcsolat> form(CreateForm<TfrmKapcsolat>(pOwner, szConnection));
    const int result = form->ShowModal();
    if (result == IDOK)
        szConnection = form->ConnectionText();
    return result;
}
