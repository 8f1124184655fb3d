#pragma once
// TfrmSelejtezes "Ügyiratok selejtezése" (right 11041): the disposal books, newest first, with
// their committee (frameSelejtezotagok1), and the items of the current book below. "Új" fills
// the book with the cases due in its year (refilling asks first), "Selejtezendő tételek" adds the
// due cases no book holds yet, "Selejtezés" carries out the marked items (their cases go to
// state 8). The current book's state decides what may be changed. The printing actions stay
// hidden until the merge-data writer and the due report are registered (SelejtezesNyomtatas).

#include "programs/tavrin/irattar/SelejtezesService.h"
#include "programs/tavrin/lists/BaseMasterDetailZimraIkt.h"

#include <QDateTime>
#include <functional>

class DBCheckBox;
class DBComboBox;
class DBDateTimePicker;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class QToolButton;
class TframeSelectalszamok;
class TframeSelectFoszamok;
class TframeSelejtezotagok;

// The printing of the disposal window, given by the registry's printing when it starts.
struct SelejtezesNyomtatas {
    // The merge data of the template group (16 minutes, 18 item-level, 20 piece-level list) for
    // the book, in the mode ('F' or 'S'). The window picks the template before and opens it in
    // the word processor or the external editor ("KulsoSzovegszerkeszto") after.
    std::function<void(QWidget *owner, int userID, int csoport, const QVariant &konyvID, QChar mod)> iratminta;
    // The list of the cases due for disposal in the year, in a modal preview.
    std::function<void(QWidget *owner, int userID, int ev)> selejtezendok;
};
void RegisterSelejtezesNyomtatas(const SelejtezesNyomtatas &nyomtatas);
const SelejtezesNyomtatas &selejtezesNyomtatas();

// The document collector the ordering document is picked with: the moment of the year to list,
// the current choice in and the chosen main number, sub-number and registration text out; the
// modal result (1 OK).
using SelejtezesIratValaszto = std::function<int(QWidget *owner, int userID, const QDateTime &datum, int &foszamID,
                                                 int &alszamID, QString &iktatoszam)>;
void RegisterSelejtezesIratValaszto(const SelejtezesIratValaszto &valaszto);

class TfrmSelejtezes : public TfrmBaseMasterDetailZimraIkt {
    Q_OBJECT
public:
    TfrmSelejtezes(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmSelejtezes() override;

    // --- book page ---
    QWidget *TSAdatok = nullptr, *TSJogszabalyok = nullptr, *TSTagok = nullptr;
    DBComboBox *cbEvSzam = nullptr;
    DBDateTimePicker *dtMunkakezdet = nullptr;
    DBEdit *edEngiktatoszam = nullptr, *edEllenorBeosztas = nullptr, *edEredeti = nullptr, *edSelejtezett = nullptr;
    DBLookupComboBox *cbEllenorizte = nullptr, *cbSzervEgyseg = nullptr;
    DBMemo *mmJogszabalyok = nullptr;
    QToolButton *btnEngedelyezes = nullptr, *btnEllenorizte = nullptr;
    TframeSelejtezotagok *frameSelejtezotagok1 = nullptr;
    // --- item pages ---
    QWidget *TSTetel = nullptr, *TSAlszamok = nullptr, *TSEloirat = nullptr, *TSUtoirat = nullptr;
    DBEdit *edTetelEredeti = nullptr, *edTetelSelejtezett = nullptr;
    DBCheckBox *cbKijelol = nullptr;
    TframeSelectalszamok *frameSelectalszamok1 = nullptr;
    TframeSelectFoszamok *frameEloirat = nullptr, *frameUtoirat = nullptr;
    // --- lists ---
    Dataset *quEllenor = nullptr, *quSzervEgyseg = nullptr, *quSelejtezendoEvek = nullptr;
    DataSource *dsEllenor = nullptr, *dsSzervEgyseg = nullptr;
    // --- actions ---
    QAction *Acttetelek = nullptr, *ASelejtezendo = nullptr, *Actselejtezes = nullptr, *Actselejtezendo = nullptr,
            *Actnyomtatvany = nullptr, *ActTetelszintujegyzek = nullptr, *ActDarabszintujegyzek = nullptr,
            *Actellenorizte = nullptr, *Actengedelyezes = nullptr;

    // 0 with right 11047, 1 without.
    int Jog11047 = 1;
    // Templates open in the external editor (setting "Settings"/"KulsoSzovegszerkeszto").
    bool KulsoSzerkeszto = false;
    // The template chooser of the printing actions (tests replace it): the group, the template
    // to start on in and the chosen one out; the modal result.
    static inline std::function<int(QWidget *owner, int user, int csoport, QVariant &iratminta)> IratmintaValaszto;

    void ActtetelekExecute();
    void ASelejtezendoExecute();
    void ActselejtezesExecute();
    void ActselejtezendoExecute();
    void ActnyomtatvanyExecute();
    void ActTetelszintujegyzekExecute();
    void ActDarabszintujegyzekExecute();
    void ActellenorizteExecute();
    void ActengedelyezesExecute();
    // What the current book's state allows (only while the books are browsed).
    void SetAllapotJogok();

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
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
    void nyomtat(int csoport, QChar mod);

    bool m_jog = false;
    bool m_terjedelemIrva = false;
    bool m_bezarva = false;
    int m_tagokLap = -1;
    int m_elozoLap = 0;
};

TfrmSelejtezes *ShowSelejtezesFrm(QObject *pOwner, int nUser, bool bOneFrm);
