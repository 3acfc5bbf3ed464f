#pragma once
// Where the program's file dialogs open, and the kinds of file they offer.

#include <QString>

// The data folder, made when it is missing, or the user's home folder when
// it cannot be made: a dialog given a folder that does not exist opens
// somewhere else.
QString FileDialogFolder();

// "Radio Program Data Files(*.data)|*.data||" and the channel lists' filter,
// in the language in use.
QString DataFileFilter();
QString ChannelListFilter();
