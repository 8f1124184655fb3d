#pragma once
// Date and time formats as the windows and fields write them, in Qt's form.

#include <QString>

// "yyyy.mm.dd hh:nn:ss" and the like: yy/yyyy the year, m..mmmm the month ("mm" right after an
// hour means minutes), d..dddd the day, h/hh the hour (0-23), n/nn the minutes, s/ss the
// seconds, z the milliseconds; text in single or double quotes and any other letter stay
// literal.
QString qtDateTimeFormat(const QString &format);
