#pragma once
// UgyfelPenzugyiLap: the "Pénzügyi adatok" page of the client window: the account number and
// the transfer address type of the client's row.

#include <QWidget>

#include <memory>

class Dataset;

namespace Ui {
class UgyfelPenzugyiLap;
}

class UgyfelPenzugyiLap : public QWidget {
    Q_OBJECT
public:
    explicit UgyfelPenzugyiLap(QWidget *parent = nullptr);
    ~UgyfelPenzugyiLap() override;

    const Ui::UgyfelPenzugyiLap &ui() const { return *m_ui; }
    // The boxes onto the client's row.
    void bind(Dataset *ugyfel);
    // Reads the transfer address types of the program (module bit modulBit); none when they
    // cannot be read.
    void utalasiCimTipusok(int modulBit);
    // The account number red while its check (ellenorzes) is on and it fails.
    void szamlaszamSzinez(bool ellenorzes);

    Dataset *quUtalasiCimTipus = nullptr;

private:
    std::unique_ptr<Ui::UgyfelPenzugyiLap> m_ui;
    Dataset *m_ugyfel = nullptr;
};
