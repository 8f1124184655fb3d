/*
 * Edits the members of a committee in a work table of the frame's own and exchanges them with the
 * book's stored members through a move routine. The kind given to the constructor decides the key
 * column, the work table and the routine, so one class serves both books. OpenTagok has to run
 * before MoveTagok, since it creates the table whose name the routine receives. Close shuts the
 * datasets and then has the work table emptied.
 */
#include "registry/ui/archive/FrameSelejtezotagok.h"
#include "registry/model/numbering/IktRutinok.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/model/base/DBCommFunc.h"
#include "common/ui/codetables/KodTablak.h"
#include "registry/model/numbering/IktTempTables.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_FrameSelejtezotagok.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

using SelejtezesService::Allapotok;

TframeKonyvTagok::TframeKonyvTagok(QWidget *parent, Allapotok fajta)
    : TframeBaseIkt(parent),
      m_fajta(fajta)
{
    const bool selejtezes = fajta == Allapotok::Selejtezes;
    setObjectName(selejtezes ? QStringLiteral("frameSelejtezotagok") : QStringLiteral("frameLeveltarzok"));
    quDolgozo = new Dataset(this);
    quDolgozo->setObjectName(QStringLiteral("quDolgozo"));
    quDolgozo->setSql(QStringLiteral("SELECT DolgozoID, DolgozoNev, UserID FROM Dolgozo WHERE Aktiv = 1 "
                                     "ORDER BY DolgozoNev"));
    qMunkakor = new Dataset(this);
    qMunkakor->setObjectName(QStringLiteral("qMunkakor"));
    qMunkakor->setSql(QStringLiteral("SELECT ID, Megnevezes FROM DolgozoMunkakor ORDER BY Megnevezes"));
    dsDolgozo = new DataSource(quDolgozo, this);
    dsMunkakor = new DataSource(qMunkakor, this);

    tbFrTable->addField(QStringLiteral("ID"), FieldKind::Integer).setAutoIncrement(true).setVisible(false).setTag(-1);
    tbFrTable->addField(KonyvOszlop(), FieldKind::Integer).setVisible(false).setTag(-1);
    // The row stores only the two keys, which stay hidden; the visible columns are the look-up
    // fields Nev and Beosztas below. Only the disposal committee makes the keys required.
    tbFrTable->addField(QStringLiteral("IktTagID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Név"))
        .setRequired(selejtezes)
        .setVisible(false);
    tbFrTable->addField(QStringLiteral("MunkakorID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Beosztás"))
        .setRequired(selejtezes)
        .setVisible(false);
    // Nev is never typed in: the IktTagID of the row is matched with DolgozoID in quDolgozo, and
    // DolgozoNev is shown.
    tbFrTable
        ->addLookupField(QStringLiteral("Nev"), FieldKind::String, quDolgozo, QStringLiteral("IktTagID"),
                         QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"), selejtezes ? 100 : 30)
        .setDisplayLabel(QStringLiteral("Név"))
        .setDisplayWidth(160);
    tbFrTable
        ->addLookupField(QStringLiteral("Beosztas"), FieldKind::String, qMunkakor, QStringLiteral("MunkakorID"),
                         QStringLiteral("ID"), QStringLiteral("Megnevezes"), 30)
        .setDisplayLabel(QStringLiteral("Beosztás"))
        .setDisplayWidth(130);
    if (!selejtezes)
        Label_grid->setText(QStringLiteral("Levéltározók:"));

    auto *edit = new QWidget(plFrPanel1);
    // setupUi creates the boxes and buttons, so the bindings and default actions below can only
    // follow it.
    Ui::TframeKonyvTagok::setupUi(edit);
    auto *box = new QVBoxLayout(plFrPanel1);
    box->setContentsMargins(4, 4, 4, 4);
    box->addWidget(edit);
    // The box lists names but writes the chosen DolgozoID into IktTagID, from which the grid's Nev
    // column follows.
    cbNev->bindLookup(dsDolgozo, QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"), dsFrTable,
                      QStringLiteral("IktTagID"));
    cbBeosztas->bindLookup(dsMunkakor, QStringLiteral("ID"), QStringLiteral("Megnevezes"), dsFrTable,
                           QStringLiteral("MunkakorID"));
    Actdolgozo = new QAction(QStringLiteral("..."), this);
    Actdolgozo->setObjectName(QStringLiteral("Actdolgozo"));
    Actmunkakor = new QAction(QStringLiteral("..."), this);
    Actmunkakor->setObjectName(selejtezes ? QStringLiteral("Actmunkakor") : QStringLiteral("ActMunkakor"));
    btnDolgozo->setDefaultAction(Actdolgozo);
    btnMunkakor->setDefaultAction(Actmunkakor);
    connect(Actdolgozo, &QAction::triggered, this, [this] { ActdolgozoExecute(); });
    connect(Actmunkakor, &QAction::triggered, this, [this] { ActmunkakorExecute(); });
    // The actions exist only from here on, so this call gives them their first state: disabled, as
    // the table is not being edited.
    dsFrTableStateChange();
}

QString TframeKonyvTagok::KonyvOszlop() const
{
    // The same name serves as a column of the work table and as the master's field that MoveTagok
    // reads, so the two must agree.
    return m_fajta == Allapotok::Selejtezes ? QStringLiteral("IktselejtID") : QStringLiteral("IktLeveltarID");
}

void TframeKonyvTagok::OpenTagok(int nUserID, Dataset *dsMaster)
{
    // The connection is settled first, because the work table is private to it: the table, both
    // look-up lists and the creating call must all use the same one.
    if (dsMaster)
        tbFrTable->setConnectionName(dsMaster->connectionName());
    quDolgozo->setConnectionName(tbFrTable->connectionName());
    qMunkakor->setConnectionName(tbFrTable->connectionName());
    const QSqlDatabase db = tbFrTable->database();
    // The frame's own work table, named by a number no other frame of the program uses.
    SetTableName(m_fajta == Allapotok::Selejtezes ? QStringLiteral("#Iktselejttagoktmp")
                                                  : QStringLiteral("#Iktleveltarozotagoktmp"));
    // The number is whatever follows the last underscore: a name ending in "_42" gives 42, and a
    // part that is not a number gives 0.
    const qint64 szam = TableName().section(QLatin1Char('_'), -1).toLongLong();
    const QString tabla = m_fajta == Allapotok::Selejtezes ? IktTempTables::createSelejttagoktmp(db, szam)
                                                           : IktTempTables::createLeveltarozotagoktmp(db, szam);
    // The name returned by the creating function is kept, since MoveTagok must hand over exactly
    // the table that was made.
    m_tabla = tabla;
    tbFrTable->setSql(QStringLiteral("SELECT ID, %1, IktTagID, MunkakorID FROM %2").arg(KonyvOszlop(), tabla));
    tbFrTable->setUpdateTable(tabla, {QStringLiteral("ID")});
    // The look-up lists open before the table so that names and job titles can be resolved as soon
    // as its rows appear.
    quDolgozo->open();
    qMunkakor->open();
    Open(nUserID, dsMaster);
    // Raised only after the open has succeeded, so Close does nothing for a frame that never got
    // this far.
    m_open = true;
    SetSortIndex(1);
}

int TframeKonyvTagok::MoveTagok(int nState, bool bOpen)
{
    TMoveProcedure move;
    // Without a master, or without the book's column in it, the routine receives an invalid
    // QVariant as the key.
    Field *konyv = MasterDataSet() ? MasterDataSet()->findField(KonyvOszlop()) : nullptr;
    // Kind, table name and book key are captured by value, so the routine works with the book the
    // master stood on at this call. The state comes in as an argument from RefreshTable.
    move.Procedure = [fajta = m_fajta == Allapotok::Selejtezes ? IktRutinok::Tagok::Selejtezes
                                                               : IktRutinok::Tagok::Leveltar,
                      tabla = m_tabla, konyvID = konyv ? konyv->value() : QVariant()](const QSqlDatabase &db,
                                                                                        int allapot) {
        return IktRutinok::tagokMozgatasa(db, fajta, tabla, konyvID, allapot);
    };
    return RefreshTable(move, nState, bOpen);
}

void TframeKonyvTagok::Close()
{
    if (!m_open)
        return;
    // The flag drops before the work starts, so a repeated Close returns at once.
    m_open = false;
    quDolgozo->close();
    qMunkakor->close();
    TframeBaseIkt::Close();
    // The emptying comes last, when the work table is no longer open in the frame, and it does not
    // ask for a reopening.
    MoveTagok(3, false);
}

void TframeKonyvTagok::tbFrTableBeforePost(Dataset &DataSet)
{
    // The base notes edit or insert first; a row with an empty required field is then stopped by
    // Abort before it is written.
    TframeBaseIkt::tbFrTableBeforePost(DataSet);
    if (IsEmptyFields(tbFrTable))
        Abort();
}

void TframeKonyvTagok::dsFrTableStateChange()
{
    TframeBaseIkt::dsFrTableStateChange();
    const bool editing = tbFrTable->isEditing();
    // The actions are null until the end of the constructor, and a state change may arrive
    // earlier.
    if (Actdolgozo)
        Actdolgozo->setEnabled(editing);
    if (Actmunkakor)
        Actmunkakor->setEnabled(editing);
}

void TframeKonyvTagok::ActdolgozoExecute()
{
    if (!tbFrTable->isEditing())
        return;
    QVariant value = tbFrTable->fieldByName(QStringLiteral("IktTagID"))->value();
    // The value goes in as the current person and comes back as the chosen one. Any result but 1
    // leaves both the row and the list as they were.
    if (ShowDolgozoDlg(this, UserID(), 1, value) != 1)
        return;
    // The list is read again before the value is set, so that a person just added in the picker
    // can be found by the box.
    quDolgozo->close();
    quDolgozo->open();
    cbNev->refreshList();
    tbFrTable->fieldByName(QStringLiteral("IktTagID"))->setValue(value);
}

void TframeKonyvTagok::ActmunkakorExecute()
{
    if (!tbFrTable->isEditing())
        return;
    QVariant value = tbFrTable->fieldByName(QStringLiteral("MunkakorID"))->value();
    const int result = ShowKodTablakDlg(this, 0, QStringLiteral("DolgozoMunkakor"), value, UserID());
    // The list is read again also after Cancel: the editor may have changed it.
    qMunkakor->close();
    qMunkakor->open();
    cbBeosztas->refreshList();
    // Only an accepted choice reaches the row, although the list has been refreshed either way.
    if (result == 1)
        tbFrTable->fieldByName(QStringLiteral("MunkakorID"))->setValue(value);
}
