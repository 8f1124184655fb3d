#pragma once
// TfrmIratGyujtoIR "Iratkezelőben feladott iratok" (right 31): the read-only collector of the
// cases registered for welfare benefits (master) and their documents (detail) of a year, with
// the client, benefit kind and legal title each case was registered for. The client and the
// benefit kind handed narrow the cases (cases without either stay listed); the legal person
// handed never does. Hovering a cell shows its text as the grid's hint.

#include "common/model/base/BaseClasses.h"
#include "registry/ui/registration/IratGyujtoSupport.h"

#include <QDateTime>
#include <QString>

class DBEdit;
class DBLookupComboBox;

// In: the client and benefit kind to filter on (0 for none), the legal person of the post item
// and a moment of the year to list. Out (on OK): the chosen case's client, benefit kind, legal
// person and common id. The benefit kind is in and out at once: an object used again without
// resetting it filters by the kind chosen last.
class TIratGyujtoParamsIR : public TDBFormParams {
public:
    explicit TIratGyujtoParamsIR(QObject *owner = nullptr, int userID = 0)
        : TDBFormParams(owner, userID)
    {
    }

    int m_nUgyfelID = 0;
    int m_nJogiSzemelyID = 0;
    int m_nEllFormaID = 0;
    int m_nKozosID = 0;
    QDateTime m_dDatum;
};

class TfrmIratGyujtoIR : public TfrmIratGyujtoAlap {
    Q_OBJECT
public:
    TfrmIratGyujtoIR(QObject *AOwner, int nUser, int nType, int nFormStyle, const TIratGyujtoParamsIR *params);

    Dataset *quEllForma = nullptr, *quJogcim = nullptr;
    DataSource *dsEllForma = nullptr, *dsJogcim = nullptr;
    QWidget *TSUgyiratFoadatai = nullptr, *TSUgyiratAdatai = nullptr, *TSIratFoadatai = nullptr,
            *TSIratAdatai = nullptr;
    DBEdit *DBEugyiratszam = nullptr, *DBEugyfelneve = nullptr, *DBEIfTargy = nullptr, *DBEEloadoneve = nullptr,
           *DBEIktatoszam = nullptr, *DBEIATargy = nullptr, *DBEIratugyfelneve = nullptr,
           *DBEIABeerkezesideje = nullptr, *DBEIktatasIdopontja = nullptr;
    DBLookupComboBox *dblcEllForma = nullptr, *dblcJogcim = nullptr, *dblcIratEllForma = nullptr,
                     *dblcIratJogcim = nullptr;

    int ListYear() const { return m_ev; }
    // The chosen document (0 when none), its registration number and its case's number text.
    int ChosenAlszamID() const { return m_alszamID; }
    QString ChosenIktatoszam() const { return m_iktatoszam; }
    QString ChosenUgyiratszam() const { return m_ugyiratszam; }

    // Stands the case list on the case (first row when not listed).
    void Position(int foszamID);
    // The year box closed or a key released in it.
    void EvValtozas();

protected:
    void FormCreate(QObject *Sender) override;
    void ChosenFromDetail() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void cellHint(QWidget *grid, const QPoint &pos, const QPoint &globalPos);

    int m_ugyfelID = 0;
    int m_ellFormaID = 0;
    int m_jogiSzemelyID = 0;
    QDateTime m_datum;
    int m_ev = 0;
    int m_alszamID = 0;
    QString m_iktatoszam;
    QString m_ugyiratszam;
};

// The collector as a modal picker standing on the case foszamID. On OK: the chosen document's
// case number text into ugyiratszam (empty without a document) and the chosen case's client,
// benefit kind, legal person and common id into params; nothing on Cancel.
int ShowIratGyujtoIRDlg(TIratGyujtoParamsIR &params, int foszamID, QString &ugyiratszam);
