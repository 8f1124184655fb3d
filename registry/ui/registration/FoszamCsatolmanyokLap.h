#pragma once
// FoszamCsatolmanyokLap: the page "Csatolmányok" of the registration window: the document's
// enclosures, its note and attached files.

#include <QWidget>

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

private:
    std::unique_ptr<Ui::FoszamCsatolmanyokLap> m_ui;
};
