#pragma once
// FoszamCsatolmanyokLap: the page "Csatolmányok" of the registration window: the document's
// enclosures, its note and attached files.

#include <QWidget>

class DataSource;

#include <memory>

namespace Ui {
class FoszamCsatolmanyokLap;
}

class FoszamCsatolmanyokLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamCsatolmanyokLap(QWidget *parent = nullptr);
    ~FoszamCsatolmanyokLap() override;

    const Ui::FoszamCsatolmanyokLap &ui() const { return *m_ui; }
    // Binds the page's fields to the document list (ds).
    void kotes(DataSource *ds);

private:
    std::unique_ptr<Ui::FoszamCsatolmanyokLap> m_ui;
};
