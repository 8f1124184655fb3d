#pragma once
// FoszamJogorvoslat: the remedies row of the registration window's current document (appeal,
// court, supervisory and prosecutor levels, enforcement), shown on the document's remedy pages
// and edited together with the document. The row is read for the document the list stands on;
// while the document is edited it is open for input (an empty row for a new document), and
// leaving the edit (save or cancel) drops the input and reads it again. It is never posted
// itself: the document save hands its values to the case service.

#include <QObject>
#include <QVariantMap>

#include <functional>

class DataSource;
class Dataset;
class DatasetError;
class QWidget;

class FoszamJogorvoslat : public QObject {
public:
    // irat: the document list; lapok: the window whose remedy combos are bound; hiba: a
    // database error shown.
    FoszamJogorvoslat(DataSource *irat, QWidget *lapok, std::function<void(const DatasetError &)> hiba);

    Dataset *rekord() const { return m_rekord; }
    DataSource *forras() const { return m_forras; }
    // The remedy values as entered, for the document save; empty when none is being entered.
    QVariantMap ertekek() const;
    // A column of the remedies row.
    static bool mezo(const char *nev);

private:
    void olvasas(qint64 alszamID);
    void allapot();
    qint64 iratID() const;

    DataSource *m_irat;
    Dataset *m_rekord;
    DataSource *m_forras;
    std::function<void(const DatasetError &)> m_hiba;
};
