#pragma once
// FoszamFellebbezesLap: the page "Fellebbezési szint" of the registration window: the appeal level
// of the document's remedies.

#include <QWidget>

#include <memory>

namespace Ui {
class FoszamFellebbezesLap;
}

class FoszamFellebbezesLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamFellebbezesLap(QWidget *parent = nullptr);
    ~FoszamFellebbezesLap() override;

    const Ui::FoszamFellebbezesLap &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::FoszamFellebbezesLap> m_ui;
};
