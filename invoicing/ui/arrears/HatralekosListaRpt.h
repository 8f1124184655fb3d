#pragma once
// The arrears reports of the issued invoices, each on the report window TfrmQRBase2 and opened,
// filled, previewed and freed by one entry routine:
// - TfrmHatralekosListaRpt: the arrears list at a cut-off day (mode 0) and the cancellation lists
//   (modes 1-3), grouped by the supplier's bank account;
// - TfrmHatralekosListaRpt2: one customer's arrears today, each account on a page of its own;
// - TfrmHatralekosListaHonapCsopRpt: the arrears grouped by 30-day buckets within each account;
// - TfrmBontotthatralekosLista: the totals by overdue bucket;
// - TfrmKintlevosegListaRpt: the receivables window's list as it stands.
// A row prints its amount rounded by the invoice's rounding step, and the totals add the
// rounded amounts.

#include "common/ui/output/QRBase.h"
#include "invoicing/model/arrears/HatralekService.h"
#include "platform/core/Currency.h"

class TfrmHatralekosListaRpt : public TfrmQRBase2 {
    Q_OBJECT
public:
    explicit TfrmHatralekosListaRpt(QObject *AOwner);

    // 0 the arrears, 1 the cancellation invoices, 2 the cancelled ones, 3 both.
    void SetMode(int mode) { m_mode = mode; }
    int Mode() const { return m_mode; }
    // The title and the comment line under it.
    void SetTitle(const QString &title, const QString &comment);
    // Opens the report's query on the statement; false when it has no row.
    bool Open(const HatralekService::Lekerdezes &l);

    ReportBand *ChildComment = nullptr;
    ReportLabel *LabelComment = nullptr;
    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *GroupHeaderBand1 = nullptr; // the supplier's bank account
    ReportBand *GroupFooterBand1 = nullptr;
    ReportBand *SummaryBand1 = nullptr;
    ReportLabel *qrlSzamlaszam = nullptr;

protected:
    QVariant value(const char *column) const;
    Currency money(const char *column) const;
    // The row's amount rounded by its invoice's step.
    Currency RoundedAmount() const;
    void DetailBand1BeforePrint(ReportBand &Sender, const ReportContext &context, bool &PrintBand) override;
    // Texts a descendant changes.
    virtual QString SorszamFejlec() const { return QStringLiteral("Sorszám"); }
    virtual QString SzamlaszamFelirat() const { return QStringLiteral("Szállító számlaszám:"); }
    virtual QString CsoportOsszesen() const { return QStringLiteral("Összesen:"); }
    virtual QString MindOsszesen() const { return QStringLiteral("Összesen:"); }
    // Adds the bands; the descendants' own groups come after the account group.
    void Build();

    Currency m_csoportOsszeg, m_osszeg;
    QString m_penznem;
    int m_kerekitesMod = 3;

private:
    int m_mode = 0;
};

class TfrmHatralekosListaRpt2 : public TfrmHatralekosListaRpt {
    Q_OBJECT
public:
    explicit TfrmHatralekosListaRpt2(QObject *AOwner);

protected:
    QString SorszamFejlec() const override { return QString(); }
    QString SzamlaszamFelirat() const override { return QStringLiteral("SzállítóSzámlaszáma:"); }
};

class TfrmHatralekosListaHonapCsopRpt : public TfrmHatralekosListaRpt {
    Q_OBJECT
public:
    explicit TfrmHatralekosListaHonapCsopRpt(QObject *AOwner);

    ReportBand *GroupHeaderHocsop = nullptr;
    ReportBand *GroupFooterHocsop = nullptr;

protected:
    QString SorszamFejlec() const override { return QStringLiteral("Sorsz."); }
    QString CsoportOsszesen() const override { return QStringLiteral("Számlaszámhoz Összesen:"); }
    QString MindOsszesen() const override { return QStringLiteral("Mind Összesen:"); }

private:
    Currency m_honapOsszeg;
};

class TfrmBontotthatralekosLista : public TfrmQRBase2 {
    Q_OBJECT
public:
    explicit TfrmBontotthatralekosLista(QObject *AOwner);
    void Open(const HatralekService::Lekerdezes &l);

    ReportBand *ColumnHeaderBand1 = nullptr;
};

class TfrmKintlevosegListaRpt : public TfrmQRBase2 {
    Q_OBJECT
public:
    explicit TfrmKintlevosegListaRpt(QObject *AOwner);
    // The statement over SzlaHatralekosView with its values, and the caption of its filters.
    void Open(const QString &sql, const QList<Param> &params, const QString &caption);

    ReportLabel *LabelComment = nullptr;
    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *SummaryBand1 = nullptr;
};

// "Rendezetlen számlák": asks the cut-off day, previews the arrears due by it; 1.
int ShowHatralekosLista(QObject *AOwner, int nUser);
// "Stornó számlák" (1), "Stornózott számlák" (2), "Stornó, és stornózott számlák" (3): asks the
// performance period and previews the list; 1.
int ShowStornoLista(QObject *AOwner, int nUser, int mode);
// The invoice register's "Hátralékos lista": the arrears of the client, else of the legal
// person, today; 1.
int ShowUgyfelHatralek(QObject *AOwner, int nUser, const QVariant &ugyfelID, const QVariant &jogiszemelyID);
// "Rendezetlen számlák hónap bontásban": asks the cut-off day, previews the month groups; 1.
int ShowHatralekHonapCsop(QObject *AOwner, int nUser);
// "Hátralék Bontás": previews the totals by overdue bucket today; true.
bool ShowHatralekBontas(QObject *AOwner);
// The receivables window's "Lista nyomtatása": previews its statement with the caption; 1.
int ShowKintlevosegLista(QObject *AOwner, int nUser, const QString &sql, const QList<Param> &params,
                         const QString &caption);
