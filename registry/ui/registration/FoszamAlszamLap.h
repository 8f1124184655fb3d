#pragma once
// FoszamAlszamLap: the page "Alszám főadatai" of the registration window: the document's number,
// subject, arrival, handling time, deadline and officer. The deadline is typed into only for a
// handling time marked Egyedi; the days left of the handling follow the document's row.

#include <QString>
#include <QWidget>

#include <memory>

class Dataset;

namespace Ui {
class FoszamAlszamLap;
}

class FoszamAlszamLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamAlszamLap(QWidget *parent = nullptr);
    ~FoszamAlszamLap() override;

    const Ui::FoszamAlszamLap &ui() const { return *m_ui; }

    // The document list; ablak, userID and programType as the window's services take them.
    void bind(Dataset *irat, const QString &ablak, int userID, int programType);
    // The deadline typed into only while the document is edited with an Egyedi handling time.
    void hataridoZar();
    // The days left of the handling as the document stands (empty: none).
    void hatraVanNap();

private:
    std::unique_ptr<Ui::FoszamAlszamLap> m_ui;
    Dataset *m_irat = nullptr;
    QString m_ablak;
    int m_userID = 0;
    int m_programType = 0;
};
