#pragma once
// TamFelvLista: the child-protection grant list's edit: a new grant's values, the start of an
// edit, the save's steps before the transaction as the edit session gives them (its
// preparations written into the row, its checks shown, its questions asked, the window's own
// steps run), the pages' writes inside the transaction, what follows a save or a cancel, and
// the delete.

#include "welfare/model/grants/TamogatasSzerkesztes.h"

class TfrmTamFelv;

class TamFelvLista {
public:
    explicit TamFelvLista(TfrmTamFelv &w)
        : m_w(w)
    {
    }

    // A new grant: its values from today, the remembered ones and the logged-in staff member;
    // the register boxes empty; the pages' rows of none.
    void beszurasUtan();
    // Editing starts only on a kind of the user's; from the stored rows.
    void szerkesztesElott();
    // The session's steps in order; false stops the save.
    bool mentesElott();
    // Inside the save's transaction: the pages' rows, then the session's writes.
    void tranzakcioban();
    // A committed save: the new grant's values remembered, the register's case closed again.
    void mentesUtan();
    // A dropped edit: this edit's income rows go.
    void megszakitas();
    // The current grant deleted with its rows; any stop aborts.
    void torles();

private:
    // The user's right on the grant's kind (to change or to delete it); says why not.
    bool jogosult(bool torles);
    // An entitlement-only kind with a regular title gets its prescription.
    void automatikusEloiras();
    void elokeszites(TamogatasSzerkesztes::Elokeszites lepes);
    bool ablakLepes(TamogatasSzerkesztes::AblakLepes lepes);

    TfrmTamFelv &m_w;
};
