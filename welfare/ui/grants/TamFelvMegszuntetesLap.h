#pragma once
// TamFelvMegszuntetesLap: the "Megszüntetés/Megszűnés" page of the child-protection grant
// window: the terminating decision, its reason and per-capita income above the buttons. It
// shows the panel of a terminated regular grant with its required fields, gates its buttons,
// terminates and withdraws on the grant's row, and shows the income as the reason needs.

#include "welfare/ui/grants/MegszuntetesLap.h"

#include <QDate>
#include <QVariant>
#include <memory>

namespace Ui {
class TamFelvMegszuntetesLap;
}

class TamFelvMegszuntetesLap : public MegszuntetesLap {
    Q_OBJECT
public:
    explicit TamFelvMegszuntetesLap(QWidget *parent = nullptr);
    ~TamFelvMegszuntetesLap() override;

    void bind(DataSource *felvetel, Dataset *okok, Dataset *penznemek) override;
    // The panel and its required fields: a terminated grant of a regular title in the list.
    void frissites();
    // The buttons while a grant of a regular title is edited.
    void gombokFrissitese();
    // "Megszüntetés/megszűnés": the end (ma when empty), the decision's number, terminated;
    // false while the grant is not edited.
    bool megszuntetes(const QDate &ma);
    // "Visszavonás": the termination's fields cleared, no longer terminated; false while the
    // grant is not edited.
    bool visszavonas();
    // The termination income shows as the chosen reason needs.
    void jovedelemOkSzerint();

private:
    bool szerkeszt() const;
    QVariant mezo(const char *nev) const;
    void beir(const char *nev, const QVariant &ertek);

    std::unique_ptr<Ui::TamFelvMegszuntetesLap> m_ui;
    Dataset *m_felvetel = nullptr;
    Dataset *m_okok = nullptr;
};
