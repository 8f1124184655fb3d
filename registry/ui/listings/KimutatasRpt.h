#pragma once
// The printed registry listings on the report base (issuer header, print date, program and
// version footer), A4 portrait with 10 mm margins unless said otherwise. Nine layouts print the
// dataset the listings window hands them, read as they print; their group bands follow the case
// (IktFoszamID; the simple collective list the document, IktAlszamID). The two lists of the cases
// due for disposal and for archive transfer open their own query with the year bound, grouped by
// archive item; the filled "A" data sheets open the listing's statement with its bound values.
//
// Each Print function builds its report, lets pending events run, prints it on the program's
// current printer (bPrint) or shows the preview modally, and frees it.

#include "common/ui/output/QRBase.h"
#include "registry/model/listings/KimutatasRiportService.h"

#include <QHash>

class Dataset;
class Field;

// A report over a dataset: column heads and values laid out by weight over the band width.
class TqrKimutatasAlap : public TqrBaseRep {
    Q_OBJECT
public:
    // The rows the report prints (the given dataset, or the report's own query).
    Dataset *adatok() const { return ReportCursor1.dataset(); }
    // A field's display text / value in the record being printed.
    QString szoveg(const QString &mezo) const;
    QVariant ertek(const QString &mezo) const;

protected:
    struct Oszlop {
        QString szoveg; // a head's caption, or the field a value prints
        qreal suly = 1; // share of the row's width
    };
    TqrKimutatasAlap(QObject *AOwner, const QString &cim, Dataset *adat);
    // A row of bold heads at top; each head wraps within its column.
    void fejSor(ReportBand *band, qreal top, const QList<Oszlop> &oszlopok, qreal pont = 8);
    // Captions (even places, bold) each followed by its field's value (odd places).
    void parSor(ReportBand *band, qreal top, const QList<Oszlop> &oszlopok, qreal pont);
    // A row of field values at top, each growing downwards with a long text.
    void ertekSor(ReportBand *band, qreal top, const QList<Oszlop> &oszlopok);
    // A child of the title band with a line of text per item, under the title.
    ReportBand *cimSorok(const QList<std::function<QString()>> &sorok);
    // A group band whose key is the field's value.
    ReportBand *csoport(const QString &nev, qreal magassag, const QString &kulcsMezo);
    ReportBand *fejlec(qreal magassag);
    ReportBand *reszletek(qreal magassag);
    // The heads and bands of the two full register lists: the case's row over the document's;
    // with a subject head the documents' subjects close their row.
    void teljesLista(const QString &alszamTargyFej, ReportBand *&fej, ReportBand *&csop, ReportBand *&reszl);

private:
    const Field *mezoja(const QString &mezo) const;
    mutable QHash<QString, const Field *> m_mezok; // found once per run
};

class TqrKimutatasok : public TqrKimutatasAlap {
    Q_OBJECT
public:
    struct Feliratok {
        QString alszamTargy; // the caption of the listing's sub-number subject filter
        QString datumSzuro;
        QString alszamTartomany;
        QString foszamTartomany;
    };
    TqrKimutatasok(QObject *AOwner, Dataset *adat, const QString &cim, bool osszesito, int alszamDb, int foszamDb,
                   const Feliratok &f);
    ReportBand *QRBFeltetelek = nullptr, *ColumnHeaderBand1 = nullptr, *QRGroupFoszam = nullptr,
               *QRBDetail = nullptr, *SummaryBand1 = nullptr;
};

class TqrKimutatasokGyujtos : public TqrKimutatasAlap {
    Q_OBJECT
public:
    TqrKimutatasokGyujtos(QObject *AOwner, Dataset *adat, const QString &cim, const QString &datumSzuro,
                          const QString &alszamTartomany, const QString &gyujtoTartomany);
    ReportBand *QRBFeltetelek = nullptr, *QRGroupFoszam = nullptr, *QRBDetail = nullptr;
};

class TqrKimutatasokA3 : public TqrKimutatasAlap {
    Q_OBJECT
public:
    TqrKimutatasokA3(QObject *AOwner, Dataset *adat, const QString &cim, const QString &datumSzuro,
                     const QString &alszamTartomany, const QString &foszamTartomany);
    ReportBand *QRBFeltetelek = nullptr, *ColumnHeaderBand1 = nullptr, *QRGroupFoszam = nullptr,
               *QRBDetail = nullptr;
};

class TqrKimutatasokegyszeru : public TqrKimutatasAlap {
    Q_OBJECT
public:
    TqrKimutatasokegyszeru(QObject *AOwner, Dataset *adat, const QString &cim);
    ReportBand *ColumnHeaderBand1 = nullptr, *QRGroupFoszam = nullptr;
};

