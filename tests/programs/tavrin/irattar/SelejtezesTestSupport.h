#pragma once
// The disposal fixture: a unit, a register book, a checker and a job title, the disposal states
// 1 and 2, cases due for disposal in a year and disposal books.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "platform/settings/SettingsKey.h"
#include "registry/ui/archive/SelejtezesAlap.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <QAction>
#include <initializer_list>

namespace selejtezestest {

using namespace irattartest;

class SelejtezesTest : public IrattarTest {
protected:
    void SetUp() override
    {
        IrattarTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Titkárság')"));
        szerv = lastID("SzervID", "IktSzervEgyseg");
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Főkönyv', 2020, ?)"), {szerv});
        iktatoKonyv = lastID("IktatoKonyvID", "IktIktatoKonyv");
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SzervEgysegID) VALUES ('S', ?, 1, ?)"),
             {iktatoKonyv, szerv});
        sav = lastID("SavID", "IktSavok");
        ellenor = dolgozo("Ellenőr Edit");
        exec(str("INSERT INTO DolgozoMunkakor (Megnevezes) VALUES ('Előadó')"));
        munkakor = lastID("ID", "DolgozoMunkakor");
        exec(str("DELETE FROM IktSelejtezesallapot"));
        exec(str(
            "INSERT INTO IktSelejtezesallapot (IktselejtezesallapotID, Megnevezes, CanModify, CanDelete, CanInsert, "
            "CanInsertDetail, CanModifyDetail, CanDeleteDetail, CanClose) VALUES (1, 'Nyitott', 1, 1, 1, 1, 1, 1, 0), "
            "(2, 'Lezárt', 0, 0, 1, 0, 0, 0, 0)"));
    }

    qint64 dolgozo(const char *nev)
    {
        exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES (?, 1, 1)"), {str(nev)});
        return lastID("DolgozoID", "Dolgozo");
    }

    // A case of 2020 whose disposal date is selejtezes.
    qint64 eset(int foszam, QDate selejtezes, bool aktiv = true, int allapot = 2, QVariant eloirat = {},
                QVariant utoirat = {})
    {
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                 "IFSelejtezesdatuma, IktAllapotID, Aktiv, IFEloiratID, IFUtoiratID) "
                 "VALUES (?, 2020, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {foszam, iktatoKonyv, sav, szerv, str("Ügy %1").arg(foszam), selejtezes, allapot, int(aktiv),
              eloirat.isValid() ? eloirat : QVariant(QMetaType::fromType<int>()),
              utoirat.isValid() ? utoirat : QVariant(QMetaType::fromType<int>())});
        return lastID("IktFoszamID", "IktFoszam");
    }

    // A disposal book of the year in state 1.
    qint64 konyv(int ev)
    {
        exec(str("INSERT INTO IktSelejtkonyv (IKtSelejtezeseve, Iktmunkakezdet, IktSelejtEllenorzoID, engiktatoszam, "
                 "IFSzervEgysegID, IktselejtezesallapotID) VALUES (?, ?, ?, '1/2026.', ?, 1)"),
             {ev, QDateTime(QDate(2026, 1, 5), QTime(0, 0)), ellenor, szerv});
        return lastID("IktselejtID", "IktSelejtkonyv");
    }

    // The cases the book holds, in key order.
    QList<qint64> tetelek(qint64 k) { return konyvTetelek("IktSelejttetelek", "IktselejtID", k); }

    // The cases a book of the item table holds, in key order.
    QList<qint64> konyvTetelek(const char *tetelTabla, const char *konyvKulcs, qint64 k)
    {
        QList<qint64> ids;
        QSqlQuery q(conn());
        q.prepare(str("SELECT IktFoszamID FROM %1 WHERE %2 = ? ORDER BY IktFoszamID")
                      .arg(QLatin1String(tetelTabla), QLatin1String(konyvKulcs)));
        q.addBindValue(k);
        q.exec();
        while (q.next())
            ids << q.value(0).toLongLong();
        return ids;
    }

    // A book window's printing that records its calls: "<group> <book> <mode>" for a document and
    // the due list's text with the year.
    template <class Nyomtatas>
    static Nyomtatas nyomtatasRogzito(QStringList &hivasok, const char *esedekesek)
    {
        return {[&hivasok](QWidget *, int, int csoport, const QVariant &konyvID, QChar mod) {
                    hivasok << str("%1 %2 %3").arg(csoport).arg(konyvID.toString()).arg(mod);
                },
                [&hivasok, esedekesek](QWidget *, int, int ev) { hivasok << str(esedekesek).arg(ev); }};
    }

    // The case keys of the window's items, in list order; the list left on its first row.
    template <class Ablak>
    static QStringList tetelSzamok(Ablak &w)
    {
        QStringList sz;
        w.quDetail->first();
        while (!w.quDetail->eof()) {
            sz << w.quDetail->fieldByName(QStringLiteral("IktFoszamID"))->asString();
            w.quDetail->next();
        }
        w.quDetail->first();
        return sz;
    }

    // Expects the actions shown or hidden.
    static void lathatok(std::initializer_list<QAction *> akciok, bool lathato)
    {
        for (QAction *a : akciok)
            EXPECT_EQ(a->isVisible(), lathato) << a->objectName().toStdString();
    }

    qint64 szerv = 0, iktatoKonyv = 0, sav = 0, ellenor = 0, munkakor = 0;

    void TearDown() override
    {
        TfrmSelejtezesAlap::IratmintaValaszto = nullptr;
        ShellOpenHook = nullptr;
        if (m_xdgAtallitva) {
            if (m_savedData.isNull())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", m_savedData);
        }
        IrattarTest::TearDown();
    }

    // The word processor replaced by a script that records its arguments, the template folder
    // and the user's data folder private, the desktop opener recording what it was given.
    void szovegszerkeszto()
    {
        m_savedData = qEnvironmentVariableIsSet("XDG_DATA_HOME") ? qgetenv("XDG_DATA_HOME") : QByteArray();
        m_xdgAtallitva = true;
        qputenv("XDG_DATA_HOME", path(str("data")).toUtf8());
        for (const char *mappa : {"bin", "record", "sablonok"})
            QDir().mkpath(path(str(mappa)));
        const QString program = path(str("bin/Pennard"));
        writeAll(program,
                 str("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.'$$\nmv '%1.'$$ '%1'\n")
                     .arg(argsFile())
                     .toUtf8());
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeAll(path(str("bin/pennard.version")), "2.0.0.35");
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(str("Settings"), str("PennardProgram"), program);
        suite.sync();
        SettingsKey p = SettingsKey::program(programRegistryKeyName());
        p.writeString(str("Settings"), str("IratmintaPath"), path(str("sablonok")));
        p.sync();
        ShellOpenHook = [this](const QString &fajl) {
            m_megnyitva << fajl;
            return true;
        };
    }
    QString argsFile() const { return path(str("record/pennard.args")); }
    // A template of the registry with an RTF file in the template folder; its id.
    int sablon(const QString &fajl)
    {
        writeAll(path(str("sablonok/") + fajl), "{\\rtf1 Minta}");
        exec(str("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, ModulID) VALUES ('Minta', ?, 12)"), {fajl});
        return value(str("SELECT MAX(IratmintaID) FROM Iratminta")).toInt();
    }
    void kulsoSzerkeszto(bool kulso)
    {
        SettingsKey p = SettingsKey::program(programRegistryKeyName());
        p.writeBool(str("Settings"), str("KulsoSzovegszerkeszto"), kulso);
        p.sync();
    }

    QStringList m_megnyitva;
    QByteArray m_savedData;
    bool m_xdgAtallitva = false;
};

} // namespace selejtezestest
