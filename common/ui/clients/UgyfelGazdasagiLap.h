#pragma once
// UgyfelGazdasagiLap: the "Gazdasági aktivitás" page of the client window. Active and inactive
// exclude each other as they are clicked; each shows its own classification, and the other's
// classification is cleared while the client is edited.

#include <QWidget>

#include <memory>

class DBCheckBox;
class Dataset;

namespace Ui {
class UgyfelGazdasagiLap;
}

class UgyfelGazdasagiLap : public QWidget {
    Q_OBJECT
public:
    explicit UgyfelGazdasagiLap(QWidget *parent = nullptr);
    ~UgyfelGazdasagiLap() override;

    const Ui::UgyfelGazdasagiLap &ui() const { return *m_ui; }
    // The boxes onto the client's row.
    void bind(Dataset *ugyfel);
    // The classifications shown and enabled for the client's activity.
    void lathatosag();

    // The classifications of the active and of the inactive.
    Dataset *quSzeGazdaktivAktBesorolas = nullptr;
    Dataset *quSzeGazdinaktivAktBesorolas = nullptr;
    DBCheckBox *cbGazdAktiv = nullptr, *cbGazdinaktivAktiv = nullptr;

private:
    std::unique_ptr<Ui::UgyfelGazdasagiLap> m_ui;
    Dataset *m_ugyfel = nullptr;
};
