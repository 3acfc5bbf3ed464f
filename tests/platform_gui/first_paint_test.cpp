// Work put off until a window's first paint runs once, when the window and
// its children have painted, and not before.

#include "platform/first_paint.h"
#include "tests/support/qt_application.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace {

class PaintLog : public QWidget {
public:
    // The log is held by reference and shared by several widgets, so that their paints appear in
    // one order; it must outlive them.
    PaintLog(std::vector<std::string>& log, std::string name, QWidget* parent = nullptr)
        : QWidget(parent), log(log), name(std::move(name)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        log.push_back(name);
    }

private:
    std::vector<std::string>& log;
    std::string name;
};

class FirstPaintTest : public GuiTest {};

TEST_F(FirstPaintTest, WorkRunsOnceWhenTheWindowAndItsChildrenHavePainted) {
    std::vector<std::string> log;
    PaintLog window(log, "window");
    // Declared after its parent, the child is destroyed first and leaves the window's list of
    // children, so the window doesn't delete an object on the stack.
    PaintLog child(log, "child", &window);
    child.setGeometry(10, 10, 50, 50);
    window.resize(200, 100);
    int runs = 0;
    platform::AfterFirstPaint(window, [&] {
        ++runs;
        log.push_back("work");
    });

    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "a window not yet shown has not painted";

    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }));
    // Stops the test before the indexing below could run past the end. More than three entries are
    // allowed, as a window may paint again.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "window");
    EXPECT_EQ(log[1], "child");
    EXPECT_EQ(log[2], "work");

    // repaint() paints at once, and the events processed afterwards give any work queued by these
    // paints its chance to run.
    window.repaint();
    child.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1) << "later paints run nothing";
}

}  // namespace
