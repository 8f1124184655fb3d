#pragma once
// The printed payment lists of a run, each on TfrmKifizetesiJegyzekRpt over the run window's
// selection (the report opens no query of its own; only the lists with deductions read the
// deduction lines of all their items in one statement):
// - TfrmKifizetesiJegyzekRpt2: the payment list, with the payee's signature and the time;
// - TfrmKifizetesiJegyzekURpt: the same with the file number and the tax number;
// - TfrmKifizetesiJegyzekTRpt: the condensed list, one line per item;
// - TfrmCimletJegyzekRpt, TfrmCimletJegyzekORpt: the denomination list and its summary;
// - TfrmKifizetesiJegyzekLRpt, TfrmKifizetesiJegyzekGIROLRpt: the lists with deductions;
// - TfrmAtadoJegyzekRpt, TfrmKifizetesiUtalvanyokFeladoJegyzekeRpt: the handover list of a
//   group transfer and the dispatch list of postal payment orders.
// The numbering, the "Összesítés" blocks, the deduction blocks and the signature band follow
// KifizetesiJegyzek; sums and totals are exact money. Each Show... operation creates its list,
// previews it modally, frees it and returns true.

#include "common/ui/output/QRBase.h"
#include "payments/model/lists/KifizetesiJegyzek.h"
#include "platform/core/Currency.h"

#include <QHash>
#include <QSet>
#include <functional>

class Dataset;
class Field;

class TfrmKifizetesiJegyzekRpt : public TfrmQRBase2 {
    Q_OBJECT
public:
    explicit TfrmKifizetesiJegyzekRpt(QObject *AOwner);

    // The selection, the payer's name (empty: the office's) and the switches; then the bands
    // are set for them.
    void Beallit(Dataset *selection, int userId, const QString &kifizeto, const KifizetesiJegyzek::Beallitasok &b);

    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *GroupHeaderBand1 = nullptr;
    ReportBand *ChildEllatott = nullptr; // "Ellátásban részesül:"
    ReportBand *ChildSorkoz = nullptr; // line spacing
    ReportBand *GroupFooterBand1 = nullptr;
    ReportBand *SummaryBand1 = nullptr;
    ReportBand *ChildOsszesites = nullptr; // the three blocks
    ReportBand *ChildAlairas = nullptr; // six signature places

    ReportLabel *qrlKiegeszitesFej = nullptr, *qrlNormativaFej = nullptr, *qrlKiegOsszegFej = nullptr;
    ReportLabel *qrlKifizetendoFej = nullptr;
    ReportLabel *qrlJogcim = nullptr;
    ReportLabel *qrlSzam = nullptr, *qrlCimzettNev = nullptr, *qrlOsszeg = nullptr;
    ReportLabel *qrlKiegeszites = nullptr, *qrlNormativ = nullptr, *qrlKiegOsszeg = nullptr;
    ReportLabel *qrlOsszesen = nullptr, *qrlTetelDb = nullptr, *qrlCsoportOsszeg = nullptr;
    ReportLabel *qrlCsopKieg = nullptr, *qrlCsopNorm = nullptr, *qrlCsopKiegOsszeg = nullptr;
    ReportLabel *qrlVegKieg = nullptr, *qrlVegNorm = nullptr, *qrlVegKiegOsszeg = nullptr;
    QList<ReportLabel *> qrlAlairasok; // six places: the line and the caption
    QList<ReportLabel *> qrlAlairasVonalak;

protected:
    // --- the current record of the selection ---
    QVariant ertek(const QString &mezo) const;
    QString szoveg(const QString &mezo) const { return ertek(mezo).toString(); }
    Currency penz(const QString &mezo) const;
    QString datum(const QString &mezo) const;
    // The item's amount: the run amount field (the denomination lists: always the rounded one).
    virtual QString OsszegMezo() const { return m_b.osszegMezo; }
    Currency osszeg() const { return penz(OsszegMezo()); }

    // A label in a band: left, row (16 units each from 2), width; right-aligned when asked.
    static ReportLabel &cella(ReportBand *band, qreal left, int row, qreal width, ReportLabel::TextFunction text,
                              bool right = false);
    static ReportLabel &felirat(ReportBand *band, qreal left, int row, qreal width, const QString &text,
                                bool right = false);
    // The detail band's height for rows of labels.
    static qreal sorokMagassag(int rows) { return 2 + 16 * rows + 1; }

    // A member's bands once the switches are known.
    virtual void Kialakit() { }
    // A member adds its sums when an item printed, and clears its group's after a footer.
    virtual void TetelUtan() { }
    virtual void CsoportUtan() { }
    virtual void Kezdes() { }
    void DetailBand1BeforePrint(ReportBand &Sender, const ReportContext &context, bool &PrintBand) override;

    // The supplement columns, hidden when the database says there are none.
    bool m_vanKieg = true;
    // Rows the detail band uses (a member adds its own).
    int m_tetelSorok = 2;
    // A member prints on the second line of items and footers whatever the supplements.
    bool m_masodikSor = false;
    KifizetesiJegyzek::Beallitasok m_b;
    Dataset *m_selection = nullptr;
    mutable QHash<QString, const Field *> m_mezok;
    int m_userId = 0;
    KifizetesiJegyzek::Szamozas m_szamozas;
    int m_aktSzam = 0;
    int m_csoportDb = 0, m_osszDb = 0;
    Currency m_csoportOsszeg, m_osszOsszeg;
    Currency m_csoportKieg, m_csoportNorm, m_csoportKiegOsszeg;
    Currency m_osszKieg, m_osszNorm, m_osszKiegOsszeg;
    QString m_penznem, m_csoportPenznem;
    QString m_csoportSzoveg;

private:
    void epit();
};

