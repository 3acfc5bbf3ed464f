#include "desktop/channel_commands.h"

#include "core/app_config.h"
#include "desktop/bulk_edit_dlg.h"
#include "desktop/channel_list_texts.h"
#include "editors/dch_view.h"
#include "editors/editor_frames.h"
#include "editors/lang_display.h"
#include "image/bulk_change.h"
#include "image/channel_clipboard.h"
#include "image/channel_csv.h"
#include "image/image_check.h"
#include "image/torvia_doc.h"
#include "platform/message_box.h"
#include "res/main_menu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <string>

namespace {

// Lines of a paste's report shown before the question; the rest are counted.
constexpr qsizetype kReportLinesShown = 10;

// The change becomes a step; the list shows it with `selection` selected and
// `current` as its current channel.
void Finish(CDchView& view, CTorviaDoc& doc, StepName step, const ChannelSet& selection, int current) {
    step.announced = true;
    doc.CommitStep(std::move(step));
    view.selectedChannel = current;
    doc.UpdateAllViews();
    view.SelectChannels(selection);
}

ChannelSet Run(int first, int count) {
    ChannelSet channels(static_cast<std::size_t>(count));
    std::iota(channels.begin(), channels.end(), first);
    return channels;
}

void Copy(const CDchView& view, const CTorviaDoc& doc, MainFrameCalls& frame) {
    const ChannelSet channels = view.TargetChannels();
    auto data = std::make_unique<QMimeData>();
    // The cells carry the decimal separator of the user's numbers, so a
    // spreadsheet in a language with a decimal comma takes them as numbers.
    const QString decimalPoint = QLocale().decimalPoint();
    const char point = decimalPoint.size() == 1 && decimalPoint[0].unicode() < 0x80 ? decimalPoint[0].toLatin1() : '.';
    data->setText(QString::fromStdString(ChannelsText(doc.image, channels, '\t', point)));
    const std::string csv = ChannelsText(doc.image, channels, ',');
    data->setData(QString::fromLatin1(kChannelCsvFormat), QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
    const std::string bytes = ChannelsBytes(doc.image, channels);
    data->setData(QString::fromLatin1(kChannelBytesFormat),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data.release());
    frame.ShowStatusNote("IDS_COPIED", {QString::number(channels.size())});
}

// The channel commands' messages carry the program's title: "Save" (the
// save question's title) would name a command the user did not give.
QString Title() { return LangText(AppConfig::title); }

void Say(MainFrameCalls& frame, const QString& text) {
    platform::MessageBox(frame.Window(), text, Title(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

// Lines of `report` after `head`, at most kReportLinesShown of them, then
// `question`.
QString ReportText(const QString& head, const QStringList& report, const QString& question) {
    QStringList lines{head, QString()};
    lines += report.first(std::min(report.size(), kReportLinesShown));
    if (report.size() > kReportLinesShown)
        lines.append(LangString("IDS_AND_MORE").arg(report.size() - kReportLinesShown));
    if (!question.isEmpty()) lines << QString() << question;
    return lines.join(u'\n');
}

// What a paste stores: the image with the rows stored, and the channels
// they went to.
struct Pasting {
    Image image;
    ChannelSet channels;
};
using Paste = std::optional<Pasting>;

// The channels' own bytes: taken whole when they fit below channel 128 and
// hold nothing an editor would not store.
Paste PastedBytes(const CTorviaDoc& doc, int first, const QByteArray& bytes, MainFrameCalls& frame) {
    const std::string_view channels(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::optional<int> count = CountChannelBytes(channels);
    if (!count) return std::nullopt;
    Image image = doc.image;
    if (!PasteChannelBytes(image, first, channels)) {
        Say(frame, LangString("IDS_PASTE_NO_ROOM").arg(*count).arg(first + 1).arg(kChannelCount - first));
        return std::nullopt;
    }
    const std::vector<std::string> problems = FindImplausibleChannelValues(image, doc.bandLimits, first, *count);
    if (!problems.empty()) {
        QStringList report;
        for (const std::string& problem : problems) report.append(QString::fromStdString(problem));
        Say(frame, ReportText(LangString("IDS_PASTE_DAMAGED"), report, {}));
        return std::nullopt;
    }
    return Pasting{image, Run(first, *count)};
}

// A column of values (a line each, no tab): typed into the current column
// from the current channel down, each cell by its store rules, as one step;
// the channels changed and those that refused their value are said.
void PasteColumn(CDchView& view, CTorviaDoc& doc, const QString& text, MainFrameCalls& frame) {
    QStringList values = text.split(u'\n');
    for (QString& value : values) value = value.trimmed();
    while (!values.isEmpty() && values.last().isEmpty()) values.removeLast();
    const int current = view.CurrentChannel();
    const ColumnPaste pasted = view.TypeIntoColumn(values);
    if (pasted.changed.empty()) {
        Say(frame, LangString("IDS_PASTE_COLUMN_REFUSED").arg(ChannelSetText(pasted.refused).c_str()));
        return;
    }
    Finish(view, doc, {"IDS_STEP_PASTE_CELLS", static_cast<int>(pasted.changed.size())}, {}, current);
    const QString changed = QString::fromStdString(ChannelSetText(pasted.changed));
    if (pasted.refused.empty()) {
        frame.ShowStatusNote("IDS_PASTE_COLUMN_DONE", {changed});
    } else {
        frame.ShowStatusNote("IDS_PASTE_COLUMN_PART", {changed, QString::fromStdString(ChannelSetText(pasted.refused))});
    }
}

// Whether every channel of `channels` is one of `targets`.
bool Within(const ChannelSet& channels, ChannelSet targets) {
    std::ranges::sort(targets);
    return std::ranges::all_of(channels, [&](int n) { return std::ranges::binary_search(targets, n); });
}

// Text: a single cell goes into the current cell as if typed, a column of
// values down the current column; rows of a channel list to their
// Locations, or without one into the channels from `first` on. The report,
// and the channels that will change when they are not the rows' own
// Locations or the selection, are shown first.
Paste PastedText(CDchView& view, CTorviaDoc& doc, int first, const QString& text, MainFrameCalls& frame) {
    const std::string list = text.toStdString();
    if (list.size() > kChannelListFileLimit) {
        constexpr double kMegabyte = 1024.0 * 1024.0;
        Say(frame, LangString("IDS_PASTE_TOO_BIG").arg(static_cast<double>(list.size()) / kMegabyte, 0, 'f', 1));
        return std::nullopt;
    }
    // One line without a tab is one cell, whatever commas it holds (a
    // decimal comma): a spreadsheet separates cells with tabs.
    const QString cell = text.trimmed();
    if (!cell.contains(u'\t') && !cell.contains(u'\n')) {
        // Typing that stores nothing (letters in a frequency) is said.
        const Image before = doc.image;
        if (!view.TypeIntoCurrentCell(cell) || doc.image == before) {
            Say(frame, LangString("IDS_PASTE_CELL_REFUSED").arg(cell));
        }
        return std::nullopt;
    }
    const ChannelCsvImport result = ImportChannelsCsv(doc, list, CsvPlacement::consecutive, first);
    // Lines of one cell each that are no channel list: a column of values,
    // without its heading when it has one.
    if (!cell.contains(u'\t') && !cell.contains(u';')) {
        if (result.refusal == CsvRefusal::noHeaderRow) {
            PasteColumn(view, doc, cell, frame);
            return std::nullopt;
        }
        if (result.refusal == CsvRefusal::noFrequencyColumn) {
            PasteColumn(view, doc, cell.section(u'\n', 1), frame);
            return std::nullopt;
        }
    }
    if (result.refusal != CsvRefusal::none) {
        Say(frame, ChannelListRefusalText(result));
        return std::nullopt;
    }
    if (result.imported + result.skipped == 0) {
        Say(frame, LangString("IDS_PASTE_NOTHING"));
        return std::nullopt;
    }
    QStringList report;
    for (const CsvReportEntry& entry : result.report) report.append(ChannelListReportLine(entry));
    if (result.imported == 0) {
        Say(frame, ReportText(ChannelListSummary(result), report, LangString("IDS_PASTE_NONE_READ")));
        return std::nullopt;
    }
    const bool elsewhere = result.placedInOrder > 0 && !Within(result.storedChannels, view.TargetChannels());
    if (report.empty() && !elsewhere) return Pasting{result.image, result.storedChannels};
    const QString channels = LangString("IDS_PASTE_CHANNELS").arg(ChannelSetText(result.storedChannels).c_str());
    const QString question = channels + u'\n' + LangString(result.skipped > 0 ? "IDS_PASTE_ANYWAY" : "IDS_PASTE_ROWS");
    const int answer = platform::MessageBox(frame.Window(), ReportText(ChannelListSummary(result), report, question),
                                            Title(), platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION);
    if (answer != platform::IDOK) return std::nullopt;
    return Pasting{result.image, result.storedChannels};
}

// The image with the clipboard's channels stored, and where they went;
// nothing when there is nothing to paste, the user declined the report, or
// the clipboard held cells typed into the grid.
Paste Pasted(CDchView& view, CTorviaDoc& doc, int first, MainFrameCalls& frame) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString bytesFormat = QString::fromLatin1(kChannelBytesFormat);
    if (data && data->hasFormat(bytesFormat)) {
        const QByteArray bytes = data->data(bytesFormat);
        if (CountChannelBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
            return PastedBytes(doc, first, bytes, frame);
        }
    } else if (data && data->hasText()) {
        return PastedText(view, doc, first, data->text(), frame);
    }
    Say(frame, LangString("IDS_PASTE_NOTHING"));
    return std::nullopt;
}

}  // namespace

void RunChannelCommand(int command, CDchView& view, CTorviaDoc& doc, MainFrameCalls& frame) {
    const ChannelSet targets = view.TargetChannels();
    const ChannelSet selection = view.SelectedChannels();
    const int current = view.CurrentChannel();
    const int count = static_cast<int>(targets.size());
    Image& image = doc.image;
    switch (command) {
    case res::ID_EDIT_COPY: Copy(view, doc, frame); break;
    case res::ID_EDIT_CUT:
        Copy(view, doc, frame);
        ClearChannels(image, targets);
        Finish(view, doc, {"IDS_STEP_CUT", count}, selection, current);
        break;
    case res::ID_EDIT_CLEAR:
        ClearChannels(image, targets);
        Finish(view, doc, {"IDS_STEP_CLEAR", count}, selection, current);
        break;
    case res::ID_EDIT_PASTE: {
        // Into the selection from its top, as spreadsheets paste, when the
        // current channel is one of it.
        const int first = std::ranges::find(selection, current) != selection.end() ? std::ranges::min(selection) : current;
        if (const auto pasted = Pasted(view, doc, first, frame)) {
            image = pasted->image;
            Finish(view, doc, {"IDS_STEP_PASTE", static_cast<int>(pasted->channels.size())}, pasted->channels,
                   current);
        }
        break;
    }
    case res::ID_EDIT_INSERT_CHANNEL: {
        const Image before = image;
        if (!InsertEmptyChannel(image, current)) {
            Say(frame, LangString("IDS_INSERT_REFUSED"));
            break;
        }
        // An empty channel with only empty ones below: the insert moves
        // nothing, and the user hears why nothing happened.
        if (image == before) {
            Say(frame, LangString("IDS_INSERT_NOTHING").arg(current + 1));
            break;
        }
        Finish(view, doc, {"IDS_STEP_INSERT"}, {}, current);
        break;
    }
    case res::ID_EDIT_DELETE_CHANNEL:
        DeleteChannels(image, targets);
        Finish(view, doc, {"IDS_STEP_DELETE", count}, {}, current);
        break;
    case res::ID_EDIT_MOVE_UP:
    case res::ID_EDIT_MOVE_DOWN: {
        const int step = command == res::ID_EDIT_MOVE_UP ? -1 : 1;
        if (!MoveChannels(image, targets, step)) break;
        ChannelSet moved = selection;
        for (int& n : moved) n += step;
        Finish(view, doc, {step < 0 ? "IDS_STEP_MOVE_UP" : "IDS_STEP_MOVE_DOWN"}, moved, current + step);
        break;
    }
    case res::ID_EDIT_CHANGE_SELECTED: {
        if (selection.size() < 2) {
            Say(frame, LangString("IDS_BULK_SELECT"));
            break;
        }
        CBulkEditDlg dialog(static_cast<int>(selection.size()), frame.Window());
        if (dialog.DoModal() != platform::IDOK || dialog.Change().Empty()) break;
        const BulkOutcome outcome = ChangeChannels(image, doc.bandLimits, selection, dialog.Change());
        Finish(view, doc, {"IDS_STEP_CHANGE_CHANNELS", outcome.changed}, selection, current);
        // The channels that kept a frequency are named with the count.
        if (!outcome.outsideBands.empty()) {
            frame.ShowStatusNote("IDS_BULK_DONE_OUTSIDE", {QString::number(outcome.changed),
                                                           QString::fromStdString(ChannelSetText(outcome.outsideBands))});
        } else {
            frame.ShowStatusNote("IDS_BULK_DONE", {QString::number(outcome.changed)});
        }
        break;
    }
    case res::ID_EDIT_FILL_DOWN: {
        // From the topmost selected channel, whichever way the selection
        // was made.
        const int from = selection.empty() ? current : std::ranges::min(selection);
        const int filled = FillDown(image, from, view.CurrentColumn(), selection);
        if (filled == 0) {
            Say(frame, LangString("IDS_FILL_NOTHING").arg(from + 1));
            break;
        }
        Finish(view, doc, {"IDS_STEP_FILL_DOWN", filled}, selection, current);
        break;
    }
    case res::ID_EDIT_SORT_FREQUENCY:
    case res::ID_EDIT_SORT_NAME: {
        const bool byName = command == res::ID_EDIT_SORT_NAME;
        SortChannels(image, selection, byName ? ChannelSortKey::name : ChannelSortKey::rxFrequency);
        Finish(view, doc, {byName ? "IDS_STEP_SORT_NAME" : "IDS_STEP_SORT_FREQUENCY"}, selection, current);
        break;
    }
    default: break;
    }
}
