#pragma once
// FoszamMuveletek: the registration window's actions on the current case and document beside
// their edit: closing, reopening, deleting and restoring a case; the case officer sheet,
// documents from templates, statistical data sheets and the lending of a case or a document.
// The sheets, previews and the data-sheet dialog come from the registry's printed-sheet
// services (iktNyomtatvanyok): their actions join once those are registered.

#include "registry/model/registration/IktatasNaplo.h"
#include "registry/model/registration/IktatasService.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAction;
class QWidget;
class TfrmFoszamosIktatas;

class FoszamMuveletek {
public:
    explicit FoszamMuveletek(TfrmFoszamosIktatas &w);

    // The actions on the case and the document beside their edit.
    void akciok();
    QAction *ActEloadoiIv = nullptr, *ActFoszamTorol = nullptr, *ActLezaras = nullptr, *ActFoszamNyitas = nullptr,
            *ActIratKiemeles = nullptr, *ActIratKeszites = nullptr, *ActKolcsonzes = nullptr, *ActAdatlap = nullptr,
            *ActAlszamAdatlap = nullptr;
    // The date as "2026. március 2.".
    static QString HosszuDatum(const QDate &datum);
    // The template chooser (group; the template to start at in, the chosen one out), the word
    // processor's launch and its print; tests replace them.
    static inline std::function<int(QWidget *owner, int user, int csoport, QVariant &value)> IratmintaValaszto;
    static inline std::function<void(int user, int iratminta, bool kulso)> SzovegszerkesztoInditas;
    static inline std::function<void(int user, int iratminta)> SzovegszerkesztoNyomtatas;

    // Binds the actions to the window: closing, reopening and deleting at once, the rest once
    // the lists are open.
    void lezarasBekotes();
    void bekotes();

    // "Ügyirat lezárása": the refusals, the question, then the case service.
    void LezarasExecute();
    // "Főszám nyitás".
    void FoszamNyitasExecute();
    // "Töröl" / "Visszaállítás" of the case grid's menu.
    void FoszamTorolExecute();
    // "Előadói ív": from the default template, a chosen one or as a report; always logged.
    void EloadoiIvExecute();
    // "Irat készítése": a document of the case from a template of group 1.
    void IratKeszitesExecute();
    // The "A" or "B" data sheet of the current document; the document then saved in state 3.
    void AdatlapExecute(const QString &lap);
    // "Irat kiemelése" / "Irat visszavétele" and "Kölcsönzés" / "Visszavétel a kölcsönzésből".
    void IratKiemelesExecute();
    void KolcsonzesExecute();
    // The case panel's close button shows "Ügyirat lezárása", or "Főszám nyitás" as the gating
    // says.
    void lezarasGomb();
    // After a change of the case by the service: its message, the list re-read on the case.
    void ugyValtozasUtan(const IktatasEredmeny &e, qint64 foszamID);
    // The variables of "Irat készítése" (name=value) as the window stands, on the day given.
    QStringList IratKeszitesValtozok(const QDate &ma) const;

private:
    bool kolcsonzesiKonyvVan();
    void kolcsonzesUtan(qint64 foszamID, qint64 alszamID, IktNaplo naplo, const QString &szam);
    int iratmintaValasztas(int csoport, QVariant &iratminta);
    void szovegszerkeszto(int iratminta);

    TfrmFoszamosIktatas &m_w;
};
