#pragma once
// FoszamVegrehajtasLap: the page "Végrehajtás" of the registration window: the enforcement of the
// document's remedies.

#include <QWidget>

#include <memory>

namespace Ui {
class FoszamVegrehajtasLap;
}

class FoszamVegrehajtasLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamVegrehajtasLap(QWidget *parent = nullptr);
    ~FoszamVegrehajtasLap() override;

    const Ui::FoszamVegrehajtasLap &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::FoszamVegrehajtasLap> m_ui;
};
