#pragma once
// The unsaved work that programs which ended without saving it left
// behind, all of it in one list: each piece with its file, when it was
// last kept (to the second) and how much it changed. Recover makes the
// selected piece the document; Discard deletes the selected piece; Later
// keeps what is left for the next start.

#include <QDialog>

#include <functional>
#include <vector>

#include "image/recovery_file.h"

class QPushButton;
class QTreeWidget;

class CRecoveryDlg : public QDialog {
    Q_OBJECT
public:
    // `take` makes a piece of work the document and says whether it is
    // kept for recovery again; only then does its old file go.
    CRecoveryDlg(std::vector<LeftRecovery> left, std::function<bool(const RecoveryRecord&)> take,
                 QWidget* parent = nullptr);

    QTreeWidget& List() const { return *list; }
    QPushButton& RecoverButton() const { return *recoverButton; }
    QPushButton& DiscardButton() const { return *discardButton; }

private:
    // The row index of the selected piece, or -1.
    int Selected() const;
    void OnRecover();
    void OnDiscard();
    // Deletes the recovery file of row `row` and its row.
    void Remove(int row);

    std::vector<LeftRecovery> left;
    std::function<bool(const RecoveryRecord&)> take;
    QTreeWidget* list = nullptr;
    QPushButton* recoverButton = nullptr;
    QPushButton* discardButton = nullptr;
};
