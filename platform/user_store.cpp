/*
 * Keeps small per-user values in one profile file, addressed by group and key. The byte functions
 * are a base64 layer over the text functions, so whatever a caller stores reaches the file as
 * text. A read checks the file first and gives an empty value when that fails; a write makes the
 * folder first and gives false on failure. The path is worked out anew at each call from the
 * environment and the application's names, so those names have to be set before the first call and
 * stay the same during the run.
 */
#include "platform/user_store.h"

#include "platform/ini_file.h"
#include "platform/user_folders.h"
#include "platform/whole_file.h"

#include <QCoreApplication>

#include <cstdio>
#include <system_error>

namespace platform {

namespace {

// Room for the longest value the store holds (a window layout, base64).
constexpr std::size_t kValueBuffer = 64 * 1024;

void Note(const std::error_code& error) {
    std::fprintf(stderr, "%s: %s: %s; the recent files and the window layout are not kept\n",
                 QCoreApplication::applicationName().toLocal8Bit().constData(), UserStoreFile().c_str(),
                 error.message().c_str());
}

// The store's folder, made when missing, but never a home folder that is
// not there.
bool MakeStoreFolder() {
    const std::filesystem::path home = HomeFolder();
    std::error_code error;
    // create_directories below makes each missing parent, which would include the home folder
    // itself. The check holds even when the configuration folder lies elsewhere.
    if (home.empty() || !std::filesystem::is_directory(home, error)) return false;
    std::filesystem::create_directories(UserStoreFile().parent_path(), error);
    return !error;
}

}  // namespace

std::filesystem::path UserStoreFile() {
    const std::filesystem::path folder = ConfigFolder();
    // Joining the names to an empty folder would give a path relative to the working directory.
    if (folder.empty()) return {};
    return folder / QCoreApplication::organizationName().toStdString() /
           (QCoreApplication::applicationName().toStdString() + ".conf");
}

QString ReadUserText(const QString& group, const QString& key) {
    const std::filesystem::path file = UserStoreFile();
    if (file.empty()) return {};
    // A store that is there but no regular file is said once per reading;
    // a missing one is simply empty.
    std::string probe;
    // With a count of 0 the file is opened and its kind checked, but no byte is read.
    if (const std::error_code error = ReadFileStart(file, 0, probe);
        error && error != std::errc::no_such_file_or_directory) {
        Note(error);
        return {};
    }
    return QString::fromStdString(ReadProfileText(file, group.toStdString(), key.toStdString(), "", kValueBuffer));
}

QByteArray ReadUserBytes(const QString& group, const QString& key) {
    // Absent and unreadable values both arrive as an empty array. Stored text is a third longer
    // than the bytes: 30 bytes take 40 characters of kValueBuffer.
    return QByteArray::fromBase64(ReadUserText(group, key).toLatin1());
}

bool WriteUserText(const QString& group, const QString& key, const QString& value) {
    const std::filesystem::path file = UserStoreFile();
    if (file.empty() || !MakeStoreFolder()) return false;
    std::error_code error;
    if (WriteProfileText(file, group.toStdString(), key.toStdString(), value.toStdString(), error)) return true;
    Note(error);
    return false;
}

bool UpdateUserTexts(const QString& group, const QStringList& keys,
                     const std::function<QStringList(const QStringList&)>& change) {
    const std::filesystem::path file = UserStoreFile();
    if (file.empty() || !MakeStoreFolder()) return false;
    std::vector<std::string> names;
    for (const QString& key : keys) names.push_back(key.toStdString());
    std::error_code error;
    // Converts between the two string types around `change`, keeping the order of the values both
    // ways. It refers to locals, so it must not outlive this call.
    const auto changeTexts = [&](const std::vector<std::string>& values) {
        QStringList texts;
        for (const std::string& value : values) texts << QString::fromStdString(value);
        std::vector<std::string> changed;
        for (const QString& text : change(texts)) changed.push_back(text.toStdString());
        return changed;
    };
    if (UpdateProfileTexts(file, group.toStdString(), names, changeTexts, error)) return true;
    Note(error);
    return false;
}

bool WriteUserBytes(const QString& group, const QString& key, const QByteArray& value) {
    return WriteUserText(group, key, QString::fromLatin1(value.toBase64()));
}

}  // namespace platform
