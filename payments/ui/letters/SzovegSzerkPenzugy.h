#pragma once
// TdmSzovegSzerkPenzugy: the payments program's merge data. Writes the merge variables of one
// guardianship measure or one application into the word processor's variable file before a
// letter opens: the file emptied, the master values, then one detail row of "&RESZTVEVOK" per
// participant of the measure. The reads run in one read transaction; a progress window
// "Adatok előkészítése" (up to 100) follows the work and is closed on every way out.

#include <QObject>
#include <QStringList>

class TdmSzovegSzerkPenzugy : public QObject {
    Q_OBJECT
public:
    explicit TdmSzovegSzerkPenzugy(QObject *pOwner);

    int pUserID = 0;

    // nIntezkedesID: a guardianship measure (never a grant's id), nKerelemID: an application,
    // read when there is no measure (0: none). True when the file was written; a database error
    // raises.
    bool WriteFile(int nIntezkedesID, int nKerelemID);

    // Creates the module, writes the file and frees the module (also after an error).
    static bool WriteWPFileDM(QObject *pOwner, int nUser, int nIntezkedesID, int nKerelemID);

private:
    QObject *m_owner = nullptr;
};
