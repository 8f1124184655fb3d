#pragma once
// A Hungarian locale for one scope: the C library's (one category or all) and Qt's default
// locale, both put back when the scope ends, also when an assertion left it early.

#include <QLocale>

#include <clocale>
#include <cstring>
#include <string>

class HungarianLocale {
public:
    explicit HungarianLocale(int category = LC_ALL)
        : m_category(category),
          m_savedC(std::setlocale(category, nullptr))
    {
        m_cSwitched = std::setlocale(category, "hu_HU.UTF-8") != nullptr;
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    }
    ~HungarianLocale()
    {
        std::setlocale(m_category, m_savedC.c_str());
        QLocale::setDefault(m_savedQt);
    }
    HungarianLocale(const HungarianLocale &) = delete;
    HungarianLocale &operator=(const HungarianLocale &) = delete;

    // Whether the C library took the locale (scripts/deps generates it) and formats numbers
    // with its decimal comma.
    bool cSwitched() const
    {
        return m_cSwitched
            && ((m_category != LC_ALL && m_category != LC_NUMERIC)
                || std::strcmp(std::localeconv()->decimal_point, ",") == 0);
    }
    // Whether Qt's default locale is the Hungarian one.
    static bool qtSwitched()
    {
        return QLocale().language() == QLocale::Hungarian && QLocale().decimalPoint() == QStringLiteral(",");
    }

private:
    int m_category;
    std::string m_savedC;
    QLocale m_savedQt;
    bool m_cSwitched = false;
};
