#pragma once
// UgyfelVegzettsegLap: the "Végzettség" page of the client window. The education,
// qualification and occupation boxes bound to the client's row, their code-table pickers, and the client's
// further qualifications kept in a work table until the client's save writes them back.

#include "common/model/clients/UgyfelService.h"

#include <QWidget>

#include <functional>
#include <memory>

class ActionList;
class DBGrid;
class DataSource;
class Dataset;
class DatasetError;
class QAction;
class QObject;
class TUgyfelDM;

namespace Ui {
class UgyfelVegzettsegLap;
}

class UgyfelVegzettsegLap : public QWidget {
    Q_OBJECT
public:
    explicit UgyfelVegzettsegLap(QWidget *parent = nullptr);
    ~UgyfelVegzettsegLap() override;

    const Ui::UgyfelVegzettsegLap &ui() const { return *m_ui; }

    // The boxes onto the client's row and its lookup lists; the page's actions into the window's
    // list (enabled while the client is edited). hiba shows a database failure.
    // The pickers open over owner.
    void bind(QObject *owner, Dataset *ugyfel, TUgyfelDM *dm, ActionList *actions, int user,
              std::function<void(const DatasetError &)> hiba);
    // Makes the work table of the qualifications (on failure the page keeps none).
    void open();
    // The client's qualifications into the work table (none for 0) and the grid re-read.
    void load(int ugyfelId);
    // Drops the work table.
    void close();
    // The grid re-read from the work table.
    void reopen();
    UgyfelService::SzakkepzettsegTabla *tabla() const { return m_tabla.get(); }

    QAction *aSzakkepzettseg = nullptr;
    QAction *aVegzettseg = nullptr;
    QAction *A_SzakKepzHozzaad = nullptr;
    QAction *A_SzakKepzTorol = nullptr;
    QAction *aFoglalkozas = nullptr;
    DBGrid *dbgSzakkepzettseg = nullptr;
    Dataset *quSzakkepzettseg = nullptr;
    DataSource *dsSzakkepzettseg = nullptr;

private:
    void hozzaad();
    void torol();
    void szakkepzettsegValasztas();
    void vegzettsegValasztas();
    void foglalkozasValasztas();
    bool szerkesztes() const;

    std::unique_ptr<Ui::UgyfelVegzettsegLap> m_ui;
    std::unique_ptr<UgyfelService::SzakkepzettsegTabla> m_tabla;
    QObject *m_owner = nullptr;
    Dataset *m_ugyfel = nullptr;
    TUgyfelDM *m_dm = nullptr;
    int m_user = 0;
    std::function<void(const DatasetError &)> m_hiba;
};
