/*
 * Builds the find bar and turns typing, keys and clicks into calls of the search and closed
 * callbacks. It does no searching itself: the owner sets the callbacks and hands the outcome back
 * through SayResult.
 */
#include "editors/channel_find_bar.h"

#include "editors/lang_display.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

CChannelFindBar::CChannelFindBar(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    label = new QLabel;
    field = new QLineEdit;
    field->setClearButtonEnabled(true);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
    label->setBuddy(field);
    previous = new QToolButton;
    previous->setArrowType(Qt::UpArrow);
    next = new QToolButton;
    next->setArrowType(Qt::DownArrow);
    result = new QLabel;
    close = new QToolButton;
    close->setText(QStringLiteral("\u2715"));
    // The parts were made without a parent; adding them to the layout makes them children of the
    // bar, which then deletes them.
    for (QWidget* part : std::initializer_list<QWidget*>{label, field, previous, next, result, close}) {
        layout->addWidget(part);
    }
    field->installEventFilter(this);
    // textEdited comes only from the user's own changes, not from setText. The callback is tested
    // on each use because it is empty until the owner sets it.
    connect(field, &QLineEdit::textEdited, this, [this] {
        if (search) search(field->text(), true, true);
    });
    connect(next, &QToolButton::clicked, this, [this] {
        if (search) search(field->text(), true, false);
    });
    connect(previous, &QToolButton::clicked, this, [this] {
        if (search) search(field->text(), false, false);
    });
    connect(close, &QToolButton::clicked, this, [this] { Close(); });
    RefreshTexts();
    // An explicit hide keeps the bar from appearing together with its parent; Open brings it up.
    hide();
}

void CChannelFindBar::Open() {
    show();
    raise();
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
}

void CChannelFindBar::Close() {
    // A second Close does not call closed again, so the keyboard focus is not moved twice.
    if (isHidden()) return;
    hide();
    if (closed) closed();
}

QString CChannelFindBar::Text() const { return field->text(); }

void CChannelFindBar::SayResult(const QString& text) {
    result->setText(text);
    // The line is the field's description too, so that it is read with it.
    field->setAccessibleDescription(text);
}

void CChannelFindBar::RefreshTexts() {
    label->setText(LangString("IDS_FIND_LABEL"));
    field->setAccessibleName(LangString("IDS_FIND_FIELD"));
    previous->setToolTip(LangString("IDS_FIND_PREVIOUS"));
    previous->setAccessibleName(previous->toolTip());
    next->setToolTip(LangString("IDS_FIND_NEXT"));
    next->setAccessibleName(next->toolTip());
    close->setToolTip(LangString("IDS_FIND_CLOSE"));
    close->setAccessibleName(close->toolTip());
    // Texts of another language have other widths, so the bar takes its new size at once.
    adjustSize();
}

bool CChannelFindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            Close();
            // Returning true ends the key here, so neither the field nor a parent acts on it as
            // well.
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && search) {
            // Shift turns the direction round; the last argument is false so that the search
            // leaves the current cell.
            search(field->text(), !(key->modifiers() & Qt::ShiftModifier), false);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
