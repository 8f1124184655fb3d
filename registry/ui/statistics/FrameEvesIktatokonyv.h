#pragma once
// TFrameEvesIktatokonyv: "Év:" (the distinct years of the active register books, latest first)
// and "Iktatókönyv:" (every register book of the year by name, the chosen one's name as the
// list's hint). Opening it sets the given year and the year's first book; a year the user
// chooses reloads the books and, when the year really changed, selects the first again.

#include <QSqlDatabase>
#include <QWidget>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_FrameEvesIktatokonyv.h"

class DatasetError;

class TFrameEvesIktatokonyv : public QWidget, public DesignerForm<Ui::TFrameEvesIktatokonyv> {
    Q_OBJECT
public:
    explicit TFrameEvesIktatokonyv(QWidget *parent = nullptr);

    // Reads the years and the year's books; raises DatasetError.
    void Open(const QSqlDatabase &db, int ev);
    int Ev() const { return m_ev; }
    // The chosen book; 0 without one.
    qint64 IktatokonyvID() const;
    // Shows a failure of reading the books after the user's choice.
    std::function<void(const DatasetError &error)> Hiba;

Q_SIGNALS:
    void evValtozott(int ev);
    void konyvValtozott(int ev, qint64 konyvID);

private:
    void konyvek();
    void tipp();

    QSqlDatabase m_db;
    int m_ev = 0;
};
