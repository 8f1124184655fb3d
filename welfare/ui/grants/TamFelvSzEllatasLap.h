#pragma once
// TamFelvSzEllatasLap: the "Ellátás" page of the welfare grant window: the client, the
// application or the tender, the kind and title, the decision's dates, the income, the case
// officer and transfer type, the entitled persons, the review dates and the register's boxes.
// It shows; the window decides.

#include <QWidget>

#include <memory>

class DataSource;
class Dataset;
namespace TamFelvService {
struct Lapok;
}

namespace Ui {
class TamFelvSzEllatasLap;
}

class TamFelvSzEllatasLap : public QWidget {
    Q_OBJECT
public:
    explicit TamFelvSzEllatasLap(QWidget *parent = nullptr);
    ~TamFelvSzEllatasLap() override;

    const Ui::TamFelvSzEllatasLap &ui() const { return *m_ui; }

    // The tender, the end of entitlement and the next check onto the grant's row.
    void bind(DataSource *felvetel, Dataset *palyazatok);
    // The rows of the kind and payment mode: the entitled persons, the end of payment, the
    // application or the tender.
    void lapokSzerint(const TamFelvService::Lapok &l);
    void jogosultsagVegeLathato(bool on);
    // The income's caption by the kind's computation (per capita or per consumption unit);
    // the button computes a per-capita income only. Returns the caption.
    QString jovedelemSzerint(int jovSzamolas);

private:
    std::unique_ptr<Ui::TamFelvSzEllatasLap> m_ui;
};
