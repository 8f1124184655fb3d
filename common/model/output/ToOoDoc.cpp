/*
 * Keeps text documents in slots, with one slot current at a time. Opening another document first
 * closes the current one, but a slot whose print still runs stays open and a different slot is
 * used. Substitutions are collected apart from the document, and a running index marks how many of
 * them the current document has received. Each slot also remembers the file that holds its present
 * content, so printing can reuse that file. Whatever changes the content has to clear that name,
 * or an outdated file is printed.
 */
#include "common/model/output/ToOoDoc.h"

#include "platform/core/MessageBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

namespace {

const QString NewTextDocument = QStringLiteral("private:factory/swriter");

} // namespace

ToOoDoc::ToOoDoc(const QString &fileName, bool hidden, bool canCreate, QObject *parent)
    : QObject(parent)
{
    newDoc();
    const QString name = fileName.trimmed();
    isNew = name.isEmpty();
    isHidden = hidden;
    // Set before openURL, because for a new document openURL takes the format from the extension
    // of docFileName.
    docFileName = name;
    const bool needCreate = !isNew && !QFileInfo::exists(name);
    QString url;
    if (isNew)
        url = NewTextDocument;
    else if (!needCreate)
        url = QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath()).toString();
    else if (canCreate)
        url = NewTextDocument;
    else
        throw OfficeDocumentError(name + QStringLiteral("\r\r") + QStringLiteral(" a fájl nem található."));
    // The folder is made before the document is opened, since the saveAs at the end writes the
    // file at once.
    if (needCreate && !QDir().mkpath(QFileInfo(name).absolutePath()))
        throw OfficeDocumentError(QStringLiteral("A(z) '%1' fájl nem írható.").arg(name));
    openURL(url);
    if (needCreate)
        saveAs(name, false);
}

ToOoDoc::~ToOoDoc()
{
    // The print processes are not owned by the slots, so one that outlasts the wait goes on after
    // this object is gone.
    closeAll(15000);
}

ToOoDoc::Slot *ToOoDoc::currentSlot() const
{
    return current >= 0 && size_t(current) < docs.size() ? docs[size_t(current)].get() : nullptr;
}

OfficeDocument *ToOoDoc::document() const
{
    const Slot *slot = currentSlot();
    return slot && slot->isOpen ? slot->doc.get() : nullptr;
}

void ToOoDoc::addSub(const QString &targetString, const QString &subString)
{
    substitutions.append({targetString, subString});
}

void ToOoDoc::merge()
{
    OfficeDocument *doc = document();
    if (!doc)
        return;
    // The index lives in the object, so a second call starts where the first one stopped. With
    // three pairs of which two are applied, only the third is replaced now.
    for (; applied < substitutions.size(); ++applied)
        doc->replace(substitutions[applied].first, substitutions[applied].second);
    currentSlot()->storedFile.clear();
}

void ToOoDoc::mergeBlock(const QString &listName, const QList<OfficeDocument::Row> &rows)
{
    OfficeDocument *doc = document();
    if (!doc)
        return;
    // The stored file stays valid when the block was not found or nothing was expanded, so it is
    // dropped only for a positive result.
    if (doc->expandBlock(listName, rows) > 0)
        currentSlot()->storedFile.clear();
}

bool ToOoDoc::print()
{
    Slot *slot = currentSlot();
    if (!slot || !slot->isOpen || officeProgram.isEmpty() || !QFileInfo(officeProgram).isExecutable())
        return false;
    QString file = slot->storedFile;
    if (file.isEmpty()) {
        const QString suffix = slot->doc->format() == OfficeDocument::Format::Docx ? QStringLiteral(".docx")
                                                                                   : QStringLiteral(".odt");
        QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/nyomtatas-XXXXXX") + suffix);
        // LibreOffice reads the copy after this method has returned, so the file must outlive the
        // QTemporaryFile object.
        copy.setAutoRemove(false);
        if (!copy.open())
            return false;
        // Only the unique name is needed from here on; the document writes to it by name, readable
        // by the owner alone and not with the wider permissions of saveAs.
        copy.close();
        slot->doc->save(copy.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file = copy.fileName();
    }
    // Created without a parent, so that destroying this object does not kill a running print. The
    // connections below delete it instead.
    auto *process = new QProcess;
    process->setProgram(officeProgram);
    QStringList args;
    if (!officeProfile.isEmpty())
        args << QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(officeProfile).toString();
    args << QStringLiteral("--headless") << QStringLiteral("-p") << file;
    process->setArguments(args);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The print goes on when this document is closed; the process object goes when it ends.
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // QProcess does not emit finished when the program fails to start, so this case needs its own
    // deletion.
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            process->deleteLater();
    });
    // With this as the receiver, the connection ends with the object, while the process may run
    // on.
    connect(process, &QProcess::finished, this, &ToOoDoc::printFinished);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    // Held as a QPointer, which turns null when the process deletes itself; docPrinterBusy relies
    // on that.
    slot->printer = process;
    return true;
}

