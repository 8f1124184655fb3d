#pragma once
// TfrmLeveltar "Levéltárba adandó iratok" (right 11042): the archive-transfer books, newest first,
// with their committee (frameLeveltarzok1), and the items of the current book below; the twin of
// the disposal window (Selejtezes.h). "Új" fills the book with the cases due in its year
// (refilling asks first), "Levéltározás" writes the end of the work and carries out the marked
// items in one transaction (their cases go to state 9); a marked item needs both extents. The
// current book's state decides what may be changed and whether the transfer may be carried out.
// The printing actions stay hidden until the registry's printing is given (LeveltarNyomtatas).

#include "programs/tavrin/lists/BaseMasterDetailZimraIkt.h"

#include <QDateTime>
#include <functional>

class DBCheckBox;
class DBDateTimePicker;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class QToolButton;
class TframeLeveltarzok;
class TframeSelectalszamok;
class TframeSelectFoszamok;

// The printing of the archive-transfer window, given by the registry's printing when it starts.
struct LeveltarNyomtatas {
    // A document of the template group (17 minutes, 18 item-level, 20 piece-level list) for the
    // book, in mode 'L': the template chooser, the merge data and the editor.
    std::function<void(QWidget *owner, int userID, int csoport, const QVariant &konyvID, QChar mod)> iratminta;
    // The list of the cases due for archive transfer in the year, in a modal preview.
    std::function<void(QWidget *owner, int userID, int ev)> leveltarozandok;
};
void RegisterLeveltarNyomtatas(const LeveltarNyomtatas &nyomtatas);
const LeveltarNyomtatas &leveltarNyomtatas();

// The document collector the ordering document is picked with: the moment of the year to list,
// the current choice in and the chosen main number, sub-number and registration text out; the
// modal result (1 OK).
using LeveltarIratValaszto = std::function<int(QWidget *owner, int userID, const QDateTime &datum, int &foszamID,
                                               int &alszamID, QString &iktatoszam)>;
void RegisterLeveltarIratValaszto(const LeveltarIratValaszto &valaszto);

class TfrmLeveltar : public TfrmBaseMasterDetailZimraIkt {
    Q_OBJECT
public:
    TfrmLeveltar(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmLeveltar() override;

    // --- book pages ---
    QWidget *TSAdatok = nullptr, *TSIndoklas = nullptr, *TSTagok = nullptr;
    DBLookupComboBox *cbEvSzam = nullptr;
    DBDateTimePicker *dtMunkakezdet = nullptr, *dtMunkavege = nullptr;
    DBEdit *edEngiktatoszam = nullptr, *edAtadoBeosztas = nullptr, *edAtvevoBeosztas = nullptr, *edEredeti = nullptr,
           *edLeveltarozott = nullptr;
    DBLookupComboBox *cbAtado = nullptr, *cbAtvevo = nullptr, *cbAtadoSzervEgyseg = nullptr,
                     *cbAtvevoSzervEgyseg = nullptr;
    DBMemo *mmIndoklas = nullptr;
    QToolButton *btnEngedelyezes = nullptr, *btnAtado = nullptr, *btnAtvevo = nullptr;
    TframeLeveltarzok *frameLeveltarzok1 = nullptr;
    // --- item pages ---
    QWidget *TSTetel = nullptr, *TSAlszamok = nullptr, *TSEloirat = nullptr, *TSUtoirat = nullptr;
    DBEdit *edTetelEredeti = nullptr, *edTetelLeveltari = nullptr;
    DBCheckBox *cbKijelol = nullptr;
    TframeSelectalszamok *frameSelectalszamok1 = nullptr;
    TframeSelectFoszamok *frameEloirat = nullptr, *frameUtoirat = nullptr;
    // --- lists ---
    Dataset *quAtado = nullptr, *quAtvevo = nullptr, *quAtadoSzervEgyseg = nullptr, *quAtvevoSzervEgyseg = nullptr,
            *quLeveltarozandoEvek = nullptr;
    DataSource *dsAtado = nullptr, *dsAtvevo = nullptr, *dsAtadoSzervEgyseg = nullptr, *dsAtvevoSzervEgyseg = nullptr,
               *dsLeveltarozandoEvek = nullptr;
    // --- actions ---
    QAction *Acttetelek = nullptr, *Actleveltarozas = nullptr, *ActLeveltarozando = nullptr, *ActNyomtatvany = nullptr,
            *ActTetelszintujegyzek = nullptr, *ActDarabszintujegyzek = nullptr, *Actatado = nullptr, *Actvevo = nullptr,
            *Actengedelyezes = nullptr;

    void ActtetelekExecute();
    void ActleveltarozasExecute();
    void ActLeveltarozandoExecute();
    void ActNyomtatvanyExecute();
    void ActTetelszintujegyzekExecute();
    void ActDarabszintujegyzekExecute();
    void ActatadoExecute();
    void ActvevoExecute();
    void ActengedelyezesExecute();
    // What the current book's state allows (only while the books are browsed).
    void SetAllapotJogok();

protected:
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

private:
    QVariant konyvID() const;
    bool vanKonyv() const;
    bool tagokLapon() const;
    void tagokBetoltese();
    void pageMasterChange(int index);
    void pageDetailChange();
    void reszletFrissites();
    void nyomtat(int csoport);
    void szemelyValasztas(Dataset *lista, DBLookupComboBox *box, const char *mezo);
    int legkorabbiEv();

    bool m_jog = false;
    bool m_terjedelemIrva = false;
    bool m_bezarva = false;
    // While "Levéltározás" saves the book: the routine runs in the save's transaction.
    bool m_leveltarozas = false;
    int m_leveltarozasKod = 0;
    int m_tagokLap = -1;
    int m_elozoLap = 0;
};

TfrmLeveltar *ShowLeveltarFrm(QObject *pOwner, int nUser, bool bOneFrm);
