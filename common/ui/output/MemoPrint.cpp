/*
 * Turns the records of a dataset into "label: value" lines, writes them with the connection and
 * template settings into the variable file, and starts the word processor on the template.
 * createINI does this in a fixed order: clear the file, add the common part, walk the records, add
 * the master part and the memo variable, then check the word processor's build and launch it. The
 * lists common, master and img_wp are working buffers that are emptied again by the end of a
 * normal run. A guard keeps the dataset's controls off during the walk and restores its position.
 */
#include "common/ui/output/MemoPrint.h"

#include "common/ui/base/DBBaseForm.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/ui/base/Wait.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/output/ExportFieldUtils.h"
#include "common/model/output/ExportWalk.h"
#include "common/model/output/IniCreate.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "common/model/output/OutsideConnection.h"
#include "platform/data/DatasetUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <exception>

namespace {

// Controls off during the walk; back on, on the record the list stood on, afterwards. A
// failure to go back is logged, and shown unless the print is failing anyway.
class WalkGuard {
public:
    // The row is noted before anything moves; -1 stands for a closed dataset and means there is
    // nothing to go back to.
    explicit WalkGuard(Dataset &ds)
        : m_ds(ds),
          m_row(ds.isActive() ? ds.recNo() : -1),
          m_exceptions(std::uncaught_exceptions())
    {
        m_ds.disableControls();
    }
    ~WalkGuard()
    {
        // An exception leaving a destructor would end the program, so DatasetError is caught here,
        // and the controls come back on after it too.
        try {
            if (m_moved && m_ds.isActive() && m_row >= 0 && m_row < m_ds.fetchedRowCount())
                m_ds.moveTo(m_row);
        } catch (const DatasetError &e) {
            // Equal counts mean the scope was left normally, so the error is shown; a higher count
            // means another exception is already on its way.
            ReportDatabaseError(e.message(), std::uncaught_exceptions() == m_exceptions);
        }
        m_ds.enableControls();
    }
    WalkGuard(const WalkGuard &) = delete;
    WalkGuard &operator=(const WalkGuard &) = delete;
    void setMoved(bool moved) { m_moved = moved; }

private:
    Dataset &m_ds;
    int m_row;
    int m_exceptions;
    // Starts true so that the position is also restored if building the walk throws before
    // setMoved is called.
    bool m_moved = true;
};

// The logged-in user of the window that prints (or of the window it sits in); 0 without one.
int userOf(QObject *caller)
{
    // The search starts at the caller itself and climbs the parents, so the nearest TfrmDBBase
    // wins.
    for (QObject *o = caller; o; o = o->parent())
        if (const auto *form = qobject_cast<TfrmDBBase *>(o))
            return form->UserID();
    return 0;
}

} // namespace

TMemoPrint::TMemoPrint(QObject *caller_, Dataset *dset_, const QString &caption_, const QString &fname_,
                       const QString &memoVar_)
    : caller(caller_),
      dset(dset_),
      caption(caption_),
      fname(fname_),
      memoVar(memoVar_)
{
}

void TMemoPrint::showWP()
{
    createINI(QStringLiteral("0"));
}

void TMemoPrint::createINI(const QString &nyomtat)
{
    {
        // The inner block ends the waiting scope before the version message or the word processor
        // appears.
        WaitingScope wait;
        ShowWaitFrm(caller, QStringLiteral(" Nyomtatás..."), QStringLiteral("MS Sans Serif"));
        ClearIniFile();

        bool passwordFileWritten = true;
        QString error;
        const QString connection = ConnectionForOutsideProgram(
            DataModule1 ? DataModule1->ConnectionString() : QString(), &passwordFileWritten, &error);
        // A password file that could not be written only brings a warning; the print goes on.
        if (!passwordFileWritten)
            ShowWarningMessage(error);
        common.clear();
        common << QStringLiteral("ConnectionString=") + connection << QStringLiteral("Feldolgozas=1")
               << QStringLiteral("AzonnalNyomtat=") + nyomtat
               << QStringLiteral("FileName=")
                + QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("iratminta/") + fname);
        Waiting(QStringLiteral("Adatok válogatása .."));
        AddCommon(common);

        img_wp.clear();
        if (dset) {
            WalkGuard guard(*dset);
            ExportWalk walk(*dset);
            guard.setMoved(walk.walksItself());
            // Fields and values must come from the walk's source, which need not be the dataset
            // passed in.
            Dataset &ds = walk.source();
            const int count = walk.recordCount();
            QList<Field *> fields;
            // The fields are chosen once, before the walk, so each record yields the same lines in
            // the same order.
            for (Field *f : ds.fields())
                if (!FindFieldtag(f, 1, false))
                    fields << f;
            int n = 0;
            for (bool more = walk.first(); more; more = walk.next()) {
                Waiting(QStringLiteral("Adatok válogatása .. (%1/%2)").arg(++n).arg(count));
                for (const Field *f : fields)
                    img_wp << f->displayLabel() + QStringLiteral(": ")
                            + GetFieldLookupvaluestring(f, QStringLiteral("Üres"));
                // Two lines holding a space close each record: with 3 fields, a record takes 5
                // lines.
                img_wp << QStringLiteral(" ") << QStringLiteral(" ");
            }
        }

        Waiting(QStringLiteral("Adatok nyomtatási előkészítése .."));
        master.clear();
        master << QStringLiteral("&caption=") + caption;
        AddMaster(master);
        addMemoFieldTOPennardWarINI(img_wp, memoVar);
    }
    img_wp.clear();

    const double build = getSzovSzerkBuild(QFileInfo(PennardProgramPath()).absolutePath());
    // The variable file is already written at this point; with a build of 0.33, say, only the
    // message appears and nothing is launched.
    if (0.34 > build) {
        SoundMessageDlg(QStringLiteral("A szövegszerkesztő verziója nem megfelelő\r\nSzükséges verzió: >0,34"),
                        mkInformation, MB_OK);
    } else {
        // The template's id is looked up by its file name; without a data module or with a null
        // result, 0 is passed on.
        const QVariant id = DataModule1 ? DataModule1->RunSQL(QStringLiteral("SELECT IratmintaID AS res FROM "
                                                                             "Iratminta WHERE IratmintaFileName = ?"),
                                                              QStringLiteral("res"), {fname})
                                        : QVariant();
        SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), userOf(caller), id.isNull() ? 0 : id.toInt(), false);
    }
    common.clear();
    master.clear();
}
