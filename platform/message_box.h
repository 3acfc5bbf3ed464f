#pragma once
// Stands in for the platform's message boxes: a text, a caption, a set of
// buttons and an icon, answered with the button the user pressed.
// AfxMessageBox captions its box with the application name.

#include <QString>

class QWidget;

namespace platform {

// Buttons.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
// The second button is the default one (the first is without this).
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
// Icons.
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;

// Answers (IDOK and IDCANCEL are in dialog_template.h).
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Words of its own for a button, where the standard word would not say
// what it does ("Save" and "Discard" instead of "Yes" and "No"); an empty
// text keeps the standard word.
struct ButtonTexts {
    QString yes, no, cancel;
};

// The text is shown as it stands: a file name is never taken for markup.
int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned type,
               const ButtonTexts& buttons = {});
// Owned by the application's main window, captioned with the application name.
int AfxMessageBox(const QString& text, unsigned type = MB_OK);

}  // namespace platform
