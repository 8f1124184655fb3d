#pragma once
// FoszamSzerelesLap: the page "Szerelés" of the registration window: the predecessor, successor and further predecessors of the case.

#include <QWidget>

#include <memory>

namespace Ui {
class FoszamSzerelesLap;
}

class FoszamSzerelesLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamSzerelesLap(QWidget *parent = nullptr);
    ~FoszamSzerelesLap() override;

    const Ui::FoszamSzerelesLap &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::FoszamSzerelesLap> m_ui;
};
