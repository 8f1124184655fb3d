#pragma once
// TfLFTNorm "Normatív lakásfenntartási listázása": for a month, the spreadsheet of the
// normative housing support. LFTStatHavi fills the work tables under the window's session
// token, the window writes the cell list "lftlista.txt" to the user's data folder and runs the
// spreadsheet filler on the template "lftStat.xls" beside the program, waiting for it; the
// target is then opened through the desktop when "Excel megnyitása" is ticked. The two upper
// buttons open the classifications the list depends on.

#include <QDate>
#include <QDialog>
#include <QSqlDatabase>
#include <QString>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TYMDate;

namespace Ui {
class TfLFTNorm;
}

class TfLFTNorm : public QDialog {
    Q_OBJECT
public:
    // Works on the program's connection unless given another one.
    TfLFTNorm(QWidget *AOwner, int nUser, const QSqlDatabase &db = QSqlDatabase());
    ~TfLFTNorm() override;

    qint64 SessionID() const { return m_session; }
    QDate Honap() const;
    void SetHonap(const QDate &honap);
    QString Cel() const;
    void SetCel(const QString &cel);

    // "Excel készítése"; true when the filler ran.
    bool ExcelKeszites();
    void Sugo();

    // The help text "Súgó" shows.
    static QString SugoSzoveg();
    // Design
    QPushButton *btnBesorolas = nullptr;
    QPushButton *btnLevonasok = nullptr;
    TYMDate *ymHonap = nullptr;
    QLineEdit *edExcel = nullptr;
    QToolButton *btnExcelValaszt = nullptr;
    QCheckBox *cbExcelMegnyitasa = nullptr;
    QPushButton *btnKeszites = nullptr;
    QPushButton *btnSugo = nullptr;
    QPushButton *btnBezaras = nullptr;

private:
    void valasztCel();

    std::unique_ptr<Ui::TfLFTNorm> ui;
    QSqlDatabase m_db;
    int m_user;
    qint64 m_session;
};

// Creates the window for the user, shows it modally and frees it; returns the modal result.
int ShowLFTNormDlg(QObject *pOwner, int nUser);
