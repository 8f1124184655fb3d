#pragma once
// TfrmLeveltar "Levéltárba adandó iratok" (right 11042): the archive-transfer books, newest first,
// with their committee (frameLeveltarzok1), and the items of the current book below; the twin of
// the disposal window (Selejtezes.h). "Új" fills the book with the cases due in its year
// (refilling asks first), "Levéltározás" writes the end of the work and carries out the marked
// items in one transaction (their cases go to state 9); a marked item needs both extents. The
// current book's state decides what may be changed and whether the transfer may be carried out.
// The printing actions stay hidden until the registry's printing is given (LeveltarNyomtatas).

#include "registry/ui/archive/SelejtezesAlap.h"

class DBMemo;
class TframeLeveltarzok;

// The printing of the archive-transfer window (esedekesek: the cases due for archive transfer in
// the year), given by the registry's printing when it starts.
using LeveltarNyomtatas = KonyvNyomtatas;
void RegisterLeveltarNyomtatas(const LeveltarNyomtatas &nyomtatas);
const LeveltarNyomtatas &leveltarNyomtatas();

// The document collector the ordering document is picked with.
using LeveltarIratValaszto = KonyvIratValaszto;
void RegisterLeveltarIratValaszto(const LeveltarIratValaszto &valaszto);

class TfrmLeveltar : public TfrmSelejtezesAlap {
    Q_OBJECT
public:
    TfrmLeveltar(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmLeveltar() override;

    // --- book pages ---
    QWidget *TSIndoklas = nullptr;
    DBLookupComboBox *cbEvSzam = nullptr;
    DBDateTimePicker *dtMunkavege = nullptr;
    DBEdit *edAtadoBeosztas = nullptr, *edAtvevoBeosztas = nullptr, *edLeveltarozott = nullptr;
    DBLookupComboBox *cbAtado = nullptr, *cbAtvevo = nullptr, *cbAtadoSzervEgyseg = nullptr,
                     *cbAtvevoSzervEgyseg = nullptr;
    DBMemo *mmIndoklas = nullptr;
    QToolButton *btnAtado = nullptr, *btnAtvevo = nullptr;
    TframeLeveltarzok *frameLeveltarzok1 = nullptr;
    // --- item pages ---
    DBEdit *edTetelLeveltari = nullptr;
    // --- lists ---
    Dataset *quAtado = nullptr, *quAtvevo = nullptr, *quAtadoSzervEgyseg = nullptr, *quAtvevoSzervEgyseg = nullptr,
            *quLeveltarozandoEvek = nullptr;
    DataSource *dsAtado = nullptr, *dsAtvevo = nullptr, *dsAtadoSzervEgyseg = nullptr, *dsAtvevoSzervEgyseg = nullptr,
               *dsLeveltarozandoEvek = nullptr;
    // --- actions ---
    QAction *Actleveltarozas = nullptr, *ActLeveltarozando = nullptr, *ActNyomtatvany = nullptr, *Actatado = nullptr,
            *Actvevo = nullptr;

    void ActleveltarozasExecute();
    void ActLeveltarozandoExecute();
    void ActNyomtatvanyExecute();
    void ActTetelszintujegyzekExecute();
    void ActDarabszintujegyzekExecute();
    void ActatadoExecute();
    void ActvevoExecute();

protected:
    void listakMegnyitasa() override;
    void allapotAkciok(const SelejtezesService::AllapotJogok &a) override;
    int ujKonyvEve() override;
    void ListBeforePost(ListPane &pane) override;
    void MasterPostInTransaction() override;

private:
    int legkorabbiEv();

    // While "Levéltározás" saves the book: the routine runs in the save's transaction.
    bool m_leveltarozas = false;
    int m_leveltarozasKod = 0;
};

TfrmLeveltar *ShowLeveltarFrm(QObject *pOwner, int nUser, bool bOneFrm);
