#pragma once
// UgyfelElerhetosegLap: the "Elérhetőség" page both client windows show: phone, mobile, fax,
// e-mail, the workplace or school and its address; the window binds them.

#include <QWidget>

#include <memory>

namespace Ui {
class UgyfelElerhetosegLap;
}

class UgyfelElerhetosegLap : public QWidget {
    Q_OBJECT
public:
    explicit UgyfelElerhetosegLap(QWidget *parent = nullptr);
    ~UgyfelElerhetosegLap() override;

    const Ui::UgyfelElerhetosegLap &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::UgyfelElerhetosegLap> m_ui;
};
