#pragma once
// The exit statuses of torvia-cli, shared by all its commands.

namespace cli {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // the command ran and found a problem
constexpr int kExitUsage = 2;    // bad command line; the usage was printed
constexpr int kExitNoRadio = 3;  // no radio answered on any port tried
constexpr int kExitReadFailed = 4;
constexpr int kExitWriteFailed = 5;
constexpr int kExitFileError = 6;  // a file or the settings could not be read or written
// A transfer cancelled by Ctrl+C, SIGTERM or SIGHUP exits with 128 + the
// signal's number: 130, 143, 129.

}  // namespace cli
