#pragma once
// KerelemAdatokLap: the "Kérelem adatai" page of the application window: the applicant, the
// beneficiary, the dates, the kind and title, the state, the amounts, the refusal and the
// board's data of the application's row. It binds its controls, runs its pickers, shows the
// rows of the program, the kind and the state and the missing-representative warning.

#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class DataSource;
class Dataset;
class DBDateTimePicker;
class DBEdit;
class DBLookupComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Ui {
class KerelemAdatokLap;
}

class KerelemAdatokLap : public QWidget {
    Q_OBJECT
public:
    explicit KerelemAdatokLap(QWidget *parent = nullptr);
    ~KerelemAdatokLap() override;

    const Ui::KerelemAdatokLap &ui() const { return *m_ui; }

    // The pickers' lists; the kind picker offers the user's kinds while editing.
    struct Listak {
        Dataset *ugyfel = nullptr, *jogiSzemely = nullptr, *ugyintezo = nullptr, *jogcim = nullptr, *elutOka = nullptr,
                *rokoniAg = nullptr, *allapot = nullptr, *jogallas = nullptr, *eljarasiCselekmeny = nullptr,
                *ellForma = nullptr, *ellFormaUser = nullptr;
    };
    // The controls onto the application's row; owner and user are the pickers'; the captions and
    // rows of the program: welfare (szoc) or child protection (gyv, the child's row above the
    // applicant's).
    void bind(DataSource *kerelem, const Listak &listak, QObject *owner, int user, bool szoc, bool gyv);
    // The rows and captions of the kind.
    void formaSzerint(const QString &jovedelemFelirat, bool apolas, bool adossag, bool lakohely);
    // The rows of the state.
    void allapotSzerint(const QString &allapot);
    // The kind picker's list and the reason picker by the row's editing.
    void szerkesztes(bool szerkeszt);
    // The free reason is typed only for the reason "egyéb".
    void elutIndok();
    // The income field's caption without its colon (the field checks name it so).
    QString jovedelemFelirat() const;
    // The beneficiary's pension date and residence lines.
    void ugyfelAdatok();
    // The missing-representative warning (child protection).
    void KepviseloFigyelmeztetes();
    // A click on the warning while editing: the client picker on the beneficiary; on OK its
    // representative becomes the applicant.
    void KepviseloKattintas();
    // The page's events the window's filter sees: a right click on the state picker shows the
    // state date for every state but F; the applicant picker's drop-down width; the kind picker's
    // close-up marks the income caption red while the income is required. True: handled.
    bool esemeny(QObject *watched, QEvent *event);

    // The picker (a dialog of the client, legal-person, staff and reason windows); tests
    // replace it. kind: "Ugyfel", "JogiSzemely", "Dolgozo", "ElutOka"; returns the modal result.
    using ValasztoFn = std::function<int(QObject *owner, int user, const QString &kind, QVariant &value)>;
    static inline ValasztoFn Valaszto;

    // --- design ---
    QWidget *plKerelmezo = nullptr, *plUgyfel = nullptr, *plKepviselo = nullptr, *plOsszeg = nullptr;
    QGroupBox *gbElutasitas = nullptr;
    QLabel *lbUgyfel = nullptr, *lbNyugdijKorhatar = nullptr, *lbKepviseloHiany = nullptr, *lbEgyfoJov = nullptr,
           *lbAllapotDatum = nullptr;
    DBLookupComboBox *luKerelmezo = nullptr, *luUgyfel = nullptr, *luEllForma = nullptr, *luJogcim = nullptr,
                     *luAllapot = nullptr, *luElutOka = nullptr, *luUgyintezo = nullptr;
    QToolButton *btnUgyfel = nullptr;
    QPushButton *btnSzamol = nullptr, *btnPTellInfo = nullptr, *btnPTellHibak = nullptr;
    DBDateTimePicker *dtBeadasDatuma = nullptr, *dtAllapotDatum = nullptr;
    DBEdit *edOsszeg = nullptr, *edElutindok = nullptr, *edEgyfoJov = nullptr, *edUgyiratszam = nullptr;
    QLineEdit *edElutasitasAzon = nullptr, *edMegszAzon = nullptr, *edEllatasAzon = nullptr, *edReady = nullptr;
    QCheckBox *cbPTellFeladas = nullptr;

private:
    // Whether the representative warning applies to the current row: child protection, a saved row.
    bool kepviseloVizsgalando() const;
    // The warning for the beneficiary a, already read.
    void kepviseloMutat(const KerelemService::Kerelem::UgyfelAdatok &a);
    int valaszt(const QString &kind, QVariant &value);
    // A picker's button: the picker on the field's value; the list read again; on OK the
    // field takes the choice while editing.
    void valasztoGomb(QToolButton *gomb, const char *kind, Dataset *lista, const char *mezo);
    Dataset *kerelem() const;

    std::unique_ptr<Ui::KerelemAdatokLap> m_ui;
    DataSource *m_kerelem = nullptr;
    DataSource *m_ellForma = nullptr, *m_ellFormaUser = nullptr;
    Dataset *m_ugyfelLista = nullptr;
    QObject *m_owner = nullptr;
    int m_user = 0;
    bool m_gyv = false;
};
