#pragma once
// Stands in for the person in front of modal windows while tests run: when
// answers are installed, message boxes, file dialogs and modal dialogs take
// their answer from them instead of running a modal loop. Every request is
// recorded so a test can check what was asked.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QDialog;

namespace platform {

class CDialog;

struct MessageBoxRequest {
    QString text;
    QString caption;
    unsigned type;  // MB_* buttons and icon
};

struct FileDialogRequest {
    bool save;       // save dialog (with the overwrite confirmation) or open dialog
    QString filter;  // "Name(*.ext)|*.ext||"
    QString initialFolder;
    QString suggestedName;  // typed in already; "" for none
};

struct ModalAnswers {
    // Returns IDOK, IDCANCEL, IDYES or IDNO.
    std::function<int(const MessageBoxRequest&)> messageBox;
    // Returns the chosen path, or nothing for Cancel.
    std::function<std::optional<QString>(const FileDialogRequest&)> fileDialog;
    // Runs in place of a dialog's modal loop after its OnInitDialog; may
    // press its buttons. Returns the dialog's result.
    std::function<int(CDialog&)> dialog;
    // Runs in place of the modal loop of a window built in code (ExecModal),
    // shown already; may press its buttons. Returns the window's result.
    std::function<int(QDialog&)> window;

    std::vector<MessageBoxRequest> messageBoxes;  // every message box asked, in order
    std::vector<FileDialogRequest> fileDialogs;   // every file dialog run, in order
    std::vector<QString> previewTitles;           // the title of every print preview, in order
};

// Installs `answers` for as long as it lives. Requests that find no answer
// function get Cancel (IDCANCEL, no file).
class ScopedModalAnswers {
public:
    explicit ScopedModalAnswers(ModalAnswers& answers);
    ~ScopedModalAnswers();
    ScopedModalAnswers(const ScopedModalAnswers&) = delete;
    ScopedModalAnswers& operator=(const ScopedModalAnswers&) = delete;

private:
    ModalAnswers* previous;
};

// The installed answers, or nullptr when a person answers.
ModalAnswers* InstalledModalAnswers();

// Runs `window` modally, or hands it to the installed answers (Rejected when
// they have no answer for it).
int ExecModal(QDialog& window);

}  // namespace platform
