/*
 * Builds a plain text report on the computer, the installation, the versions, the database and the
 * user, and shows it in a modal dialog. FormCreate empties m_report, lets the sections append to
 * it in display order and then puts the joined lines into the memo in one go; AddOtherInfo runs
 * after that, so a derived form appends to the memo itself. addVersions doubles as the connection
 * test: addDatabase uses DataModule1 unchecked and may run only when it returned true. Lookups
 * that fail for the install folder, the required program version or the user are turned into
 * fallback rows, so the rest of the report still appears.
 */
#include "common/ui/administration/Information.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "database/Schema.h"
#include "platform/data/Dialect.h"
#include "ui_Information.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QStyle>
#include <QSysInfo>
#include <QtGlobal>
#include <cmath>

namespace {

const QString Indent = QStringLiteral("  ");

// Takes the first "model name" entry, which is enough because the file repeats it for each logical
// processor. Where the file or that key does not exist, the build-independent CPU architecture
// such as "x86_64" is returned instead.
QString processorName()
{
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Files under /proc report a size of zero, so the text is read whole instead of looping
        // until atEnd().
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &line : lines) {
            const qsizetype colon = line.indexOf(':');
            // A line such as "model name : Foo CPU" gives the key "model name" and the value "Foo
            // CPU". Blank lines have no colon (-1) and are skipped.
            if (colon > 0 && line.left(colon).trimmed() == "model name")
                return QString::fromUtf8(line.mid(colon + 1).trimmed());
        }
    }
    return QSysInfo::currentCpuArchitecture();
}

// A float as the default float format writes it: shortest exact digits, "." separator.
QString defaultFloatText(double value)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", and 12.0 gives "12".
    // QString::number ignores the user's locale, so the separator stays a dot.
    return QString::number(value, 'g', 15);
}

// A value that must be there; a Null one fails the part it belongs to.
QString requiredText(const QVariant &value)
{
    // EConvertError has to derive from std::exception, because addUser relies on its handler for
    // that type to turn this into the "Nincs." row.
    if (VarIsNull(value))
        throw EConvertError(QStringLiteral("Hiányzó érték."));
    return value.toString();
}

// The database's position within its version: the DBPos parameter where a database keeps
// one, otherwise the number of schema steps applied to it.
double databasePosition(TDataModule1 &dm)
{
    // Presence is tested first, since the -1 default of GetFloatDBParam could not be told from a
    // stored value and the fallback to the schema steps would not be reached.
    if (dm.IsDBParam(QStringLiteral("DBPos")))
        return dm.GetFloatDBParam(QStringLiteral("DBPos"), -1);
    QSqlDatabase db = dm.adbOmnira();
    return Schema::currentVersion(db);
}

} // namespace

QString operatingSystemText()
{
    // The three values go in with one arg() call, so a percent sign in the product name is not
    // taken for a later placeholder.
    return QStringLiteral("%1 (%2 %3)")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion());
}

QString databaseDriverText(const QSqlDatabase &db)
{
    // qVersion() is the version of the Qt library loaded at run time, which may differ from the
    // one compiled against.
    return QStringLiteral("Qt SQL %1 (%2)").arg(QString::fromLatin1(qVersion()), db.driverName());
}

double RequiredDatabaseVersion(const QObject *pOwner)
{
    if (pOwner) {
        const QVariant property = pOwner->property("CONFIG_DB");
        bool ok = false;
        // A missing property yields an invalid QVariant and text such as "abc" fails to convert;
        // both fall through to the file. A text property "3.25" is accepted as 3.25.
        const double value = property.toDouble(&ok);
        if (property.isValid() && ok)
            return value;
    }
    // The path is built from the program's folder, so the result does not depend on the current
    // working directory.
    QFile file(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("config.ini")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" (-1) and lines with an empty key (0). The key is compared
        // without case or surrounding spaces, so "db = 3.25" matches. Section headings are not
        // considered: the first DB line in the file counts, whatever section it stands in.
        if (eq <= 0 || line.left(eq).trimmed().compare(QLatin1String("DB"), Qt::CaseInsensitive) != 0)
            continue;
        try {
            // The first DB line ends the search in either case; an unreadable value gives -1 and
            // no later line is tried.
            return MyStrToFloat(line.mid(eq + 1).trimmed(), -1);
        } catch (const EConvertError &) {
            return -1;
        }
    }
    return -1;
}

