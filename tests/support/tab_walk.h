#pragma once
// Whether the keyboard alone reaches every control of a window: Tab is
// pressed from the control that has the focus until it comes round, and
// every control that takes the focus by Tab must have had it.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <set>
#include <string>

// The controls of `window` that Tab never reaches, one a line (class and
// control number). A radio button other than the checked one of its group is
// reached by the arrow keys, and the field of a combo box or spin box is
// reached with it.
inline std::string ControlsTabMisses(QWidget& window) {
    QApplication::setActiveWindow(&window);
    for (QWidget* next = window.nextInFocusChain(); !QApplication::focusWidget() && next != &window;
         next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()) next->setFocus();
    }
    std::set<QWidget*> reached;
    for (int press = 0; press < 500; ++press) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !reached.insert(focus).second) break;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QStringList missed;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(&window) || !widget->isEnabled()) continue;
        QWidget* parent = widget->parentWidget();
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)) continue;
        if (auto* radio = qobject_cast<QRadioButton*>(widget); radio && !radio->isChecked()) continue;
        if (reached.contains(widget) || reached.contains(widget->focusProxy())) continue;
        missed << QStringLiteral("%1 #%2")
                      .arg(widget->metaObject()->className())
                      .arg(widget->property("controlId").toInt());
    }
    return missed.join(u'\n').toStdString();
}
