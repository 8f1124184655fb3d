#pragma once
// Writers of the word processor's variable file (PennardVarIniFileName(), in the user's data
// folder). Each call reads the file, makes its changes and writes the whole file back (code
// page 1250, readable by its owner only: it holds the connection string).
//
// Lists are name=value lines. Sections: COMMON, MASTER (single values and DETAILCOUNT),
// MEMOVALTOZO / MEMOVALTOZO<k> (memo variables, their lines SOR1, SOR2 ...), LISTAVALTOZOK,
// DETAIL<n> (detail rows numbered from 1 across all list variables), DETAILMEMOVALTOZO<n>
// and DETAILMEMOVALTOZO<n>_<k>.

#include <QHash>
#include <QList>
#include <QPair>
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

// A new variable file made in one pass, for files of thousands of detail rows: the sections and
// lines the writers above would give for the same calls on a cleared file, each detail row
// rendered once as it comes, the whole file written by save (readable by its owner only).
class VarFileWriter {
public:
    // AddMaster.
    void master(const QStringList &list);
    // AddMasterMemo of a memo variable not written before.
    void masterMemo(const QStringList &list, const QString &valtozo);
    // AddDetail of the next row (DETAILCOUNT + 1); its number.
    int detail(const QString &ListaValtozo, const QStringList &list);
    // AddDetailMemo of the row just written (each of its memo variables once).
    void detailMemo(const QStringList &lines, const QString &valtozo);
    // False when the file could not be written.
    bool save();

private:
    // A section kept by key (MASTER, MEMOVALTOZO, LISTAVALTOZOK) or text already rendered.
    struct Darab {
        QString kulcsos;
        QString szoveg;
    };
    struct Kulcsos {
        QList<QPair<QString, QString>> sorok;
        QHash<QString, int> hely;
    };
    void ir(const QString &section, const QString &name, const QString &value);
    QString &szoveg();
    // The memo sections of the last row, rendered once the row is complete.
    void rowMemos();

    QList<Darab> m_darabok;
    QHash<QString, Kulcsos> m_kulcsos;
    int m_detail = 0;
    int m_memo = 0;
    QList<QPair<QString, QStringList>> m_rowMemos;
};
