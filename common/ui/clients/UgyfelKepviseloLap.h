#pragma once
// UgyfelKepviseloLap: the representative page of the client window. The representative box
// bound to the client's row and the representative's birth place and date and permanent
// address read from the person list.

#include <QWidget>

#include <memory>

class Dataset;

namespace Ui {
class UgyfelKepviseloLap;
}

class UgyfelKepviseloLap : public QWidget {
    Q_OBJECT
public:
    explicit UgyfelKepviseloLap(QWidget *parent);
    ~UgyfelKepviseloLap() override;

    const Ui::UgyfelKepviseloLap &ui() const { return *m_ui; }
    // The box onto the client's row, picking from szemelyek (UgyfelID, UgyfelNev,
    // szulidoeshely, Cim).
    void bind(Dataset *ugyfel, Dataset *szemelyek);
    // The representative's data of the current client.
    void adatok();

private:
    std::unique_ptr<Ui::UgyfelKepviseloLap> m_ui;
    Dataset *m_ugyfel = nullptr;
    Dataset *m_szemelyek = nullptr;
};
