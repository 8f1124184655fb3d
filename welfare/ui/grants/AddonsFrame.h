#pragma once
// TframeAddons: the add-on fields of a grant on the "Kiegészítő adatok" page. One label and one
// control per kind assigned to the grant's benefit kind, built at run time by control kind (edit
// box, integer, decimal, date that can be empty, check box, drop-down of the kind's code values),
// in the rows of the frame's grid, 4 px from the top and 24 px apart; kinds 40 and 50 are built
// hidden and take no row's room. The controls are enabled
// only while the grant is inserted or edited; the values are written inside the grant's save.

#include "welfare/model/catalogue/AddonsService.h"
#include "welfare/model/grants/TamFelvFrame.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include "platform/ui/DesignerForm.h"
#include "ui_AddonsFrame.h"

class QGridLayout;
class QLabel;

class TframeAddons : public QFrame, public TamFelvFrame, public DesignerForm<Ui::TframeAddons> {
    Q_OBJECT
public:
    explicit TframeAddons(QWidget *parent = nullptr);

    // Keeps the grant dataset and the user; follows the grant's edits and benefit kind.
    void Open(int user, Dataset *master) override;
    // Rebuilds the controls for the current grant.
    void Scroll();
    // Writes the values of the controls for the grant (the save's transaction).
    void Post(const QVariant &felvetelID);
    // The same as Scroll.
    void Cancel() { Scroll(); }
    void Close() override;

    void Reload() override { Scroll(); }
    void Store(const QVariant &felvetelID) override { Post(felvetelID); }

    // One built control and what it stands for.
    struct Vezerlo {
        AddonFajta fajta;
        QLabel *label = nullptr;
        QWidget *control = nullptr;
        bool nullErtek = true; // a check box still showing a missing value
    };
    const QList<Vezerlo> &Vezerlok() const { return m_vezerlok; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void felszabadit();
    void epit(const QList<AddonFajta> &fajtak);
    void mutat(Vezerlo &v, const AddonErtek *ertek, bool tetelekkel);
    void tetelek(Vezerlo &v);
    QVariant ertek(const Vezerlo &v) const;
    void engedelyez();
    void allapotValtozas();
    QVariant mezo(const char *name) const;

    QGridLayout *m_racs = nullptr;
    QPointer<Dataset> m_master;
    int m_user = 0;
    int m_elozoAllapot = 0;
    bool m_elavult = true;
    QList<Vezerlo> m_vezerlok;
    QList<QMetaObject::Connection> m_kapcsolatok;
};
