#pragma once
// The Edit menu's commands on the channel list: the clipboard (Cut, Copy,
// Paste, Clear) and the row commands (insert, delete, move, change of many
// channels, fill down, sort) and Find. Each change is one step of the document's
// history, announced in the status bar. They work on the channels selected
// in the list, or on its current channel when none is selected.

class CDchView;
class MainFrameCalls;
class CTorviaDoc;

// What a channel command works on: the channel list in front, its document,
// and the frame that parents the messages and shows the notes.
struct ChannelCommandPlace {
    CDchView& view;
    CTorviaDoc& doc;
    MainFrameCalls& frame;
};

namespace channel_commands {

void Cut(const ChannelCommandPlace& place);
void Copy(const ChannelCommandPlace& place);
void Paste(const ChannelCommandPlace& place);
void Clear(const ChannelCommandPlace& place);
void InsertChannel(const ChannelCommandPlace& place);
void DeleteChannels(const ChannelCommandPlace& place);
void MoveUp(const ChannelCommandPlace& place);
void MoveDown(const ChannelCommandPlace& place);
void ChangeSelected(const ChannelCommandPlace& place);
void FillDown(const ChannelCommandPlace& place);
void SortByFrequency(const ChannelCommandPlace& place);
void SortByName(const ChannelCommandPlace& place);
void Find(const ChannelCommandPlace& place);
void FindNext(const ChannelCommandPlace& place);
void FindPrevious(const ChannelCommandPlace& place);

}  // namespace channel_commands
