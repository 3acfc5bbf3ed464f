#include "desktop/channel_commands.h"

#include "core/app_config.h"
#include "core/lang_text.h"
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
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string>

namespace {

// Lines of a paste's report shown before the question; the rest are counted.
constexpr qsizetype kReportLinesShown = 10;

// `change` becomes a step named `step`, its number the count `change`
// returns; the list shows it with `selection` selected (by default the
// selection as it is) and `current` as its current channel. False when
// nothing changed.
bool Finish(const ChannelCommandPlace& place, StepName step, const std::function<int(Image&)>& change,
            std::optional<ChannelSet> selection = std::nullopt, std::optional<int> current = std::nullopt) {
    CDchView& view = place.view;
    if (!selection) selection = view.SelectedChannels();
    if (!current) current = view.CurrentChannel();
    step.announced = true;
    if (!place.doc.EditCounting(std::move(step), change)) return false;
    view.selectedChannel = *current;
    place.doc.UpdateAllViews();
    view.SelectChannels(*selection);
    return true;
}

ChannelSet Run(int first, int count) {
    ChannelSet channels(static_cast<std::size_t>(count));
    std::iota(channels.begin(), channels.end(), first);
    return channels;
}

void CopyChannels(const ChannelCommandPlace& place) {
    const CTorviaDoc& doc = place.doc;
    const ChannelSet channels = place.view.TargetChannels();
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
    place.frame.ShowStatusNote(CountedKey("IDS_COPIED", channels.size()).c_str(), {QString::number(channels.size())});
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
void PasteColumn(const ChannelCommandPlace& place, const QString& text) {
    QStringList values = text.split(u'\n');
    for (QString& value : values) value = value.trimmed();
    while (!values.isEmpty() && values.last().isEmpty()) values.removeLast();
    ColumnPaste pasted;
    Finish(
        place, {"IDS_STEP_PASTE_CELLS"},
        [&](Image&) {
            pasted = place.view.TypeIntoColumn(values);
            return static_cast<int>(pasted.changed.size());
        },
        ChannelSet{});
    if (pasted.changed.empty()) {
        Say(place.frame, LangString("IDS_PASTE_COLUMN_REFUSED").arg(ChannelSetText(pasted.refused).c_str()));
        return;
    }
    const QString changed = QString::fromStdString(ChannelSetText(pasted.changed));
    if (pasted.refused.empty()) {
        place.frame.ShowStatusNote("IDS_PASTE_COLUMN_DONE", {changed});
    } else {
        place.frame.ShowStatusNote("IDS_PASTE_COLUMN_PART",
                                   {changed, QString::fromStdString(ChannelSetText(pasted.refused))});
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
// Locations or the selection, are shown first; `linesLeft` lines of a list
// too long to read whole are counted in it.
Paste PastedText(const ChannelCommandPlace& place, int first, const QString& text, std::size_t linesLeft) {
    CDchView& view = place.view;
    CTorviaDoc& doc = place.doc;
    MainFrameCalls& frame = place.frame;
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
    ChannelCsvImport result = ImportChannelsCsv(doc, {text.toStdString(), linesLeft}, CsvPlacement::consecutive, first);
    // Lines of one cell each that are no channel list: a column of values,
    // without its heading when it has one.
    if (!cell.contains(u'\t') && !cell.contains(u';')) {
        if (result.refusal == CsvRefusal::noHeaderRow) {
            PasteColumn(place, cell);
            return std::nullopt;
        }
        if (result.refusal == CsvRefusal::noFrequencyColumn) {
            PasteColumn(place, cell.section(u'\n', 1));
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
Paste Pasted(const ChannelCommandPlace& place, int first) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString bytesFormat = QString::fromLatin1(kChannelBytesFormat);
    if (data && data->hasFormat(bytesFormat)) {
        const QByteArray bytes = data->data(bytesFormat);
        if (CountChannelBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
            return PastedBytes(place.doc, first, bytes, place.frame);
        }
    } else if (data && data->hasText()) {
        // Its size is seen before the text is converted: of a list far beyond
        // any channel list only the start is read, and the rest counted.
        const QByteArray raw = data->data(QStringLiteral("text/plain"));
        if (static_cast<std::size_t>(raw.size()) <= kChannelListFileLimit)
            return PastedText(place, first, data->text(), 0);
        const ChannelListStart start =
            StartOfChannelList(std::string_view(raw.constData(), static_cast<std::size_t>(raw.size())));
        return PastedText(place, first, QString::fromUtf8(start.text.data(), static_cast<qsizetype>(start.text.size())),
                          start.linesLeft);
    }
    Say(place.frame, LangString("IDS_PASTE_NOTHING"));
    return std::nullopt;
}

}  // namespace

namespace channel_commands {

void Copy(const ChannelCommandPlace& place) { CopyChannels(place); }

void Cut(const ChannelCommandPlace& place) {
    const ChannelSet targets = place.view.TargetChannels();
    CopyChannels(place);
    Finish(place, {"IDS_STEP_CUT", static_cast<int>(targets.size())}, [&](Image& image) {
        ClearChannels(image, targets);
        return 0;
    });
}

void Clear(const ChannelCommandPlace& place) {
    const ChannelSet targets = place.view.TargetChannels();
    Finish(place, {"IDS_STEP_CLEAR", static_cast<int>(targets.size())}, [&](Image& image) {
        ClearChannels(image, targets);
        return 0;
    });
}

void Paste(const ChannelCommandPlace& place) {
    // Into the selection from its top, as spreadsheets paste, when the
    // current channel is one of it.
    const ChannelSet selection = place.view.SelectedChannels();
    const int current = place.view.CurrentChannel();
    const int first = std::ranges::find(selection, current) != selection.end() ? std::ranges::min(selection) : current;
    if (const auto pasted = Pasted(place, first)) {
        Finish(
            place, {"IDS_STEP_PASTE", static_cast<int>(pasted->channels.size())},
            [&](Image& image) {
                image = pasted->image;
                return 0;
            },
            pasted->channels);
    }
}

void InsertChannel(const ChannelCommandPlace& place) {
    const int current = place.view.CurrentChannel();
    bool refused = false;
    // An empty channel with only empty ones below: the insert moves
    // nothing, and the user hears why nothing happened.
    const bool moved = Finish(
        place, {"IDS_STEP_INSERT"},
        [&](Image& image) {
            refused = !InsertEmptyChannel(image, current);
            return 0;
        },
        ChannelSet{});
    if (refused) {
        Say(place.frame, LangString("IDS_INSERT_REFUSED"));
    } else if (!moved) {
        Say(place.frame, LangString("IDS_INSERT_NOTHING").arg(current + 1));
    }
}

void DeleteChannels(const ChannelCommandPlace& place) {
    const ChannelSet targets = place.view.TargetChannels();
    Finish(
        place, {"IDS_STEP_DELETE", static_cast<int>(targets.size())},
        [&](Image& image) {
            ::DeleteChannels(image, targets);
            return 0;
        },
        ChannelSet{});
}

template <int step>
void Move(const ChannelCommandPlace& place) {
    const ChannelSet targets = place.view.TargetChannels();
    ChannelSet moved = place.view.SelectedChannels();
    for (int& n : moved) n += step;
    Finish(
        place, {step < 0 ? "IDS_STEP_MOVE_UP" : "IDS_STEP_MOVE_DOWN"},
        [&](Image& image) {
            MoveChannels(image, targets, step);
            return 0;
        },
        moved, place.view.CurrentChannel() + step);
}

void MoveUp(const ChannelCommandPlace& place) { Move<-1>(place); }

void MoveDown(const ChannelCommandPlace& place) { Move<1>(place); }

void ChangeSelected(const ChannelCommandPlace& place) {
    const ChannelSet selection = place.view.SelectedChannels();
    if (selection.size() < 2) {
        Say(place.frame, LangString("IDS_BULK_SELECT"));
        return;
    }
    CBulkEditDlg dialog(static_cast<int>(selection.size()), place.frame.Window());
    if (dialog.DoModal() != platform::IDOK || dialog.Change().Empty()) return;
    BulkOutcome outcome;
    Finish(place, {"IDS_STEP_CHANGE_CHANNELS"}, [&](Image& image) {
        outcome = ChangeChannels(image, place.doc.bandLimits, selection, dialog.Change());
        return outcome.changed;
    });
    // The channels that kept a frequency are named with the count.
    if (!outcome.outsideBands.empty()) {
        place.frame.ShowStatusNote(
            CountedKey("IDS_BULK_DONE_OUTSIDE", outcome.changed).c_str(),
            {QString::number(outcome.changed), QString::fromStdString(ChannelSetText(outcome.outsideBands))});
    } else {
        place.frame.ShowStatusNote(CountedKey("IDS_BULK_DONE", outcome.changed).c_str(),
                                   {QString::number(outcome.changed)});
    }
}

void FillDown(const ChannelCommandPlace& place) {
    // From the topmost selected channel, whichever way the selection was
    // made.
    const ChannelSet selection = place.view.SelectedChannels();
    const int from = selection.empty() ? place.view.CurrentChannel() : std::ranges::min(selection);
    int filled = 0;
    Finish(place, {"IDS_STEP_FILL_DOWN"}, [&](Image& image) {
        filled = ::FillDown(image, from, place.view.CurrentColumn(), selection);
        return filled;
    });
    if (filled == 0) Say(place.frame, LangString("IDS_FILL_NOTHING").arg(from + 1));
}

template <ChannelSortKey key>
void Sort(const ChannelCommandPlace& place) {
    const ChannelSet selection = place.view.SelectedChannels();
    Finish(place, {key == ChannelSortKey::name ? "IDS_STEP_SORT_NAME" : "IDS_STEP_SORT_FREQUENCY"}, [&](Image& image) {
        SortChannels(image, selection, key);
        return 0;
    });
}

void SortByFrequency(const ChannelCommandPlace& place) { Sort<ChannelSortKey::rxFrequency>(place); }

void SortByName(const ChannelCommandPlace& place) { Sort<ChannelSortKey::name>(place); }

void Find(const ChannelCommandPlace& place) { place.view.OpenFindBar(); }
void FindNext(const ChannelCommandPlace& place) { place.view.FindAgain(true); }
void FindPrevious(const ChannelCommandPlace& place) { place.view.FindAgain(false); }

}  // namespace channel_commands
