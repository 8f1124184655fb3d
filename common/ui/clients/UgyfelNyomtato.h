#pragma once
// UgyfelNyomtato: the client window's printed outputs and their actions: "Törzslap
// nyomtatása", "Összes törzslap" (every listed client, with a progress that can be cancelled),
// the list print, "Címlista nyomtatása" and "Jövedelem összesítő". The reports read the
// grants, which sit above the client register, so the program installs them at start
// (setNyomtatasok); without them the actions stay hidden.

#include <QList>
#include <QObject>

#include <functional>

class Dataset;
class TfrmBaseZimra;
class QAction;

// The outputs the program installs.
struct UgyfelNyomtatasok {
    // The master sheet of a client, printed without preview with print; false when it could
    // not be printed.
    std::function<bool(QObject *owner, int ugyfelId, bool print)> torzslap;
    // The client list of the window's list.
    std::function<void(QObject *owner, int user, Dataset *lista)> lista;
    // The address list of the clients by key, in the list's order.
    std::function<void(QObject *owner, int user, const QList<int> &ugyfelIds)> cimLista;
    // The income summary of a client, modal.
    std::function<void(QObject *owner, int ugyfelId)> jovedelemOsszesito;
};

class UgyfelNyomtato : public QObject {
    Q_OBJECT
public:
    // The actions into the window's list, print menu and pop-up menu; jovOsszesito: the program
    // shows the income summary.
    UgyfelNyomtato(TfrmBaseZimra &ablak, bool jovOsszesito);

    static UgyfelNyomtatasok setNyomtatasok(UgyfelNyomtatasok nyomtatasok);

    // The keys of the listed clients in the list's order (every row is read).
    QList<int> ListaUgyfelIDk();
    void TorzslapNyomtatas();
    void OsszesTorzslap();
    void ListaNyomtatas();
    void CimListaNyomtatas();
    void JovedelemOsszesites();

    QAction *actOsszesTorzslap = nullptr;
    QAction *aCimLista = nullptr;
    QAction *aJovOsszesito = nullptr;

private:
    // The key of the client the list stands on; 0 for none.
    int aktualis() const;

    TfrmBaseZimra &m_ablak;
    Dataset *m_lista = nullptr;
};
