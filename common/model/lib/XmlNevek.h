#pragma once
// Spreadsheet column letters and XML-safe texts and element names of exported fields.

#include <QString>

// "A" for 0 or less, "A".."Z" for 1..26, "AA".."ZZ" for 27..702, "ZZ" beyond.
QString GetColumnCharacters(int column);
// A field's text for an XML export: "<" and ">" become "-*", "'" "&apos;", the double quote
// "&quot;"; "&" is kept as it is.
QString ConvertFieldToXML(const QString &text);
// A field's text for an element whose writer escapes "&" and the quotes itself
// (XmlDocument::quoteEntities): "<" and ">" become "-*", nothing else changes.
QString ConvertFieldToXMLText(const QString &text);
// Every occurrence of search replaced: the first one is found without regard to case, the
// later ones as written; nothing is replaced when the replacement holds the search text.
QString ReplaceAllText(const QString &text, const QString &search, const QString &replacement);
// A field name as an element name: accented small letters to plain ones, ":", blank, "/"
// and "\" to "_", then trimmed.
QString ConvertFieldNameToXML(const QString &text);
