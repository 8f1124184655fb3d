#pragma once
// The group registration wizard's "Import" page as a widget of its own: the import list
// (dbgImport over the import table of CsoportosImportService), "Adatok importálása fájlból"
// (Ctrl+O and the button) with its five kinds, the matching, choosing rows (double click,
// Enter, Space), "Mindet kijelöl" / "Egyiket sem jelöli ki" for the wizard's buttons, the "..."
// button on the current row (matching by hand) and the column chooser "Oszlopok megjelenítés".
//
//   auto *page = new CsoportosImport(tsImport);
//   page->beallit(connectionName, user, mod, &ugyfelek);   // ugyfelek: the persons table
//   page->setSablonUgytipus(template's IFUgyTipus);
//   // "Tovább" on the page: if (!page->TovabbMehet()) stay;

#include "registry/model/registration/CsoportosImportService.h"

#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include "platform/ui/DesignerForm.h"
#include "ui_CsoportosImport.h"

class DataSource;
class Dataset;
class QAction;
class QMenu;
class QToolButton;
class SettingsKey;

class CsoportosImport : public QWidget, public DesignerForm<Ui::CsoportosImport> {
    Q_OBJECT
public:
    explicit CsoportosImport(QWidget *parent = nullptr);
    ~CsoportosImport() override;

    // The wizard's connection and user, its mode and its persons table; makes the import table.
    void beallit(const QString &kapcsolat, int user, int mod, CsoportosUgyfelek *ugyfelek);
    // The main-number template's case type (mode 1's fallback of the matching).
    void setSablonUgytipus(const QVariant &ugytipus) { m_sablonUgytipus = ugytipus; }
    // The window's settings and section for the column chooser.
    void setBeallitasok(SettingsKey *kulcs, const QString &szakasz);
    CsoportosImportService &service() { return *m_service; }

    // Imports the file of the filter entry (1 DBF .. 5 SQL), matches the rows and re-queries.
    bool Importal(const QString &fajl, int szuro);
    void ImportExecute();
    // Toggles the current row (an unmatched one stays).
    void Valt();
    bool MindetKijelol();
    bool EgyiketSem();
    bool TovabbMehet() const;
    void TermeszetesSzemely();
    void JogiSzemely();
    void OszlopokMegjelenites();
    void Frissit();
    // The current row's ID, 0 without rows.
    qint64 aktualis() const;

    // The display text of a column's value (name and address, case type, tax kind).
    QString megjelenites(const QString &mezo, const QVariant &ertek) const;

    // The file dialog (answers the file and the chosen filter entry from 1, or empty) and the
    // two pickers (answer the chosen key, 0 for none); tests replace them.
    static inline std::function<QString(QWidget *, int *szuro)> FajlValaszto;
    static inline std::function<qint64(QWidget *, int user, qint64 aktualis)> UgyfelValaszto;
    static inline std::function<qint64(QWidget *, int user)> JogiValaszto;

    QToolButton *btnSzemely = nullptr;
    QMenu *pmSzemely = nullptr;
    QAction *actImport = nullptr;
    QAction *actTermeszetes = nullptr;
    QAction *actJogi = nullptr;
    QAction *actRevexa = nullptr;
    QAction *actOszlopok = nullptr;
    Dataset *quImport = nullptr;
    DataSource *dsImport = nullptr;

Q_SIGNALS:
    // The persons list changed with the import rows (the wizard refreshes it and its counts).
    void ugyfelekValtoztak();
    // An import, matching or script failed: the text to show.
    void hiba(const QString &uzenet);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void gombHelye();

    std::unique_ptr<CsoportosImportService> m_service;
    CsoportosUgyfelek *m_ugyfelek = nullptr;
    int m_user = 0;
    int m_mod = 1;
    QVariant m_sablonUgytipus;
    SettingsKey *m_kulcs = nullptr;
    QString m_szakasz;
};
