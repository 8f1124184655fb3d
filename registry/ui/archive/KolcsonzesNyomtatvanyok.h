#pragma once
// The registry's printed sheets and merge data that lending and the registration window call:
// the merge-data writer of the registry's templates, the case officer sheet previews and the
// statistical data-sheet dialog. Their windows and writer register here at start; until one
// is set, the actions that need it stay hidden.

#include <QString>
#include <functional>

class QWidget;

struct IktNyomtatvanyok {
    // Writes the merge variables of kind for the record(s) ids into the variable file (kind 1
    // adds to it as the caller left it); mod is the mode letter. False when it failed.
    std::function<bool(QWidget *owner, int user, int kind, const QString &ids, const QString &mod)> WriteWPFileIktDM;
    // The A4 and the A3 case officer sheet of a case (A3 with or without the code-list legend).
    std::function<void(QWidget *owner, qint64 foszamID)> PreviewEloadoiIv;
    std::function<void(QWidget *owner, qint64 foszamID, bool jelmagyarazat)> PreviewEloadoiIvA3;
    // The statistical data sheet "A" or "B" of a document, modal; its result.
    std::function<int(QWidget *owner, int user, qint64 alszamID, const QString &lap)> ShowIktAdatlap2007Dlg;
};

// The registered services (empty members until registered).
inline IktNyomtatvanyok &iktNyomtatvanyok()
{
    static IktNyomtatvanyok n;
    return n;
}
