#pragma once
// Stands in for the platform's up-down (spin arrow) control: two arrow
// buttons beside a buddy control, which also answer the Up and Down keys
// pressed in the buddy; a press on an arrow puts the focus in a buddy that is
// an edit. It keeps no position of its own: every press reports
// the step that is about to be applied, as the up-down control of the
// platform does with its default range (100 down to 0): the up arrow reports
// -1, the down arrow +1.

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace platform {

class CUpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit CUpDownControl(QWidget* parent = nullptr);

    void SetBuddy(QWidget* buddy);
    QWidget* GetBuddy() const { return buddy; }

signals:
    // The position is about to change by `delta` (-1 up arrow, +1 down arrow).
    void DeltaPos(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up;
    QToolButton* down;
    QPointer<QWidget> buddy;
};

}  // namespace platform
