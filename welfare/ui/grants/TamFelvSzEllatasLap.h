#pragma once
// TamFelvSzEllatasLap: the "Ellátás" page of the welfare grant window: the client, the
// application or the tender, the kind and title, the decision's dates, the income, the case
// officer and transfer type, the entitled persons, the review dates and the register's boxes.
// The application and the tender with what each hands the grant, and the per-capita incomes
// work on the window's grant row.

#include <QWidget>

#include <memory>

class DataSource;
class Dataset;
class TfrmTamFelvSz;
namespace TamFelvService {
struct Lapok;
}

namespace Ui {
class TamFelvSzEllatasLap;
}

class TamFelvSzEllatasLap : public QWidget {
    Q_OBJECT
public:
    explicit TamFelvSzEllatasLap(QWidget *parent = nullptr);
    ~TamFelvSzEllatasLap() override;

    const Ui::TamFelvSzEllatasLap &ui() const { return *m_ui; }

    // The tender, the end of entitlement and the next check onto the grant's row.
    void bind(DataSource *felvetel, Dataset *palyazatok);
    // The rows of the kind and payment mode: the entitled persons, the end of payment, the
    // application or the tender.
    void lapokSzerint(const TamFelvService::Lapok &l);
    void jogosultsagVegeLathato(bool on);
    // The income's caption by the kind's computation (per capita or per consumption unit);
    // the button computes a per-capita income only. Returns the caption.
    QString jovedelemSzerint(int jovSzamolas);

    // The window whose grant the page's actions change; the tender's button and field.
    void kapcsol(TfrmTamFelvSz &ablak);
    // "Kérelem kiválasztása": the application register; on OK its choice becomes the application.
    void KerelemValasztas();
    // While inserting, the chosen application gives the grant its data.
    void kerelemAtvetel();
    // The chosen application's file number (empty: none).
    QString kerelemUgyiratszam() const;
    // The application's amount and supplement, as whole numbers, to the next prescription.
    void kerelemOsszeg();
    // The cursor to the start of the decision number.
    void hatarozatszamElejere();
    // The "..." of the tender: the tender register as a picker; after changes the list is read
    // again; while editing the choice becomes the grant's tender.
    void PalyazatValasztas();
    // The decision income button: needs a client.
    void FelvEgyFoJovBeiras();
    // The per-capita income of kind 1 (decision) or 2 (termination); false when it stopped.
    bool EgyFoJovedelem(int fajta);

private:
    void palyazatValtozas();

    TfrmTamFelvSz *m_w = nullptr;
    std::unique_ptr<Ui::TamFelvSzEllatasLap> m_ui;
};
