#pragma once
// The benefit selection's title table: a connection-private temporary table of every legal
// title of the program's benefit kinds with a tick (JogcimID, Jogcim, Folyositas, EllFormaID,
// Checked, dbtipus). It is the truth; the frame's two lists show one kind's slice of it. A title
// id -1 is carried as -99999 in the lists and written back as -1.

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace FrameEllatas {

constexpr int JogcimMinusEgy = -99999;

struct Tetel {
    int ID = 0;
    QString Nev;
    bool Checked = false;
};

// "#JogcimTmp" with a number unique within the process.
QString jogcimTmpNev(const QSqlDatabase &db);
// Creates the table and fills it, every title unticked, with the titles of the program type's
// kinds. Raises DatasetError when the database refuses it.
void createJogcimTmp(const QSqlDatabase &db, const QString &table, int programType);
// Drops the table; never fails.
void dropJogcimTmp(const QSqlDatabase &db, const QString &table);

// The program type's kinds (never 4001 and 4002), all or only the active ones, by name.
QList<Tetel> ellatasok(const QSqlDatabase &db, int programType, bool csakAktiv);
// The shown titles of one kind (database types 0 and 2), "name / Rendszeres|Egyszeri", by text.
QList<Tetel> jogcimek(const QSqlDatabase &db, const QString &table, int ellFormaID);
// Stores one title's tick (-99999 stands for -1).
void storeJogcim(const QSqlDatabase &db, const QString &table, int jogcimID, bool checked);
// Every row ticked / unticked; every row inverted.
void setAll(const QSqlDatabase &db, const QString &table, bool checked);
void invertAll(const QSqlDatabase &db, const QString &table);
// The count of ticked rows.
int checkedCount(const QSqlDatabase &db, const QString &table);
// The kind's shown titles: how many, how many ticked.
void kindState(const QSqlDatabase &db, const QString &table, int ellFormaID, int *total, int *checked);
// The condition of the frame: the grant's title is a ticked row of the table.
QString feltetel(const QString &table);

} // namespace FrameEllatas
