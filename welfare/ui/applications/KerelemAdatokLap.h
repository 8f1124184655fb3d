#pragma once
// KerelemAdatokLap: the "Kérelem adatai" page of the application window: the applicant, the
// beneficiary, the dates, the kind and title, the state, the amounts, the refusal and the
// board's data of the application's row. It shows; the window decides.

#include <QWidget>

#include <memory>

class DataSource;
class Dataset;

namespace Ui {
class KerelemAdatokLap;
}

class KerelemAdatokLap : public QWidget {
    Q_OBJECT
public:
    explicit KerelemAdatokLap(QWidget *parent = nullptr);
    ~KerelemAdatokLap() override;

    const Ui::KerelemAdatokLap &ui() const { return *m_ui; }

    // The pickers' lists (the kind picker is bound by the window).
    struct Listak {
        Dataset *ugyfel = nullptr, *jogiSzemely = nullptr, *ugyintezo = nullptr, *jogcim = nullptr, *elutOka = nullptr,
                *rokoniAg = nullptr, *allapot = nullptr, *jogallas = nullptr, *eljarasiCselekmeny = nullptr;
    };
    // The controls onto the application's row.
    void bind(DataSource *kerelem, const Listak &listak);
    // The captions and rows of the program: welfare (szoc) or child protection (gyv, the
    // child's row above the applicant's).
    void programSzerint(bool szoc, bool gyv);
    // The rows and captions of the kind.
    void formaSzerint(const QString &jovedelemFelirat, bool apolas, bool adossag, bool lakohely);
    // The rows of the state.
    void allapotSzerint(const QString &allapot);

private:
    std::unique_ptr<Ui::KerelemAdatokLap> m_ui;
};
