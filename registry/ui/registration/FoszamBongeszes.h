#pragma once
// FoszamBongeszes: browsing the registration window's lists: the year, the book, every year and
// the rows shown, the note searches of both lists, standing on a case, showing or hiding the
// data panels, and what moving onto a row of either list shows.

#include <QString>
#include <QtGlobal>

#include <functional>

class QAction;
class QWidget;
class TfrmFoszamosIktatas;

class FoszamBongeszes {
public:
    explicit FoszamBongeszes(TfrmFoszamosIktatas &w) : m_w(w) {}

    // The note searches, the data panels' switches and "Ablak alap állapotba visszahozása".
    void akciok();
    QAction *Actmegjegyzeskeres = nullptr, *Actalszammegjegyzes = nullptr, *ActFoszamAdatok = nullptr,
            *ActAlszamAdatok = nullptr, *ActAlapAllapot = nullptr;
    // The note question; tests replace it.
    static inline std::function<bool(QWidget *parent, const QString &title, const QString &label, QString &text)>
        SzovegKerdes;

    // The rows shown, as the settings keep them.
    void sorokBeallitasa();
    // Moved onto a case: its hints, bands, archive items, year and state; onto a document: its state.
    void ugySorra();
    void iratSorra();
    // After a save or a cancel: the year checked (evEllenorzes), the logged panels hidden, the gating.
    void szerkesztesVege(bool evEllenorzes = true);

    void EvNyitottEllenorzes();
    void ListakMegnyitasa();
    void EvValasztas(int ev);
    void KonyvValasztas(int index);
    void MindenEvValtozas(bool on);
    void MegjelenitendoTetelekValasztas(int index);
    void MegjegyzesKeresExecute();
    void AlszamMegjegyzesExecute();
    bool AllOnFoszamon(qint64 foszamID);
    void FoszamAdatokMutat(bool on);
    void AlszamAdatokMutat(bool on);
    void AlapAllapot();

private:
    // The case list read anew for the year, every year, the book, the user's units and the note.
    void openMaster(const QString &megjegyzes);

    TfrmFoszamosIktatas &m_w;
    QString m_megjegyzes;
};
