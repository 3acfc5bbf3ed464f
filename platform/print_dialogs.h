#pragma once
// Stands in for the platform's print dialogs: the printer choice before a
// print, and the print preview, which paints the pages through `paint` as
// often as it needs them. While tests answer modal windows (modal_seam.h)
// neither dialog shows: the printer choice is cancelled and the preview
// records its title and paints its pages once, into the printer it was given.

#include <functional>

class QPrinter;
class QString;
class QWidget;

namespace platform {

// True when the user chose to print.
bool RunPrintDialog(QWidget* owner, QPrinter& printer);
void RunPrintPreview(QWidget* owner, const QString& title, QPrinter& printer,
                     const std::function<void(QPrinter&)>& paint);

}  // namespace platform
