#pragma once
// TfrmListaGYV "Listák": the child-protection benefit listing on the list builder's pieces. The
// settings frame chooses the list type and its columns, the benefit, grant, application and
// client frames narrow the rows, and every command assembles a fresh statement (GetSQLText,
// ListaGYVService.h): the result grid with its export and CSV save (rights groups 1, 2 and 6),
// printing and preview of the type's report, the table list and form letters per grant or
// application. Right 12016; the statement editor needs the list builder's right 12030 and runs
// only one SELECT, read-only.

#include "childprotection/model/lists/ListaGYVService.h"
#include "common/ui/base/DBBaseForm.h"
#include "welfare/ui/lists/ListaAblak.h"

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class TframeListaGYVBeallitas;
class TframeListaGYVEredmeny;
class TframeListaGYVKerelem;
class TframeListaGYVTamogatas;
class TframeListaGYVUgyfel;
class TListaParams;

class TfrmListaGYV : public TfrmListaAlap {
    Q_OBJECT
public:
    TfrmListaGYV(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The statement of the current settings; empty (after the message) when an amount limit is
    // no whole number. Also written as the diagnostic copy in the user's data folder.
    QString GetSQLText();
    // The checks, then printing (bPrint) or preview; false when nothing was printed.
    bool Print(bool bPrint);
    bool PrintList(QString sql, bool bPrint);
    // Re-runs the result grid (only while the result pane is shown).
    void EredmenyPage();
    void Tablazat() override;
    void Levelezes();
    void Exportalas() override;
    // The parameters of a print of sql (step 3 of printing).
    void FillListaParams(TListaParams &params, const QString &sql) const;

    // The first-time flags of the five list types.
    bool elsoTipus[5] = {true, true, true, true, true};

    static inline ListaAblak::IratmintaValasztoFn IratmintaValaszto;

    // --- design ---
    QWidget *tsListaAdat = nullptr;
    QWidget *tsEredmeny = nullptr;
    TframeListaGYVBeallitas *frameListaBeallitas1 = nullptr;
    TframeListaGYVTamogatas *frameListaTamogatas1 = nullptr;
    TframeListaGYVKerelem *frameListaKerelem1 = nullptr;
    TframeListaGYVUgyfel *frameListaUgyfel1 = nullptr;
    TframeListaGYVEredmeny *frameListaEredmeny1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QCheckBox *cbDebugSQL = nullptr;
    QGroupBox *plClient = nullptr;
    QGroupBox *rLevelezesBeallitas = nullptr;
    QAction *aPrint = nullptr;
    QAction *aPrintPreview = nullptr;
    QAction *aRefresh = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void FileSaveAs1Accept(const QString &fileName) override;

private:
    void cbListaTipusChange();
    void cbCsakUgyfelClick();
    void elsoDefaults(int type);
    void nyomtatasExecute(bool bPrint);
    void statuszOszlop();
    void updateSaveAs();
    bool csakUgyfel() const;
    // The column of the type's table at row ticked (or unticked) and its ordering.
    bool sorChecked(int row) const;
    void setSor(int row, bool checked);
    void setSorRendezes(int row, const QString &orderBy);
    bool eredmenyShown() const;

    int m_modulID = 13;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmListaGYV *ShowListaGYVFrm(QObject *pOwner, int nUser, bool bOneFrm);
