#pragma once
// TfrmSelejtezes "Ügyiratok selejtezése" (right 11041): the disposal books, newest first, with
// their committee (frameSelejtezotagok1), and the items of the current book below. "Új" fills
// the book with the cases due in its year (refilling asks first), "Selejtezendő tételek" adds the
// due cases no book holds yet, "Selejtezés" carries out the marked items (their cases go to
// state 8). The current book's state decides what may be changed. The printing actions stay
// hidden until the merge-data writer and the due report are registered (SelejtezesNyomtatas).

#include "registry/ui/archive/SelejtezesAlap.h"

class DBComboBox;
class DBMemo;
class TframeSelejtezotagok;

// The printing of the disposal window (esedekesek: the cases due for disposal in the year),
// given by the registry's printing when it starts.
using SelejtezesNyomtatas = KonyvNyomtatas;
void RegisterSelejtezesNyomtatas(const SelejtezesNyomtatas &nyomtatas);
const SelejtezesNyomtatas &selejtezesNyomtatas();

// The document collector the ordering document is picked with.
using SelejtezesIratValaszto = KonyvIratValaszto;
void RegisterSelejtezesIratValaszto(const SelejtezesIratValaszto &valaszto);

class TfrmSelejtezes : public TfrmSelejtezesAlap {
    Q_OBJECT
public:
    TfrmSelejtezes(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmSelejtezes() override;

    // --- book page ---
    QWidget *TSJogszabalyok = nullptr;
    DBComboBox *cbEvSzam = nullptr;
    DBEdit *edEllenorBeosztas = nullptr, *edSelejtezett = nullptr;
    DBLookupComboBox *cbEllenorizte = nullptr, *cbSzervEgyseg = nullptr;
    DBMemo *mmJogszabalyok = nullptr;
    QToolButton *btnEllenorizte = nullptr;
    TframeSelejtezotagok *frameSelejtezotagok1 = nullptr;
    // --- item pages ---
    DBEdit *edTetelSelejtezett = nullptr;
    // --- lists ---
    Dataset *quEllenor = nullptr, *quSzervEgyseg = nullptr, *quSelejtezendoEvek = nullptr;
    DataSource *dsEllenor = nullptr, *dsSzervEgyseg = nullptr;
    // --- actions ---
    QAction *ASelejtezendo = nullptr, *Actselejtezes = nullptr, *Actselejtezendo = nullptr, *Actnyomtatvany = nullptr,
            *Actellenorizte = nullptr;

    // 0 with right 11047, 1 without.
    int Jog11047 = 1;

    void ASelejtezendoExecute();
    void ActselejtezesExecute();
    void ActselejtezendoExecute();
    void ActnyomtatvanyExecute();
    void ActTetelszintujegyzekExecute();
    void ActDarabszintujegyzekExecute();
    void ActellenorizteExecute();

protected:
    void FormCreate(QObject *Sender) override;
    void listakMegnyitasa() override;
    void allapotAkciok(const SelejtezesService::AllapotJogok &a) override;
    void tetelekMegnyitva() override;
    int ujKonyvEve() override;
};

TfrmSelejtezes *ShowSelejtezesFrm(QObject *pOwner, int nUser, bool bOneFrm);
