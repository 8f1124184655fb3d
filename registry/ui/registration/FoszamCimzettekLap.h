#pragma once
// FoszamCimzettekLap: the page "Címzettek" of the registration window: the document's recipients.

#include <QWidget>

#include <memory>

namespace Ui {
class FoszamCimzettekLap;
}

class FoszamCimzettekLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamCimzettekLap(QWidget *parent = nullptr);
    ~FoszamCimzettekLap() override;

    const Ui::FoszamCimzettekLap &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::FoszamCimzettekLap> m_ui;
};
