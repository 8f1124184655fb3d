#pragma once
// The fixture of the catalogue code-list tests: the register window fixture with helpers that
// add benefit kinds and the code lists' rows.

#include "tests/common/administration/RegisterTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestModal.h"

class KodlistaTest : public admintest::RegisterTest {
protected:
    // A benefit kind of a program type; its key.
    int addForma(const QString &nev, int modulID, bool aktiv = true, const QString &fizetes = QStringLiteral("P"))
    {
        exec(QStringLiteral("INSERT INTO EllForma (EllForma, Fizetes, ModulID, Aktiv) VALUES (?, ?, ?, ?)"),
             {nev, fizetes, modulID, aktiv ? 1 : 0});
        return value(QStringLiteral("SELECT MAX(EllFormaID) FROM EllForma")).toInt();
    }

    int addMegszOka(const QString &ok, const QVariant &forma, bool aktiv = true)
    {
        exec(QStringLiteral("INSERT INTO EllMegszuntetesOka (MegszuntetesOka, EllFormaID, Aktiv, Modul)"
                            " VALUES (?, ?, ?, 8192)"),
             {ok, forma, aktiv ? 1 : 0});
        return value(QStringLiteral("SELECT MAX(MegszOkaID) FROM EllMegszuntetesOka")).toInt();
    }

    int addElutasitasOka(const QString &nev, const QVariant &forma, const QVariant &modul)
    {
        exec(QStringLiteral("INSERT INTO EllElutasitasOka (NEV, EllFormaID, Modul) VALUES (?, ?, ?)"),
             {nev, forma, modul});
        return value(QStringLiteral("SELECT MAX(ID) FROM EllElutasitasOka")).toInt();
    }

    static QVariant none() { return QVariant(); }

    // The sorted values of a field over a list.
    static QStringList sorted(Dataset *ds, const QString &field)
    {
        QStringList out = column(ds, field);
        out.sort();
        return out;
    }

    // A list window made as its picker makes it, not shown.
    template <class T, class Prepare>
    FormPtr<T> picker(Prepare prepare)
    {
        auto *w = new T(nullptr, m_admin, 0, FormStyleModal);
        prepare(*w);
        w->AfterConstruction();
        return FormPtr<T>(w);
    }
};
