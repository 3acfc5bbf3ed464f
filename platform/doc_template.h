#pragma once
// Stands in for the framework's multiple-document template: the frame and
// view classes that show a document. It offers CreateNewFrame (a child frame
// holding a new view of the document, in the main frame's client area) and
// InitialUpdateFrame (the view's initial update; the frame becomes visible
// and active).

#include <QString>
#include <functional>

class QMdiArea;

namespace platform {

class CDocument;
class CFormView;
class CMDIChildWnd;

class CMultiDocTemplate {
public:
    using FrameFactory = std::function<CMDIChildWnd*()>;
    using ViewFactory = std::function<CFormView*()>;

    // `frameTitle`: the caption of a frame that nobody retitles.
    CMultiDocTemplate(FrameFactory makeFrame, ViewFactory makeView, QString frameTitle);

    // A new frame (hidden) with a new view attached to `document`; nullptr
    // when the frame or view cannot be made.
    CMDIChildWnd* CreateNewFrame(CDocument& document, QMdiArea& area) const;
    void InitialUpdateFrame(CMDIChildWnd& frame) const;

private:
    FrameFactory makeFrame;
    ViewFactory makeView;
    QString frameTitle;
};

}  // namespace platform
