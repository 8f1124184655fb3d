#pragma once
// UgyfelHHHLap: the "Hátrányos - Halmozottan hátrányos helyzet" page of the client window: the
// disadvantaged-status periods of the current client (the frame TFrame2H3H), when the program
// uses them. The periods are written in the client's save, after its row.

#include <QWidget>

#include <functional>
#include <memory>

class DataSource;
class Dataset;
class DatasetError;
class TFrame2H3H;

namespace Ui {
class UgyfelHHHLap;
}

class UgyfelHHHLap : public QWidget {
    Q_OBJECT
public:
    explicit UgyfelHHHLap(QWidget *parent = nullptr);
    ~UgyfelHHHLap() override;

    // The client's list; hiba shows a database failure.
    void bind(Dataset *ugyfel, std::function<void(const DatasetError &)> hiba);
    // The frame over the client's row (ugyfel: the window's source), opened over owner; caption
    // names the page in its messages.
    void init(QObject *owner, int user, const QString &caption, DataSource *ugyfel);
    // The program shows the periods.
    bool hasznalt() const;
    // Shown for the client's legal status: none, "L" or "J".
    static bool tipusSzerint(const QString &tipus);
    // The periods of the current client (a new one: none); csakHaMas: only when another client
    // is loaded.
    void betolt(bool csakHaMas);
    // A period row is being edited.
    bool szerkesztes() const;
    // An open period row dropped.
    void elvet();

    TFrame2H3H *Frame2H3H = nullptr;

private:
    std::unique_ptr<Ui::UgyfelHHHLap> m_ui;
    Dataset *m_ugyfel = nullptr;
    std::function<void(const DatasetError &)> m_hiba;
};
