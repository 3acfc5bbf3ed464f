/*
 * Fills a combo box with the language's no-tone text at position 0 and the texts of
 * ToneChoiceTexts after it.
 */
#include "editors/tone_list.h"

#include "editors/choice_entries.h"
#include "editors/lang_display.h"
#include "image/option_lists.h"

#include <QComboBox>
#include <QStringList>

void FillToneList(QComboBox& box) {
    QStringList entries{LangString("IDS_NONE")};
    for (const std::string& tone : ToneChoiceTexts()) entries.append(QString::fromStdString(tone));
    ShowEntries(box, entries);
}
