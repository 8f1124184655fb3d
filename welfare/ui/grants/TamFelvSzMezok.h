#pragma once
// TamFelvSzMezok: the welfare grant window's row in edit: the "..." pickers of its fields, what a
// field's change sets (computed by TamFelvReakcio, written here), the actions on its fields, and
// the first steps of a new or an edited row.

#include "welfare/model/grants/TamFelvReakcio.h"

class Field;
class ListPane;
class TfrmTamFelvSz;

class TamFelvSzMezok {
public:
    explicit TamFelvSzMezok(TfrmTamFelvSz &w) : m_w(w) {}

    // The pickers, the buttons, the field actions and the field reactions.
    void letrehozas();
    // Writes the values in order; one the user cannot type into only in the edit buffer.
    void alkalmaz(const QList<TamFelvReakcio::Beiras> &beirasok);
    // "Védett kor...".
    void VedettKorInfo();
    // The income handle of the rows this window inserts; a failed save keeps the one it had.
    void ujJovHandle();
    // "Új a kiválasztott alapján" (F9): a new row with the current one's copied fields.
    void ujKivalasztottAlapjan();
    // Before an edit: refused for another installation's title or a kind not the user's.
    void szerkesztesElott();
    // Deleting the current grant after the user's right to its kind; the list is read again.
    void torles(ListPane &pane);
    // A new row's values, the pages and the means-test table.
    void beszurasUtan();
    // An edit starts: the debt-settlement row afresh, the pages the kind loads, the means test.
    void szerkesztesUtan();

private:
    void reakcio(Field *f);
    void kapcsoltBeir(const QString &name, const QVariant &value);
    void ujSorAlapertekek();
    int bejelentkezettDolgozo() const;
    void ttBetoltes();

    TfrmTamFelvSz &m_w;
};
