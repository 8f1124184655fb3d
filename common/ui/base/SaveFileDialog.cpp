/*
 * Lets the user pick a file to save to and makes the name agree with the chosen filter. The
 * extensions are parsed from the filter text itself, and that one parser drives both the default
 * suffix and the final name. On accept the name is completed before Qt's own check runs, so the
 * overwrite question concerns the file that will really be written. After a successful choice the
 * folder is stored for the next dialog.
 */
#include "common/ui/base/SaveFileDialog.h"

#include "platform/settings/SettingsKey.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString SaveFolderSection = QStringLiteral("Settings");
const QString SaveFolderValue = QStringLiteral("LastSaveFolder");

// The extensions a filter names ("Név (*.a *.b)" gives "a", "b"); none for "*" and "*.*".
QStringList filterSuffixes(const QString &filter)
{
    QStringList out;
    // Takes what follows "*." up to a blank, semicolon, bracket or star, so "*.*" yields nothing.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;()*]+)"));
    // Only the last bracketed part is searched, which keeps brackets in the descriptive text out
    // of it; a filter without brackets is searched whole.
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const QString patterns = open >= 0 ? filter.mid(open) : filter;
    for (auto it = pattern.globalMatch(patterns); it.hasNext();) {
        const QString suffix = it.next().captured(1);
        if (suffix != QLatin1String("*"))
            out << suffix;
    }
    return out;
}

} // namespace

QString FileNameForFilter(const QString &fileName, const QString &filter)
{
    const QStringList suffixes = filterSuffixes(filter);
    if (fileName.isEmpty() || suffixes.isEmpty())
        return fileName;
    for (const QString &s : suffixes)
        if (fileName.endsWith(QLatin1Char('.') + s, Qt::CaseInsensitive))
            return fileName;
    // Workbooks are written as xlsx, also under a filter that names only "xls".
    if (suffixes.contains(QLatin1String("xls"), Qt::CaseInsensitive)
        && fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return fileName;
    QString name = fileName;
    // Trailing dots go first, so that "jog." becomes "jog.xml" and not "jog..xml".
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name + QLatin1Char('.') + suffixes.first();
}

QString DialogFilters(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList out;
    // Steps over label and pattern pairs and keeps the labels; a last label without a pattern is
    // dropped. As the patterns are lost, a label must carry its own, as in "Név (*.a)", for an
    // extension to be added later.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << parts.at(i);
    return out.join(QStringLiteral(";;"));
}

QString LastSaveFolder()
{
    const QString stored = SettingsKey::suite().readString(SaveFolderSection, SaveFolderValue);
    // The stored folder may have been removed or be on a drive no longer connected, so it is used
    // only while it exists.
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void SetLastSaveFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    SettingsKey key = SettingsKey::suite();
    key.writeString(SaveFolderSection, SaveFolderValue, QDir::cleanPath(folder));
    key.sync();
}

SaveFileDialog::SaveFileDialog(QWidget *parent, const QString &title, const QString &filters, int filterIndex,
                               const QString &fileName)
    : QFileDialog(parent, title),
      m_filters(filters.split(QStringLiteral(";;")))
{
    setObjectName(QStringLiteral("SaveDialog"));
    // Qt's own dialog: the same on every desktop, in the program's language.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(m_filters);
    // An index below 1 or past the end falls back to the first filter.
    const QString first = m_filters.value(filterIndex - 1, m_filters.value(0));
    selectNameFilter(first);
    setDirectory(LastSaveFolder());
    // Only the name part is taken, so a path in fileName does not move the dialog away from the
    // folder set above.
    if (!fileName.isEmpty())
        selectFile(QFileInfo(fileName).fileName());
    const auto followFilter = [this](const QString &filter) { setDefaultSuffix(filterSuffixes(filter).value(0)); };
    followFilter(first);
    connect(this, &QFileDialog::filterSelected, this, followFilter);
}

int SaveFileDialog::chosenFilterIndex() const
{
    // A filter not found in the list gives 0, since indexOf() returns -1.
    return int(m_filters.indexOf(selectedNameFilter())) + 1;
}

QString SaveFileDialog::chosenFile() const
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : FileNameForFilter(files.first(), selectedNameFilter());
}

void SaveFileDialog::accept()
{
    // The name the file gets is the one the dialog checks (and asks about when it exists). The
    // kind picked last gives the extension a bare name gets.
    setDefaultSuffix(filterSuffixes(selectedNameFilter()).value(0));
    const QStringList files = selectedFiles();
    // A folder in the name box is left alone, so that it gets no extension.
    if (!files.isEmpty() && !QFileInfo(files.first()).isDir()) {
        const QString target = chosenFile();
        if (target != files.first()) {
            // Into the name box itself: selectFile() leaves a box that has the focus alone.
            const QFileInfo info(target);
            // The name box receives the bare name, so the dialog must first stand in the target's
            // folder or the path would be lost.
            if (directory().absolutePath() != info.absolutePath())
                setDirectory(info.absolutePath());
            if (auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(info.fileName());
            else
                selectFile(target);
        }
    }
    QFileDialog::accept();
}

namespace {

QString chooseFromDialog(SaveFileDialog &dialog, int *filterIndex)
{
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QString chosen = dialog.chosenFile();
    if (chosen.isEmpty())
        return QString();
    // Written only after a confirmed choice; on cancel the caller keeps its index, and the
    // remembered folder stays too.
    if (filterIndex)
        *filterIndex = dialog.chosenFilterIndex();
    SetLastSaveFolder(QFileInfo(chosen).absolutePath());
    return chosen;
}

} // namespace

QString ChooseSaveFile(QWidget *parent, const QString &title, const QString &filters, int *filterIndex,
                       const QString &fileName)
{
    SaveFileDialog dialog(parent, title, filters, filterIndex ? *filterIndex : 1, fileName);
    return chooseFromDialog(dialog, filterIndex);
}

QString ChooseSaveFileIn(QWidget *parent, const QString &title, const QString &filters, int *filterIndex,
                         const QString &folder)
{
    SaveFileDialog dialog(parent, title, filters, filterIndex ? *filterIndex : 1);
    // Overrides the folder the constructor set. A missing folder leaves that one in place, and the
    // folder finally chosen is remembered in either case.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog.setDirectory(folder);
    return chooseFromDialog(dialog, filterIndex);
}
