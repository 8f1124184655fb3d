#pragma once
// The merge of the private pension funds carried over from an older database (besorolt 0)
// into funds of the official list (besorolt 1): the clients of the old fund move to the
// official one and the old fund is deleted, in one transaction. Every merge appends a block
// to the log "MnypEgyesites.log" in the user's data folder.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class MnypEgyesitesService {
public:
    explicit MnypEgyesitesService(const QSqlDatabase &db);

    // The funds of one kind (:besorolt 0 or 1): id, megnevezes, pt_kod, by name.
    static QString listaSql();
    // The number of funds still to merge; raises DatasetError when the count fails.
    int Besorolatlan() const;

    // Merges fund u into fund o and returns the log block of the merge (the state before it,
    // the clients moved and the two statements). Nothing changes when it fails (DatasetError).
    QStringList Egyesites(int u, int o, const QDateTime &most) const;

    // The log in the user's data folder.
    static QString LogFileName();
    // Appends the block to the log (after one empty line when the log exists); false when the
    // file cannot be written.
    static bool LogIras(const QString &fileName, const QStringList &blokk);

private:
    QSqlDatabase m_db;
};
