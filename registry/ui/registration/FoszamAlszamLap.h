#pragma once
// FoszamAlszamLap: the page "Alszám főadatai" of the registration window: the document's number,
// subject, arrival, handling time, deadline and officer. The deadline is typed into only for a
// handling time marked Egyedi; the days left of the handling follow the document's row. A typed
// change of the document brings what the edit session says (the deadline, the sender and
// addressee pairs).

#include <QString>
#include <QVariantMap>
#include <QWidget>

struct FoszamKeresoListak;

#include <functional>
#include <memory>

class DataSource;
class Dataset;
class DatasetError;
class Field;

namespace Ui {
class FoszamAlszamLap;
}

class FoszamAlszamLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamAlszamLap(QWidget *parent = nullptr);
    ~FoszamAlszamLap() override;

    const Ui::FoszamAlszamLap &ui() const { return *m_ui; }
    // Binds the page's fields to the document list (ds) and its combos to the window's look-up lists.
    void kotes(DataSource *ds, const FoszamKeresoListak &k);

    // The document list; ablak, userID and programType as the window's services take them;
    // megjegyzes: the note was typed into; hiba: a database error shown.
    void bind(DataSource *irat, const QString &ablak, int userID, int programType, std::function<void()> megjegyzes,
              std::function<void(const DatasetError &)> hiba);
    // Values the window sets (not typed): no reaction follows them.
    void ertekekIrasa(const QVariantMap &ertekek);
    // The deadline typed into only while the document is edited with an Egyedi handling time.
    void hataridoZar();
    // The days left of the handling as the document stands (empty: none).
    void hatraVanNap();

private:
    void mezoValtozott(Field *field);

    std::unique_ptr<Ui::FoszamAlszamLap> m_ui;
    Dataset *m_irat = nullptr;
    std::function<void()> m_megjegyzes;
    std::function<void(const DatasetError &)> m_hiba;
    bool m_reakcio = false; // values set by the reactions themselves
    QString m_ablak;
    int m_userID = 0;
    int m_programType = 0;
};
