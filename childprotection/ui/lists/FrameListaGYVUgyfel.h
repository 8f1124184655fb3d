#pragma once
// TframeListaGYVUgyfel: the page "Ügyfél adatai" of the child-protection benefit listing: the
// client criteria of the list builder with the settlement, the protected consumer and the
// protected age, and the disadvantaged-status group. Each box enables its input; GetWhereStr
// gives the piece the listing window adds with AND (FrameListaGYVUgyfelService.h), and the
// window reads the status choice (Statusz) for the status view's join.

#include "childprotection/model/lists/FrameListaGYVUgyfelService.h"
#include "welfare/ui/lists/FrameListaUgyfel.h"

#include <QFrame>
#include <QSqlDatabase>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TDateFromTo;

class TframeListaGYVUgyfel : public QFrame, public UgyfelSzuroVezerlok {
    Q_OBJECT
public:
    explicit TframeListaGYVUgyfel(QWidget *parent = nullptr);

    void Open(int nUserID);
    void Open(int nUserID, const QSqlDatabase &db, int programType);
    void Close();

    QString GetWhereStr() const;
    FrameListaGYVUgyfel::Feltetel feltetel() const;
    // The status choice's index (0 blank, 1 to 4).
    int Statusz() const;

    // --- design (besides the client criteria) ---
    QCheckBox *cbTelepules = nullptr;
    QComboBox *lucbTelepules = nullptr;
    QCheckBox *cbVedettFogyaszto = nullptr;
    QRadioButton *rbVedettIgen = nullptr;
    QRadioButton *rbVedettNem = nullptr;
    QCheckBox *cbVedettKor = nullptr;
    TDateFromTo *dVedettKoru = nullptr;
    QComboBox *DDL2H3H = nullptr;
    QComboBox *lucbOk1 = nullptr;
    QComboBox *lucbOk2 = nullptr;
    QRadioButton *rbOkEs = nullptr;
    QRadioButton *rbOkVagy = nullptr;
    QCheckBox *cbIskola = nullptr;
    QComboBox *lucbIskola = nullptr;
    QCheckBox *cbSzervezet = nullptr;
    QComboBox *lucbSzervezet = nullptr;
    QCheckBox *cbSzekhely = nullptr;
    QComboBox *lucbSzekhely = nullptr;
    QCheckBox *cbSzekhelyNem = nullptr;
    QCheckBox *cbIdoszakbaEsik = nullptr;
    TDateFromTo *dftIdoszak = nullptr;
    QCheckBox *cbFelveve = nullptr;
    TDateFromTo *dftFelveve = nullptr;
    QCheckBox *cbFelulvizsgalat = nullptr;
    TDateFromTo *dftFelulvizsgalat = nullptr;
    QGroupBox *rgpHajlektalan = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enableControls();
    void statuszValtozott();
    void szervezetValtozott();

    QSqlDatabase m_db;
    int m_programType = 0;
    bool m_szervezetekMegnyitva = false;
};
