#pragma once
// FoszamFelugyeletiLap: the page "Felügyeleti szint" of the registration window: the supervisory
// level of the document's remedies.

#include <QWidget>

#include <memory>

namespace Ui {
class FoszamFelugyeletiLap;
}

class FoszamFelugyeletiLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamFelugyeletiLap(QWidget *parent = nullptr);
    ~FoszamFelugyeletiLap() override;

    const Ui::FoszamFelugyeletiLap &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::FoszamFelugyeletiLap> m_ui;
};
