#include "platform/announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace platform {

namespace {

// One thing said: an unseen notification, which screen readers speak as it
// appears. Each sentence gets one of its own, since a screen reader that
// falls behind keeps only the newest of the events of one object, and it
// stays a while, so that one reading it late still finds its text.
class Notification : public QWidget {
public:
    Notification(QWidget& window, const QString& text) : QWidget(&window) {
        setObjectName(QStringLiteral("announcement"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        setAccessibleName(text);
        QTimer::singleShot(kKept, this, &QObject::deleteLater);
    }

private:
    static constexpr std::chrono::seconds kKept{60};
};

// What a window has to say, said at once when the work of the key or click
// that caused it is done: the focus has landed (a screen reader speaks its
// move first) and the texts of one command are one sentence, none cutting
// another off.
class Announcer : public QObject {
public:
    explicit Announcer(QWidget& window) : QObject(&window), window(window) {}

    void Add(const QString& text) {
        if (text.isEmpty()) return;
        if (pending.isEmpty()) QTimer::singleShot(0, this, [this] { Say(); });
        if (!pending.isEmpty()) pending += pending.back().isPunct() ? QStringLiteral(" ") : QStringLiteral(". ");
        pending += text;
    }

private:
    void Say() {
        const QString text = std::exchange(pending, QString());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessibleAnnouncementEvent announcement(&window, text);
        QAccessible::updateAccessibility(&announcement);
#else
        (new Notification(window, text))->show();
#endif
    }

    QWidget& window;
    QString pending;
};

QAccessibleInterface* NotificationAccessible(const QString&, QObject* object) {
    auto* notification = dynamic_cast<Notification*>(object);
    return notification ? new QAccessibleWidget(notification, QAccessible::Notification) : nullptr;
}

Announcer& AnnouncerOf(QWidget& window) {
    static const bool installed = (QAccessible::installFactory(NotificationAccessible), true);
    (void)installed;
    for (QObject* child : window.children()) {
        if (auto* announcer = dynamic_cast<Announcer*>(child)) return *announcer;
    }
    return *new Announcer(window);
}

// A list's value as its description. A screen reader leaves out a
// description that the list's label holds already ("Wide" beside
// "Wide/Narrow", "Off" beside "Offset Direction"), so such a value is told
// as a sentence of its own.
void TellValue(QComboBox& list) {
    const QString value = list.currentText();
    QString labels;
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list)) {
        for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
            labels += label->text(QAccessible::Name) + u'\n';
        }
    }
    const QString description =
        !value.isEmpty() && labels.contains(value, Qt::CaseInsensitive) ? value + u'.' : value;
    if (list.accessibleDescription() != description) list.setAccessibleDescription(description);
}

// Keeps each list box's description its value, which a screen reader says
// with its name, and says each value the user chooses.
class ListValueTeller : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish && event->type() != QEvent::FocusIn) return false;
        auto* list = qobject_cast<QComboBox*>(watched);
        if (!list) return false;
        // The label may have changed since (another language).
        TellValue(*list);
        if (event->type() != QEvent::Polish || list->property("tellsValue").toBool()) return false;
        list->setProperty("tellsValue", true);
        connect(list, &QComboBox::currentTextChanged, list, [list] { TellValue(*list); });
        // A value the user chose, not one the program shows (a form filled
        // anew after each store).
        connect(list, &QComboBox::textActivated, list, [list](const QString& text) { Announce(*list, text); });
        return false;
    }
};

}  // namespace

void Announce(QWidget& window, const QString& text) { AnnouncerOf(*window.window()).Add(text); }

void SpeakListValues(QObject& owner) { qApp->installEventFilter(new ListValueTeller(&owner)); }

}  // namespace platform
