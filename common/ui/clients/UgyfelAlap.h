#pragma once
// TfrmUgyfelAlap: what the two client registers over SzeUgyfel (the shared TfrmUgyfel and the
// registry's TfrmUgyfelIkt) do alike. The list statement, its table and its common field rules;
// the switch "Csak aktív ügyfelek" and the filter row's shift ">" / "<" (form UgyfelListaSav.ui);
// the personal-data, citizenship and contact controls both pages carry, bound to the same
// fields; digits only in the tax id and capitals in the names as they are typed; the tax id's
// colour; the birth place and citizenship pickers; a new client's defaults and the values
// remembered after a save; the composed names and the duplicate checks before a save; the
// client's save and cancel held while the "Cím" page edits an address. A window supplies its
// address page through cimSzerkesztesben, cimFuggoMentese and cimKotelezoSzinez.

#include "common/model/clients/UgyfelSzerkesztes.h"
#include "common/ui/lists/BaseZimra.h"

#include <functional>
#include <span>
#include <utility>

class DatasetError;
class DBCheckBox;
class DBComboBox;
class DBDateTimePicker;
class DBEdit;
class DBLookupComboBox;
class QLabel;
class QTabWidget;
class QCheckBox;
class QToolButton;
class TUgyfelDM;
class UgyfelElerhetosegLap;

// A code of table's code-table editor into the client's fieldName: the list and its box read
// again when rows were saved in the editor, the chosen key written while the client is edited.
void UgyfelKodTablabol(QObject *owner, int tag, int user, Dataset &ugyfel, const QString &fieldName,
                       const QString &table, Dataset *list, DBLookupComboBox *combo,
                       const std::function<void(const DatasetError &)> &hiba);

