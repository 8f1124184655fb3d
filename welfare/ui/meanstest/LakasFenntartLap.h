#pragma once
// The formula page of the housing-maintenance support windows: the inputs of the formula, the
// values it computes, the formula line with the live values, eligibility and the note. Each
// changed input runs its chain in the engine (LakasFenntartKeplet); the page then shows the
// engine's values. The dialog fills the counts and the total from its members page; the
// standalone calculator has them typed.

#include "welfare/model/meanstest/LakasFenntartKeplet.h"

#include <QWidget>
#include <memory>

namespace Ui {
class LakasFenntartLap;
}
class QLineEdit;
class QPushButton;

class LakasFenntartLap : public QWidget {
    Q_OBJECT
public:
    explicit LakasFenntartLap(QWidget *parent = nullptr);
    ~LakasFenntartLap() override;

    // Starts the formula: the ratio row, the title's limits and the inputs of the opening.
    // Typed counts and total for the standalone window; its displays never go below 0.
    struct Kezdo {
        std::optional<FogyArany> arany;
        Currency minOsszeg = LftAlapMinOsszeg;
        Currency maxOsszeg = LftAlapMaxOsszeg;
        Currency nyugdijminimum;
        int elismertKoltseg = LftAlapElismertKoltseg;
        int szorzo = LftAlapSzorzo;
        int felsoHatar = LftAlapFelsoHatar;
        bool szorzoEmelt = false;
        Currency lakasNm;
        bool gepelt = false;
    };
    void kezd(const Kezdo &k);

    LakasFenntartKeplet &keplet() { return *m_keplet; }
    QLineEdit *field(const char *name) const;
    QPushButton *osszeadGomb() const;
    // The shown text of a control of the page (fields and displays).
    QString szoveg(const char *name) const;

    // Values the dialog sets from its members page: one field after the other, each with its
    // chain.
    void setLetszam(const FogyLetszam &l);
    void setOsszJov(Currency osszJov);
    void visszaallit(Currency osszJov, const FogyLetszam &l, int egyuttlakok, Currency egyseg, Currency lakasNagysag);

    // The shown inputs as whole numbers (0 when the text is not one).
    int ElismertKoltsegSzoveg() const;
    int SzorzoSzoveg() const;
    int FelsoHatarSzoveg() const;
    // Shows every value the engine holds.
    void mutat();

private:
    void bemenet(QLineEdit *e);

    std::unique_ptr<Ui::LakasFenntartLap> ui;
    std::unique_ptr<LakasFenntartKeplet> m_keplet;
    bool m_gepelt = false;
    bool m_mutat = false;
};

// A whole number of a shown text; 0 when it is not one.
int lftEgesz(const QString &text);
