#pragma once
// The attached files of a document: the memo field holds one full path per line, each ending in
// ";". CsatoltAllomanyok is the page's component: "Állomány csatolása" (only while the record is
// edited; the dialog starts in the last folder used, the user's documents the first time), a
// one-column grid of the lines rebuilt whenever the field changes (a click shows the line as
// the grid's hint), a double click opening the file through the desktop's document handler, and
// the Delete key removing the line. The text rules are the plain functions of CsatoltAllomany.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class DataSource;
class Field;
class QAction;
class QTableWidget;
class QToolButton;

namespace CsatoltAllomany {
inline const QString TorlesKerdes = QStringLiteral("Biztosan törli a csatolt állományt az alszámtól?");
inline const QString NincsAllomany = QStringLiteral("Az állomány nem található!");
inline const QString NincsMappa = QStringLiteral("Az elérési út nem létezik!");
inline const QString NincsJog = QStringLiteral("Hozzáférés metagadva!");
inline const QString HibaCim = QStringLiteral("Hiba");

// The memo's lines as the grid shows them (a closing line break makes no empty row).
QStringList sorok(const QString &memo);
// The memo with the file appended: its full path, ";" and a line break.
QString hozzaad(const QString &memo, const QString &utvonal);
// The memo without any line equal to sor (letter case ignored), each with its line break.
QString torol(const QString &memo, const QString &sor);
// The file a line names: the line without its closing ";".
QString utvonal(const QString &sor);
// Why the file cannot be opened as an attachment (the text to show), or empty: a missing
// folder or file, no read access, or a program, script or desktop entry (or any file with the
// executable bit).
QString akadaly(const QString &utvonal);
QString nemNyithato(const QString &utvonal); // "A(z) '...' nem nyitható meg csatolmányként."
QString nincsAlkalmazas(const QString &utvonal); // no program for its extension
// Opens the file through the desktop's document handler as a file URL, with its folder as the
// working folder while the handler starts; the text of the failure, or empty.
QString megnyit(const QString &utvonal);
} // namespace CsatoltAllomany

class CsatoltAllomanyok : public QWidget {
    Q_OBJECT
public:
    explicit CsatoltAllomanyok(QWidget *parent = nullptr);

    // The record and its memo field.
    void setDataSource(DataSource *source, const QString &mezo);
    DataSource *dataSource() const { return m_source; }

    QTableWidget *sgCsatolt = nullptr;
    QAction *actCsatolas = nullptr;
    QToolButton *btnCsatolas = nullptr;

    // "Állomány csatolása"; silently nothing unless the record is edited.
    void CsatolasExecute();
    // A double click on the row.
    void Megnyitas(int row);
    // The Delete key on the row.
    void Torles(int row);

    // The last folder a file was attached from in this run (empty: none yet).
    static QString UtolsoMappa();
    // The file dialog; tests replace it. Answers the chosen file or empty.
    static inline std::function<QString(QWidget *parent, const QString &mappa)> FajlValaszto;

Q_SIGNALS:
    // The memo was changed through the attachment actions (for the change flag).
    void valtozott();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Field *mezo() const;
    bool szerkesztheto() const;
    void frissit();
    void beallit(const QString &memo);

    DataSource *m_source = nullptr;
    QString m_mezo;
};
