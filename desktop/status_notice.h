#pragma once
// Notices that stay in the main window's status bar (the command prompts do
// not hide them), each in the words of a "String" key of the language file,
// so a language switch renews them like every other text.

#include <QString>

class QMainWindow;

void AddStatusNotice(QMainWindow& window, const char* key, const QString& toolTip);
void RemoveStatusNotice(QMainWindow& window, const char* key);
// Every notice of `window` in the current language file's words.
void RelabelStatusNotices(QMainWindow& window);
