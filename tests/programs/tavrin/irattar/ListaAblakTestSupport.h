#pragma once
// The small registry list windows' fixture: the classification fixture, typing a row in and
// saving it, and a picker answered once it shows.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"
#include "tests/support/TestGrid.h"

#include "common/ui/lists/BaseZimra.h"
#include "platform/ui/DBControls.h"

#include <functional>
#include <utility>

namespace listaablaktest {

using namespace irattartest;

// Over the classification fixture or one derived from it.
template <class Base = IrattarTest>
class ListaAblakTest : public Base {
protected:
    // The edits typed into (an empty text empties the field) and the save; the messages shown.
    QStringList ment(TfrmBaseZimra &w, const std::initializer_list<std::pair<DBEdit *, const char *>> &mezok)
    {
        ScriptedMessageBoxes boxes;
        for (const auto &[edit, text] : mezok)
            Base::retype(edit, str(text));
        Base::trigger(&w, w.aPostDS);
        return Base::texts(boxes);
    }

    // Runs the picker from the value kezdo twice: Cancel, then OK on the row whose kulcsMezo
    // holds valasztott. The picker stands on kezdo, returns the modal result and hands back
    // the chosen key on OK only.
    template <class T>
    static void valasztoEllenorzes(const std::function<int(QVariant &)> &picker, const QString &kulcsMezo,
                                   const QVariant &kezdo, const QVariant &valasztott)
    {
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(ok ? "OK" : "Mégsem");
            QVariant lathato, v = kezdo;
            whenModalShown<T>([&](T &f) {
                lathato = f.quMaster->fieldByName(kulcsMezo)->value();
                EXPECT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, kulcsMezo, valasztott));
                if (ok)
                    f.actOK->trigger();
                else
                    f.Close();
            });
            EXPECT_EQ(picker(v), ok ? IDOK : IDCANCEL);
            EXPECT_EQ(lathato.toString(), kezdo.toString());
            EXPECT_EQ(v.toString(), (ok ? valasztott : kezdo).toString());
        }
    }
};

} // namespace listaablaktest
