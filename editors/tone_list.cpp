#include "editors/tone_list.h"

#include "app/lang_text.h"
#include "editors/screen_text.h"
#include "image/option_lists.h"

#include <QComboBox>
#include <QStringList>

void FillToneList(QComboBox& box) {
    QStringList entries{LangToScreen(GetLangString("IDS_NONE"))};
    for (const std::string& tone : ToneChoiceTexts()) entries.append(QString::fromStdString(tone));
    box.clear();
    box.addItems(entries);
}
