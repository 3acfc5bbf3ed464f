#pragma once
// What a screen reader would announce without a name: every control of a
// window that takes the keyboard focus is asked through Qt's accessibility
// interface, as the accessibility bus asks it.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include "platform/spoken_name.h"

#include <string>

// What a screen reader calls `widget`. Qt on this system gives a combo box
// its value as its name; readers name it by the label it is labelled by.
inline QString SpokenName(QWidget& widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    if (!accessible) return {};
    if (!qobject_cast<QComboBox*>(&widget)) return accessible->text(QAccessible::Name);
    const auto labels = accessible->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// The unnamed controls of `window`, one a line: class, control number and
// window title. The text field of a combo box or spin box is part of it and
// named by it.
inline std::string UnnamedControls(const QWidget& window) {
    QStringList unnamed;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&window)) continue;
        QWidget* named = widget;
        if (qobject_cast<QComboBox*>(widget->parentWidget()) || qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
            named = widget->parentWidget();
        if (!SpokenName(*named).trimmed().isEmpty()) continue;
        unnamed << QStringLiteral("%1 #%2 in %3")
                       .arg(widget->metaObject()->className())
                       .arg(widget->property("controlId").toInt())
                       .arg(window.windowTitle());
    }
    return unnamed.join(u'\n').toStdString();
}

// The buttons of `window` a screen reader names otherwise than by the words
// on them (a heading above a check box taken for its label), one a line.
inline std::string MisnamedButtons(const QWidget& window) {
    QStringList misnamed;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty() || !button->isVisibleTo(&window)) continue;
        const QString spoken = SpokenName(*button);
        if (spoken == platform::SpokenText(button->text())) continue;
        misnamed << QStringLiteral("\"%1\" read as \"%2\" in %3").arg(button->text(), spoken, window.windowTitle());
    }
    return misnamed.join(u'\n').toStdString();
}

// The names a screen reader gives two or more of the controls of `window`
// that take the keyboard focus, one a line.
inline std::string AlikeNames(const QWidget& window) {
    QHash<QString, int> named;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&window)) continue;
        if (qobject_cast<QComboBox*>(widget->parentWidget()) || qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
            continue;
        const QString name = SpokenName(*widget);
        if (!name.isEmpty()) ++named[name];
    }
    QStringList alike;
    for (auto entry = named.cbegin(); entry != named.cend(); ++entry) {
        if (entry.value() > 1) alike << QStringLiteral("%1 (%2 times)").arg(entry.key()).arg(entry.value());
    }
    alike.sort();
    return alike.join(u'\n').toStdString();
}
