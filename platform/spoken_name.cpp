#include "platform/spoken_name.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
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

void TellApartAlikeLabels(QWidget& window) {
    QList<QLabel*> labels;
    QHash<QString, int> alike;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->buddy()) continue;
        labels << label;
        ++alike[SpokenText(label->text())];
    }
    const QList<QGroupBox*> groups = window.findChildren<QGroupBox*>();
    for (QLabel* label : labels) {
        const QString spoken = SpokenText(label->text());
        QString name;
        for (const QGroupBox* group : groups) {
            if (alike[spoken] > 1 && !group->title().isEmpty() && group->parentWidget() == label->parentWidget() &&
                group->geometry().contains(label->geometry())) {
                name = SpokenText(group->title()) + QStringLiteral(": ") + spoken;
            }
        }
        // No name of its own: a label is read by its text.
        label->setAccessibleName(name);
        // Buttons and lists are named outright; an edit takes the name of its
        // own only where it needs one, else it is read by the label's text.
        QWidget* control = label->buddy();
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractItemView*>(control)) {
            control->setAccessibleName(name.isEmpty() ? spoken : name);
        } else if (!qobject_cast<QComboBox*>(control)) {
            control->setAccessibleName(name);
        }
    }
}

void DescribeByLabels(QWidget& window) {
    QStringList texts;
    constexpr qsizetype kWordsRead = 3;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QString text = label->text().simplified();
        if (!label->buddy() && label->isVisibleTo(&window) && !text.isEmpty() && text.count(u' ') + 1 < kWordsRead)
            texts << text;
    }
    window.setAccessibleDescription(texts.join(u' '));
}

void SpeakButtonsByText(QWidget& window) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty()) button->setAccessibleName(SpokenText(button->text()));
    }
}

}  // namespace platform
