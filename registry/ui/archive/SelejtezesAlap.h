#pragma once
// TfrmSelejtezesAlap: what the disposal window (Selejtezes.h) and the archive-transfer window
// (Leveltar.h) share. Books newest first with their committee, the items of the current book
// below with their sub-numbers, predecessor and successor pages; "Új" fills the book with the
// cases due in its year (refilling asks first); the book's extents are the sums of its marked
// items; the ordering document is picked with the registered document collector. Each window
// gives its tables, texts and registrations in a Leiras and keeps its own pages, lists and the
// carrying out.

#include "registry/model/archive/SelejtezesService.h"
#include "registry/ui/lists/BaseMasterDetailZimraIkt.h"

#include <QDateTime>
#include <functional>
#include <vector>

class DBCheckBox;
class DBDateTimePicker;
class DBEdit;
class DBLookupComboBox;
class QToolButton;
class TframeKonyvTagok;
class TframeSelectalszamok;
class TframeSelectFoszamok;

// The printing of a book window, given by the registry's printing when it starts.
struct KonyvNyomtatas {
    // The merge data of the template group for the book, in the mode. The window picks the
    // template before and opens it in the word processor or the external editor after.
    std::function<void(QWidget *owner, int userID, int csoport, const QVariant &konyvID, QChar mod)> iratminta;
    // The list of the cases due in the year, in a modal preview.
    std::function<void(QWidget *owner, int userID, int ev)> esedekesek;
};

// The document collector the ordering document is picked with: the moment of the year to list,
// the current choice in and the chosen main number, sub-number and registration text out; the
// modal result (1 OK).
using KonyvIratValaszto = std::function<int(QWidget *owner, int userID, const QDateTime &datum, int &foszamID,
                                            int &alszamID, QString &iktatoszam)>;

// One window's registrations: set when the program starts, read when a window acts.
struct KonyvRegisztracio {
    KonyvNyomtatas nyomtatas;
    KonyvIratValaszto iratValaszto;
};

class TfrmSelejtezesAlap : public TfrmBaseMasterDetailZimraIkt {
    Q_OBJECT
public:
    // What differs between the two windows, from constants in code.
    struct Leiras {
        const SelejtezesService::KonyvTablak &tablak;
        SelejtezesService::Allapotok fajta;
        // The book's year and state fields.
        const char *evMezo;
        const char *allapotMezo;
        // The year's caption in the empty-year message and that message's pattern.
        const char *evCimke;
        const char *uresEvUzenet;
        // The warnings of a marked item with a predecessor or successor, shown as warnings or
        // as information.
        const char *eloiratUzenet;
        const char *utoiratUzenet;
        bool figyelmeztetes;
        // The question before "Új" refills a book.
        const char *ujratoltKerdes;
        // The message when the start state has no row.
        QString (*nincsKezdoAllapot)();
        const KonyvRegisztracio &regisztracio;
    };

    // Templates open in the external editor (setting "Settings"/"KulsoSzovegszerkeszto").
    bool KulsoSzerkeszto = false;
    // The template chooser of the printing actions (tests replace it): the group, the template
    // to start on in and the chosen one out; the modal result.
    static inline std::function<int(QWidget *owner, int user, int csoport, QVariant &iratminta)> IratmintaValaszto;

    ~TfrmSelejtezesAlap() override;

    // --- book pages ---
    QWidget *TSAdatok = nullptr, *TSTagok = nullptr;
    DBDateTimePicker *dtMunkakezdet = nullptr;
    DBEdit *edEngiktatoszam = nullptr, *edEredeti = nullptr;
    QToolButton *btnEngedelyezes = nullptr;
    // --- item pages ---
    QWidget *TSTetel = nullptr, *TSAlszamok = nullptr, *TSEloirat = nullptr, *TSUtoirat = nullptr;
    DBEdit *edTetelEredeti = nullptr;
    DBCheckBox *cbKijelol = nullptr;
    TframeSelectalszamok *frameSelectalszamok1 = nullptr;
    TframeSelectFoszamok *frameEloirat = nullptr, *frameUtoirat = nullptr;
    // --- actions ---
    QAction *Acttetelek = nullptr, *ActTetelszintujegyzek = nullptr, *ActDarabszintujegyzek = nullptr,
            *Actengedelyezes = nullptr;

    void ActtetelekExecute();
    void ActengedelyezesExecute();
    // What the current book's state allows (only while the books are browsed).
    void SetAllapotJogok();

protected:
    TfrmSelejtezesAlap(QObject *AOwner, int nUser, int nType, int nFormStyle, const Leiras &leiras);
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

