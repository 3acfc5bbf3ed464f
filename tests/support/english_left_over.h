#pragma once
// The texts of a window that a translation left in English: every text a
// person sees (labels, buttons, group titles, list entries, column headings,
// menus, the window's title) that is one of the shipped English file's texts
// and no word every language writes alike.

#include "core/lang_file.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <string>

// The shipped English texts as a window shows them: without their mnemonic,
// without a text that is filled in ("%1") or holds no word (a number, or a
// number and its unit: "12.5 kHz").
inline QSet<QString> ShippedEnglishTexts() {
    LangFile english;
    english.Open(TORVIA_SOURCE_DIR "/Data/lang_en.lng");
    QSet<QString> texts;
    for (const auto& key : english.Keys()) {
        char buffer[1000];
        english.GetString(key.section.c_str(), key.key.c_str(), buffer, sizeof buffer);
        QString text = QString::fromUtf8(buffer).section(u'\t', 0, 0).remove(u'&').trimmed();
        static const QRegularExpression noWord(QStringLiteral("^[-+0-9.,: ]*(kHz|MHz|Hz|ms|s)?$"));
        if (text.contains(u'%') || noWord.match(text).hasMatch()) continue;
        texts.insert(text);
    }
    // Words and names that every language writes as English does.
    for (const char* alike : {"DTMF", "PTT-ID", "OK", "Torvia", "Version", "Name", "Navigation", "Scrambler",
                              "Scrambler 1", "Scrambler 2", "Scrambler 3", "Standard"}) {
        texts.remove(QString::fromUtf8(alike));
    }
    return texts;
}

// The texts of `window` left in English, one a line; "" when none is.
inline std::string EnglishLeftOver(const QWidget& window, const QSet<QString>& english) {
    QStringList shown;
    const auto see = [&](QString text) { shown << text.section(u'\t', 0, 0).remove(u'&').trimmed(); };
    see(window.windowTitle());
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window)) continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) see(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) see(button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget)) see(group->title());
        if (auto* list = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < list->count(); ++i) see(list->itemText(i));
        }
        if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model()) {
            for (int i = 0; i < header->count(); ++i) {
                see(header->model()->headerData(i, header->orientation()).toString());
            }
        }
        if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            for (QAction* title : bar->actions()) {
                see(title->text());
                if (title->menu()) {
                    for (QAction* item : title->menu()->actions()) see(item->text());
                }
            }
        }
    }
    QStringList left;
    for (const QString& text : shown) {
        if (english.contains(text) && !left.contains(text)) left << text;
    }
    return left.join(u'\n').toStdString();
}
