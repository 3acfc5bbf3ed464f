#pragma once
// The Find bar of the channel list: a small bar over the right end of the
// grid's title row, so the channels do not move when it opens. Typing
// searches from the current cell; Enter and the Next button go on, Shift+
// Enter and Previous go back; a line says what was found. Escape or its
// close button closes it and gives the keyboard back to the grid.

#include <QFrame>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

class CChannelFindBar : public QFrame {
public:
    explicit CChannelFindBar(QWidget* parent);

    // A search for `text`: `forward` or back, from the current cell itself
    // when `afresh` (the text was changed) or from the cell after it.
    std::function<void(const QString& text, bool forward, bool afresh)> search;
    // The bar was closed.
    std::function<void()> closed;

    // Shows the bar with its text chosen, ready to type over.
    void Open();
    void Close();
    QString Text() const;
    // What the last search found, or that it found nothing.
    void SayResult(const QString& result);
    QLineEdit& Field() const { return *field; }
    // Its words in the language in use.
    void RefreshTexts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* label = nullptr;
    QLineEdit* field = nullptr;
    QToolButton* previous = nullptr;
    QToolButton* next = nullptr;
    QToolButton* close = nullptr;
    QLabel* result = nullptr;
};
