/*
 * Finds a dialog template by its number with a linear search; a template left out of the list
 * below is never found.
 */
#include "res/dialog_templates.h"

namespace res {

const platform::DialogTemplate* FindDialogTemplate(int id) {
    for (const platform::DialogTemplate* dialog :
         {&AboutDialog(), &PortDialog(), &SettingsForm(), &ReadWriteDialog(), &ChannelImportDialog(), &BulkEditDialog(),
          &ChannelForm(), &DtmfForm()}) {
        if (dialog->id == id) return dialog;
    }
    return nullptr;
}

}  // namespace res
