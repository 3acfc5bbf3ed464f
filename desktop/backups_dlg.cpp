/*
 * Lists the backups found in the backup folder and hands the selected one to the application or to
 * a comparison. The folder is scanned once, at construction, and each backup is read then for its
 * summary columns; the images themselves are not kept. Each row stores its backup's index in
 * `backups`, and both actions go through Selected(), which follows that index back. Opening closes
 * the dialog when it succeeds, while comparing reads the file again and leaves the dialog open
 * underneath.
 */
#include "desktop/backups_dlg.h"

#include "core/app_config.h"
#include "desktop/app_calls.h"
#include "desktop/compare_dlg.h"
#include "editors/current_document.h"
#include "editors/lang_display.h"
#include "platform/message_box.h"
#include "platform/modal_seam.h"
#include "platform/spoken_name.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString FilePath(const RadioBackup& backup) { return QFile::decodeName(backup.path.c_str()); }

// Why it was taken: "Read", "Before writing club.data".
QString WhyText(const BackupOrigin& origin) {
    // A plain read leaves the switch and takes the text at the end, so the function returns a text
    // for any value of the reason.
    switch (origin.reason) {
    case BackupReason::read: break;
    case BackupReason::beforeWrite: {
        const QString file = QFileInfo(QFile::decodeName(origin.writtenFile.c_str())).fileName();
        return LangString("IDS_BACKUP_WHY_WRITE").arg(file.isEmpty() ? LangString("IDS_UNTITLED") : file);
    }
    case BackupReason::compare: return LangString("IDS_BACKUP_WHY_COMPARE");
    }
    return LangString("IDS_BACKUP_WHY_READ");
}

}  // namespace

CBackupsDlg::CBackupsDlg(AppCalls& app, QWidget* parent)
    : QDialog(parent), app(app), backups(ListRadioBackups(RadioBackupFolder())) {
    setWindowTitle(LangString("IDS_BACKUPS_TITLE"));
    auto* layout = new QVBoxLayout(this);
    auto* folder = new QLabel(LangString("IDS_BACKUPS_FOLDER").arg(QFile::decodeName(RadioBackupFolder().c_str())));
    folder->setWordWrap(true);
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(folder);
    list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setHeaderLabels({LangString("IDS_BACKUPS_TAKEN"), LangString("IDS_BACKUPS_WHY"),
                           LangString("IDS_BACKUPS_DEVICE"), LangString("IDS_BACKUPS_CHANNELS"),
                           LangString("IDS_BACKUPS_NAMES")});
    list->setAccessibleName(LangString("IDS_BACKUPS_TITLE"));
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (std::size_t i = 0; i < backups.size(); ++i) {
        const RadioBackup& backup = backups[i];
        Image image{};
        BackupContent content;
        std::error_code error;
        QStringList names;
        QString channels;
        // A backup that cannot be read keeps its row: the channel count stays empty and the reason
        // stands in the names column, so the user still sees that the file exists.
        if (ReadBackupContent(backup.path, image, content, error)) {
            channels = QString::number(content.channelsInUse);
            for (const std::string& name : content.firstNames) names << QString::fromStdString(name);
        } else {
            names << QString::fromStdString(error.message());
        }
        auto* row = new QTreeWidgetItem(
            list, {QString::fromStdString(backup.taken), WhyText(backup.origin), QString::fromStdString(backup.device),
                   channels, names.join(QStringLiteral(", "))});
        row->setToolTip(0, FilePath(backup));
        row->setToolTip(1, QFile::decodeName(backup.origin.writtenFile.c_str()));
        // The index, not the row's position, ties the row to its backup. It stays right only while
        // `backups` is neither reordered nor shortened after this loop.
        row->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
    }
    layout->addWidget(list);
    if (backups.empty()) layout->addWidget(new QLabel(LangString("IDS_BACKUPS_NONE")));
    auto* buttons = new QDialogButtonBox;
    openButton = buttons->addButton(LangString("IDS_BACKUPS_OPEN"), QDialogButtonBox::ActionRole);
    compareButton = buttons->addButton(LangString("IDS_BACKUPS_COMPARE"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(LangString("IDS_BUTTON_CLOSE"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(openButton, &QPushButton::clicked, this, [this] { OnOpen(); });
    connect(compareButton, &QPushButton::clicked, this, [this] { OnCompare(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { OnOpen(); });
    // Both buttons need a selected row, so they follow the selection.
    const auto enable = [this] {
        const bool chosen = Selected() != nullptr;
        openButton->setEnabled(chosen);
        compareButton->setEnabled(chosen);
    };
    platform::SpeakButtonsByText(*this);
    connect(list, &QTreeWidget::itemSelectionChanged, this, enable);
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
    // Called once by hand because an empty list never changes its selection, which would leave the
    // buttons enabled with nothing to act on.
    enable();
    resize(720, 400);
}

// The pointer goes into `backups`, so it is good only as long as that vector is unchanged; callers
// use it at once and do not keep it.
const RadioBackup* CBackupsDlg::Selected() const {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) return nullptr;
    return &backups[selected.front()->data(0, Qt::UserRole).toULongLong()];
}

void CBackupsDlg::OnOpen() {
    const RadioBackup* backup = Selected();
    // When the application does not open the backup, the dialog stays so that another one can be
    // chosen.
    if (backup && app.OpenRadioBackup(FilePath(*backup))) accept();
}

void CBackupsDlg::OnCompare() {
    const RadioBackup* backup = Selected();
    CTorviaDoc* document = CurrentDocument();
    if (!backup || !document) return;
    Image image{};
    BackupContent content;
    std::error_code error;
    // The file may have gone or changed since the list was filled, so a failure here is reported
    // even for a row that showed its channels.
    if (!ReadBackupContent(backup->path, image, content, error)) {
        platform::MessageBox(
            this, u'"' + FilePath(*backup) + QStringLiteral("\"\n\n") + QString::fromStdString(error.message()),
            windowTitle(), platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    CCompareDlg compare(*document, image, QString::fromStdString(backup->taken), this);
    // Has to be set before the dialog runs, since ExecModal comes back only after it is closed.
    // The stem drops the last extension only: "a.b.data" suggests "a.b".
    compare.suggestedFileName = QString::fromStdString(backup->path.stem().string());
    platform::ExecModal(compare);
}
