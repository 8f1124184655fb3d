#pragma once
// UgyfelHaztartasLap: the "Háztartás" page of the client window. It hosts the household page
// the program installed (UgyfelHaztartasOldal) and shows the client's household in it; without
// one it stays empty.

#include <QVariant>
#include <QWidget>

#include <memory>

class UgyfelHaztartasOldal;

namespace Ui {
class UgyfelHaztartasLap;
}

class UgyfelHaztartasLap : public QWidget {
    Q_OBJECT
public:
    explicit UgyfelHaztartasLap(QWidget *parent = nullptr);
    ~UgyfelHaztartasLap() override;

    // The installed page, laid in place of the empty row; its widget belongs to this page.
    void setOldal(UgyfelHaztartasOldal *oldal);
    UgyfelHaztartasOldal *oldal() const { return m_oldal; }
    // The client's household (null or 0: no client).
    void betolt(const QVariant &ugyfel);

private:
    std::unique_ptr<Ui::UgyfelHaztartasLap> m_ui;
    UgyfelHaztartasOldal *m_oldal = nullptr;
};
