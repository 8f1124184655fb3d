#pragma once
// The printed invoices of the engine's print formats: the A4 invoice (TfrmQRSzamla, format 1)
// and the three-in-one cash form (TfrmQRSzamla3in1, formats 2 and 3). Each is made for one
// issued invoice, previewed or printed, and freed; every print run (the three-in-one: its
// preview too) counts in the invoice's Nyomtatva.

#include "common/ui/output/QRBase.h"
#include "invoicing/model/engine/SzlaDM.h"
#include "invoicing/model/prints/SzamlaNyomtatas.h"

#include <QSqlDatabase>

// The rows of a list as the report reaches them.
class SzamlaTetelKurzor : public ReportCursor {
public:
    void setSorok(QList<SzamlaNyomtatasTetel> sorok)
    {
        m_sorok = std::move(sorok);
        m_sor = -1;
    }
    const QList<SzamlaNyomtatasTetel> &sorok() const { return m_sorok; }
    bool first() override
    {
        m_sor = 0;
        return m_sor < m_sorok.size();
    }
    bool next() override
    {
        ++m_sor;
        return m_sor < m_sorok.size();
    }
    int recordNumber() const override { return int(m_sor) + 1; }
    // The record being printed (an empty one outside the rows).
    const SzamlaNyomtatasTetel &akt() const;

private:
    QList<SzamlaNyomtatasTetel> m_sorok;
    qsizetype m_sor = -1;
};

// Where the fold marks go: "Hajtogatásjel -kell", "-1" and "-2" of the program's settings, the
// distances times 3.8 report pixels from the top.
struct Hajtogatasjel {
    bool kell = false;
    int elso = 0;
    int masodik = 0;
};
Hajtogatasjel HajtogatasjelBeallitas();

class TfrmQRSzamla : public TfrmQRBase2 {
    Q_OBJECT
public:
    TfrmQRSzamla(QObject *AOwner, const QSqlDatabase &db, int userID, int szamlaID, bool single);

    // False when the invoice is not there.
    bool vanSzamla() const { return m_van; }
    // Mode -1 the preview, 0 nothing, otherwise copies print runs, each counted.
    void Nyomtat(int copies, int mode);

    QString Cim; // the title printed at the top
    SzamlaNyomtatasFej Fej;
    SzamlaRiportBeallitas Beallitas;
    QString OsszegFormat; // the plain amount format
    QString PenzFormat; // the amount format with the currency
    int Nyomtatva = 0; // the printed-copies counter as read
    bool Egyedi = true; // printed on its own, not inside a batch

    ReportBand *ChildFelek = nullptr; // the parties, dates and number
    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *ChildReszlet = nullptr; // the item's detail line
    ReportBand *ChildEngedmeny = nullptr; // its discount line
    ReportBand *Osszesito = nullptr; // the totals, after the last item
    ReportBand *ChildFizetendo = nullptr;
    ReportBand *ChildMegjegyzes = nullptr; // message, signature, closing line
    ReportBand *Cimzes = nullptr; // the buyer's address page of addressing form 1
    ReportLabel *qrlKerekites = nullptr;
    ReportLabel *qrlZaroSor = nullptr;
    ReportLabel *qrlUzenet = nullptr;
    ReportLabel *qrlOldal = nullptr;
    QList<ReportLabel *> Hajtogatas; // the four fold marks

private:
    void fejAdatok();
    void felek();
    void oszlopok();
    void tetelek();
    void osszesito();
    void cimzes();
    void hajtogatas();
    QString osszeg(Currency c) const;

    QSqlDatabase m_db;
    int m_szamlaID = 0;
    bool m_van = false;
    SzamlaTetelKurzor m_kurzor;
    QString m_megjegyzes; // the reverse-charge line and the message
    bool m_osszesitoKesz = false;
    bool m_cimzesKesz = false;
};

class TfrmQRSzamla3in1 : public TfrmQRBase2 {
    Q_OBJECT
public:
    TfrmQRSzamla3in1(QObject *AOwner, const QSqlDatabase &db, int userID, int szamlaID, bool single);

    // False when the invoice's format is not a three-in-one one (the message was shown).
    bool Megvan() const { return m_megvan; }
    // Prints (print set) or previews it; either counts.
    void Nyomtat(bool print);

    QString Fejlec; // the heading
    SzamlaNyomtatasFej Fej;
    QString OsszegFormat;
    int Nyomtatva = 0;
    bool Egyedi = true;

    ReportBand *GroupHeaderBand1 = nullptr; // heading, parties, column captions of a copy
    ReportBand *GroupFooterBand1 = nullptr; // the copy's totals, signature and perforation
    ReportLabel *qrlPerforacio = nullptr;

private:
    QString osszeg(Currency c) const;

    QSqlDatabase m_db;
    int m_szamlaID = 0;
    bool m_megvan = false;
    int m_tetelDarab = 0;
    SzamlaTetelKurzor m_kurzor;
    Currency m_netto, m_afa, m_brutto;
    // The copy kind being printed.
    int m_peldany = 0;
    QString m_peldanyNev;
};

// The engine's reports: the invoice with copies and mode, the three-in-one form printed or
// previewed by the print switch.
void PrintSzamlaRpt(const SzlaNyomtatas &n);
bool PrintSzamla3in1(const SzlaNyomtatas &n);
// Gives the engine these two reports.
void registerSzlaRiportok();
