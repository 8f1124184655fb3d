#pragma once
// MegszuntetesLap: the termination page both grant windows carry: the panel of the
// terminating decision with its reason and per-capita income, and the "Megszüntetés/megszűnés"
// and "Visszavonás" buttons. Each window has its own layout of it; this is what they share. It
// shows; the window decides.

#include <QList>
#include <QWidget>

class DataSource;
class Dataset;
class DBEdit;
class DBLookupComboBox;
class QLabel;
class QPushButton;
class QToolButton;

class MegszuntetesLap : public QWidget {
    Q_OBJECT
public:
    explicit MegszuntetesLap(QWidget *parent = nullptr);

    // The controls onto the grant's row: the decision, the reason from okok, the income and its
    // currency from penznemek.
    virtual void bind(DataSource *felvetel, Dataset *okok, Dataset *penznemek);
    // The panel of the terminating decision.
    void panelLathato(bool on);
    // The buttons: terminating while the grant runs, withdrawing once it is terminated; both only
    // while a regular grant is edited.
    void gombok(bool szerkesztheto, bool megszunt);
    // The termination's per-capita income (a reason may not need it).
    void jovedelemLathato(bool on);

    QWidget *plMegszuntetes = nullptr;
    QLabel *lbMegszEgyFoJov = nullptr;
    DBEdit *edMegszUgyiratszam = nullptr, *edMegszEgyFoJov = nullptr;
    DBLookupComboBox *luMegszOka = nullptr, *luMegszPenznem = nullptr;
    QToolButton *btnMegszOka = nullptr, *btnMegszEgyFoJov = nullptr;
    QPushButton *btnMegszuntetes = nullptr, *btnVisszavonas = nullptr;

protected:
    // The shared controls from a layout's setup.
    template <class Ui>
    void vezerlok(const Ui &u);
    // The controls the income's visibility moves.
    QList<QWidget *> m_jovedelem;
};

template <class Ui>
void MegszuntetesLap::vezerlok(const Ui &u)
{
    plMegszuntetes = u.plMegszuntetes;
    lbMegszEgyFoJov = u.lbMegszEgyFoJov;
    edMegszUgyiratszam = u.edMegszUgyiratszam;
    edMegszEgyFoJov = u.edMegszEgyFoJov;
    luMegszOka = u.luMegszOka;
    luMegszPenznem = u.luMegszPenznem;
    btnMegszOka = u.btnMegszOka;
    btnMegszEgyFoJov = u.btnMegszEgyFoJov;
    btnMegszuntetes = u.btnMegszuntetes;
    btnVisszavonas = u.btnVisszavonas;
}
