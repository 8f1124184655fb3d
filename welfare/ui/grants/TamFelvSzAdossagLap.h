#pragma once
// TamFelvSzAdossagLap: the "Települési adósságrendezési támogatás adatai" page of the welfare
// grant window: the end-of-entitlement reason above the debt-settlement frame. The reason is
// bound to the grant only while the page shows a grant.

#include <QWidget>

#include <memory>

class DataSource;
class Dataset;

namespace Ui {
class TamFelvSzAdossagLap;
}

class TamFelvSzAdossagLap : public QWidget {
    Q_OBJECT
public:
    explicit TamFelvSzAdossagLap(QWidget *parent = nullptr);
    ~TamFelvSzAdossagLap() override;

    const Ui::TamFelvSzAdossagLap &ui() const { return *m_ui; }

    // The reasons' list.
    void okok(Dataset *lista);
    // The reason onto the grant's termination reason, or onto nothing.
    void okKotes(DataSource *felvetel);
    void okKotesNelkul();
    // The reason is chosen only with an end of entitlement.
    void okValaszthato(bool on);

private:
    std::unique_ptr<Ui::TamFelvSzAdossagLap> m_ui;
};