class TfrmUgyfelAlap : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmUgyfelAlap(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmUgyfelAlap() override;

    // The list's active-only switch as a click of the user sets it.
    void SetCsakAktiv(bool on);
    // ">" and "<" of the filter row.
    void PanelPlussz();
    void PanelMinusz();
    int GridTabMove() const { return m_gridTabMove; }
    // The tax id in red while its check is on and fails.
    void CheckAdoszamColor();
    // The address page began (true) or ended an address edit.
    void CimSzerkesztes(bool editing);
    // A list of the window read through the program's connection, with the source its lookup
    // boxes read it by (listaForras).
    static Dataset *ugyfelLista(QObject *owner, const char *name, const QString &sql = QString());
    static DataSource *listaForras(Dataset *list);

    // --- design ---
    QCheckBox *CBAktivUgyfel = nullptr;
    QToolButton *sbPanelPlussz = nullptr;
    QToolButton *sbPanelMinus = nullptr;
    TUgyfelDM *UgyfelDM = nullptr;
    Dataset *q_titulus = nullptr;
    Dataset *quTartozkodas = nullptr;
    Dataset *qJogallas = nullptr;

    QAction *aSzulHelyBrowse = nullptr;
    QAction *aAllampolgarsag = nullptr;
    QAction *aCheckAdoszam = nullptr;

    QWidget *tsSzemelyi = nullptr;
    QLabel *lTitulus = nullptr;
    DBLookupComboBox *lucbTitulus = nullptr;
    QLabel *lVezNev = nullptr;
    DBEdit *edVezNev = nullptr;
    QLabel *lUtoNev = nullptr;
    DBEdit *edUtoNev = nullptr;
    QLabel *lNeme = nullptr;
    DBComboBox *cbNeme = nullptr;
    QLabel *lSzulIdo = nullptr;
    DBDateTimePicker *dtpSzulIdo = nullptr;
    QLabel *lSzulHely = nullptr;
    DBLookupComboBox *lucbSzulHely = nullptr;
    QToolButton *btnSzulHely = nullptr;
    QLabel *lAnyjaVezNev = nullptr;
    DBEdit *edAnyjaVezNev = nullptr;
    QLabel *lAnyjaUtoNev = nullptr;
    DBEdit *edAnyjaUtoNev = nullptr;
    QLabel *lLeanyKoriVezNev = nullptr;
    DBEdit *edLeanyKoriVezNev = nullptr;
    QLabel *lLeanykoriUtoNev = nullptr;
    DBEdit *edLeanykoriUtoNev = nullptr;
    QLabel *lAdoszam = nullptr;
    DBEdit *edAdoszam = nullptr;
    QLabel *lSzemigszam = nullptr;
    DBEdit *edSzemigszam = nullptr;
    DBCheckBox *cbHajlektalan = nullptr;
    DBCheckBox *cbAktiv = nullptr;
    QLabel *lAllampolgarsag = nullptr;
    DBLookupComboBox *lucbAllampolgarsag = nullptr;
    QToolButton *btnAllampolgarsag = nullptr;
    QLabel *lTartozkodas = nullptr;
    DBLookupComboBox *lucbTartozkodas = nullptr;
    QWidget *tsCim = nullptr;
    QWidget *tsElerhetoseg = nullptr;
    DBEdit *edTelefon = nullptr;
    DBEdit *edMobil = nullptr;
    DBEdit *edFax = nullptr;
    DBEdit *edEmail = nullptr;
    DBEdit *edMunkahely = nullptr;
    DBEdit *edMunkahelyCim = nullptr;

protected:
    // The controls both windows name alike: the personal data from the form sz (the page
    // szemelyiLap shows them), the address page and the contacts page.
    template <class Szemelyi>
    void kozosVezerlok(const Szemelyi &ui, QWidget *szemelyiLap, QWidget *cimLap, UgyfelElerhetosegLap *elerhetoseg)
    {
        // clang-format off
        tsSzemelyi = szemelyiLap;
        lTitulus = ui.lTitulus; lucbTitulus = ui.lucbTitulus;
        lVezNev = ui.lVezNev; edVezNev = ui.edVezNev;
        lUtoNev = ui.lUtoNev; edUtoNev = ui.edUtoNev;
        lNeme = ui.lNeme; cbNeme = ui.cbNeme;
        lSzulIdo = ui.lSzulIdo; dtpSzulIdo = ui.dtpSzulIdo;
        lSzulHely = ui.lSzulHely; lucbSzulHely = ui.lucbSzulHely; btnSzulHely = ui.btnSzulHely;
        lAnyjaVezNev = ui.lAnyjaVezNev; edAnyjaVezNev = ui.edAnyjaVezNev;
        lAnyjaUtoNev = ui.lAnyjaUtoNev; edAnyjaUtoNev = ui.edAnyjaUtoNev;
        lLeanyKoriVezNev = ui.lLeanyKoriVezNev; edLeanyKoriVezNev = ui.edLeanyKoriVezNev;
        lLeanykoriUtoNev = ui.lLeanykoriUtoNev; edLeanykoriUtoNev = ui.edLeanykoriUtoNev;
        lAdoszam = ui.lAdoszam; edAdoszam = ui.edAdoszam;
        lSzemigszam = ui.lSzemigszam; edSzemigszam = ui.edSzemigszam;
        cbHajlektalan = ui.cbHajlektalan; cbAktiv = ui.cbAktiv;
        lAllampolgarsag = ui.lAllampolgarsag; lucbAllampolgarsag = ui.lucbAllampolgarsag;
        btnAllampolgarsag = ui.btnAllampolgarsag;
        lTartozkodas = ui.lTartozkodas; lucbTartozkodas = ui.lucbTartozkodas;
        // clang-format on
        tsCim = cimLap;
        elerhetosegVezerlok(elerhetoseg);
    }
    void elerhetosegVezerlok(UgyfelElerhetosegLap *lap);
    // A field of the list (UgyfelService::ListaMezo).
    using Mezo = UgyfelService::ListaMezo;
    void mezokFelvetele(std::span<const Mezo> mezok);
    // The wait window of the window's creation from "Inicializálás..."; closed when this goes,
    // also on a failure.
    class Inicializalas {
    public:
        explicit Inicializalas(QWidget *owner);
        ~Inicializalas();
        Inicializalas(const Inicializalas &) = delete;
        Inicializalas &operator=(const Inicializalas &) = delete;
    };
    // Opens the lookup lists in turn, each after its text in the wait window (a text without a
    // list only shows); a list that fails is reported and the next one opened.
    void listakMegnyitasa(std::span<const std::pair<const char *, Dataset *>> listak);
    // The pages of the form's tab widget onto the window's detail pages; the form is hidden.
    void lapokAtvetele(QWidget *lapok, QTabWidget *forras);
    // The lookup module and the title, place-of-stay and legal-status lists (the last with its
    // two columns, no rows).
    void kozosListak();
    // Adds the legal statuses to qJogallas.
    void jogallasSorok();
    // The switch and the shift buttons before the list's bottom row.
    void listaSav();
    // The display of the gender, the accent-insensitive filters and the list's fixed condition
    // (active clients, no legal status).
    void kozosMezoSzabalyok();
    // The shared controls onto their fields and lists; the names and the tax id watched as they
    // are typed.
    void kozosKotesek();
    // The filter row's shift: the width of the first five columns.
    void racsEltolasMerese();
    // Tab order by place on the personal-data page, the address panel (may be null) and the
    // contacts page.
    void tabSorrend(QWidget *cimPanel);

    // The address page: an address being edited, posting it with its checks (false when refused)
    // and its labels red while the required fields are shown. Without one: none of these.
    virtual bool cimSzerkesztesben() const { return false; }
    virtual bool cimFuggoMentese() { return true; }
    virtual void cimKotelezoSzinez(bool red) { Q_UNUSED(red); }
    // The boxes that take digits only (the tax id's by default).
    virtual bool csakSzamMezo(const QObject *watched) const;
    // An address being edited is saved with its checks before the client's.
    bool savePending() override;
    // While the save runs (and after a failed one puts the typed record back) the work tables
    // keep what was typed.
    void saveStarting() override;
    void saveFinished(bool saved) override;
    // A problem of the client's edit shown (the page it belongs to brought up and its field
    // focused); a question asked, true on "Yes".
    void problemaMutatasa(const UgyfelSzerkesztes::Problema &p);
    bool kerdesValasza(const UgyfelSzerkesztes::Kerdes &k);

    // UgyfelNev, anyjaneve and leanykorinev from their parts and the title shown.
    void osszetettNevek();
    // The same name is asked about for a new client only; the same name, birth date and
    // mother's name refuse the save (shown as an error with hibaUzenet, else as a warning).
    // Either stops the save with Abort.
    void azonosUgyfelek(bool inserting, bool hibaUzenet);
    // A new client's citizenship: the "magyar" one.
    void magyarAllampolgarsag();
    void szulHelyExecute();
    void allampolgarsagExecute();
    static void colour(QWidget *box, bool bad);

    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void markRequired(bool red) override;
    void updateDataSetAction(QAction *action) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void ListSaved(ListPane &pane) override;

    int m_gridTabMove = 0;
    // While a failed save puts the typed record back: the work tables keep what was typed.
    bool m_saving = false;
};

// How the client's problems and questions show: an error or a warning, a confirmation or the
// "Figyelmeztetés" box.
SaveProblem preSaveProblem(const UgyfelSzerkesztes::Problema &p);
SaveQuestion preSaveQuestion(const UgyfelSzerkesztes::Kerdes &k);

