#pragma once
// FoszamIratLista: the registration window's document list: its ways of "Új", a new document's
// values, its save through the edit session and its cancel, deleting and restoring, and the
// handling of a document ("Elintézés"). The window forwards the list's events here.

#include "registry/model/registration/FoszamRogzites.h"

#include <QString>
#include <QVariant>

#include <functional>

class TfrmFoszamosIktatas;
class CsatoltAllomanyok;
class FoszamAlszamLap;
class QAction;
class QMenu;

class FoszamIratLista {
public:
    // Sets up the document list's columns.
    explicit FoszamIratLista(TfrmFoszamosIktatas &w);

    // The list's "Új" and its pop-up, "Töröl" and "Elintézés".
    void akciok();
    QAction *ActUjAlszam = nullptr, *ActUjAlszamKozvetlen = nullptr, *ActUjAlszamSablonbol = nullptr,
            *ActUjAlszamBejott = nullptr, *ActAlszamKotegelt = nullptr, *ActAlszamTorol = nullptr,
            *ActElintezes = nullptr;
    QMenu *popupUjAlszam = nullptr;
    // The template picker; tests replace it.
    static inline std::function<int(QWidget *owner, int user, QVariant &value)> AlszamSablonValaszto;

    // The document's edit: its recipients are being edited (set by the recipients page: cancelling
    // asks first), the handling time of the case's last document when a new one was started, the
    // note typed, the document being handled ("Elintézés"), the attachments changed through their
    // actions; cleared by the save and the cancel.
    bool CimzettekSzerkesztve = false;
    QVariant ElozoElintIdo;
    bool AlszamMegjegyzesGepelve = false;
    bool AlszamElintezesFolyamatban = false;
    bool MellekletekValtoztak = false;
    // Writes the edited recipients back to the saved document, inside the save's transaction
    // (set by the recipients page; none: nothing is written back).
    std::function<void(qint64 alszamID)> CimzettekVisszairasa;
    // The attachments of the document ("Csatolmányok").
    CsatoltAllomanyok *csatoltAllomanyok = nullptr;

    // Binds the list's actions, the required fields, the attachments and the main page's reactions.
    void bekotes();

    // The four ways of the list's "Új"; each starts a document of the current case. With
    // ujUgyUtan: the first document right after a new case's save, whose picker cancelled gives
    // the case's number back.
    void UjAlszam();
    void UjAlszamSablonbol(bool ujUgyUtan = false);
    void UjAlszamBejott();
    void AlszamKotegelt();
    // The save of the document being edited or inserted; false: refused, the row stays in edit.
    bool AlszamMentes();
    // "Töröl" / "Visszaállítás" of the grid's menu, through the case service.
    void AlszamTorolExecute();
    // "Elintézés": in a closed year the lists' insert and modify allowed for this handling, the
    // document put in edit on the page "Elintézés" with the remembered decision values, the
    // handling date and state 3, an open suspension ended. Cancelling drops all of it; the audit
    // line is written once the handling is saved.
    void ElintezesExecute();

    // The list's events.
    void ujSor();
    void elvetesElott();
    void megszakitva();

    // The post item the current new document was started from (0: none).
    qint64 postazoID() const { return m_posta.PostazoID; }

private:
    FoszamAlszamLap *lap() const;
    void mezoIr(const char *mezo, const QVariant &ertek);
    void hataridoUjra();
    void ugyVisszaadasa();
    void elintezesVege();

    TfrmFoszamosIktatas &m_w;
    FoszamPosta m_posta;
    bool m_beszuras = false; // the document being cancelled was a new one
    bool m_mentes = false; // the save drops the list's own row
    // A save of the new document failed in the database: its cancel gives no number back.
    bool m_mentesHiba = false;
    qint64 m_elintezesAlszam = 0; // the document being handled and its "main/sub"
    QString m_elintezesSzam;
};
