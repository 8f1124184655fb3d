#pragma once
// TamFelvSzSzunetelesekLap: the "Szünetelések" page of the welfare grant window: the grant's
// suspensions and the selected one's decisions, read only.

#include <QWidget>

#include <memory>

class DataSource;
class Dataset;

namespace Ui {
class TamFelvSzSzunetelesekLap;
}

class TamFelvSzSzunetelesekLap : public QWidget {
    Q_OBJECT
public:
    explicit TamFelvSzSzunetelesekLap(QWidget *parent = nullptr);
    ~TamFelvSzSzunetelesekLap() override;

    const Ui::TamFelvSzSzunetelesekLap &ui() const { return *m_ui; }

    // The grid and the fields onto the suspensions' list (its parameter is FELVETELID).
    DataSource *bind(Dataset *szunetek);
    // The suspensions of the grant; the list is read again only for another grant.
    void betolt(int felvetel);

private:
    std::unique_ptr<Ui::TamFelvSzSzunetelesekLap> m_ui;
    Dataset *m_szunetek = nullptr;
};
