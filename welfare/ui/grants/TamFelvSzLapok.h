#pragma once
// TamFelvSzLapok: the pages of the welfare grant window: which show for the grant, its kind and
// the list's state, what each reads when it shows or becomes current, the frames of the pages
// without a class of their own, the debt-settlement row and the controls the state enables.

#include "platform/data/Dataset.h"

#include <memory>

class QWidget;
class TfrmTamFelvSz;
namespace TamFelvService {
class ApoltOlvaso;
}

class TamFelvSzLapok {
public:
    explicit TamFelvSzLapok(TfrmTamFelvSz &w);
    ~TamFelvSzLapok();

    // The split, other-benefit, review, environment-study and voluntary-work frames; then, once
    // the payment items are there, the contract's.
    void frameek();
    void szerzodes();
    // The pages' controls onto the grant's row and the window's lists.
    void kotesek();
    // The pages hidden until their rules show them.
    void rejtettLapok();
    // The pages' frames opened once the window opens, closed with it.
    void megnyitas();
    void bezaras();
    // The pages and controls of the current grant (the after-scroll steps).
    void frissites();
    // The list's state changed: what editing enables.
    void allapot(Dataset &DataSet);
    // The current page changed.
    void valtas();
    // The debt-settlement row of (application, grant, client) edited afresh.
    void adossagUjrakezd();
    // A new grant's debt-settlement row starts empty.
    void adossagUjSor();
    // The kind changed while editing: the debt-settlement page follows it as on a move.
    void formaValtozas();
    // The income's captions by the kind's computation.
    void jovedelemFelirat();

private:
    void frissit(QWidget *lap);
    void adossagLap();
    void egyebEllatasok();
    void apoltAdatok();

    TfrmTamFelvSz &m_w;
    std::unique_ptr<TamFelvService::ApoltOlvaso> m_apoltOlvaso;
};
