#pragma once
// FoszamMegjegyzesLap: the page "Megjegyzés" of the registration window: the case's note.

#include <QWidget>

class DataSource;

#include <memory>

namespace Ui {
class FoszamMegjegyzesLap;
}

class FoszamMegjegyzesLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamMegjegyzesLap(QWidget *parent = nullptr);
    ~FoszamMegjegyzesLap() override;

    const Ui::FoszamMegjegyzesLap &ui() const { return *m_ui; }
    // Binds the page's fields to the case list (ds).
    void kotes(DataSource *ds);

private:
    std::unique_ptr<Ui::FoszamMegjegyzesLap> m_ui;
};
