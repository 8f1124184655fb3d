#pragma once
// FoszamAlszamLap: the page "Alszám főadatai" of the registration window: the document's main data: number, subject, arrival, handling time and deadline, officer.

#include <QWidget>

#include <memory>

namespace Ui {
class FoszamAlszamLap;
}

class FoszamAlszamLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamAlszamLap(QWidget *parent = nullptr);
    ~FoszamAlszamLap() override;

    const Ui::FoszamAlszamLap &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::FoszamAlszamLap> m_ui;
};
