#pragma once
// FoszamUgyLista: the registration window's case list: its ways of "Új", a new case's values
// (the edit session's), what a typed change of the case brings (the session computes it, this
// applies it), the case's save through the session and what follows it, the first document of
// a new case included. The window forwards the list's events here.

#include "registry/ui/registration/IktatasValasztok.h"

#include <QDate>
#include <QString>

#include <functional>

class TfrmFoszamosIktatas;
class Field;
class FoszamFoadatokLap;
class FoszamRogzites;
class QAction;
class QLineEdit;
class QMenu;

class FoszamUgyLista {
public:
    // Sets up the case list's columns.
    explicit FoszamUgyLista(TfrmFoszamosIktatas &w);

    // The list's "Új" and its pop-up.
    void akciok();
    QAction *ActUjFoszam = nullptr, *ActUjFoszamKozvetlen = nullptr, *ActUjFoszamSablonbol = nullptr,
            *ActUjFoszamBejott = nullptr, *ActFoszamKotegelt = nullptr;
    QMenu *popupUjFoszam = nullptr;
    // The template picker and the party's pickers; tests replace them.
    static inline std::function<int(QWidget *owner, int user, QVariant &value, int ev)> FoszamSablonValaszto;
    static inline IktPartnerValaszto UgyfelValaszto, JogiSzemelyValaszto;
    // The page of the case's party ("Főszám főadatai").
    FoszamFoadatokLap *partnerLap() const;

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
    // Editing a case: the items of its own year, the change marks cleared.
    void szerkesztesElott();

private:
    FoszamRogzites rogzites() const;
    QLineEdit *selejtezhetoEv() const;
    void tetelMutat(const QDate &selejtezes);
    void mentesUtan(qint64 foszamID, bool uj);
    void elsoAlszam();

    TfrmFoszamosIktatas &m_w;
};