TfrmInformation::TfrmInformation(QObject *AOwner, int nUser)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal)
{
    Ui::TfrmInformation::setupUi(this);
    SetBorderStyle(bsDialog);
    ConnectModalButtons();
    pnlTop->setBackgroundRole(QPalette::Base);
    // When the icon theme has no such icon the pixmap is null and the label stays empty.
    imgTop->setPixmap(QIcon::fromTheme(QStringLiteral("dialog-information")).pixmap(32, 32));
}

QStringList TfrmInformation::Lines() const
{
    // Read from the memo and not from m_report, so lines appended by AddOtherInfo are included. An
    // empty memo gives a list holding one empty string.
    return Memo1->toPlainText().split(QLatin1Char('\n'));
}

void TfrmInformation::add(const QString &line)
{
    m_report << line;
}

void TfrmInformation::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    OpenRegIniFile(true);
    m_report.clear();
    addComputer();
    addInstallation();
    // The result guards addDatabase, which dereferences DataModule1 without a check of its own.
    if (addVersions())
        addDatabase();
    addUser();
    // setPlainText replaces the whole content, so AddOtherInfo has to come after it or its lines
    // would be lost.
    Memo1->setPlainText(m_report.join(QLatin1Char('\n')));
    AddOtherInfo();
    // Done last, so the dialog opens at the top of the report even after lines were appended.
    Memo1->moveCursor(QTextCursor::Start);
}

void TfrmInformation::AddOtherInfo()
{
}

void TfrmInformation::addComputer()
{
    // Each section begins with an empty row as its separator, so the report itself starts with one
    // too.
    add(QString());
    add(QStringLiteral("Számítógép információk"));
    add(QStringLiteral("Processor típusa: ") + processorName());
    add(QStringLiteral("Operációs rendszer: ") + operatingSystemText());
}

