/*
 * Shows an editor's form from its template, sizes the frame to fit it at the first update and sets
 * its captions at every update.
 */
#include "desktop/editor_form_view.h"

#include "editors/apply_lang_to_dialog.h"
#include "editors/editor_frames.h"
#include "res/dialog_templates.h"

CEditorFormView::CEditorFormView(const platform::DialogTemplate& form, int editorIndex)
    : CFormView(form), editorIndex(editorIndex) {}

void CEditorFormView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    ResizeParentToFit();
    // Runs after the base class's update; the forms of the other editors leave the table alone.
    if (editorIndex == kChannelListEditor) EditorFrames()[kChannelListEditor] = GetParentFrame();
}

void CEditorFormView::OnUpdate() { ApplyLangToDialog(this, TemplateId()); }

std::array<CTorviaApp::ViewFactory, kEditorCount> TemplateEditorViews() {
    return {
        [] { return new CEditorFormView(res::ChannelForm(), kChannelListEditor); },
        [] { return new CEditorFormView(res::SettingsForm(), kSettingsEditor); },
        [] { return new CEditorFormView(res::DtmfForm(), kDtmfEditor); },
    };
}
