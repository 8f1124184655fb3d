#pragma once
// FoszamElintezesLap: the page "Elintézés" of the registration window: the handling of the
// document: when, the decision's type, body, form and content.

#include <QWidget>

class DataSource;

#include <memory>

namespace Ui {
class FoszamElintezesLap;
}

class FoszamElintezesLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamElintezesLap(QWidget *parent = nullptr);
    ~FoszamElintezesLap() override;

    const Ui::FoszamElintezesLap &ui() const { return *m_ui; }
    // Binds the page's fields to the document list (ds).
    void kotes(DataSource *ds);

private:
    std::unique_ptr<Ui::FoszamElintezesLap> m_ui;
};
