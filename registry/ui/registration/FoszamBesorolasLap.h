#pragma once
// FoszamBesorolasLap: the page "Besorolás" of the registration window: the band, the book's unit
// and the case's unit.

#include <QWidget>

class DataSource;

struct FoszamKeresoListak;

#include <memory>

namespace Ui {
class FoszamBesorolasLap;
}

class FoszamBesorolasLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamBesorolasLap(QWidget *parent = nullptr);
    ~FoszamBesorolasLap() override;

    const Ui::FoszamBesorolasLap &ui() const { return *m_ui; }
    // Binds the page's fields to the case list (ds) and its combos to the window's look-up lists.
    void kotes(DataSource *ds, const FoszamKeresoListak &k);

private:
    std::unique_ptr<Ui::FoszamBesorolasLap> m_ui;
};
