#pragma once
// Language texts as the windows show them: the narrow bytes of the current
// language file (UTF-8 when the file starts with a byte-order mark, else the
// system's narrow code page) turned into Qt text.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <string>
#include <string_view>

QString LangText(std::string_view narrow);
// GetLangString and GetLangItemText, ready for a window.
QString LangString(const char* key);
QString LangItem(const char* section, int number);
// The locale of the language in use: the user's own where it speaks that
// language (an English date as the user's English writes it).
QLocale LanguageLocale();
// Qt's own texts (standard buttons, the file, print and preview dialogs) in
// the language in use, from Qt's translations (qtbase_<language>.qm); Qt's
// English where none is installed for it. Called again after a switch.
void UseQtTranslations();
// A moment to the second, as the language in use writes a short date and
// time: "16/12/2026 04:12:09".
QString MomentText(const QDateTime& moment);
// The first `maxBytes` bytes of a language text, never splitting a
// character of its encoding.
std::string CutLangText(std::string_view narrow, std::size_t maxBytes);
