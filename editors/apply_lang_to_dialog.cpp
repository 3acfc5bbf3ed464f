/*
 * Sets the window's title, then its direct children's captions, and runs the label passes last,
 * once the new texts are in place.
 */
#include "editors/apply_lang_to_dialog.h"

#include "core/lang_text.h"
#include "editors/lang_display.h"
#include "platform/dialog_builder.h"
#include "platform/spoken_name.h"

#include <QWidget>

void ApplyLangToDialog(QWidget* window, int dialogNumber) {
    window->setWindowTitle(LangItem("Resource", dialogNumber));
    for (QObject* child : window->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Skips non-widget children, and dialogs parented here, which are windows with captions of
        // their own.
        if (!control || control->isWindow()) continue;
        const std::string text = GetLangItemText("Resource", platform::ControlId(control));
        if (!text.empty()) platform::SetWindowText(control, LangText(text));
    }
    platform::TellApartAlikeLabels(*window);
    // False for a form embedded in another widget.
    if (window->isWindow()) platform::DescribeByLabels(*window);
}
