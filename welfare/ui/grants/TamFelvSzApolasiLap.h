#pragma once
// TamFelvSzApolasiLap: the "Ápolási díj adatai" page of the welfare grant window: the
// cared-for person with their data, the carer's family branch and gainful activity.

#include <QWidget>

#include <memory>

class DataSource;
class Dataset;

namespace Ui {
class TamFelvSzApolasiLap;
}

class TamFelvSzApolasiLap : public QWidget {
    Q_OBJECT
public:
    explicit TamFelvSzApolasiLap(QWidget *parent = nullptr);
    ~TamFelvSzApolasiLap() override;

    const Ui::TamFelvSzApolasiLap &ui() const { return *m_ui; }

    struct Listak {
        Dataset *ugyfel = nullptr, *rokoniAg = nullptr, *keresotevekenyseg = nullptr;
    };
    // The pickers onto the grant's row.
    void bind(DataSource *felvetel, const Listak &listak);
    // The cared-for person's data under the picker.
    void apoltAdatok(const QString &adatok);

private:
    std::unique_ptr<Ui::TamFelvSzApolasiLap> m_ui;
};
