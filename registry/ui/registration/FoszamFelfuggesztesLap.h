#pragma once
// FoszamFelfuggesztesLap: the page "Felfüggesztés" of the registration window: the suspension of
// the document: from, until and why.

#include <QWidget>

class DataSource;

#include <memory>

namespace Ui {
class FoszamFelfuggesztesLap;
}

class FoszamFelfuggesztesLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamFelfuggesztesLap(QWidget *parent = nullptr);
    ~FoszamFelfuggesztesLap() override;

    const Ui::FoszamFelfuggesztesLap &ui() const { return *m_ui; }
    // Binds the page's fields to the document list (ds).
    void kotes(DataSource *ds);

private:
    std::unique_ptr<Ui::FoszamFelfuggesztesLap> m_ui;
};
