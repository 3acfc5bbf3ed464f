/*
 * Shows the differences between a document's image and another one in a modal window, and lets the
 * document take values from the other. Two entry points fetch that other image, from a file or
 * from the radio, and then open the same dialog. The dialog keeps a reference to the document,
 * which must outlive it, and its own copy of the other image. Each pass of ShowDifferences
 * rebuilds the difference list and the tree together, because the tree's rows refer to the list by
 * index; OnTake reads those indexes, edits the document and starts another pass.
 */
#include "desktop/compare_dlg.h"

#include "core/lang_text.h"
#include "desktop/file_dialog_folder.h"
#include "desktop/rw_dlg.h"
#include "editors/current_document.h"
#include "editors/lang_display.h"
#include "image/channel_records.h"
#include "image/torvia_doc.h"
#include "link/radio_link.h"
#include "platform/announcement.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/modal_seam.h"
#include "res/main_menu.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The heading of an area's group.
QString AreaHeading(const std::optional<RecordArea>& area) {
    // A difference may belong to none of the four areas.
    if (!area) return LangString("IDS_AREA_OTHER");
    switch (*area) {
    case RecordArea::channels: return LangString("IDS_AREA_CHANNELS");
    case RecordArea::settings: return LangString("IDS_AREA_SETTINGS");
    case RecordArea::bands: return LangString("IDS_AREA_BANDS");
    case RecordArea::dtmf: return LangString("IDS_AREA_DTMF");
    }
    // A new RecordArea needs a case above; without one its group would get an empty heading.
    return {};
}

void SayFileProblem(QWidget* owner, const QString& path, const std::error_code& error) {
    platform::MessageBox(owner, u'"' + path + QStringLiteral("\"\n\n") + QString::fromStdString(error.message()),
                         LangString("IDS_COMPARE_TITLE").arg(QFileInfo(path).fileName()),
                         platform::MB_OK | platform::MB_ICONERROR);
}

}  // namespace