    // The book's and the item's pages from the windows' forms (the same widget names in both).
    template <class Konyv>
    void konyvLapok(Konyv &ui, TframeKonyvTagok *tagok)
    {
        TSAdatok = ui.TSAdatok;
        TSTagok = ui.TSTagok;
        dtMunkakezdet = ui.dtMunkakezdet;
        edEngiktatoszam = ui.edEngiktatoszam;
        edEredeti = ui.edEredeti;
        btnEngedelyezes = ui.btnEngedelyezes;
        konyvLapokKotese(tagok);
    }
    template <class Tetel>
    void tetelLapok(Tetel &ui)
    {
        TSTetel = ui.TSTetel;
        TSAlszamok = ui.TSAlszamok;
        TSEloirat = ui.TSEloirat;
        TSUtoirat = ui.TSUtoirat;
        edTetelEredeti = ui.edTetelEredeti;
        cbKijelol = ui.cbKijelol;
        frameSelectalszamok1 = ui.frameSelectalszamok1;
        frameEloirat = ui.frameEloirat;
        frameUtoirat = ui.frameUtoirat;
        tetelLapokKotese(ui.edIrattariKod, ui.edIrattariMegnev, ui.edIktatoszam, ui.edTargy);
    }
    // The controls on the book's or the item's data.
    template <class Control>
    void kot(Control *control, const char *field)
    {
        control->setDataSource(dsMaster);
        control->setDataField(QString::fromLatin1(field));
    }
    template <class Control>
    void kotTetel(Control *control, const char *field)
    {
        control->setDataSource(dsDetail);
        control->setDataField(QString::fromLatin1(field));
    }

    // The books' and the items' queries on the kind's tables, updated and deleted by their keys.
    void tablak(const QString &konyvSql, const QString &tetelSql);
    // The item's first columns (archive code, case number, subject) in the given widths.
    void tetelOszlopok(int iktatoszamSzel, int targySzel);
    // The item's hidden keys: its own, the book's, the case's, the register book's, the archive
    // item's, the predecessor's and the successor's.
    void tetelKulcsok();
    // A hidden field read from the column of its name.
    static Field &rejtett(Dataset *ds, const char *name, FieldKind kind);
    // A list read on the window's connection.
    Dataset *lista(const char *name, const QString &sql);
    QAction *akcio(const char *name, const char *caption, const char *hint = nullptr);
    // A button of the action on the book's or the items' bottom panel, usable only while both
    // lists are browsed.
    QToolButton *gomb(QWidget *panel, QAction *a);
    // The common actions' behaviour ("Új" and the ordering document's "..."); the printing
    // actions shown in FormCreate by what is registered.
    void kozosAkciok(QAction *nyomtatvany, QAction *esedekesek);

    QVariant konyvID() const;
    bool vanKonyv() const;
    bool tagokLapon() const;
    const KonyvRegisztracio &regisztracio() const { return m_leiras.regisztracio; }
    // The template group's document for the current book.
    void nyomtat(int csoport, QChar mod);
    // The staff chooser into the book's person field, the person's list read again.
    void szemelyValasztas(Dataset *lista, DBLookupComboBox *box, const char *mezo);
    static QString hibaszam(int kod);

    // The window's own lists opened in FormCreate.
    virtual void listakMegnyitasa() = 0;
    // The window's own actions after the state's rights.
    virtual void allapotAkciok(const SelejtezesService::AllapotJogok &a) = 0;
    // After the items are read.
    virtual void tetelekMegnyitva() {}
    // The year of a new book.
    virtual int ujKonyvEve() = 0;

    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void ListBeforeEdit(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void ListSaved(ListPane &pane) override;
    void MasterPostInTransaction() override;
    void DetailPostInTransaction() override;

    bool m_jog = false;

private:
    void konyvLapokKotese(TframeKonyvTagok *tagok);
    void tetelLapokKotese(DBEdit *kod, DBEdit *megnev, DBEdit *iktatoszam, DBEdit *targy);
    void tagokBetoltese();
    void pageMasterChange(int index);
    void pageDetailChange();
    void reszletFrissites();

    const Leiras m_leiras;
    TframeKonyvTagok *m_tagok = nullptr;
    std::vector<QToolButton *> m_gombok;
    QAction *m_nyomtatvany = nullptr, *m_esedekesek = nullptr;
    bool m_terjedelemIrva = false;
    bool m_bezarva = false;
    int m_tagokLap = -1;
    int m_elozoLap = 0;
};
