#pragma once
// What the payment item lists share: the top line that narrows them by due month and paid state
// ("Esedékesség:" with its month, "Mind", "Fizetve", "Nincs fizetve", "Részben fizetve",
// "Frissít") with the hint shown until the first real reading; the colours of the paid states,
// kept for every such window under the payments' common settings key; the rows drawn in them;
// and "Tétel színe...".

#include <QColor>
#include <QDate>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include "platform/ui/DesignerForm.h"
#include "ui_PugySzuroSor.h"

class DBGrid;
class Dataset;
class TfrmBaseZimra;

// The colours of 'F', 'N' and 'R' ("FizetveSzin", "NincsFizetveSzin", "ReszbenFizetveSzin").
struct PugyAllapotSzinek {
    QColor fizetve;
    QColor nincsFizetve;
    QColor reszbenFizetve;

    // As stored (defaults: red, navy, maroon).
    static PugyAllapotSzinek Olvas();
    void Ir() const;
    // The colour of a state (in any case); invalid for another value.
    QColor Szin(const QVariant &allapot) const;
    void SetSzin(const QVariant &allapot, const QColor &szin);

    // The colour dialog; tests replace it. An invalid colour: cancelled.
    static inline std::function<QColor(QWidget *parent, const QColor &kezdo)> Valaszto;
};

// "Tétel színe...": the dialog preset with the state's colour; none for an item of no state.
// True when a colour was chosen (it then is the state's colour in szinek).
bool TetelSzineValasztas(QWidget *parent, PugyAllapotSzinek &szinek, const QVariant &allapot);

// The rows of the grid in the colour of their paid state (field Fizetve); rows of no known
// state keep the grid's colours.
void AllapotSzinezes(DBGrid *grid, TfrmBaseZimra *form, const PugyAllapotSzinek *szinek);

// The field name of the list's current row; NULL when the list is closed, empty or lacks it.
QVariant AktualisMezo(Dataset &lista, const char *name);

class TPugySzuroSor : public QWidget, public DesignerForm<Ui::TPugySzuroSor> {
    Q_OBJECT
public:
    explicit TPugySzuroSor(QWidget *parent = nullptr);

    // The line of form's list, first on its top panel; its "Frissít" reads the list again.
    static TPugySzuroSor *Beepit(TfrmBaseZimra *form);

    // 0 "Mind", 1 "Fizetve", 2 "Nincs fizetve", 3 "Részben fizetve".
    int Szukites() const;
    void SetSzukites(int szukites);
    // The chosen month while "Esedékesség:" is ticked.
    std::optional<QDate> Honap() const;
    void SetHonap(const QDate &nap);
    // For a list narrowed by month alone: the month's check box captioned felirat, no paid states.
    void CsakHonap(const QString &felirat);
    // The radio buttons in their state's colour.
    void Szinez(const PugyAllapotSzinek &szinek);
    // The list's conditions: "1=2" on the first reading; else the paid state and the month as a
    // bound date range (its values set on the list).
    QStringList Feltetelek(Dataset &lista, bool elsoNyitas) const;
    // The list's own condition alap with the line's conditions.
    QString Feltetel(const QString &alap, Dataset &lista, bool elsoNyitas) const;
    void TippElrejt();
    bool TippLathato() const;

Q_SIGNALS:
    void frissit();
};
