#pragma once
// Where the program's file dialogs open.

#include <QString>

// The data folder, made when it is missing, or the user's home folder when
// it cannot be made: a dialog given a folder that does not exist opens
// somewhere else.
QString FileDialogFolder();
