#pragma once
// TListaParams: the finished statement and the print options the list window hands to the
// printed list reports, with the owner window and the user.

#include "common/model/base/BaseClasses.h"

#include <QString>

class TListaParams : public TDBFormParams {
public:
    enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

    explicit TListaParams(QObject *owner = nullptr, int userID = 0)
        : TDBFormParams(owner, userID)
    {
    }

    QString m_szSQL;
    QString m_szWhat;
    bool m_bNewPage = false;
    QString m_szAdatName;
    QString m_szAdatField;
    TAlignment m_taAdatAlignment = taLeftJustify;
    bool m_fogy_szam = false;
    bool m_szun_vvege = false;
    bool m_elbirazon = false;
    bool m_szunelbir = false;
    bool m_fogye = false;
    bool m_2h3h = false;
    bool m_2h3hkezd = false;
    bool m_2h3hoka = false;
    bool m_2h3hint = false;
};
