#pragma once
// FoszamSzerelesLap: the page "Szerelés" of the registration window: the predecessor, the
// successor and the further predecessors of the case, one to a row of their grid, kept in step
// with the case's row, and their actions. An open year links through the predecessor fields,
// picked through the document collector (an existing case and its predecessor are linked at
// once, a new case records it only on itself); a closed one edits only the successor. The
// Delete key in the grid drops the row's case; "Szétszedés" separates the case from its
// neighbours.

#include <QDate>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class ActionList;
class DataSource;
class DatasetError;
class QAction;
class QTableWidget;
class QToolButton;

// What the page needs of its window.
struct FoszamSzerelesKornyezet {
    ActionList *akciok = nullptr;
    QWidget *ablak = nullptr;
    int userID = 0;
    std::function<int()> ev; // the window's year
    std::function<bool()> evNyitott;
    // Sets a column of the case as a value of the window's own (not typed).
    std::function<void(const QString &mezo, const QVariant &ertek)> mezoIr;
    std::function<void()> egyebValtozott; // a further predecessor was added or removed
    std::function<void(const DatasetError &)> hiba;
    // The collector's case picker (party, the day the list's year is taken from; the case's id
    // and text out), read when it is needed; none or empty: the document collector.
    const std::function<int(QWidget *owner, int user, qint64 ugyfel, qint64 jogiSzemely, const QDate &datum,
                            int &foszamID, QString &szoveg)>
        *valaszto = nullptr;
    // "Átvezetés": the year dialog (read when it is needed; none: the registration year's dialog),
    // the window's year changed (its lists read and its year checked anew), a new case started
    // (false: none is inserted) and the window's gating.
    const std::function<int(QWidget *owner, int user, int &ev, const QString &prompt)> *evValaszto = nullptr;
    std::function<void(int ev)> evValasztas;
    std::function<bool()> ujUgy;
    std::function<void()> ujraKapuzas;
};

namespace Ui {
class FoszamSzerelesLap;
}

class FoszamSzerelesLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamSzerelesLap(QWidget *parent = nullptr);
    ~FoszamSzerelesLap() override;

    const Ui::FoszamSzerelesLap &ui() const { return *m_ui; }
    // Binds the page's fields to the case list (ds).
    void kotes(DataSource *ds);

    // The case's row (the further predecessors follow its IFEgyebEloirat) and the window; the
    // page's actions are added to the window's list.
    void bind(DataSource *ugy, FoszamSzerelesKornyezet k);
    // What may be changed in an open or in a closed year, and while the case is edited.
    void kapuzas();

    // The predecessor "...", "Egyéb előirat", the Delete key on a row of the grid and
    // "Szétszedés".
    void EloiratValasztas();
    void EgyebEloiratHozzaadas();
    void EgyebEloiratTorles(int row);
    void SzetszedesExecute();
    // "Átvezetés": the current case carried over as the predecessor of a new case of a year
    // chosen in the year dialog.
    void AtvezetesExecute();
    // The case the new case is carried over from (0: not transferring).
    qint64 AtvezetesForras() const { return m_atvezetesForras; }
    // The new case's save or cancel ends the transfer.
    void AtvezetesVege() { m_atvezetesForras = 0; }
    QAction *ActEloirat = nullptr, *ActUtoirat = nullptr, *ActEgyebEloirat = nullptr;
    // The further predecessors' grid and the successor's button.
    QTableWidget *EgyebEloiratok() const;
    QToolButton *UtoiratGomb() const;
    // The collector's case picker (party, the day the list's year is taken from; the case's id
    // and text out) and the year dialog of "Átvezetés"; tests replace them.
    static inline std::function<int(QWidget *owner, int user, qint64 ugyfel, qint64 jogiSzemely, const QDate &datum,
                                    int &foszamID, QString &szoveg)>
        FoszamValaszto;
    static inline std::function<int(QWidget *owner, int user, int &ev, const QString &prompt)> EvValaszto;

    // A link of the edited case was written at once (the edit's end clears it).
    bool Irva() const { return m_irva; }
    bool IrvaVege() { return std::exchange(m_irva, false); }

private:
    void frissites();
    bool szerkesztheto() const;
    QVariant ertek(const char *mezo) const;
    QDate datum(const char *mezo) const;
    bool foszamValasztas(int &foszamID, QString &szoveg);

    std::unique_ptr<Ui::FoszamSzerelesLap> m_ui;
    DataSource *m_ugy = nullptr;
    FoszamSzerelesKornyezet m_k;
    bool m_irva = false;
    qint64 m_atvezetesForras = 0;
};
