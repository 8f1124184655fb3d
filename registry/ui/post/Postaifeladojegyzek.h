#pragma once
// Tfrmpostaifeladojegyzek "Postai feladójegyzék készítése" (right 11022): the wizard that hands
// a dispatch book's unposted entries of one posting day to the post. Pages with hidden tabs,
// walked by "Tovább - F12" and "Vissza - F11": the settings (posting day, kind of list), the
// items (selection kept in the database, a filter row over the visible columns, title-click
// sorting), then the postal list, the courier book or the electronic list. A spreadsheet or
// CSV list is written first and saved; only then are its selected entries posted, in one
// transaction (FeladojegyzekService). "Bezár" always closes with 1.

#include "common/ui/base/DBBaseForm.h"
#include "registry/model/post/FeladojegyzekService.h"

#include <QDate>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_Postaifeladojegyzek.h"

class QLineEdit;
class QMenu;
class SzurtLista;

class Tfrmpostaifeladojegyzek : public TfrmDBBase, public DesignerForm<Ui::Tfrmpostaifeladojegyzek> {
    Q_OBJECT
public:
    enum Lap { LapBeallitas, LapTetelek, LapPostai, LapBelso, LapElektronikus };

    Tfrmpostaifeladojegyzek(QObject *AOwner, int nUser, qint64 feladokonyvID, const QDate &kuldesiIdo);

    // The spreadsheet writer is built in; tests switch it off to see the program without one
    // (only CSV and the electronic list offered).
    static inline bool TablazatIro = true;
    // Fills plElektronikus with the electronic list's page (RegisterElektronikusFeladojegyzek,
    // at the program's start); while none is registered, the electronic list is not offered.
    static inline std::function<void(Tfrmpostaifeladojegyzek &)> ElektronikusLap;

    int Lap() const;
    void Tovabb();
    void Vissza();
    // The entry of the current row selected or cleared in the database; the list is read again
    // after 200 ms on the same row.
    void KijelolesValtas();
    void MindetKijelol(bool kijelol);
    // Only the kind's default columns shown.
    void AlapAllapot();
    void Frissit();
    // The lists.
    void WritePostalDispatchListXls();
    void WriteCourierBookXls();
    // kind 1 postal, 2 courier; 0 when written.
    int WriteDispatchListCsv(int kind, const QString &fileName);
    // The posting day the list is read for.
    QDate KuldesiIdo() const;
    qint64 FeladokonyvID() const { return m_konyvID; }
    FeladojegyzekFajta Fajta() const;
    SzurtLista *Lista() const { return m_lista; }

    // --- design ---
    QMenu *popupTetelek = nullptr;
    Dataset *quTetelek = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

private:
    void lapra(int lap);
    void tetelekMegnyit();
    void oszlopMenu();
    void oszlopValtas(const QString &mezo, bool lathato);
    void tablazat(FeladojegyzekFajta fajta);
    QString mentesFajl(const QString &cim, const QString &szuro, const QString &mappa);
    // Writes the list to fajl with ir, then posts its entries; a list whose entries could not be
    // posted is removed. The outcome is shown.
    bool iras(const QString &fajl, const std::function<bool(const QList<FeladandoTetel> &, QString *)> &ir,
              const QList<FeladandoTetel> &tetelek);
    void konyvtarValasztas(QLineEdit *edit, const QString &cim);
    FeladojegyzekService service() const;

    qint64 m_konyvID = 0;
    QDate m_kuldesiIdo;
    SzurtLista *m_lista = nullptr;
};

// The wizard for the book and posting day, modal; its modal result ("Bezár": 1).
int ShowPostaifeladojegyzekDlg(QObject *pOwner, int nUser, qint64 feladokonyvID, const QDate &kuldesiIdo);
