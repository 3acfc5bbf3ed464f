/*
 * Builds the texts of a setting's list from the source its kind names, and fills a combo box with
 * them only when they differ. As an entry's position is the stored value, each step has to keep
 * the order.
 */
#include "editors/choice_entries.h"

#include "editors/lang_display.h"

#include <QComboBox>

#include <string>
#include <vector>

QStringList ChoiceEntries(const SettingField& setting) {
    const Choices& choices = setting.choices;
    QStringList entries;
    // A lead entry takes position 0 and moves the rest up by one: key 0 of the section is then
    // stored as 1.
    if (choices.leadKey) entries.append(LangString(choices.leadKey));
    switch (choices.kind) {
    case ChoiceKind::languageList:
        for (int key = 0;; ++key) {
            const QString entry = LangItem(choices.section, key);
            // The list ends at the first key without a text, or at the field's capacity.
            if (entry.isEmpty() || entries.size() >= ChoiceCapacity(setting)) break;
            entries.append(entry);
        }
        break;
    case ChoiceKind::languageKeys:
        for (int key = 0; key < choices.count; ++key) entries.append(LangItem(choices.section, key));
        break;
    case ChoiceKind::programTexts:
        for (const std::string& text : choices.texts()) entries.append(QString::fromStdString(text));
        break;
    case ChoiceKind::flag:
    case ChoiceKind::offOn:
        for (int value = 0; value < 2; ++value) entries.append(LangString(SwitchWordKeys(choices.kind)[value]));
        break;
    case ChoiceKind::invertedFlag:
    case ChoiceKind::channelsInUse: break;
    }
    return entries.mid(0, ChoiceCapacity(setting));
}

QString ChoiceText(const SettingField& setting, int value) {
    return QString::fromStdString(SettingChoiceText(setting, value));
}

void ShowEntries(QComboBox& list, const QStringList& entries) {
    bool same = list.count() == entries.size();
    for (int i = 0; same && i < list.count(); ++i) same = list.itemText(i) == entries[i];
    if (same) return;
    // The selection is lost with the old entries, so a caller has to select again after a refill.
    list.clear();
    list.addItems(entries);
}
