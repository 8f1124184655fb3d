#pragma once
// The one save dialog of the suite. It opens in the folder last saved to (a per-user setting;
// the first time the user's documents folder), never in the working folder. The kind written
// is the filter the user picked: a name without that kind's extension gets it (a name
// "jog.xlsx" saved as XML becomes "jog.xlsx.xml"), and the dialog asks before it replaces
// the file so named. Filters are the file dialog's ("Név (*.a *.b)", separated by ";;");
// filter indexes count from 1.

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

class SaveFileDialog : public QFileDialog {
    Q_OBJECT
public:
    SaveFileDialog(QWidget *parent, const QString &title, const QString &filters, int filterIndex,
                   const QString &fileName = QString());

    // The chosen file with its kind's extension, and the chosen filter (from 1).
    QString chosenFile() const;
    int chosenFilterIndex() const;

    void accept() override;

private:
    QStringList m_filters;
};

// Shows the dialog; the chosen file, or empty when cancelled. filterIndex gives the filter
// picked first (from 1) and receives the one chosen.
QString ChooseSaveFile(QWidget *parent, const QString &title, const QString &filters, int *filterIndex,
                       const QString &fileName = QString());

// The same dialog opening in folder (when it exists) instead of the folder last saved to.
QString ChooseSaveFileIn(QWidget *parent, const QString &title, const QString &filters, int *filterIndex,
                         const QString &folder);

// The name as the kind of the filter writes it: the filter's first extension is added unless
// the name ends in one of the filter's extensions (".xlsx" counts for "xls": workbooks are
// written as xlsx). A filter of any name ("*", "*.*") keeps it.
QString FileNameForFilter(const QString &fileName, const QString &filter);
// "Név|*.a|Név2|*.b" (the older filter form) as the dialog's filters ("Név;;Név2").
QString DialogFilters(const QString &pipeFilter);

// The folder the save dialog opens in, and remembering the folder last saved to.
QString LastSaveFolder();
void SetLastSaveFolder(const QString &folder);
