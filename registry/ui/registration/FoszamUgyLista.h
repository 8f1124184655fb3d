#pragma once
// FoszamUgyLista: the registration window's case list: its ways of "Új", a new case's values
// (the edit session's), what a typed change of the case brings (the session computes it, this
// applies it), the case's save through the session and what follows it, the first document of
// a new case included. The window forwards the list's events here.

#include <QDate>
#include <QString>

class TfrmFoszamosIktatas;
class Field;

class FoszamUgyLista {
public:
    explicit FoszamUgyLista(TfrmFoszamosIktatas &w);

    // Binds the party page, the required subject and the ways of "Új".
    void bekotes();

    // The four ways of the list's "Új"; each starts a case and shows its pages.
    void UjFoszam();
    void UjFoszamSablonbol();
    void UjFoszamBejott();
    void FoszamKotegelt();
    // The save of the case being edited or inserted; false: refused, the row stays in edit.
    bool FoszamMentes();

    // The list's events: a new row, a typed change of a column.
    void ujSor();
    void mezoValtozott(Field *field);

private:
    void tetelMutat(const QDate &selejtezes);
    void mentesUtan(qint64 foszamID, bool uj);
    void elsoAlszam();

    TfrmFoszamosIktatas &m_w;
};
