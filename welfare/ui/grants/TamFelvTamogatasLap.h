#pragma once
// TamFelvTamogatasLap: the "Támogatás" page of the child-protection grant window: the child,
// the representative (a client or a legal person), the application, the kind and title, the
// decision's dates, the income, the case officer, the payee, the other measure, the register's
// boxes and the remark. It shows the child's age and sets the school-start transfer type.

#include <QWidget>

#include <QDate>

#include <memory>

class DataSource;
class Dataset;

namespace Ui {
class TamFelvTamogatasLap;
}

class TamFelvTamogatasLap : public QWidget {
    Q_OBJECT
public:
    explicit TamFelvTamogatasLap(QWidget *parent = nullptr);
    ~TamFelvTamogatasLap() override;

    const Ui::TamFelvTamogatasLap &ui() const { return *m_ui; }

    // The representative's pickers and the application's date onto the grant's row.
    void bind(DataSource *felvetel, Dataset *ugyfelek, Dataset *jogiSzemelyek);
    // The application and its date are chosen only while a grant is inserted.
    void kerelemValaszthato(bool on);
    // The child's age on ma, from the clients' list (the row's birth date when not listed).
    void eletkor(const QDate &ma);
    // Kind 5010's transfer type by the child's school, set while the grant is edited.
    void iskolakezdesiUtalasTipus(Dataset *utalasTipusok);

private:
    std::unique_ptr<Ui::TamFelvTamogatasLap> m_ui;
    Dataset *m_felvetel = nullptr;
    Dataset *m_ugyfelek = nullptr;
};