CCompareDlg::CCompareDlg(CTorviaDoc& document, const Image& other, const QString& otherName, QWidget* parent)
    : QDialog(parent), suggestedFileName(otherName), document(document), other(other), otherName(otherName) {
    setWindowTitle(LangString("IDS_COMPARE_TITLE").arg(otherName));
    auto* layout = new QVBoxLayout(this);
    count = new QLabel;
    layout->addWidget(count);
    list = new QTreeWidget;
    list->setColumnCount(3);
    // ShowDifferences reads these headings back for the screen reader's text.
    list->setHeaderLabels({LangString("IDS_COMPARE_FIELD"), LangString("IDS_COMPARE_HERE"), otherName});
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setAccessibleName(LangString("IDS_COMPARE_TITLE").arg(otherName));
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox;
    // An ActionRole button does not close the window, so several takes and a save can follow one
    // another.
    takeButton = buttons->addButton(LangString("IDS_COMPARE_TAKE"), QDialogButtonBox::ActionRole);
    saveButton = buttons->addButton(LangString("IDS_COMPARE_SAVE"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(LangString("IDS_BUTTON_CLOSE"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(takeButton, &QPushButton::clicked, this, [this] { OnTake(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(list, &QTreeWidget::itemSelectionChanged, this,
            [this] { takeButton->setEnabled(!list->selectedItems().isEmpty()); });
    resize(760, 480);
    // Last, because it fills the label and the list and sets the Take button, which must exist by
    // then.
    ShowDifferences();
}

void CCompareDlg::ShowDifferences() {
    // Compared afresh each time, so the rows of the earlier list, whose indexes no longer fit, are
    // cleared with it.
    differences = WithWholeChannels(DifferencesByArea(document.image, other), document.image, other);
    list->clear();
    // The differences come area by area: a new area opens its group.
    QTreeWidgetItem* group = nullptr;
    std::optional<RecordArea> groupArea;
    for (std::size_t i = 0; i < differences.size(); ++i) {
        const ImageDifference& difference = differences[i];
        // An empty area equals the starting value of groupArea, so when the very first difference
        // has no area, only the test of group opens its heading.
        if (!group || difference.field.area != groupArea) {
            groupArea = difference.field.area;
            group = new QTreeWidgetItem(list, {AreaHeading(difference.field.area)});
            // OnTake reads an index from every selected item. A heading carries none, which would
            // read as 0 and take the first difference.
            group->setFlags(group->flags() & ~Qt::ItemIsSelectable);
            group->setExpanded(true);
        }
        auto* row = new QTreeWidgetItem(
            group, {QString::fromStdString(difference.field.name), QString::fromStdString(difference.wrote),
                    QString::fromStdString(difference.holds)});
        // The index into differences, by which OnTake finds the field again.
        row->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        // A screen reader reads a cell by itself: each value says whose it is.
        for (int column = 1; column < list->columnCount(); ++column) {
            // Under the heading "club.data" a value of "Low" is read as "club.data, Low". Column 0
            // is left out, being the field's name itself.
            row->setData(column, Qt::AccessibleTextRole,
                         list->headerItem()->text(column) + QStringLiteral(", ") + row->text(column));
        }
    }
    const QString said =
        differences.empty()
            ? LangString("IDS_COMPARE_SAME").arg(otherName)
            : LangString(CountedKey("IDS_COMPARE_COUNT", static_cast<long long>(differences.size())).c_str())
                  .arg(differences.size());
    count->setText(said);
    // Heard when the window opens and after each Take, and with the list.
    list->setAccessibleDescription(said);
    platform::Announce(*this, said);
    // The new rows start unselected. This also sets the button on the first pass, before any
    // selection has changed.
    takeButton->setEnabled(false);
}

void CCompareDlg::OnTake() {
    const QList<QTreeWidgetItem*> rows = list->selectedItems();
    // Nothing selected leaves no empty step in the history.
    if (rows.isEmpty()) return;
    // One Edit call around the whole loop makes all the rows a single step to undo.
    document.Edit({"IDS_STEP_TAKE_VALUES", static_cast<int>(rows.size()), true}, [&](Image& image) {
        for (const QTreeWidgetItem* row : rows) {
            const ImageFieldName& field = differences[row->data(0, Qt::UserRole).toULongLong()].field;
            CopyField(field, other, image);
            // A whole channel takes its name with it.
            if (IsWholeChannel(field)) {
                // Records count from 1 and name offsets from 0, so record 1 uses
                // ChannelNameOffset(0). The slot lies at the same offset in both images.
                const auto name = static_cast<std::ptrdiff_t>(ChannelNameOffset(field.record - 1));
                std::copy_n(other.begin() + name, kChannelNameSlotSize, image.begin() + name);
            }
        }
    });
    // After the edit, so that the views and the new comparison both see the changed image.
    document.UpdateAllViews();
    ShowDifferences();
}

void CCompareDlg::OnSave() {
    const auto dataName = [](const QString& chosen) {
        return QString::fromStdString(ForceDataExtension(chosen.toStdString()));
    };
    const std::optional<QString> path =
        platform::GetSaveFileName(this, DataFileFilter(), FileDialogFolder(), dataName, suggestedFileName);
    if (!path) return;
    std::error_code error;
    // Writes the other image as it was received: taking values changes only the document.
    if (!SaveImageFile(QFile::encodeName(*path).toStdString(), other, error)) SayFileProblem(this, *path, error);
}

void RunCompareWithFile(QWidget* owner, CTorviaDoc& document) {
    const std::optional<QString> path = platform::GetOpenFileName(owner, DataFileFilter(), FileDialogFolder());
    if (!path) return;
    // Loaded into a document of its own, so a file that fails to load leaves the open one as it
    // was.
    CTorviaDoc other;
    std::error_code error;
    if (!other.LoadDataFile(QFile::encodeName(*path).toStdString(), error)) {
        SayFileProblem(owner, *path, error);
        return;
    }
    CCompareDlg dialog(document, other.image, QFileInfo(*path).fileName(), owner);
    platform::ExecModal(dialog);
}

void RunCompareWithRadio(QWidget* owner) {
    CTorviaDoc* document = CurrentDocument();
    // The menu row is enabled without asking for a document, so its absence is handled here.
    if (!document) return;
    CRWDlg read(*document, TheRadioLink().worker, owner);
    // Must be set before the dialog runs; the memory read is then fetched with ReadMemory().
    read.readApart = true;
    if (read.DoModal() != platform::IDOK) return;
    CCompareDlg dialog(*document, read.ReadMemory(), LangString("IDS_COMPARE_RADIO_NAME"), owner);
    // The name shown for the radio is a label and no file name, so the suggestion is replaced
    // before the window opens.
    dialog.suggestedFileName = LangString("IDS_COMPARE_RADIO_FILE");
    platform::ExecModal(dialog);
}
