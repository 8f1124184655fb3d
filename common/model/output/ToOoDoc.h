#pragma once
// ToOoDoc: one text document (".docx" or ".odt") held in memory, opened from a file or made
// new, with substitutions collected and merged, stored under its name or as a copy, and
// printed by LibreOffice run headless. Documents live in slots; a slot whose print still runs
// stays open until the print ends (closeAll waits for it up to its limit).
//
// Exceptions: OfficeDocumentError with the user's text (a missing file, a damaged document,
// a file that cannot be written).

#include "platform/files/OfficeDocument.h"

#include <QFileDevice>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <memory>
#include <vector>

class ToOoDoc : public QObject {
    Q_OBJECT
public:
    // An empty name: a new empty text document (isNew). An existing file is opened. A missing
    // file throws "<name>\r\r a fájl nem található.", or with canCreate its folder is made and
    // an empty document is saved under the name. hidden is kept in isHidden.
    ToOoDoc(const QString &fileName, bool hidden, bool canCreate, QObject *parent = nullptr);
    // closeAll(15000).
    ~ToOoDoc() override;

    // Collects a substitution; merge applies those not applied yet, each once.
    void addSub(const QString &targetString, const QString &subString);
    void merge();
    // Repeats the list block of listName once per row (see OfficeDocument::expandBlock).
    void mergeBlock(const QString &listName, const QList<OfficeDocument::Row> &rows);
    // Prints the current document with LibreOffice ("--headless -p" on the file it was last
    // stored to; an unsaved document is stored to a private temporary copy first). False when
    // LibreOffice cannot be started.
    bool print();
    // doSaveAs with forceOverwrite and replaceAll set.
    bool saveAs(const QString &fileName, bool snapshot);
    // Stores the current document under fileName (with permissions). When neither flag is set
    // and the file exists, asks "Létezik a fájl! Felülírjam?" (Yes, No, All): No gives false,
    // All sets replaceAll. A snapshot is a copy: the document stays bound to docFileName.
    bool doSaveAs(const QString &fileName, bool forceOverwrite, bool &replaceAll, bool snapshot);

    // The current document; null when its slot is not open.
    OfficeDocument *document() const;

    QString docFileName;
    bool isHidden = false;
    bool isNew = false;
    QList<QPair<QString, QString>> substitutions;
    // Files stored by saveAs and doSaveAs get these permissions.
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::ReadOther;
    // LibreOffice for printing (an absolute path; empty: none) and its private profile folder.
    QString officeProgram;
    QString officeProfile;

public slots:
    // Adds an empty slot and makes it the current one.
    void newDoc();
    // Closes the current document and opens URL into the current slot: "private:factory/swriter"
    // a new empty document (".docx" when docFileName names one, else ".odt"), a file URL the file.
    void openURL(const QString &URL);
    // Marks the current document for closing and closes what may be closed; the current slot
    // becomes the first closed one (a new slot when every slot is open).
    void close();
    // Closes every open slot that is marked (or all with force) and whose print does not run;
    // false when one stays open.
    bool tryClosingAll(bool force);
    // Marks every slot and closes them, waiting for running prints up to timeLimit ms.
    bool closeAll(int timeLimit);
    // True while a print started for the open slot docIndex runs.
    bool docPrinterBusy(int docIndex) const;

signals:
    // A print started by print() has ended.
    void printFinished();

private:
    struct Slot {
        std::unique_ptr<OfficeDocument> doc;
        bool isOpen = false;
        bool wantsClosing = false;
        QPointer<QProcess> printer;
        QString storedFile; // the file the document's present content was stored to
    };
    Slot *currentSlot() const;

    std::vector<std::unique_ptr<Slot>> docs;
    int current = -1;
    qsizetype applied = 0;
};