void TfrmInformation::addInstallation()
{
    add(QString());
    QString folder;
    // A failure to read the folder counts as not installed and must not stop the report.
    try {
        folder = readSuiteInstallDir().trimmed();
    } catch (...) {
        folder.clear();
    }
    // The folder is shown with exactly one added slash when it lacks one: "/opt/suite" becomes
    // "/opt/suite/", while "/opt/suite/" stays as it is.
    if (folder.isEmpty())
        add(QStringLiteral("Telepítés helye: ") + QStringLiteral("Nincs telepítve!"));
    else
        add(QStringLiteral("Telepítés helye: ") + folder
            + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")));
}

bool TfrmInformation::addVersions()
{
    add(QString());
    add(QStringLiteral("Verzió információk"));
    // Written before the connection is tested, so the required version is shown even without a
    // database.
    add(Indent + QStringLiteral("Az alkalmazás használatához szükséges adatbázis verzió: ")
        + FloatToStrEx(RequiredDatabaseVersion(Owner()), QLatin1Char('.'), 3));
    if (!DataModule1 || !DataModule1->Connected()) {
        add(QStringLiteral("Nincs érvényes adatbázis kapcsolat!"));
        return false;
    }
    TDataModule1 &dm = *DataModule1;
    add(Indent + QStringLiteral("Aktuális adatbázis verzió: ")
        + FloatToStrEx(dm.GetFloatDBParam(QStringLiteral("Version"), -1), QLatin1Char('.'), 3) + QLatin1Char('-')
        + defaultFloatText(databasePosition(dm)));

    QVariant required;
    try {
        // Both sides are upper-cased, so the case in which PRG was recorded does not matter. An
        // exception here is treated like a missing value and shown as "Nem elérhető.".
        required = dm.RunSQL(QStringLiteral("SELECT Version FROM RequiredExeVersion WHERE UPPER(PRG) = ?"), QString(),
                             {TDataModule1::ProgramFileName().toUpper()});
    } catch (const std::exception &) {
        required.clear();
    }
    add(Indent + QStringLiteral("Az adatbázis használatához szükséges program verzió: ")
        + (VarIsNull(required) ? QStringLiteral("Nem elérhető.") : required.toString()));

    QSqlDatabase db = dm.adbOmnira();
    add(Indent + QStringLiteral("Adatbázis meghajtó: ") + databaseDriverText(db));
    add(Indent + QStringLiteral("Adatbázis szerver: ") + Dialect::of(db).engineVersion(db));
    return true;
}

void TfrmInformation::addDatabase()
{
    TDataModule1 &dm = *DataModule1;
    const QString cs = dm.ConnectionString();
    const QString separator = QStringLiteral(";");
    // The connection string is read as parameters separated by semicolons. When it names no
    // workstation, this computer's own name is shown.
    QString workstation = GetParamFromStr(cs, QStringLiteral("Workstation ID"), separator);
    if (workstation.isEmpty())
        workstation = GetPCName();
    add(QString());
    add(QStringLiteral("Adatbázis információk"));
    add(Indent + QStringLiteral("Szerver neve: ") + GetParamFromStr(cs, QStringLiteral("Data Source"), separator));
    add(Indent + QStringLiteral("Adatbázis név: ") + GetParamFromStr(cs, QStringLiteral("Initial Catalog"), separator));
    add(Indent + QStringLiteral("Munkaállomás: ") + workstation);
    add(Indent + QStringLiteral("Mentés könyvtár: ") + dm.GetStrDBParam(QStringLiteral("BackupDir"), QString()));
    // Only a stored 1 means converted; a missing parameter takes the default 0 and reads as new
    // records.
    add(Indent + QStringLiteral("Adatbázis adatai: ")
        + (dm.GetIntDBParam(QStringLiteral("Converted"), 0) == 1 ? QStringLiteral("Dravex-ból konvertált.")
                                                                 : QStringLiteral("új rögzítések.")));
}

void TfrmInformation::addUser()
{
    add(QString());
    add(QStringLiteral("Felhasználói információk"));
    // Both rows share one handler. requiredText runs before add, so a failed lookup leaves no
    // half-written row; if the name is found but the group is not, the name row stays and "Nincs."
    // follows it.
    try {
        // Thrown only to reach the handler below, so a missing connection gives the same row as a
        // missing user.
        if (!DataModule1 || !DataModule1->Connected())
            throw EConvertError(QStringLiteral("Nincs kapcsolat."));
        TDataModule1 &dm = *DataModule1;
        add(Indent + QStringLiteral("Aktuális felhasználó: ")
            + requiredText(
                dm.RunSQL(QStringLiteral("SELECT TeljesNev FROM AdmUser WHERE UserID = ?"), QString(), {UserID()})));
        add(Indent + QStringLiteral("Jogosultság csoport: ")
            + requiredText(dm.RunSQL(QStringLiteral("SELECT G.CsoportNev FROM AdmUser AS U, AdmCsoport AS G "
                                                    "WHERE U.CsoportID = G.CsoportID AND U.UserID = ?"),
                                     QString(), {UserID()})));
    } catch (const std::exception &) {
        add(Indent + QStringLiteral("Nincs."));
    }

    QStringList admins;
    try {
        if (DataModule1)
            DataModule1->GetAdmins(admins);
    } catch (const std::exception &) {
        // Names gathered before a failure are dropped, and the heading is then left out along with
        // them.
        admins.clear();
    }
    if (admins.isEmpty())
        return;
    add(Indent + QStringLiteral("Rendszergazdák:"));
    for (const QString &name : std::as_const(admins))
        add(QString(8, QLatin1Char(' ')) + QStringLiteral("- ") + name);
}

int ShowSystemInformationDlg(QObject *pOwner, int nUser)
{
    FormPtr<TfrmInformation> form(CreateForm<TfrmInformation>(pOwner, nUser));
    return form->ShowModal();
}