bool ToOoDoc::saveAs(const QString &fileName, bool snapshot)
{
    bool replaceAll = true;
    return doSaveAs(fileName, true, replaceAll, snapshot);
}

bool ToOoDoc::doSaveAs(const QString &fileName, bool forceOverwrite, bool &replaceAll, bool snapshot)
{
    Slot *slot = currentSlot();
    if (!slot || !slot->isOpen)
        throw OfficeDocumentError(QStringLiteral("oOoDoc: doSaveAs: no document open."));
    // replaceAll belongs to the caller. Passing the same variable for a series of files makes one
    // "All" answer silence the question for the rest.
    if (!forceOverwrite && !replaceAll && QFileInfo::exists(fileName)) {
        const int answer = ShowMessageBox(fileName + QStringLiteral("\r\r")
                                              + QStringLiteral("Létezik a fájl! Felülírjam?"),
                                          QString(), MB_ICONQUESTION, MB_YESNOALL);
        if (answer == IDALL)
            replaceAll = true;
        else if (answer != IDYES)
            return false;
    }
    slot->doc->save(fileName, permissions);
    // Snapshots are recorded here too, since they hold the same content and print may use them.
    slot->storedFile = QFileInfo(fileName).absoluteFilePath();
    if (!snapshot)
        docFileName = fileName;
    // Only a real save ends the new state; after a snapshot a new document is still new.
    isNew = isNew && snapshot;
    return true;
}

void ToOoDoc::newDoc()
{
    docs.push_back(std::make_unique<Slot>());
    current = int(docs.size()) - 1;
}

void ToOoDoc::openURL(const QString &URL)
{
    close();
    std::unique_ptr<OfficeDocument> doc;
    if (URL == NewTextDocument) {
        // The document is built before the slot is touched, so if loading throws, the slot stays
        // closed and not half filled.
        doc = OfficeDocument::createEmpty(OfficeDocument::formatOf(docFileName, OfficeDocument::Format::Odt));
    } else {
        doc = OfficeDocument::load(QUrl(URL).toLocalFile());
    }
    Slot *slot = currentSlot();
    slot->doc = std::move(doc);
    slot->isOpen = true;
    slot->wantsClosing = false;
    slot->storedFile = URL == NewTextDocument ? QString() : QUrl(URL).toLocalFile();
    // The next merge has to apply the whole list again, because this document has received none of
    // it.
    applied = 0;
}

void ToOoDoc::close()
{
    if (Slot *slot = currentSlot(); slot && slot->isOpen) {
        slot->wantsClosing = true;
        tryClosingAll(false);
    }
    // If slot 0 is still printing and slot 1 is closed, slot 1 becomes current; the mark on slot 0
    // lets a later tryClosingAll(false) close it.
    for (size_t i = 0; i < docs.size(); ++i) {
        if (!docs[i]->isOpen) {
            current = int(i);
            return;
        }
    }
    newDoc();
}

bool ToOoDoc::tryClosingAll(bool force)
{
    bool all = true;
    for (size_t i = 0; i < docs.size(); ++i) {
        Slot &slot = *docs[i];
        if (!slot.isOpen)
            continue;
        if ((!force && !slot.wantsClosing) || docPrinterBusy(int(i))) {
            all = false;
            continue;
        }
        slot.doc.reset();
        slot.storedFile.clear();
        slot.isOpen = false;
        slot.wantsClosing = false;
    }
    return all;
}

bool ToOoDoc::closeAll(int timeLimit)
{
    for (const auto &slot : docs)
        slot->wantsClosing = true;
    QElapsedTimer timer;
    timer.start();
    // With force, a running print is the only thing that keeps a slot open, so each round waits
    // for one such print and tries again. Waits are cut to 200 ms or to the time left: with 50 ms
    // remaining it waits 50.
    while (!tryClosingAll(true)) {
        const qint64 left = timeLimit - timer.elapsed();
        if (left <= 0)
            return false;
        for (size_t i = 0; i < docs.size(); ++i) {
            if (docPrinterBusy(int(i))) {
                docs[i]->printer->waitForFinished(int(std::min<qint64>(left, 200)));
                break;
            }
        }
    }
    return true;
}

bool ToOoDoc::docPrinterBusy(int docIndex) const
{
    if (docIndex < 0 || size_t(docIndex) >= docs.size())
        return false;
    const Slot &slot = *docs[size_t(docIndex)];
    return slot.isOpen && slot.printer && slot.printer->state() != QProcess::NotRunning;
}
