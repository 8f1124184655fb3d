#pragma once
// TDataModulRendszoc: the monthly income snapshot of an application or grant window, kept in
// EllLftTtlak under the window's own key (a window key of the program's session token), through
// the routine EllLftUgyfelParamTemp.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class TDataModulRendszoc {
public:
    enum TtState { TtCreate = 0, TtLoad = 1, TtSave = 2, TtDrop = 3 };

    explicit TDataModulRendszoc(const QSqlDatabase &db);

    // The snapshot operation nState: 0 gives the window a new key in ttnev; 1 (load) and 2
    // (save) run only for the housing-support kinds (2103, 2201, 5001, 5002) and otherwise leave
    // ttnev and torleshiba untouched; 3 removes the key's rows whatever the kind. After a call
    // that ran, ttnev is the key used and torleshiba 0. torleshiba: 0, or the record was deleted
    // (2 the application window, 1 the grant window), so a save writes nothing. Returns whether
    // the routine ran; a failing routine raises DatasetError.
    bool ttablak(int nState, QString &ttnev, int &torleshiba, int nEllFormaID, const QVariant &kerelemId,
                 const QVariant &felvetelId);

    // The key of the last call that ran.
    QString ttnev() const { return m_ttnev; }

    // The kinds that keep a snapshot.
    static bool SnapshotosForma(int nEllFormaID);

private:
    QSqlDatabase m_db;
    QString m_ttnev;
};
