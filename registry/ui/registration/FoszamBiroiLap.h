#pragma once
// FoszamBiroiLap: the page "Bírói szint" of the registration window: the court level of the
// document's remedies.

#include <QWidget>

#include <memory>

namespace Ui {
class FoszamBiroiLap;
}

class FoszamBiroiLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamBiroiLap(QWidget *parent = nullptr);
    ~FoszamBiroiLap() override;

    const Ui::FoszamBiroiLap &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::FoszamBiroiLap> m_ui;
};
