#pragma once
// TFrmJovOsszetevok "Jövedelem összetevők": one person's monthly income in six whole-number
// categories, their sum and whether the person counts. Enter anywhere closes it with OK.

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmJovOsszetevok;
}
class QLineEdit;

class TFrmJovOsszetevok : public QDialog {
    Q_OBJECT
public:
    // The categories in the order wage, enterprise, sick pay, pension, municipal, other.
    enum Kategoria { MV, TS, TP, NY, ONK, E, KategoriaCount };

    explicit TFrmJovOsszetevok(QWidget *AOwner = nullptr);
    ~TFrmJovOsszetevok() override;

    // The values into the boxes; the box of the category gets the focus when shown.
    void Init(const QList<qint64> &ertekek, bool kell, Kategoria fokusz = MV);
    QList<qint64> Ertekek() const;
    qint64 Osszesen() const;
    bool Kell() const;

    QLineEdit *box(Kategoria k) const;
    QLineEdit *osszesenBox() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void osszegez();

    std::unique_ptr<Ui::TFrmJovOsszetevok> ui;
    Kategoria m_fokusz = MV;
};
