#pragma once
// UgyfelSzemelyiLap: the "Személyi adatok" page of the client window. Beside the personal data
// both client windows carry (bound by the window) it holds the TAJ number with its boxes, the
// marital state and spouse, citizenship, legal status, activity with the reason and date of
// ending, the date of majority, the guardianship and education boxes and the note. It shows
// and enables its rows as the program and the legal status say; the window decides.

#include "common/model/clients/UgyfelService.h"

#include <QWidget>

#include <functional>
#include <memory>

class DataSource;
class Dataset;

namespace Ui {
class UgyfelSzemelyiLap;
}

class UgyfelSzemelyiLap : public QWidget {
    Q_OBJECT
public:
    explicit UgyfelSzemelyiLap(QWidget *parent = nullptr);
    ~UgyfelSzemelyiLap() override;

    const Ui::UgyfelSzemelyiLap &ui() const { return *m_ui; }

    // The lists of the page's own lookup boxes.
    struct Listak {
        Dataset *csaladiAllapot = nullptr, *szemelyek = nullptr, *jogallas = nullptr, *megszunesJogcim = nullptr,
                *kozoktatas = nullptr;
    };
    // The page's own boxes onto the client's row. "TAJ számmal nem rendelkezik" and "M.o.-n nem
    // rendelkezik TAJ számmal" exclude each other as they are clicked; tajValtozott runs after
    // either click, so the window can colour the number.
    void bind(DataSource *ugyfel, const Listak &listak, std::function<void()> tajValtozott);
    // The rows the program shows.
    void programSzerint(const UgyfelService::ProgramBeallitas &p);
    // What the legal status enables and shows (kozoktatas: the program has the institution rows).
    void tipusSzerint(const UgyfelService::TipusLathatosag &v, bool kozoktatas);
    // What of the rules' controls is visible now (recorded once, at the first showing).
    UgyfelService::OrigLathatosagok lathatosagok() const;
    // The reason and date of ending: enabled for an inactive client.
    void megszunes();
    // The date of majority from the birth date, while the client is edited.
    void nagykorusag();
    // The spouse's row: shown for the marital states of living together.
    void hazastars(const QList<int> &egyuttelo);
    // TAJ required by the program's rule and the two declarations.
    void tajKotelezo(int programType);

private:
    std::unique_ptr<Ui::UgyfelSzemelyiLap> m_ui;
    Dataset *m_ugyfel = nullptr;
};
