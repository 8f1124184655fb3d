#pragma once
// TdmSzovegSzerk: writes every merge variable of one grant and/or one application into the word
// processor's variable file before a decision letter opens: ClearIniFile, the master values
// (the first of a name wins, so with both ids the grant's values win), the memo variables and
// the detail rows of the list variables numbered with one counter. The queries read in one
// read transaction, so a letter never mixes two states of the data. A progress window
// "Adatok előkészítése" (up to 127) follows the work.

#include <QObject>
#include <QStringList>

class TdmSzovegSzerk : public QObject {
    Q_OBJECT
public:
    explicit TdmSzovegSzerk(QObject *pOwner);

    int pUserID = 0;
    // The merge lines of the last group or row written.
    QStringList m_slLista;

    // nEllatasID: a FelvetelID, nKerelemID: a KerelemID (0: none). True when the file was
    // written; a database error raises, with the progress window closed.
    bool WriteFile(int nEllatasID, int nKerelemID);

private:
    QObject *m_owner = nullptr;
};

namespace SzovegSzerk {
struct Adatok;
// The variable file rebuilt from empty with the collected variables; false when a write failed.
bool IrValtozoFajl(const Adatok &adatok);
} // namespace SzovegSzerk

// Creates the module, writes the file and frees the module (also after an error).
bool WriteWPFileDM(QObject *pOwner, int nUser, int nEllatasID, int nKerelemID);
