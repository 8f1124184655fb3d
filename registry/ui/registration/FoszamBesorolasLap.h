#pragma once
// FoszamBesorolasLap: the page "Besorolás" of the registration window: the band, the book's unit
// and the case's unit.

#include <QWidget>

#include <memory>

namespace Ui {
class FoszamBesorolasLap;
}

class FoszamBesorolasLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamBesorolasLap(QWidget *parent = nullptr);
    ~FoszamBesorolasLap() override;

    const Ui::FoszamBesorolasLap &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::FoszamBesorolasLap> m_ui;
};
