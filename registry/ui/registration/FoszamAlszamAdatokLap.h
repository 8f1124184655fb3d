#pragma once
// FoszamAlszamAdatokLap: the page "Alszám adatai" of the registration window: the document's data:
// kind of procedure, location, sender, addressee, direction, disposal date.

#include <QWidget>

class DataSource;

struct FoszamKeresoListak;

#include <memory>

namespace Ui {
class FoszamAlszamAdatokLap;
}

class FoszamAlszamAdatokLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamAlszamAdatokLap(QWidget *parent = nullptr);
    ~FoszamAlszamAdatokLap() override;

    const Ui::FoszamAlszamAdatokLap &ui() const { return *m_ui; }
    // Binds the page's fields to the document list (ds) and its combos to the window's look-up lists.
    void kotes(DataSource *ds, const FoszamKeresoListak &k);

private:
    std::unique_ptr<Ui::FoszamAlszamAdatokLap> m_ui;
};