class TqrKimutatasokGyujtoegyszeru : public TqrKimutatasAlap {
    Q_OBJECT
public:
    TqrKimutatasokGyujtoegyszeru(QObject *AOwner, Dataset *adat, const QString &cim);
    ReportBand *ColumnHeaderBand1 = nullptr, *QRGroupAlszam = nullptr;
};

class TqrTargyLista : public TqrKimutatasAlap {
    Q_OBJECT
public:
    TqrTargyLista(QObject *AOwner, Dataset *adat, const QString &cim);
    ReportBand *ColumnHeaderBand1 = nullptr, *QRGroupFoszam = nullptr;
};

class TqHianyzoAdatlap : public TqrKimutatasAlap {
    Q_OBJECT
public:
    TqHianyzoAdatlap(QObject *AOwner, Dataset *adat, const QString &cim);
    ReportBand *ColumnHeaderBand1 = nullptr, *QRBDetail = nullptr;
};

class TqEloadonkentiosszeg : public TqrKimutatasAlap {
    Q_OBJECT
public:
    TqEloadonkentiosszeg(QObject *AOwner, Dataset *adat, const QString &eloadoMezo, const QString &cim);
    ReportBand *ColumnHeaderBand1 = nullptr, *QRBDetail = nullptr;
};

// The cases due in a year (disposal or archive transfer) from the report's own query.
class TqrEsedekesIratok : public TqrKimutatasAlap {
    Q_OBJECT
public:
    int Ev() const { return m_ev; }
    Dataset *quReport = nullptr;
    ReportBand *QRBEv = nullptr, *QRGroupKod = nullptr, *QRBDetail = nullptr;

protected:
    TqrEsedekesIratok(QObject *AOwner, int ev, const QString &cim, const QString &evFelirat, const QString &sql);

private:
    int m_ev;
};

class TqrSelejtezendoiratok : public TqrEsedekesIratok {
    Q_OBJECT
public:
    TqrSelejtezendoiratok(QObject *AOwner, int ev);
};

class TqrLeveltarozandoiratok : public TqrEsedekesIratok {
    Q_OBJECT
public:
    TqrLeveltarozandoiratok(QObject *AOwner, int ev);
};

class Tqr2007AAdatlap : public TqrKimutatasAlap {
    Q_OBJECT
public:
    Tqr2007AAdatlap(QObject *AOwner, const QString &konyvNev, int konyvID, int ev);
    // Opens the listing's statement with the year, the book and its own values; when that fails,
    // logs the error with the statement and opens the report's own unfiltered statement instead.
    // Raises DatasetError when that fails too.
    void Megnyitas(const Kimutatas::KotottSql &lista);

    Dataset *quReport = nullptr;
    ReportBand *QRBEv = nullptr, *QRGroupAgazat = nullptr, *QRBDetail = nullptr;

private:
    int m_konyvID;
    int m_ev;
};

void PrintKimutatasReport(QObject *pOwner, Dataset *quMain, const QString &szTitle, bool bOsszesito, int nAlszamDb,
                          int nFoszamDb, bool bPrint, const QString &szAlszamTargy, const QString &szDatumSzuro,
                          const QString &szAlszamTartomany, const QString &szFoszamTartomany);
void PrintKimutatasGyujtosReport(QObject *pOwner, Dataset *quMain, const QString &szTitle, bool bPrint,
                                 const QString &szDatumSzuro, const QString &szAlszamTartomany,
                                 const QString &szGyujtoTartomany);
void PrintKimutatasA3Report(QObject *pOwner, Dataset *quMain, const QString &szTitle, bool bPrint,
                            const QString &szDatumSzuro, const QString &szAlszamTartomany,
                            const QString &szFoszamTartomany);
void PrintKimutatasEgyszeruReport(QObject *pOwner, Dataset *quMain, const QString &szTitle, bool bPrint);
void PrintKimutatasGyujtoEgyszeruReport(QObject *pOwner, Dataset *quMain, const QString &szTitle, bool bPrint);
void PrintTargyListaReport(QObject *pOwner, Dataset *quMain, const QString &szTitle, bool bPrint);
void PrintHianyzoAdatlapReport(QObject *pOwner, Dataset *quHianyzo, const QString &szTitle, bool bPrint);
void PrintEloadonkentOsszegReport(QObject *pOwner, Dataset *quOsszeg, const QString &szEloadoMezo, bool bPrint,
                                  const QString &szTitle);
void PrintSelejtezendoReport(QObject *pOwner, int nEv, bool bPrint);
void PrintLeveltarozandoReport(QObject *pOwner, int nEv, bool bPrint);
void Print2007AAdatlapReport(QObject *pOwner, const Kimutatas::KotottSql &lista, const QString &szKonyvNev,
                             bool bPrint, int nKonyvID, int nEv);
