#pragma once
// Document templates (rows of Iratminta naming a file in the template folder): the statements
// of the chooser and the manager, where a stored file name lies, the preview text of a
// template, the empty document the manager creates and the SQL script of a benefit kind's
// templates. No widgets.

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dataset;

// One condition of the chooser's extra condition: the template's column holds the value
// (a NULL value: the column is NULL). Only columns of Iratminta are accepted; the value is
// bound.
struct IratmintaFeltetel {
    QString column;
    QVariant value;
};
using IratmintaPlusWhere = QList<IratmintaFeltetel>;

// Where a stored file name lies: the file's absolute path inside the template folder, or the
// reason it is refused (a name that leaves the folder).
struct IratmintaHely {
    QString path;
    QString error;
    bool ok() const { return error.isEmpty() && !path.isEmpty(); }
};

namespace IratmintaService {

// The chooser's list: the templates of the module, of the benefit kind and the group (0: any),
// with a DBTipus of none or the database's, active ones only, and the extra condition's
// lines (" AND (<column> = :PLUSn)", n from 1). everyTemplate (the registry and payments
// programs): no DBTipus and Aktiv conditions, the column Aktiv read too.
QString ChooserSql(bool everyTemplate, const QStringList &plusColumns);
// The extra condition's columns as the catalogue names them, quoted for the statement; raises
// DatasetError naming a column Iratminta does not have.
QStringList PlusColumns(QSqlDatabase db, const IratmintaPlusWhere &plusWhere);
// The parameter of the n-th extra condition (from 1).
QString PlusParam(int n);

// The manager's lists: the program's benefit kinds (DBTipus 0 or 2, active, and the pseudo
// kinds 4001 and 4002 always), a kind's templates, and the export of a kind's templates.
QString KindListSql();
// The kind's payment form as the list shows it: empty when the kind shows its payment
// (FolyositasDisplay), else "Pénzben" ('P'), "Természetben" ('T') or NULL.
QString FizetesText();
QString TemplateListSql();
QString ExportSql();
// The registry's lists: the active template groups, and a group's templates of the module
// (parameters MODUL and CSOPORTID).
QString GroupListSql();
QString GroupTemplateListSql();
// A registry template's file name as it is saved: trimmed, and ".rtf" appended unless its last
// four characters read ".rtf" in any case. Empty stays empty.
QString RtfFileName(const QString &typed);

// The stored name as a path in folder: "\" read as "/", subfolders kept. A full path counts
// only when it lies inside the folder (read as relative to it); one outside it, a drive or
// network path, a name holding "..", and one whose existing part leads out of the folder
// through a link are refused. An empty name gives neither path nor error.
IratmintaHely ResolveFile(const QString &folder, const QString &storedName);
// Why a template file may not be handed to the desktop's opener: one with the executable bit,
// or a program or script by its extension or content, gives "A(z) '<path>' nem nyitható meg
// sablonként."; empty for a document.
QString OpenRefusal(const QString &path);

// The text the "Tartalom" page shows for a stored name: the file's text (an RTF file as its
// plain text), or "Hiba.", an empty line and why it cannot be shown. Empty for no name.
QString PreviewText(const QString &folder, const QString &storedName);
// The plain text of an RTF document: paragraphs as line breaks, tabs, code page 1250 bytes
// and Unicode characters; destinations (fonts, colours, styles, pictures ...) left out.
QString RtfPlainText(const QByteArray &rtf);

// The empty document the manager creates for a missing template: one empty paragraph in
// Hungarian on an A4 page, margins of 760 twips and a right margin of 1880 twips.
QByteArray EmptyRtf();
// Writes EmptyRtf() into path (its folders made), never over an existing file; false with the
// reason in error.
bool WriteEmptyRtf(const QString &path, QString *error);

// Copies each file of sourceFolder (the samples a program ships, a resource folder) that
// folder lacks into it, the folder made when missing, readable and writable by its owner and
// readable by others; a file already there, the office's own copy, stays. Returns the reasons
// of the files that could not be written, one a line.
QStringList InstallSamples(const QString &sourceFolder, const QString &folder);

// Writes the rows of the export query as calls "exec insert_iratminta <nine values>", each
// followed by "GO" and an empty line, into fileName (a new file).
void WriteSqlScript(Dataset &exportQuery, const QString &fileName);

} // namespace IratmintaService
