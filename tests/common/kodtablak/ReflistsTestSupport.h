#pragma once
// The fixture of the reference-list tests: the register window fixture, the program the
// window runs in, and register values of the pairing dictionaries.

#include "tests/common/administration/RegisterTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/ui/ActionButton.h"
#include "tests/support/TestModal.h"

#include <QMainWindow>
#include <QMdiArea>

namespace reflisttest {

// A main window with its multiple-document area, where open functions put their windows.
struct MainArea {
    MainArea()
    {
        area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(1000, 700);
        main.show(); // no control: the program shows its main window at start
        setMainMdiArea(area);
    }
    QMainWindow main;
    QMdiArea *area = nullptr;
};

class ReflistsTest : public admintest::RegisterTest {
protected:
    // Runs the rest of the test as the program of file name program ("billaro", "tavrin" ...).
    static void runAs(const char *program) { fillProgramIdentity(*findProgramConstants(QString::fromLatin1(program))); }

    // A register value of a dictionary type; its ID.
    int addPTellErtek(const QString &ertek, const QString &szotarTipus)
    {
        exec(QStringLiteral("INSERT INTO PTell_Kodtabla (Ertek, SzotarTipus) VALUES (?, ?)"), {ertek, szotarTipus});
        return value(QStringLiteral("SELECT MAX(ID) FROM PTell_Kodtabla")).toInt();
    }

    // The key of the row of table whose column holds text.
    int keyOf(const char *table, const char *key, const char *column, const QString &text)
    {
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                         .arg(QString::fromLatin1(key), QString::fromLatin1(table), QString::fromLatin1(column)),
                     {text})
            .toInt();
    }
};

} // namespace reflisttest
