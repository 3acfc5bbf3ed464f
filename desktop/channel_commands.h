#pragma once
// The Edit menu's commands on the channel list: the clipboard (Cut, Copy,
// Paste, Clear) and the row commands (insert, delete, move, change of many channels, fill down, sort). Each
// change is one step of the document's history, announced in the status
// bar. They work on the channels selected in the list, or on its current
// channel when none is selected.

class CDchView;
class MainFrameCalls;
class CTorviaDoc;

// `command` is one of res::ChannelCommands(); the frame parents the
// messages and shows the notes.
void RunChannelCommand(int command, CDchView& view, CTorviaDoc& doc, MainFrameCalls& frame);
