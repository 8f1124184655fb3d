#pragma once
// FoszamHataridokLap: the page "Határidők" of the registration window: the case's dates: deadline,
// archiving, disposal and handing to the archives.

#include <QWidget>

class DataSource;

#include <memory>

namespace Ui {
class FoszamHataridokLap;
}

class FoszamHataridokLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamHataridokLap(QWidget *parent = nullptr);
    ~FoszamHataridokLap() override;

    const Ui::FoszamHataridokLap &ui() const { return *m_ui; }
    // Binds the page's fields to the case list (ds).
    void kotes(DataSource *ds);

private:
    std::unique_ptr<Ui::FoszamHataridokLap> m_ui;
};
