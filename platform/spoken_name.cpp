#include "platform/spoken_name.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

namespace platform {

QString SpokenText(const QString& caption) {
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A mnemonic of its own in brackets ("打开(&O)") goes whole.
        if (caption.mid(i, 2) == u"(&" && caption.mid(i + 3, 1) == u")") {
            i += 3;
            continue;
        }
        // "&&" is a literal ampersand; a single one marks the mnemonic.
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        spoken += caption[i];
    }
    return spoken;
}

void SetSpokenName(QWidget& control, const QString& name) {
    control.setAccessibleName(name);
    if (!qobject_cast<QComboBox*>(&control) || !control.parentWidget()) return;
    QLabel* label = nullptr;
    for (QLabel* sibling : control.parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (sibling->buddy() == &control) label = sibling;
    }
    if (!label) {
        label = new QLabel(control.parentWidget());
        label->setTextFormat(Qt::PlainText);
        label->hide();
        label->setBuddy(&control);
    }
    label->setText(name);
}

void SpeakButtonsByText(QWidget& window) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty()) button->setAccessibleName(SpokenText(button->text()));
    }
}

}  // namespace platform
