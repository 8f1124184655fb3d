#pragma once
// FoszamUgyesziLap: the page "Ügyészi szint" of the registration window: the prosecutor level of
// the document's remedies.

#include <QWidget>

#include <memory>

namespace Ui {
class FoszamUgyesziLap;
}

class FoszamUgyesziLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamUgyesziLap(QWidget *parent = nullptr);
    ~FoszamUgyesziLap() override;

    const Ui::FoszamUgyesziLap &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::FoszamUgyesziLap> m_ui;
};
