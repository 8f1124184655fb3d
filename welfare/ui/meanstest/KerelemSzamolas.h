#pragma once
// KerelemSzamolas: the means test of the application window: the compute button (the income
// step, the amount step, the state and the household page), the methods of the row's kind, the
// window's marker of pending income rows and its monthly income snapshot, and the removal of
// the calculators' rows on cancel. The edit session binds the rows on save.

#include "platform/core/Currency.h"
#include "welfare/model/meanstest/FogyEgysegService.h"
#include "welfare/model/meanstest/KerelemSzamitasService.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TfrmKerelem;
struct KerelemAdatok;

class KerelemSzamolas {
public:
    explicit KerelemSzamolas(TfrmKerelem &w)
        : m_w(w)
    {
    }

    // The calculators (co-residents, consumption units, housing formula); tests replace them.
    struct SzamoloKeres {
        QString kind; // "Egyuttlakok", "FogyEgyseg", "LakasFenntart"
        int haztartas = 0; // household or family (Egyuttlakok)
        int ugyfel = 0;
        bool csalad = false;
        int kerelem = 0; // 0 for a new application
        qint64 jel = 0; // the window marker (Egyuttlakok)
        QDate datum;
        bool elsoalkalom = false;
    };
    struct SzamoloValasz {
        int eredmeny = 0; // IDOK on OK
        Currency osszeg; // per-capita income, income per unit (not rounded) or payable amount
        int szemelyek = 0;
        QStringList megjegyzes;
    };
    using SzamoloFn = std::function<SzamoloValasz(TfrmKerelem *w, const SzamoloKeres &k)>;
    static inline SzamoloFn Szamolo;

    KerelemSzamitas::Modszer SzamolasModszer() const { return m_modszer; }
    bool ElsoSzamolas() const { return m_elsoSzamolas; }
    // The window's marker of pending income rows and its snapshot key.
    qint64 AblakJel() const { return m_ablakJel; }

    // The window opens and closes: the marker and the snapshot.
    void Init();
    void Vege();
    // Another row: its methods and its snapshot.
    void SorValtozott();
    // The methods of the current row's kind.
    void ModszerFrissites();
    // The compute button.
    void Szamolas();
    // An edit starts (uj: a new application, whose first calculation comes next).
    void SzerkesztesKezdete(bool uj);
    // What the edit session takes from this edit.
    void Ertekek(KerelemAdatok &k) const;
    // The snapshot's deletion flag the save gave back (2 after a deletion).
    void SetTorleshiba(int torleshiba) { m_torleshiba = torleshiba; }
    // After the save the rows belong to the application; a cancel removes them.
    void Mentve();
    void Elvetes();

private:
    void egyFoJovSzamolas();
    void fogyEgysegJovSzamolas();
    void lftKepletSzamolas();
    void jovSavokSzamolas();
    SzamoloValasz szamolo(const SzamoloKeres &k);
    int kerelemID() const;

    TfrmKerelem &m_w;
    KerelemSzamitas::Modszer m_modszer;
    bool m_jovSiker = false;
    bool m_elsoSzamolas = false;
    QList<FogyValtozas> m_valtozasok;
    qint64 m_ablakJel = 0;
    bool m_jovSorokIrva = false;
    QString m_ttnev;
    int m_torleshiba = 0;
};
