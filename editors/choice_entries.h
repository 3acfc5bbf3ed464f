#pragma once
// The entries of a setting's list in the current language, for every editor
// that offers a list: the settings form and the channel grid's list columns.
// The position of an entry is the value stored.

#include "image/setting_field.h"

#include <QString>
#include <QStringList>

class QComboBox;

// A list longer than its field holds is cut, so that no entry can spill into
// a neighbouring field. Check boxes and the current-channel lists, which
// their editors fill themselves, give no entries.
QStringList ChoiceEntries(const SettingField& setting);

// The entry a stored value shows; an empty text for a value the list does
// not have.
QString ChoiceText(const SettingField& setting, int value);

// Fills `list` with `entries` unless it holds them already: a list filled
// anew is told to a screen reader entry by entry, after every store.
void ShowEntries(QComboBox& list, const QStringList& entries);
