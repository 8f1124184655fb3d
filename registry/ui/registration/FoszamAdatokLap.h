#pragma once
// FoszamAdatokLap: the page "Főszám adatai" of the registration window: the case's data: where it
// is, its type, archive item and kind of procedure, with the data sheet and close buttons.

#include <QWidget>

class DataSource;

struct FoszamKeresoListak;

#include <memory>

namespace Ui {
class FoszamAdatokLap;
}

class FoszamAdatokLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamAdatokLap(QWidget *parent = nullptr);
    ~FoszamAdatokLap() override;

    const Ui::FoszamAdatokLap &ui() const { return *m_ui; }
    // Binds the page's fields to the case list (ds) and its combos to the window's look-up lists.
    void kotes(DataSource *ds, const FoszamKeresoListak &k);

private:
    std::unique_ptr<Ui::FoszamAdatokLap> m_ui;
};
