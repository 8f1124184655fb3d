#pragma once
// UgyfelKepviseloLap: the representative page of the client window. The representative box
// bound to the client's row, its picker ("..."), the person list it and the spouse box pick
// from, the representative's birth place and date and permanent address read from that list,
// and "Képviseltek lekérdezése": whom the client represents.

#include "common/model/clients/UgyfelService.h"

#include <QWidget>

#include <functional>
#include <memory>

class ActionList;
class DBLookupComboBox;
class Dataset;
class DatasetError;
class QAction;
class QLabel;

namespace Ui {
class UgyfelKepviseloLap;
}

class UgyfelKepviseloLap : public QWidget {
    Q_OBJECT
public:
    explicit UgyfelKepviseloLap(QWidget *parent = nullptr);
    ~UgyfelKepviseloLap() override;

    const Ui::UgyfelKepviseloLap &ui() const { return *m_ui; }
    // The box onto the client's row; the picker and "Képviseltek lekérdezése" as actions of the
    // window's list, opened over owner; hazastars: the spouse box, which shows the same persons.
    // hiba shows a database failure.
    void bind(Dataset *ugyfel, QObject *owner, ActionList *actions, int user, DBLookupComboBox *hazastars,
              std::function<void(const DatasetError &)> hiba);
    // The person list read again and both boxes refreshed, with the representative's data.
    void frissit();
    // The representative's data of the current client.
    void adatok();
    // The representative's row and "Képviseltek lekérdezése" shown for the legal status.
    void tipusSzerint(const UgyfelService::TipusLathatosag &v);
    // The clients the current client represents, in an information grid.
    void kepviseltek();

    // The persons (UgyfelID, UgyfelNev, szulidoeshely, Cim).
    Dataset *qKepviselo = nullptr;
    QAction *aKepviselo = nullptr;
    QAction *aShowKepviseltek = nullptr;
    DBLookupComboBox *lucbKepviselo = nullptr;
    QLabel *lKepviseloSzulIdoHelyErtek = nullptr, *lKepviseloCimErtek = nullptr;

private:
    void kepviseloValasztas();

    std::unique_ptr<Ui::UgyfelKepviseloLap> m_ui;
    Dataset *m_ugyfel = nullptr;
    QObject *m_owner = nullptr;
    int m_user = 0;
    DBLookupComboBox *m_hazastars = nullptr;
    std::function<void(const DatasetError &)> m_hiba;
};
