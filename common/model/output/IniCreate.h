#pragma once
// Writers of the word processor's variable file (PennardVarIniFileName(), in the user's data
// folder). Each call reads the file, makes its changes and writes the whole file back (code
// page 1250, readable by its owner only: it holds the connection string).
//
// Lists are name=value lines. Sections: COMMON, MASTER (single values and DETAILCOUNT),
// MEMOVALTOZO / MEMOVALTOZO<k> (memo variables, their lines SOR1, SOR2 ...), LISTAVALTOZOK,
// DETAIL<n> (detail rows numbered from 1 across all list variables), DETAILMEMOVALTOZO<n>
// and DETAILMEMOVALTOZO<n>_<k>.

#include <QString>
#include <QStringList>
#include <memory>

class IniFile;

// Deletes the variable file; the argument is not used.
void ClearIniFile(const QString &infile = QString());
// MASTER[name] := the value of the list's first entry of that name, for every entry in order.
bool AddMaster(const QStringList &list);
// A memo variable: the name with "&" (or nothing) in front becomes "ß" + name; it is written
// into MEMOVALTOZO with the section "MEMOVALTOZO<k>" that holds its lines.
bool AddMasterMemo(const QStringList &list, const QString &valtozo);
// Writes detail row Sorszam of list variable ListaValtozo only when Sorszam follows
// MASTER[DETAILCOUNT] (0 when missing); otherwise nothing is written.
bool AddDetail(int Sorszam, const QString &ListaValtozo, const QStringList &list);
// Every entry into COMMON.
bool AddCommon(const QStringList &list);
// A memo variable of detail row Sorszam, named valtozo as given; nothing when the row does
// not exist. ListaValtozo is not used.
bool AddDetailMemo(int Sorszam, const QString &ListaValtozo, const QStringList &lines, const QString &valtozo);

// While a batch lives, the writers above change one copy of the variable file held in memory,
// written once by commit() (readable by its owner only); without commit nothing is written. A
// batch inside a batch joins the outer one.
class IniCreateBatch {
public:
    IniCreateBatch();
    ~IniCreateBatch();
    IniCreateBatch(const IniCreateBatch &) = delete;
    IniCreateBatch &operator=(const IniCreateBatch &) = delete;
    // False when the file could not be read at the start or written now.
    bool commit();

private:
    std::unique_ptr<IniFile> m_ini;
};