// The payment list: due date, the payee's signature and the time of taking.
class TfrmKifizetesiJegyzekRpt2 : public TfrmKifizetesiJegyzekRpt {
    Q_OBJECT
public:
    explicit TfrmKifizetesiJegyzekRpt2(QObject *AOwner);

protected:
    void Kialakit() override;
    // Adds the row of the due date and the signature lines.
    void AlairasSor(int row);
};

// The payment list with the file number and the tax number.
class TfrmKifizetesiJegyzekURpt : public TfrmKifizetesiJegyzekRpt2 {
    Q_OBJECT
public:
    explicit TfrmKifizetesiJegyzekURpt(QObject *AOwner);

protected:
    void Kialakit() override;
};

// One line per item.
class TfrmKifizetesiJegyzekTRpt : public TfrmKifizetesiJegyzekRpt {
    Q_OBJECT
public:
    explicit TfrmKifizetesiJegyzekTRpt(QObject *AOwner);

protected:
    void Kialakit() override;
};

// The notes and coins per item, summed per group and in all.
class TfrmCimletJegyzekRpt : public TfrmKifizetesiJegyzekRpt {
    Q_OBJECT
public:
    explicit TfrmCimletJegyzekRpt(QObject *AOwner);

protected:
    QString OsszegMezo() const override;
    void Kialakit() override;
    void Kezdes() override;
    void TetelUtan() override;
    void CsoportUtan() override;
    qint64 darab(int cimlet) const;

    QHash<int, qint64> m_csoportCimlet, m_osszCimlet;
};

// The denomination list with the table of notes and coins to draw.
class TfrmCimletJegyzekORpt : public TfrmCimletJegyzekRpt {
    Q_OBJECT
public:
    explicit TfrmCimletJegyzekORpt(QObject *AOwner);

    ReportBand *ChildCimletek = nullptr;

protected:
    void Kialakit() override;
};

// What the lists with deductions share: the deduction lines of all items read in one
// statement, the block under each item and the summary of titles.
class TfrmLevonasosJegyzekRpt : public TfrmKifizetesiJegyzekRpt {
    Q_OBJECT
public:
    explicit TfrmLevonasosJegyzekRpt(QObject *AOwner);

    ReportBand *ChildLevonas = nullptr;
    ReportBand *ChildLevonasOsszesito = nullptr;

protected:
    void LevonasKialakit();
    void Kezdes() override;

    QHash<qint64, QList<KifizetesiJegyzek::LevonasSor>> m_levonasok;
    KifizetesiJegyzek::LevonasOsszesito m_osszesito;
};

class TfrmKifizetesiJegyzekLRpt : public TfrmLevonasosJegyzekRpt {
    Q_OBJECT
public:
    explicit TfrmKifizetesiJegyzekLRpt(QObject *AOwner);

protected:
    void Kialakit() override;
};

class TfrmKifizetesiJegyzekGIROLRpt : public TfrmLevonasosJegyzekRpt {
    Q_OBJECT
public:
    explicit TfrmKifizetesiJegyzekGIROLRpt(QObject *AOwner);

protected:
    void Kialakit() override;
};

// The handover list of a group transfer.
class TfrmAtadoJegyzekRpt : public TfrmKifizetesiJegyzekRpt {
    Q_OBJECT
public:
    explicit TfrmAtadoJegyzekRpt(QObject *AOwner);
    bool Kozlemeny = false; // the remarks column

protected:
    void Kialakit() override;
};

// The dispatch list of postal payment orders, with the money-order fees and their totals.
class TfrmKifizetesiUtalvanyokFeladoJegyzekeRpt : public TfrmKifizetesiJegyzekRpt {
    Q_OBJECT
public:
    explicit TfrmKifizetesiUtalvanyokFeladoJegyzekeRpt(QObject *AOwner);
    bool Kozlemeny = false;

protected:
    void Kialakit() override;
    void Kezdes() override;
    void TetelUtan() override;
    void CsoportUtan() override;

    Currency m_csoportDij, m_osszDij;
};

// The operations of the run windows: each previews its list modally and returns true.
bool ShowKifizetesiJegyzek(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto,
                           const KifizetesiJegyzek::Beallitasok &b);
bool ShowKifizetesiJegyzekU(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto,
                            const KifizetesiJegyzek::Beallitasok &b);
bool ShowKifizetesiJegyzekT(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto,
                            const KifizetesiJegyzek::Beallitasok &b);
bool ShowCimletJegyzek(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto,
                       const KifizetesiJegyzek::Beallitasok &b);
bool ShowCimletJegyzekO(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto,
                        const KifizetesiJegyzek::Beallitasok &b);
bool ShowKifizetesiJegyzekL(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto,
                            const KifizetesiJegyzek::Beallitasok &b);
bool ShowKifizetesiJegyzekGIROL(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto,
                                const KifizetesiJegyzek::Beallitasok &b);
bool ShowAtadoJegyzek(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto, bool kozlemeny,
                      const KifizetesiJegyzek::Beallitasok &b);
bool ShowKifizetesiUtalvanyokFeladoJegyzeke(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto,
                                            bool kozlemeny, const KifizetesiJegyzek::Beallitasok &b);
