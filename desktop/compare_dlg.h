#pragma once
// File > Compare with File...: every field in which the document differs
// from another memory image, as people name it, grouped by channels,
// settings, bands and DTMF, with a count. The selected differences can take
// the other image's values (one step of the document's history), and the
// other image can be saved to a file of its own.

#include "image/image_fields.h"
#include "image/memory_image.h"

#include <QDialog>

#include <vector>

class CTorviaDoc;
class QLabel;
class QPushButton;
class QTreeWidget;

class CCompareDlg : public QDialog {
    Q_OBJECT
public:
    // `other` is named `otherName` ("club.data") in the window.
    CCompareDlg(CTorviaDoc& document, const Image& other, const QString& otherName, QWidget* parent = nullptr);

    // The name Save Their Image As suggests; `otherName` unless set.
    QString suggestedFileName;

    QTreeWidget& List() const { return *list; }
    QLabel& Count() const { return *count; }
    QPushButton& TakeButton() const { return *takeButton; }
    QPushButton& SaveButton() const { return *saveButton; }

private:
    // Compares again and lists the differences under their areas.
    void ShowDifferences();
    // The selected differences take the other image's bytes, as one step.
    void OnTake();
    void OnSave();

    CTorviaDoc& document;
    Image other;
    QString otherName;
    std::vector<ImageDifference> differences;
    QTreeWidget* list = nullptr;
    QLabel* count = nullptr;
    QPushButton* takeButton = nullptr;
    QPushButton* saveButton = nullptr;
};

// Asks for a memory image and shows how the document differs from it.
void RunCompareWithFile(QWidget* owner, CTorviaDoc& document);

// Reads the radio with the usual progress and cancel into an image of its
// own and shows how the current document differs from it; the document is
// untouched.
void RunCompareWithRadio(QWidget* owner);
