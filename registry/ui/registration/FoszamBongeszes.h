#pragma once
// FoszamBongeszes: browsing the registration window's lists: the year, the book, every year and
// the rows shown, the note searches of both lists, standing on a case, and showing or hiding the
// data panels.

#include <QString>
#include <QtGlobal>

class TfrmFoszamosIktatas;

class FoszamBongeszes {
public:
    explicit FoszamBongeszes(TfrmFoszamosIktatas &w) : m_w(w) {}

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
