#pragma once
// TfrmIktatoKonyvSavok "Iktatókönyvek és sávok karbantartása" (right 11000): the register books
// of a year (master) and their main-number bands (detail). Books, bands and units show through
// the unit filter (all of them with right 11047). A closed book or year is browsed only. The
// band rules and every statement beyond the lists are IktKonyvSavService's; a band's save checks
// under the numbering's lock in the save's own transaction. The physical deletions are shown to
// holders of right 11055.

#include "common/ui/lists/BaseMasterDetailZimra.h"

#include <optional>

class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class IktKonyvSavService;
class QComboBox;
class QToolButton;

class TfrmIktatoKonyvSavok : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    TfrmIktatoKonyvSavok(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The processing year the window was created in, the selected year and its state.
    int IktatasEve = 0;
    int Ev = 0;
    bool EvLezart = false;
    // Right 11047: every unit; right 11055: the physical deletions.
    bool MindenEgyseg = false;
    bool FizikaiTorles = false;
    // The current book has a case: its code, part of every number of the book, is fixed.
    bool KodZarolva = false;

    // The year combo's change: the typed or chosen year, kept in range, and the books of it.
    void EvValtas();
    // "Iktatókönyv zárása" (lezar) and "Megnyitás", with their questions.
    void KonyvZarasExecute(bool lezar);
    // "Főszám sáv törlése" and "Iktatókönyv fizikai törlése", with their questions and refusals.
    void SavTorlesExecute();
    void KonyvTorlesExecute();

    // --- design ---
    QWidget *plEv = nullptr;
    QLabel *lbEv = nullptr;
    QComboBox *cbEv = nullptr;
    QWidget *TSIktatoKonyv = nullptr, *TSSzervEgyseg = nullptr, *TSSav = nullptr;
    DBEdit *edIKNev = nullptr, *edIKKod = nullptr;
    QLabel *lbKodZarolva = nullptr;
    DBCheckBox *cbAktiv = nullptr;
    DBLookupComboBox *dblcSzervID = nullptr;
    DBEdit *edSavMegnev = nullptr, *edSavAlsohatar = nullptr, *edSavFelsohatar = nullptr, *edSavKovetkezo = nullptr;
    QLabel *lbSavAlsohatar = nullptr, *lbSavFelsohatar = nullptr;
    DBCheckBox *cbSavKellFelsohatar = nullptr;
    DBLookupComboBox *dblcSzervEgysegID = nullptr;
    QToolButton *btnIktatoKonyvZaras = nullptr;
    QAction *actIktatoKonyvZaras = nullptr, *actIktatoKonyvMegnyitas = nullptr, *actIktatoKonyvTorles = nullptr,
            *actSavTorles = nullptr;
    // The units the user may see.
    Dataset *quSzervEgyseg = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListBeforeInsert(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void ListAfterCancel(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void DetailPostInTransaction() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createIktatoKonyvSavokDesign();
    void evekFeltoltese();
    // The gating of the current book: inserting, modifying, closing and opening.
    void konyvAllapot();
    // The code of a book with cases is read-only, and the window says why.
    void kodAllapot();
    // "Iktatókönyv zárása" or "Megnyitás", whichever applies.
    void zarasAllapot();
    // The lower limit's edit of the current band.
    void alsoHatarAllapot();
    void felsoHatarAllapot();
    qint64 aktualisKonyv() const;
    qint64 aktualisSav() const;
    bool konyvLezart() const;
    IktKonyvSavService service() const;

    qint64 m_elvartAlso = 0;
};

// Opens the window as a child of the main window (the open one with bOneFrm); the books are
// read before it shows.
TfrmIktatoKonyvSavok *ShowIktatoKonyvSavokFrm(QObject *pOwner, int nUser, bool bOneFrm);
