#pragma once
// FoszamSzerelesLap: the page "Szerelés" of the registration window: the predecessor, the
// successor and the further predecessors of the case, one to a row of their grid, kept in step
// with the case's row. An open year links through the predecessor fields; a closed one edits
// only the successor. The Delete key in the grid asks the window to drop the row's case.

#include <QWidget>

#include <functional>
#include <memory>

class DataSource;

namespace Ui {
class FoszamSzerelesLap;
}

class FoszamSzerelesLap : public QWidget {
    Q_OBJECT
public:
    explicit FoszamSzerelesLap(QWidget *parent = nullptr);
    ~FoszamSzerelesLap() override;

    const Ui::FoszamSzerelesLap &ui() const { return *m_ui; }

    // The case's row: the further predecessors follow its IFEgyebEloirat; torles: the Delete key
    // on a row of the grid.
    void bind(DataSource *ugy, std::function<void(int row)> torles);
    // What may be changed in an open or in a closed year.
    void evSzerint(bool evNyitott);

private:
    void frissites();

    std::unique_ptr<Ui::FoszamSzerelesLap> m_ui;
    DataSource *m_ugy = nullptr;
};
