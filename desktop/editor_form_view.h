#pragma once
// An editor's form shown from its template, captioned from the language
// file on every update. The channel-list form registers its frame as entry 0
// of the editor table when it first shows, as the channel list does.

#include "platform/form_view.h"

class CEditorFormView : public platform::CFormView {
    Q_OBJECT
public:
    CEditorFormView(const platform::DialogTemplate& form, int editorIndex);

    void OnInitialUpdate() override;
    void OnUpdate() override;

private:
    int editorIndex;
};

#include "desktop/torvia_app.h"

// The three editors as forms from their templates, without behaviour: the
// shell's tests and benchmarks run the program around them.
std::array<CTorviaApp::ViewFactory, kEditorCount> TemplateEditorViews();
