#pragma once
// FoszamFoadatokLap: the page "Főszám főadatai" of the registration window: the case's main data:
// its number, party, subject, officer and who started the procedure.

#include <QWidget>

#include <memory>

namespace Ui {
class FoszamFoadatokLap;
}

class FoszamFoadatokLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamFoadatokLap(QWidget *parent = nullptr);
    ~FoszamFoadatokLap() override;

    const Ui::FoszamFoadatokLap &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::FoszamFoadatokLap> m_ui;
};
