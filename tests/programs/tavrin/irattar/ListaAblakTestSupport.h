#pragma once
// The small registry list windows' fixture: the classification fixture, typing a row in and
// saving it, and a picker answered once it shows.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"

#include "common/lists/BaseZimra.h"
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

    // Runs the picker open on its row; the window moves to the row of kulcs (or stays where
    // it stands) and takes OK or is closed. What the window stood on first.
    template <class T>
    static QVariant valaszt(const std::function<int()> &picker, bool ok, const QString &kulcsMezo,
                            const QVariant &kulcs, int *eredmeny)
    {
        QVariant lathato;
        whenModalShown<T>([&](T &f) {
            lathato = f.quMaster->fieldByName(kulcsMezo)->value();
            if (kulcs.isValid())
                f.quMaster->locate(kulcsMezo, kulcs);
            if (ok)
                f.actOK->trigger();
            else
                f.Close();
        });
        *eredmeny = picker();
        return lathato;
    }
};

} // namespace listaablaktest
