#pragma once
// TamFelvSzEgyebAdatLap: the other-data page of the welfare grant window (its title follows the
// kind): the other measure, the mortgage flag and the remark.

#include <QWidget>

#include <memory>

class DataSource;

namespace Ui {
class TamFelvSzEgyebAdatLap;
}

class TamFelvSzEgyebAdatLap : public QWidget {
    Q_OBJECT
public:
    explicit TamFelvSzEgyebAdatLap(QWidget *parent = nullptr);
    ~TamFelvSzEgyebAdatLap() override;

    const Ui::TamFelvSzEgyebAdatLap &ui() const { return *m_ui; }

    // The mortgage flag and the remark onto the grant's row (the measure is the window's).
    void bind(DataSource *felvetel);
    // The other measure's row (tender grants).
    void intezkedesLathato(bool on);

private:
    std::unique_ptr<Ui::TamFelvSzEgyebAdatLap> m_ui;
};
