#pragma once
// TfrmLista "Listák": the welfare program's list builder. The first page's settings frame
// chooses the list type and its field items, the criteria frames narrow the rows, and every
// command assembles a fresh statement (GetSQLText, ListaService.h): printing and preview of the
// type's report, the result grid with its export (rights groups 1, 2 and 6), the table list and
// form letters from a template. Right 12016; the statement editor needs right 12030 and runs
// only one SELECT, read-only.

#include "common/ui/base/DBBaseForm.h"
#include "welfare/model/lists/ListaService.h"
#include "welfare/ui/lists/ListaAblak.h"

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class TframeListaBeallitas;
class TframeListaKerelem;
class TframeListaTamogatas;
class TframeListaUgyfel;
class TframeSelect;
class TListaParams;

class TfrmLista : public TfrmListaAlap {
    Q_OBJECT
public:
    TfrmLista(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The right of the statement editor.
    static constexpr int JogSQLSzerkesztes = ListaAblak::JogSQLSzerkesztes;

    // The statement of the current settings; empty (after the message) when an amount limit is
    // no whole number. Also written as the diagnostic copy.
    QString GetSQLText();
    // Printing (bPrint) or preview; false when nothing was printed.
    bool Print(bool bPrint);
    void RefreshEredmeny();
    void Tablazat() override;
    void Levelezes();
    void Exportalas() override;
    // The parameter object of a print of the statement (step 6 of printing).
    void FillListaParams(TListaParams &params, const QString &sql) const;

    bool elsoalk = true;

    // The template chooser of the letters (ShowIratmintaDlg); tests replace it.
    static inline ListaAblak::IratmintaValasztoFn IratmintaValaszto;

    // --- design ---
    QWidget *tsListaAdatai = nullptr;
    QWidget *tsEgyeb = nullptr;
    TframeListaBeallitas *frameListaBeallitas1 = nullptr;
    TframeListaTamogatas *frameListaTamogatas1 = nullptr;
    TframeListaKerelem *frameListaKerelem1 = nullptr;
    TframeListaUgyfel *frameListaUgyfel1 = nullptr;
    TframeSelect *frameListaEredmeny = nullptr;
    QPlainTextEdit *mMegjegyzes = nullptr;
    QCheckBox *cbSQLSzerkesztes = nullptr;
    QGroupBox *gbEredmeny = nullptr;
    QAction *aNyomtatas = nullptr;
    QAction *aNyomtataskep = nullptr;
    QAction *aFrissites = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;

private:
    void cbListaTipusChange();
    void cbCsakUgyfelClick();
    void nyomtatasExecute(bool bPrint);
    ListaService::Osszeallitas osszeallitas() const;
    bool eredmenyShown() const;

    int m_programType = 14;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmLista *ShowListaFrm(QObject *pOwner, int nUser, bool bOneFrm);
