/*
 * Holds the program's single context object and the replaceable day behind Today, both created on
 * first use.
 */
#include "invoicing/model/settings/SzlaContext.h"

namespace {

QDate &setDay()
{
    static QDate day;
    return day;
}

} // namespace

SzlaContext &SzlaContext::instance()
{
    static SzlaContext context;
    return context;
}

QDate SzlaContext::Today()
{
    return setDay().isValid() ? setDay() : QDate::currentDate();
}

void SzlaContext::SetToday(const QDate &day)
{
    setDay() = day;
}
