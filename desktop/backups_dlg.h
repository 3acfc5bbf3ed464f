#pragma once
// File > Radio Backups...: the backups of what radios held, newest first,
// each with the time it was read, why (a read, before writing which file, a
// comparison), the device, the channels in use and the first of their
// names. Open makes the selected backup the document (Save
// then asks for a new name, so the backup itself is never overwritten);
// Compare shows how the document differs from it.

#include <QDialog>

#include <vector>

#include "link/radio_backups.h"

class AppCalls;
class QPushButton;
class QTreeWidget;

class CBackupsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBackupsDlg(AppCalls& app, QWidget* parent = nullptr);

    QTreeWidget& List() const { return *list; }
    QPushButton& OpenButton() const { return *openButton; }
    QPushButton& CompareButton() const { return *compareButton; }

private:
    // The backup of the selected row, or nullptr.
    const RadioBackup* Selected() const;
    void OnOpen();
    void OnCompare();

    AppCalls& app;
    std::vector<RadioBackup> backups;
    QTreeWidget* list = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* compareButton = nullptr;
};
