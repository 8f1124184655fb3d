#pragma once
// The period dialog (TFIdoszak): a from-month and a to-month. Both start in the current
// year, January and December; GetFrom and GetTo answer the first day of the chosen months.
// The caller shows it modally (exec: 1 OK, 2 Cancel) and reads the two dates after OK.

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class TYMDate;

class TFIdoszak : public QDialog {
    Q_OBJECT
public:
    // CreateEx: info is the question shown above the two months.
    TFIdoszak(QWidget *AOwner, const QString &info);

    QDate GetFrom() const;
    QDate GetTo() const;

    void reject() override;

    // Design
    QLabel *Label1 = nullptr;
    TYMDate *DBYMDate1 = nullptr;
    QLabel *Label2 = nullptr;
    TYMDate *DBYMDate2 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
};
