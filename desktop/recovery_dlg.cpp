/*
 * Offers left-over unsaved work in a list and lets the user recover one piece, discard pieces or
 * leave them for later. Row n of the list stands for left[n], and the handlers find the record and
 * its file through that index, so both must change together and the list must not be sorted on its
 * own. Recovering hands the record to the `take` callback and closes the dialog; discarding keeps
 * it open until no piece is left.
 */
#include "desktop/recovery_dlg.h"

#include "core/app_config.h"
#include "editors/lang_display.h"
#include "platform/spoken_name.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// "club.data", or what the title bar calls a document without a file.
QString WorkName(const RecoveryRecord& record) {
    // Work read from a radio is named so even if the record also carries a path.
    if (record.readFromRadio) return LangString("IDS_FROM_RADIO");
    if (record.documentPath.empty()) return LangString("IDS_UNTITLED");
    return QFileInfo(QFile::decodeName(record.documentPath.c_str())).fileName();
}

QStringList RowTexts(const RecoveryRecord& record) {
    QStringList texts{WorkName(record), MomentText(QDateTime::fromSecsSinceEpoch(record.writtenAt))};
    // When the changes cannot be counted, the row gets two texts and its last two columns stay
    // blank.
    if (const std::optional<ChangeCounts> changes = ChangesOfWork(record)) {
        texts << QString::number(changes->channels) << QString::number(changes->others);
    }
    return texts;
}

}  // namespace

CRecoveryDlg::CRecoveryDlg(std::vector<LeftRecovery> left, std::function<bool(const RecoveryRecord&)> take,
                           QWidget* parent)
    : QDialog(parent), left(std::move(left)), take(std::move(take)) {
    setWindowTitle(LangText(AppConfig::title));
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(LangString("IDS_RECOVER_LEFT"));
    question->setWordWrap(true);
    layout->addWidget(question);
    list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setHeaderLabels({LangString("IDS_RECOVER_WORK"), LangString("IDS_RECOVER_KEPT"),
                           LangString("IDS_RECOVER_CHANNELS"), LangString("IDS_RECOVER_OTHERS")});
    list->setAccessibleName(LangString("IDS_RECOVER_LEFT"));
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // `this->left` is needed: the parameter of the same name has been moved from and hides the
    // member.
    for (const LeftRecovery& piece : this->left) {
        auto* row = new QTreeWidgetItem(list, RowTexts(piece.record));
        const QString path = QFile::decodeName(piece.record.documentPath.c_str());
        if (!path.isEmpty()) row->setToolTip(0, path);
    }
    question->setBuddy(list);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox;
    recoverButton = buttons->addButton(LangString("IDS_BUTTON_RECOVER"), QDialogButtonBox::AcceptRole);
    discardButton = buttons->addButton(LangString("IDS_RECOVER_DISCARD"), QDialogButtonBox::DestructiveRole);
    QPushButton* later = buttons->addButton(LangString("IDS_BUTTON_LATER"), QDialogButtonBox::RejectRole);
    recoverButton->setDefault(true);
    layout->addWidget(buttons);
    connect(recoverButton, &QPushButton::clicked, this, [this] { OnRecover(); });
    connect(discardButton, &QPushButton::clicked, this, [this] { OnDiscard(); });
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { OnRecover(); });
    const auto enable = [this] {
        const bool chosen = Selected() >= 0;
        recoverButton->setEnabled(chosen);
        discardButton->setEnabled(chosen);
    };
    platform::SpeakButtonsByText(*this);
    connect(list, &QTreeWidget::itemSelectionChanged, this, enable);
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
    // Called directly as well, because an empty list sends no selection signal and both buttons
    // must then be disabled.
    enable();
    list->setFocus();
    resize(640, 300);
}

int CRecoveryDlg::Selected() const {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

void CRecoveryDlg::OnRecover() {
    const int row = Selected();
    // A double click reaches this without passing the button's enabled state, so the selection is
    // tested again.
    if (row < 0) return;
    // Recovered work is in this program's recovery file before the old one
    // goes: a second crash a moment later loses nothing. Where it cannot be
    // kept, the old file stays for the next start. One document at a time:
    // the rest waits for the next start.
    if (take(left[static_cast<std::size_t>(row)].record)) Remove(row);
    // Closes whether or not `take` kept the work; its result decides just whether the old file
    // goes.
    accept();
}

void CRecoveryDlg::OnDiscard() {
    const int row = Selected();
    if (row < 0) return;
    Remove(row);
    // Discarding the last piece leaves nothing to decide, so the dialog closes as it does for
    // Later.
    if (left.empty()) reject();
}

void CRecoveryDlg::Remove(int row) {
    std::error_code error;
    // Must run before the erase below, which would put another piece at this index. The error_code
    // form reports a failure there instead of throwing.
    std::filesystem::remove(left[static_cast<std::size_t>(row)].path, error);
    left.erase(left.begin() + row);
    // takeTopLevelItem hands the item over to the caller, hence the delete. Removing it along with
    // the element of `left` keeps rows and indices matched.
    delete list->takeTopLevelItem(row);
}
