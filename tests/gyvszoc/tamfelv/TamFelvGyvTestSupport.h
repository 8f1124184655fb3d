#pragma once
// The child-protection grant window's fixture: program 13 on 2026-06-15, a regular and a one-off
// title of kind 2223 open to the user, the window opened with empty remembered defaults, and
// grants represented by their own clients. The window's test hooks are cleared after each test.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"

#include "common/model/output/SzovegSzerkInditas.h"
#include "welfare/ui/grants/TamFelv.h"
#include "welfare/ui/grants/TamFelvNyomtatas.h"
#include "welfare/model/grants/TamFelvTorles.h"
#include "platform/settings/SettingsKey.h"

#include <QApplication>

class TamFelvGyvAblakTest : public TamFelvTest {
protected:
    void SetUp() override
    {
        TamFelvTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        program(13);
        TfrmTamFelv::Ma = [] { return QDate(2026, 6, 15); };
        m_rendszeres13 = addTitle(2223, QStringLiteral("Rendszeres gyermekvédelmi"), QStringLiteral("R"));
        m_egyszeri13 = addTitle(2223, QStringLiteral("Egyszeri gyermekvédelmi"), QStringLiteral("E"));
        mindenForma(m_admin);
    }
    void TearDown() override
    {
        TfrmTamFelv::Ma = nullptr;
        TfrmTamFelv::HonapKeres = nullptr;
        TfrmTamFelv::KepviseltekValaszto = nullptr;
        TfrmTamFelv::UgyfelValaszto = nullptr;
        TamFelvNyomtatas::IratmintaValaszto = nullptr;
        ShellOpenHook = nullptr;
        TamFelvTest::TearDown();
    }
    FormPtr<TfrmTamFelv> nyit()
    {
        FormPtr<TfrmTamFelv> w(ShowTamogatasFelvFrm(nullptr, m_admin, false));
        QApplication::processEvents();
        if (SettingsKey *ri = w->RegIniFile())
            TamFelvTorles::AlapertekekIrasa(*ri, w->GetRegSectionName(), {});
        return w;
    }
    // A child-protection grant represented by its own client.
    int gyv(Felvetel f)
    {
        f.modul = 13;
        if (!f.jogcim)
            f.jogcim = m_rendszeres13;
        const int id = felvetel(f);
        exec(QStringLiteral("UPDATE EllFelvetel SET KepviseloID = UgyfelID WHERE FelvetelID = ?"), {id});
        return id;
    }

    int m_rendszeres13 = 0, m_egyszeri13 = 0;
};
